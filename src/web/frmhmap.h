#pragma once
// The MAP dialog: collects areas and inserts the map around the selection.
#include "tagdialogkit.h"

TagKit::Spec frmHmapSpec();
