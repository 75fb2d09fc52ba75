#pragma once
// The table builder "  TABLE": the table, row, cell and header cell attributes
// on four tabs, and on the fifth a body box that collects rows and cells with
// the "<TR>", "<TD>" and "<TH>" toggles.  Destroyed on closing.
#include "tagdialogkit.h"

TagKit::Spec frmHtableSpec();
