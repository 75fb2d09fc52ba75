/*
 * Maps RTF \fcharset numbers to Windows code pages and turns bytes of a code page into text.
 * codepageOf and isDoubleByte are plain lookups. endsInLeadByte lets a caller that holds a run of
 * bytes tell whether its last character is still incomplete before decoding it. Decoder::decode
 * handles 1250, 1252, 28591 and 65001 itself and sends every other code page to a Qt codec, cached
 * per Decoder object.
 */
#include "rtfcharset.h"

#include "codepage.h"

#include <QTextCodec>

namespace RtfCharset {

// Only the listed values map to a code page; a result of 0 tells the caller to use the document's
// code page instead.
int codepageOf(int charset)
{
    switch (charset) {
    case 0: return 1252;      // ANSI
    case 2: return 1252;      // symbol fonts: the bytes as they are
    case 77: return 10000;    // Macintosh
    case 128: return 932;     // Japanese (Shift-JIS)
    case 129: return 949;     // Korean (Hangul)
    case 134: return 936;     // Simplified Chinese (GB2312)
    case 136: return 950;     // Traditional Chinese (Big5)
    case 161: return 1253;    // Greek
    case 162: return 1254;    // Turkish
    case 163: return 1258;    // Vietnamese
    case 177: return 1255;    // Hebrew
    case 178: return 1256;    // Arabic
    case 186: return 1257;    // Baltic
    case 204: return 1251;    // Cyrillic
    case 222: return 874;     // Thai
    case 238: return 1250;    // Central European
    default: return 0;        // 1 (default), 255 (OEM) and unknown values
    }
}

bool isDoubleByte(int codepage)
{
    return codepage == 932 || codepage == 936 || codepage == 949 || codepage == 950;
}

namespace {
// The lead-byte ranges of the four double-byte code pages: 932 has two separate ranges, the others
// one.
bool isLeadByte(int codepage, unsigned char b)
{
    switch (codepage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}
} // namespace

bool endsInLeadByte(int codepage, const QByteArray &bytes)
{
    if (!isDoubleByte(codepage))
        return false;
    // The walk starts at the first byte because a trail byte can fall in the lead range too. In
    // 936 the bytes 0x81 0x81 form one character, so the walk stops at i = 2 and returns false,
    // while 0x41 0x81 stops at i = 3 and returns true.
    qsizetype i = 0;
    while (i < bytes.size())
        i += isLeadByte(codepage, static_cast<unsigned char>(bytes.at(i))) ? 2 : 1;
    return i > bytes.size();
}

QTextCodec *Decoder::codec(int codepage)
{
    // A cached nullptr counts as a finished lookup, so an unknown code page is not searched again.
    const auto it = m_codecs.constFind(codepage);
    if (it != m_codecs.constEnd())
        return it.value();
    QList<QByteArray> names;
    switch (codepage) {
    case 874: names = {"windows-874", "TIS-620"}; break;
    case 932: names = {"windows-31j", "Shift_JIS"}; break;
    case 936: names = {"windows-936", "GBK"}; break;
    case 949: names = {"windows-949", "EUC-KR"}; break;
    case 950: names = {"windows-950", "Big5"}; break;
    case 10000: names = {"macintosh"}; break;
    default: break;
    }
    // The generic names are tried after the specific ones; e.g. 1251 tries windows-1251, cp1251
    // and IBM1251 in that order.
    if (codepage > 0 && codepage < 100000)
        names += {"windows-" + QByteArray::number(codepage), "cp" + QByteArray::number(codepage),
                  "IBM" + QByteArray::number(codepage)};
    QTextCodec *found = nullptr;
    for (const QByteArray &name : std::as_const(names)) {
        found = QTextCodec::codecForName(name);
        if (found)
            break;
    }
    m_codecs.insert(codepage, found);
    return found;
}

QString Decoder::decode(int codepage, const QByteArray &bytes)
{
    switch (codepage) {
    case 1250:
        return Cp1250::decode(bytes);
    // Bytes below 0x80, and from 0xA0 up, keep their value as the code point; only 0x80 to 0x9F go
    // through k80, at entry b - 0x80.
    case 1252: {
        // The unassigned bytes keep their own value, like the C1 controls.
        static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < bytes.size(); ++k) {
            const unsigned char b = static_cast<unsigned char>(bytes.at(k));
            out[k] = b >= 0x80 && b < 0xA0 ? QChar(k80[b - 0x80]) : QChar(b);
        }
        return out;
    }
    case 28591:
        return QString::fromLatin1(bytes);
    case 65001:
        return QString::fromUtf8(bytes);
    default:
        break;
    }
    if (QTextCodec *c = codec(codepage))
        return c->toUnicode(bytes);
    // Code pages without a codec, including 0 and negative values, fall back to Windows-1250.
    return Cp1250::decode(bytes);
}

} // namespace RtfCharset
