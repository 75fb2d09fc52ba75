/*
 * Reads and writes the program's own Windows-1250 files with CR LF line ends, and decodes and
 * encodes user documents whose encoding and line-end style are detected from their bytes. Reading
 * normalises line ends to LF, and writing turns them back into CR LF. Whole-file writes go through
 * writeBytes, which uses QSaveFile so a failed write leaves the old file. decodeDocument records
 * encoding, line-end style, an odd UTF-16 tail and a binary flag, which encodeDocument and
 * withLineEnds use to write a document back in its own form.
 */
#include "textfile.h"

#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace TextFile {

QString read(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (ok)
        *ok = true;
    QString text = Cp1250::decode(bytes);
    // CR LF must become LF before lone CRs do; the other order would turn each CR LF into two line
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList readLines(const QString &path, bool *ok)
{
    const QString text = read(path, ok);
    // An unreadable file and an empty one both give no lines; *ok tells them apart.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one trailing empty element goes: "a\nb\n" gives a and b, "a\n\n" gives a and an empty
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Unlike readLines, a trailing line end leaves an empty last element.
    return t.split(QLatin1Char('\n'));
}

QString toCrLf(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\r\n");
            // A CR directly followed by LF is one line end: "a\rb\nc\r\n" becomes
            // "a\r\nb\r\nc\r\n".
            if (i + 1 < n && s[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

qint64 longestLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 longest = 0, current = 0;
    QByteArray block;
    // current carries over between 4 MiB blocks, so a line split across two blocks is counted
    // whole.
    while (!(block = f.read(4 << 20)).isEmpty()) {
        const char *s = block.constData();
        const qsizetype n = block.size();
        for (qsizetype i = 0; i < n; ++i) {
            // In a CR LF pair the LF ends an empty line, which cannot raise longest.
            if (s[i] == '\n' || s[i] == '\r') {
                longest = std::max(longest, current);
                current = 0;
            } else {
                ++current;
            }
        }
    }
    // The last line may lack a line end; an empty file gives 0.
    return std::max(longest, current);
}

bool writeBytes(const QString &path, const QByteArray &data, QString *error)
{
    const QString dir = QFileInfo(path).absolutePath();
    // Parent folders are created before QSaveFile opens its temporary file beside the target.
    QDir().mkpath(dir);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(data) != data.size()) {
        if (error)
            *error = f.errorString();
        // Discards the temporary file so the target is not replaced by partial data.
        f.cancelWriting();
        return false;
    }
    // Only commit replaces the target; until then the old file stays as it was.
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool write(const QString &path, const QString &text)
{
    return writeBytes(path, Cp1250::encode(toCrLf(text)));
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        // Lines are not scanned for line ends of their own; an LF inside a line is written as it
        // stands.
        text += QStringLiteral("\r\n");
    }
    return writeBytes(path, Cp1250::encode(text));
}

bool appendLine(const QString &path, const QString &line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ReadWrite creates a missing file, so the first append starts from an empty file.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray out;
    const qint64 size = f.size();
    if (size > 0) {
        // The last byte decides whether the file already ends a line; an empty file needs no
        // separator.
        f.seek(size - 1);
        const QByteArray last = f.read(1);
        if (last != "\n" && last != "\r")
            out += "\r\n";
    }
    out += Cp1250::encode(line);
    out += "\r\n";
    // The read moved the position; seeking back to the old size makes the write an append.
    f.seek(size);
    return f.write(out) == out.size();
}

namespace {
// The bytes as UTF-8; false when they are not valid UTF-8.  A mark at their
// start is kept as U+FEFF (the caller has taken off the file's own mark).
bool decodeUtf8(const QByteArray &bytes, QString *text)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString t = dec(bytes);
    if (dec.hasError())
        return false;
    *text = t;
    return true;
}
// UTF-16 code units as they stand (no check of surrogate pairs), so that every
// unit comes back unchanged; an odd last byte goes to *tail.
QString decodeUtf16(const QByteArray &bytes, bool bigEndian, QByteArray *tail)
{
    // Five bytes give two units; the fifth byte goes to *tail.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    QChar *d = text.data();
    for (qsizetype i = 0; i < units; ++i, s += 2)
        d[i] = QChar(bigEndian ? ushort(s[0] << 8 | s[1]) : ushort(s[1] << 8 | s[0]));
    if (bytes.size() % 2)
        *tail = bytes.right(1);
    return text;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    // Two bytes for the mark plus two per UTF-16 unit; decodeDocument strips the mark from the
    // text, so it is written back here.
    QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
    auto *o = reinterpret_cast<uchar *>(out.data());
    *o++ = bigEndian ? 0xFE : 0xFF;
    *o++ = bigEndian ? 0xFF : 0xFE;
    for (QChar c : text) {
        const ushort u = c.unicode();
        *o++ = uchar(bigEndian ? u >> 8 : u & 0xFF);
        *o++ = uchar(bigEndian ? u & 0xFF : u >> 8);
    }
    return out;
}
} // namespace

Decoded decodeDocument(const QByteArray &bytes)
{
    Decoded d;
    // UTF-16 is tested first: UTF-16 of ASCII text is full of zero bytes, and the binary flag is
    // never set on this path.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool big = bytes.at(0) == '\xFE';
        d.encoding = big ? Encoding::Utf16Be : Encoding::Utf16Le;
        d.text = decodeUtf16(bytes.mid(2), big, &d.tail);
        d.lineEnds = lineEndsOf(d.text);
        return d;
    }
    d.binary = bytes.contains('\0');
    bool nonAscii = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (bytes.startsWith("\xEF\xBB\xBF") && decodeUtf8(bytes.mid(3), &d.text))
        d.encoding = Encoding::Utf8Bom;
    else if (nonAscii && decodeUtf8(bytes, &d.text))
        d.encoding = Encoding::Utf8;
    else {
        // Reached by pure ASCII, by invalid UTF-8, and by a UTF-8 mark followed by invalid bytes,
        // since the mark's bytes are non-ASCII and the second test fails on them too.
        d.encoding = Encoding::Cp1250;
        d.text = Cp1250::decode(bytes);
    }
    d.lineEnds = lineEndsOf(d.text);
    return d;
}

LineEnds lineEndsOf(const QString &text)
{
    // Empty text and a single line without a line end give CrLf; "a\nb" gives Lf, "a\r\nb" gives
    // CrLf.
    return text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) ? LineEnds::Lf : LineEnds::CrLf;
}

QString withLineEnds(const QString &crLfText, LineEnds ends)
{
    if (ends == LineEnds::CrLf)
        return crLfText;
    QString t = crLfText;
    // Only CR LF pairs change; lone CRs stay as they are.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QByteArray encodeDocument(const QString &text, Encoding enc, bool isWeb, bool *switchedToUtf8)
{
    if (switchedToUtf8)
        *switchedToUtf8 = false;
    if (enc == Encoding::Utf8)
        return text.toUtf8();
    if (enc == Encoding::Utf8Bom)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (enc == Encoding::Utf16Le || enc == Encoding::Utf16Be)
        return encodeUtf16(text, enc == Encoding::Utf16Be);
    bool lossless = true;
    QByteArray out = Cp1250::encode(text, &lossless);
    // Windows-1250 is tried first; only a lossy result leads to the fallbacks below.
    if (lossless)
        return out;
    if (!isWeb) {
        if (switchedToUtf8)
            *switchedToUtf8 = true;
        return text.toUtf8();
    }
    // Web document: numeric character references for what Windows-1250 lacks.
    out.clear();
    out.reserve(text.size() + 64);
    const QChar *s = text.constData();
    // U+1F600 arrives as a surrogate pair, has no Windows-1250 byte, and is written "&#x1F600;"; a
    // high surrogate without its low partner is written by its own unit value.
    for (qsizetype i = 0; i < text.size(); ++i) {
        int b = Cp1250::byteOf(s[i]);
        if (b >= 0) {
            out += char(b);
            continue;
        }
        char32_t cp = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < text.size() && s[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        out += "&#x" + QByteArray::number(uint(cp), 16).toUpper() + ';';
    }
    return out;
}

} // namespace TextFile
