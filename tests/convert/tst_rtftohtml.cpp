// RTF to HTML: the converter's cases, and whole documents written by the rich text
// control's writer.
#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "convert/frmconvert.h"
#include "convert/rtftohtml.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/rtfio.h"

#include <QMovie>
#include <memory>
#include <QPushButton>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {
const QString kHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
                                     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                                     "{\\colortbl ;\\red255\\green0\\blue0;\\red18\\green52\\blue86;}\r\n\\viewkind4\\uc1");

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
    std::unique_ptr<Dialogs::Script> m_dialogs;

private slots:
    void init() { m_dialogs = std::make_unique<Dialogs::Script>(); }
    void cleanup() { m_dialogs.reset(); }

    void cases_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("html");

        QTest::newRow("centred then left, open tags closed at the end")
            << kHead + "\\pard\\qc\\f0\\fs20 Hello\\par\\pard World\\par}"
            << "<p align=\"center\"><font face=\"Arial\"><span style=\"font-size: 10pt;\">Hello</p>"
               "<p align=\"left\">World</p></span></font>";
        QTest::newRow("bold, leading blank kept as nbsp")
            << kHead + "\\pard Some \\b bold\\b0  text  here\\par}"
            << "<p align=\"left\">Some <strong>bold</strong>&nbsp;text  here</p>";
        QTest::newRow("italic, underline, right")
            << kHead + "\\pard\\qr\\i a\\i0\\ul b\\ulnone\\par}"
            << "<p align=\"right\"><em>a</em><u>b</u></p>";
        QTest::newRow("colours")
            << kHead + "\\pard\\cf1 red\\cf0  x\\cf2 y\\cf9 z\\par}"
            << "<p align=\"left\"><font color=\"#FF0000\">red</font>&nbsp;x<font color=\"#123456\">yz</p></font>";
        QTest::newRow("bullets")
            << kHead
                   + "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 One\\par"
                     "{\\pntext\\f1\\'B7\\tab}Two\\par\\pard After\\par}"
            << "<UL><li>One</li><li>Two</li></ul><p align=\"left\">After</p>";
        QTest::newRow("picture sized from its goals")
            << kHead + "\\pard{\\pict\\pngblip\\picw10\\pich10\\picwgoal1440\\pichgoal720\r\n89504e470d0a}\\par}"
            << "<p align=\"left\"><img src=\"\" border=\"0\" width=\"96\" height=\"48\"></p>";
        QTest::newRow("sizes round halves to even")
            << kHead + "\\pard\\fs21 a\\fs23 b\\par}"
            << "<p align=\"left\"><span style=\"font-size: 10pt;\">a</span><span style=\"font-size: 12pt;\">b</p></span>";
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
        QTest::newRow("text before the body is dropped")
            << QStringLiteral("{\\rtf1{\\fonttbl}junk\\pard kept\\par}") << "<p align=\"left\">kept</p>";
        QTest::newRow("empty paragraph gives nothing")
            << kHead + "\\pard\\par\\pard x\\par}" << "<p align=\"left\">x</p>";
    }
    void cases()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, html);
        bool ok = false;
        QCOMPARE(convert(rtf, &ok), html);
        QVERIFY(ok);
    }

    void fontTableOfElevenFonts()
    {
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
        c.insertText(QStringLiteral("Příliš žluťoučký kůň } úpěl {ďábelské} ódy \\ konec"));
        c.insertBlock();
        c.insertText(QStringLiteral("Tučně"), bold);
        c.insertText(QStringLiteral(" a Ω"), QTextCharFormat());
        QTextBlockFormat centre;
        centre.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centre);
        c.insertText(QStringLiteral("Poslední } odstavec"));
        const QString rtf = QString::fromLatin1(RtfIO::write(&doc, QFont(QStringLiteral("Arial"), 10)));
        bool ok = false;
        // A blank that follows an escaped character starts a text token: it comes out as
        // &nbsp;, which is fine in HTML.
        const QString html = convert(rtf, &ok).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        QVERIFY(ok);
        QVERIFY2(html.contains(QStringLiteral("Příliš žluťoučký kůň } úpěl {ďábelské} ódy \\ konec</p>")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<strong>\nTučně</strong> a Ω</p>")), qPrintable(html));
        QVERIFY(html.contains(QStringLiteral("<p align=\"center\">\nPoslední } odstavec</p>")));
        QVERIFY(html.endsWith(QStringLiteral("</span></font>")));
    }

    // The command: the document's text becomes the HTML; the animation plays from the
    // given GIF; the buttons end as the dialog describes.
    void dialogReplacesText()
    {
        RichTextBox rtb;
        rtb.setText(QStringLiteral("Ahoj }světe{"));
        const QString before = rtb.TextRTF();
        QString handedOver;
        frmConvert dlg(&rtb, nullptr, QStringLiteral(VARNEL_SOURCE_DIR "/resources/circles.gif"),
                       [&](const QString &old) { handedOver = old; });
        QVERIFY(dlg.movie());
        QVERIFY(dlg.movie()->frameCount() > 1);
        QVERIFY(dlg.cmdStart->isEnabled());
        QSignalSpy changed(&rtb, &RichTextBox::Change);   // what the window's undo history records
        dlg.start();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(handedOver, before);
        QVERIFY(dlg.converted());
        QVERIFY2(rtb.Text().contains(QStringLiteral("Ahoj }světe{</p>")), qPrintable(rtb.Text()));
        QVERIFY(!rtb.Text().contains(QStringLiteral("\\rtf")));
        QVERIFY(!dlg.cmdStart->isEnabled());
        QVERIFY(dlg.cmdClose->isEnabled());
        QCOMPARE(dlg.lblMessage->text(),
                 QStringLiteral("Operace převodu souboru byla dokončena.\r\nNyní můžete dialog uzavřít."));
        QVERIFY(testutil::messages().isEmpty());

        frmConvert noGif(&rtb, nullptr, QStringLiteral("/nonexistent.gif"));
        QVERIFY(!noGif.movie());
    }
};

VARNEL_TEST(TestRtfToHtml)
#include "tst_rtftohtml.moc"
