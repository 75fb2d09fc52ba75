#pragma once
// The SPAN dialog: a class and a style around the selection.
#include "tagdialogkit.h"

TagKit::Spec frmHspanSpec();
