#pragma once
// The AREA dialog: one area of an image map.
#include "tagdialogkit.h"

TagKit::Spec frmHareaSpec();
