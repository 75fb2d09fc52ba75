#pragma once
// The FORM dialog: a form with one text field and a submit button.
#include "tagdialogkit.h"

TagKit::Spec frmHformSpec();
