/*
 * Implements the CSS style builder dialog. Impl builds ten property tabs of labelled combos,
 * number boxes and colour fields, then a lower part with the rule box rtbStyle and the style sheet
 * box rtbCss; every field is later reached by its object name through value and setValue. "Použít"
 * turns the shown tab into declaration lines at the caret of rtbStyle. From there the declarations
 * go to the document as a STYLE= attribute, as CLASS= with a rule in a STYLE block, to a tag
 * dialog's STYLE field, or into rtbCss, which can be opened, saved and written out as a STYLE
 * block. prepare shows the output buttons that suit the caller, and refresh applies the enable
 * rules after each relevant change. A single window is created on demand by the registered
 * handlers and deleted when the registering context is destroyed.
 */
#include "frmhstyle.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/filecommands.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "web/tagcatalogue.h"
#include "web/editcombo.h"
#include "web/tagdialogkit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>
#include <memory>

namespace {

// Every declaration line ends in this CR LF pair; singleLine and the rule texts depend on this
// exact pair.
const QString NL = QStringLiteral("\r\n");
const QString BlockStart = QStringLiteral(
    "<STYLE TYPE=\"text/css\"><!-- /* Tato část kódu s tagem STYLE musí být umístěna v hlavičce dokumentu mezi tag HEAD */");
// asClass also searches the document for this text to find the end of an existing STYLE block.
const QString BlockEnd = QStringLiteral("--></STYLE>");

// The first unit is empty, so a number can be written without a unit. The percent sign is optional
// because the border width box leaves it out.
QStringList units(bool percent = true)
{
    QStringList u{QString(), QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("pt"),
                  QStringLiteral("px"), QStringLiteral("pc"), QStringLiteral("em"), QStringLiteral("ex")};
    if (percent)
        u << QStringLiteral("%");
    return u;
}

// The leading empty item lets a non-editable combo be left blank; declarations treats a blank
// value as "not given" and writes nothing for it.
QStringList withEmpty(std::initializer_list<const char *> items)
{
    QStringList l{QString()};
    for (const char *s : items)
        l << QString::fromUtf8(s);
    return l;
}

// No blank item is added here, so a non-editable combo built from this list always has a value.
QStringList listOf(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l << QString::fromUtf8(s);
    return l;
}

// A number field: digits and a decimal comma (or point), a spin button beside it
// that steps by one and stops at nought.
class NumberBox : public QAbstractSpinBox
{
public:
    // The width fits seven digit widths plus 34 pixels for the frame and the arrows.
    NumberBox()
    {
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setAccelerated(true);
        setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7 + 34);
    }
    QLineEdit *edit() const { return lineEdit(); }
    QString value() const { return lineEdit()->text(); }
    void setValue(const QString &t) { lineEdit()->setText(t); }

    // Only digits, commas and points pass, in any order and amount, so "" and "1,2.3" are both
    // Acceptable; no range or format is checked here.
    QValidator::State validate(QString &input, int &) const override
    {
        for (const QChar c : std::as_const(input))
            if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
                return QValidator::Invalid;
        return QValidator::Acceptable;
    }
    // An empty fixup leaves the text exactly as typed.
    void fixup(QString &) const override {}
    // A value that does not parse counts as 0. For example, "2,5" stepped up gives 3.5 and is
    // shown as "3,5" because the old text had a comma; "0,5" stepped down clamps to 0 and shows
    // "0"; an empty field stepped up shows "1".
    void stepBy(int steps) override
    {
        const QString t = value();
        double v = Css::cssNumber(t).toDouble();
        v = std::max(0.0, v + steps);
        QString s = QString::number(v, 'g', 10);
        if (t.contains(QLatin1Char(',')))
            s.replace(QLatin1Char('.'), QLatin1Char(','));
        lineEdit()->setText(s);
    }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled e = StepUpEnabled;
        // Up is always enabled; down is enabled only while the value is above zero, which matches
        // the clamp in stepBy.
        if (Css::cssNumber(value()).toDouble() > 0)
            e |= StepDownEnabled;
        return e;
    }
};

// The sample of a border style.
class BorderPreview : public QWidget
{
public:
    BorderPreview()
    {
        setObjectName(QStringLiteral("picBorderStyle"));
        setFixedSize(64, 40);
    }
    void setStyleName(const QString &s)
    {
        // "none" is treated like an empty name, so only the grey outline is painted; the property
        // mirrors the style that is drawn.
        m_style = s == QLatin1String("none") ? QString() : s;
        setProperty("borderStyle", m_style);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(190, 190, 190));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_style.isEmpty())
            return;
        // The sample is drawn 6 px inside the outline.
        const QRect r = rect().adjusted(6, 6, -7, -7);
        const QColor dark(40, 40, 40), light(225, 225, 225), mid(90, 90, 90);
        // Paints four strips w pixels thick: top and left in the first colour, then bottom and
        // right in the second. Because bottom and right are drawn last, they cover the shared
        // top-right and bottom-left corners.
        auto frame = [&](const QRect &box, const QColor &topLeft, const QColor &bottomRight, int w) {
            p.fillRect(QRect(box.left(), box.top(), box.width(), w), topLeft);
            p.fillRect(QRect(box.left(), box.top(), w, box.height()), topLeft);
            p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), bottomRight);
            p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), bottomRight);
        };
        if (m_style == QLatin1String("solid")) {
            frame(r, dark, dark, 3);
        } else if (m_style == QLatin1String("dashed") || m_style == QLatin1String("dotted")) {
            QPen pen(dark, 3, m_style == QLatin1String("dashed") ? Qt::DashLine : Qt::DotLine);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        } else if (m_style == QLatin1String("double")) {
            frame(r, dark, dark, 1);
            frame(r.adjusted(3, 3, -3, -3), dark, dark, 1);
        } else if (m_style == QLatin1String("groove")) {
            frame(r, mid, light, 2);
            frame(r.adjusted(2, 2, -2, -2), light, mid, 2);
        } else if (m_style == QLatin1String("ridge")) {
            frame(r, light, mid, 2);
            frame(r.adjusted(2, 2, -2, -2), mid, light, 2);
        } else if (m_style == QLatin1String("inset")) {
            frame(r, mid, light, 4);
        } else if (m_style == QLatin1String("outset")) {
            frame(r, light, mid, 4);
        }
    }

private:
    QString m_style;
};

// The sample of a list type: a circle, a disc, a square or the first numbers.
class ListPreview : public QWidget
{
public:
    ListPreview()
    {
        setObjectName(QStringLiteral("picListType"));
        setFixedHeight(24);
        setMinimumWidth(140);
    }
    void setType(const QString &t)
    {
        m_type = t;
        setProperty("sample", sample());
        update();
    }
    // circle, disc and square return their own name; the numbered types return their first four
    // marks; any other text, such as "none" or a typed value, gives an empty string because
    // QHash::value falls back to a default.
    QString sample() const
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("decimal"), QStringLiteral("1, 2, 3, 4 ...")},
            {QStringLiteral("lower-alpha"), QStringLiteral("a, b, c, d ...")},
            {QStringLiteral("lower-roman"), QStringLiteral("i, ii, iii, iv ...")},
            {QStringLiteral("upper-alpha"), QStringLiteral("A, B, C, D ...")},
            {QStringLiteral("upper-roman"), QStringLiteral("I, II, III, IV ...")},
        };
        if (m_type == QLatin1String("circle") || m_type == QLatin1String("disc") || m_type == QLatin1String("square"))
            return m_type;
        return texts.value(m_type);
    }

protected:
    // The three bullet types are drawn as a 10 px mark centred vertically; every other type draws
    // the sample text, which is empty for an unknown type.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect mark(4, height() / 2 - 5, 10, 10);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        if (m_type == QLatin1String("circle")) {
            p.drawEllipse(mark);
        } else if (m_type == QLatin1String("disc")) {
            p.setBrush(palette().color(QPalette::WindowText));
            p.drawEllipse(mark);
        } else if (m_type == QLatin1String("square")) {
            p.fillRect(mark, palette().color(QPalette::WindowText));
        } else {
            p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, sample());
        }
    }

private:
    QString m_type;
};

// Passes only key presses to the callback; its return value decides whether the event is consumed.
// Every other event goes to the base filter.
class KeyFilter : public QObject
{
public:
    KeyFilter(QObject *parent, std::function<bool(QKeyEvent *)> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            return m_f(static_cast<QKeyEvent *>(e));
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(QKeyEvent *)> m_f;
};

// Only an exact "#RRGGBB" after trimming is shown, in upper case; anything else, such as "", "red"
// or "#FFF", shows the none colour. The "color" property keeps the colour actually painted.
void paintSwatch(QLabel *l, const QString &code, const QColor &none)
{
    static const QRegularExpression re(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString t = code.trimmed();
    const QString c = re.match(t).hasMatch() ? t.toUpper() : none.name();
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c));
    l->setProperty("color", c);
}

// Packs red into the low byte, green into the next and blue into bits 16–23, so "#102030" gives
// 0x302010. Text that is not #RRGGBB gives 0, which the colour dialog receives as its starting
// colour.
int colorValue(const QString &html)
{
    static const QRegularExpression re(QStringLiteral("^#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch m = re.match(html.trimmed());
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toInt(nullptr, 16) | (m.captured(2).toInt(nullptr, 16) << 8)
           | (m.captured(3).toInt(nullptr, 16) << 16);
}

// The entries of the link history of a prefix; one empty entry when there are none.
QStringList historyOf(const QString &prefix)
{
    if (prefix != QLatin1String("http://"))
        return {QString()};
    bool ok = false;
    const QStringList lines = TextFile::readLines(Paths::readPath(QStringLiteral("\\data\\links\\http.txt")), &ok);
    if (!ok || lines.isEmpty())
        return {QString()};
    return lines;
}

} // namespace

// ---- helpers ------------------------------------------------------------------

namespace Css {

// No validation is done: " 1,5 " becomes "1.5", and text that is not a number passes through with
// only its commas changed.
QString cssNumber(const QString &typed)
{
    QString t = typed.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// Every run of three spaces is removed, not only the leading indent, and each CR LF becomes one
// space. For example, "   color: red;\r\n   margin: 0pt;\r\n" becomes "color: red; margin: 0pt; ".
QString singleLine(const QString &declarations)
{
    QString s = declarations;
    s.remove(QStringLiteral("   "));
    s.replace(NL, QStringLiteral(" "));
    return s;
}

// "Book Face" matches and stays unquoted. "Book Face 2" is quoted because a word starts with a
// digit. An apostrophe is escaped inside the quotes.
QString fontFamilyName(const QString &family)
{
    // A run of identifiers separated by single spaces needs no quotes.
    static const QRegularExpression plain(
        QStringLiteral("^-?[\\p{L}_][\\p{L}\\p{N}_-]*( -?[\\p{L}_][\\p{L}\\p{N}_-]*)*$"));
    if (plain.match(family).hasMatch())
        return family;
    QString q = family;
    q.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Maps a field name to its help page. helpButton takes the first row whose field matches, and a
// field that is not listed gets no help button; the tab value is not read by the code in this
// file.
const QList<HelpPage> &helpPages()
{
    static const QList<HelpPage> pages{
        {frmHstyle::Background, "cboUrl", "background-image.htm"},
        {frmHstyle::Background, "cboBackgroundRepeat", "background-repeat.htm"},
        {frmHstyle::Background, "cboBackgroundPosition", "background-position.htm"},
        {frmHstyle::Background, "txtBackgroundColor", "background-color.htm"},
        {frmHstyle::Background, "chkBackgroundAttachment", "background-attachment.htm"},
        {frmHstyle::Border, "cboBorder", "border.htm"},
        {frmHstyle::Border, "cboBorderStyleC", "border-style.htm"},
        {frmHstyle::Border, "txtBorderColor", "border-color.htm"},
        {frmHstyle::Border, "cboBorderWidthC", "border-width.htm"},
        {frmHstyle::Font, "cboFontFamily", "font-family.htm"},
        {frmHstyle::Font, "cboFontsize", "font-size.htm"},
        {frmHstyle::Font, "txtColor", "color.htm"},
        {frmHstyle::Font, "cboFontVariant", "font-variant.htm"},
        {frmHstyle::Font, "cboFontWeight", "font-weight.htm"},
        {frmHstyle::Font, "cboFontStyle", "font-style.htm"},
        {frmHstyle::Font, "cboTextDecoration", "text-decoration.htm"},
        {frmHstyle::List, "cboLurl", "list-style-image.htm"},
        {frmHstyle::List, "cboListPosition", "list-style-position.htm"},
        {frmHstyle::List, "cboListType", "list-style-type.htm"},
        {frmHstyle::Spacing, "cboMargin", "margin.htm"},
        {frmHstyle::Spacing, "cboPadding", "padding.htm"},
        {frmHstyle::Text, "txtLetterSpacing", "letter-spacing.htm"},
        {frmHstyle::Text, "txtWordSpacing", "word-spacing.htm"},
        {frmHstyle::Text, "txtLineHeight", "line-height.htm"},
        {frmHstyle::Text, "txtTextIndent", "text-indent.htm"},
        {frmHstyle::Text, "cboTextAlign", "text-align.htm"},
        {frmHstyle::Text, "cboVerticalAlign", "vertical-align.htm"},
        {frmHstyle::Text2, "cboTextTransform", "text-transform.htm"},
        {frmHstyle::Size, "txtHeight", "height.htm"},
        {frmHstyle::Size, "txtWidth", "width.htm"},
        {frmHstyle::Size, "cboOverflow", "overflow.htm"},
        {frmHstyle::Position, "cboPosition", "position.htm"},
        {frmHstyle::Position, "cboSize", "bottom.htm"},
        {frmHstyle::Position, "txtZindex", "z-index.htm"},
        {frmHstyle::Other, "cboClear", "clear.htm"},
        {frmHstyle::Other, "cboDisplay", "display.htm"},
        {frmHstyle::Other, "cboFloat", "float.htm"},
        {frmHstyle::Other, "cboVisibility", "visibility.htm"},
    };
    return pages;
}

} // namespace Css

// ---- the window -----------------------------------------------------------------

class frmHstyle::Impl
{
public:
    // q is the owning window. host may be null, and every use of it is guarded.
    explicit Impl(frmHstyle *w, DocumentHost *h) : q(w), host(h) {}

    frmHstyle *q;
    DocumentHost *host;
    QTabWidget *tabs = nullptr;       // the ten property tabs
    QTabWidget *lower = nullptr;      // "Kaskádový styl", "Soubor se styly"
    // grid and row describe the page being built: row is the next free grid row, and newPage
    // resets both.
    QGridLayout *grid = nullptr;      // the page being built
    int row = 0;
    int page = 0;
    RichTextBox *rtbStyleBox = nullptr;
    RichTextBox *rtbCssBox = nullptr;
    // Stays set after the first move into the sheet, so that cmdStyle remains enabled even if the
    // sheet box is emptied afterwards.
    bool moved = false;               // a rule went into the style sheet
    // Gives the starting folder of the open dialog and the name proposed by the save dialog; it is
    // set only after a successful open or save.
    QString sheetPath;                // the style sheet's file, once opened or saved

    // Searches the whole window by object name, so names must be unique across all tabs and the
    // lower part; an unknown name gives null.
    template<class T> T *w(const char *name) const { return q->findChild<T *>(QLatin1String(name)); }
    QString v(const char *name) const { return q->value(QLatin1String(name)); }

    // ---- building ----
    QWidget *newPage(const QString &title)
    {
        // Column 1 holds the widgets and takes all extra width; the page is added as the next tab,
        // so its index is its place in build.
        auto *p = new QWidget;
        grid = new QGridLayout(p);
        grid->setColumnStretch(1, 1);
        row = 0;
        tabs->addTab(p, title);
        return p;
    }
    // An empty stretching row below the last one keeps the rows packed at the top.
    void finishPage() { grid->setRowStretch(row, 1); }

    // An editable combo never turns typed text into an item and starts with initial as its text. A
    // non-editable one selects initial, or item 0 when initial is not in the list; for example,
    // unitBox's "pt" selects index 4 of units.
    QComboBox *combo(const char *name, const QStringList &items, bool editable, const QString &initial = QString())
    {
        auto *c = new QComboBox;
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        c->addItems(items);
        c->setMaxVisibleItems(20);
        c->setMinimumWidth(120);
        if (editable) {
            c->setInsertPolicy(QComboBox::NoInsert);
            EditCombo::typedTextOnly(c);
            c->setEditText(initial);
        } else {
            c->setCurrentIndex(std::max(0, int(items.indexOf(initial))));
        }
        return c;
    }
    QComboBox *unitBox(const char *name, const QString &initial = QStringLiteral("pt"), bool percent = true)
    {
        QComboBox *c = combo(name, units(percent), false, initial);
        c->setMinimumWidth(64);
        c->setToolTip(QStringLiteral("Jednotka"));
        return c;
    }
    NumberBox *number(const char *name)
    {
        auto *n = new NumberBox;
        n->setObjectName(QLatin1String(name));
        return n;
    }
    QLineEdit *line(const char *name)
    {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        return e;
    }
    // Returns null when the field has no help page; addRow then leaves column 2 empty. The page
    // name is copied into the slot, so the table entry is no longer needed after this call.
    QToolButton *helpButton(const char *field)
    {
        for (const Css::HelpPage &h : Css::helpPages()) {
            if (qstrcmp(h.field, field) != 0)
                continue;
            auto *b = new QToolButton;
            b->setObjectName(QStringLiteral("cmdHelp_") + QLatin1String(field));
            b->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon::fromTheme(QStringLiteral("help-browser"))));
            if (b->icon().isNull())
                b->setText(QStringLiteral("?"));
            b->setToolTip(QStringLiteral("Nápověda"));
            b->setAutoRaise(true);
            const QString page = QLatin1String(h.page);
            b->setProperty("helpPage", page);
            QObject::connect(b, &QToolButton::clicked, q,
                             [this, page] { ShowHelp(QStringLiteral("css"), QStringLiteral("CSS"), page, q); });
            return b;
        }
        return nullptr;
    }
    // One row: label | the widgets side by side | the help button of helpField.
    void addRow(const QString &label, const QList<QWidget *> &widgets, const char *helpField = nullptr,
                bool stretch = true)
    {
        if (!label.isEmpty()) {
            auto *l = new QLabel(label);
            if (!widgets.isEmpty())
                l->setBuddy(widgets.first());
            grid->addWidget(l, row, 0);
        }
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        for (QWidget *x : widgets)
            box->addWidget(x);
        if (stretch)
            box->addStretch(1);
        grid->addLayout(box, row, 1);
        if (helpField)
            if (QToolButton *h = helpButton(helpField))
                grid->addWidget(h, row, 2);
        ++row;
    }
    QToolButton *colorButton(const char *name)
    {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon::fromTheme(QStringLiteral("color-picker"), QIcon::fromTheme(QStringLiteral("color-management"))));
        if (b->icon().isNull())
            b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Barva"));
        return b;
    }
    QLabel *swatch(const char *name, const QColor &start)
    {
        auto *l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setFixedSize(22, 22);
        // Painted once with an empty code, so the swatch shows the start colour until a valid
        // #RRGGBB is typed.
        paintSwatch(l, QString(), start);
        return l;
    }
    QToolButton *dots(const char *name)
    {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Procházet"));
        return b;
    }

    // A colour field with its button and swatch.
    void wireColor(const char *field, const char *button, const char *swatchName, const QColor &none)
    {
        auto *e = w<QLineEdit>(field);
        auto *l = w<QLabel>(swatchName);
        // Every change to the field repaints its swatch, including text written by the colour
        // dialog or by setValue.
        QObject::connect(e, &QLineEdit::textChanged, q, [l, none](const QString &t) { paintSwatch(l, t, none); });
        // The dialog starts from the field's colour, or 0 when the field is not #RRGGBB; a
        // cancelled dialog returns no value and leaves the field unchanged.
        QObject::connect(w<QToolButton>(button), &QToolButton::clicked, q, [this, e] {
            const std::optional<int> c = Dialogs::color(q, colorValue(e->text()));
            if (c)
                e->setText(Tags::PickHtmlColor(*c));
        });
    }

    // An image address: prefix box, address box with the link history, "...".
    void wireAddress(const char *prefixName, const char *urlName, const char *buttonName, const QString &title)
    {
        auto *prefix = w<QComboBox>(prefixName);
        auto *url = w<QComboBox>(urlName);
        // Rebuilds the address list from the history of the current prefix, sorted without regard
        // to case, and puts the typed address back.
        auto refill = [prefix, url] {
            QStringList entries = historyOf(prefix->currentText());
            std::stable_sort(entries.begin(), entries.end(),
                             [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            const QString keep = url->currentText();
            // The box's signals are blocked while it is cleared and refilled, so clearIfSet and
            // refresh never see the momentary empty text; the text ends as it was, so nothing is
            // lost by staying silent.
            QSignalBlocker block(url);
            url->clear();
            url->addItems(entries);
            url->setEditText(keep);
        };
        refill();
        // Runs when a prefix is picked by the user or selected through setValue, which emits
        // activated.
        QObject::connect(prefix, &QComboBox::activated, url, refill);
        // Typing completes from the list without regard to case: the last entry
        // in list order that begins with the typed text wins, the rest of it is
        // selected.  Deleting does not complete again.
        auto previous = std::make_shared<QString>();
        // For example, with items "img/a.gif" and then "IMG/b.gif", typing "im" picks "IMG/b.gif",
        // the last match. The field then shows that item's own letter case, with "G/b.gif"
        // selected.
        QObject::connect(url->lineEdit(), &QLineEdit::textEdited, url, [url, previous](const QString &typed) {
            // Removing the selected completion shortens the text to a case-insensitive prefix of
            // the previous text; this is recognised as deleting, so completion is not offered
            // again.
            const bool deleting = typed.size() < previous->size() && previous->startsWith(typed, Qt::CaseInsensitive);
            *previous = typed;
            if (typed.isEmpty() || deleting)
                return;
            int hit = -1;
            for (int i = 0; i < url->count(); ++i)
                if (!url->itemText(i).isEmpty() && url->itemText(i).startsWith(typed, Qt::CaseInsensitive))
                    hit = i;
            if (hit < 0)
                return;
            const QString whole = url->itemText(hit);
            *previous = whole;
            url->setCurrentIndex(hit);
            url->lineEdit()->setText(whole);
            url->lineEdit()->setSelection(int(typed.size()), int(whole.size() - typed.size()));
        });
        EditCombo::typedTextOnly(url);
        // Ctrl+Backspace empties the box, whether the box or its line edit has the key.
        auto erase = [url, previous](QKeyEvent *k) {
            if (k->key() == Qt::Key_Backspace && (k->modifiers() & Qt::ControlModifier)) {
                url->setEditText(QString());
                previous->clear();
                return true;
            }
            return false;
        };
        url->installEventFilter(new KeyFilter(url, erase));
        url->lineEdit()->installEventFilter(new KeyFilter(url, erase));
        QObject::connect(w<QToolButton>(buttonName), &QToolButton::clicked, q, [this, url, title] {
            const QString path = Dialogs::openFile(
                q, title,
                Documents::toQtFilter(QStringLiteral(
                    "Web obrázky (.gif,.jpg,.pnp)|*.gif;*.jpg;*.png|Všechny soubory (*.*)|*.*")));
            if (path.isEmpty())
                return;
            url->setEditText(path);   // a "\\" is part of a file name here
        });
    }

    void build();
    void buildBackground();
    void buildBorder();
    void buildFont();
    void buildList();
    void buildSpacing();
    void buildText();
    void buildText2();
    void buildSize();
    void buildPosition();
    void buildOther();
    void buildLower();
    void buildButtons(QVBoxLayout *column);
    void wire();
    void refresh();

    // Null without a host or without an active document; every output method checks this before
    // writing.
    DocWindow *document() const { return host ? host->activeDocument() : nullptr; }
    // chkImportant is not part of the selector; asClass and toFile refuse to run while all four
    // parts are empty.
    bool selectorEmpty() const
    {
        return v("cboSelector").isEmpty() && v("txtSelector").isEmpty() && v("txtClass").isEmpty()
               && v("cboPseudo").isEmpty();
    }
};

void frmHstyle::Impl::buildBackground()
{
    newPage(QStringLiteral("Pozadí"));
    auto *color = line("txtBackgroundColor");
    color->setMaximumWidth(90);
    addRow(QStringLiteral("Barva pozadí:"),
           {color, colorButton("cmdBackgroundColor"), swatch("picBackgroundColor", Qt::white)}, "txtBackgroundColor");
    QComboBox *href = combo("cboHref", {QString(), QStringLiteral("http://")}, false);
    href->setMinimumWidth(80);
    QComboBox *url = combo("cboUrl", {}, true);
    url->setMinimumWidth(260);
    url->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // No stretch, so the Expanding address box fills the row up to the help column.
    addRow(QStringLiteral("Obrázek v pozadí:"), {href, url, dots("cmdUrl")}, "cboUrl", false);
    addRow(QStringLiteral("Opakování obrázku:"),
           {combo("cboBackgroundRepeat", withEmpty({"no-repeat", "repeat", "repeat-x", "repeat-y"}), false)},
           "cboBackgroundRepeat");
    addRow(QStringLiteral("Pozice načítání obrázku:"),
           {combo("cboBackgroundPosition", withEmpty({"bottom", "center", "left", "right", "top"}), false)},
           "cboBackgroundPosition");
    auto *fixed = new QCheckBox(QStringLiteral("Fixovat obrázek v pozadí"));
    fixed->setObjectName(QStringLiteral("chkBackgroundAttachment"));
    // A checked box reads as "1" through value, so declarations treats it as given.
    addRow(QString(), {fixed}, "chkBackgroundAttachment");
    finishPage();
}

void frmHstyle::Impl::buildBorder()
{
    newPage(QStringLiteral("Ohraničení"));
    // Entries ending in ":" write one shorthand line, and entries ending in "-" write separate
    // color, style and width lines. The combo is editable, but only text that exactly matches an
    // entry writes anything.
    addRow(QStringLiteral("Ohraničení:"),
           {combo("cboBorder",
                  listOf({"border:", "border-", "border-bottom:", "border-bottom-", "border-left:", "border-left-",
                          "border-right:", "border-right-", "border-top:", "border-top-"}),
                  true, QStringLiteral("border:"))},
           "cboBorder");
    auto *color = line("txtBorderColor");
    color->setMaximumWidth(90);
    addRow(QStringLiteral("Barva:"), {color, colorButton("cmdBorderColor"), swatch("picBorderColor", Qt::white)},
           "txtBorderColor");
    addRow(QStringLiteral("Styl:"),
           {combo("cboBorderStyleC",
                  listOf({"dashed", "dotted", "double", "groove", "inset", "outset", "ridge", "solid", "none"}), true),
            new BorderPreview},
           "cboBorderStyleC");
    // A keyword width or a number with its unit; the unit box has no percent sign and starts at
    // "pt".
    addRow(QStringLiteral("Šířka:"),
           {combo("cboBorderWidthC", withEmpty({"medium", "thick", "thin"}), false), number("txtBorderWidthC"),
            unitBox("cboBorderWidthCt", QStringLiteral("pt"), false)},
           "cboBorderWidthC");
    finishPage();
}

void frmHstyle::Impl::buildFont()
{
    newPage(QStringLiteral("Písmo"));
    // The generic family and the installed fonts to name before it.
    auto *fonts = new QListWidget;
    fonts->setObjectName(QStringLiteral("lstFontFamily"));
    fonts->setMinimumHeight(90);
    fonts->setMaximumHeight(110);
    // Names as CSS knows them: without the foundry Qt adds to tell twins apart.
    QStringList families;
    // Removes a trailing bracketed foundry, so "Sans [Foo]" is listed as "Sans".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    for (QString f : QFontDatabase::families())
        families << f.remove(foundry);
    // The case-insensitive stable sort only orders the list. removeDuplicates then drops exact
    // repeats left by foundry stripping; names that differ only in letter case both stay.
    std::stable_sort(families.begin(), families.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    families.removeDuplicates();
    for (const QString &f : std::as_const(families)) {
        auto *item = new QListWidgetItem(f, fonts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    addRow(QStringLiteral("Typ písma:"),
           {combo("cboFontFamily", withEmpty({"cursive", "fantasy", "monospace", "sans-serif", "serif"}), false)},
           "cboFontFamily");
    // The family list takes column 1 of a row of its own, with no label and no help button.
    grid->addWidget(fonts, row++, 1);
    // Typed sizes are always written in points; clearIfSet keeps this box and the keyword box from
    // both holding a value.
    QComboBox *size = combo("cboFontsize", withEmpty({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                                      "26", "28", "36", "48", "72"}),
                            true);
    size->setMinimumWidth(80);
    size->setMaximumWidth(80);
    size->setToolTip(QStringLiteral("Velikost v bodech (pt)"));
    // Both size boxes share the help page of cboFontsize.
    addRow(QStringLiteral("Velikost písma:"),
           {size, combo("cboFontSize2",
                        withEmpty({"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "larger",
                                   "smaller"}),
                        false)},
           "cboFontsize");
    auto *color = line("txtColor");
    color->setMaximumWidth(90);
    addRow(QStringLiteral("Barva:"), {color, colorButton("cmdColor"), swatch("picColor", Qt::black)}, "txtColor");
    addRow(QStringLiteral("Tučné:"),
           {combo("cboFontWeight",
                  withEmpty({"bold", "bolder", "lighter", "normal", "100", "200", "300", "400", "500", "600", "700",
                             "800", "900"}),
                  false)},
           "cboFontWeight");
    addRow(QStringLiteral("Kurzíva:"), {combo("cboFontStyle", withEmpty({"italic", "oblique", "normal"}), false)},
           "cboFontStyle");
    addRow(QStringLiteral("Velká písmena:"), {combo("cboFontVariant", withEmpty({"small-caps", "normal"}), false)},
           "cboFontVariant");
    addRow(QStringLiteral("Dekorativní:"),
           {combo("cboTextDecoration", withEmpty({"blink", "line-through", "overline", "underline", "none"}), false)},
           "cboTextDecoration");
    finishPage();
}

void frmHstyle::Impl::buildList()
{
    newPage(QStringLiteral("Seznam"));
    QComboBox *href = combo("cboLhref", {QString(), QStringLiteral("http://")}, false);
    href->setMinimumWidth(80);
    QComboBox *url = combo("cboLurl", {}, true);
    url->setMinimumWidth(260);
    url->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addRow(QStringLiteral("Odrážka jako obrázek:"), {href, url, dots("cmdLurl")}, "cboLurl", false);
    addRow(QStringLiteral("Pozice odrážky:"), {combo("cboListPosition", withEmpty({"inside", "outside"}), false)},
           "cboListPosition");
    auto *preview = new ListPreview;
    addRow(QStringLiteral("Typ odrážky:"),
           {combo("cboListType",
                  listOf({"circle", "disc", "square", "decimal", "lower-alpha", "lower-roman", "upper-alpha",
                          "upper-roman", "none"}),
                  true, QStringLiteral("disc")),
            preview},
           "cboListType");
    // The preview is set here because the connection in wire that keeps it in step with the combo
    // does not exist yet.
    preview->setType(QStringLiteral("disc"));
    finishPage();
}

void frmHstyle::Impl::buildSpacing()
{
    newPage(QStringLiteral("Odsazení"));
    addRow(QStringLiteral("Vnější odsazení:"),
           {combo("cboMargin",
                  withEmpty({"margin:", "margin-bottom:", "margin-left:", "margin-right:", "margin-top:"}), false)},
           "cboMargin");
    // These number rows have no help field, so column 2 stays empty for them.
    addRow(QStringLiteral("Rozměr:"), {number("txtMargin"), unitBox("cboMargin2")});
    addRow(QStringLiteral("Vnitřní odsazení:"),
           {combo("cboPadding",
                  withEmpty({"padding:", "padding-bottom:", "padding-left:", "padding-right:", "padding-top:"}), false)},
           "cboPadding");
    addRow(QStringLiteral("Rozměr:"), {number("txtPadding"), unitBox("cboPadding2")});
    finishPage();
}

void frmHstyle::Impl::buildText()
{
    newPage(QStringLiteral("Text"));
    addRow(QStringLiteral("Odsazení mezi písmeny:"), {number("txtLetterSpacing"), unitBox("cboLetterSpacing")},
           "txtLetterSpacing");
    addRow(QStringLiteral("Odsazení mezi slovy:"), {number("txtWordSpacing"), unitBox("cboWordSpacing")},
           "txtWordSpacing");
    addRow(QStringLiteral("Výška řádku:"), {number("txtLineHeight"), unitBox("cboLineHeight")}, "txtLineHeight");
    // Text indent starts in millimetres; the other text measures start in points.
    addRow(QStringLiteral("Odsazení 1 řádku:"), {number("txtTextIndent"), unitBox("cboTextIndent", QStringLiteral("mm"))},
           "txtTextIndent");
    addRow(QStringLiteral("Horizontální zarovnání:"),
           {combo("cboTextAlign", withEmpty({"center", "justify", "left", "right"}), false)}, "cboTextAlign");
    // The long label spans two columns on its own row, so the combo follows in a row without a
    // label, and the buddy is set here by hand.
    auto *label = new QLabel(QStringLiteral("Vertikální zarovnání / horní a dolní index:"));
    grid->addWidget(label, row++, 0, 1, 2);
    QComboBox *valign = combo("cboVerticalAlign",
                              withEmpty({"auto", "baseline", "bottom", "middle", "text-bottom", "text-top", "top", "sub",
                                         "super"}),
                              false);
    label->setBuddy(valign);
    addRow(QString(), {valign}, "cboVerticalAlign");
    finishPage();
}

void frmHstyle::Impl::buildText2()
{
    newPage(QStringLiteral("Text2"));
    addRow(QStringLiteral("Transformování:"),
           {combo("cboTextTransform", withEmpty({"capitalize", "lowercase", "uppercase", "none"}), false)},
           "cboTextTransform");
    finishPage();
}

void frmHstyle::Impl::buildSize()
{
    newPage(QStringLiteral("Velikost"));
    addRow(QStringLiteral("Výška:"), {number("txtHeight"), unitBox("cboHeight")}, "txtHeight");
    addRow(QStringLiteral("Šířka:"), {number("txtWidth"), unitBox("cboWidth")}, "txtWidth");
    addRow(QStringLiteral("Chování obsahu:"),
           {combo("cboOverflow", withEmpty({"auto", "hidden", "scroll", "visible"}), false)}, "cboOverflow");
    finishPage();
}

void frmHstyle::Impl::buildPosition()
{
    newPage(QStringLiteral("Pozice"));
    addRow(QStringLiteral("Pozice:"),
           {combo("cboPosition", withEmpty({"absolute", "fixed", "relative", "static"}), false)}, "cboPosition");
    // The side combo writes only when a number is also given, for example "top: 10px".
    addRow(QStringLiteral("Umístění:"),
           {combo("cboSize", withEmpty({"bottom:", "left:", "right:", "top:"}), false), number("txtSize"),
            unitBox("cboSize2")},
           "cboSize");
    // The layer number is written without a unit.
    addRow(QStringLiteral("Vrstva:"), {number("txtZindex")}, "txtZindex");
    finishPage();
}

void frmHstyle::Impl::buildOther()
{
    newPage(QStringLiteral("Ostatní"));
    addRow(QStringLiteral("Přiléhaní k okraji:"), {combo("cboClear", withEmpty({"both", "left", "right", "none"}), false)},
           "cboClear");
    addRow(QStringLiteral("Vyobrazení:"),
           {combo("cboDisplay", withEmpty({"block", "inline", "list-item", "none"}), false)}, "cboDisplay");
    addRow(QStringLiteral("Zarovnat plovoucí tag:"), {combo("cboFloat", withEmpty({"left", "right", "none"}), false)},
           "cboFloat");
    addRow(QStringLiteral("Viditelnost:"),
           {combo("cboVisibility", withEmpty({"collapse", "hidden", "inherit", "visible"}), false)}, "cboVisibility");
    finishPage();
}

void frmHstyle::Impl::buildLower()
{
    lower = new QTabWidget;
    lower->setObjectName(QStringLiteral("tabOutput"));

    // "Kaskádový styl": the selector and the declarations between braces.
    auto *stylePage = new QWidget;
    auto *sv = new QVBoxLayout(stylePage);
    auto *sel = new QGridLayout;
    // An editable list of element names; the free-text selector field beside it is kept exclusive
    // by clearIfSet, and selectorText joins the two.
    QComboBox *selector = combo(
        "cboSelector",
        withEmpty({"a",        "abbr",     "acronym", "address",  "applet", "area",   "b",        "bdo",    "big",
                   "blockquote", "body",   "br",      "button",   "caption", "center", "cite",    "code",   "col",
                   "colgroup", "dd",       "del",     "dfn",      "dir",    "div",    "dl",       "dt",     "em",
                   "fieldset", "font",     "form",    "frame",    "frameset", "h1",   "h2",       "h3",     "h4",
                   "h5",       "h6",       "head",    "hr",       "html",   "i",      "iframe",   "img",    "input",
                   "ins",      "kbd",      "label",   "legend",   "li",     "map",    "menu",     "noframes", "object",
                   "ol",       "optgroup", "option",  "p",        "pre",    "q",      "s",        "samp",   "select",
                   "small",    "span",     "strike",  "strong",   "sub",    "sup",    "table",    "tbody",  "td",
                   "textarea", "tfoot",    "th",      "thead",    "tr",     "tt",     "u",        "ul",     "var"}),
        true);
    selector->setToolTip(QStringLiteral("b nebo b, strong, big"));
    selector->setMinimumWidth(110);
    auto *selectorText = line("txtSelector");
    selectorText->setToolTip(QStringLiteral("b nebo b, strong, big"));
    auto *lblSelector = new QLabel(QStringLiteral("Selektor:"));
    lblSelector->setBuddy(selector);
    sel->addWidget(lblSelector, 0, 0);
    sel->addWidget(selector, 0, 1);
    sel->addWidget(selectorText, 0, 2);
    auto *cls = line("txtClass");
    auto *lblClass = new QLabel(QStringLiteral("Třída CSS:"));
    lblClass->setBuddy(cls);
    // The class is typed without its dot; selectorText adds the dot in front.
    auto *dot = new QLabel(QStringLiteral("."));
    dot->setToolTip(QStringLiteral("Třída se píše s tečkou"));
    QFont big = dot->font();
    big.setBold(true);
    dot->setFont(big);
    auto *classBox = new QHBoxLayout;
    classBox->setSpacing(2);
    classBox->addWidget(dot);
    classBox->addWidget(cls, 1);
    sel->addWidget(lblClass, 0, 3);
    sel->addLayout(classBox, 0, 4);
    // The empty items separate the link states, the first-* group and the rest; picking an item
    // also sets the selector through the handler in wire.
    QComboBox *pseudo = combo("cboPseudo",
                              listOf({":active", ":focus", ":hover", ":link", ":visited", "", ":first", ":first-child",
                                      ":first-letter", ":first-line", "", ":after", ":before", ":lang", ":left", ":right"}),
                              true);
    pseudo->setMinimumWidth(110);
    auto *lblPseudo = new QLabel(QStringLiteral("Pseudo-Třída:"));
    lblPseudo->setBuddy(pseudo);
    sel->addWidget(lblPseudo, 1, 0);
    sel->addWidget(pseudo, 1, 1);
    // When checked, every line written by declarations ends in " !important;".
    auto *important = new QCheckBox(QStringLiteral("Nejvyšší důležitost"));
    important->setObjectName(QStringLiteral("chkImportant"));
    important->setToolTip(QStringLiteral("!important"));
    sel->addWidget(important, 1, 2, 1, 3);
    sel->setColumnStretch(2, 1);
    sel->setColumnStretch(4, 1);
    sv->addLayout(sel);

    auto brace = [](const QString &t) {
        auto *l = new QLabel(t);
        QFont f = l->font();
        f.setPointSize(36);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto *body = new QHBoxLayout;
    // use inserts the declarations at this box's caret, replacing any selection.
    rtbStyleBox = new RichTextBox(RichTextBox::Kind::Plain);
    rtbStyleBox->setObjectName(QStringLiteral("rtbStyle"));
    rtbStyleBox->setMinimumHeight(110);
    body->addWidget(brace(QStringLiteral("{")));
    body->addWidget(rtbStyleBox, 1);
    body->addWidget(brace(QStringLiteral("}")));
    sv->addLayout(body, 1);
    lower->addTab(stylePage, QStringLiteral("Kaskádový styl"));

    // "Soubor se styly": the style sheet and its file.
    auto *sheetPage = new QWidget;
    auto *cv = new QVBoxLayout(sheetPage);
    rtbCssBox = new RichTextBox(RichTextBox::Kind::Plain);
    rtbCssBox->setObjectName(QStringLiteral("rtbCss"));
    rtbCssBox->setMinimumHeight(110);
    cv->addWidget(rtbCssBox, 1);
    auto *files = new QHBoxLayout;
    auto *open = new QPushButton(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Otevřít"));
    open->setObjectName(QStringLiteral("cmdOpen"));
    auto *save = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("&Uložit"));
    save->setObjectName(QStringLiteral("cmdSave"));
    for (QPushButton *b : {open, save})
        b->setAutoDefault(false);
    files->addWidget(open);
    files->addWidget(save);
    files->addStretch(1);
    cv->addLayout(files);
    lower->addTab(sheetPage, QStringLiteral("Soubor se styly"));

    if (host) {
        for (RichTextBox *r : {rtbStyleBox, rtbCssBox})
            r->setBaseFont(host->settings().EditorWebFontName, host->settings().EditorWebFontSize);
    }
}

void frmHstyle::Impl::buildButtons(QVBoxLayout *column)
{
    // Icons are optional: text appears under the icon only when the theme supplies one. The
    // stretch placed before cmdHelp pushes the help and close buttons to the bottom of the column.
    const struct {
        const char *name, *text, *tooltip, *icon;
    } buttons[] = {
        {"cmdUse", "Použít", "Použít", "go-down"},
        {"cmdClear", "Vyčistit", "Vyčistit", "edit-clear"},
        {"cmdAsStyle2", "Do dialogu", "Vložit do dialogu pole: STYLE=", "dialog-ok-apply"},
        {"cmdAsStyle", "STYLE=", "Vložit jako přímý styl: STYLE=", "format-text-code"},
        {"cmdAsClass", "CLASS=", "Vložit jako třídu stylu:  CLASS=", "code-class"},
        {"cmdToFile", "Do souboru", "Přesunout do souboru s kaskádovými styly", "document-export"},
        {"cmdStyle", "<STYLE>", "<STYLE>", "text-css"},
        {"cmdHelp", "Nápověda", "Nápověda", "help-contents"},
        {"cmdCancel", "Zavřít", "Zavřít", "window-close"},
    };
    for (const auto &b : buttons) {
        auto *t = new QToolButton;
        t->setObjectName(QLatin1String(b.name));
        t->setText(QString::fromUtf8(b.text));
        t->setToolTip(QString::fromUtf8(b.tooltip));
        const QIcon icon = QIcon::fromTheme(QLatin1String(b.icon));
        if (!icon.isNull()) {
            t->setIcon(icon);
            t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        }
        t->setIconSize(QSize(22, 22));
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        t->setMinimumWidth(86);
        if (qstrcmp(b.name, "cmdHelp") == 0)
            column->addStretch(1);
        column->addWidget(t);
    }
}

void frmHstyle::Impl::build()
{
    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabProperties"));
    tabs->setUsesScrollButtons(false);   // all ten tabs in sight
    // Tab index i is the page added i-th. declarations and clearTab compare shownTab() with
    // frmHstyle's tab constants, so this order must match those constants.
    buildBackground();
    buildBorder();
    buildFont();
    buildList();
    buildSpacing();
    buildText();
    buildText2();
    buildSize();
    buildPosition();
    buildOther();
    buildLower();

    auto *left = new QVBoxLayout;
    left->addWidget(tabs);
    left->addWidget(lower, 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    buildButtons(column);
    auto *main = new QHBoxLayout(q);
    main->addLayout(left, 1);
    main->addLayout(column);
    // The window takes its layout's size hint and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void frmHstyle::Impl::wire()
{
    // Looks for the name as a combo, then as a line edit, then as a number box; a name that is
    // none of these is not connected, and no error is reported.
    auto onText = [this](const char *name, std::function<void(const QString &)> f) {
        if (auto *c = w<QComboBox>(name))
            QObject::connect(c, &QComboBox::currentTextChanged, q, f);
        else if (auto *e = w<QLineEdit>(name))
            QObject::connect(e, &QLineEdit::textChanged, q, f);
        else if (auto *n = w<NumberBox>(name))
            QObject::connect(n->edit(), &QLineEdit::textChanged, q, f);
    };
    // Clearing b emits an empty text, which does not clear a in turn, so the pair cannot loop. For
    // example, typing "12" into cboFontsize empties cboFontSize2, and that change clears nothing
    // else.
    auto clearIfSet = [this, onText](const char *a, const char *b) {
        // A value in a empties b.
        onText(a, [this, b](const QString &t) {
            if (!t.isEmpty())
                q->setValue(QLatin1String(b), QString());
        });
    };
    clearIfSet("cboSelector", "txtSelector");
    clearIfSet("txtSelector", "cboSelector");
    clearIfSet("cboFontsize", "cboFontSize2");
    clearIfSet("cboFontSize2", "cboFontsize");
    clearIfSet("cboBorderWidthC", "txtBorderWidthC");
    clearIfSet("txtBorderWidthC", "cboBorderWidthC");
    // Background colour and background image exclude each other in the same way.
    clearIfSet("txtBackgroundColor", "cboUrl");
    clearIfSet("cboUrl", "txtBackgroundColor");

    // Picking a pseudo-class names the element it belongs to.
    QObject::connect(w<QComboBox>("cboPseudo"), &QComboBox::activated, q, [this](int i) {
        const QString p = w<QComboBox>("cboPseudo")->itemText(i);
        static const QStringList links{QStringLiteral(":active"), QStringLiteral(":focus"), QStringLiteral(":hover"),
                                       QStringLiteral(":link"), QStringLiteral(":visited")};
        static const QStringList paragraphs{QStringLiteral(":first"), QStringLiteral(":first-child"),
                                            QStringLiteral(":first-letter"), QStringLiteral(":first-line")};
        const QString element = links.contains(p) ? QStringLiteral("a")
                                : paragraphs.contains(p) ? QStringLiteral("p")
                                                         : QString();
        w<QComboBox>("cboSelector")->setEditText(element);
        w<QLineEdit>("txtSelector")->clear();
    });

    wireColor("txtBackgroundColor", "cmdBackgroundColor", "picBackgroundColor", Qt::white);
    wireColor("txtBorderColor", "cmdBorderColor", "picBorderColor", Qt::white);
    wireColor("txtColor", "cmdColor", "picColor", Qt::black);
    wireAddress("cboHref", "cboUrl", "cmdUrl", QStringLiteral("background-image: url"));
    wireAddress("cboLhref", "cboLurl", "cmdLurl", QStringLiteral("list-style-image: url"));

    // These static casts hold because the two names are given only to the preview widgets built in
    // buildBorder and buildList.
    auto *borderPreview = static_cast<BorderPreview *>(w<QWidget>("picBorderStyle"));
    onText("cboBorderStyleC", [borderPreview](const QString &t) { borderPreview->setStyleName(t); });
    auto *listPreview = static_cast<ListPreview *>(w<QWidget>("picListType"));
    onText("cboListType", [listPreview](const QString &t) { listPreview->setType(t); });

    // Only these two fields and the two boxes drive the enable rules, so refresh is connected to
    // them alone.
    for (const char *n : {"cboUrl", "cboBorder"})
        onText(n, [this](const QString &) { refresh(); });
    QObject::connect(rtbStyleBox, &RichTextBox::Change, q, [this] { refresh(); });
    QObject::connect(rtbCssBox, &RichTextBox::Change, q, [this] { refresh(); });

    QObject::connect(w<QToolButton>("cmdUse"), &QToolButton::clicked, q, &frmHstyle::use);
    QObject::connect(w<QToolButton>("cmdClear"), &QToolButton::clicked, q, &frmHstyle::clearTab);
    QObject::connect(w<QToolButton>("cmdAsStyle2"), &QToolButton::clicked, q, &frmHstyle::asStyle2);
    QObject::connect(w<QToolButton>("cmdAsStyle"), &QToolButton::clicked, q, &frmHstyle::asStyle);
    QObject::connect(w<QToolButton>("cmdAsClass"), &QToolButton::clicked, q, &frmHstyle::asClass);
    QObject::connect(w<QToolButton>("cmdToFile"), &QToolButton::clicked, q, &frmHstyle::toFile);
    QObject::connect(w<QToolButton>("cmdStyle"), &QToolButton::clicked, q, &frmHstyle::styleBlock);
    QObject::connect(w<QToolButton>("cmdHelp"), &QToolButton::clicked, q,
                     [this] { ShowHelp(QStringLiteral("css"), QStringLiteral("CSS"), QStringLiteral("index.htm"), q); });
    QObject::connect(w<QToolButton>("cmdCancel"), &QToolButton::clicked, q, &frmHstyle::reject);
    QObject::connect(w<QPushButton>("cmdOpen"), &QPushButton::clicked, q, &frmHstyle::openSheet);
    QObject::connect(w<QPushButton>("cmdSave"), &QPushButton::clicked, q, &frmHstyle::saveSheet);
}

// The enable rules.
void frmHstyle::Impl::refresh()
{
    // Repeat, position and attachment are enabled only while an image address is given, which
    // matches declarations writing them only with an image.
    const bool image = !v("cboUrl").isEmpty();
    for (const char *n : {"cboBackgroundRepeat", "cboBackgroundPosition", "chkBackgroundAttachment"})
        if (QWidget *x = w<QWidget>(n))
            x->setEnabled(image);
    // The colour, style and width fields are enabled only while a border prefix is given.
    const bool border = !v("cboBorder").isEmpty();
    for (const char *n : {"txtBorderColor", "cmdBorderColor", "cboBorderStyleC", "cboBorderWidthC", "txtBorderWidthC",
                          "cboBorderWidthCt"})
        if (QWidget *x = w<QWidget>(n))
            x->setEnabled(border);
    // The four output buttons need declarations in rtbStyle. Save needs text in the sheet box, and
    // cmdStyle needs that text or an earlier move.
    const bool declarations = rtbStyleBox->TextLen() > 0;
    for (const char *n : {"cmdToFile", "cmdAsStyle", "cmdAsStyle2", "cmdAsClass"})
        w<QWidget>(n)->setEnabled(declarations);
    const bool sheet = rtbCssBox->TextLen() > 0;
    w<QWidget>("cmdSave")->setEnabled(sheet);
    w<QWidget>("cmdStyle")->setEnabled(moved || sheet);
}

frmHstyle::frmHstyle(DocumentHost *host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint),
      d(new Impl(this, host))
{
    setObjectName(QStringLiteral("frmHstyle"));
    setWindowTitle(QStringLiteral("  Kaskádový styl - CSS"));
    // build must run first: rtbStyle and rtbCss are copied from Impl, and wire and refresh look up
    // the widgets that build created.
    d->build();
    rtbStyle = d->rtbStyleBox;
    rtbCss = d->rtbCssBox;
    d->wire();
    d->refresh();
    // The buttons start in the menu layout until openFor prepares another caller.
    prepare(Css::StyleCaller::Menu);
}

// Only Impl is deleted here; the widgets are children of the window and go with it.
frmHstyle::~frmHstyle() { delete d; }

// Menu and Attribute show "Do souboru", "STYLE=" and "CLASS="; Dialog shows only "Do dialogu";
// StyleBlock shows "Do souboru" and "<STYLE>". The caller property mirrors the choice.
void frmHstyle::prepare(Css::StyleCaller caller)
{
    using C = Css::StyleCaller;
    const bool toFile = caller != C::Dialog;
    const bool inline_ = caller == C::Menu || caller == C::Attribute;
    d->w<QWidget>("cmdToFile")->setVisible(toFile);
    d->w<QWidget>("cmdAsStyle")->setVisible(inline_);
    d->w<QWidget>("cmdAsClass")->setVisible(inline_);
    d->w<QWidget>("cmdAsStyle2")->setVisible(caller == C::Dialog);
    d->w<QWidget>("cmdStyle")->setVisible(caller == C::StyleBlock);
    setProperty("caller", int(caller));
}

void frmHstyle::openFor(Css::StyleCaller caller)
{
    prepare(caller);
    if (caller == Css::StyleCaller::Menu) {
        if (isVisible() && isModal())
            return;   // a modal opening is running; it keeps the window
        setModal(false);
        show();
        raise();
        activateWindow();
        return;
    }
    // A window already visible without modality is hidden first, because window modality takes
    // effect only when the window is shown. The window is hidden again after the modal run in case
    // it is still visible.
    if (isVisible())
        hide();
    Dialogs::exec(this);
    if (isVisible())
        hide();
}

// Number boxes come first. Combos give their current text, line edits their text, and check boxes
// "1" or "". The two rich boxes are found by name, and any other name gives an empty string.
QString frmHstyle::value(const QString &name) const
{
    if (auto *n = findChild<NumberBox *>(name))
        return n->value();
    if (auto *c = findChild<QComboBox *>(name))
        return c->currentText();
    if (auto *e = findChild<QLineEdit *>(name))
        return e->text();
    if (auto *c = findChild<QCheckBox *>(name))
        return c->isChecked() ? QStringLiteral("1") : QString();
    if (name == QLatin1String("rtbStyle"))
        return rtbStyle->Text();
    if (name == QLatin1String("rtbCss"))
        return rtbCss->Text();
    return QString();
}

void frmHstyle::setValue(const QString &name, const QString &text)
{
    if (auto *n = findChild<NumberBox *>(name)) {
        n->setValue(text);
    } else if (auto *c = findChild<QComboBox *>(name)) {
        // An empty text in an editable combo skips the lookup, so a blank separator item is never
        // selected; the edit text is emptied instead.
        const int i = text.isEmpty() && c->isEditable() ? -1 : c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) {
            c->setCurrentIndex(i);
            // Emitting activated runs the same handlers as a user pick, such as the history refill
            // of the prefix boxes and the selector choice of cboPseudo.
            emit c->activated(i);   // as picked by the user
        } else if (c->isEditable()) {
            c->setEditText(text);
        }
    } else if (auto *e = findChild<QLineEdit *>(name)) {
        e->setText(text);
    } else if (auto *k = findChild<QCheckBox *>(name)) {
        k->setChecked(!text.isEmpty());
    } else if (name == QLatin1String("rtbStyle")) {
        rtbStyle->setText(text);
    } else if (name == QLatin1String("rtbCss")) {
        rtbCss->setText(text);
    }
}

// Returns false when no listed family has exactly this name.
bool frmHstyle::setFontTicked(const QString &family, bool on)
{
    auto *l = d->w<QListWidget>("lstFontFamily");
    const QList<QListWidgetItem *> items = l->findItems(family, Qt::MatchExactly);
    for (QListWidgetItem *i : items)
        i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return !items.isEmpty();
}

void frmHstyle::showTab(int tab) { d->tabs->setCurrentIndex(tab); }
int frmHstyle::shownTab() const { return d->tabs->currentIndex(); }

// For example, "a", "menu" and ":hover" give "a.menu:hover". Both selector fields are joined as
// they stand, and clearIfSet usually leaves only one of them filled.
QString frmHstyle::selectorText() const
{
    QString s = d->v("cboSelector") + d->v("txtSelector");
    if (!d->v("txtClass").isEmpty())
        s += QLatin1Char('.') + d->v("txtClass");
    return s + d->v("cboPseudo");
}

// Writes one line per given field of the tab, each indented by three spaces and ending in ";" and
// CR LF, such as "   color: #FF0000 !important;\r\n" when importance is checked. An unknown tab
// gives an empty string.
QString frmHstyle::declarations(int tab) const
{
    QString out;
    const bool important = !d->v("chkImportant").isEmpty();
    auto line = [&](const QString &declaration) {
        out += QStringLiteral("   ") + declaration + (important ? QStringLiteral(" !important;") : QStringLiteral(";")) + NL;
    };
    auto v = [this](const char *n) { return d->v(n); };
    // A number and its unit ("1,5" "em" -> "1.5em").
    auto measure = [&](const char *number, const char *unit) { return Css::cssNumber(v(number)) + v(unit); };
    auto given = [&](const char *n) { return !v(n).isEmpty(); };

    switch (tab) {
    case Background:
        if (given("txtBackgroundColor"))
            line(QStringLiteral("background-color: ") + v("txtBackgroundColor"));
        // The prefix and the address are joined inside url('…'); position, repeat and attachment
        // are written only together with an image.
        if (given("cboUrl")) {
            line(QStringLiteral("background-image: url('") + v("cboHref") + v("cboUrl") + QStringLiteral("')"));
            if (given("cboBackgroundPosition"))
                line(QStringLiteral("background-position: ") + v("cboBackgroundPosition"));
            if (given("cboBackgroundRepeat"))
                line(QStringLiteral("background-repeat: ") + v("cboBackgroundRepeat"));
            if (given("chkBackgroundAttachment"))
                line(QStringLiteral("background-attachment: fixed"));
        }
        break;
    case Border: {
        const QString prefix = v("cboBorder");
        auto *box = d->w<QComboBox>("cboBorder");
        // A typed prefix that is not an exact list entry, such as "border-x:", writes no line.
        if (prefix.isEmpty() || box->findText(prefix, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            break;   // only the list's prefixes write anything
        // The unit falls back to pt, so "1,5" with an empty unit gives "1.5pt".
        const QString width = given("txtBorderWidthC")
                                  ? Css::cssNumber(v("txtBorderWidthC"))
                                        + (v("cboBorderWidthCt").isEmpty() ? QStringLiteral("pt") : v("cboBorderWidthCt"))
                                  : QString();
        // For example, "border:" with width "2" "px", style "solid" and colour "#000000" gives
        // "border: 2px solid #000000".
        if (prefix.endsWith(QLatin1Char(':'))) {
            QString s = prefix;
            if (given("cboBorderWidthC"))
                s += QLatin1Char(' ') + v("cboBorderWidthC");
            if (!width.isEmpty())
                s += QLatin1Char(' ') + width;
            s += QLatin1Char(' ') + v("cboBorderStyleC") + QLatin1Char(' ') + v("txtBorderColor");
            line(s);
        } else {
            if (given("txtBorderColor"))
                line(prefix + QStringLiteral("color: ") + v("txtBorderColor"));
            if (given("cboBorderStyleC"))
                line(prefix + QStringLiteral("style: ") + v("cboBorderStyleC"));
            if (given("cboBorderWidthC"))
                line(prefix + QStringLiteral("width: ") + v("cboBorderWidthC"));
            if (!width.isEmpty())
                line(prefix + QStringLiteral("width: ") + width);
        }
        break;
    }
    case Font:
        if (given("txtColor"))
            line(QStringLiteral("color: ") + v("txtColor"));
        // font-family is written only when a generic family is chosen; with "Book Face" checked
        // and "serif" chosen, the line reads "font-family: Book Face, serif".
        if (given("cboFontFamily")) {
            QString families;
            auto *l = d->w<QListWidget>("lstFontFamily");
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->checkState() == Qt::Checked)
                    families += Css::fontFamilyName(l->item(i)->text()) + QStringLiteral(", ");
            line(QStringLiteral("font-family: ") + families + v("cboFontFamily"));
        }
        // A typed size is always in points: "10,5" gives "font-size: 10.5pt".
        if (given("cboFontsize"))
            line(QStringLiteral("font-size: ") + Css::cssNumber(v("cboFontsize")) + QStringLiteral("pt"));
        if (given("cboFontSize2"))
            line(QStringLiteral("font-size: ") + v("cboFontSize2"));
        if (given("cboFontStyle"))
            line(QStringLiteral("font-style: ") + v("cboFontStyle"));
        if (given("cboFontVariant"))
            line(QStringLiteral("font-variant: ") + v("cboFontVariant"));
        if (given("cboFontWeight"))
            line(QStringLiteral("font-weight: ") + v("cboFontWeight"));
        if (given("cboTextDecoration"))
            line(QStringLiteral("text-decoration: ") + v("cboTextDecoration"));
        break;
    case List: {
        const QString image = QStringLiteral("url('") + v("cboLhref") + v("cboLurl") + QStringLiteral("')");
        // With image, position and type all given, one shorthand is written, such as "list-style:
        // disc inside url('…')"; otherwise each given part gets its own line. The type starts as
        // "disc", so it is usually given.
        if (given("cboLurl") && given("cboListPosition") && given("cboListType")) {
            line(QStringLiteral("list-style: ") + v("cboListType") + QLatin1Char(' ') + v("cboListPosition")
                 + QLatin1Char(' ') + image);
        } else {
            if (given("cboLurl"))
                line(QStringLiteral("list-style-image: ") + image);
            if (given("cboListPosition"))
                line(QStringLiteral("list-style-position: ") + v("cboListPosition"));
            if (given("cboListType"))
                line(QStringLiteral("list-style-type: ") + v("cboListType"));
        }
        break;
    }
    case Spacing:
        // With no side chosen the property is "margin:"; for example, "margin-left:", "2" and "mm"
        // give "margin-left: 2mm".
        if (given("txtMargin"))
            line((given("cboMargin") ? v("cboMargin") : QStringLiteral("margin:")) + QLatin1Char(' ')
                 + measure("txtMargin", "cboMargin2"));
        if (given("txtPadding"))
            line((given("cboPadding") ? v("cboPadding") : QStringLiteral("padding:")) + QLatin1Char(' ')
                 + measure("txtPadding", "cboPadding2"));
        break;
    case Text:
        if (given("txtLetterSpacing"))
            line(QStringLiteral("letter-spacing: ") + measure("txtLetterSpacing", "cboLetterSpacing"));
        if (given("txtLineHeight"))
            line(QStringLiteral("line-height: ") + measure("txtLineHeight", "cboLineHeight"));
        if (given("cboTextAlign"))
            line(QStringLiteral("text-align: ") + v("cboTextAlign"));
        if (given("txtTextIndent"))
            line(QStringLiteral("text-indent: ") + measure("txtTextIndent", "cboTextIndent"));
        if (given("cboVerticalAlign"))
            line(QStringLiteral("vertical-align: ") + v("cboVerticalAlign"));
        if (given("txtWordSpacing"))
            line(QStringLiteral("word-spacing: ") + measure("txtWordSpacing", "cboWordSpacing"));
        break;
    case Text2:
        if (given("cboTextTransform"))
            line(QStringLiteral("text-transform: ") + v("cboTextTransform"));
        break;
    case Size:
        if (given("txtHeight"))
            line(QStringLiteral("height: ") + measure("txtHeight", "cboHeight"));
        if (given("txtWidth"))
            line(QStringLiteral("width: ") + measure("txtWidth", "cboWidth"));
        if (given("cboOverflow"))
            line(QStringLiteral("overflow: ") + v("cboOverflow"));
        break;
    case Position:
        if (given("cboPosition"))
            line(QStringLiteral("position: ") + v("cboPosition"));
        if (given("cboSize") && given("txtSize"))
            line(v("cboSize") + QLatin1Char(' ') + measure("txtSize", "cboSize2"));
        // z-index is written with its comma changed to a point and without a unit.
        if (given("txtZindex"))
            line(QStringLiteral("z-index: ") + Css::cssNumber(v("txtZindex")));
        break;
    case Other:
        if (given("cboClear"))
            line(QStringLiteral("clear: ") + v("cboClear"));
        if (given("cboDisplay"))
            line(QStringLiteral("display: ") + v("cboDisplay"));
        if (given("cboFloat"))
            line(QStringLiteral("float: ") + v("cboFloat"));
        if (given("cboVisibility"))
            line(QStringLiteral("visibility: ") + v("cboVisibility"));
        break;
    default:
        break;
    }
    return out;
}

void frmHstyle::use()
{
    // Nothing is inserted when the tab gives no lines; pressing "Použít" twice inserts the lines
    // twice.
    const QString lines = declarations(shownTab());
    if (!lines.isEmpty())
        rtbStyle->setSelText(lines);
}

void frmHstyle::clearTab()
{
    // Each field goes back through setValue, so combos that find the text emit activated just as a
    // user pick would.
    auto set = [this](std::initializer_list<const char *> names, const QString &text = QString()) {
        for (const char *n : names)
            setValue(QLatin1String(n), text);
    };
    switch (shownTab()) {
    case Background:
        set({"cboHref", "txtBackgroundColor", "cboUrl", "cboBackgroundRepeat", "cboBackgroundPosition",
             "chkBackgroundAttachment"});
        break;
    // Most fields are emptied. The defaults are restored where the builders set them: "border:",
    // "pt" units ("mm" for text indent), "sans-serif" and "disc".
    case Border:
        set({"cboBorder"}, QStringLiteral("border:"));
        set({"txtBorderColor", "cboBorderStyleC", "cboBorderWidthC", "txtBorderWidthC"});
        set({"cboBorderWidthCt"}, QStringLiteral("pt"));
        break;
    case Font:
        set({"cboFontFamily"}, QStringLiteral("sans-serif"));
        set({"cboFontsize", "cboFontSize2", "txtColor", "cboFontVariant", "cboFontWeight", "cboFontStyle",
             "cboTextDecoration"});
        break;
    case List:
        set({"cboLurl", "cboListPosition"});
        set({"cboListType"}, QStringLiteral("disc"));
        break;
    case Spacing:
        set({"cboMargin", "txtMargin", "cboPadding", "txtPadding"});
        set({"cboMargin2", "cboPadding2"}, QStringLiteral("pt"));
        break;
    case Text:
        set({"txtLetterSpacing", "txtWordSpacing", "txtLineHeight", "txtTextIndent", "cboTextAlign", "cboVerticalAlign"});
        set({"cboLetterSpacing", "cboWordSpacing", "cboLineHeight"}, QStringLiteral("pt"));
        set({"cboTextIndent"}, QStringLiteral("mm"));
        break;
    case Text2:
        set({"cboTextTransform"});
        break;
    case Size:
        set({"txtHeight", "txtWidth", "cboOverflow"});
        set({"cboHeight", "cboWidth"}, QStringLiteral("pt"));
        break;
    case Position:
        set({"cboPosition", "cboSize", "txtSize", "txtZindex"});
        set({"cboSize2"}, QStringLiteral("pt"));
        break;
    case Other:
        set({"cboClear", "cboDisplay", "cboFloat", "cboVisibility"});
        break;
    default:
        break;
    }
}

// The declarations are joined into one line and inserted as a STYLE attribute at the document
// caret, between beginChangeGroup and endChangeGroup. The dialog is accepted even when there is no
// document.
void frmHstyle::asStyle()
{
    if (DocWindow *w = d->document(); w && w->rtbText) {
        w->beginChangeGroup();
        w->rtbText->setSelText(TagKit::attribute(QStringLiteral("STYLE"), Css::singleLine(rtbStyle->Text()), true));
        w->endChangeGroup();
        w->rtbText->SetFocus();
    }
    done(QDialog::Accepted);
}

void frmHstyle::asClass()
{
    // Without any selector part a message is shown and the dialog stays open.
    if (d->selectorEmpty()) {
        Dialogs::message(this, QStringLiteral("Přidání třídy CLASS= nemohlo být provedeno, nebyl uveden název třídy nebo "
                                              "název pseudo-třídy."));
        return;
    }
    DocWindow *w = d->document();
    if (w && w->rtbText) {
        RichTextBox *box = w->rtbText;
        const QString rule = selectorText() + QStringLiteral(" { ") + NL + rtbStyle->Text() + QStringLiteral(" } ") + NL;
        w->beginChangeGroup();
        // The class attribute takes txtClass as it stands, even when only an element or pseudo
        // selector was given.
        box->setSelText(TagKit::attribute(QStringLiteral("CLASS"), d->v("txtClass"), true));
        // The caret position right after the inserted attribute, which is restored below.
        int caret = box->SelStart();
        // The rule goes at the end of the first STYLE block; without one, a new
        // block goes before the end of the head, or at the caret when there is no head.
        QString inserted;
        // In the first two cases the replacement text ends with the text just located (BlockEnd,
        // or the selection's text), so that marker stays after the new rule or block. In the third
        // case the block goes at the caret.
        int at = box->Find(BlockEnd, 0, box->TextLen());
        if (at >= 0) {
            inserted = rule + BlockEnd;
        } else if ((at = box->Find(QStringLiteral("</HEAD>"), 0, box->TextLen())) >= 0) {
            inserted = BlockStart + NL + rule + BlockEnd + NL + box->SelText();
        } else {
            inserted = BlockStart + NL + rule + BlockEnd;
        }
        const int replaced = box->SelLength();
        box->setSelText(inserted);
        // The caret stays behind the CLASS attribute.
        if (at >= 0) {
            if (at < caret)
                caret += int(inserted.size()) - replaced;
            box->setSelStart(caret);
        }
        w->endChangeGroup();
        box->SetFocus();
    }
    done(QDialog::Accepted);
}

void frmHstyle::asStyle2()
{
    // settings StyleTarget names the asking field; only 0 to 23 is delivered, the same range as
    // the class editor, and the dialog is accepted in every case.
    const int n = d->host ? d->host->settings().StyleTarget : -1;
    if (n >= 0 && n <= 23)
        TagKit::deliverStyle(n, Css::singleLine(rtbStyle->Text()));
    done(QDialog::Accepted);
}

void frmHstyle::toFile()
{
    if (d->selectorEmpty()) {
        Dialogs::message(this,
                         QStringLiteral("Přidání do souboru nemohlo být provedeno, nebyla uvedana třída nebo název stylu."));
        return;
    }
    // The rule goes at the sheet box's caret, replacing any selection.
    rtbCss->setSelText(selectorText() + QStringLiteral(" { ") + NL + rtbStyle->Text() + QStringLiteral(" }") + NL);
    // The selector, importance and rtbStyle are emptied so the next rule starts fresh; moved keeps
    // "<STYLE>" enabled.
    for (const char *n : {"cboSelector", "txtSelector", "txtClass", "cboPseudo", "chkImportant"})
        setValue(QLatin1String(n), QString());
    rtbStyle->setText(QString());
    d->moved = true;
    d->refresh();
}

void frmHstyle::styleBlock()
{
    if (DocWindow *w = d->document(); w && w->rtbText) {
        w->beginChangeGroup();
        // The whole sheet box is wrapped in BlockStart and BlockEnd and inserted at the document
        // caret.
        w->rtbText->setSelText(BlockStart + NL + rtbCss->Text() + QStringLiteral(" ") + BlockEnd);
        w->endChangeGroup();
        w->rtbText->SetFocus();
    }
    done(QDialog::Accepted);
}

static QString sheetFilter()
{
    return Documents::toQtFilter(QStringLiteral("CSS soubor (.css)|*.css|Všechny soubory (*.*)|*.*"));
}

void frmHstyle::openSheet()
{
    // The dialog starts in the folder of the last sheet; a cancelled dialog changes nothing.
    const QString path = Dialogs::openFile(this, QStringLiteral("Otevřít soubor se styly"), sheetFilter(),
                                           d->sheetPath.isEmpty() ? QString() : QFileInfo(d->sheetPath).absolutePath());
    if (path.isEmpty())
        return;
    QString error;
    // An oversize file never reaches LoadFile, so its error stays empty and the size message is
    // used, with the limit given in whole megabytes.
    if (QFileInfo(path).size() > TagKit::MaxLoadBytes || !rtbCss->LoadFile(path, &error)) {
        if (error.isEmpty())
            error = QStringLiteral("Soubor je větší než %1 MB.").arg(TagKit::MaxLoadBytes / (1024 * 1024));
        Dialogs::message(this, QStringLiteral("Soubor se styly se nepodařilo otevřít:\n%1\n%2")
                                   .arg(QDir::toNativeSeparators(path), error),
                         QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    d->sheetPath = path;
    d->refresh();
}

void frmHstyle::saveSheet()
{
    const QString path = Dialogs::saveFile(this, QStringLiteral("Uložit soubor se styly"), sheetFilter(), d->sheetPath);
    if (path.isEmpty())
        return;
    QString error;
    // Type 1 is the type the class editor's saveFile uses for names not ending in "rtf".
    if (!rtbCss->SaveFile(path, 1, &error)) {
        Dialogs::message(this, QStringLiteral("Soubor se styly se nepodařilo uložit:\n%1\n%2")
                                   .arg(QDir::toNativeSeparators(path), error),
                         QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    d->sheetPath = path;
}

// done hides the window without deleting it, so its fields stay for the next opening.
void frmHstyle::reject() { done(QDialog::Rejected); }

// ---- registration -----------------------------------------------------------------

namespace Css {

namespace {
// The single window, which reads null once deleted, and the context of the latest registration.
struct Builder {
    QPointer<frmHstyle> window;
    QObject *context = nullptr;
};
Builder &builder()
{
    static Builder b;
    return b;
}

frmHstyle *builderFor(DocumentHost *h)
{
    Builder &b = builder();
    // Created only when none is alive; without a host the window has no parent.
    if (!b.window)
        b.window = new frmHstyle(h, h ? h->dialogParent() : nullptr);
    return b.window;
}

// The STYLE command, the attribute toolbar and the tag dialogs all open
// "styleBuilder"; the command that asks tells which of them it is.
StyleCaller callerOf(const Tags::TagCommand &cmd)
{
    // Ids starting with "tobAtribut" give Attribute, and ids starting with "frm" with an argument
    // give Dialog. Anything else gives StyleBlock, including an "frm" id with an empty argument.
    if (cmd.id.startsWith(QLatin1String("tobAtribut")))
        return StyleCaller::Attribute;
    if (cmd.id.startsWith(QLatin1String("frm")) && !cmd.arg.isEmpty())
        return StyleCaller::Dialog;
    return StyleCaller::StyleBlock;
}
} // namespace

// Returns null while no style builder window exists.
frmHstyle *liveStyleBuilder() { return builder().window.data(); }

void registerStyleBuilder(DocumentHost &h, QObject *context)
{
    DocumentHost *host = &h;
    builder().context = context;
    // "cssEditor" always opens modeless, "frmHstyle" always as Dialog, and "styleBuilder" as
    // callerOf decides.
    Tags::registerDialog(QStringLiteral("cssEditor"),
                         [host](const Tags::TagCommand &) { builderFor(host)->openFor(StyleCaller::Menu); });
    Tags::registerDialog(QStringLiteral("styleBuilder"),
                         [host](const Tags::TagCommand &c) { builderFor(host)->openFor(callerOf(c)); });
    Tags::registerDialog(QStringLiteral("frmHstyle"),
                         [host](const Tags::TagCommand &) { builderFor(host)->openFor(StyleCaller::Dialog); });
    // As with the class editor, only the latest context undoes the registration: all three names
    // get an empty handler and the window is deleted.
    QObject::connect(context, &QObject::destroyed, [context] {
        Builder &b = builder();
        if (b.context != context)
            return;
        for (const char *n : {"cssEditor", "styleBuilder", "frmHstyle"})
            Tags::registerDialog(QLatin1String(n), {});
        delete b.window.data();
        b.context = nullptr;
    });
}

} // namespace Css
