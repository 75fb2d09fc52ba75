/*
 * Formats dates and date-times in the locale's short form, widening any shortened year to four
 * digits.
 */
#include "datetext.h"

#include <QRegularExpression>

namespace DateText {

QString shortDateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Each run of y becomes yyyy only when yyyy is absent, e.g. "M/d/yy" gives "M/d/yyyy"; the
    // expression is compiled once.
    if (!f.contains(QLatin1String("yyyy"))) {
        static const QRegularExpression yy(QStringLiteral("y+"));
        f.replace(yy, QStringLiteral("yyyy"));
    }
    return f;
}

QString shortDate(const QDate &date, const QLocale &locale)
{
    return date.isValid() ? locale.toString(date, shortDateFormat(locale)) : QString();
}

QString shortDateTime(const QDateTime &when, const QLocale &locale)
{
    if (!when.isValid())
        return QString();
    return shortDate(when.date(), locale) + QLatin1Char(' ') + locale.toString(when.time(), QLocale::ShortFormat);
}

} // namespace DateText
