#pragma once
// The TEXTAREA dialog: a multi-line field around the selection.
#include "tagdialogkit.h"

TagKit::Spec frmHtextareaSpec();
