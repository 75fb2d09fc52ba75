#pragma once
// The EMBED dialog: a plug-in object around the selected text.
#include "tagdialogkit.h"

TagKit::Spec frmHembedSpec();
