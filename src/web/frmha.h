#pragma once
// The link and anchor dialog (A HREF and A NAME).
#include "tagdialogkit.h"

TagKit::Spec frmHaSpec();
