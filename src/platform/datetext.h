#pragma once
// Dates as the windows show them: the locale's short form, with the whole year.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace DateText {
// The locale's short date format with a four-digit year ("d.M.yy" -> "d.M.yyyy").
QString shortDateFormat(const QLocale &locale);
QString shortDate(const QDate &date, const QLocale &locale = QLocale());
// Short date with the whole year, a space and the short time; empty when invalid.
QString shortDateTime(const QDateTime &when, const QLocale &locale = QLocale());
} // namespace DateText
