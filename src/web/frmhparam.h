#pragma once
// The PARAM dialog: one parameter line of an object or applet.
#include "tagdialogkit.h"

TagKit::Spec frmHparamSpec();
