#pragma once
// The list dialog: builds a bulleted (UL) or numbered (OL) list item by item.
#include "tagdialogkit.h"

TagKit::Spec frmBulletsSpec();
