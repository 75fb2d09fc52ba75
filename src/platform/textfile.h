#pragma once
// Text files.  The program's own files are Windows-1250 with CR LF line ends;
// readers accept LF and CR LF.  User documents are UTF-8 when they carry a byte
// order mark or are valid UTF-8 with non-ASCII bytes, else Windows-1250.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextFile {

// ---- the program's own files (Windows-1250, CR LF) ----
// Whole file decoded; line ends normalised to "\n".  ok=false when unreadable.
QString read(const QString &path, bool *ok = nullptr);
// Lines without their line ends; a final empty line after the last CR LF is dropped.
QStringList readLines(const QString &path, bool *ok = nullptr);
// Writes text with every line end as CR LF, atomically (old file kept on failure).
bool write(const QString &path, const QString &text);
bool writeLines(const QString &path, const QStringList &lines);   // each line + CR LF
// Appends one line + CR LF; when the file's last line has no line end, one is
// written first so the new line starts a line of its own.
bool appendLine(const QString &path, const QString &line);

// Splits at CR LF, LF or lone CR.
QStringList splitLines(const QString &text);
// Line ends of text ("\n", "\r\n" or "\r") turned into CR LF.
QString toCrLf(const QString &text);

// ---- user documents ----
// UTF-16 files are recognised by their byte-order mark and keep it.
enum class Encoding { Cp1250, Utf8, Utf8Bom, Utf16Le, Utf16Be };
// How a document's lines end in its file.  New documents and every file that is
// not purely LF (CR LF, lone CR, mixed, a single line) are written CR LF; the
// editor keeps the own line end of each paragraph of a file with lone CRs or
// mixed ones, so such files come back byte for byte.
enum class LineEnds { CrLf, Lf };
struct Decoded {
    QString text;           // line ends as in the file
    Encoding encoding = Encoding::Cp1250;
    LineEnds lineEnds = LineEnds::CrLf;
    // A UTF-16 file of odd length: its last byte, which is no character; the
    // document keeps it and writes it back behind the text.
    QByteArray tail;
    // The file holds NUL bytes (binary data); Windows-1250 keeps every byte.
    bool binary = false;
};
// A UTF-16 byte-order mark (FF FE little endian, FE FF big endian) is UTF-16.
// A byte-order mark followed by valid UTF-8, or valid UTF-8 with non-ASCII bytes,
// is UTF-8; everything else (a mark followed by bytes that are not UTF-8 too) is
// Windows-1250, so encodeDocument gives back the same bytes.
Decoded decodeDocument(const QByteArray &bytes);
// LF when the text has a line end and every one is a lone LF, else CR LF.
LineEnds lineEndsOf(const QString &text);
// Text with CR LF line ends in the given style.
QString withLineEnds(const QString &crLfText, LineEnds ends);
// Encodes a document's text.  Characters the encoding cannot hold: a web document
// writes them as "&#xHHHH;"; a text document switches to UTF-8 (*switchedToUtf8).
QByteArray encodeDocument(const QString &text, Encoding enc, bool isWeb, bool *switchedToUtf8 = nullptr);

// The length in bytes of the longest line of a file (CR, LF or CR LF ends), read
// in blocks; -1 when it cannot be read.
qint64 longestLine(const QString &path);

// Atomic write of bytes (QSaveFile); false and the old file intact on failure.
bool writeBytes(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace TextFile
