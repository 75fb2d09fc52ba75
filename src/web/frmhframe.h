#pragma once
// The FRAME dialog: one frame line.
#include "tagdialogkit.h"

TagKit::Spec frmHframeSpec();
// The fields FRAME and IFRAME share, in their order on screen.
QList<TagKit::Field> frmHframeFields();
