#pragma once
// The FRAMESET dialog: a frame set with two frames and a NOFRAMES line.
#include "tagdialogkit.h"

TagKit::Spec frmHframesetSpec();
