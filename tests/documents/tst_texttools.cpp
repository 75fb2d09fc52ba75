// The text tools: HEX scrambling and its refusals, the mail address, case
// changes that keep the formatting, personal information and its captions,
// pictures inserted without the clipboard, objects that survive a save, and
// every command of these tools live in both document windows.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/frmimage.h"
#include "documents/texttools.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

namespace {
const QString kFixtures = QStringLiteral(VARNEL_FIXTURES);

// The image formats of the objects in a rich document, in order.
QList<QTextImageFormat> images(QTextDocument *doc)
{
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out << it.fragment().charFormat().toImageFormat();
    return out;
}

QTextCharFormat formatAt(RichTextBox *box, int qtPos)
{
    QTextCursor c(box->document());
    c.setPosition(qtPos + 1);
    return c.charFormat();   // the format of the character before the cursor
}
} // namespace

class TestTextTools : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    DocWindow *document(bool web, const QString &text = QString())
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        if (!text.isEmpty())
            w->rtbText->setText(text);
        return w;
    }
    // Every text input is answered with key (an empty key cancels).
    void answerKey(const QString &key)
    {
        f.extra = [key](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::InputText)
                return key.isEmpty() ? QVariant() : QVariant(key);
            return QVariant();
        };
    }
    qsizetype messages() const { return f.dialogs->requests(Dialogs::Kind::Message).size(); }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void hexPairs_data();
    void hexPairs();
    void hexRefusals_data();
    void hexRefusals();
    void hexCommands();
    void mailUrl_data();
    void mailUrl();
    void mailCommand();
    void caseKeepsRuns_data();
    void caseKeepsRuns();
    void personalInfo();
    void pictureLeavesClipboard_data();
    void pictureLeavesClipboard();
    void imageDialogFolders();
    void objectSurvivesSave();
    void commandsLive_data();
    void commandsLive();
};

void TestTextTools::hexPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hex");
    QTest::newRow("Ahoj") << "Ahoj" << "a" << "785F565D";
    QTest::newRow("empty text") << "" << "a" << "";
    QTest::newRow("line break") << "a\r\nb" << "ab" << "583A335A";
    // Key characters of three digits (í = 237), Czech text.
    QTest::newRow("czech") << QStringLiteral("Žluťoučký kůň") << QStringLiteral("klíč") << "BF5C42AC5F4DDA58CA1258CBC3";
    QTest::newRow("markup") << "<&#%>" << "Z" << "05161A1507";
}

// Encoding gives the pairs; decoding them (also in lower case) gives the text back.
void TestTextTools::hexPairs()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, hex);
    QString out, error;
    QVERIFY2(TextTools::encodeHex(text, key, &out, &error), qPrintable(error));
    QCOMPARE(out, hex);
    QString back;
    QVERIFY(TextTools::decodeHex(hex, key, &back, &error));
    QCOMPARE(back, text);
    QVERIFY(TextTools::decodeHex(hex.toLower() + QStringLiteral("\r\n"), key, &back, &error));
    QCOMPARE(back, text);
    // Another key gives other characters of the same count.
    if (!text.isEmpty()) {
        QVERIFY(TextTools::decodeHex(hex, QStringLiteral("x") + key, &back, &error));
        QCOMPARE(back.size(), text.size());
        QVERIFY(back != text);
    }
}

void TestTextTools::hexRefusals_data()
{
    QTest::addColumn<bool>("encode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("encode: outside Windows-1250") << true << QStringLiteral("Ahoj \u6F22") << "a";
    QTest::newRow("encode: picture") << true << QStringLiteral("a\uFFFCb") << "a";
    QTest::newRow("encode: key outside") << true << "Ahoj" << QStringLiteral("\u6F22");
    QTest::newRow("encode: empty key") << true << "Ahoj" << "";
    QTest::newRow("decode: odd count") << false << "785F5" << "a";
    QTest::newRow("decode: not hex") << false << "785G" << "a";
    QTest::newRow("decode: blank inside") << false << "78 5F" << "a";
    QTest::newRow("decode: plain text") << false << "Ahoj" << "a";
}

void TestTextTools::hexRefusals()
{
    QFETCH(bool, encode);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QString out = QStringLiteral("untouched"), error;
    const bool ok = encode ? TextTools::encodeHex(text, key, &out, &error) : TextTools::decodeHex(text, key, &out, &error);
    QVERIFY(!ok);
    QCOMPARE(out, QStringLiteral("untouched"));
    QVERIFY(!error.isEmpty());
}

// On a document: one undo step that gives a rich document its formatting back;
// a refused text asks for no key and stays as it is.
void TestTextTools::hexCommands()
{
    DocWindow *w = document(false, QStringLiteral("Ahoj"));
    w->rtbText->select(0, 2);
    w->rtbText->setSelBold(true);
    answerKey(QStringLiteral("a"));
    QVERIFY(w->commands().trigger(QStringLiteral("mNencode")));
    QCOMPARE(w->rtbText->Text(), QStringLiteral("785F565D"));
    const QList<Dialogs::Request> asked = f.dialogs->requests(Dialogs::Kind::InputText);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Zakódování (HEX)"));
    w->Undo();
    QCOMPARE(w->rtbText->Text(), QStringLiteral("Ahoj"));
    w->rtbText->select(0, 1);
    QCOMPARE(w->rtbText->SelBold(), std::optional<bool>(true));
    w->Redo();
    QVERIFY(w->commands().trigger(QStringLiteral("mNdecode")));
    QCOMPARE(w->rtbText->Text(), QStringLiteral("Ahoj"));

    // Cancelling the key changes nothing.
    answerKey(QString());
    QVERIFY(w->commands().trigger(QStringLiteral("mNencode")));
    QCOMPARE(w->rtbText->Text(), QStringLiteral("Ahoj"));

    // Refused before the key is asked for.
    f.dialogs->clear();
    answerKey(QStringLiteral("a"));
    for (const QString &t : {QStringLiteral("Ahoj \u6F22"), QStringLiteral("not hex")}) {
        w->rtbText->setText(t);
        QVERIFY(w->commands().trigger(t.startsWith(QLatin1Char('A')) ? QStringLiteral("mNencode") : QStringLiteral("mNdecode")));
        QCOMPARE(w->rtbText->Text(), t);
    }
    QCOMPARE(f.dialogs->requests(Dialogs::Kind::InputText).size(), 0);
    QCOMPARE(messages(), 2);
}

void TestTextTools::mailUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::newRow("two lines") << "a\r\nb" << "mailto:?subject=&body=a%0D%0Ab";
    QTest::newRow("cc stays text") << "x&cc=boss@example.com" << "mailto:?subject=&body=x%26cc%3Dboss%40example.com";
    QTest::newRow("hash, percent, blank") << "#1 50% ok" << "mailto:?subject=&body=%231%2050%25%20ok";
    QTest::newRow("czech") << QStringLiteral("čau") << "mailto:?subject=&body=%C4%8Dau";
}

void TestTextTools::mailUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(TextTools::mailUrl(text), url);
    // The address reaches the system exactly so.
    DocWindow *w = document(true, text);
    QVERIFY(w->commands().trigger(QStringLiteral("mFmail")));
    QCOMPARE(f.opened().size(), 1);
    QCOMPARE(QUrl(f.opened().first()).toString(QUrl::FullyEncoded), url);
}

// Too long for a mail address, or no mail program: a message, nothing handed over.
void TestTextTools::mailCommand()
{
    DocWindow *w = document(false, QString(TextTools::MailUrlLimit + 1, QLatin1Char('a')));
    QVERIFY(w->commands().trigger(QStringLiteral("mFmail")));
    // Short in characters, long once encoded (six characters each).
    w->rtbText->setText(QString(TextTools::MailUrlLimit / 4, QChar(0x17E)));
    QVERIFY(w->commands().trigger(QStringLiteral("mFmail")));
    QVERIFY(f.opened().isEmpty());
    QCOMPARE(messages(), 2);
    f.shell->handler = [](const QString &) { return false; };
    w->rtbText->setText(QStringLiteral("hi"));
    QVERIFY(w->commands().trigger(QStringLiteral("mFmail")));
    QCOMPARE(messages(), 3);
    QVERIFY(f.dialogs->requests(Dialogs::Kind::Message).last().text.contains(QStringLiteral("Poštovní program")));
}

void TestTextTools::caseKeepsRuns_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("repeat");
    QTest::newRow("upper") << true << 1;
    QTest::newRow("lower") << false << 1;
    QTest::newRow("upper, longer than 65535") << true << 7000;
}

// A selection over bold, italic and coloured runs and a paragraph break: every
// run keeps its format, the selection stays whole, one undo step.
void TestTextTools::caseKeepsRuns()
{
    QFETCH(bool, upper);
    QFETCH(int, repeat);
    DocWindow *w = document(false);
    RichTextBox *box = w->rtbText;
    const QString piece = QStringLiteral("abČ Déf\r\nghi ");   // 12 characters, 11 in Qt's form
    box->setText(piece.repeated(repeat));
    box->select(1, 2);   // "bČ" bold
    box->setSelBold(true);
    box->select(4, 3);   // "Déf" italic
    box->setSelItalic(true);
    box->select(9, 2);   // "gh" red
    box->setSelColor(0x0000FF);
    const int len = box->TextLen() - 2;
    box->select(1, len);
    const QString before = box->Text();
    QVERIFY(w->commands().trigger(upper ? QStringLiteral("mOupper") : QStringLiteral("mOlower")));
    const QString after = box->Text();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(1, len), upper ? before.mid(1, len).toUpper() : before.mid(1, len).toLower());
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(box->SelStart(), 1);
    QCOMPARE(box->SelLength(), len);
    QVERIFY(formatAt(box, 1).fontWeight() == QFont::Bold && formatAt(box, 2).fontWeight() == QFont::Bold);
    QVERIFY(formatAt(box, 0).fontWeight() != QFont::Bold && formatAt(box, 3).fontWeight() != QFont::Bold);
    QVERIFY(formatAt(box, 4).fontItalic() && formatAt(box, 6).fontItalic() && !formatAt(box, 3).fontItalic());
    QCOMPARE(formatAt(box, 8).foreground().color(), QColor(Qt::red));
    QCOMPARE(formatAt(box, 9).foreground().color(), QColor(Qt::red));
    QVERIFY(formatAt(box, 10).foreground().color() != QColor(Qt::red));
    w->Undo();
    QCOMPARE(box->Text(), before);
}

// The captions show the values with "&" as it is, refreshed on activation; a
// field inserts its value in place of the selection (an empty one removes it).
void TestTextTools::personalInfo()
{
    Settings &s = f.main->settings();
    s.My.Firm = QStringLiteral("Tom & Jerry s.r.o.");
    s.My.Email = QStringLiteral("tom@example.com");
    s.Copyright = QStringLiteral("© 2026 T&J");
    DocWindow *w = document(false, QStringLiteral("Hello world"));
    QAction *firm = w->commands().action(QStringLiteral("mEinfoFirm"));
    QCOMPARE(firm->text(), QStringLiteral("Firma: Tom && Jerry s.r.o."));
    QCOMPARE(w->commands().action(QStringLiteral("mEinfoCopy"))->text(), QStringLiteral("Copyright: © 2026 T&&J"));
    QCOMPARE(w->commands().action(QStringLiteral("mEinfoZip"))->text(), QStringLiteral("PSČ: "));

    w->rtbText->select(6, 5);
    QVERIFY(w->commands().trigger(QStringLiteral("mEinfoFirm")));
    QCOMPARE(w->rtbText->Text(), QStringLiteral("Hello Tom & Jerry s.r.o."));
    w->rtbText->select(0, 6);
    QVERIFY(w->commands().trigger(QStringLiteral("mEinfoFax")));   // never filled in
    QCOMPARE(w->rtbText->Text(), QStringLiteral("Tom & Jerry s.r.o."));

    // Every field reaches its own value; other keys give nothing.
    for (const TextTools::PersonalField &p : TextTools::personalFields())
        QVERIFY(!w->commands().action(QLatin1String(p.id))->text().isEmpty());
    QCOMPARE(TextTools::personalValue(s, QStringLiteral("email")), QStringLiteral("tom@example.com"));
    QCOMPARE(TextTools::personalValue(s, QStringLiteral("copy")), s.Copyright);
    QCOMPARE(TextTools::personalValue(s, QStringLiteral("nobody")), QString());

    // Changed values show at the next activation of a document window.
    DocWindow *other = document(true);
    s.My.Firm = QStringLiteral("A&B");
    f.docs().activateDocument(w);
    QApplication::processEvents();
    QCOMPARE(firm->text(), QStringLiteral("Firma: A&&B"));
    // ... and whenever the submenu opens.
    s.My.Firm = QStringLiteral("C&D");
    auto *sub = w->editMenu()->findChild<QMenu *>(QStringLiteral("mEinfo"));
    QVERIFY(sub);
    emit sub->aboutToShow();
    QCOMPARE(firm->text(), QStringLiteral("Firma: C&&D"));
    s.My.Firm = QStringLiteral("A&B");
    QVERIFY(other->commands().trigger(QStringLiteral("mEinfoFirm")));
    QCOMPARE(other->rtbText->Text(), QStringLiteral("A&B"));
}

void TestTextTools::pictureLeavesClipboard_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byEnter");   // Enter in the file list instead of "&Použít"
    QTest::newRow("text document, PNG") << false << "tiny.png" << false;
    QTest::newRow("text document, GIF, Enter") << false << "tiny.gif" << true;
    QTest::newRow("web document") << true << "tiny.gif" << false;
    QTest::newRow("web document, Enter") << true << "tiny.gif" << true;
}

// The picture goes into the document; the clipboard keeps what the user put there.
void TestTextTools::pictureLeavesClipboard()
{
    QFETCH(bool, web);
    QFETCH(QString, file);
    QFETCH(bool, byEnter);
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    DocWindow *w = document(web, QStringLiteral("ab"));
    w->rtbText->select(1, 1);
    QString height, width, size;
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        auto *d = qobject_cast<frmImage *>(r.window);
        if (!d)
            return QVariant();
        d->setFolder(kFixtures);
        if (!d->filList->findItems(file, Qt::MatchExactly).isEmpty())
            d->filList->setCurrentItem(d->filList->findItems(file, Qt::MatchExactly).first());   // as a click does
        height = d->lblHeight->text();
        width = d->lblWidth->text();
        size = d->lblSize->text();
        if (byEnter) {
            d->show();
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                qWarning("picture dialog not active");
            d->filList->setFocus();
            QTest::keyClick(d->filList, Qt::Key_Return);
        } else {
            d->use();
        }
        return d->result();
    };
    QVERIFY(f.main->button(QStringLiteral("img"))->isEnabled());
    f.main->button(QStringLiteral("img"))->trigger();
    QCOMPARE(height, QStringLiteral("2"));
    QCOMPARE(width, QStringLiteral("3"));
    QVERIFY(size.endsWith(QStringLiteral(" kB")) && size != QStringLiteral("0 kB"));
    if (web) {
        QCOMPARE(w->rtbText->Text(), QStringLiteral("a<IMG SRC=\"") + kFixtures + QStringLiteral("/tiny.gif\" HEIGHT=\"2\" "
                                                                                       "WIDTH=\"3\" ALT=\"tiny.gif\">b"));
    } else {
        QCOMPARE(w->rtbText->document()->toRawText(), QStringLiteral("a\uFFFC"));
        const QList<QTextImageFormat> imgs = images(w->rtbText->document());
        QCOMPARE(imgs.size(), 1);
        QCOMPARE(imgs.first().width(), 3.0);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
    QCOMPARE(messages(), 0);
}

// Folders, type patterns (without regard to case) and the drives.
void TestTextTools::imageDialogFolders()
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(QStringLiteral("sub/deeper"));
    QFile::copy(kFixtures + QStringLiteral("/tiny.png"), tmp.path() + QStringLiteral("/A.PNG"));
    QFile::copy(kFixtures + QStringLiteral("/tiny.gif"), tmp.path() + QStringLiteral("/b.gif"));
    testutil::writeAll(tmp.path() + QStringLiteral("/notes.txt"), "x");
    DocWindow *w = document(false);
    frmImage d(&f.docs(), w, 0);
    QCOMPARE(d.cboType->currentText(), QStringLiteral("Obrázky (*.bmp, *.gif, *.jpg, *.png)"));
    d.setFolder(tmp.path());
    auto files = [&] {
        QStringList l;
        for (int i = 0; i < d.filList->count(); ++i)
            l << d.filList->item(i)->text();
        return l;
    };
    QCOMPARE(files(), (QStringList{"A.PNG", "b.gif"}));
    d.cboType->setCurrentIndex(3);   // GIF
    QCOMPARE(files(), QStringList{"b.gif"});
    d.cboType->setCurrentIndex(0);   // all
    QCOMPARE(files(), (QStringList{"A.PNG", "b.gif", "notes.txt"}));
    // A file that is no picture leaves the preview empty and the sizes as they were.
    QVERIFY(d.showFile(QStringLiteral("A.PNG")));
    QVERIFY(!d.showFile(QStringLiteral("notes.txt")));
    QCOMPARE(d.lblWidth->text(), QStringLiteral("3"));
    QVERIFY(d.chosenPath().isEmpty());
    QVERIFY(!d.use());   // nothing to insert: a message, the dialog stays
    QCOMPARE(messages(), 1);
    // The folder list: the way down to the folder, then its subfolders; Enter
    // opens a subfolder (and does not press "&Použít" too).
    QListWidgetItem *sub = d.dirList->findItems(QStringLiteral("sub"), Qt::MatchEndsWith).value(0);
    QVERIFY(sub);
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.dirList->setCurrentItem(sub);
    d.dirList->setFocus();
    QTest::keyClick(d.dirList, Qt::Key_Return);
    QCOMPARE(d.folder(), tmp.path() + QStringLiteral("/sub"));
    QCOMPARE(messages(), 1);
    QVERIFY(d.isVisible());
    QVERIFY(!d.dirList->findItems(QStringLiteral("deeper"), Qt::MatchEndsWith).isEmpty());
    // Drives: the root first, the home folder last.
    const QList<frmImage::Drive> drives = frmImage::drives();
    QCOMPARE(drives.first().path, QStringLiteral("/"));
    QCOMPARE(drives.last().path, QDir::homePath());
    d.chooseDrive(0);
    QCOMPARE(d.folder(), QStringLiteral("/"));
    // "Nápo&věda" opens the dialog's own page.
    const QString page = QStringLiteral("/help/default/insert_image.htm");
    QDir().mkpath(f.dir + QStringLiteral("/help/default"));
    QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR) + page, f.dir + page));
    d.cmdHelp->click();
    QCOMPARE(f.opened().size(), 1);
    QVERIFY(f.opened().first().endsWith(page));
}

// An object from a picture file is kept by an RTF save; other files and web
// documents are refused with a message.
void TestTextTools::objectSurvivesSave()
{
    DocWindow *w = document(false, QStringLiteral("x"));
    w->rtbText->setSelStart(1);
    f.openAnswers = {kFixtures + QStringLiteral("/tiny.gif")};
    QVERIFY(w->commands().trigger(QStringLiteral("mOole")));
    QCOMPARE(images(w->rtbText->document()).size(), 1);
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/o.rtf");
    QVERIFY(w->rtbText->SaveFile(path, 0));
    RichTextBox back(RichTextBox::Kind::Rich);
    QVERIFY(back.LoadFile(path));
    const QList<QTextImageFormat> imgs = images(back.document());
    QCOMPARE(imgs.size(), 1);
    QVERIFY(qAbs(imgs.first().width() - 3) <= 1 && qAbs(imgs.first().height() - 2) <= 1);
    QVERIFY(!back.document()->resource(QTextDocument::ImageResource, QUrl(imgs.first().name())).isNull());

    f.openAnswers = {kFixtures + QStringLiteral("/../tst_texttools.cpp")};
    QVERIFY(w->commands().trigger(QStringLiteral("mOole")));
    QCOMPARE(messages(), 1);
    QVERIFY(f.dialogs->requests(Dialogs::Kind::Message).last().text.startsWith(QStringLiteral("Nastaly potíže, číslo chyby: ")));
    QCOMPARE(images(w->rtbText->document()).size(), 1);

    document(true, QStringLiteral("web"));
    f.main->button(QStringLiteral("ole"))->setEnabled(true);   // the toolbar disables it; the command refuses too
    f.main->button(QStringLiteral("ole"))->trigger();
    QCOMPARE(messages(), 2);
}

void TestTextTools::commandsLive_data()
{
    QTest::addColumn<bool>("web");
    QTest::newRow("text") << false;
    QTest::newRow("web") << true;
}

// Every command of the tools is enabled in both windows; date, time and the
// caret commands do their work.
void TestTextTools::commandsLive()
{
    QFETCH(bool, web);
    DocWindow *w = document(web, QStringLiteral("one\r\ntwo"));
    QStringList ids = {"mEdatetime", "mEtop", "mEbottom", "mNencode", "mNdecode", "mFmail"};
    for (const TextTools::PersonalField &p : TextTools::personalFields())
        ids << QLatin1String(p.id);
    if (!web)
        ids << QStringList{"mOupper", "mOlower", "mOimage", "mOole"};
    for (const QString &id : std::as_const(ids)) {
        QAction *a = w->commands().action(id);
        QVERIFY2(a && a->isEnabled(), qPrintable(id));
    }
    QVERIFY(f.main->button(QStringLiteral("img"))->isEnabled());
    QCOMPARE(f.main->button(QStringLiteral("ole"))->isEnabled(), !web);

    QVERIFY(w->commands().trigger(QStringLiteral("mEtop")));
    QCOMPARE(w->rtbText->SelStart(), 0);
    QVERIFY(w->commands().trigger(QStringLiteral("mEbottom")));
    QCOMPARE(w->rtbText->SelStart(), 8);
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(w->commands().trigger(QStringLiteral("mEdatetime")));
    const QDateTime after = QDateTime::currentDateTime();
    const QString inserted = w->rtbText->Text().mid(8);
    QVERIFY2(inserted == TextTools::dateTimeText(before) || inserted == TextTools::dateTimeText(after),
             qPrintable(inserted));
    QVERIFY(inserted.contains(QString::number(before.date().year())) && inserted.contains(QLatin1Char(' ')));
}

VARNEL_TEST(TestTextTools)
#include "tst_texttools.moc"
