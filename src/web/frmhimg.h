#pragma once
// The IMG dialog with a scrollable preview of the picture.
#include "tagdialogkit.h"

TagKit::Spec frmHimgSpec();
