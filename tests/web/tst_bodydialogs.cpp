// The link, span, image, map, area, list and form dialogs: fields set -> the
// exact text they insert and where the caret ends, their builders (areas, list
// items, groups and items of a drop-down list), the INPUT type groups, the image
// preview, and that each is known by the catalogue's name with its help pages.
#include "testregistry.h"
#include "testutil.h"

#include "appfixture.h"
#include "stringeditor.h"
#include "documents/docwindow.h"
#include "web/webcommands.h"
#include "web/frmbullets.h"
#include "web/frmha.h"
#include "web/frmharea.h"
#include "web/frmhform.h"
#include "web/frmhimg.h"
#include "web/frmhinput.h"
#include "web/frmhmap.h"
#include "web/frmhselect.h"
#include "web/frmhspan.h"
#include "web/frmhtextarea.h"
#include "web/tagcatalogue.h"
#include "web/tagdialogkit.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "platform/richtextbox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace TagKit;

namespace {
// The CRLF line break the dialogs put between lines of their output.
const QString NL = QStringLiteral("\r\n");

using SpecFn = Spec (*)();
// Maps each dialog name to its spec function. An unknown name gives a null pointer, so output
// checks it first. make calls it directly and needs a listed name.
SpecFn specOf(const QString &name)
{
    static const QHash<QString, SpecFn> all{
        {QStringLiteral("frmHa"), frmHaSpec},           {QStringLiteral("frmHspan"), frmHspanSpec},
        {QStringLiteral("frmHimg"), frmHimgSpec},       {QStringLiteral("frmHmap"), frmHmapSpec},
        {QStringLiteral("frmHarea"), frmHareaSpec},     {QStringLiteral("frmBullets"), frmBulletsSpec},
        {QStringLiteral("frmHform"), frmHformSpec},     {QStringLiteral("frmHinput"), frmHinputSpec},
        {QStringLiteral("frmHselect"), frmHselectSpec}, {QStringLiteral("frmHtextarea"), frmHtextareaSpec},
    };
    return all.value(name);
}

// "name=value" lines (value may hold "=", and "{NL}" for a line break) into field values.
QList<FieldValue> fieldsOf(const QString &lines)
{
    // Blank lines are skipped, so an empty fields string gives no values and the dialog keeps its
    // defaults.
    QList<FieldValue> out;
    for (const QString &l : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the first "=" splits, so "txtStyle=a=b" gives the value "a=b". A line with no "="
        // gets the whole line as both name and value, because left(-1) and mid(0) both return
        // everything.
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        out.append({l.left(eq), l.mid(eq + 1).replace(QStringLiteral("{NL}"), NL)});
    }
    return out;
}

// Builds the dialog from its spec with no parent and stores the saved selection it may wrap.
std::unique_ptr<TagDialog> make(const QString &name, const QString &selection = QString())
{
    const Spec s = specOf(name)();
    auto d = std::make_unique<TagDialog>(s, nullptr);
    d->setSelection(selection);
    return d;
}

// Applies the dialog to a string editor that starts with "abc" selected. Returns the result with
// the caret as "|", or with the brackets kept if nothing was inserted.
QString after(TagDialog &d, const QString &start = QStringLiteral("x[abc]y"))
{
    StringEditor ed(start);
    d.applyTo(ed);
    return ed.marked();
}
} // namespace

// Checks ten HTML tag dialogs: their exact output on a string editor, their builder buttons, the
// INPUT type groups, the image preview, catalogue registration with help pages, and opening from
// the main window's commands.
class TestBodyDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Every dialog's output from "x[abc]y" with "abc" as the saved selection.
    void output_data()
    {
        // Each row gives a dialog, its fields as "name=value" lines, and the exact editor text
        // afterwards.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("expected");
        // Wraps an expected insertion as "x", the inserted text, then the caret before "y". The
        // selection is replaced and the caret ends after the insertion.
        auto x = [](const QString &s) { return QStringLiteral("x") + s + QStringLiteral("|y"); };
        const QString untouched = QStringLiteral("x[abc]y");

        // A: nothing without an address or an anchor name; attribute order HREF NAME CLASS STYLE TARGET TITLE.
        QTest::newRow("a empty") << "frmHa" << "txtTitle=t\ncboTarget=_top" << untouched;
        // Choosing a scheme alone gives no address, so nothing is inserted.
        QTest::newRow("a scheme only") << "frmHa" << "cboHref=http://" << untouched;
        QTest::newRow("a full") << "frmHa"
                                << "cboHref=http://\ncboUrl=www.example.cz/a.htm\ntxtName=n\ntxtClass=c\ntxtStyle=color: red\n"
                                   "cboTarget=_blank\ntxtTitle=t"
                                << x("<A HREF=\"http://www.example.cz/a.htm\" NAME=\"n\" CLASS=\"c\" STYLE=\"color: red\" TARGET=\"_blank\" TITLE=\"t\">abc</A>");
        QTest::newRow("a anchor, own target") << "frmHa" << "txtName=top\ntxtTarget=main"
                                              << x(R"(<A NAME="top" TARGET="main">abc</A>)");
        QTest::newRow("a mail") << "frmHa" << "cboHref=mailto:\ncboUrl=jana@example.cz"
                                << x(R"(<A HREF="mailto:jana@example.cz">abc</A>)");
        // A double quote in a value is written as "&quot;" so the attribute stays closed.
        QTest::newRow("a quote as an entity") << "frmHa" << "cboUrl=a\"b" << x("<A HREF=\"a&quot;b\">abc</A>");

        // SPAN is inserted even with every field empty.
        QTest::newRow("span empty") << "frmHspan" << "" << x("<SPAN>abc</SPAN>");
        QTest::newRow("span class x") << "frmHspan" << "txtClass=x" << x(R"(<SPAN CLASS="x">abc</SPAN>)");
        QTest::newRow("span both") << "frmHspan" << "txtStyle=s\ntxtClass=c" << x(R"(<SPAN CLASS="c" STYLE="s">abc</SPAN>)");

        // IMG: nothing without an address; SRC and ALT always; USEMAP only past a lone "#"; the selection is replaced.
        QTest::newRow("img empty") << "frmHimg" << "txtAlt=a\ntxtWidth=5" << untouched;
        // An address alone is enough; ALT is written even when empty.
        QTest::newRow("img address only") << "frmHimg" << "cboUrl=a.gif" << x(R"(<IMG SRC="a.gif" ALT="">)");
        QTest::newRow("img full") << "frmHimg"
                                  << "cboHref=http://\ncboUrl=w.cz/a.png\ncboAlign=left\ntxtAlt=Logo\ntxtBorder=0\ntxtHeight=40\n"
                                     "txtWidth=120\ntxtHspace=2\ntxtVspace=3\ntxtClass=c\ntxtStyle=s\nchkIsmap=1\ntxtUsemap=#m"
                                  << x("<IMG SRC=\"http://w.cz/a.png\" ALIGN=\"left\" ALT=\"Logo\" BORDER=\"0\" HEIGHT=\"40\" WIDTH=\"120\" HSPACE=\"2\" VSPACE=\"3\" CLASS=\"c\" STYLE=\"s\" ISMAP USEMAP=\"#m\">");
        // An empty image map name gives no USEMAP.
        QTest::newRow("img usemap empty") << "frmHimg" << "cboUrl=a.gif\ntxtUsemap=" << x(R"(<IMG SRC="a.gif" ALT="">)");
        // "!" is below "#" in character order, so it gives no USEMAP either, just like the empty
        // value.
        QTest::newRow("img usemap sorts before #") << "frmHimg" << "cboUrl=a.gif\ntxtUsemap=!" << x(R"(<IMG SRC="a.gif" ALT="">)");

        // MAP: NAME always, the collected areas, then the selection before "</MAP>".
        QTest::newRow("map empty") << "frmHmap" << "" << x("<MAP NAME=\"\">" + NL + "abc</MAP>");
        // "{NL}" becomes CRLF. The collected areas go on the lines between the MAP start tag and
        // the selection.
        QTest::newRow("map areas") << "frmHmap" << "txtMap=menu\nrtbMap=   <AREA HREF=\"a\">{NL}"
                                   << x("<MAP NAME=\"menu\">" + NL + "   <AREA HREF=\"a\">" + NL + "abc</MAP>");

        // AREA: COORDS, HREF and SHAPE always.
        QTest::newRow("area empty") << "frmHarea" << "" << x(R"(   <AREA COORDS="" HREF="" SHAPE="rect">)");
        // AREA replaces the selection and does not wrap it. Its attributes come in the order ALT,
        // CLASS, COORDS, HREF, NOHREF, SHAPE, TARGET, STYLE, and NOHREF is written without a
        // value.
        QTest::newRow("area full") << "frmHarea"
                                   << "cboHref=ftp://\ncboUrl=f.cz\ntxtAlt=A\ntxtCoords=1,2,3\ncboShape=circle\nchkNohref=1\n"
                                      "txtTarget=r\ntxtClass=c\ntxtStyle=s"
                                   << x("   <AREA ALT=\"A\" CLASS=\"c\" COORDS=\"1,2,3\" HREF=\"ftp://f.cz\" NOHREF SHAPE=\"circle\" TARGET=\"r\" STYLE=\"s\">");

        // FORM: the selection after the two INPUT lines, then a line break and "</FORM>".
        const QString inputs = QStringLiteral(R"(   <INPUT NAME="" TYPE="text">)") + NL
                               + QStringLiteral(R"(   <INPUT TYPE="submit" VALUE=" Odeslat... ">)") + NL;
        // The method field starts as "get". The two INPUT lines come before the wrapped selection.
        QTest::newRow("form empty") << "frmHform" << "" << x(R"(<FORM METHOD="get">)" + NL + inputs + "abc" + NL + "</FORM>");
        QTest::newRow("form full") << "frmHform"
                                   << "cboHref=http://\ncboUrl=w.cz/s.php\ncboAccept=utf-8\ncboType=text/plain\ncboMethods=post\n"
                                      "txtName=f\ncboTarget=_self\ntxtClass=c\ntxtStyle=s"
                                   << x("<FORM ACTION=\"http://w.cz/s.php\" ACCEPT-CHARSET=\"utf-8\" ENCTYPE=\"text/plain\" METHOD=\"post\" NAME=\"f\" TARGET=\"_self\" CLASS=\"c\" STYLE=\"s\">"
                                        + NL + inputs + "abc" + NL + "</FORM>");
        // Clearing the method leaves a bare FORM start tag.
        QTest::newRow("form no method") << "frmHform" << "cboMethods=" << x("<FORM>" + NL + inputs + "abc" + NL + "</FORM>");

        // INPUT: the type "text" at start; fields of hidden groups are written when they hold text.
        QTest::newRow("input empty") << "frmHinput" << "" << x(R"(   <INPUT TYPE="text">)");
        // The image address belongs to a hidden group for the type "text", yet it is written as
        // SRC because it holds text.
        QTest::newRow("input text with image address") << "frmHinput" << "cboUrl=b.gif\ntxtName=q"
                                                       << x(R"(   <INPUT NAME="q" SRC="b.gif" TYPE="text">)");
        // The attributes come in alphabetical order. CHECKED and DISABLED are written without
        // values.
        QTest::newRow("input full") << "frmHinput"
                                    << "cboAccesskey=K\ncboAccept=image/png\ncboAlign=top\ntxtAlt=alt\nchkChecked=1\ntxtClass=c\n"
                                       "chkDisabled=1\ntxtId=i\ntxtMaxlength=9\ntxtName=n\ntxtSize=4\ncboHref=http://\ncboUrl=w.cz/b.gif\n"
                                       "txtStyle=s\ntxtTabindex=2\ntxtTitle=t\ncboType=image\ntxtValue=v"
                                    << x("   <INPUT ACCESSKEY=\"K\" ACCEPT=\"image/png\" ALIGN=\"top\" ALT=\"alt\" CHECKED CLASS=\"c\" DISABLED ID=\"i\" MAXLENGTH=\"9\" NAME=\"n\" SIZE=\"4\" SRC=\"http://w.cz/b.gif\" STYLE=\"s\" TABINDEX=\"2\" TITLE=\"t\" TYPE=\"image\" VALUE=\"v\">");

        // SELECT: NAME always; an empty list puts "</SELECT>" right after the line break.
        QTest::newRow("select empty") << "frmHselect" << "" << x("<SELECT NAME=\"\">" + NL + "</SELECT>");
        // The collected option lines go between the SELECT line and its end tag. The group class
        // alone adds nothing outside a group.
        QTest::newRow("select full") << "frmHselect"
                                     << "txtName=n\ntxtId=i\ntxtSize=3\nchkMultiple=1\ntxtClass=c\ntxtStyle=s\ntxtGroupClass=g\n"
                                        "rtbSelect=   <OPTION>a</OPTION>{NL}"
                                     << x(R"(<SELECT NAME="n" ID="i" SIZE="3" MULTIPLE CLASS="c" STYLE="s">)" + NL
                                          + "   <OPTION>a</OPTION>" + NL + "</SELECT>");

        // TEXTAREA: NAME always, COLS 40 and ROWS 5 at start.
        QTest::newRow("textarea empty") << "frmHtextarea" << ""
                                        << x(R"(<TEXTAREA NAME="" COLS="40" ROWS="5">abc</TEXTAREA>)");
        // Emptying the columns field drops COLS; the rows field replaces the starting 5.
        QTest::newRow("textarea full") << "frmHtextarea"
                                       << "txtName=n\ntxtId=i\ntxtCols=\ntxtRows=8\ncboAccesskey=Z\ntxtTabindex=1\ntxtClass=c\ntxtStyle=s"
                                       << x(R"(<TEXTAREA NAME="n" ID="i" ROWS="8" ACCESSKEY="Z" TABINDEX="1" CLASS="c" STYLE="s">abc</TEXTAREA>)");
    }
    // runOn returns whether it inserted anything. Insertion must be exactly the case where the
    // text changed, and it must focus the editor once.
    void output()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        const SpecFn spec = specOf(dialog);
        QVERIFY(spec);
        StringEditor ed(QStringLiteral("x[abc]y"));
        const bool inserted = runOn(spec(), fieldsOf(fields), QStringLiteral("abc"), ed);
        QCOMPARE(ed.marked(), expected);
        QCOMPARE(inserted, expected != QLatin1String("x[abc]y"));
        QCOMPARE(ed.focusCalls, inserted ? 1 : 0);
    }

    // The list dialog: each option's opening and closing tag; items collected by "LI".
    void listBuilder_data()
    {
        // Option i selects opens[i]. Options 0 to 2 build UL lists and 3 to 7 build OL lists.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        const char *opens[] = {R"(<UL TYPE="circle")", R"(<UL TYPE="disc")", R"(<UL TYPE="square")", R"(<OL TYPE="A")",
                               R"(<OL TYPE="a")",      R"(<OL TYPE="1")",    R"(<OL TYPE="I")",      R"(<OL TYPE="i")"};
        for (int i = 0; i < 8; ++i)
            QTest::addRow("option %d", i) << i << QString::fromLatin1(opens[i])
                                          << QString::fromLatin1(i < 3 ? "</UL>" : "</OL>");
    }
    void listBuilder()
    {
        QFETCH(int, option);
        QFETCH(QString, open);
        QFETCH(QString, close);
        // A saved selection is given only to show that the list dialog ignores it.
        auto d = make(QStringLiteral("frmBullets"), QStringLiteral("ignored"));
        auto *o = d->widget<QRadioButton>(QStringLiteral("optType%1").arg(option));
        QVERIFY(o);
        o->click();
        auto *item = d->widget<RichTextBox>(QStringLiteral("rtbBullets"));
        auto *li = d->widget<QPushButton>(QStringLiteral("cmdLi"));
        QVERIFY(item && li);
        item->setText(QStringLiteral("one"));
        // Clicking the item button moves the box's text into the collected list as one LI and
        // empties the box.
        li->click();
        QCOMPARE(d->value(QStringLiteral("rtbBullets")), QString());
        // A CRLF inside an item is kept inside its LI.
        item->setText(QStringLiteral("two\r\nlines"));
        li->click();
        d->setValue(QStringLiteral("txtClass"), QStringLiteral("c"));
        // The list replaces the selection; the saved selection is not used.
        QCOMPARE(after(*d), "x" + open + R"( CLASS="c">)" + NL + "   <LI>one</LI>" + NL + "   <LI>two" + NL + "lines</LI>" + NL
                                + close + NL + "|y");
    }
    // With nothing collected the list still gets one empty LI, and the disc bullet is chosen at
    // start.
    void listWithoutItems()
    {
        auto d = make(QStringLiteral("frmBullets"));
        QVERIFY(d->widget<QRadioButton>(QStringLiteral("optType1"))->isChecked());   // disc at start
        QCOMPARE(after(*d), "x<UL TYPE=\"disc\">" + NL + "   <LI></LI>" + NL + "</UL>" + NL + "|y");
    }

    // MAP: "Přidat oblast" writes the area fields at the caret of the collected areas.
    void mapCollectsAreas()
    {
        // The area button writes an AREA line from the current fields into the collected areas.
        // The fields are not cleared, so the second area repeats the first one's COORDS.
        auto d = make(QStringLiteral("frmHmap"), QStringLiteral("abc"));
        d->setValue(QStringLiteral("txtMap"), QStringLiteral("m"));
        d->setValue(QStringLiteral("cboUrl"), QStringLiteral("a.htm"));
        d->setValue(QStringLiteral("txtCoords"), QStringLiteral("0,0,9,9"));
        auto *add = d->widget<QPushButton>(QStringLiteral("cmdAdd"));
        QVERIFY(add);
        add->click();
        d->setValue(QStringLiteral("cboUrl"), QStringLiteral("b.htm"));
        d->setValue(QStringLiteral("cboShape"), QStringLiteral("poly"));
        d->setValue(QStringLiteral("chkNohref"), QStringLiteral("1"));
        d->setValue(QStringLiteral("txtTarget"), QStringLiteral("f"));
        d->setValue(QStringLiteral("txtAlt"), QStringLiteral("B"));
        // The second area adds NOHREF, TARGET, ALT and a "poly" shape; the first kept the starting
        // "rect" shape.
        add->click();
        QCOMPARE(after(*d), "x<MAP NAME=\"m\">" + NL + R"(   <AREA COORDS="0,0,9,9" HREF="a.htm" SHAPE="rect">)" + NL
                                + R"(   <AREA ALT="B" COORDS="0,0,9,9" HREF="b.htm" NOHREF SHAPE="poly" TARGET="f">)" + NL
                                + "abc</MAP>|y");
    }

    // SELECT: the two toggles open and close a group and an item in the collected list.
    void selectToggles()
    {
        // Group and option are checkable buttons. The first click writes the start tag into the
        // collected list and the second writes the end tag.
        auto d = make(QStringLiteral("frmHselect"));
        auto *group = d->widget<QPushButton>(QStringLiteral("chkGroup"));
        auto *option = d->widget<QPushButton>(QStringLiteral("chkOption"));
        auto *list = d->widget<RichTextBox>(QStringLiteral("rtbSelect"));
        QVERIFY(group && option && list);
        d->setValue(QStringLiteral("txtName"), QStringLiteral("s"));
        d->setValue(QStringLiteral("txtGroupClass"), QStringLiteral("g"));
        // The group start tag always carries LABEL, here empty, and takes its CLASS from the group
        // class field.
        group->click();   // open, LABEL always
        d->setValue(QStringLiteral("txtValue"), QStringLiteral("1"));
        d->setValue(QStringLiteral("txtOptionLabel"), QStringLiteral("L"));
        d->setValue(QStringLiteral("chkSelected"), QStringLiteral("1"));
        d->setValue(QStringLiteral("txtOptionClass"), QStringLiteral("o"));
        // Opens an option with the current label, value, selected flag and class. The text set in
        // the list becomes its content, and the second click closes it.
        option->click();
        list->setSelText(QStringLiteral("Jedna"));
        option->click();
        QVERIFY(!option->isChecked());
        // Clearing three fields leaves only the value "1" for the second option.
        d->setValue(QStringLiteral("txtOptionLabel"), QString());
        d->setValue(QStringLiteral("chkSelected"), QString());
        d->setValue(QStringLiteral("txtOptionClass"), QString());
        option->click();
        list->setSelText(QStringLiteral("Dvě"));
        option->click();
        group->click();
        QVERIFY(!group->isChecked());
        QCOMPARE(after(*d), "x<SELECT NAME=\"s\">" + NL + R"(<OPTGROUP LABEL="" CLASS="g">)" + NL
                                + R"(   <OPTION LABEL="L" VALUE="1" SELECTED CLASS="o">Jedna</OPTION>)" + NL
                                + R"(   <OPTION VALUE="1">Dvě</OPTION>)" + NL + "</OPTGROUP>" + NL + "</SELECT>|y");
    }

    // INPUT: the type shows its group; the commands prepare the dialog with their type.
    void inputTypeGroups_data()
    {
        // "shown" lists, space-separated, which frames and the accept box must be visible for that
        // type.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");   // frames and the accept field shown
        QTest::newRow("text") << "mHFItext" << "text" << "frFileTextPassword";
        QTest::newRow("password") << "mHFIpassword" << "password" << "frFileTextPassword";
        QTest::newRow("file") << "mHFIfile" << "file" << "frFileTextPassword cboAccept";
        QTest::newRow("checkbox") << "mHFIcheckbox" << "checkbox" << "frCheckRadio";
        QTest::newRow("radio") << "mHFIradio" << "radio" << "frCheckRadio";
        QTest::newRow("image") << "mHFIimage" << "image" << "frImage";
        QTest::newRow("submit") << "mHFIsubmit" << "submit" << "";
        QTest::newRow("hidden") << "mHFIhidden" << "hidden" << "";
    }
    void inputTypeGroups()
    {
        QFETCH(QString, command);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        auto d = make(QStringLiteral("frmHinput"));
        // Preparing the dialog with the command's entry sets the type in cboType. The dialog is
        // shown because isVisible is false for widgets of an unshown window.
        const Tags::TagCommand *cmd = Tags::find(command);
        QVERIFY(cmd);
        d->spec().prepare(*d, *cmd);
        d->show();
        QCOMPARE(d->value(QStringLiteral("cboType")), type);
        const QStringList parts{QStringLiteral("frFileTextPassword"), QStringLiteral("frCheckRadio"), QStringLiteral("frImage"),
                                QStringLiteral("cboAccept")};
        for (const QString &p : parts) {
            QWidget *w = d->widget<QWidget>(p);
            QVERIFY2(w, qPrintable(p));
            // An empty "shown" splits to one empty string, so every part must be hidden.
            QCOMPARE(w->isVisible(), shown.split(QLatin1Char(' ')).contains(p));
        }
        // Choosing another type in the box follows the same rule.
        d->setValue(QStringLiteral("cboType"), QStringLiteral("checkbox"));
        // Changing the type in the box shows the check and radio frame and hides the image frame.
        QVERIFY(d->widget<QWidget>(QStringLiteral("frCheckRadio"))->isVisible());
        QVERIFY(!d->widget<QWidget>(QStringLiteral("frImage"))->isVisible());
    }

    // IMG: "..." previews the chosen picture (any format the image plug-ins read)
    // and takes its size; the address becomes the path.
    void imagePreview_data()
    {
        // The upper-case name checks that the extension's case does not stop the picture from
        // being read.
        QTest::addColumn<QString>("file");
        QTest::newRow("png") << "pic.png";
        QTest::newRow("jpg") << "pic.jpg";
        QTest::newRow("bmp upper case") << "PIC.BMP";
    }
    // The script answers the open-file request with a 37×21 picture. Exactly one request is
    // expected. The dialog takes the path, reads the height and width from the picture, and shows
    // a preview of that size.
    void imagePreview()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QImage img(37, 21, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(path));
        auto d = make(QStringLiteral("frmHimg"));
        Dialogs::Script script;
        script.openAnswers = {path};
        d->widget<QToolButton>(QStringLiteral("cmdUrl"))->click();
        QCOMPARE(script.requests(Dialogs::Kind::OpenFile).size(), 1);
        QCOMPARE(d->value(QStringLiteral("cboUrl")), path);
        QCOMPARE(d->value(QStringLiteral("txtHeight")), QStringLiteral("21"));
        QCOMPARE(d->value(QStringLiteral("txtWidth")), QStringLiteral("37"));
        auto *pic = d->widget<QLabel>(QStringLiteral("imgPreview"));
        QVERIFY(pic);
        QCOMPARE(pic->pixmap().size(), QSize(37, 21));
    }
    // A file that is not a picture still gives its path as the address. The width keeps its old
    // value and the preview stays empty.
    void imagePreviewOfNoPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.gif"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        auto d = make(QStringLiteral("frmHimg"));
        d->setValue(QStringLiteral("txtWidth"), QStringLiteral("5"));
        Dialogs::Script script;
        script.openAnswers = {path};
        d->widget<QToolButton>(QStringLiteral("cmdUrl"))->click();
        QCOMPARE(d->value(QStringLiteral("cboUrl")), path);   // the address is taken all the same
        QCOMPARE(d->value(QStringLiteral("txtWidth")), QStringLiteral("5"));
        QVERIFY(d->widget<QLabel>(QStringLiteral("imgPreview"))->pixmap().isNull());
    }

    // Each dialog is known to the kit by the catalogue's name, with its caption,
    // lifetime, class/style targets, and help pages that exist.
    void registeredWithHelp_data()
    {
        // Captions begin with two spaces. "hidden" is whether the spec's lifetime is
        // Lifetime::Hidden. Pages are listed in the order of the help buttons.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("a") << "frmHa" << "  A" << true << QStringList{"a.htm"};
        QTest::newRow("span") << "frmHspan" << "  SPAN" << true << QStringList{"span.htm"};
        QTest::newRow("img") << "frmHimg" << "  IMG" << true << QStringList{"img.htm"};
        QTest::newRow("map") << "frmHmap" << "  MAP" << false << QStringList{"area.htm", "map.htm"};
        QTest::newRow("area") << "frmHarea" << "  AREA" << false << QStringList{"area.htm"};
        QTest::newRow("list") << "frmBullets" << "  HTML odrážkový seznam" << false << QStringList{"ul.htm", "ol.htm"};
        QTest::newRow("form") << "frmHform" << "  FORM" << true << QStringList{"form.htm"};
        QTest::newRow("input") << "frmHinput" << "  INPUT" << false << QStringList{"input.htm"};
        QTest::newRow("select") << "frmHselect" << "  SELECT" << false
                                << QStringList{"select.htm", "optgroup.htm", "option.htm"};
        QTest::newRow("textarea") << "frmHtextarea" << "  TEXTAREA" << true << QStringList{"textarea.htm"};
    }
    // The help pages must match in order and exist in the source tree's help folder. At least one
    // catalogue command must name the dialog.
    void registeredWithHelp()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(bool, hidden);
        QFETCH(QStringList, pages);
        const Spec s = specFor(dialog);
        QCOMPARE(s.name, dialog);
        QCOMPARE(s.caption, caption);
        QCOMPARE(s.lifetime == Lifetime::Hidden, hidden);
        QStringList help;
        for (const HelpButton &b : s.help)
            help << b.page;
        QCOMPARE(help, pages);
        for (const QString &p : pages)
            QVERIFY2(QFile::exists(QStringLiteral(VARNEL_SOURCE_DIR "/help/html/") + p), qPrintable(p));
        // Some catalogue command opens it.
        bool named = false;
        // Once named is true the || skips the comparison; the loop still runs to the end.
        for (const Tags::TagCommand &c : Tags::catalogue())
            named = named || c.dialog == dialog;
        QVERIFY(named);
    }
    // With webpro on, each command of the catalogue opens its dialog (the INPUT
    // dialog prepared with the command's type, SELECT on the command's tab), which
    // wraps the selection of the command; the format toolbar's bullet button opens
    // the list dialog in a web document.
    void commandsOpenTheirDialogs()
    {
        // Dialog requests go to the extra handler. For each TagDialog it records the name, plus
        // "selection/type" and the tab index if there are tabs. It accepts SPAN with class "x" and
        // rejects all others.
        AppFixture f;
        f.start();
        f.main->settings().WebMode = true;
        DocWindow *w = f.docs().newDocument();
        QVERIFY(w);
        QStringList opened;
        QString seen;
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            auto *d = qobject_cast<TagDialog *>(r.window);
            if (r.kind != Dialogs::Kind::Window || !d)
                return QVariant();
            opened << d->objectName();
            // Only the first dialog opened per command is recorded. With opened cleared each
            // round, the compare also proves exactly one dialog opened.
            seen = d->selection() + QLatin1Char('/') + d->value(QStringLiteral("cboType"));
            if (auto *tabs = d->findChild<QTabWidget *>())
                seen += QString::number(tabs->currentIndex());
            if (d->objectName() == QLatin1String("frmHspan")) {
                d->setValue(QStringLiteral("txtClass"), QStringLiteral("x"));
                d->accept();
                return int(QDialog::Accepted);
            }
            d->reject();
            return int(QDialog::Rejected);
        };
        // Web mode is set first; triggering the webpro button must then turn WebProMode on.
        f.main->button(QStringLiteral("webpro"))->trigger();
        QVERIFY(f.main->settings().WebProMode);
        // Each row is a command, the dialog it must open, and a piece of the recorded text. For
        // example, "/radio" means no saved selection and the type radio, and "/1" means the second
        // tab. An empty piece skips that check.
        const QList<QStringList> rows{
            {"mHAa", "frmHa", "abc/"},           {"mHAanchor", "frmHa", "abc/"},
            {"mHimg", "frmHimg", ""},            {"mHAMmap", "frmHmap", "abc/"},
            {"mHAMarea", "frmHarea", ""},        {"mHLUul", "frmBullets", ""},
            {"mHLOol", "frmBullets", ""},        {"mHFform", "frmHform", "abc/"},
            {"mHFIradio", "frmHinput", "/radio"}, {"mHFIfile", "frmHinput", "/file"},
            {"mHFSselect", "frmHselect", "/0"},  {"mHFSoptgroup", "frmHselect", "/1"},
            {"mHFSoption", "frmHselect", "/2"},  {"mHFtextarea", "frmHtextarea", "abc/"},
            {"mHspan", "frmHspan", "abc/"},
        };
        for (const QStringList &row : rows) {
            // Each round restores "xabcy" with "abc" selected, so every dialog sees the same
            // selection.
            w->rtbText->setText(QStringLiteral("xabcy"));
            w->rtbText->select(1, 3);
            opened.clear();
            QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), row[0]));
            QCOMPARE(opened, QStringList{row[1]});
            // The piece may be at either end: "abc/" starts the text and "/0" ends it after the
            // tab index. "/radio" also starts it when the INPUT dialog has tabs.
            if (!row[2].isEmpty())
                QVERIFY2(seen.startsWith(row[2]) || seen.endsWith(row[2]), qPrintable(row[0] + QLatin1Char(' ') + seen));
        }
        // The span was applied: one element around the selection, the caret behind it.
        QCOMPARE(w->rtbText->Text(), QStringLiteral("x<SPAN CLASS=\"x\">abc</SPAN>y"));
        // Only SPAN was accepted. The caret stands just before the final "y", behind the inserted
        // element.
        QCOMPARE(w->rtbText->SelStart(), int(w->rtbText->TextLen()) - 1);

        opened.clear();
        // The format toolbar's bullet button opens the list dialog and is left unchecked
        // afterwards.
        f.main->button(QStringLiteral("bullet"))->trigger();
        QCOMPARE(opened, QStringList{QStringLiteral("frmBullets")});
        QVERIFY(!f.main->button(QStringLiteral("bullet"))->isChecked());
        f.stop();
    }

    // The list dialog's three help buttons: <UL>, <OL> and its own page of the program's help.
    void listDialogHelpButtons()
    {
        // The three pages are copied into the program folder, using the backslash-separated names
        // passed to programPath. Any old copy is removed first because QFile::copy does not
        // overwrite.
        const QStringList pages{QStringLiteral("/help/html/ul.htm"), QStringLiteral("/help/html/ol.htm"),
                                QStringLiteral("/help/default/bullets.htm")};
        for (const QString &p : pages) {
            const QString copy = Paths::programPath(QString(p).replace(QLatin1Char('/'), QLatin1Char('\\')));
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::remove(copy);
            QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR) + p, copy));
        }
        auto d = make(QStringLiteral("frmBullets"));
        // The capture records the pages the buttons open, in click order.
        ShellOpener::Capture shell;
        const QStringList buttons{QStringLiteral("cmdHelp"), QStringLiteral("cmdHelp2"), QStringLiteral("cmdHelp3")};
        for (const QString &b : buttons) {
            auto *button = d->widget<QToolButton>(b);
            QVERIFY2(button, qPrintable(b));
            button->click();
        }
        QCOMPARE(shell.opened.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(shell.opened.at(i).endsWith(pages.at(i)), qPrintable(shell.opened.at(i)));
        // The tool tips name the two list elements.
        QCOMPARE(d->widget<QToolButton>(QStringLiteral("cmdHelp"))->toolTip(), QStringLiteral("Nápověda <UL>"));
        QCOMPARE(d->widget<QToolButton>(QStringLiteral("cmdHelp2"))->toolTip(), QStringLiteral("Nápověda <OL>"));
        // Its buttons read "&Použít" and "&Zavřít".
        QCOMPARE(d->widget<QPushButton>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&Použít"));
        QCOMPARE(d->widget<QPushButton>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Zavřít"));
    }

    // Pictures of the dialogs for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb).
    void screenshots()
    {
        // Runs only when VARNEL_SHOT_DIR is set; otherwise the test is skipped.
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        QTemporaryDir tmp;
        // A colour gradient so the image dialog's preview shows a visible picture.
        QImage picture(520, 300, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        const QString path = tmp.filePath(QStringLiteral("obrazek.png"));
        QVERIFY(picture.save(path));
        for (const QString &name : {QStringLiteral("frmHa"), QStringLiteral("frmHspan"), QStringLiteral("frmHimg"),
                                    QStringLiteral("frmHmap"), QStringLiteral("frmHarea"), QStringLiteral("frmBullets"),
                                    QStringLiteral("frmHform"), QStringLiteral("frmHinput"), QStringLiteral("frmHselect"),
                                    QStringLiteral("frmHtextarea")}) {
            auto d = make(name);
            // For IMG, a picture is chosen through the file button so the preview is filled.
            if (name == QLatin1String("frmHimg")) {
                Dialogs::Script script;
                script.openAnswers = {path};
                d->widget<QToolButton>(QStringLiteral("cmdUrl"))->click();
            }
            // For INPUT, the type "file" shows its group and the accept box.
            if (name == QLatin1String("frmHinput")) {
                d->setValue(QStringLiteral("cboType"), QStringLiteral("file"));
            }
            // After showing, short waits let the window paint. Every tab page is then grabbed to
            // "name_i.png". A dialog without tabs gives one picture, numbered 0.
            d->show();
            QTest::qWait(100);
            auto *tabs = d->findChild<QTabWidget *>();
            const int pages = tabs ? tabs->count() : 1;
            for (int i = 0; i < pages; ++i) {
                if (tabs)
                    tabs->setCurrentIndex(i);
                QTest::qWait(50);
                d->grab().save(dir + QStringLiteral("/%1_%2.png").arg(name).arg(i));
            }
        }
    }
};

// Registers the class with the test registry; the moc include supplies its Q_OBJECT code.
VARNEL_TEST(TestBodyDialogs)
#include "tst_bodydialogs.moc"
