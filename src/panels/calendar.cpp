/*
 * Looks up a date's name-day entry in the calendar INI file below the program directory, giving
 * "..." when nothing is found.
 */
#include "calendar.h"

#include "platform/inifile.h"
#include "platform/paths.h"

QString NameDays::calendarPath() { return Paths::readPath(QStringLiteral("\\data\\calendar.ini")); }

QString NameDays::lookup(const QString &calendarPath, const QDate &date)
{
    const QString dots = QStringLiteral("...");
    // An invalid date gives "..." without opening the file.
    if (!date.isValid())
        return dots;
    return IniFile::read(calendarPath, QString::number(date.month()), QString::number(date.day()), dots);
}

QString NameDays::dnesniSvatek() { return lookup(calendarPath(), QDate::currentDate()); }
