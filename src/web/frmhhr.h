#pragma once
// The horizontal rule dialog "  HR": alignment, thickness, width, shadow, class
// and style; a preview shows the rule and its shadow.  Kept hidden between openings.
#include "tagdialogkit.h"

TagKit::Spec frmHhrSpec();
