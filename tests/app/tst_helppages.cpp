// The help below help/: every link of every page leads to a file that exists,
// every page a window's help button or a menu opens exists, and the key table
// of help/default/keys.htm is the one the command tables make.
//
// Writing the key table: VARNEL_WRITE_KEYS=1 ./tests/test_app -only TestHelpPages
// rewrites help/default/keys.htm in the source tree from the command tables.
#include "testregistry.h"

#include "app/mdimain.h"
#include "css/csstoolbar.h"
#include "css/frmhstyle.h"
#include "documents/docwindow.h"
#include "documents/frmdoc.h"
#include "documents/frmprintview.h"
#include "ftp/frmftp.h"
#include "panels/filebrowser.h"
#include "platform/commands.h"
#include "platform/textfile.h"
#include "rss/frmrss.h"
#include "web/frmweb.h"
#include "web/tagcatalogue.h"
#include "web/webtoolbars.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// VARNEL_SOURCE_DIR points into the source tree, so the pages checked and rewritten are the ones
// kept with the code, not a copy in the build directory.
QString sourceDir() { return QStringLiteral(VARNEL_SOURCE_DIR); }
QString helpDir() { return sourceDir() + QStringLiteral("/help"); }

// An unreadable file gives an empty string; the regex scans then find nothing in it instead of
// failing.
QString readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Every .cpp and .h below src/<under>, with subfolders; sorting fixes the scan order, and with it
// the order of the topics found.
QStringList sourceFiles(const QString &under)
{
    QStringList out;
    QDirIterator it(sourceDir() + QStringLiteral("/src/") + under, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The window tables in a fixed order, each with the name of the window whose keys they are.
struct KeyTable {
    // Points at a static table owned by its class, so the pointer stays valid after keyTables
    // returns.
    const QList<Command> *rows;
    // Text for the third column of keys.htm; several web tables share "Webový dokument", so their
    // rows are grouped under one window name.
    const char *window;
};

// The order decides which table owns a key: keysPage keeps the first row for each command key, so
// a key in both the main and a document table is listed under the main window.
QList<KeyTable> keyTables()
{
    return {{&mdiMain::commandTable(), "Hlavní okno"},
            {&DocWindow::commandTable(), "Dokument"},
            {&frmDoc::formatTable(), "Textový dokument"},
            {&frmWeb::webTable(), "Webový dokument"},
            {&WebToolbars::commandTable(), "Webový dokument"},
            {&CssToolbar::commandTable(), "Webový dokument"},
            {&FileBrowser::commandTable(), "Adresář"},
            {&frmPrintView::commandTable(), "Náhled tisku"},
            {&frmRss::commandTable(), "RSS zprávy"},
            {&frmFTP::commandTable(), "FTP klient"}};
}

// '&' is replaced first; doing it later would turn the '&' of an already written "&lt;" into
// "&amp;lt;".
QString htmlEscape(QString s)
{
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return s;
}

QString captionOf(const Command &c)
{
    QString t = c.caption;
    // The mnemonic marker is dropped, e.g. "&Zpět" becomes "Zpět"; a command with only a toolbar
    // picture falls back to its tooltip.
    t.remove(QLatin1Char('&'));
    if (t.isEmpty())
        t = c.tooltip;
    return t.trimmed();
}

// The caption of a command of the tag catalogue; a key without a menu item
// names what it inserts.
QString captionOf(const Tags::TagCommand &c)
{
    if (!c.caption.isEmpty())
        return c.caption.trimmed();
    // The steps are joined into the text the key inserts, with the selection marker taken out, so
    // the row describes the inserted text.
    QString text = c.steps.join(QString()).remove(Tags::SEL()).trimmed();
    return QStringLiteral("Vloží ") + text;
}

// PortableText gives the same spelling, e.g. "Ctrl+Shift+B", whatever the locale, so the committed
// page is identical on every machine.
QString keyText(QKeyCombination k) { return QKeySequence(k).toString(QKeySequence::PortableText); }

// The page help/default/keys.htm: one row per command with a key, in table
// order, then the keys of the web editor from the tag catalogue.
QString keysPage()
{
    QString rowsHtml;
    QSet<QString> seen;
    auto row = [&rowsHtml](const QString &caption, const QStringList &keys, const QString &window) {
        // The keys are escaped as one string and each ", " is then turned into a tag boundary, so
        // {"Ctrl+B", "F5"} becomes "<KBD>Ctrl+B</KBD>, <KBD>F5</KBD>" inside the fixed outer KBD.
        rowsHtml += QStringLiteral("      <TR><TD>%1</TD><TD><KBD>%2</KBD></TD><TD>%3</TD></TR>\n")
                        .arg(htmlEscape(caption), htmlEscape(keys.join(QStringLiteral(", ")))
                                                      .replace(QStringLiteral(", "), QStringLiteral("</KBD>, <KBD>")),
                             window);
    };
    for (const KeyTable &t : keyTables())
        for (const Command &c : *t.rows) {
            // Rows without a key or id are skipped, and an id seen in an earlier table is not
            // listed twice.
            if (c.shortcut.isEmpty() || c.key.isEmpty() || seen.contains(c.key))
                continue;
            seen.insert(c.key);
            row(captionOf(c), {c.shortcut.toString(QKeySequence::PortableText)}, QString::fromUtf8(t.window));
        }
    for (const Tags::TagCommand &c : Tags::catalogue()) {
        if (c.keys.isEmpty())
            continue;
        QStringList keys;
        // A catalogue command may bind two combinations that print the same; only the first
        // spelling is kept.
        for (QKeyCombination k : c.keys)
            if (!keys.contains(keyText(k)))
                keys << keyText(k);
        row(captionOf(c), keys, QStringLiteral("Webový dokument"));
    }
    // The page text is fixed; any edit here, even of spacing, changes the expected keys.htm and
    // needs the file to be written again.
    return QStringLiteral(
               "<HTML>\n"
               "<HEAD>\n"
               "   <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
               "   <TITLE>Klávesové zkratky - nápověda</TITLE>\n"
               "   <STYLE TYPE=\"text/css\">\n"
               "      body { font-family: Arial, sans-serif; margin: 30px; max-width: 50em; color: #222; }\n"
               "      h1 { color: #C00000; }\n"
               "      table { border-collapse: collapse; }\n"
               "      th, td { border: 1px solid #CCC; padding: 2px 8px; text-align: left; }\n"
               "      kbd { background: #EEE; border: 1px solid #BBB; padding: 0 4px; }\n"
               "   </STYLE>\n"
               "</HEAD>\n"
               "<BODY>\n"
               "   <H1>Klávesové zkratky</H1>\n"
               "   <P>Klávesy příkazů programu. Tabulka je vytvořena z tabulek příkazů programu, proto vždy odpovídá\n"
               "   klávesám v nabídkách. Klávesa platí v okně, které je uvedeno ve třetím sloupci.</P>\n"
               "   <TABLE>\n"
               "      <TR><TH>Příkaz</TH><TH>Klávesy</TH><TH>Okno</TH></TR>\n")
           + rowsHtml
           + QStringLiteral("   </TABLE>\n"
                            "   <P><A HREF=\"index.htm\">Obsah nápovědy</A></P>\n"
                            "</BODY>\n"
                            "</HTML>\n");
}

// Every page a help button or a menu of the program opens, as "folder/page".
QStringList openedTopics()
{
    QStringList topics;
    auto add = [&topics](const QString &folder, QString page) {
        // Source literals write a backslash as two characters, so "attribute\\class.htm" in the
        // source becomes "attribute/class.htm"; single backslashes follow, and duplicates are
        // dropped.
        page.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
        page.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString t = folder + QLatin1Char('/') + page;
        if (!topics.contains(t))
            topics << t;
    };
    // ShowHelp(QStringLiteral("folder"), QStringLiteral("base"), QStringLiteral("page"), ...)
    static const QRegularExpression showHelp(QStringLiteral(
        "ShowHelp\\(\\s*QStringLiteral\\(\"(\\w+)\"\\)\\s*,\\s*QStringLiteral\\(\"\\w+\"\\)\\s*,\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    // The feed dialogs' help buttons (pages below help/default).
    static const QRegularExpression feedHelp(QStringLiteral("helpButton\\(\\s*this\\s*,\\s*QStringLiteral\\(\"([^\"]+\\.htm)\"\\)"));
    // Tag dialogs: s.help = {{QStringLiteral("hr.htm")}, ...} (pages below help/html).
    static const QRegularExpression tagHelp(QStringLiteral("s\\.help\\s*=\\s*\\{(.*?)\\};"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Used inside a tag dialog's help block to pull every quoted .htm literal out of it.
    static const QRegularExpression literalPage(QStringLiteral("QStringLiteral\\(\"([^\"]+\\.htm)\"\\)"));
    // The table dialog's pages per tab.
    static const QRegularExpression tablePages(QStringLiteral("pages\\[\\]\\s*=\\s*\\{([^}]*)\\}"));
    // The table dialog's pages are plain quoted strings, not QStringLiteral, hence a looser
    // pattern.
    static const QRegularExpression plainPage(QStringLiteral("\"([^\"]+\\.htm)\""));
    // The web manual menu: {"mPasp", "asp", "ASP"}, ... each opens folder/index.htm.
    static const QRegularExpression manual(QStringLiteral("\\{\"mP\\w+\",\\s*\"(\\w+)\",\\s*\"\\w+\"\\}"));

    // An empty subfolder scans the whole src tree.
    const QStringList files = sourceFiles(QString());
    for (const QString &path : files) {
        const QString text = readSource(path);
        for (auto m = showHelp.globalMatch(text); m.hasNext();) {
            const auto h = m.next();
            add(h.captured(1), h.captured(2));
        }
        // The feed and tag patterns are tried only in their own folders, which also decides
        // whether a page counts as below help/default or help/html.
        if (path.contains(QLatin1String("/src/rss/")))
            for (auto m = feedHelp.globalMatch(text); m.hasNext();)
                add(QStringLiteral("default"), m.next().captured(1));
        if (path.contains(QLatin1String("/src/web/"))) {
            for (auto m = tagHelp.globalMatch(text); m.hasNext();) {
                const QString block = m.next().captured(1);
                for (auto p = literalPage.globalMatch(block); p.hasNext();)
                    add(QStringLiteral("html"), p.next().captured(1));
            }
            for (auto m = tablePages.globalMatch(text); m.hasNext();) {
                const QString block = m.next().captured(1);
                for (auto p = plainPage.globalMatch(block); p.hasNext();)
                    add(QStringLiteral("html"), p.next().captured(1));
            }
            // Each manual menu row opens the index.htm of its folder, e.g. {"mPasp", "asp", "ASP"}
            // gives "asp/index.htm".
            for (auto m = manual.globalMatch(text); m.hasNext();)
                add(m.next().captured(1), QStringLiteral("index.htm"));
        }
    }
    // CSS pages come from the CSS code's own table instead of a source scan.
    for (const Css::HelpPage &h : Css::helpPages())
        add(QStringLiteral("css"), QString::fromLatin1(h.page));
    return topics;
}

// The targets of the HREF and SRC attributes of the real tags of a page (examples
// written as &lt;A HREF=...&gt; are text, not links).
QStringList linksOf(const QString &html, bool hrefOnly = false)
{
    // A tag must start with '<' and a letter, so text written as "&lt;A HREF=...&gt;" has no '<'
    // and is skipped; [^<>]* keeps one match inside a single tag.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z][^<>]*>"));
    static const QRegularExpression attr(QStringLiteral("\\b(HREF|SRC)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto t = tag.globalMatch(html); t.hasNext();) {
        const QString text = t.next().captured(0);
        for (auto a = attr.globalMatch(text); a.hasNext();) {
            const auto m = a.next();
            // With hrefOnly, SRC targets such as pictures are left out, so only page links are
            // followed.
            if (!hrefOnly || m.captured(1).compare(QLatin1String("HREF"), Qt::CaseInsensitive) == 0)
                out << m.captured(2).trimmed();
        }
    }
    return out;
}

QStringList helpPagesOnDisk()
{
    QStringList out;
    // Both .htm and .html files are collected, sorted so the failure lists come in a stable order.
    QDirIterator it(helpDir(), {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT
private slots:
    void everyOpenedTopicExists()
    {
        // The scan is a set of regexes over source text; if none matched, an empty list would
        // pass, so known topics must appear first.
        const QStringList topics = openedTopics();
        // The scan must find the launchers it is meant to find, or it checks nothing.
        for (const char *t : {"default/index.htm", "default/options.htm", "default/rss_addchannel.htm", "html/hr.htm",
                              "html/td.htm", "html/attribute/class.htm", "css/index.htm", "css/color.htm",
                              "php/index.htm", "rss/index.htm"})
            QVERIFY2(topics.contains(QLatin1String(t)), t);
        QStringList missing;
        for (const QString &t : topics)
            if (!QFileInfo::exists(helpDir() + QLatin1Char('/') + t))
                missing << t;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing help pages: ") + missing.join(QStringLiteral(", "))));
    }

    void everyLinkResolves()
    {
        // Matches a URL scheme such as "http:" or "mailto:", a bare "#fragment" and an empty
        // target; none of these is a file to look for.
        static const QRegularExpression external(QStringLiteral("^(?:[a-z][a-z0-9+.-]*:|#|$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QStringList broken;
        const QStringList pages = helpPagesOnDisk();
        // More than 50 pages proves the help folder was found; with a wrong path the loop would
        // check nothing and pass.
        QVERIFY(pages.size() > 50);
        for (const QString &page : pages) {
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Latin-1 maps every byte to one character, so link text, which is ASCII, is read
            // intact whatever the page's own charset.
            const QString text = QString::fromLatin1(f.readAll());
            const QDir dir = QFileInfo(page).dir();
            for (QString target : linksOf(text)) {
                if (external.match(target).hasMatch())
                    continue;
                // Fragment and query are cut off: "td.htm#align?x" becomes "td.htm"; backslashes
                // become '/' so the path works off Windows.
                target = target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
                target.replace(QLatin1Char('\\'), QLatin1Char('/'));
                if (!QFileInfo::exists(dir.filePath(target)))
                    broken << QDir(helpDir()).relativeFilePath(page) + QStringLiteral(" -> ") + target;
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("broken links: ") + broken.join(QStringLiteral("; "))));
    }

    // Every page below help/ is reachable from the contents (directly or through a manual's index).
    void contentsReachEveryPage()
    {
        QSet<QString> reached;
        // A breadth-first walk from the contents page; cleanPath makes "html/../css/a.htm" and
        // "css/a.htm" one entry in reached.
        QStringList queue{QDir::cleanPath(helpDir() + QStringLiteral("/default/index.htm"))};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            // A page is marked reached before it is opened, so a link cycle ends and a missing
            // target is not retried.
            if (reached.contains(page))
                continue;
            reached.insert(page);
            QFile f(page);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromLatin1(f.readAll());
            for (QString target : linksOf(text, true)) {
                target = target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
                // A ':' marks a scheme or a drive letter; only relative links inside the help are
                // followed.
                if (target.isEmpty() || target.contains(QLatin1Char(':')))
                    continue;
                const QString next = QDir::cleanPath(QFileInfo(page).dir().filePath(target));
                // Only .htm pages below help/ are queued; an .html page can therefore only be
                // reached by none of these links and would be reported as unreached.
                if (next.startsWith(helpDir()) && next.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
                    queue << next;
            }
        }
        QStringList unreached;
        // Paths on disk are cleaned the same way as the reached ones, or equal files would not
        // compare equal.
        for (const QString &p : helpPagesOnDisk())
            if (!reached.contains(QDir::cleanPath(p)))
                unreached << QDir(helpDir()).relativeFilePath(p);
        QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("not linked from the contents: ") + unreached.join(QStringLiteral(", "))));
    }

    void keyTableMatchesCommands()
    {
        // Every key the registry lists is in the generated table.
        for (const KeyTable &t : keyTables())
            Commands::registerTable(t.rows);
        // The page is built after the tables are registered, so shortcutRows sees every row that
        // keysPage walks.
        const QString page = keysPage();
        for (const Command &c : Commands::shortcutRows())
            QVERIFY2(page.contains(htmlEscape(captionOf(c))), qPrintable(c.key));
        // Every key of the web editor that the tag catalogue gives (the menus show
        // them too) has its row.
        for (const Tags::TagCommand &c : Tags::catalogue())
            for (QKeyCombination k : c.keys)
                QVERIFY2(page.contains(QStringLiteral("<TD>%1</TD><TD>").arg(htmlEscape(captionOf(c))))
                             && page.contains(QStringLiteral("<KBD>%1</KBD>").arg(htmlEscape(keyText(k)))),
                         qPrintable(c.id + QLatin1Char(' ') + keyText(k)));

        const QString path = helpDir() + QStringLiteral("/default/keys.htm");
        // With VARNEL_WRITE_KEYS=1 the page is written first and read back, so the comparison
        // below then passes by construction.
        if (qEnvironmentVariableIntValue("VARNEL_WRITE_KEYS") == 1)
            QVERIFY(TextFile::write(path, page));
        bool ok = false;
        const QString committed = TextFile::read(path, &ok);
        QVERIFY2(ok, "help/default/keys.htm is missing");
        // The committed file must equal the generated page character for character; a changed key
        // or caption fails here until keys.htm is rewritten.
        QCOMPARE(committed, page);
    }
};

VARNEL_TEST(TestHelpPages)
#include "tst_helppages.moc"
