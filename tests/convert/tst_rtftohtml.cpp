// RTF to HTML: the converter's cases, and whole documents written by the rich text
// control's writer.
#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "convert/anigif.h"
#include "convert/frmconvert.h"
#include "convert/rtftohtml.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/rtfio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <QPushButton>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {
// Shared header for most rows: code page 1250, font 0 Arial with charset 238, font 1 Symbol, and a
// colour table whose entry 0 is empty, so \cf1 is red and \cf2 is 18,52,86. Its "{\rtf1" group is
// left open, and each row closes it with its own final "}".
const QString kHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
                                     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                                     "{\\colortbl ;\\red255\\green0\\blue0;\\red18\\green52\\blue86;}\r\n\\viewkind4\\uc1");

// The parse errors an HTML5 parser (html5lib, strict) finds in a body fragment;
// empty when there are none or the checker is not installed.
QString html5libErrors(const QString &html)
{
    // Checked once per process: the import fails if html5lib is missing, and QProcess::execute
    // returns a negative value if python3 cannot start. Either way the result is nonzero, so every
    // later call returns empty and the validity checks pass without running.
    static const bool available = QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                                    {QStringLiteral("-c"), QStringLiteral("import html5lib")}) == 0;
    if (!available)
        return QString();
    // strict=False makes the parser collect errors in p.errors instead of raising. The script then
    // prints one line per error as position, code and data.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, html5lib\n"
                            "p = html5lib.HTMLParser(strict=False)\n"
                            "p.parseFragment(sys.stdin.buffer.read().decode('utf-8'))\n"
                            "for pos, code, data in p.errors:\n"
                            "    print(pos, code, data)\n")});
    // The fragment goes in on stdin as UTF-8. Closing the write channel ends the input so that the
    // script's read() returns.
    p.write(html.toUtf8());
    p.closeWriteChannel();
    // A hang gives a non-empty string, so the caller's QVERIFY2 fails instead of passing.
    if (!p.waitForFinished(30000))
        return QStringLiteral("html5lib did not finish");
    // Stderr is included, so a Python traceback also counts as an error and fails the test.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// Runs XToHtml with 15.0 and 15.0 and returns its HTML whether or not ConvertRTF succeeded. The
// success flag is reported only when ok is non-null.
QString convert(const QString &rtf, bool *ok = nullptr)
{
    XToHtml x(15.0, 15.0);
    const bool r = x.ConvertRTF(rtf);
    if (ok)
        *ok = r;
    return x.HTML();
}
} // namespace

class TestRtfToHtml : public QObject
{
    Q_OBJECT
private:
    // A new Dialogs::Script is made for each test function in init() and dropped in cleanup().
    std::unique_ptr<Dialogs::Script> m_dialogs;

private slots:
    void init() { m_dialogs = std::make_unique<Dialogs::Script>(); }
    void cleanup() { m_dialogs.reset(); }

    void cases_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("html");

        // The \qc paragraph gives align="center", and the next \pard resets it to left. \fs20 is
        // in half-points, so it comes out as 10pt. The font and size tags opened in the first
        // paragraph are opened again in the second.
        QTest::newRow("centred then left, open tags closed at the end")
            << kHead + "\\pard\\qc\\f0\\fs20 Hello\\par\\pard World\\par}"
            << "<p align=\"center\"><font face=\"Arial\"><span style=\"font-size: 10pt;\">Hello</span></font></p>"
               "<p align=\"left\"><font face=\"Arial\"><span style=\"font-size: 10pt;\">World</span></font></p>";
        // After "\b0" the first blank ends the control word. The second blank starts the text and
        // comes out as &nbsp;, while the double blank inside "text  here" stays as typed.
        QTest::newRow("bold, leading blank kept as nbsp")
            << kHead + "\\pard Some \\b bold\\b0  text  here\\par}"
            << "<p align=\"left\">Some <strong>bold</strong>&nbsp;text  here</p>";
        QTest::newRow("italic, underline, right")
            << kHead + "\\pard\\qr\\i a\\i0\\ul b\\ulnone\\par}"
            << "<p align=\"right\"><em>a</em><u>b</u></p>";
        // \cf0 closes the colour, and its second blank becomes &nbsp;. \cf2 gives #123456 from 18,
        // 52 and 86, which are 0x12, 0x34 and 0x56. \cf9 has no table entry, so z stays inside the
        // #123456 tag.
        QTest::newRow("colours")
            << kHead + "\\pard\\cf1 red\\cf0  x\\cf2 y\\cf9 z\\par}"
            << "<p align=\"left\"><font color=\"#FF0000\">red</font>&nbsp;x<font color=\"#123456\">yz</font></p>";
        // Both \pntext paragraphs become list items in one list, and the following \pard ends it.
        // The opening tag is uppercase and the closing one lowercase, which html5lib accepts
        // because tag names ignore case.
        QTest::newRow("bullets")
            << kHead
                   + "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 One\\par"
                     "{\\pntext\\f1\\'B7\\tab}Two\\par\\pard After\\par}"
            << "<UL><li>One</li><li>Two</li></ul><p align=\"left\">After</p>";
        // The expected 96 by 48 equals the goals, 1440 by 720, divided by the 15.0 passed to
        // XToHtml. The \picw and \pich values of 10 do not show in the size.
        QTest::newRow("picture sized from its goals")
            << kHead + "\\pard{\\pict\\pngblip\\picw10\\pich10\\picwgoal1440\\pichgoal720\r\n89504e470d0a}\\par}"
            << "<p align=\"left\"><img src=\"\" border=\"0\" width=\"96\" height=\"48\"></p>";
        // Half-point sizes divide by two: 21 gives 10.5, which is written as 10pt, and 23 gives
        // 11.5, which is written as 12pt.
        QTest::newRow("sizes round halves to even")
            << kHead + "\\pard\\fs21 a\\fs23 b\\par}"
            << "<p align=\"left\"><span style=\"font-size: 10pt;\">a</span><span style=\"font-size: 12pt;\">b</span></p>";
        QTest::newRow("size that is no number does nothing")
            << kHead + "\\pard\\fsx a\\par}" << "<p align=\"left\">a</p>";
        QTest::newRow("entities")
            << kHead + QStringLiteral("\\pard a & b <c> \"q\" \u00A9 \u00AE\\par}")
            << "<p align=\"left\">a &amp; b &lt;c&gt; &quot;q&quot; &copy; &reg;</p>";
        QTest::newRow("Windows-1250 escapes")
            << kHead + "\\pard \\'8akoda \\'e8\\'ed\\'9ala\\par}"
            << QStringLiteral("<p align=\"left\">\u0160koda \u010D\u00ED\u0161la</p>");
        QTest::newRow("escaped braces and backslash are text")
            << kHead + "\\pard a\\}b \\{c\\} d\\\\e\\par}" << "<p align=\"left\">a}b {c} d\\e</p>";
        QTest::newRow("unicode with blank and fallback")
            << kHead + "\\pard \\u937 ?mega \\u-10179 ?\\u-8704 ?!\\par}"
            << QStringLiteral("<p align=\"left\">\u03A9mega \U0001F600!</p>");
        QTest::newRow("unicode with hex fallback and glued fallback")
            << kHead + "\\pard\\u269\\'e8a\\u8364?\\par}" << QStringLiteral("<p align=\"left\">\u010Da\u20AC</p>");
        QTest::newRow("unicode without fallback after uc0")
            << kHead + "\\uc0\\pard\\u937 x\\par}" << QStringLiteral("<p align=\"left\">\u03A9x</p>");
        // "junk" sits after the font table but before the first \pard, and none of it reaches the
        // output.
        QTest::newRow("text before the body is dropped")
            << QStringLiteral("{\\rtf1{\\fonttbl}junk\\pard kept\\par}") << "<p align=\"left\">kept</p>";
        QTest::newRow("a tab is white space")
            << kHead + "\\pard Desc\\tab symbol\\tab\\tab x\\par}" << "<p align=\"left\">Desc\tsymbol\t\tx</p>";
        QTest::newRow("accented font name, escapes in the font's charset")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 P\\'edsmo \\'c8e\\'9atina;}}"
                              "\r\n\\viewkind4\\uc1\\pard\\f0 a\\par}")
            << QStringLiteral(u"<p align=\"left\"><font face=\"Písmo Čeština\">a</font></p>");
        QTest::newRow("Cyrillic font name in a 1250 document")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
                              "{\\f1\\fswiss\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\pard\\f1 a\\par}")
            << QStringLiteral(u"<p align=\"left\"><font face=\"Ариал\">a</font></p>");
        QTest::newRow("font name without charset follows \\ansicpg")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fnil \\'c1\\'f1\\'e9\\'e1\\'eb;}}\\pard\\f0 a\\par}")
            << QStringLiteral(u"<p align=\"left\"><font face=\"Αριαλ\">a</font></p>");
        QTest::newRow("Japanese font name, two escapes per character")
            << QStringLiteral("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
                              "\\'96\\'be\\'92\\'a9;}}\\pard\\f0 a\\par}")
            << QStringLiteral(u"<p align=\"left\"><font face=\"ＭＳ 明朝\">a</font></p>");
        // A format that changes right before the paragraph ends opens nothing
        // there; formats that span paragraphs close before each end and reopen.
        QTest::newRow("font change before the paragraph end")
            << kHead + "\\pard\\f1 c\\f0\\par}" << "<p align=\"left\"><font face=\"Symbol\">c</font></p>";
        // Bold is closed before the first \par and opened again in the next paragraph. The colour
        // opened inside bold wraps the reopened <strong>. \b0 closes only the bold, so d stays
        // red, and \cf0 just before \par opens nothing.
        QTest::newRow("bold across paragraphs, colour inside bold")
            << kHead + "\\pard\\b a\\cf1 b\\par\\pard c\\b0 d\\cf0\\par}"
            << "<p align=\"left\"><strong>a</strong><font color=\"#FF0000\"><strong>b</strong></font></p>"
               "<p align=\"left\"><font color=\"#FF0000\"><strong>c</strong>d</font></p>";
        // A paragraph with no text gives no <p> at all.
        QTest::newRow("empty paragraph gives nothing")
            << kHead + "\\pard\\par\\pard x\\par}" << "<p align=\"left\">x</p>";
    }
    // Each row must match the expected HTML exactly, report success, and parse without html5lib
    // errors.
    void cases()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, html);
        bool ok = false;
        const QString out = convert(rtf, &ok);
        QCOMPARE(out, html);
        QVERIFY(ok);
        const QString errors = html5libErrors(out);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    void fontTableOfElevenFonts()
    {
        // Eleven fonts, numbered 0 to 10, so \f10 has two digits. The checks show it is read whole
        // and not as font 1 followed by the text "0".
        QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl");
        for (int i = 0; i <= 10; ++i)
            rtf += QStringLiteral("{\\f%1\\fnil Font%1;}").arg(i);
        rtf += QStringLiteral("}\\pard");
        for (int i = 0; i <= 10; ++i)
            rtf += QStringLiteral("\\f%1 x").arg(i);
        rtf += QStringLiteral("\\par}");
        const QString html = convert(rtf);
        for (int i = 0; i <= 10; ++i)
            QVERIFY2(html.contains(QStringLiteral("<font face=\"Font%1\">x").arg(i)), qPrintable(html));
    }

    void failureLeavesNoResult()
    {
        XToHtml x;
        QString error;
        // The top-level group closes after "\par}", and "}x}y" follows it. ConvertRTF must return
        // false and set the error to XSARTF::failureMessage().
        QVERIFY(!x.ConvertRTF(QStringLiteral("{\\rtf1\\pard a\\par}}x}y"), &error));
        QCOMPARE(error, XSARTF::failureMessage());
    }

    // A document as the control writes it converts whole, "}" and all.
    void writtenDocumentConvertsWhole()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // The braces and backslash in this text must survive RtfIO::write and the conversion as
        // literal characters.
        c.insertText(QStringLiteral("Příliš žluťoučký kůň } úpěl {ďábelské} ódy \\ konec"));
        c.insertBlock();
        c.insertText(QStringLiteral("Tučně"), bold);
        c.insertText(QStringLiteral(" a Ω"), QTextCharFormat());
        QTextBlockFormat centre;
        centre.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centre);
        c.insertText(QStringLiteral("Poslední } odstavec"));
        // The written RTF is read back as Latin-1, so any character outside that set must reach
        // the converter as an escape.
        const QString rtf = QString::fromLatin1(RtfIO::write(&doc, QFont(QStringLiteral("Arial"), 10)));
        bool ok = false;
        // A blank that follows an escaped character starts a text token: it comes out as
        // &nbsp;, which is fine in HTML.
        const QString html = convert(rtf, &ok).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        // &nbsp; was turned back into a blank so the checks can use the plain text with its single
        // spaces.
        QVERIFY(ok);
        QVERIFY2(html.contains(QStringLiteral("Příliš žluťoučký kůň } úpěl {ďábelské} ódy \\ konec</span></font></p>")),
                 qPrintable(html));
        // The checks expect a newline taken from the written RTF at the start of the second and
        // third paragraphs' text.
        QVERIFY2(html.contains(QStringLiteral("<strong>\nTučně</strong> a Ω</span></font></p>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<p align=\"center\"><font face=\"Arial\"><span style=\"font-size: 10pt;\">"
                                              "\nPoslední } odstavec</span></font></p>")),
                 qPrintable(html));
        // The closing "}" of the written document adds nothing after the last paragraph.
        QVERIFY(html.endsWith(QStringLiteral("</p>")));
        const QString errors = html5libErrors(html);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    // The command: the document's text becomes the HTML; the animation plays from the
    // given GIF; the buttons end as the dialog describes.
    void dialogReplacesText()
    {
        RichTextBox rtb;
        rtb.setText(QStringLiteral("Ahoj }světe{"));
        const QString before = rtb.TextRTF();
        QString handedOver;
        // The callback receives the text the box held before the conversion, which is the RTF read
        // into before.
        frmConvert dlg(&rtb, nullptr, QStringLiteral(VARNEL_SOURCE_DIR "/data/circles.gif"),
                       [&](const QString &old) { handedOver = old; });
        QVERIFY(dlg.frameCount() > 1);
        QVERIFY(dlg.tmrAnimation->isActive());
        QVERIFY(dlg.cmdStart->isEnabled());
        QSignalSpy changed(&rtb, &RichTextBox::Change);   // what the window's undo history records
        dlg.start();
        // One conversion gives exactly one Change, whatever the converter does inside.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(handedOver, before);
        QVERIFY(dlg.converted());
        QVERIFY2(rtb.Text().contains(QStringLiteral("Ahoj }světe{</span></font></p>")), qPrintable(rtb.Text()));
        QVERIFY(!rtb.Text().contains(QStringLiteral("\\rtf")));
        QVERIFY(!dlg.cmdStart->isEnabled());
        QVERIFY(dlg.cmdClose->isEnabled());
        QCOMPARE(dlg.lblMessage->text(),
                 QStringLiteral("Operace převodu souboru byla dokončena.\r\nNyní můžete dialog uzavřít."));
        // A successful run shows no message box.
        QVERIFY(testutil::messages().isEmpty());

        // Without the callback argument, a path that does not exist gives no frames, no running
        // timer and no message. A damaged file behaves differently, as dialogAnimationFile shows.
        frmConvert noGif(&rtb, nullptr, QStringLiteral("/nonexistent.gif"));
        QCOMPARE(noGif.frameCount(), 0);
        QVERIFY(!noGif.tmrAnimation->isActive());
        QVERIFY(testutil::messages().isEmpty());
    }

    // modAniGif: the frames of a GIF, or the message for a file that is none.
    void animatedGif_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("message");
        const QByteArray gif = testutil::readAll(QStringLiteral(VARNEL_SOURCE_DIR "/data/circles.gif"));
        QByteArray damaged = gif;
        // Overwrites a quarter of the file with 0xFF, starting an eighth of the way in. For a
        // 1600-byte file that is bytes 200 to 599. The file keeps its size and header.
        damaged.replace(gif.size() / 8, gif.size() / 4, QByteArray(gif.size() / 4, '\xFF'));
        QTest::newRow("animated GIF") << gif << 8 << QString();
        QTest::newRow("no file") << QByteArray() << 0 << QStringLiteral("File %1 not found");
        // The length is given explicitly because the literal holds a NUL. Without it the array
        // would stop at that byte.
        QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\x21\xF9 rest", 16) << 0
                               << QStringLiteral("This file is not a *.gif file");
        QTest::newRow("GIF header without frame blocks") << QByteArray("GIF89a garbage") << 0
                                                         << QStringLiteral("This file is not a *.gif file");
        QTest::newRow("damaged frames") << damaged << 0 << QStringLiteral("Error No. 481 when reading file");
        // Keeps the file up to 20 bytes past the first place the three-byte sequence occurs, so
        // the file ends in the middle of its data.
        QTest::newRow("cut short in the first frame") << gif.left(gif.indexOf(QByteArray("\0\x21\xF9", 3)) + 20) << 0
                                                       << QStringLiteral("Error No. 481 when reading file");
    }
    void animatedGif()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, frames);
        QFETCH(QString, message);
        // resetProgramDir gives an empty program folder each time. With empty content nothing is
        // written, so the file does not exist.
        const QString path = testutil::resetProgramDir() + QStringLiteral("/anim.gif");
        if (!content.isEmpty())
            QVERIFY(testutil::writeAll(path, content));
        QList<GifFrame> read;
        QString error;
        // Success is expected exactly when no message is expected, and the message must match
        // exactly. A %1 in the expected text stands for the path.
        QCOMPARE(LoadAnimatedGif(path, &read, &error), message.isEmpty());
        QCOMPARE(error, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
        QCOMPARE(int(read.size()), frames);
        // Every frame read from circles.gif is 32 by 32 and has a positive delay.
        for (const GifFrame &f : std::as_const(read)) {
            QCOMPARE(f.image.size(), QSize(32, 32));
            QVERIFY(f.delay > 0);
        }
    }

    // The dialog reads the program's "\data\circles.gif": a missing file (or a folder
    // of that name) gives no animation and no message; a damaged one its message with
    // a critical icon, and no animation.
    void dialogAnimationFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("the GIF") << QStringLiteral("gif") << QString();
        QTest::newRow("missing") << QStringLiteral("missing") << QString();
        QTest::newRow("a folder") << QStringLiteral("folder") << QString();
        QTest::newRow("not a GIF") << QStringLiteral("text") << QStringLiteral("This file is not a *.gif file");
        QTest::newRow("damaged") << QStringLiteral("damaged") << QStringLiteral("Error No. 481 when reading file");
    }
    void dialogAnimationFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString dir = testutil::resetProgramDir() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/circles.gif");
        // The dialog's animation file must be data/circles.gif under the folder that
        // resetProgramDir set up.
        QCOMPARE(QFileInfo(frmConvert::animationPath()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        QByteArray gif = testutil::readAll(QStringLiteral(VARNEL_SOURCE_DIR "/data/circles.gif"));
        // The "damaged" file keeps the real first 40 bytes, fills the rest with 0xFF, and ends
        // with the same three bytes the "cut short" row searches for. Its expected result is error
        // 481, not the "not a GIF" message.
        if (kind == QLatin1String("gif"))
            QVERIFY(testutil::writeAll(path, gif));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("text"))
            QVERIFY(testutil::writeAll(path, QByteArray("no picture\r\n")));
        else if (kind == QLatin1String("damaged"))
            QVERIFY(testutil::writeAll(path, gif.left(40) + QByteArray(gif.size() - 40, '\xFF') + QByteArray("\0\x21\xF9", 3)));

        RichTextBox rtb;
        // This constructor takes no GIF path, so it reads animationPath(), and any message comes
        // up while it runs.
        frmConvert dlg(&rtb);
        const QList<Dialogs::Request> shown = testutil::messages();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, message);
            QCOMPARE(shown.first().icon, QMessageBox::Critical);
        }
        // Every outcome other than a good GIF leaves the dialog with no frames and a stopped
        // timer, whether or not a message was shown.
        if (kind != QLatin1String("gif")) {
            QCOMPARE(dlg.frameCount(), 0);
            QVERIFY(!dlg.tmrAnimation->isActive());
            return;
        }
        // The frames follow each other, each for its own delay, and start over.
        QCOMPARE(dlg.frameCount(), 8);
        QVERIFY(dlg.tmrAnimation->isActive());
        QList<GifFrame> frames;
        QVERIFY(LoadAnimatedGif(path, &frames));
        QCOMPARE(dlg.tmrAnimation->interval(), frames.first().delay);
        QCOMPARE(dlg.currentFrame(), 0);
        for (int step = 1; step <= 8; ++step) {
            // Emitting timeout directly moves the animation on one frame without waiting. After
            // step 8 the index wraps to 0, and the timer's interval follows the delay of the frame
            // now shown.
            QVERIFY(QMetaObject::invokeMethod(dlg.tmrAnimation, "timeout"));
            QCOMPARE(dlg.currentFrame(), step % 8);
            QCOMPARE(dlg.tmrAnimation->interval(), frames.at(step % 8).delay);
        }
        // After a full cycle the label shows the first frame again. That frame is converted to the
        // pixmap's format because QImage equality also compares the format.
        QVERIFY(dlg.imgAnimation->pixmap().toImage() == frames.first().image.convertToFormat(dlg.imgAnimation->pixmap().toImage().format()));
    }
};

VARNEL_TEST(TestRtfToHtml)
#include "tst_rtftohtml.moc"
