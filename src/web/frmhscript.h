#pragma once
// The SCRIPT dialog: a script element, its code and the selected text in a comment.
#include "tagdialogkit.h"

TagKit::Spec frmHscriptSpec();
