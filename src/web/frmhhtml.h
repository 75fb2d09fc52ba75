#pragma once
// The HTML dialog: the page skeleton with its DOCTYPE, title and background sound.
#include "tagdialogkit.h"

TagKit::Spec frmHhtmlSpec();
