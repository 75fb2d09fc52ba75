#pragma once
// The LINK dialog: a linked file line in front of "</HEAD>".
#include "tagdialogkit.h"

TagKit::Spec frmHlinkSpec();
