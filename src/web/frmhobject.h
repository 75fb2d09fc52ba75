#pragma once
// The OBJECT dialog: an object around the selected text.
#include "tagdialogkit.h"

TagKit::Spec frmHobjectSpec();
