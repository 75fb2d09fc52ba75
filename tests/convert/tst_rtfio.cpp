// The rich text control's RTF writer and reader: lossless round trips of every
// attribute the control offers, files of other word processors, malformed input.
#include "testregistry.h"
#include "testutil.h"

#include "platform/richtextbox.h"
#include "platform/rtfio.h"
#include "platform/twips.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>
#include <functional>

using DocBuilder = std::function<void(QTextCursor &)>;
// Lets a document-building function be a Qt Test data column, as roundTrip_data uses it.
Q_DECLARE_METATYPE(DocBuilder)

namespace {
// One default font serves the writer, the reader and describe, which falls back to it for runs
// that set no family or size.
const QFont &baseFont()
{
    static const QFont f(QStringLiteral("Arial"), 10);
    return f;
}

// Encodes a filled picture in the given format; the yellow top-left quarter makes the pixels
// uneven, so the pixel hash in describe would tell a mirrored or shifted picture from the right
// one.
QByteArray imageBytes(const char *format, QColor colour, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::yellow);
    p.end();
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return data;
}

// A picture resource may be held as a QImage or as encoded bytes, as addImage stores it either
// way; anything else gives a null image.
QImage resourceImage(const QTextDocument &doc, const QString &name)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    if (v.userType() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.userType() == QMetaType::QByteArray)
        return QImage::fromData(v.toByteArray());
    return QImage();
}

// The document as the control sees it: per paragraph its format, per run of text the
// effective character format, pictures by size, pixels and stored format.
QStringList describe(const QTextDocument &doc)
{
    QStringList out;
    QHash<const QTextList *, int> lists;
    // Lists are numbered in the order they first appear, so two documents compare equal although
    // their list objects differ; three separate lists read list1, list2, list3.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString list = QStringLiteral("-");
        if (b.textList()) {
            if (!lists.contains(b.textList()))
                lists.insert(b.textList(), int(lists.size()) + 1);
            list = QStringLiteral("list%1").arg(lists.value(b.textList()));
        }
        // Margins and indents are printed in twips, the unit the RTF writes, and alignment only by
        // its horizontal bits.
        out << QStringLiteral("P align=%1 li=%2 ri=%3 fi=%4 %5")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(pxToTwips(bf.leftMargin()))
                   .arg(pxToTwips(bf.rightMargin()))
                   .arg(pxToTwips(bf.textIndent()))
                   .arg(list);
        QString last;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat im = f.toImageFormat();
                const QImage img = resourceImage(doc, im.name()).convertToFormat(QImage::Format_RGB32);
                // Shown size: the natural size when none is set.
                const double w = im.width() > 0 ? im.width() : img.width();
                const double h = im.height() > 0 ? im.height() : img.height();
                // Raw stored bytes, looked up under the same name as a UserResource; the suffix
                // marks a picture whose stored bytes are JPEG.
                const QByteArray raw = doc.resource(QTextDocument::UserResource, QUrl(im.name())).toByteArray();
                // The hash is over the pixels after conversion to RGB32, so two pictures match
                // whatever format their data was kept in.
                const QByteArray hash = QCryptographicHash::hash(
                    QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()),
                    QCryptographicHash::Md5).toHex();
                out << QStringLiteral("  IMG %1x%2 %3x%4 %5").arg(w).arg(h)
                           .arg(img.width()).arg(img.height()).arg(QString::fromLatin1(hash))
                       + (raw.startsWith("\xFF\xD8") ? QStringLiteral(" jpeg") : QString());
                // Clearing last means text after a picture starts a new run line even if it looks
                // like the text before it.
                last.clear();
                continue;
            }
            // A run with no family or point size is printed with the base font's, so an explicit
            // Arial 10 equals an unset one.
            const QStringList fam = f.property(QTextFormat::FontFamilies).toStringList();
            const QString family = fam.isEmpty() ? baseFont().family() : fam.first();
            const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : baseFont().pointSizeF();
            const QString colour = f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto") : f.foreground().color().name();
            // A bold italic run in the base font with no colour gives "[bi Arial 10 auto va0]";
            // runs compare by this string.
            const QString attrs = QStringLiteral("[%1%2%3%4 %5 %6 %7 va%8]")
                                      .arg(f.fontWeight() > QFont::Medium ? "b" : "")
                                      .arg(f.fontItalic() ? "i" : "")
                                      .arg(f.fontUnderline() ? "u" : "")
                                      .arg(f.fontStrikeOut() ? "s" : "")
                                      .arg(family).arg(size).arg(colour).arg(int(f.verticalAlignment()));
            // Adjacent fragments with the same look are joined, so a document split into fragments
            // differently still gives the same lines.
            if (attrs == last) {
                out.last() += fr.text();   // same look: one run
            } else {
                out << QStringLiteral("  ") + attrs + QLatin1Char(' ') + fr.text();
                last = attrs;
            }
        }
    }
    return out;
}

// Builds a character format inline from a lambda that sets its properties.
QTextCharFormat fmt(std::function<void(QTextCharFormat &)> f)
{
    QTextCharFormat c;
    f(c);
    return c;
}

void addImage(QTextCursor &c, const char *format, QColor colour, QSize px, QSize shown, bool asBytes)
{
    // The counter gives each picture its own URL across all rows.
    static int n = 0;
    const QUrl url(QStringLiteral("test-image://%1").arg(++n));
    const QByteArray data = imageBytes(format, colour, px);
    // asBytes keeps the encoded bytes as the resource, otherwise the decoded QImage, so the writer
    // is tested with both kinds.
    if (asBytes)
        c.document()->addResource(QTextDocument::ImageResource, url, data);
    else
        c.document()->addResource(QTextDocument::ImageResource, url, QImage::fromData(data));
    QTextImageFormat f;
    f.setName(url.toString());
    // An invalid shown size leaves width and height unset, so the picture shows at its natural
    // size.
    if (shown.isValid()) {
        f.setWidth(shown.width());
        f.setHeight(shown.height());
    }
    c.insertImage(f);
}

// Reads a file from the fixtures folder set by VARNEL_FIXTURES; null when it cannot be opened or
// the reader refuses it, so a QVERIFY catches either.
QTextDocument *readFixture(const QString &name, QTextDocument *doc)
{
    QFile f(QStringLiteral(VARNEL_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    if (!RtfIO::read(f.readAll(), doc, baseFont()))
        return nullptr;
    return doc;
}

QStringList paragraphs(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Gives the format of the first character of text in the given paragraph: a cursor reports the
// format of the character before it, hence position at + 1. For "x2 H2O", "2 H" finds the first 2
// and "2O" the second. Text not found gives a default format.
QTextCharFormat formatAt(const QTextDocument &doc, int block, const QString &text)
{
    const QTextBlock b = doc.findBlockByNumber(block);
    const int at = b.text().indexOf(text);
    if (at < 0)
        return QTextCharFormat();
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(b.position() + at + 1);
    return c.charFormat();
}
} // namespace

// Documents are built in QTextDocument, written with RtfIO and read back, or RTF bytes are read
// and checked format by format; baseFont serves as the default font throughout.
class TestRtfIO : public QObject
{
    Q_OBJECT
private slots:
    // Each row builds a document; roundTrip writes it, reads it back and compares.
    void roundTrip_data()
    {
        QTest::addColumn<DocBuilder>("build");
        const QString czech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ĚŠČŘŽÝÁÍÉÚŮ ěščřžýáíéúů „uvozovky“ – €");

        QTest::newRow("czech text, empty paragraphs, specials") << DocBuilder([czech](QTextCursor &c) {
            c.insertText(czech);
            // Two block breaks in a row leave an empty paragraph between them.
            c.insertBlock();
            c.insertBlock();
            // Braces and a backslash need escaping; a tab and a line separator (U+2028) stay
            // inside one paragraph.
            c.insertText(QStringLiteral("{závorky} a \\ lomítko\ttab") + QChar(0x2028) + QStringLiteral("nový řádek"));
            c.insertBlock();
            // Characters with no Windows-1250 byte, one outside the Basic Multilingual Plane, and
            // a no-break space.
            c.insertText(QStringLiteral("mimo 1250: Ωmega жук 😀 中文 \u00A0nbsp"));
            c.insertBlock();
        });
        QTest::newRow("bold, italic, underline, strike-through") << DocBuilder([czech](QTextCursor &c) {
            c.insertText(QStringLiteral("normální "), QTextCharFormat());
            c.insertText(QStringLiteral("tučné "), fmt([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }));
            c.insertText(QStringLiteral("kurzíva "), fmt([](QTextCharFormat &f) { f.setFontItalic(true); }));
            c.insertText(QStringLiteral("podtržené "), fmt([](QTextCharFormat &f) { f.setFontUnderline(true); }));
            c.insertText(QStringLiteral("přeškrtnuté "), fmt([](QTextCharFormat &f) { f.setFontStrikeOut(true); }));
            c.insertText(QStringLiteral("vše"), fmt([](QTextCharFormat &f) {
                f.setFontWeight(QFont::Bold);
                f.setFontItalic(true);
                f.setFontUnderline(true);
                f.setFontStrikeOut(true);
            }));
            c.insertBlock();
            c.insertText(QStringLiteral("další odstavec tučně"), fmt([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }));
        });
        QTest::newRow("font names and sizes") << DocBuilder([](QTextCursor &c) {
            c.insertText(QStringLiteral("Courier "), fmt([](QTextCharFormat &f) { f.setFontFamilies({"Courier New"}); }));
            c.insertText(QStringLiteral("Times 14 "), fmt([](QTextCharFormat &f) {
                f.setFontFamilies({"Times New Roman"});
                f.setFontPointSize(14);
            }));
            // Sizes include a fraction (8.5) and a large one (72).
            c.insertText(QStringLiteral("8.5 "), fmt([](QTextCharFormat &f) { f.setFontPointSize(8.5); }));
            c.insertText(QStringLiteral("72"), fmt([](QTextCharFormat &f) { f.setFontPointSize(72); }));
        });
        QTest::newRow("colours") << DocBuilder([](QTextCursor &c) {
            c.insertText(QStringLiteral("červená "), fmt([](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); }));
            c.insertText(QStringLiteral("automatická "), QTextCharFormat());
            // Explicit black must stay apart from the automatic colour: describe prints one as
            // #000000 and the other as auto.
            c.insertText(QStringLiteral("černá "), fmt([](QTextCharFormat &f) { f.setForeground(QColor(0, 0, 0)); }));
            c.insertText(QStringLiteral("#123456 "), fmt([](QTextCharFormat &f) { f.setForeground(QColor(0x12, 0x34, 0x56)); }));
            c.insertText(QStringLiteral("zase červená"), fmt([](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); }));
        });
        QTest::newRow("raised and lowered") << DocBuilder([](QTextCursor &c) {
            c.insertText(QStringLiteral("x"), QTextCharFormat());
            c.insertText(QStringLiteral("2"), fmt([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
            c.insertText(QStringLiteral(" H"), QTextCharFormat());
            c.insertText(QStringLiteral("2"), fmt([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
            c.insertText(QStringLiteral("O"), QTextCharFormat());
        });
        QTest::newRow("alignment and indents") << DocBuilder([](QTextCursor &c) {
            QTextBlockFormat b;
            b.setAlignment(Qt::AlignHCenter);
            c.setBlockFormat(b);
            c.insertText(QStringLiteral("na střed"));
            b = QTextBlockFormat();
            b.setAlignment(Qt::AlignRight);
            b.setRightMargin(twipsToPx(720));
            c.insertBlock(b);
            c.insertText(QStringLiteral("vpravo s pravým odsazením"));
            b = QTextBlockFormat();
            b.setLeftMargin(twipsToPx(1440));
            // A negative first-line indent gives a hanging first line.
            b.setTextIndent(twipsToPx(-360));
            c.insertBlock(b);
            c.insertText(QStringLiteral("levé odsazení s předsazením prvního řádku"));
            b = QTextBlockFormat();
            b.setAlignment(Qt::AlignJustify);
            b.setTextIndent(twipsToPx(360));
            c.insertBlock(b);
            c.insertText(QStringLiteral("do bloku, první řádek odsazen"));
            c.insertBlock(QTextBlockFormat());
            c.insertText(QStringLiteral("vlevo"));
        });
        QTest::newRow("bullets") << DocBuilder([](QTextCursor &c) {
            c.insertText(QStringLiteral("úvod"));
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            c.insertBlock();
            QTextList *l1 = c.createList(lf);
            c.insertText(QStringLiteral("první"));
            c.insertBlock();
            c.insertText(QStringLiteral("druhá"));
            QTextBlockFormat b = c.blockFormat();
            b.setAlignment(Qt::AlignHCenter);
            b.setLeftMargin(twipsToPx(360));
            c.setBlockFormat(b);
            l1->add(c.block());
            c.insertBlock();
            // An empty list item.
            c.insertText(QStringLiteral(""));
            // A plain block format ends the list.
            c.insertBlock(QTextBlockFormat());
            c.insertText(QStringLiteral("mezi"));
            c.insertBlock();
            c.createList(lf);
            c.insertText(QStringLiteral("nový seznam"));
            // A list straight after another: describe must still show list2 and list3 apart, not
            // one list.
            c.insertBlock(QTextBlockFormat());
            c.createList(lf);
            c.insertText(QStringLiteral("hned další seznam"));
        });
        QTest::newRow("pictures") << DocBuilder([](QTextCursor &c) {
            c.insertText(QStringLiteral("PNG: "));
            // The red PNG is shown at twice its 20×10 size, the JPEG at its natural size from
            // stored bytes, and a 3×3 PNG alone in a paragraph.
            addImage(c, "PNG", Qt::red, QSize(20, 10), QSize(40, 20), false);
            c.insertText(QStringLiteral(" JPEG: "));
            addImage(c, "JPG", Qt::blue, QSize(16, 16), QSize(), true);
            c.insertBlock();
            addImage(c, "PNG", Qt::green, QSize(3, 3), QSize(3, 3), true);
        });
        QTest::newRow("everything at once") << DocBuilder([czech](QTextCursor &c) {
            QTextBlockFormat b;
            b.setAlignment(Qt::AlignHCenter);
            c.setBlockFormat(b);
            c.insertText(czech, fmt([](QTextCharFormat &f) {
                f.setFontWeight(QFont::Bold);
                f.setFontPointSize(16);
                f.setForeground(QColor(0, 0, 128));
                f.setFontFamilies({"Georgia"});
            }));
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            // Empty formats at the block break keep the bold Georgia heading format from spilling
            // into the list.
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
            c.createList(lf);
            c.insertText(QStringLiteral("odrážka "), QTextCharFormat());
            c.insertText(QStringLiteral("kurzívou"), fmt([](QTextCharFormat &f) { f.setFontItalic(true); }));
            addImage(c, "PNG", Qt::magenta, QSize(5, 4), QSize(10, 8), false);
            b = QTextBlockFormat();
            b.setLeftMargin(twipsToPx(720));
            b.setRightMargin(twipsToPx(360));
            b.setTextIndent(twipsToPx(-180));
            b.setAlignment(Qt::AlignRight);
            c.insertBlock(b, QTextCharFormat());
            c.insertText(QStringLiteral("m"), QTextCharFormat());
            c.insertText(QStringLiteral("2"), fmt([](QTextCharFormat &f) {
                f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                f.setFontUnderline(true);
                f.setFontStrikeOut(true);
            }));
        });
    }
    void roundTrip()
    {
        QFETCH(DocBuilder, build);
        QTextDocument doc;
        doc.setDefaultFont(baseFont());
        QTextCursor c(&doc);
        build(c);

        // The writer is given the same base font the document uses as its default.
        const QByteArray rtf = RtfIO::write(&doc, baseFont());
        // Every byte below 0x80: characters beyond ASCII must be written as escapes.
        for (char ch : rtf)
            QVERIFY2(uchar(ch) < 0x80, "the RTF is 7-bit text");
        QTextDocument back;
        back.setDefaultFont(baseFont());
        QVERIFY(RtfIO::read(rtf, &back, baseFont()));
        QCOMPARE(describe(back), describe(doc));
        QCOMPARE(back.toPlainText(), doc.toPlainText());
        // Writing what was read gives the same RTF again.
        QCOMPARE(QString::fromLatin1(RtfIO::write(&back, baseFont())), QString::fromLatin1(rtf));
        // The same through the QString entry point.
        QTextDocument viaText;
        // Latin-1 maps each byte of the 7-bit RTF to the same character, so this text equals the
        // bytes.
        QVERIFY(RtfIO::readText(QString::fromLatin1(rtf), &viaText, baseFont()));
        QCOMPARE(describe(viaText), describe(doc));
    }

    // The dialect: what the writer emits for Windows-1250, other characters, pictures.
    void writerDialect()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("čŠ Ω{}\\"));
        addImage(c, "JPG", Qt::blue, QSize(8, 8), QSize(8, 8), true);
        addImage(c, "PNG", Qt::blue, QSize(8, 8), QSize(8, 8), false);
        const QByteArray rtf = RtfIO::write(&doc, baseFont());
        // Header for code page 1250 with the base font as font 0, and an empty colour table when
        // no colour is set.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}"));
        QVERIFY(rtf.contains("{\\colortbl ;}"));
        QVERIFY2(rtf.contains("\\'e8\\'8a \\u937 ?\\{\\}\\\\"), rtf.constData());
        // Both picture kinds are written: the one stored as JPEG bytes as JPEG, the decoded image
        // as PNG.
        QVERIFY(rtf.contains("\\jpegblip"));
        QVERIFY(rtf.contains("\\pngblip"));
        // The shown width, 8 px, goes out in twips.
        QVERIFY(rtf.contains("\\picwgoal" + QByteArray::number(pxToTwips(8))));
        QVERIFY(rtf.endsWith("\\par}"));
    }

    // In the control's own terms, through its files.
    void controlSaveAndLoad()
    {
        // A fresh program directory gives the control a place to save.
        const QString dir = testutil::resetProgramDir();
        RichTextBox a;
        a.setBaseFont(QStringLiteral("Arial"), 10);
        a.setText(QStringLiteral("Žluťoučký kůň\r\nNahoře dole\r\nOdrážka\r\nVpravo"));
        // With each \r\n counted as two positions, 0+9 is Žluťoučký, 10+3 kůň, 15+6 Nahoře, 22+4
        // dole, 28+2 the start of Odrážka and 37+1 the V of Vpravo.
        a.select(0, 9);
        a.setSelBold(true);
        a.setSelColor(0x0000FF);      // red in the low byte
        a.setSelFontName(QStringLiteral("Courier New"));
        a.setSelFontSize(14);
        a.select(10, 3);
        a.setSelItalic(true);
        a.setSelUnderline(true);
        a.setSelStrikeThru(true);
        a.select(15, 6);
        // Raised by 55 here, lowered by 55 below; the reads after the loop check the value itself.
        a.setSelCharOffset(55);
        a.select(22, 4);
        a.setSelCharOffset(-55);
        a.select(28, 2);
        a.setSelBullet(true);
        a.setSelIndent(720);
        a.setSelHangingIndent(360);
        a.setSelRightIndent(1440);
        a.select(37, 1);
        a.setSelAlignment(1);
        const QString path = dir + QStringLiteral("/doc.rtf");
        QVERIFY(a.SaveFile(path, 0));

        RichTextBox b;
        b.setBaseFont(QStringLiteral("Arial"), 10);
        QVERIFY(b.LoadFile(path));
        QCOMPARE(b.Text(), a.Text());
        struct Range { int start, len; };
        // Besides the formatted ranges, 9+1 is the plain space between two of them and 0+38 spans
        // mixed formats, so answers for mixed selections must match as well.
        const Range ranges[] = {{0, 9}, {9, 1}, {10, 3}, {15, 6}, {22, 4}, {28, 2}, {37, 1}, {0, 38}};
        for (const Range &r : ranges) {
            a.select(r.start, r.len);
            b.select(r.start, r.len);
            const QString at = QStringLiteral("range %1+%2").arg(r.start).arg(r.len);
            QVERIFY2(a.SelBold() == b.SelBold(), qPrintable(at));
            QVERIFY2(a.SelItalic() == b.SelItalic(), qPrintable(at));
            QVERIFY2(a.SelUnderline() == b.SelUnderline(), qPrintable(at));
            QVERIFY2(a.SelStrikeThru() == b.SelStrikeThru(), qPrintable(at));
            QVERIFY2(a.SelColor() == b.SelColor(), qPrintable(at));
            QVERIFY2(a.SelFontName() == b.SelFontName(), qPrintable(at));
            QVERIFY2(a.SelFontSize() == b.SelFontSize(), qPrintable(at));
            QVERIFY2(a.SelCharOffset() == b.SelCharOffset(), qPrintable(at));
            QVERIFY2(a.SelAlignment() == b.SelAlignment(), qPrintable(at));
            QVERIFY2(a.SelBullet() == b.SelBullet(), qPrintable(at));
            QVERIFY2(a.SelIndent() == b.SelIndent(), qPrintable(at));
            QVERIFY2(a.SelHangingIndent() == b.SelHangingIndent(), qPrintable(at));
            QVERIFY2(a.SelRightIndent() == b.SelRightIndent(), qPrintable(at));
        }
        // Equal answers could both have lost a value; these pin the raised offset, indent and
        // bullet to what was set.
        b.select(15, 6);
        QCOMPARE(b.SelCharOffset(), std::optional<int>(55));
        b.select(28, 2);
        QCOMPARE(b.SelIndent(), std::optional<int>(720));
        QCOMPARE(b.SelBullet(), std::optional<bool>(true));
        // Writing the loaded text gives the same RTF as writing the original.
        QCOMPARE(b.TextRTF(), a.TextRTF());
    }

    // ---- files of other word processors ----
    void fixtureWordPad()
    {
        QTextDocument doc;
        QVERIFY(readFixture(QStringLiteral("wordpad.rtf"), &doc));
        QCOMPARE(paragraphs(doc), (QStringList{QStringLiteral("Nadpis článku"),
                                               QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. x2 H2O"),
                                               QStringLiteral("První"), QStringLiteral("Druhá"),
                                               QStringLiteral("Odsazený text")}));
        const QTextBlock b0 = doc.firstBlock();
        QCOMPARE(b0.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QTextCharFormat f = formatAt(doc, 0, QStringLiteral("Nadpis"));
        QVERIFY(f.fontWeight() > QFont::Medium);
        QCOMPARE(f.fontPointSize(), 14.0);
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial CE")});
        QCOMPARE(formatAt(doc, 1, QStringLiteral("žluťoučký")).foreground().color(), QColor(255, 0, 0));
        QVERIFY(formatAt(doc, 1, QStringLiteral("úpěl")).fontItalic());
        QVERIFY(formatAt(doc, 1, QStringLiteral("ďábelské")).fontUnderline());
        QVERIFY(formatAt(doc, 1, QStringLiteral("ódy")).fontStrikeOut());
        // formatAt looks at the first character: x in "x2", the first 2 in "2 H", the second in
        // "2O".
        QCOMPARE(formatAt(doc, 1, QStringLiteral("x2")).verticalAlignment(), QTextCharFormat::AlignNormal);
        QCOMPARE(formatAt(doc, 1, QStringLiteral("2 H")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(formatAt(doc, 1, QStringLiteral("2O")).verticalAlignment(), QTextCharFormat::AlignSubScript);
        const QTextBlock b2 = doc.findBlockByNumber(2), b3 = doc.findBlockByNumber(3);
        QVERIFY(b2.textList());
        QCOMPARE(b2.textList(), b3.textList());
        QCOMPARE(pxToTwips(b2.blockFormat().leftMargin()), 720);
        QCOMPARE(pxToTwips(b2.blockFormat().textIndent()), -360);
        const QTextBlock b4 = doc.findBlockByNumber(4);
        QVERIFY(!b4.textList());
        QCOMPARE(b4.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(pxToTwips(b4.blockFormat().leftMargin()), 1440);
        QCOMPARE(pxToTwips(b4.blockFormat().rightMargin()), 720);
        QCOMPARE(formatAt(doc, 4, QStringLiteral("text")).foreground().color(), QColor(0, 0, 255));
    }

    void fixtureWord()
    {
        QTextDocument doc;
        QVERIFY(readFixture(QStringLiteral("word.rtf"), &doc));
        // The last paragraph holds only a picture, which the document stores as the object
        // replacement character.
        QCOMPARE(paragraphs(doc), (QStringList{QStringLiteral("Český text s odkazem a € i α."),
                                               QStringLiteral("Položka jedna"), QStringLiteral("Položka dvě"),
                                               QString(QChar::ObjectReplacementCharacter)}));
        QCOMPARE(doc.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        QVERIFY(formatAt(doc, 0, QStringLiteral("Český")).fontWeight() > QFont::Medium);
        // "text" is the first word after the bold one and is not bold.
        QVERIFY(formatAt(doc, 0, QStringLiteral("text")).fontWeight() <= QFont::Medium);
        QCOMPARE(formatAt(doc, 0, QStringLiteral("Český")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
        QCOMPARE(formatAt(doc, 0, QStringLiteral("Český")).fontPointSize(), 12.0);
        const QTextCharFormat link = formatAt(doc, 0, QStringLiteral("odkazem"));
        QVERIFY(link.fontUnderline());
        QCOMPARE(link.foreground().color(), QColor(0, 0, 255));
        const QTextBlock b1 = doc.findBlockByNumber(1), b2 = doc.findBlockByNumber(2);
        QVERIFY(b1.textList());
        QCOMPARE(b1.textList(), b2.textList());
        QCOMPARE(pxToTwips(b1.blockFormat().leftMargin()), 720);
        const QTextBlock b3 = doc.findBlockByNumber(3);
        QVERIFY(!b3.textList());
        QCOMPARE(b3.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextImageFormat im = b3.begin().fragment().charFormat().toImageFormat();
        QVERIFY(im.isValid());
        // The picture's width is given in twips and compared after the same conversion to pixels;
        // its data is a 2×2 picture with a red top-left pixel.
        QCOMPARE(im.width(), double(twipsToPx(30)));
        const QImage img = resourceImage(doc, im.name());
        QCOMPARE(img.size(), QSize(2, 2));
        QCOMPARE(img.pixelColor(0, 0), QColor(255, 0, 0));
    }

    void fixtureLibreOffice()
    {
        QTextDocument doc;
        QVERIFY(readFixture(QStringLiteral("libre.rtf"), &doc));
        // Two paragraphs; the braces in "{1}" reach the text, so they were escaped in the file.
        QCOMPARE(paragraphs(doc), (QStringList{QStringLiteral("Žluťoučký kůň"),
                                               QStringLiteral("Doprava — kurzíva {1}")}));
        const QTextCharFormat f = formatAt(doc, 0, QStringLiteral("Žluťoučký"));
        QVERIFY(f.fontWeight() > QFont::Medium);
        QCOMPARE(f.fontPointSize(), 16.0);
        QCOMPARE(f.foreground().color(), QColor(128, 128, 128));
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
        QVERIFY(formatAt(doc, 1, QStringLiteral("kurzíva")).fontItalic());
        QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    // ---- code pages: \'xx is read in the font's charset, else in \ansicpg ----
    void codePages_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");   // of the last character; empty: not asked

        // The second font's name is itself written with escapes and must be read in that font's
        // charset.
        QTest::newRow("Russian (1251)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 "
                          "Calibri;}{\\f1\\fswiss\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\r\n"
                          "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                          "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang1049\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, "
                          "\\f1\\'ec\\'e8\\'f0!\\par\r\n}\r\n")
            << QStringLiteral(u"Привет, мир!") << QStringLiteral(u"Ариал");
        QTest::newRow("Greek (1253)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset161 Arial;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\lang1032\\f0\\fs20 \\'c3\\'e5\\'e9\\'e1 \\'f3\\'ef\\'f5, "
                          "\\'ca\\'fc\\'f3\\'ec\\'e5\\par\r\n}")
            << QStringLiteral(u"Γεια σου, Κόσμε") << QString();
        QTest::newRow("Western European (1252)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\f0\\fs24 Gr\\'f6\\'dfe fa\\'e7ade, cr\\'e8me br\\'fbl\\'e9e, "
                          "\\'d1and\\'fa \\'80\\par\r\n}")
            << QStringLiteral(u"Größe façade, crème brûlée, Ñandú €") << QString();
        // Font 1 declares charset 0, so its escapes are read as Western European rather than in
        // the document's 1250; font 0's are read in 1250.
        QTest::newRow("1250 document with a Western font (charset 0)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
                          "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
                          "\\pard\\f0\\'e8\\f1  cr\\'e8me \\'d1and\\'fa\\par}")
            << QStringLiteral(u"č crème Ñandú") << QStringLiteral("Times New Roman");
        // Only font 1 is Cyrillic; after switching back to font 0 the escapes are read in 1250
        // again.
        QTest::newRow("1250 document with one Cyrillic font")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
                          "{\\f1\\froman\\fcharset204 Times New Roman;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\f0\\'e8esky \\f1\\'f0\\'f3\\'f1\\'f1\\'ea\\'e8\\'e9\\f0  \\'9elu\\'9d\\par}")
            << QStringLiteral(u"česky русский žluť") << QString();
        QTest::newRow("Turkish (1254)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fnil\\fcharset162 Tahoma;}}\\f0 \\'ddstanbul "
                          "\\'e7\\'fd\\'f0\\'fe\\par}")
            << QStringLiteral(u"İstanbul çığş") << QString();
        QTest::newRow("Baltic (1257)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1257{\\fonttbl{\\f0\\fnil\\fcharset186 Arial;}}\\f0 \\'e0\\'eb\\'f0\\'fe\\par}")
            << QStringLiteral(u"ąėšž") << QString();
        QTest::newRow("Thai (874)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg874{\\fonttbl{\\f0\\fnil\\fcharset222 Tahoma;}}\\f0 \\'ca\\'c7\\'d1\\'ca\\'b4\\'d5\\par}")
            << QStringLiteral(u"สวัสดี") << QString();
        // In a double-byte code page two escapes make one character, and the font name is read the
        // same way.
        QTest::newRow("Japanese (932): two escapes per character, a font named in Japanese")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                          "\\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}\\f0 \\'93\\'fa\\'96\\'7b\\'8c\\'ea A\\par}")
            << QStringLiteral(u"日本語 A") << QStringLiteral(u"ＭＳ 明朝");
        // The second byte of a pair may appear as a plain letter after the escape.
        QTest::newRow("Japanese (932): a second byte written as a letter")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}\\f0 \\'83e\\'83X\\'83g!\\par}")
            << QStringLiteral(u"テスト!") << QString();
        QTest::newRow("Japanese in a 1250 document, Unicode with a two-byte fallback")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
                          "{\\f1\\fnil\\fcharset128 MS Mincho;}}\\f0 \\'e8 \\f1\\uc2\\u26085\\'93\\'fa\\'96\\'7b\\par}")
            << QStringLiteral(u"č 日本") << QString();
        QTest::newRow("Simplified Chinese (936)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0\\'ce\\'c4\\par}")
            << QStringLiteral(u"中文") << QString();
        QTest::newRow("Korean (949)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fnil\\fcharset129 Gulim;}}\\f0 \\'c7\\'d1\\'b1\\'b9\\'be\\'ee\\par}")
            << QStringLiteral(u"한국어") << QString();
        QTest::newRow("Traditional Chinese (950)")
            << QByteArray("{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fnil\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4\\'a4\\'e5\\par}")
            << QStringLiteral(u"中文") << QString();
        QTest::newRow("a font without charset follows \\ansicpg")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}")
            << QStringLiteral(u"Привет") << QString();
        QTest::newRow("no code page anywhere: Windows-1250")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\'e8\\'9a\\par}") << QStringLiteral(u"čš") << QString();
    }
    void codePages()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QTextDocument doc;
        QVERIFY(RtfIO::read(rtf, &doc, baseFont()));
        QCOMPARE(doc.toPlainText(), text);
        // The family is checked at the last character, after any font switches in the row.
        if (!family.isEmpty())
            QCOMPARE(formatAt(doc, 0, text.right(1)).fontFamilies().toStringList(), QStringList{family});
        // What was read is written (as \uN where Windows-1250 has no byte) and read back.
        QTextDocument again;
        QVERIFY(RtfIO::read(RtfIO::write(&doc, baseFont()), &again, baseFont()));
        QCOMPARE(again.toPlainText(), text);
    }

    // ---- malformed input: never a crash, and what can be read is read ----
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");   // text that must come through; empty: none asked

        // 100000 levels, far beyond the depth limit deepNestingIsReadAndSaid shows; text inside
        // and after is still read.
        const QByteArray deep = QByteArray("{\\rtf1 start ") + QByteArray(100000, '{') + "lost" + QByteArray(100000, '}') + " end}";
        QTest::newRow("deep nesting") << deep << QStringLiteral("start lost end");
        QByteArray nested("{\\rtf1 ");
        // 500 bold groups, inside the limit.
        for (int i = 0; i < 500; ++i)
            nested += "{\\b ";
        nested += "kept";
        nested += QByteArray(500, '}');
        nested += "}";
        QTest::newRow("nesting within the bound") << nested << QStringLiteral("kept");
        QTest::newRow("only opening braces") << QByteArray("{\\rtf1 a") + QByteArray(5000, '{') << QStringLiteral("a");
        QTest::newRow("truncated in a control word") << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc");
        // A lone hex digit after \' ends up as text: abc then e.
        QTest::newRow("truncated hex") << QByteArray("{\\rtf1 abc\\'e") << QStringLiteral("abce");
        // Non-hex digits after \' are dropped as an escape but kept as text: "azzbg1c".
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb\\'g1c}") << QStringLiteral("azzbg1c");
        // Numbers beyond any int range in every kind of control word; no text is asked, only that
        // reading and the round trip hold.
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999\\li-99999999999999\\fi2147483648\\ri99999999999\\cf999999999"
                          "\\f-5\\uc99999999999 a\\u99999999999 bcdef\\up999999999 g}")
            << QString();
        QTest::newRow("unicode out of range") << QByteArray("{\\rtf1 x\\u-99999 y\\u0 z}") << QString();
        // \bin with a count past the end takes the rest of the input as data, leaving only a.
        QTest::newRow("bin longer than the data") << QByteArray("{\\rtf1 a\\bin999999999 xyz") << QStringLiteral("a");
        // \bin3 takes the three braces after its space as data, so they close no group: a then b.
        QTest::newRow("bin skips braces") << QByteArray("{\\rtf1 a\\bin3 }}}b}") << QStringLiteral("ab");
        QTest::newRow("picture with garbage")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picwgoal-5\\pichgoal99999999 89504e470d0a1a0azzzz}b}") << QStringLiteral("ab");
        // A declared size at the int maximum with only a few bytes of data; x after it is still
        // read.
        QTest::newRow("picture with huge declared size")
            << QByteArray("{\\rtf1 {\\pict\\jpegblip\\picw2147483647\\pich2147483647 ffd8ffe000104a46}x}") << QStringLiteral("x");
        // Tables and pictures nested inside a picture are skipped with it.
        QTest::newRow("picture in a table in a picture")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip{\\colortbl{\\pict\\jpegblip ff}}89504e{\\pict 00}}b}") << QStringLiteral("ab");
        QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 }}}") << QString();
        // \cf3 names a colour the empty table lacks; the text still comes through.
        QTest::newRow("colour table without entries") << QByteArray("{\\rtf1{\\colortbl}\\cf3 x}") << QStringLiteral("x");
        // Font entries without names, and \f without a number, still let x and y through.
        QTest::newRow("font table without names") << QByteArray("{\\rtf1{\\fonttbl{\\f0}{\\f}}\\f0 x\\f y}") << QStringLiteral("xy");
        // The explicit length 14 keeps the NUL byte in the data instead of ending the literal
        // there.
        QTest::newRow("nul and control bytes") << QByteArray("{\\rtf1 a\0b\x01\x1f" "c}", 14) << QStringLiteral("abc");
        // An unknown \* destination is skipped to the end even when never closed.
        QTest::newRow("unterminated destination") << QByteArray("{\\rtf1 a{\\*\\unknown b") << QStringLiteral("a");
        QTest::newRow("list group never closed") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt x") << QString();
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    }
    // Groups beyond the depth limit: their text is read (in the format of the
    // deepest group kept), a destination among them is skipped, and the note says
    // what was left out; nesting within the limit gives no note.
    void deepNestingIsReadAndSaid()
    {
        QByteArray rtf("{\\rtf1 start ");
        // One bold group at loop step 10, inside the limit, and one italic group at step 1200,
        // beyond it.
        for (int i = 0; i < 1500; ++i)
            rtf += i == 10 ? "{\\b " : i == 1200 ? "{\\i " : "{";
        rtf += "deep\\par second\\u269?{\\*\\unknown hidden}{\\fonttbl{\\f0 X;}}";
        rtf += QByteArray(1500, '}');
        rtf += " end}";
        QTextDocument doc;
        QString note;
        QVERIFY(RtfIO::read(rtf, &doc, baseFont(), &note));
        QCOMPARE(doc.toPlainText(), QStringLiteral(u"start deep\nsecondč end"));
        QVERIFY(note.contains(QStringLiteral("1000")));
        QCOMPARE(formatAt(doc, 0, QStringLiteral("deep")).fontWeight(), int(QFont::Bold));
        QVERIFY(!formatAt(doc, 0, QStringLiteral("deep")).fontItalic());   // set beyond the limit
        // Once every group is closed, end is back to normal weight.
        QCOMPARE(formatAt(doc, 1, QStringLiteral("end")).fontWeight(), int(QFont::Normal));

        QByteArray within("{\\rtf1 ");
        within += QByteArray(900, '{') + "kept" + QByteArray(900, '}') + "}";
        // The same document and note are reused: reading replaces the text and leaves the note
        // empty.
        QVERIFY(RtfIO::read(within, &doc, baseFont(), &note));
        QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
        QVERIFY(note.isEmpty());
    }

    void malformed()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument doc;
        QVERIFY(RtfIO::read(rtf, &doc, baseFont()));
        // Rows give QString() for nothing asked; it is null, so no comparison runs.
        if (!expected.isNull())
            QCOMPARE(doc.toPlainText(), expected);
        // What was read can be written and read again.
        QTextDocument again;
        // Whatever was read, even from broken input, must write out as RTF the reader accepts
        // again.
        QVERIFY(RtfIO::read(RtfIO::write(&doc, baseFont()), &again, baseFont()));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    // Every prefix of real files reads without harm.
    void truncatedFiles()
    {
        for (const char *name : {"wordpad.rtf", "word.rtf", "libre.rtf"}) {
            QFile f(QStringLiteral(VARNEL_FIXTURES "/") + QLatin1String(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray all = f.readAll();
            // A four-byte prefix such as "{\rt" is not taken as RTF (see notRtf), so lengths start
            // at 5 and step by 7: 5, 12, 19 and so on; the whole file is read only when its size
            // minus 5 is a multiple of 7.
            for (qsizetype n = 5; n <= all.size(); n += 7) {
                QTextDocument doc;
                // Only success is required, not any particular text.
                QVERIFY(RtfIO::read(all.left(n), &doc, baseFont()));
            }
        }
    }

    // Inputs found by fuzzing: read, write, read again gives the same text.
    void fuzzRegressions_data()
    {
        QTest::addColumn<QString>("path");
        // Every file in the fuzz fixtures folder becomes a row named after it.
        const QDir dir(QStringLiteral(VARNEL_FIXTURES "/fuzz"));
        for (const QString &name : dir.entryList(QDir::Files))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void fuzzRegressions()
    {
        QFETCH(QString, path);
        QByteArray rtf = testutil::readAll(path);
        // Inputs without an RTF start get a header in front, so the reader parses them instead of
        // refusing them.
        if (!RtfIO::looksLikeRtf(rtf.left(64)))
            rtf.prepend("{\\rtf1 ");
        QTextDocument doc;
        // The first read's result is not checked; only what it produced must survive writing.
        RtfIO::read(rtf, &doc, baseFont());
        const QByteArray written = RtfIO::write(&doc, baseFont());
        QTextDocument again;
        QVERIFY(RtfIO::read(written, &again, baseFont()));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        // Writing what was read back gives the same bytes, so the output is stable after one
        // round.
        QCOMPARE(RtfIO::write(&again, baseFont()), written);
        QTextDocument viaText;
        // The raw input through the text entry point, byte for byte as Latin-1, must also read.
        QVERIFY(RtfIO::readText(QString::fromLatin1(rtf), &viaText, baseFont()));
    }

    void notRtf()
    {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("keep"));
        // Input that is not RTF is refused and leaves the document as it was.
        QVERIFY(!RtfIO::read(QByteArray("plain text"), &doc, baseFont()));
        QCOMPARE(doc.toPlainText(), QStringLiteral("keep"));
        // A UTF-8 byte order mark and blank space may come before the start; "{\rt" alone is too
        // short.
        QVERIFY(RtfIO::looksLikeRtf(QByteArray("\xEF\xBB\xBF  \r\n{\\rtf1")));
        QVERIFY(!RtfIO::looksLikeRtf(QByteArray("{\\rt")));
    }
};

VARNEL_TEST(TestRtfIO)
#include "tst_rtfio.moc"
