#pragma once
// The IFRAME dialog: a floating frame around the selected text.
#include "tagdialogkit.h"

TagKit::Spec frmHiframeSpec();
