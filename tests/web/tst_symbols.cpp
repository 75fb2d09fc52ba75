// The symbol tables: the character links of the HTML pages and the pages as
// shipped, the HTML symbol window (values, preview file, collecting and
// inserting references), and the symbol table of text documents (grid,
// magnifier, inserting with the table's font).  Both windows are opened the way
// the user opens them and worked through the dialog script.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/frmsymbols.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "web/frmsymbolshtml.h"
#include "web/frmweb.h"
#include "web/symbollink.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>

namespace {
// Every link address of a page.
QStringList pageLinks(const QString &path)
{
    QStringList out;
    // The page is read as Latin-1, so each byte becomes one character and the ASCII attribute text
    // matches whatever the page's real encoding is.
    const QString html = QString::fromLatin1(testutil::readAll(path));
    // Only double-quoted HREF values are captured, in either letter case; the expression is
    // static, so it is built once and reused by every call.
    static const QRegularExpression href(QStringLiteral("HREF=\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
    for (auto it = href.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}
} // namespace

// Tests of the HTML symbol window. Every window request goes through the fixture's dialog hook,
// which records the window's caption and runs the test's work on the open window.
class TestSymbolsHtml : public QObject
{
    Q_OBJECT
private:
    // Started in init and stopped in cleanup, so each test function gets a fresh application.
    AppFixture f;
    // Runs while the window is open; the window is closed as the user leaves it.
    std::function<void(QDialog *)> work;
    QStringList opened;     // captions of the windows opened

    // WebMode is set before newDocument so that the new document is created as the kind the test
    // asks for. An empty text leaves the document as it was created.
    DocWindow *document(bool web, const QString &text = QString())
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        if (!text.isEmpty())
            w->rtbText->setText(text);
        return w;
    }

private slots:
    void init()
    {
        f.start();
        opened.clear();
        work = {};
        // Only window requests are handled here; every other request gets an empty QVariant. A
        // window's caption is recorded before work runs, and 0 is returned as the window's result
        // once work is done.
        f.extra = [this](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return {};
            opened << r.title;
            if (work)
                work(r.window);
            return 0;
        };
        // The program's pages lie in the program directory.
        for (int i = 0; i < 6; ++i) {
            // pageFile gives a name with a leading backslash, for example "\symbols_latin.htm".
            // mid(1) drops that backslash to name the source file, and the whole name is kept for
            // the program-path copy.
            const QString rel = frmSymbolsHTML::pageFile(i);
            QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/data/") + rel.mid(1), Paths::programPath(rel));
        }
    }
    void cleanup() { f.stop(); }

    // The rows set the rule for a link fragment. It is "#", a hex code of one to six digits, one
    // "_", then a decimal byte from 0 to 255. The code must be nonzero, no higher than 10FFFF and
    // not a surrogate. Anything before "#" is ignored.
    void parseLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("byte");
        QTest::newRow("page link") << "file:///usr/share/varnel/symbols_latin.htm#00E9_233" << true << "00E9" << 233;
        QTest::newRow("bare fragment") << "#20AC_128" << true << "20AC" << 128;
        QTest::newRow("no 8-bit code") << "#03B1_0" << true << "03B1" << 0;
        QTest::newRow("one digit, lower case") << "#a_0" << true << "a" << 0;
        QTest::newRow("six digits, highest") << "#10FFFF_0" << true << "10FFFF" << 0;
        QTest::newRow("no hash") << "symbols_latin.htm" << false << "" << 0;
        QTest::newRow("no underscore") << "#00E9" << false << "" << 0;
        QTest::newRow("empty code") << "#_233" << false << "" << 0;
        QTest::newRow("empty byte") << "#00E9_" << false << "" << 0;
        QTest::newRow("seven digits") << "#00000E9_0" << false << "" << 0;
        QTest::newRow("beyond Unicode") << "#110000_0" << false << "" << 0;
        QTest::newRow("surrogate") << "#D800_0" << false << "" << 0;
        QTest::newRow("code zero") << "#0_0" << false << "" << 0;
        QTest::newRow("not hex") << "#00G9_0" << false << "" << 0;
        QTest::newRow("markup in code") << "#<b>_0" << false << "" << 0;
        QTest::newRow("byte above 255") << "#00E9_256" << false << "" << 0;
        QTest::newRow("negative byte") << "#00E9_-1" << false << "" << 0;
        QTest::newRow("byte with letters") << "#00E9_23a" << false << "" << 0;
        QTest::newRow("second part") << "#00E9_233_1" << false << "" << 0;
        QTest::newRow("space") << "#00E9_ 23" << false << "" << 0;
    }
    // Invalid rows only check that nothing was parsed; their hex and byte columns are never read.
    void parseLink()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        const auto link = SymbolLink::parse(address);
        QCOMPARE(link.has_value(), valid);
        if (!valid)
            return;
        QFETCH(QString, hex);
        QFETCH(int, byte);
        QCOMPARE(link->hex, hex);
        QCOMPARE(link->byte, byte);
        // The reference keeps the hex exactly as written. "#a_0" gives "&#xa;", and "#00E9_233"
        // gives "&#x00E9;".
        QCOMPARE(SymbolLink::reference(*link), QStringLiteral("&#x") + hex + QLatin1Char(';'));
    }

    // Every link of every shipped page is a character link whose 8-bit code is
    // the character's byte in Windows-1250, or 0 when it has none.
    void shippedPages_data()
    {
        // The row index follows the order of pageFile, so index 4 is the Greek page here and in
        // the window's set box.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        const char *files[] = {"symbols_latin.htm", "symbols_arabic.htm", "symbols_cyrilic.htm",
                               "symbols_hebrew.htm", "symbols_greek.htm", "symbols_symbols.htm"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(files[i]) << i << QString::fromLatin1(files[i]);
    }
    void shippedPages()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        QCOMPARE(frmSymbolsHTML::pageFile(index), QLatin1Char('\\') + file);
        const QStringList links = pageLinks(QStringLiteral(VARNEL_SOURCE_DIR "/data/") + file);
        // Requiring more than 40 links keeps a page that yields no links at all from passing the
        // loop below trivially.
        QVERIFY2(links.size() > 40, qPrintable(file));
        QSet<QString> seen;
        for (const QString &a : links) {
            const auto link = SymbolLink::parse(a);
            QVERIFY2(link, qPrintable(a));
            // A link that appears twice on a page fails here.
            QVERIFY2(!seen.contains(a), qPrintable(a));
            seen << a;
            // A code above FFFF becomes two UTF-16 units, so the size check below expects byte 0
            // for such a character.
            const QString ch = QString::fromUcs4(&link->code, 1);
            // A negative result from byteOf, meaning no Windows-1250 byte, is clamped to 0. For
            // example, U+00E9 expects 233 and U+03B1 expects 0.
            const int expected = ch.size() == 1 ? std::max(0, Cp1250::byteOf(ch.at(0))) : 0;
            QVERIFY2(link->byte == expected, qPrintable(a));
        }
    }
    void knownCharacters_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("link");
        QTest::newRow("e acute") << "symbols_latin.htm" << "#00E9_233";
        QTest::newRow("S caron") << "symbols_latin.htm" << "#0160_138";
        QTest::newRow("euro") << "symbols_symbols.htm" << "#20AC_128";
        QTest::newRow("alpha") << "symbols_greek.htm" << "#03B1_0";
        QTest::newRow("alef") << "symbols_hebrew.htm" << "#05D0_0";
        QTest::newRow("arabic alef") << "symbols_arabic.htm" << "#0627_0";
        QTest::newRow("cyrillic zhe") << "symbols_cyrilic.htm" << "#0416_0";
    }
    void knownCharacters()
    {
        QFETCH(QString, file);
        QFETCH(QString, link);
        // Spot checks that known characters sit on the page of their script with the expected
        // byte.
        QVERIFY(pageLinks(QStringLiteral(VARNEL_SOURCE_DIR "/data/") + file).contains(link));
    }

    // A link shows its values and writes the preview; anything else changes nothing.
    void followLink_data()
    {
        QTest::addColumn<QString>("address");
        // For a byte of 0 the symbol and key labels stay empty. The key label shows the byte as
        // four decimal digits, so 233 becomes "Alt+0233".
        QTest::addColumn<QStringList>("values");   // Symbol, Unicode, HTML symbol, Klávesa; empty: ignored
        QTest::newRow("e acute") << "#00E9_233" << QStringList{"é", "U+00E9", "&#x00E9;", "Alt+0233"};
        QTest::newRow("S caron") << "#0160_138" << QStringList{"Š", "U+0160", "&#x0160;", "Alt+0138"};
        QTest::newRow("no 8-bit code") << "#03B1_0" << QStringList{"", "U+03B1", "&#x03B1;", ""};
        // This row is rejected because the code is not hex. The next row is rejected because 300
        // is above 255, and the one after because the address has no fragment.
        QTest::newRow("markup") << "#\"><script>_1" << QStringList();
        QTest::newRow("byte too big") << "#00E9_300" << QStringList();
        QTest::newRow("other page") << "http://example.com/page.htm" << QStringList();
    }
    void followLink()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, values);
        document(true);
        frmSymbolsHTML *w = frmSymbolsHTML::instance(f.docs());
        // The euro is shown first so that a rejected link can be checked against a known earlier
        // state.
        w->followLink(QStringLiteral("#20AC_128"));     // a character shown before
        const QByteArray before = testutil::readAll(frmSymbolsHTML::previewPath());
        // followLink returns true only when it accepts the link and shows it.
        QCOMPARE(w->followLink(address), !values.isEmpty());
        const QStringList shown = {w->lblSymbol->text(), w->lblUTF->text(), w->lblHTML->text(), w->lblAlt->text()};
        const QByteArray preview = testutil::readAll(Paths::WritableRoot() + QStringLiteral("/view.htm"));
        if (values.isEmpty()) {
            // A rejected link must leave both the labels and the preview file exactly as the euro
            // left them.
            QCOMPARE(shown, (QStringList{"€", "U+20AC", "&#x20AC;", "Alt+0128"}));
            QCOMPARE(preview, before);
            return;
        }
        QCOMPARE(shown, values);
        // The preview is previewHtml of the code without "U+" ("U+00E9" becomes "00E9"), written
        // as Latin-1 with a CRLF line end.
        QCOMPARE(preview, frmSymbolsHTML::previewHtml(values.at(1).mid(2)).toLatin1() + "\r\n");
        // A shown character uses 42pt, while the empty preview checked in the next test uses 48pt.
        QVERIFY(preview.contains("font-size: 42pt") && preview.endsWith(";</body></html>\r\n"));
    }

    // Opening from the web window's menu; picking a character twice collects
    // its reference twice; "&Použít" puts it in place of the selection and hides
    // the window; the next opening finds the chosen set again.
    void pickAndInsertIntoWebDocument()
    {
        DocWindow *doc = document(true, QStringLiteral("<P>x</P>"));
        // In "<P>x</P>" the "x" sits at position 3, so this selects just "x", which the insert
        // will replace.
        doc->rtbText->select(3, 1);
        auto *web = qobject_cast<frmWeb *>(doc);
        QAction *item = web->commands().action(QStringLiteral("mHsymboly"));
        QVERIFY(item && item->isEnabled());
        // This runs inside item->trigger(), while the window is open.
        work = [](QDialog *d) {
            auto *w = qobject_cast<frmSymbolsHTML *>(d);
            QVERIFY(w);
            QCOMPARE(w->cobSada->currentText(), QStringLiteral("latinka"));
            QVERIFY(w->wbSymbols->toPlainText().contains(QStringLiteral("é")));
            // The empty preview is there from the start.
            QVERIFY(testutil::readAll(frmSymbolsHTML::previewPath()).contains("font-size: 48pt"));
            // Index 4 is the Greek set, in the same order as the shipped pages.
            w->cobSada->setCurrentIndex(4);   // greek
            QVERIFY(w->wbSymbols->toPlainText().contains(QStringLiteral("α")));
            // No character has been picked yet, so switching the set leaves the HTML label empty.
            QVERIFY(w->lblHTML->text().isEmpty());
            // A click on a character of the page, as the viewer reports it.
            emit w->wbSymbols->anchorClicked(w->wbSymbols->source().resolved(QUrl(QStringLiteral("#00E9_233"))));
            QCOMPARE(w->lblHTML->text(), QStringLiteral("&#x00E9;"));
            QTest::mouseClick(w->cmdSelect, Qt::LeftButton);
            // Each click appends the current reference with no separator, so two clicks give two
            // references.
            QTest::mouseClick(w->cmdSelect, Qt::LeftButton);
            QCOMPARE(w->rtbInsert->toPlainText(), QStringLiteral("&#x00E9;&#x00E9;"));
            // Applying replaces the document's selection, empties the box and hides the window.
            QTest::mouseClick(w->cmdApply, Qt::LeftButton);
            QVERIFY(w->rtbInsert->toPlainText().isEmpty());
            QVERIFY(w->isHidden());
        };
        item->trigger();
        // The caption is checked with its two leading spaces.
        QCOMPARE(opened, QStringList{QStringLiteral("  HTML Symboly...")});
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("<P>&#x00E9;&#x00E9;</P>"));
        // A single Undo removes the whole inserted text.
        doc->Undo();
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("<P>x</P>"));

        // The window was only hidden: the set stays, and "&Zrušit" inserts nothing.
        work = [](QDialog *d) {
            auto *w = qobject_cast<frmSymbolsHTML *>(d);
            // The same instance is shown again, so the Greek set picked before is still selected.
            QCOMPARE(w->cobSada->currentText(), QStringLiteral("řecké písmo"));
            w->rtbInsert->setPlainText(QStringLiteral("&#x03B1;"));
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        };
        f.main->button(QStringLiteral("symbol"))->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("<P>x</P>"));
        // Cancel inserts nothing and keeps the collected text in the instance.
        QCOMPARE(frmSymbolsHTML::instance(f.docs())->rtbInsert->toPlainText(), QStringLiteral("&#x03B1;"));
    }

    // "&Použít" with nothing collected leaves the document's selection alone;
    // "&Kopírovat" copies the selection of the box, or all of it, and empties it.
    void emptyApplyAndCopy()
    {
        DocWindow *doc = document(true, QStringLiteral("abc"));
        doc->rtbText->select(0, 3);
        frmSymbolsHTML *w = frmSymbolsHTML::instance(f.docs());
        // With an empty box, Apply must not replace the selected "abc".
        w->cmdApply_Click();
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("abc"));
        w->rtbInsert->setPlainText(QStringLiteral("&#x00E9;&#x0160;"));
        QTextCursor c = w->rtbInsert->textCursor();
        // Each reference is 8 characters long, so positions 8 to 16 select only the second
        // reference, "&#x0160;".
        c.setPosition(8);
        c.setPosition(16, QTextCursor::KeepAnchor);
        w->rtbInsert->setTextCursor(c);
        w->cmdCopy_Click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("&#x0160;"));
        // Copy takes only the selection but then empties the whole box.
        QVERIFY(w->rtbInsert->toPlainText().isEmpty());
        w->rtbInsert->setPlainText(QStringLiteral("&#x03B1;"));
        // With no selection, Copy takes all the text.
        w->cmdCopy_Click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("&#x03B1;"));
    }

    // The help buttons open the windows' pages, which are shipped.
    void helpPages_data()
    {
        QTest::addColumn<bool>("web");
        // web false opens the symbol table and true opens the HTML window, through the same
        // toolbar button.
        QTest::addColumn<QString>("page");
        QTest::newRow("symbol table") << false << "symbols.htm";
        QTest::newRow("HTML symbols") << true << "symbolshtml.htm";
    }
    void helpPages()
    {
        QFETCH(bool, web);
        QFETCH(QString, page);
        const QString shipped = QStringLiteral(VARNEL_SOURCE_DIR "/help/default/") + page;
        const QString path = Paths::programPath(QStringLiteral("\\help\\default\\") + page);
        // The help directory may not exist in the program path yet, so it is created before the
        // copy, and the copy must succeed.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(QFile::copy(shipped, path));
        const QString html = TextFile::read(shipped);
        // The shipped page is read through TextFile and must contain the Czech headings of both
        // help pages.
        QVERIFY(html.contains(QStringLiteral("Vybrané znaky:")) && html.contains(QStringLiteral("Příklad")));
        work = [](QDialog *d) {
            QPushButton *help = d->findChild<QPushButton *>(QStringLiteral("cmdHelp"));
            QVERIFY(help);
            QTest::mouseClick(help, Qt::LeftButton);
            // F1 opens the same page (the window's own F1 key; the main window's
            // is not reachable while the dialog is modal).
            QShortcut *f1 = nullptr;
            // The last F1 shortcut found among the dialog's children is the one used.
            for (QShortcut *k : d->findChildren<QShortcut *>())
                if (k->key() == QKeySequence(Qt::Key_F1))
                    f1 = k;
            QVERIFY(f1);
            emit f1->activated();
        };
        document(web);
        f.main->button(QStringLiteral("symbol"))->trigger();
        const QString url = QUrl::fromLocalFile(path).toString();
        // Both the button and F1 must open the same local file URL, once each.
        QCOMPARE(f.opened(), (QStringList{url, url}));
        // Opening help must show no message, since the page was copied into the program path.
        QVERIFY(testutil::messages().isEmpty());
    }

    // A missing page shows a note in the viewer; the window works on.
    void missingPage()
    {
        // Index 3 is the Hebrew page, which is removed before the window loads it.
        QFile::remove(Paths::programPath(frmSymbolsHTML::pageFile(3)));
        document(true);
        frmSymbolsHTML *w = frmSymbolsHTML::instance(f.docs());
        w->cobSada->setCurrentIndex(3);
        QVERIFY(w->wbSymbols->toPlainText().contains(QStringLiteral("nebyla nalezena")));
        // Reading a link does not need the page, so the Hebrew alef is still accepted with the
        // page missing.
        QVERIFY(w->followLink(QStringLiteral("#05D0_0")));
    }
};

// Tests of the text document symbol table. The dialog hook passes only frmSymbols windows to work,
// but it records every window's caption.
class TestSymbolTable : public QObject
{
    Q_OBJECT
private:
    AppFixture f;
    std::function<void(frmSymbols *)> work;
    QStringList opened;

    DocWindow *textDocument()
    {
        f.main->settings().WebMode = false;
        return f.docs().newDocument();
    }
    // The action opens the table modally, so work has run by the time trigger returns.
    void openTable(DocWindow *doc)
    {
        doc->commands().action(QStringLiteral("mOsymbols"))->trigger();
    }
    static QLabel *cellOf(frmSymbols *w, int code)
    {
        for (QLabel *c : w->cells())
            if (frmSymbols::codeOf(c) == code)
                return c;
        return nullptr;
    }

private slots:
    void init()
    {
        f.start();
        opened.clear();
        work = {};
        f.extra = [this](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return {};
            opened << r.title;
            // Other window kinds are still recorded in opened but are not handed to work.
            if (auto *w = qobject_cast<frmSymbols *>(r.window); w && work)
                work(w);
            return 0;
        };
    }
    void cleanup() { f.stop(); }

    // Codes 33 to 255: 223 cells, 24 a row, 10 rows, no scrolling.
    void grid()
    {
        DocWindow *doc = textDocument();
        work = [](frmSymbols *w) {
            const QList<QLabel *> cells = w->cells();
            // 255 - 33 + 1 = 223 cells. At 24 a row, nine full rows hold 216 cells and the tenth
            // row holds the last 7.
            QCOMPARE(cells.size(), 223);
            QCOMPARE(frmSymbols::codeOf(cells.first()), 33);
            QCOMPARE(cells.first()->text(), QStringLiteral("!"));
            QCOMPARE(frmSymbols::codeOf(cells.last()), 255);
            QCOMPARE(cells.last()->text(), QStringLiteral("˙"));
            QCOMPARE(cellOf(w, 138)->text(), QStringLiteral("Š"));
            // Code 127 still has a cell, but the cell shows no text.
            QVERIFY(cellOf(w, 127)->text().isEmpty());      // DEL is no character to insert
            QCOMPARE(w->cellsPerRow(), 24);
            QSet<int> rows;
            for (QLabel *c : cells) {
                rows << c->y();
                // Every cell must lie inside the view, which is why the scroll range below is 0
                // and the scroll bar is disabled.
                QVERIFY(w->picView->rect().contains(c->geometry()));
            }
            QCOMPARE(rows.size(), 10);
            QCOMPARE(w->scrollMax(), 0);
            QVERIFY(!w->vsbSymbols->isEnabled());
            // The insert box uses the font chosen in the font box.
            QCOMPARE(w->txtInsert->font().family(), w->cobFontName->currentText());
        };
        openTable(doc);
        QCOMPARE(opened, QStringList{QStringLiteral("  Symboly...")});
    }

    // The magnifier goes below right, left of the last column, above the last row.
    void magnifier_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("below");
        QTest::newRow("first cell") << 33 << true << true;
        // Code 56 (33 + 23) is the 24th cell, the last column. Code 249 is the first cell of the
        // tenth row. Code 255 is in the last row but in column 6, so its magnifier still goes to
        // the right.
        QTest::newRow("last column") << 33 + 23 << false << true;
        QTest::newRow("last row") << 33 + 9 * 24 << true << false;
        QTest::newRow("last cell") << 255 << true << false;
    }
    void magnifier()
    {
        QFETCH(int, code);
        QFETCH(bool, right);
        QFETCH(bool, below);
        // The lambda captures the fetched values by reference; this is sound because it runs
        // inside openTable, before the test function returns.
        work = [&](frmSymbols *w) {
            QLabel *cell = cellOf(w, code);
            w->hoverCell(cell);
            const QRect d = w->lblDisplay->geometry();
            QVERIFY(w->lblDisplay->isVisibleTo(w));
            QCOMPARE(w->lblDisplay->text(), cell->text());
            QCOMPARE(w->lblChar->text(), QStringLiteral("ANSI %1").arg(code));
            // Each side is checked both ways, so the magnifier never overlaps the cell
            // horizontally or vertically.
            QCOMPARE(d.left() > cell->geometry().right(), right);
            QCOMPARE(d.right() < cell->geometry().left(), !right);
            QCOMPARE(d.top() > cell->geometry().bottom(), below);
            QCOMPARE(d.bottom() < cell->geometry().top(), !below);
            w->hideDisplay();
            QVERIFY(!w->lblDisplay->isVisibleTo(w));
        };
        openTable(textDocument());
    }

    // Three clicked cells go into the document in the table's font; the box
    // empties and the window stays open.  Nothing picked changes nothing.
    void insertWithFont()
    {
        DocWindow *doc = textDocument();
        doc->rtbText->setText(QStringLiteral("ab"));
        // An empty selection at position 1, between "a" and "b", marks where the symbols go in.
        doc->rtbText->select(1, 0);
        work = [&](frmSymbols *w) {
            const int i = w->cobFontName->findText(QStringLiteral("DejaVu Serif"));
            // The test needs the DejaVu Serif font to be installed; findText returns -1 without
            // it.
            QVERIFY(i >= 0);
            w->cobFontName->setCurrentIndex(i);
            // Changing the font also changes the font of the grid cells.
            QCOMPARE(cellOf(w, 169)->font().family(), QStringLiteral("DejaVu Serif"));
            w->cmdApply_Click();
            // Apply with an empty box leaves the document untouched.
            QCOMPARE(doc->rtbText->Text(), QStringLiteral("ab"));
            for (int code : {169, 167, 128})
                QTest::mouseClick(cellOf(w, code), Qt::LeftButton);
            QCOMPARE(w->txtInsert->text(), QStringLiteral("©§€"));
            QSignalSpy finished(w, &QDialog::finished);
            QTest::mouseClick(w->cmdApply, Qt::LeftButton);
            QVERIFY(w->txtInsert->text().isEmpty());
            // Apply empties the box but does not finish the dialog; the dialog hook closes it once
            // work returns.
            QCOMPARE(finished.count(), 0);   // the window stays open
        };
        openTable(doc);
        // The three symbols are inserted at position 1, between "a" and "b".
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("a©§€b"));
        doc->rtbText->select(1, 3);
        // The inserted symbols carry the table's font.
        QCOMPARE(doc->rtbText->SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
        doc->rtbText->select(0, 1);
        // The "a" that was already there keeps its own font.
        QVERIFY(doc->rtbText->SelFontName() != std::optional<QString>(QStringLiteral("DejaVu Serif")));
        doc->Undo();
        // One Undo removes all three symbols together.
        QCOMPARE(doc->rtbText->Text(), QStringLiteral("ab"));
    }

    void copy()
    {
        work = [](frmSymbols *w) {
            w->txtInsert->setText(QStringLiteral("©§€"));
            // This selects only the "§" in the middle.
            w->txtInsert->setSelection(1, 1);
            w->cmdCopy_Click();
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("§"));
            // As in the HTML window, Copy empties the whole box, not just the copied selection.
            QVERIFY(w->txtInsert->text().isEmpty());
            w->txtInsert->setText(QStringLiteral("©€"));
            w->cmdCopy_Click();
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("©€"));
        };
        openTable(textDocument());
        // The table was opened exactly once.
        QCOMPARE(opened.size(), 1);
    }

    // The format toolbar's button opens the table of the active document's kind.
    void toolbarButtonByKind()
    {
        textDocument();
        f.main->button(QStringLiteral("symbol"))->trigger();
        f.main->settings().WebMode = true;
        // The new web document becomes the active one, so the same button now opens the HTML
        // window.
        f.docs().newDocument();
        f.main->button(QStringLiteral("symbol"))->trigger();
        // Captions are recorded in the order the windows opened: the text document's table first,
        // then the HTML window.
        QCOMPARE(opened, (QStringList{QStringLiteral("  Symboly..."), QStringLiteral("  HTML Symboly...")}));
    }
};

VARNEL_TEST(TestSymbolsHtml)
VARNEL_TEST(TestSymbolTable)
#include "tst_symbols.moc"
