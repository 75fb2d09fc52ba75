#pragma once
// The SELECT dialog: collects groups and items into a drop-down list.
#include "tagdialogkit.h"

TagKit::Spec frmHselectSpec();
