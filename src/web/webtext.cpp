/*
 * String helpers of the web window that need no widget. One pair compacts source onto fewer lines
 * and expands it back. Another keeps a newest-first, duplicate-free address history and loads and
 * saves it as one line per address. The last finds the first history entry that completes typed
 * text.
 */
#include "webtext.h"

#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>

namespace WebText {

QString PackCode(const QString &text)
{
    QString s = text;
    // ";\r\n" is replaced before bare "\r\n" so a statement end keeps a separating space:
    // "a;\r\nb\r\nc" becomes "a; bc".
    s.replace(QStringLiteral(";\r\n"), QStringLiteral("; "));
    s.replace(QStringLiteral("\r\n"), QString());
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Each replace is one pass, so a long run can leave more than one space. Seven spaces become
    // four after this line, two after the next, and one at the end.
    s.replace(QStringLiteral("    "), QStringLiteral(" "));
    s.replace(QStringLiteral("   "), QStringLiteral(" "));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

QString UnpackCode(const QString &text)
{
    // A line break after every ">" and every ";", except inside a quoted value
    // of a tag (CONTENT="text/html; charset=...", HREF="a>b"): that would change
    // the value.
    QString s;
    // One eighth extra is a guess at room for the inserted breaks; the string still grows if more
    // are needed.
    s.reserve(text.size() + text.size() / 8);
    bool inTag = false;
    QChar quote;
    for (const QChar c : text) {
        s += c;
        // Inside a quoted value everything is copied unchanged until the same quote character
        // returns. The other kind of quote does not end it.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (inTag && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            inTag = false;
            s += QStringLiteral("\r\n");
        } else if (c == QLatin1Char(';')) {
            s += QStringLiteral("\r\n");
        }
    }
    return s;
}

bool addLocation(QStringList &list, const QString &address)
{
    // The case-sensitive check leaves an existing entry where it is; it is not moved to the front.
    if (list.contains(address, Qt::CaseSensitive))
        return false;
    list.prepend(address);
    // One prepend can push the list only one entry over the limit, so removing index kMaxLocations
    // brings it back to 20.
    if (list.size() > kMaxLocations)
        list.removeAt(kMaxLocations);   // the 21st entry
    return true;
}

QStringList LoadLocation(const QString &path)
{
    // A missing file gives an empty history instead of a failure.
    if (!QFile::exists(path))
        return {};
    return TextFile::readLines(path);
}

bool SaveLocation(const QString &path, const QStringList &list) { return TextFile::writeLines(path, list); }

QString locationFile() { return Paths::readPath(QStringLiteral("\\data\\location.txt")); }
QString locationFileForWriting() { return Paths::writePath(QStringLiteral("\\data\\location.txt")); }

int completionIndex(const QStringList &list, const QString &head)
{
    if (head.isEmpty())
        return -1;
    // Scans in list order, so the newest matching address wins.
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).startsWith(head, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace WebText
