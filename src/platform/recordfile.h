#pragma once
// Record files: the feed store, the dictionaries and the manuals hold records of
// comma-separated fields, one record a line.  A field may be enclosed in double
// quotes and then hold commas; there is no escape for a double quote inside a
// field.  Files are Windows-1250; lines end with CR LF, LF or a lone CR.
//
// Splitting rule (one for every file): a line is cut at the commas outside double
// quotes (every double quote opens or closes a quoted stretch, wherever it
// stands), blanks (space, tab) around a field outside its quotes are dropped, and
// the double quotes are removed.  So "a, b",c gives the fields «a, b» and «c»,
// and  "x" , y  gives «x» and «y».
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace RecordLine {

// "a","b","c" (without a line end).
QString make(const QStringList &fields);

// Fields of one line (without its line end).  An empty line gives no fields; a
// line of blanks gives one empty field.
QStringList split(QStringView line);
// The same into a list the caller reuses (cleared first).
void split(QStringView line, QStringList *fields);

// Pads with empty fields (never cuts) so that a short line can be read as count fields.
QStringList padded(QStringList fields, int count);

} // namespace RecordLine

namespace RecordFile {

// What a line with fewer fields than a record needs does to the reading.
enum class ShortRecord {
    Stop,   // reading ends there; the records before it are kept (dictionaries, manuals)
    Skip,   // the line is left out and reading goes on
    Pad,    // the record is padded with empty fields (the feed store)
};

struct Format {
    int fields = 0;                            // fields of a record; 0: whatever a line holds
    ShortRecord shortRecord = ShortRecord::Stop;
};

// Blank lines (empty or blanks only) are no records and no error.  A record may hold
// more fields than the format asks for; they are kept.
//
// Every function appends the records it read to *records and returns true when every
// line was a whole record.  False: the file could not be read (nothing appended), or a
// line was short (Stop: the records before it were appended; Skip: every other record
// was); *error then says which, in Czech, with the 1-based line number.
bool parse(QStringView text, const Format &format, QList<QStringList> *records, QString *error = nullptr);
bool parse(const QByteArray &cp1250, const Format &format, QList<QStringList> *records, QString *error = nullptr);
bool read(const QString &path, const Format &format, QList<QStringList> *records, QString *error = nullptr);

} // namespace RecordFile
