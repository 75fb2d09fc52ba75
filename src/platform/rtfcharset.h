#pragma once
// Code pages of 8-bit RTF text.  A font's \fcharsetN names the Windows code page of
// the text written in that font; text in a font without one follows the document's
// \ansicpgN, and a document without that is Windows-1250.
//
// Windows-1250 is decoded by the program's own bijective table (platform/codepage),
// Windows-1252 by a table of its own (symbol fonts keep their bytes); every other
// code page goes through Qt's codecs.  A code page Qt does not know is read as
// Windows-1250.
#include <QByteArray>
#include <QHash>
#include <QString>

class QTextCodec;

namespace RtfCharset {

// The code page of \fcharsetN; 0 when the charset names none (1 "default", OEM and
// unknown values): such text follows the document.
int codepageOf(int charset);

// Code pages that write a character as one or two bytes (932, 936, 949, 950).
bool isDoubleByte(int codepage);

// True when bytes end in the first byte of a two-byte character, whose second byte
// is still to come.
bool endsInLeadByte(int codepage, const QByteArray &bytes);

// Decodes bytes of a code page.  Keeps the codecs it looked up, so one object serves
// a whole document.
class Decoder
{
public:
    QString decode(int codepage, const QByteArray &bytes);

private:
    QTextCodec *codec(int codepage);
    QHash<int, QTextCodec *> m_codecs;   // nullptr: looked up, not available
};

} // namespace RtfCharset
