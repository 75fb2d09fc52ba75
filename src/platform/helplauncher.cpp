/*
 * Builds the four help file paths of a topic below the program folder and opens each one that
 * exists. A page that no associated program opens is shown in the built-in HelpViewer instead.
 * When none of the four exists, a message lists every path that was searched.
 */
#include "helplauncher.h"

#include "helpviewer.h"
#include "msgbox.h"
#include "paths.h"
#include "shellopener.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString helpPath(const QString &folder, const QString &file)
{
    // The relative part is written with backslashes; the finished path is converted to native
    // separators.
    return QDir::toNativeSeparators(Paths::programPath(QStringLiteral("\\help\\") + folder + QLatin1Char('\\') + file));
}

// A help file exists when it is a file; its name is looked up without regard to case.
QString existing(const QString &path)
{
    // findNoCase's result is checked with QFileInfo; a folder, a missing file or a blank file name
    // gives an empty string.
    const QString found = Paths::findNoCase(path);
    const QFileInfo fi(found);
    return (fi.isFile() && !fi.fileName().trimmed().isEmpty()) ? found : QString();
}
} // namespace

HelpTopic SetHelpTopic(const QString &folder, const QString &base, const QString &page)
{
    return {helpPath(folder, base + QStringLiteral(".chm")), helpPath(folder, page),
            helpPath(folder, base + QStringLiteral(".hlp")), helpPath(folder, base + QStringLiteral(".pdf"))};
}

int OpenHelpTopic(const HelpTopic &topic, QWidget *parent)
{
    // The order chm, htm, hlp, pdf fixes both the order of opening and the order of the listed
    // paths.
    const QString paths[4] = {topic.chm, topic.htm, topic.hlp, topic.pdf};
    QString found[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        found[i] = existing(paths[i]);
        any = any || !found[i].isEmpty();
    }
    if (!any) {
        QString text = QStringLiteral("Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!\n\n");
        for (const QString &p : paths)
            text += QStringLiteral("[ ") + p + QStringLiteral(" ]\n");
        text += QStringLiteral("\nProsím doinstalujte si tento soubor.");
        MsgBox::info(parent, text);
        // Nothing was found, so the message is the only outcome and nothing counts as opened.
        return 0;
    }
    int opened = 0;
    for (const QString &f : found) {
        if (f.isEmpty())
            continue;
        // A file that fails to open and is not a page is skipped and not counted.
        if (ShellOpener::openFile(f)) {
            ++opened;
        } else if (f.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
                   || f.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
            // No browser took the page: the program shows it itself.
            HelpViewer::show(f);
            ++opened;
        }
    }
    return opened;
}

int ShowHelp(const QString &folder, const QString &base, const QString &page, QWidget *parent)
{
    return OpenHelpTopic(SetHelpTopic(folder, base, page), parent);
}
