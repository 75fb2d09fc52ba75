#pragma once
// The META dialog: META lines collected one by one, placed in front of "</HEAD>".
#include "tagdialogkit.h"

TagKit::Spec frmHmetaSpec();

// What choosing an entry of "HTTP-ekvivalent:" or "Jméno:" puts into "Obsah:":
// its text (unless keepText) and its list of suggestions.
struct MetaSuggestion {
    QString text;
    bool keepText = false;
    QStringList list;
};
MetaSuggestion frmHmetaSuggestion(const QString &choice, const QString &copyright);
