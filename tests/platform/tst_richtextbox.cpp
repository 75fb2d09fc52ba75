// The rich text control, both kinds (QTextEdit and QPlainTextEdit behind one
// interface): CR LF positions, selection, change events, formats, search, lines,
// files and the key handling the windows rely on.
#include "testregistry.h"
#include "testutil.h"

#include "platform/appinfo.h"
#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyleHints>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>

using Kind = RichTextBox::Kind;
// Registers the kind enum so that data tables can carry it in a column.
Q_DECLARE_METATYPE(RichTextBox::Kind)

namespace {
// Adds each row of a table once per kind of control.
void addKindColumn() { QTest::addColumn<Kind>("kind"); }
// Gives the prefix of each row name, e.g. "rich-2" for the third text on the rich control.
const char *kindName(Kind k) { return k == Kind::Rich ? "rich" : "plain"; }
// Every table loops over this array, so each row runs once on the rich control and once on the
// plain one.
const Kind kKinds[] = {Kind::Rich, Kind::Plain};
} // namespace

// Checks RichTextBox through its public API on both kinds: positions in CR LF text, change and
// selection signals, formats, search, file round trips and key handling.
class TestRichTextBox : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void richStructures();
    void textNormalisation_data();
    void textNormalisation();
    void selTextReplaces_data();
    void selTextReplaces();
    void changeEvents_data();
    void changeEvents();
    void mixedCharFormats_data();
    void mixedCharFormats();
    void formatsMerge_data();
    void formatsMerge();
    void paragraphFormats();
    void plainHasNoParagraphFormats();
    void find_data();
    void find();
    void files_data();
    void files();
    void rtfFiles();
    void fileEncodingOutgrown_data();
    void fileEncodingOutgrown();
    void savedFileGivesTheEncoding();
    void loadFailureKeepsContent_data();
    void loadFailureKeepsContent();
    void selChange_data();
    void selChange();
    void keys_data();
    void keys();
    void shortcutsRunOnce_data();
    void shortcutsRunOnce();
    void rightClickShowsNoEditorMenu_data();
    void rightClickShowsNoEditorMenu();
    void pasteInsertsPlainTextInPlainKind();
    void longParagraphsKeepTheirGlyphs();
    void caretStaysLitInAHugeParagraph();
    void textDocumentTurnsRichInPlace_data();
    void textDocumentTurnsRichInPlace();
    void webSourceStaysPlain();
    void fileBytesSurvive_data();
    void fileBytesSurvive();
    void editedBinaryFileSavesExpectedBytes();
    void longLinesShownInPieces();
};

// ---- positions --------------------------------------------------------------------

void TestRichTextBox::positions_data()
{
    addKindColumn();
    QTest::addColumn<QString>("text");
    // The texts cover an empty one, a single line, consecutive breaks, leading breaks, and
    // non-ASCII text with a no-break space and an object replacement character.
    const QStringList texts = {
        QString(),
        QStringLiteral("one line"),
        QStringLiteral("ab\r\ncd\r\n\r\nefg\r\n"),
        QStringLiteral("\r\n\r\nx"),
        QStringLiteral("Žluťoučký kůň\r\npěl\u00A0ódy\r\n\uFFFC obr"),
    };
    for (Kind k : kKinds)
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s-%d", kindName(k), i) << k << texts.at(i);
}

// Every position of the CR LF text maps to a Qt position and back; lines, line
// starts and selected text agree with the text itself.
void TestRichTextBox::positions()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    RichTextBox box(kind);
    box.setText(text);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.TextLen(), text.size());

    // Splitting on CR LF gives the expected lines; an empty text still yields one empty line, so
    // the line count is 1.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(box.GetLineCount(), lines.size());
    int lineStart = 0;
    for (int l = 0; l < lines.size(); ++l) {
        // Each line starts 2 after the end of the line before it; for "ab\r\ncd\r\n\r\nefg\r\n"
        // the starts are 0, 4, 8, 10 and 15.
        QCOMPARE(box.LineIndex(l), lineStart);
        lineStart += lines.at(l).size() + 2;
    }
    // One past the last line and -1 both have no start.
    QCOMPARE(box.LineIndex(lines.size()), -1);
    QCOMPARE(box.LineIndex(-1), -1);

    // A position between CR and LF has no position of its own in the document: it maps to the same
    // document position as the CR before it.
    auto midCrLf = [&](int p) { return p > 0 && p < text.size() && text.at(p) == '\n' && text.at(p - 1) == '\r'; };
    for (int p = 0; p <= text.size(); ++p) {
        // The line of a position is the number of whole CR LF pairs before it, so a position
        // between CR and LF still belongs to the line that pair ends.
        const int line = int(text.left(p).count(QStringLiteral("\r\n")));
        QCOMPARE(box.GetLineFromChar(p), line);
        if (midCrLf(p)) {
            // between CR and LF: the end of that line
            QCOMPARE(box.fromQtPos(box.toQtPos(p)), p - 1);
            continue;
        }
        QCOMPARE(box.fromQtPos(box.toQtPos(p)), p);
        // A caret placed at p reads back unchanged with an empty selection.
        box.setSelStart(p);
        QCOMPARE(box.SelStart(), p);
        QCOMPARE(box.SelLength(), 0);
        // The caret column counts from 1: p at a line start gives column 1.
        QCOMPARE(box.GetCaretColumn(), p - box.LineIndex(line) + 1);
        // Every selection from p to any end that is not between CR and LF must read back with the
        // same start, length and text.
        for (int e = p; e <= text.size(); ++e) {
            if (midCrLf(e))
                continue;
            box.select(p, e - p);
            QCOMPARE(box.SelStart(), p);
            QCOMPARE(box.SelLength(), e - p);
            QCOMPARE(box.SelText(), text.mid(p, e - p));
        }
    }
    // out of range values are clamped
    box.select(-5, 1000000);
    QCOMPARE(box.SelStart(), 0);
    QCOMPARE(box.SelLength(), text.size());
}

// Tables and pictures: every paragraph break, also those around a table, is one
// CR LF of Text, a picture one character.
void TestRichTextBox::richStructures()
{
    RichTextBox box(Kind::Rich);
    box.setText(QStringLiteral("before\r\nafter"));
    QTextCursor c(box.document());
    // Position 6 is the end of "before", so the table is inserted between the two paragraphs.
    c.setPosition(6);
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a1"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("b2"));
    // The image is registered under the name "img" so that insertImage can refer to it.
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    box.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img")), img);
    c.movePosition(QTextCursor::End);
    c.insertImage(QStringLiteral("img"));
    const QString text = box.Text();
    QCOMPARE(box.TextLen(), text.size());
    // Table cells are paragraphs too, so the line count is the CR LF count plus one.
    QCOMPARE(box.GetLineCount(), int(text.count(QStringLiteral("\r\n"))) + 1);
    // The picture at the end counts as one U+FFFC character in Text.
    QVERIFY(text.endsWith(QStringLiteral("after\uFFFC")));
    for (int p = 0; p <= text.size(); ++p) {
        // Skips the positions between a CR and its LF, which have no round trip of their own.
        if (p > 0 && text.at(p - 1) == '\r')
            continue;
        QCOMPARE(box.fromQtPos(box.toQtPos(p)), p);
        QCOMPARE(box.GetLineFromChar(p), int(text.left(p).count(QStringLiteral("\r\n"))));
    }
    // Find returns a position in Text's CR LF counting, even for a hit inside a table cell.
    QCOMPARE(box.Find(QStringLiteral("b2")), int(text.indexOf(QStringLiteral("b2"))));

    // Text replaces everything with plain text in the default format
    box.select(0, 3);
    box.setSelColor(255);
    box.setSelBold(true);
    box.setSelStart(2);
    box.setText(QStringLiteral("plain"));
    box.select(0, 5);
    // After setText the text is not bold and has the palette's text colour, turned into the same
    // integer form SelColor uses.
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    QCOMPARE(box.SelColor(), std::optional<int>(valueFromColor(box.editor()->palette().color(QPalette::Text))));
}

void TestRichTextBox::textNormalisation_data()
{
    addKindColumn();
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    struct Row { const char *name; QString in, out; };
    // Every kind of line end, U+2029 included, becomes CR LF; a lone CR right after another gives
    // an empty line; no-break space, tab and U+FFFC are left alone.
    const Row rows[] = {
        {"lf", QStringLiteral("a\nb\n"), QStringLiteral("a\r\nb\r\n")},
        {"lone-cr", QStringLiteral("a\rb\r\rc"), QStringLiteral("a\r\nb\r\n\r\nc")},
        {"mixed", QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
        {"paragraph-separator", QStringLiteral("a\u2029b"), QStringLiteral("a\r\nb")},
        {"nbsp-tab-object", QStringLiteral("a\u00A0b\tc\uFFFCd"), QStringLiteral("a\u00A0b\tc\uFFFCd")},
    };
    for (Kind k : kKinds)
        for (const Row &r : rows)
            QTest::addRow("%s-%s", kindName(k), r.name) << k << r.in << r.out;
}

void TestRichTextBox::textNormalisation()
{
    QFETCH(Kind, kind);
    QFETCH(QString, in);
    QFETCH(QString, out);
    RichTextBox box(kind);
    box.setText(in);
    QCOMPARE(box.Text(), out);
    QCOMPARE(box.TextLen(), out.size());
    box.select(0, box.TextLen());
    QCOMPARE(box.SelText(), out);
}

// ---- selection text ----------------------------------------------------------------

void TestRichTextBox::selTextReplaces_data()
{
    addKindColumn();
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("changes");
    struct Row { const char *name; QString text; int start, length; QString insert, result; int changes; };
    // Rows cover insertion at the caret, replacing across a CR LF ((1,4) covers "b\r\nc"), an
    // insert with mixed line ends, deletion, a same-length replacement, and an empty insert over
    // an empty selection, which must fire no Change.
    const Row rows[] = {
        {"insert-at-caret", "ab\r\ncd", 4, 0, "X", "ab\r\nXcd", 1},
        {"replace-over-line-break", "ab\r\ncd", 1, 4, "-", "a-d", 1},
        {"insert-lines", "ab", 1, 0, "1\r\n2\n3", "a1\r\n2\r\n3b", 1},
        {"delete", "ab\r\ncd", 2, 2, "", "abcd", 1},
        {"same-length", "abc", 1, 1, "x", "axc", 1},
        {"nothing", "abc", 1, 0, "", "abc", 0},
    };
    for (Kind k : kKinds)
        for (const Row &r : rows)
            QTest::addRow("%s-%s", kindName(k), r.name)
                << k << r.text << r.start << r.length << r.insert << r.result << r.changes;
}

// Setting SelText replaces the selection, fires Change once and leaves the caret
// behind the inserted text (Change already sees the caret there).
void TestRichTextBox::selTextReplaces()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, insert);
    QFETCH(QString, result);
    QFETCH(int, changes);
    RichTextBox box(kind);
    box.setText(text);
    box.select(start, length);
    int caretAtChange = -1;
    int fired = 0;
    // Records the caret at the moment Change fires, so the check below can prove the caret has
    // already moved.
    connect(&box, &RichTextBox::Change, &box, [&] {
        ++fired;
        caretAtChange = box.SelStart();
    });
    box.setSelText(insert);
    QCOMPARE(box.Text(), result);
    QCOMPARE(fired, changes);
    // The caret lands after the inserted text as converted to CR LF: "1\r\n2\n3" becomes 7
    // characters, so inserting it at 1 leaves the caret at 8.
    const int caret = start + int(TextFile::toCrLf(insert).size());
    QCOMPARE(box.SelStart(), caret);
    QCOMPARE(box.SelLength(), 0);
    if (changes)
        QCOMPARE(caretAtChange, caret);
}

// ---- change events -------------------------------------------------------------------

void TestRichTextBox::changeEvents_data()
{
    addKindColumn();
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("changes");
    // Each action is paired with the number of Change signals it must cause: one per key when
    // typing, none for formatting of any kind.
    const QList<QPair<const char *, int>> rows = {
        {"setText", 1},       {"typing", 3},        {"overtype", 1},      {"backspace", 1},
        {"foreignReplace", 1}, {"shiftEnter", 1},   {"cut", 1},
        {"bold", 0},          {"color", 0},         {"fontSize", 0},      {"fontName", 0},
        {"offset", 0},        {"baseFont", 0},      {"foreignFormat", 0}, {"hideSelection", 0},
        {"paragraph", 0},
    };
    for (Kind k : kKinds)
        for (const auto &r : rows)
            QTest::addRow("%s-%s", kindName(k), r.first) << k << QString::fromLatin1(r.first) << r.second;
}

// Change fires for every change of the text, by the user or by the program (also
// one that keeps the length), and never for formatting only.
void TestRichTextBox::changeEvents()
{
    QFETCH(Kind, kind);
    QFETCH(QString, action);
    QFETCH(int, changes);
    RichTextBox box(kind);
    // Every action starts from the same two lines with "hello" selected.
    box.setText(QStringLiteral("hello world\r\nsecond line"));
    box.select(0, 5);
    QSignalSpy spy(&box, &RichTextBox::Change);
    QWidget *ed = box.editor();

    if (action == "setText") {
        // Setting text equal to the current text still fires Change once.
        box.setText(QStringLiteral("hello world\r\nsecond line"));   // same text still counts
    } else if (action == "typing") {
        box.setSelStart(3);
        // Three keys, three changes.
        QTest::keyClicks(ed, QStringLiteral("xyz"));
    } else if (action == "overtype") {
        box.select(1, 1);
        // Typing over a one-character selection replaces it with a single Change, not one for the
        // removal and one for the insertion.
        QTest::keyClicks(ed, QStringLiteral("Q"));
        QCOMPARE(box.Text().left(5), QStringLiteral("hQllo"));
    } else if (action == "backspace") {
        box.setSelStart(3);
        QTest::keyClick(ed, Qt::Key_Backspace);
    } else if (action == "foreignReplace") {
        // Editing through a cursor of the document, outside the control's API, must fire Change as
        // well.
        QTextCursor c(box.document());
        c.setPosition(0);
        c.setPosition(1, QTextCursor::KeepAnchor);
        c.insertText(QStringLiteral("J"));
        QCOMPARE(box.Text().left(5), QStringLiteral("Jello"));
    } else if (action == "shiftEnter") {
        box.setSelStart(5);
        QTest::keyClick(ed, Qt::Key_Return, Qt::ShiftModifier);
        // Shift+Enter must give a plain paragraph break, read back as CR LF.
        QCOMPARE(box.Text(), QStringLiteral("hello\r\n world\r\nsecond line"));
    } else if (action == "cut") {
        box.Cut();
    } else if (action == "bold") {
        box.setSelBold(true);
    } else if (action == "color") {
        box.setSelColor(255);
        box.select(0, box.TextLen());
        // A second colour change over the whole text must fire nothing either.
        box.setSelColor(0xFF0000);
    } else if (action == "fontSize") {
        box.setSelFontSize(20);
    } else if (action == "fontName") {
        box.setSelFontName(QStringLiteral("Courier"));
    } else if (action == "offset") {
        box.setSelCharOffset(55);
    } else if (action == "baseFont") {
        box.setBaseFont(QStringLiteral("Courier"), 14);
    } else if (action == "foreignFormat") {
        // formatting through a cursor of the document, as the colouring does
        QTextCursor c(box.document());
        c.setPosition(2);
        c.setPosition(15, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(Qt::red);
        c.mergeCharFormat(f);
        // The first merge runs outside FormatOnlyScope and the second inside it; neither may count
        // as a text change.
        RichTextBox::FormatOnlyScope scope(&box);
        c.setPosition(0);
        // characterCount counts one final paragraph separator, so characterCount() - 1 is the last
        // position in the document.
        c.setPosition(box.document()->characterCount() - 1, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
    } else if (action == "hideSelection") {
        box.HideSelection(true);
        box.HideSelection(false);
    } else if (action == "paragraph") {
        box.setSelAlignment(2);
        box.setSelIndent(720);
        box.setSelBullet(true);
        box.setSelBullet(false);
    }
    QCOMPARE(spy.count(), changes);
    // After each action the document's own undo and redo must still be off.
    QVERIFY(!box.document()->isUndoRedoEnabled());
    // No action may leave a U+2028 line separator in Text.
    QVERIFY(!box.Text().contains(QChar(0x2028)));
}

// ---- character formats ------------------------------------------------------------------

void TestRichTextBox::mixedCharFormats_data()
{
    addKindColumn();
    QTest::addColumn<QString>("property");
    for (Kind k : kKinds)
        for (const char *p : {"bold", "italic", "underline", "strike", "color", "size", "name", "offset"})
            QTest::addRow("%s-%s", kindName(k), p) << k << QString::fromLatin1(p);
}

// "hello" gets a format, "world" keeps the default: a selection over both is
// mixed (empty optional), either word alone and the caret inside it are not.
void TestRichTextBox::mixedCharFormats()
{
    QFETCH(Kind, kind);
    QFETCH(QString, property);
    RichTextBox box(kind);
    // A known base font makes the default size 10 and name "Serif" usable as the "off" values.
    box.setBaseFont(QStringLiteral("Serif"), 10);
    box.setText(QStringLiteral("hello\r\nworld"));

    // set applies the property to the selection; get wraps the optional into a QVariant, which is
    // invalid when the selection is mixed.
    std::function<void()> set;
    std::function<QVariant()> get;
    QVariant on, off;
    if (property == "bold") {
        set = [&] { box.setSelBold(true); };
        get = [&] { auto v = box.SelBold(); return v ? QVariant(*v) : QVariant(); };
        on = true, off = false;
    } else if (property == "italic") {
        set = [&] { box.setSelItalic(true); };
        get = [&] { auto v = box.SelItalic(); return v ? QVariant(*v) : QVariant(); };
        on = true, off = false;
    } else if (property == "underline") {
        set = [&] { box.setSelUnderline(true); };
        get = [&] { auto v = box.SelUnderline(); return v ? QVariant(*v) : QVariant(); };
        on = true, off = false;
    } else if (property == "strike") {
        set = [&] { box.setSelStrikeThru(true); };
        get = [&] { auto v = box.SelStrikeThru(); return v ? QVariant(*v) : QVariant(); };
        on = true, off = false;
    } else if (property == "color") {
        set = [&] { box.setSelColor(0x0080FF); };   // red FF, green 80
        get = [&] { auto v = box.SelColor(); return v ? QVariant(*v) : QVariant(); };
        // The default colour is the palette's text colour in the same integer form.
        on = 0x0080FF, off = valueFromColor(box.editor()->palette().color(QPalette::Text));
    } else if (property == "size") {
        set = [&] { box.setSelFontSize(14.5); };
        get = [&] { auto v = box.SelFontSize(); return v ? QVariant(*v) : QVariant(); };
        on = 14.5, off = 10.0;
    } else if (property == "name") {
        set = [&] { box.setSelFontName(QStringLiteral("Courier")); };
        get = [&] { auto v = box.SelFontName(); return v ? QVariant(*v) : QVariant(); };
        on = QStringLiteral("Courier"), off = QStringLiteral("Serif");
    } else if (property == "offset") {
        set = [&] { box.setSelCharOffset(55); };
        get = [&] { auto v = box.SelCharOffset(); return v ? QVariant(*v) : QVariant(); };
        on = 55, off = 0;
    }
    // Selects "hello" (positions 0 to 5) and gives it the property.
    box.select(0, 5);
    set();
    QCOMPARE(get(), on);
    box.select(0, box.TextLen());
    QVERIFY2(!get().isValid(), "a selection over both words is mixed");
    box.select(3, 5);   // "lo" + CR LF + "w"
    QVERIFY(!get().isValid());
    // "world" starts at 7, after the five letters and the CR LF.
    box.select(7, 5);
    QCOMPARE(get(), off);
    // A caret alone reports the format of the text it is inside: 2 lies in "hello", 9 in "world".
    box.setSelStart(2);
    QCOMPARE(get(), on);
    box.setSelStart(9);
    QCOMPARE(get(), off);
    if (property == "offset") {
        // A negative offset must read back as negative.
        box.select(7, 2);
        box.setSelCharOffset(-55);
        QCOMPARE(get(), QVariant(-55));
    }
}

void TestRichTextBox::formatsMerge_data()
{
    addKindColumn();
    for (Kind k : kKinds)
        QTest::addRow("%s", kindName(k)) << k;
}

// A format set on a selection is added to what the characters have; set at the
// caret it applies to what is typed or inserted there next.
void TestRichTextBox::formatsMerge()
{
    QFETCH(Kind, kind);
    RichTextBox box(kind);
    box.setText(QStringLiteral("hello world"));
    box.select(0, 5);
    // Colour goes on "hello" alone, then bold on all 11 characters; "hello" must keep its colour
    // and gain bold.
    box.setSelColor(255);
    box.select(0, 11);
    box.setSelBold(true);
    box.select(0, 5);
    QCOMPARE(box.SelColor(), std::optional<int>(255));
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    box.select(6, 5);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    // "world" gets the bold but not the colour.
    QVERIFY(box.SelColor() != std::optional<int>(255));

    // At the end with no selection, italic and green apply to what comes next: both the typed "xy"
    // and the inserted "z", i.e. positions 11 to 14.
    box.setSelStart(11);
    box.setSelItalic(true);
    box.setSelColor(0x00FF00);
    QTest::keyClicks(box.editor(), QStringLiteral("xy"));
    box.setSelText(QStringLiteral("z"));
    box.select(11, 3);
    QCOMPARE(box.SelItalic(), std::optional<bool>(true));
    QCOMPARE(box.SelColor(), std::optional<int>(0x00FF00));
    box.select(0, 11);
    // The original words must not have picked up the italic.
    QCOMPARE(box.SelItalic(), std::optional<bool>(false));
}

// ---- paragraph formats ----------------------------------------------------------------

void TestRichTextBox::paragraphFormats()
{
    RichTextBox box(Kind::Rich);
    box.setText(QStringLiteral("first paragraph\r\nsecond\r\nthird"));
    box.select(3, 0);
    // Alignment is an integer code with 0 as the default; 1, 2 and 0 must each read back.
    QCOMPARE(box.SelAlignment(), std::optional<int>(0));
    for (int a : {1, 2, 0}) {
        box.setSelAlignment(a);
        QCOMPARE(box.SelAlignment(), std::optional<int>(a));
    }
    box.setSelAlignment(2);
    box.select(0, box.TextLen());
    // Only the first paragraph has alignment 2, so a selection over all three is mixed and reports
    // no value.
    QCOMPARE(box.SelAlignment(), std::nullopt);

    // bullets
    box.select(3, 12);   // first and second paragraph
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));
    box.setSelBullet(true);
    QCOMPARE(box.SelBullet(), std::optional<bool>(true));
    box.select(0, box.TextLen());
    // The first bullet setting did not reach every paragraph, so the whole text is mixed.
    QCOMPARE(box.SelBullet(), std::nullopt);
    box.setSelBullet(true);
    QCOMPARE(box.SelBullet(), std::optional<bool>(true));
    // Bulleting all paragraphs at once puts them in one list, so the first and last blocks share
    // it.
    QCOMPARE(box.document()->begin().textList(), box.document()->lastBlock().textList());
    box.setSelBullet(false);
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));

    // indents: first line at SelIndent, the others at SelIndent + SelHangingIndent
    box.setSelStart(0);
    box.setSelIndent(720);
    box.setSelHangingIndent(360);
    box.setSelRightIndent(1440);
    QCOMPARE(box.SelIndent(), std::optional<int>(720));
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(360));
    QCOMPARE(box.SelRightIndent(), std::optional<int>(1440));
    const QTextBlockFormat f = box.document()->begin().blockFormat();
    const double dpi = screenDpi();   // the ruler and the control use the screen's logical DPI
    QVERIFY(qAbs(f.leftMargin() + f.textIndent() - 720 * dpi / 1440) < 0.01);   // first line
    QVERIFY(qAbs(f.leftMargin() - 1080 * dpi / 1440) < 0.01);                   // following lines
    // moving the first line keeps the hanging indent; odd twips survive
    box.setSelIndent(1001);
    QCOMPARE(box.SelIndent(), std::optional<int>(1001));
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(360));
    // negative hanging indent: the first line further right
    box.setSelHangingIndent(-500);
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(-500));
    QCOMPARE(box.SelIndent(), std::optional<int>(1001));
    // refused values leave the settings unchanged
    box.setSelIndent(-10);
    box.setSelRightIndent(-10);
    // 1001 - 2000 is below 0, so the following lines would start left of the margin and the value
    // is refused.
    box.setSelHangingIndent(-2000);   // following lines would start left of the margin
    QCOMPARE(box.SelIndent(), std::optional<int>(1001));
    QCOMPARE(box.SelRightIndent(), std::optional<int>(1440));
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(-500));
    box.select(0, box.TextLen());
    // The other paragraphs have no indents, so over all of them both values are mixed.
    QCOMPARE(box.SelIndent(), std::nullopt);
    QCOMPARE(box.SelRightIndent(), std::nullopt);
}

void TestRichTextBox::plainHasNoParagraphFormats()
{
    // The plain control ignores every paragraph setter and reports the defaults, not an empty
    // optional, and the block keeps a zero margin.
    RichTextBox box(Kind::Plain);
    box.setText(QStringLiteral("a\r\nb"));
    box.select(0, 4);
    box.setSelAlignment(2);
    box.setSelBullet(true);
    box.setSelIndent(720);
    box.setSelHangingIndent(360);
    box.setSelRightIndent(720);
    QCOMPARE(box.SelAlignment(), std::optional<int>(0));
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));
    QCOMPARE(box.SelIndent(), std::optional<int>(0));
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(0));
    QCOMPARE(box.SelRightIndent(), std::optional<int>(0));
    QCOMPARE(box.document()->begin().blockFormat().leftMargin(), 0.0);
}

// ---- search ----------------------------------------------------------------------------------

void TestRichTextBox::find_data()
{
    addKindColumn();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("expected");
    // In this HTML text "</head>" starts at 32: the first two lines take 8 characters each and
    // "<TITLE>x</TITLE>" takes 16.
    const QString html = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE></head>\r\n<BODY>\r\n</BODY>");
    struct Row { const char *name; QString text, what; int start, end, selStart, selLength, expected; };
    // A start and end of -1 mean no bound; with start -1, a non-empty selection limits the search
    // and a hit must end inside it, so (3,5) excludes the "cat" at 8 to 11, while (2,7) keeps the
    // "dog" at 4 to 7.
    const Row rows[] = {
        {"case-insensitive", html, "</HEAD>", -1, -1, 0, 0, 32},
        {"punctuation-after-word", "x</head>", "</HEAD>", -1, -1, 0, 0, 1},
        {"whole-word-skips-part", "cats cat", "cat", -1, -1, 0, 0, 5},
        {"whole-word-none", "cats concat", "cat", -1, -1, 0, 0, -1},
        {"word-before-underscore", "cat_x cat", "cat", -1, -1, 0, 0, 6},
        {"in-selection", "cat dog cat dog", "cat", -1, -1, 4, 11, 8},
        {"not-in-selection", "cat dog cat dog", "cat", -1, -1, 3, 5, -1},
        {"hit-must-end-inside", "cat dog cat dog", "dog", -1, -1, 2, 7, 4},
        {"range", "cat dog cat dog", "cat", 1, -1, 0, 0, 8},
        {"range-end", "cat dog cat dog", "cat", 1, 10, 0, 0, -1},
        {"second-line", "abc\r\nab abc", "abc", 1, -1, 0, 0, 8},
        {"over-lines", "one two\r\nthree\r\nfour", "two\r\nTHREE\r\nfour", -1, -1, 0, 0, 4},
        {"over-lines-part-word", "one two\r\nthree\r\nfour", "two\r\nthree\r\nfo", -1, -1, 0, 0, -1},
        {"over-lines-in-word", "one two\r\nthree\r\nfour", "wo\r\nthree", -1, -1, 0, 0, -1},
        {"empty", "abc", "", -1, -1, 0, 0, -1},
    };
    for (Kind k : kKinds)
        for (const Row &r : rows)
            QTest::addRow("%s-%s", kindName(k), r.name)
                << k << r.text << r.what << r.start << r.end << r.selStart << r.selLength << r.expected;
}

// Whole words, without regard to case; the hit becomes the selection, a miss
// leaves the selection as it was.
void TestRichTextBox::find()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, expected);
    RichTextBox box(kind);
    box.setText(text);
    box.select(selStart, selLength);
    QCOMPARE(box.Find(what, start, end), expected);
    if (expected >= 0) {
        QCOMPARE(box.SelStart(), expected);
        // The hit is compared case-blind, with the search text's line ends converted to CR LF.
        QCOMPARE(box.SelText().toUpper(), TextFile::toCrLf(what).toUpper());
    } else {
        // A miss leaves the selection exactly as it was set.
        QCOMPARE(box.SelStart(), selStart);
        QCOMPARE(box.SelLength(), selLength);
    }
}

// ---- files -------------------------------------------------------------------------------------

void TestRichTextBox::files_data()
{
    addKindColumn();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("added");       // typed before saving
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("switched");
    // The Windows-1250 bytes must decode to cpText and be written back unchanged.
    const QByteArray cp = "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\np\xECl";
    const QString cpText = QStringLiteral("Žluťoučký kůň\r\npěl");
    const QByteArray utf = cpText.toUtf8();
    for (Kind k : kKinds) {
        // Row columns: the file bytes, the encoding detected, Text after loading, what is typed at
        // the start before saving, the bytes saved and whether the encoding switches.
        QTest::addRow("%s-cp1250", kindName(k)) << k << cp << int(TextFile::Encoding::Cp1250) << cpText << QString() << cp << false;
        // a file with LF line ends keeps them, lines typed before saving included;
        // one with mixed ends is written CR LF
        QTest::addRow("%s-lf-kept", kindName(k)) << k << QByteArray("a\nb") << int(TextFile::Encoding::Cp1250)
                                                 << QStringLiteral("a\r\nb") << QStringLiteral("z\r\n")
                                                 << QByteArray("z\na\nb") << false;
        // every line end of a file of mixed ones is kept (binary data comes back byte for byte)
        QTest::addRow("%s-mixed-kept", kindName(k)) << k << QByteArray("a\r\nb\nc") << int(TextFile::Encoding::Cp1250)
                                                    << QStringLiteral("a\r\nb\r\nc") << QString()
                                                    << QByteArray("a\r\nb\nc") << false;
        // a mark followed by bytes that are not UTF-8 is Windows-1250: the same bytes come back
        QTest::addRow("%s-bom-not-utf8", kindName(k)) << k << QByteArray("\xEF\xBB\xBF" "a\xE8\x81") << int(TextFile::Encoding::Cp1250)
                                                      << QStringLiteral("\u010F\u00BB\u017Ca\u010D\u0081") << QString()
                                                      << QByteArray("\xEF\xBB\xBF" "a\xE8\x81") << false;
        QTest::addRow("%s-utf8", kindName(k)) << k << utf << int(TextFile::Encoding::Utf8) << cpText << QString() << utf << false;
        // The CJK character typed before saving is written as UTF-8 right after the mark.
        QTest::addRow("%s-utf8-bom", kindName(k)) << k << QByteArray("\xEF\xBB\xBF") + utf << int(TextFile::Encoding::Utf8Bom)
                                                  << cpText << QStringLiteral("\u4E2D") << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD") + utf
                                                  << false;
    }
    // A character outside Windows-1250: a text document switches to UTF-8, a web
    // document writes a character reference.
    QTest::addRow("rich-switches-to-utf8") << Kind::Rich << QByteArray("ab") << int(TextFile::Encoding::Cp1250)
                                           << QStringLiteral("ab") << QStringLiteral("\u4E2D")
                                           << QByteArray("\xE4\xB8\xAD" "ab") << true;
    // The plain control keeps Windows-1250 and writes the character as a hexadecimal character
    // reference.
    QTest::addRow("plain-writes-reference") << Kind::Plain << QByteArray("ab") << int(TextFile::Encoding::Cp1250)
                                            << QStringLiteral("ab") << QStringLiteral("\u4E2D")
                                            << QByteArray("&#x4E2D;ab") << false;
    // An RTF file given to a plain control is its source.
    QTest::addRow("plain-rtf-source") << Kind::Plain << QByteArray("{\\rtf1 x}") << int(TextFile::Encoding::Cp1250)
                                      << QStringLiteral("{\\rtf1 x}") << QString() << QByteArray("{\\rtf1 x}") << false;
}

void TestRichTextBox::files()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QString, added);
    QFETCH(QByteArray, saved);
    QFETCH(bool, switched);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(testutil::writeAll(in, bytes));

    RichTextBox box(kind);
    QSignalSpy spy(&box, &RichTextBox::Change);
    QVERIFY(box.LoadFile(in));
    // Loading fires Change exactly once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.encoding(), encoding);
    box.setSelStart(0);
    // An empty added text leaves the document unchanged.
    box.setSelText(added);

    QString error, note;
    // Type 1 writes text; type 0 writes RTF, as rtfFiles shows.
    QVERIFY(box.SaveFile(out, 1, &error, &note));
    QCOMPARE(testutil::readAll(out), saved);
    if (switched) {
        // The note names the switch to UTF-8, and the control's encoding follows.
        QCOMPARE(note, QStringLiteral("Dokument obsahuje znaky mimo kódování Windows-1250, byl uložen v kódování UTF-8."));
        QCOMPARE(box.encoding(), int(TextFile::Encoding::Utf8));
    } else {
        QVERIFY(note.isEmpty());
        QCOMPARE(box.encoding(), encoding);
    }
}

// A rich control reads RTF files as rich text and writes type 0 as RTF; TextRTF
// gives and takes the same content.
void TestRichTextBox::rtfFiles()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.rtf"));
    // RTF with Windows-1250 escapes, a bold run, a paragraph break (\par) and a line break inside
    // a paragraph (\line).
    QVERIFY(testutil::writeAll(in, "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                   "\\'8elu\\'9dou\\'e8k\\'fd \\b tu\\'e8n\\'e9\\b0\\par druh\\'fd\\line t\\'f8et\\'ed\\par }"));
    RichTextBox box(Kind::Rich);
    QSignalSpy spy(&box, &RichTextBox::Change);
    QVERIFY(box.LoadFile(in));
    QCOMPARE(spy.count(), 1);
    const QString text = box.Text();
    // a line break inside a paragraph is a line break like any other: CR LF
    QVERIFY2(text.startsWith(QStringLiteral("Žluťoučký tučné\r\ndruhý\r\ntřetí")), qPrintable(text));
    QCOMPARE(box.TextLen(), text.size());
    // "Žluťoučký " is 10 characters, so the case-blind hit for the bold word starts at 10 and
    // becomes the selection.
    QCOMPARE(box.Find(QStringLiteral("TUČNÉ")), 10);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    QCOMPARE(box.SelStart(), 10);

    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    // Type 0 writes RTF, which must read back with the same text and the bold run intact.
    QVERIFY(box.SaveFile(out, 0));
    QVERIFY(testutil::readAll(out).startsWith("{\\rtf"));
    RichTextBox again(Kind::Rich);
    QVERIFY(again.LoadFile(out));
    QCOMPARE(again.Text(), text);
    again.select(10, 5);
    QCOMPARE(again.SelBold(), std::optional<bool>(true));

    // TextRTF round trip; text that is not RTF is taken as plain text
    RichTextBox third(Kind::Rich);
    // Resets the first spy; the third control has its own spy.
    spy.clear();
    QSignalSpy spy3(&third, &RichTextBox::Change);
    // Setting RTF text fires one Change and gives the same plain text.
    third.setTextRTF(box.TextRTF());
    QCOMPARE(spy3.count(), 1);
    QCOMPARE(third.Text(), text);
    // Text that is not RTF is taken as plain text and fires a second Change.
    third.setTextRTF(QStringLiteral("plain\r\ntext"));
    QCOMPARE(third.Text(), QStringLiteral("plain\r\ntext"));
    QCOMPARE(spy3.count(), 2);
}

// outgrowsFileEncoding: only a text (rich) control whose file is Windows-1250 and
// that now holds a character Windows-1250 lacks.  SaveFile writes the encoding its
// options name, which is the document's from then on.
void TestRichTextBox::fileEncodingOutgrown_data()
{
    addKindColumn();
    QTest::addColumn<QByteArray>("file");      // read first unless null
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("outgrown");
    const QString cjk = QStringLiteral("\u4E2D");
    // Rows give the file to load (a null array loads nothing), the text to append, and whether the
    // document then outgrows its file's encoding; "ř" fits Windows-1250, the CJK character does
    // not.
    QTest::newRow("rich-cp1250-file") << Kind::Rich << QByteArray("\xE8") << cjk << true;
    QTest::newRow("rich-cp1250-file-fits") << Kind::Rich << QByteArray("\xE8") << QStringLiteral("\u0159") << false;
    QTest::newRow("rich-utf8-file") << Kind::Rich << QByteArray("\xC4\x8D") << cjk << false;
    QTest::newRow("rich-rtf-file") << Kind::Rich << QByteArray("{\\rtf1 x}") << cjk << false;
    QTest::newRow("rich-new") << Kind::Rich << QByteArray() << cjk << false;
    QTest::newRow("plain-cp1250-file") << Kind::Plain << QByteArray("\xE8") << cjk << false;
}

void TestRichTextBox::fileEncodingOutgrown()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QString, added);
    QFETCH(bool, outgrown);
    QTemporaryDir dir;
    RichTextBox box(kind);
    if (!file.isNull()) {
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        QVERIFY(testutil::writeAll(in, file));
        QVERIFY(box.LoadFile(in));
    }
    // Right after loading, or with nothing loaded, no document has outgrown its encoding.
    QVERIFY(!box.outgrowsFileEncoding());
    box.setSelStart(box.TextLen());
    box.setSelText(added);
    // Only the rich control with a Windows-1250 file outgrows it; UTF-8, RTF, new documents and
    // the plain control never do.
    QCOMPARE(box.outgrowsFileEncoding(), outgrown);
    if (!outgrown)
        return;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QString error, note;
    // The options name UTF-8, so the file is written as UTF-8 without a note, and the document's
    // encoding becomes UTF-8 and fits again.
    RichTextBox::SaveOptions options;
    options.encoding = TextFile::Encoding::Utf8;
    QVERIFY(box.SaveFile(out, 1, &error, &note, options));
    QCOMPARE(testutil::readAll(out), box.Text().toUtf8());
    QVERIFY(note.isEmpty());
    QCOMPARE(box.encoding(), int(TextFile::Encoding::Utf8));
    QVERIFY(!box.outgrowsFileEncoding());
}

// A new document written as plain Windows-1250 text has that file's encoding from
// then on; written as RTF it has none yet.
void TestRichTextBox::savedFileGivesTheEncoding()
{
    QTemporaryDir dir;
    RichTextBox box(Kind::Rich);
    box.setText(QStringLiteral("\u010D"));
    QVERIFY(!box.hasFileEncoding());
    // An RTF save gives a new document no file encoding.
    QVERIFY(box.SaveFile(dir.filePath(QStringLiteral("a.rtf")), 0));
    QVERIFY(!box.hasFileEncoding());
    QVERIFY(box.SaveFile(dir.filePath(QStringLiteral("a.txt")), 1));
    QVERIFY(box.hasFileEncoding());
    // A text save does: the one character is written as a single Windows-1250 byte.
    QCOMPARE(testutil::readAll(dir.filePath(QStringLiteral("a.txt"))), QByteArray("\xE8"));
    box.setSelText(QStringLiteral("\u4E2D"));
    // From then on a character outside Windows-1250 outgrows that encoding.
    QVERIFY(box.outgrowsFileEncoding());
}

void TestRichTextBox::loadFailureKeepsContent_data()
{
    addKindColumn();
    for (Kind k : kKinds)
        QTest::addRow("%s", kindName(k)) << k;
}

void TestRichTextBox::loadFailureKeepsContent()
{
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    RichTextBox box(kind);
    box.setText(QStringLiteral("keep me"));
    QSignalSpy spy(&box, &RichTextBox::Change);
    QString error;
    // A failed load reports an error and leaves the text and the Change count untouched.
    QVERIFY(!box.LoadFile(dir.filePath(QStringLiteral("missing.txt")), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(box.Text(), QStringLiteral("keep me"));
    QCOMPARE(spy.count(), 0);
    // saving where no file can be written fails and reports it
    QVERIFY(!box.SaveFile(QStringLiteral("/proc/varnel-cannot-write.txt"), 1, &error));
}

// ---- selection change -----------------------------------------------------------------------------

void TestRichTextBox::selChange_data()
{
    addKindColumn();
    for (Kind k : kKinds)
        QTest::addRow("%s", kindName(k)) << k;
}

// SelChange once per move of the caret or the selection, and after a change of the
// text that leaves the caret in place (the line count may have changed); never for
// formatting.
void TestRichTextBox::selChange()
{
    QFETCH(Kind, kind);
    RichTextBox box(kind);
    box.setText(QStringLiteral("ab\r\ncd"));
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    QSignalSpy chg(&box, &RichTextBox::Change);
    // Moving to 2 fires SelChange once; setting the same position again fires nothing.
    box.setSelStart(2);
    QCOMPARE(sel.count(), 1);
    box.setSelStart(2);
    QCOMPARE(sel.count(), 1);
    // Typing moves the caret and changes the text: one SelChange and one Change.
    QTest::keyClick(box.editor(), Qt::Key_X);
    QCOMPARE(sel.count(), 2);
    QCOMPARE(chg.count(), 1);
    QTest::keyClick(box.editor(), Qt::Key_Delete);   // removes the line break, caret stays
    QCOMPARE(box.Text(), QStringLiteral("abxcd"));
    // The caret stays at 3, yet SelChange fires because the text changed.
    QCOMPARE(sel.count(), 3);
    QCOMPARE(chg.count(), 2);
    box.select(0, 2);
    const int before = int(sel.count());
    // Formatting and hiding the selection fire no SelChange.
    box.setSelBold(true);
    box.setSelColor(255);
    box.HideSelection(true);
    QCOMPARE(sel.count(), before);
    // A hidden selection is drawn with a fully transparent highlight colour.
    QCOMPARE(box.editor()->palette().color(QPalette::Highlight).alpha(), 0);
    box.HideSelection(false);
    QVERIFY(box.editor()->palette().color(QPalette::Highlight).alpha() > 0);
    // Replacing the selection fires one SelChange and one Change.
    box.setSelText(QStringLiteral("new"));
    QCOMPARE(sel.count(), before + 1);
    QCOMPARE(chg.count(), 3);
}

// ---- keys and mouse -------------------------------------------------------------------------------

void TestRichTextBox::keys_data()
{
    addKindColumn();
    for (Kind k : kKinds)
        QTest::addRow("%s", kindName(k)) << k;
}

// KeyDown comes first; a handled key never reaches the editor.  Shift+Enter gives
// an ordinary paragraph break.
void TestRichTextBox::keys()
{
    QFETCH(Kind, kind);
    RichTextBox box(kind);
    box.setText(QStringLiteral("ab"));
    box.setSelStart(1);
    QList<int> downs, ups;
    // Shift is ignored so the Shift press of Shift+Enter is not recorded; Tab is handled by
    // inserting the tab here and setting handled, so the editor must not insert one of its own.
    connect(&box, &RichTextBox::KeyDown, &box, [&](QKeyEvent *e, bool *handled) {
        if (e->key() == Qt::Key_Shift)
            return;
        downs << e->key();
        if (e->key() == Qt::Key_Tab) {
            *handled = true;
            box.setSelText(QStringLiteral("\t"));
        }
    });
    connect(&box, &RichTextBox::KeyUp, &box, [&](QKeyEvent *e) {
        if (e->key() != Qt::Key_Shift)
            ups << e->key();
    });
    QTest::keyClick(box.editor(), Qt::Key_Tab);
    QCOMPARE(box.Text(), QStringLiteral("a\tb"));   // one tab: the editor did not add its own
    QTest::keyClick(box.editor(), Qt::Key_X);
    QCOMPARE(box.Text(), QStringLiteral("a\txb"));
    // Keypad Enter with Shift gives a paragraph break; "a\tx\r\n" is 5 characters, so the caret
    // ends at 5.
    QTest::keyClick(box.editor(), Qt::Key_Enter, Qt::ShiftModifier);
    QCOMPARE(box.Text(), QStringLiteral("a\tx\r\nb"));
    QCOMPARE(box.GetLineCount(), 2);
    QCOMPARE(box.SelStart(), 5);
    QCOMPARE(downs, (QList<int>{Qt::Key_Tab, Qt::Key_X, Qt::Key_Enter}));
    // KeyUp reaches the handler even for the Tab that KeyDown handled.
    QCOMPARE(ups, (QList<int>{Qt::Key_Tab, Qt::Key_X, Qt::Key_Enter}));
}

void TestRichTextBox::shortcutsRunOnce_data()
{
    addKindColumn();
    QTest::addColumn<int>("key");
    // Qt's letter key codes equal the upper-case ASCII codes, so char(key) gives row names such as
    // "rich-ctrl-Z".
    for (Kind k : kKinds)
        for (int key : {int(Qt::Key_Z), int(Qt::Key_Y), int(Qt::Key_A), int(Qt::Key_C), int(Qt::Key_X), int(Qt::Key_V),
                        int(Qt::Key_F)})
            QTest::addRow("%s-ctrl-%c", kindName(k), char(key)) << k << key;
}

// The window's command table owns the editing shortcuts: its action runs exactly
// once and the editor does nothing by itself (no select all, no paste, no undo).
void TestRichTextBox::shortcutsRunOnce()
{
    QFETCH(Kind, kind);
    QFETCH(int, key);
    QMainWindow win;
    // The control is a child of the window, which owns it.
    auto *box = new RichTextBox(kind, &win);
    win.setCentralWidget(box);
    int triggered = 0;
    auto *action = new QAction(&win);
    action->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key(key)));
    connect(action, &QAction::triggered, &win, [&] { ++triggered; });
    // The action lives on the window, like a command of the window's table.
    win.addAction(action);
    int keyDowns = 0;
    // Counts KeyDown for every key but Control itself.
    connect(box, &RichTextBox::KeyDown, box, [&](QKeyEvent *e, bool *) {
        if (e->key() != Qt::Key_Control)
            ++keyDowns;
    });
    // The window must be active and the editor focused before shortcuts resolve.
    win.show();
    QApplication::setActiveWindow(&win);
    QVERIFY(QTest::qWaitForWindowActive(&win));
    box->SetFocus();
    QTRY_VERIFY(box->editor()->hasFocus());

    // A known clipboard text would show up if the editor pasted by itself.
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    box->setText(QStringLiteral("abc def"));
    box->setSelStart(2);
    // The typed "x" gives "abxc def" and the only KeyDown counted before the shortcut.
    QTest::keyClicks(box->editor(), QStringLiteral("x"));
    // Ctrl+key must leave the selection (1,2) as it is: no select all, no cut, no paste, no undo,
    // and no Change.
    box->select(1, 2);
    QSignalSpy changes(box, &RichTextBox::Change);
    QTest::keyClick(box->editor(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered, 1);
    QCOMPARE(keyDowns, 1);   // only the "x"
    QCOMPARE(box->Text(), QStringLiteral("abxc def"));
    QCOMPARE(box->SelStart(), 1);
    QCOMPARE(box->SelLength(), 2);
    QCOMPARE(changes.count(), 0);

    // Without an action the key reaches the editor (KeyDown first).
    win.removeAction(action);
    // With the action removed, the key reaches the control and raises KeyDown.
    QTest::keyClick(box->editor(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(triggered, 1);
    QCOMPARE(keyDowns, 2);
    // The editor's own undo stack stays off.
    QVERIFY(!box->document()->isUndoRedoEnabled());
}

void TestRichTextBox::rightClickShowsNoEditorMenu_data()
{
    addKindColumn();
    for (Kind k : kKinds)
        QTest::addRow("%s", kindName(k)) << k;
}

void TestRichTextBox::rightClickShowsNoEditorMenu()
{
    QFETCH(Kind, kind);
    RichTextBox box(kind);
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QList<Qt::MouseButton> buttons;
    // Records the button of each MouseDown.
    connect(&box, &RichTextBox::MouseDown, &box, [&](QMouseEvent *e, bool *) { buttons << e->button(); });
    bool menuShown = false;
    QTimer guard;   // closes a menu should one open, so that the test cannot hang
    connect(&guard, &QTimer::timeout, &box, [&] {
        if (QWidget *w = QApplication::activePopupWidget()) {
            menuShown = true;
            w->close();
        }
    });
    // The guard checks for a popup every 20 ms.
    guard.start(20);
    QWidget *vp = box.editor()->viewport();
    // A right click, a mouse context event on the viewport and a keyboard context event on the
    // editor must open no menu.
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(10, 10));
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(10, 10), vp->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(vp, &ev);
    QContextMenuEvent kev(QContextMenuEvent::Keyboard, QPoint(10, 10), vp->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(box.editor(), &kev);
    // Waits long enough for the guard to run at least twice.
    QTest::qWait(50);
    QVERIFY(!menuShown);
    // Only the right click raises MouseDown; the context events do not.
    QCOMPARE(buttons, QList<Qt::MouseButton>{Qt::RightButton});
}

void TestRichTextBox::pasteInsertsPlainTextInPlainKind()
{
    // The clipboard takes ownership of the mime data.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b><br>next"));
    mime->setText(QStringLiteral("bold\nnext"));
    QApplication::clipboard()->setMimeData(mime);

    RichTextBox plain(Kind::Plain);
    // The plain control pastes the text part: LF becomes CR LF, and no bold is applied.
    plain.Paste();
    QCOMPARE(plain.Text(), QStringLiteral("bold\r\nnext"));
    plain.select(0, 4);
    QCOMPARE(plain.SelBold(), std::optional<bool>(false));

    // Rich paste keeps the formatting; a line break of the pasted page is a
    // paragraph break (one CR LF), not a line separator.
    RichTextBox rich(Kind::Rich);
    QSignalSpy spy(&rich, &RichTextBox::Change);
    // The rich control pastes the HTML part with one Change, keeping the bold.
    rich.Paste();
    QCOMPARE(rich.Text(), QStringLiteral("bold\r\nnext"));
    QCOMPARE(spy.count(), 1);
    rich.select(0, 4);
    QCOMPARE(rich.SelBold(), std::optional<bool>(true));

    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QApplication::clipboard()->setImage(img);
    rich.setText(QStringLiteral("ab"));
    rich.setSelStart(1);
    // A pasted image becomes one U+FFFC character at the caret.
    rich.Paste();
    QCOMPARE(rich.TextLen(), 3);
    QCOMPARE(rich.Text().at(1), QChar(0xFFFC));
}

// Qt shapes a paragraph again for every caret move and paint unless its layout
// keeps the glyphs: long paragraphs (set, typed or pasted) keep them, short ones not.
void TestRichTextBox::longParagraphsKeepTheirGlyphs()
{
    // Ten characters longer than the threshold, so the paragraph counts as long.
    const QString longLine(RichTextBox::LongParagraph + 10, QLatin1Char('x'));
    for (Kind kind : kKinds) {
        RichTextBox box(kind);
        box.setText(QStringLiteral("short\r\n") + longLine + QStringLiteral("\r\nshort"));
        // Block 0 and block 2 are the short lines, block 1 the long one.
        auto layoutOf = [&](int block) { return box.document()->findBlockByNumber(block).layout(); };
        QVERIFY2(!layoutOf(0)->cacheEnabled(), kindName(kind));
        QVERIFY2(layoutOf(1)->cacheEnabled(), kindName(kind));
        box.setSelStart(box.TextLen());
        // Appending CR LF plus the long line creates block 3.
        box.setSelText(QStringLiteral("\r\n") + longLine); // a pasted line
        QVERIFY2(layoutOf(3)->cacheEnabled(), kindName(kind));
        box.setSelStart(2);
        // Inserting at 2 grows the first paragraph past the threshold.
        box.setSelText(longLine); // a short line that grows
        QVERIFY2(layoutOf(0)->cacheEnabled(), kindName(kind));
    }
}

// A caret blinking in a paragraph of a megabyte repaints its whole layout twice a
// second; there it stays lit, and blinks again once it leaves such a paragraph or
// the editor.
void TestRichTextBox::caretStaysLitInAHugeParagraph()
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    // The check needs a blinking caret to start from.
    QVERIFY(flash > 0);
    for (Kind kind : kKinds) {
        QMainWindow top;
        auto *box = new RichTextBox(kind);
        top.setCentralWidget(box);
        QLineEdit *other = new QLineEdit(&top);
        box->setText(QStringLiteral("short\r\n") + QString(RichTextBox::LongParagraph + 10, QLatin1Char('x')));
        top.show();
        QApplication::setActiveWindow(&top);
        QVERIFY(QTest::qWaitForWindowActive(&top));
        box->editor()->setFocus();
        QCoreApplication::processEvents();
        // Putting the caret at the end of the long paragraph sets the application-wide flash time
        // to 0.
        box->setSelStart(box->TextLen());
        QCoreApplication::processEvents();
        QCOMPARE(hints->cursorFlashTime(), 0);
        box->setSelStart(1);
        // A caret in the short first line restores the original flash time.
        QCOMPARE(hints->cursorFlashTime(), flash);
        box->setSelStart(box->TextLen() - 5);
        QCOMPARE(hints->cursorFlashTime(), 0);
        // Focus moving to another widget restores it too, and focus coming back stops the blinking
        // again.
        other->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(hints->cursorFlashTime(), flash);
        box->editor()->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(hints->cursorFlashTime(), 0);
    }
    // Once the controls are destroyed, the original flash time is back.
    QCOMPARE(hints->cursorFlashTime(), flash); // the editors are gone
}

// A text document on the plain control turns rich in place on the first command
// that needs rich text: the same document (its undo history is bound to it), the
// same text, caret, selection and top line; no Change fires for the switch.
void TestRichTextBox::textDocumentTurnsRichInPlace_data()
{
    QTest::addColumn<QString>("command");
    for (const char *c : {"bold", "colour", "font", "alignment", "bullet", "indent", "rich-paste", "rtf-text", "rtf-save"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TestRichTextBox::textDocumentTurnsRichInPlace()
{
    QFETCH(QString, command);
    QMainWindow top;
    auto *box = new RichTextBox(Kind::Plain);
    // Without this call the plain control never turns rich.
    box->allowTurningRich();
    top.setCentralWidget(box);
    top.resize(400, 300);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QStringList lines;
    // 300 lines give enough height to scroll.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("řádek %1").arg(i);
    box->setText(lines.join(QStringLiteral("\r\n")));
    QVERIFY(box->canTurnRich());
    QVERIFY(box->plainEdit());
    QPlainTextEdit *plain = box->plainEdit();
    QTextDocument *doc = box->document();
    box->select(box->LineIndex(150) + 2, 10);
    plain->verticalScrollBar()->setValue(140);
    QApplication::processEvents();
    // The block at the top of the view, compared after the switch.
    const int topBlock = plain->cursorForPosition(QPoint(0, 0)).block().blockNumber();
    QVERIFY(topBlock > 100);
    box->SetFocus();
    const QString text = box->Text();
    const int start = box->SelStart(), length = box->SelLength();
    QSignalSpy changes(box, &RichTextBox::Change);
    // Counts replacements of the control; exactly one is expected.
    QSignalSpy switched(box, &RichTextBox::controlChanged);

    QTemporaryDir dir;
    if (command == QLatin1String("bold")) {
        box->setSelBold(true);
    } else if (command == QLatin1String("colour")) {
        box->setSelColor(0x0000FF);
    } else if (command == QLatin1String("font")) {
        box->setSelFontName(QStringLiteral("Liberation Serif"));
    } else if (command == QLatin1String("alignment")) {
        box->setSelAlignment(2);
    } else if (command == QLatin1String("bullet")) {
        box->setSelBullet(true);
    } else if (command == QLatin1String("indent")) {
        box->setSelIndent(720);
    } else if (command == QLatin1String("rich-paste")) {
        auto *mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b>tučně</b>"));
        mime->setText(QStringLiteral("tučně"));
        QApplication::clipboard()->setMimeData(mime);
        box->Paste();
    } else if (command == QLatin1String("rtf-text")) {
        box->setTextRTF(QStringLiteral("{\\rtf1 {\\b a}b}"));
    } else {
        // Any other command saves as RTF (type 0).
        QVERIFY(box->SaveFile(dir.filePath(QStringLiteral("a.rtf")), 0));
    }
    QVERIFY(box->isRich());
    QVERIFY(!box->canTurnRich());
    QVERIFY(box->richEdit());
    QVERIFY(!box->plainEdit());
    // The rich editor uses the same document object, which carries the undo history.
    QCOMPARE(box->document(), doc);
    QCOMPARE(switched.count(), 1);
    // The new editor has the same object name and is visible and focused.
    QCOMPARE(box->editor()->objectName(), QStringLiteral("editor"));
    QVERIFY(box->editor()->isVisible());
    QVERIFY(box->editor()->hasFocus());
    if (command == QLatin1String("rtf-text")) {
        // RTF text replaces the content, so only the plain text "ab" is left to compare.
        QCOMPARE(box->Text(), QStringLiteral("ab"));
        return;
    }
    if (command == QLatin1String("rich-paste")) {
        QCOMPARE(changes.count(), 1);
        // The paste replaces the 10 selected characters with 5, so the length changes by 5 - 10.
        QCOMPARE(box->TextLen(), text.size() - length + 5);
        box->select(start, 5);
        QCOMPARE(box->SelBold(), std::optional<bool>(true));
        return;
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(box->Text(), text);
    QCOMPARE(box->SelStart(), start);
    QCOMPARE(box->SelLength(), length);
    QApplication::processEvents();
    const int richTop = box->richEdit()->cursorForPosition(QPoint(0, 0)).block().blockNumber();
    // The top visible block may shift by at most one.
    QVERIFY2(std::abs(richTop - topBlock) <= 1, qPrintable(QStringLiteral("%1 %2").arg(richTop).arg(topBlock)));
    if (command == QLatin1String("bold"))
        QCOMPARE(box->SelBold(), std::optional<bool>(true));
    if (command == QLatin1String("alignment"))
        QCOMPARE(box->SelAlignment(), std::optional<int>(2));
    // Typing goes on in the rich control, with the same positions.
    box->setSelStart(0);
    QTest::keyClicks(box->editor(), QStringLiteral("x"));
    QCOMPARE(box->Text(), QStringLiteral("x") + text);
    QCOMPARE(changes.count(), 1);
}

// Web source never turns rich: formats stay character colours of the plain control.
void TestRichTextBox::webSourceStaysPlain()
{
    RichTextBox box(Kind::Plain);
    // This text makes the control treat it as web source.
    box.setText(QStringLiteral("<b>x</b>"));
    box.select(0, 3);
    box.setSelBold(true);
    box.setSelAlignment(2);
    QVERIFY(!box.isRich());
    QVERIFY(box.isWebSource());
    QVERIFY(box.plainEdit());
    // The bold asked for is still reported for the selection, even though the control stays plain.
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
}

// Files a text document opens without an edit are saved byte for byte: binary
// data (NUL bytes, bytes that are no text), line ends of every kind, UTF-16 with
// either mark and an odd byte.
void TestRichTextBox::fileBytesSurvive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");      // Text() of the loaded document; null: not asked
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("noted");
    // One MiB of 0xFF loads without being marked binary and without a note.
    QByteArray ff(1 << 20, '\xFF');
    QByteArray nul;
    // 100000 pieces of 10 bytes, each ending in NUL: 1000000 bytes.
    for (int i = 0; i < 100000; ++i)
        nul += QByteArray("abcdefghi") + '\0';
    // The length is given because the data contains a NUL; every line-end form appears, including
    // LF CR and CR CR LF.
    const QByteArray mixed("a\r\nb\nc\rd\n\re\r\r\n\0f\n", 20);
    QByteArray anyBytes;
    // Spread bytes from a fixed formula; they must be marked binary.
    for (int i = 0; i < 4096; ++i)
        anyBytes += char((i * 7919) >> 3);
    QTest::newRow("1 MB of 0xFF") << ff << QString() << false << false;
    QTest::newRow("NUL every 10 bytes") << nul << QString() << true << true;
    QTest::newRow("mixed line ends") << mixed << QString() << true << true;
    QTest::newRow("lone CR") << QByteArray("one\rtwo\rthree") << QStringLiteral("one\r\ntwo\r\nthree") << false << false;
    QTest::newRow("LF") << QByteArray("one\ntwo\n") << QStringLiteral("one\r\ntwo\r\n") << false << false;
    QTest::newRow("any bytes") << anyBytes << QString() << true << true;
    // UTF-16 LE with its mark, 12 bytes; CR LF reads as one line end.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "\x7D\x01" "l\0" "\r\0\n\0" "x\0", 12)
                               << QStringLiteral(u"Žl\r\nx") << false << false;
    // Big-endian with its mark and a lone LF, which reads as CR LF.
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF" "\x01\x7D" "\0l" "\0\n" "\0x", 10) << QStringLiteral(u"Žl\r\nx")
                               << false << false;
    // The odd last byte is left out of Text and noted, yet it still comes back on save.
    QTest::newRow("UTF-16 odd length") << QByteArray("\xFF\xFE" "a\0" "b\0" "c", 7) << QStringLiteral("ab") << false
                                       << true;
}

void TestRichTextBox::fileBytesSurvive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, binary);
    QFETCH(bool, noted);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.bin"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    QVERIFY(testutil::writeAll(in, bytes));
    RichTextBox box(Kind::Plain);
    box.allowTurningRich();
    QVERIFY(box.LoadFile(in));
    QVERIFY(!box.isRich());
    if (!text.isNull())
        QCOMPARE(box.Text(), text);
    QCOMPARE(box.holdsBinary(), binary);
    QCOMPARE(!box.loadNote().isEmpty(), noted);
    // Binary data gets a note about NUL bytes.
    if (binary)
        QCOMPARE(box.loadNote(), QStringLiteral("Soubor obsahuje binární data (nulové bajty)."));
    // Unedited, a type 1 save writes the original bytes.
    QVERIFY(box.SaveFile(out, 1));
    QCOMPARE(testutil::readAll(out), bytes);
    // the same after the document turned rich
    if (bytes.size() < 100000) {
        // Only the rows under 100000 bytes go on to the rich control, which must also write the
        // original bytes.
        box.turnRich();
        QVERIFY(box.isRich());
        QVERIFY(box.SaveFile(out, 1));
        QCOMPARE(testutil::readAll(out), bytes);
    }
}

// Typing into binary data and into a file of mixed line ends writes just the typed
// bytes into the file: a new paragraph takes the line end of the one it was split from.
void TestRichTextBox::editedBinaryFileSavesExpectedBytes()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.bin"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    QByteArray nul;
    // 1100 pieces of 10 bytes: 11000 bytes of binary data.
    for (int i = 0; i < 1100; ++i)
        nul += QByteArray("abcdefghi") + '\0';
    QVERIFY(testutil::writeAll(in, nul));
    RichTextBox box(Kind::Plain);
    box.allowTurningRich();
    QVERIFY(box.LoadFile(in));
    // a line this long wraps anywhere (word wrapping would take the square of its length)
    QCOMPARE(box.plainEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    // Inserting at 5005 must put "XY" at byte 5005, so Text positions match the file's bytes here.
    box.setSelStart(5005);
    box.setSelText(QStringLiteral("XY"));
    QVERIFY(box.SaveFile(out, 1));
    QCOMPARE(testutil::readAll(out), QByteArray(nul).insert(5005, "XY"));

    // Loading a new file into the same control replaces the binary state and brings back word
    // wrapping.
    QVERIFY(testutil::writeAll(in, "a\r\nb\nc\rd"));
    QVERIFY(box.LoadFile(in));
    QCOMPARE(box.plainEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(box.Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    box.setSelStart(4);                      // behind "b"
    // The break inserted after "b" takes b's LF, so the file reads "b\n\nc"; the break typed after
    // "d", whose line had no end, is written as the typed CR LF.
    box.setSelText(QStringLiteral("\r\n"));
    box.setSelStart(box.TextLen());
    box.setSelText(QStringLiteral("\r\ne"));
    QVERIFY(box.SaveFile(out, 1));
    QCOMPARE(testutil::readAll(out), QByteArray("a\r\nb\n\nc\rd\r\ne"));
}
// A line longer than the piece length is shown as continuation paragraphs of a
// read-only document; positions, lines, the selected text and a save count the
// real lines, and the file comes back byte for byte.
void TestRichTextBox::longLinesShownInPieces()
{
    QByteArray line;
    // A 25000-character line of the alphabet repeated.
    for (int i = 0; i < 25000; ++i)
        line += char('a' + i % 26);
    // "short\r\n" is 7 bytes, so the long line starts at 7.
    const QByteArray bytes = "short\r\n" + line + "\r\nend";
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(testutil::writeAll(in, bytes));
    RichTextBox box(Kind::Plain);
    box.allowTurningRich();
    // With pieces of 10000 characters the long line shows as 10000, 10000 and 5000, so the
    // document has 1 + 3 + 1 = 5 blocks.
    box.setPieceLength(10000);
    QVERIFY(box.LoadFile(in));
    QVERIFY(box.showsPieces());
    QVERIFY(box.plainEdit()->isReadOnly());
    QVERIFY(box.loadNote().contains(QStringLiteral("po částech")));
    QCOMPARE(box.document()->blockCount(), 5);
    const QString text = QString::fromLatin1(bytes);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.TextLen(), int(text.size()));
    // The pieces count as one line: 3 real lines.
    QCOMPARE(box.GetLineCount(), 3);
    QCOMPARE(box.LineIndex(0), 0);
    QCOMPARE(box.LineIndex(1), 7);
    // The last line starts at 7 + 25000 + 2 = 25009.
    QCOMPARE(box.LineIndex(2), 7 + 25000 + 2);
    QCOMPARE(box.LineIndex(3), -1);
    // Positions at piece boundaries such as 7 + 10000 must read back and map to the right real
    // line.
    for (int pos : {0, 7, 7 + 9999, 7 + 10000, 7 + 15000, 7 + 25000, 7 + 25002, int(text.size())}) {
        box.setSelStart(pos);
        QCOMPARE(box.SelStart(), pos);
        QCOMPARE(box.GetLineFromChar(pos), pos < 7 ? 0 : pos < 7 + 25002 ? 1 : 2);
    }
    // The selection crosses the boundary at 7 + 10000 and reads back with no line end between the
    // pieces.
    box.select(7 + 9995, 10);
    QCOMPARE(box.SelLength(), 10);
    QCOMPARE(box.SelText(), text.mid(7 + 9995, 10));
    box.setSelText(QStringLiteral("changed"));   // read-only: nothing changes
    QCOMPARE(box.Text(), text);
    QVERIFY(box.SaveFile(out, 1));
    QCOMPARE(testutil::readAll(out), bytes);
    QString error;
    // An RTF save of a document shown in pieces fails with an error.
    QVERIFY(!box.SaveFile(dir.filePath(QStringLiteral("out.rtf")), 0, &error));
    QVERIFY(!error.isEmpty());
    // New content ends the pieces.
    box.setText(QStringLiteral("ab"));
    QVERIFY(!box.showsPieces());
    QVERIFY(!box.plainEdit()->isReadOnly());
    QCOMPARE(box.TextLen(), 2);
}

VARNEL_TEST(TestRichTextBox)
#include "tst_richtextbox.moc"
