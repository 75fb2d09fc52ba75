#pragma once
// The BODY dialog: the BODY tag with the page colours, with a preview.
#include "tagdialogkit.h"

TagKit::Spec frmHbodySpec();
