#pragma once
// The APPLET dialog: an applet with one PARAM line around the selected text.
#include "tagdialogkit.h"

TagKit::Spec frmHappletSpec();
