#pragma once
// The tag dialog kit: every tag dialog of the web window ("  HR", "  TABLE",
// "  IMG", ...) is a table of fields plus a function that builds its output.
// The kit lays the fields out, wires their behaviour (address rows with scheme
// box and history, target pairs, colour buttons, number filters, media type
// lists, style and class "..." buttons, help buttons), writes attributes, inserts
// the output into the active document in steps, keeps or destroys the dialog on
// closing, and registers it with the tag catalogue so that the catalogue's
// commands open it while WebProMode is on.
//
// ---------------------------------------------------------------------------
// Writing a dialog (see src/web/frmhhr.cpp for a complete small one, and
// src/web/frmhtable.cpp for a builder with tabs and a body box):
//
//   TagKit::Spec frmHhrSpec()
//   {
//       using namespace TagKit;
//       Spec s;
//       s.name = QStringLiteral("frmHhr");          // the catalogue's dialog column
//       s.caption = QStringLiteral("  HR");
//       s.lifetime = Lifetime::Hidden;              // or Lifetime::Destroyed
//       s.help = {{QStringLiteral("hr.htm")}};      // help/html/hr.htm, tooltip "Nápověda"
//       s.fields = {
//           combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání:"), QStringLiteral("ALIGN"),
//                 {QString(), QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")}),
//           number(QStringLiteral("txtSize"), QStringLiteral("Tloušťka čáry:"), QStringLiteral("SIZE"), QStringLiteral("1")),
//           number(QStringLiteral("txtWidth"), QStringLiteral("Šířka čáry:"), QStringLiteral("WIDTH")),
//           check(QStringLiteral("chkNoshade"), QStringLiteral("Vypnutí stínu"), QStringLiteral("NOSHADE")),
//           cssClass(7), cssStyle(7),
//       };
//       s.output = [](TagDialog &d) {
//           return QStringList{QStringLiteral("<HR") + d.attrs(QStringLiteral("ALIGN NOSHADE SIZE WIDTH CLASS STYLE")),
//                              QStringLiteral(">")};
//       };
//       return s;
//   }
//
// Output: s.output returns the steps; each step replaces the editor's selection
// and leaves the caret behind it (the insertion rule), the caret ends behind the
// last step, the editor gets the focus, and the whole insertion is one undo
// step.  An empty list means "close without inserting".  d.selection() is
// SavedSelection (the text selected when the command ran).  Dialogs that place
// their output relative to "</HEAD>" or "<BODY>" set s.apply instead, which gets
// the editor itself (Tags::TagEditor: findAndSelect, replaceSelection) and
// returns whether it inserted; TagKit::insertSteps(ed, steps) helps there.
//
// Attribute writer (d.attrs / TagKit::attribute):
//   d.attrs("ALIGN NOSHADE SIZE") writes, in that order, each named attribute
//   by the attribute rule: " NAME="value"" when the field is not empty, nothing
//   when it is empty; a check box writes " NOSHADE" when ticked.  A token ending
//   in "!" is written always, even empty (" SRC=""").  A token is first looked up
//   as a field's objectName ("cboTrAlign"), then as a field's attribute ("ALIGN",
//   the first field with it).  Address rows give scheme + address, a target
//   pair gives the combo's text or else the text box's (attribute "TARGET").
//   Values are written unchanged, nothing is escaped.
//
// Values of fields: d.value("txtSize") (address row by its address box name or
// attribute; target pair by "cboTarget" or "TARGET"; check box "1" or ""; text
// boxes of kind memo with CR LF line ends), d.setValue(name, text) (check box:
// non-empty ticks it), d.widget<QLineEdit>("txtSize") for the control itself.
//
// Extra widgets and behaviour: s.setup(d) runs once after the fields are built
// (connect signals, add a preview with d.addWidget(...), d.addRow(...)); s.prepare
// (d, cmd) runs at every opening with the catalogue command that opened it (the
// INPUT dialog sets its type there).  Field kind custom() takes a function that
// makes any widget for one row.  A dialog class of its own may derive from
// TagDialog: set s.create to make it.
//
// Layout: fields stack in one column of label | control | buttons.  tab("Řádek")
// starts a tab page (the first tab() turns the dialog into a tab widget),
// group("Barva odkazů") starts a framed group, endGroup() closes it.
//
// Lifetime: Lifetime::Hidden dialogs are made on first opening and only hidden
// when closed (OK or cancel alike), so their fields keep their values until the
// program ends; Lifetime::Destroyed dialogs are deleted when closed and open
// with their fields as designed.
//
// Style and class: cssClass(n)/cssStyle(n) add "Třída kaskádového stylu:"
// txtClass / "Kaskádový styl:" txtStyle (attributes CLASS / STYLE; for a second
// set in one dialog pass other names) with "..." buttons that set ClassTarget /
// StyleTarget to n and open the dialog registered with the catalogue as
// "frmHclass" (or "classEditor") / "frmHstyle" (or "styleBuilder"); while none is
// registered the button is disabled with a tooltip saying so.  The opener gets a
// Tags::TagCommand whose id is the asking dialog's name ("frmHtable"), dialog the
// builder's name and arg the field number n: the style builder shows only its
// button "Vložit do dialogu pole: STYLE=" for such an opening.  The style builder
// and class editor hand their result back with TagKit::deliverStyle(n, text) /
// deliverClass(n, text): only a live dialog with that field receives it (a
// destroyed dialog receives nothing; the open dialog comes before hidden ones).
//
// Registration: each dialog file exposes its `TagKit::Spec frmXxxSpec()` in its
// header; add one line `TagKit::add(frmXxxSpec);` (and the #include) to
// src/web/tagdialoglist.cpp.  The main window calls TagKit::registerAll once;
// from then on the catalogue's commands naming "frmXxx" open it while webpro is
// on (Tags::registerDialog).
//
// Testing: TagKit::runOn(spec, fields, selection, editor) makes the dialog
// without a window around it, sets the fields, presses "&Použit" against the
// editor (tests/web/stringeditor.h) and destroys it; tests/web/tagdialogcase.h
// wraps that as a table of cases: fields set -> exact text and caret.
// ---------------------------------------------------------------------------
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "tagcatalogue.h"

class DocumentHost;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QTabWidget;
class QToolButton;

namespace TagKit {

class TagDialog;

enum class FieldKind {
    Text,      // QLineEdit txt...
    Number,    // QLineEdit whose typed keys are filtered (allowed chars + Backspace)
    Combo,     // editable QComboBox cbo... with a fixed list
    List,      // drop-down QComboBox, no typing
    Check,     // QCheckBox chk...; attribute written as a bare word
    Address,   // scheme box + address box + "..." (Procházet)
    Target,    // cboTarget + txtTarget, attribute TARGET
    Color,     // QLineEdit + colour button (+ swatch label)
    File,      // QLineEdit + "..." without a scheme box (path with "/")
    Memo,      // RichTextBox (plain) in the web editor's font
    Class,     // "Třída kaskádového stylu:" + "..." (class editor)
    Style,     // "Kaskádový styl:" + "..." (style builder)
    Custom,    // any widget made by make()
    Tab,       // layout marker: a new tab page
    Group,     // layout marker: a framed group
    EndGroup,  // layout marker
};

// The "..." filters, in the "description|pattern|..." form.
QString pageFilter();     // pages, links, frames, forms, applets, objects, areas, table cell file
QString scriptFilter();
QString imageFilter();
QString soundFilter();
QString anyFilter();      // "Všechny soubory (*.*)|*.*"

// The media type lists, each with its empty first entry (trimmed entries).
const QStringList &mimeShort();   // 131 entries
const QStringList &mimeLong();    // 257 entries

inline const QString Digits = QStringLiteral("0123456789");

struct Field {
    FieldKind kind = FieldKind::Text;
    QString name;          // objectName of the main control (address row: its address box)
    QString label;         // Czech label; check box: its caption
    QString attr;          // attribute this field writes; empty: none
    QStringList choices;   // combo/list entries; address row: its schemes
    QString initial;       // text when the dialog is made
    QString allowed;       // number fields: characters that may be typed
    QString filter;        // address/file rows: "..." filter; empty: no "..." button
    QString scheme;        // address row: objectName of the scheme box ("cboHref")
    QString button;        // objectName of the "..." / colour / style button ("cmdUrl")
    QString tooltip;       // "..." tooltip (default "Procházet")
    QString swatch;        // colour field: objectName of its swatch label; empty: none
    int target = -1;       // class/style: StyleTarget/ClassTarget number
    int minHeight = 0;     // memo: least height in pixels
    std::function<QWidget *(TagDialog &)> make;   // custom: makes the row's widget
};

// ---- field makers -------------------------------------------------------
Field text(const QString &name, const QString &label, const QString &attr = QString(),
           const QString &initial = QString());
Field number(const QString &name, const QString &label, const QString &attr = QString(),
             const QString &initial = QString(), const QString &allowed = Digits);
Field combo(const QString &name, const QString &label, const QString &attr, const QStringList &choices,
            const QString &initial = QString());
Field list(const QString &name, const QString &label, const QString &attr, const QStringList &choices,
           const QString &initial = QString());
Field check(const QString &name, const QString &label, const QString &word);
// schemes e.g. {"", "http://", "ftp://"}; names default to cboHref/cboUrl/cmdUrl.
Field address(const QString &label, const QString &attr, const QStringList &schemes,
              const QString &filter = pageFilter(), const QString &scheme = QStringLiteral("cboHref"),
              const QString &url = QStringLiteral("cboUrl"), const QString &button = QStringLiteral("cmdUrl"));
Field target(const QString &label = QStringLiteral("Cílové okno:"));
// swatch: objectName of a colour label beside the field ("lblBgcolor"); empty: none.
Field color(const QString &name, const QString &label, const QString &attr, const QString &swatch = QString());
Field file(const QString &name, const QString &label, const QString &attr, const QString &filter,
           const QString &button = QStringLiteral("cmdFile"));
Field memo(const QString &name, const QString &label = QString(), int minHeight = 80);
Field cssClass(int target, const QString &name = QStringLiteral("txtClass"),
               const QString &label = QStringLiteral("Třída kaskádového stylu:"));
Field cssStyle(int target, const QString &name = QStringLiteral("txtStyle"),
               const QString &label = QStringLiteral("Kaskádový styl:"));
// A media type combo box: the short or long list, writing attr.
Field mime(const QString &name, const QString &label, const QString &attr, bool longList,
           const QString &initial = QString());
Field custom(const QString &name, const QString &label, std::function<QWidget *(TagDialog &)> make);
Field tab(const QString &title);
Field group(const QString &title);
Field endGroup();

// ---- the dialog's description ------------------------------------------
enum class Lifetime { Hidden, Destroyed };

struct HelpButton {
    QString page;                                   // "hr.htm" below help/html
    QString tooltip = QStringLiteral("Nápověda");
};

struct Spec {
    QString name;                 // "frmHhr": catalogue dialog column, objectName
    QString caption;              // window title ("  HR")
    Lifetime lifetime = Lifetime::Destroyed;
    QList<Field> fields;
    QList<HelpButton> help;
    QString okText = QStringLiteral("&Použit");
    // The steps to insert; empty: close without inserting.
    std::function<QStringList(TagDialog &)> output;
    // Instead of output: inserts itself; true when it inserted.
    std::function<bool(TagDialog &, Tags::TagEditor &)> apply;
    std::function<void(TagDialog &)> setup;                              // once, after the fields
    std::function<void(TagDialog &, const Tags::TagCommand &)> prepare;  // at every opening
    std::function<TagDialog *(const Spec &, DocumentHost *)> create;     // a subclass of its own
    int minWidth = 420;
};

// The attribute rule: " NAME="value"" when value is not empty or always; else "".
QString attribute(const QString &name, const QString &value, bool always = false);
// A bare word: " WORD" when on.
QString flag(const QString &word, bool on);
// Runs steps through the insertion rule (each replaces the selection).
void insertSteps(Tags::TagEditor &ed, const QStringList &steps);

// The largest file a "..." button loads into a text field.
constexpr qint64 MaxLoadBytes = 16 * 1024 * 1024;
// Reads a text file for a text field: files above MaxLoadBytes are refused with
// a Czech message (Dialogs::message), unreadable ones leave *text unchanged.
bool loadTextFile(QWidget *parent, const QString &path, QString *text);

// ---- the dialog ----------------------------------------------------------
class TagDialog : public QDialog
{
    Q_OBJECT
public:
    TagDialog(const Spec &spec, DocumentHost *host, QWidget *parent = nullptr);
    ~TagDialog() override;

    const Spec &spec() const { return m_spec; }
    DocumentHost *host() const { return m_host; }

    QString value(const QString &nameOrAttr) const;
    void setValue(const QString &nameOrAttr, const QString &text);
    // The attributes named by tokens (space separated; "!" suffix: always).
    QString attrs(const QString &tokens) const;
    // SavedSelection (the host's, or the one a test set).
    QString selection() const;
    void setSelection(const QString &s) { m_selection = s; m_ownSelection = true; }

    template<class T> T *widget(const QString &name) const { return findChild<T *>(name); }

    // Layout for setup(): a row label | widget (spanning), or a widget over the
    // whole width of the current page, or a button beside OK/cancel.
    void addRow(const QString &label, QWidget *w);
    void addWidget(QWidget *w);
    void addBottomWidget(QWidget *w);

    // Presses "&Použit" against ed (tests, or the active document's editor).
    // Returns true when something was inserted.
    bool applyTo(Tags::TagEditor &ed);
    // Delivery from the style builder / class editor into field number n.
    bool receive(bool style, int n, const QString &text);
    // The style/class buttons follow whether a builder is registered.
    void refreshButtons();

public slots:
    void accept() override;   // "&Použit" on the active document, then close
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void build();
    void buildField(const Field &f);
    void wireAddress(const Field &f, QWidget *schemeBox, QWidget *urlBox);
    const Field *fieldFor(const QString &nameOrAttr) const;
    QString fieldValue(const Field &f) const;
    void browse(const Field &f);
    void pickColor(const Field &f);
    void openStyleOrClass(const Field &f);
    void finish(int result);

    Spec m_spec;
    DocumentHost *m_host;
    QString m_selection;
    bool m_ownSelection = false;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_page = nullptr;
    QGridLayout *m_grid = nullptr;      // the current page's or group's grid
    QGridLayout *m_pageGrid = nullptr;
    int m_row = 0, m_pageRow = 0;
    QHBoxLayout *m_bottom = nullptr;
    QVBoxLayout *m_main = nullptr;
};

// ---- the list of dialogs and their lives ---------------------------------
// Adds a dialog's description to the kit (src/web/tagdialoglist.cpp).
void add(Spec (*factory)());
// Every added dialog's description, made fresh.
QList<Spec> specs();
Spec specFor(const QString &name);   // empty name when none

// Registers every added dialog with the catalogue for this host; undone when
// context is destroyed.  Also closes the hidden dialogs then.
void registerAll(DocumentHost &h, QObject *context);
// Opens a dialog modally (through Dialogs::exec, so tests can work it): the
// hidden one that lives, or a new one.  Returns the dialog's result code.
int open(DocumentHost *h, const QString &name, const Tags::TagCommand &cmd);
// The dialog of that name while it lives (shown or hidden), else null.
TagDialog *live(const QString &name);
// Destroys every hidden dialog (program end).
void closeAll();

// Style builder / class editor results into field n of the live dialog that
// owns it; false (nothing happens) when no live dialog has it.
bool deliverStyle(int n, const QString &style);
bool deliverClass(int n, const QString &cls);

// ---- tests ------------------------------------------------------------------
struct FieldValue {
    QString name;
    QString value;
};
// Makes spec's dialog, sets values, applies it to ed with selection as
// SavedSelection, destroys it.  Returns whether it inserted.
bool runOn(const Spec &spec, const QList<FieldValue> &values, const QString &selection, Tags::TagEditor &ed);

} // namespace TagKit
