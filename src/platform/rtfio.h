#pragma once
// The rich text control's RTF reader and writer (Qt has none).
//  write: emits \ansi\ansicpg1250, a font table, a colour table with the automatic
//         entry, inline character formatting, \pard paragraphs, \'xx escapes for
//         Windows-1250 characters and \uN? only for characters outside it, bullets,
//         indents and pictures (PNG, JPEG).
//  read:  accepts what common word processors write; unknown destinations are
//         skipped; malformed input never crashes (bounded depth, checked indexes).
#include <QByteArray>
#include <QFont>

class QTextDocument;

namespace RtfIO {
QByteArray write(const QTextDocument *doc, const QFont &baseFont);
// Replaces the document's content.  Returns false when the data is not RTF at all.
// Groups nested deeper than the reader keeps (1000) are read for their text; *note
// then says in Czech what was left out (empty otherwise).
bool read(const QByteArray &rtf, QTextDocument *doc, const QFont &baseFont, QString *note = nullptr);
// The same for RTF held in a QString: characters from U+0080 up are taken as
// themselves (not as bytes of the document's code page).
bool readText(const QString &rtf, QTextDocument *doc, const QFont &baseFont);
bool looksLikeRtf(const QByteArray &head);   // starts with "{\rtf" (after blanks)
} // namespace RtfIO
