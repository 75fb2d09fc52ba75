#pragma once
// The INPUT dialog: one form field; the type shows its group of fields.
#include "tagdialogkit.h"

TagKit::Spec frmHinputSpec();
