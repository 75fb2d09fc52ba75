#pragma once
// Name days: today's entry of the Czech civil calendar for the status bar's
// name-day label.  The calendar is an INI file, one section per month ("1" to
// "12") and one key per day ("1" to "31"), values such as
// "Štěpán - 2. svátek vánoční".
#include <QDate>
#include <QString>

namespace NameDays {

// The calendar below the program directory ("\data\calendar.ini").
QString calendarPath();

// The entry of date: section = month, key = day, both without leading zeros; "..."
// when the file, the section or the key is missing.
QString lookup(const QString &calendarPath, const QDate &date);

// Today's entry from the program's calendar (what the label shows at start-up).
QString dnesniSvatek();

} // namespace NameDays
