#pragma once
// Quoted record lines of the feed store: every field in double quotes, fields
// separated by single commas, no escape for a double quote inside a field.
#include <QString>
#include <QStringList>

namespace RecordLine {

// "a","b","c" (without a line end).
QString make(const QStringList &fields);

// Splits at the commas outside double quotes and removes the quotes; blanks
// around a field (outside its quotes) are dropped.  An empty line gives no fields.
QStringList split(const QString &line);

// Pads with empty fields (never cuts) so that a short line can be read as count fields.
QStringList padded(QStringList fields, int count);

} // namespace RecordLine
