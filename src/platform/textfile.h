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
enum class Encoding { Cp1250, Utf8, Utf8Bom };
struct Decoded {
    QString text;           // line ends as in the file
    Encoding encoding = Encoding::Cp1250;
};
Decoded decodeDocument(const QByteArray &bytes);
// Encodes a document's text.  Characters the encoding cannot hold: a web document
// writes them as "&#xHHHH;"; a text document switches to UTF-8 (*switchedToUtf8).
QByteArray encodeDocument(const QString &text, Encoding enc, bool isWeb, bool *switchedToUtf8 = nullptr);

// Atomic write of bytes (QSaveFile); false and the old file intact on failure.
bool writeBytes(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace TextFile
