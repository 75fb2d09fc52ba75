#pragma once
// The BASE dialog: the base address line in front of "</HEAD>".
#include "tagdialogkit.h"

TagKit::Spec frmHbaseSpec();

// Shared by the head dialogs (BASE, LINK):
// the text of an address box alone, without its scheme;
QString frmHaddressOnly(const TagKit::TagDialog &d, const QString &name);
// the line's steps in front of the first "</HEAD>" (searched as the head-line
// commands do), or at the caret when there is none.
bool frmHheadLine(Tags::TagEditor &ed, const QStringList &line);
