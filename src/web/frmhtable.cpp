/*
 * Builds the TABLE dialog spec. Four tabs hold the attributes of the table, the row, the data cell
 * and the header cell. A fifth tab assembles rows and cells in the rtbTable body box using the TR,
 * TD and TH toggles. Pressing a toggle inserts an opening tag built from the current field values
 * at the body's cursor, and releasing it inserts the closing tag. Closing a cell also inserts the
 * text of the rtbCell box, which can be loaded from a file. Counters below the tabs track the
 * cells in the current row and the largest row so far. output joins the table tag, an optional
 * caption, the body or a one-cell default, and the closing tag.
 */
#include "frmhtable.h"

#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/richtextbox.h"
#include "documents/documenthost.h"
#include "documents/filecommands.h"
#include "platform/settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TagKit;

namespace {

// The line break used by every generated row and cell.
const QString NL = QStringLiteral("\r\n");

// The empty first entry lets the combo show no value chosen.
QStringList alignChoices()
{
    return {QString(), QStringLiteral("center"), QStringLiteral("char"), QStringLiteral("justify"),
            QStringLiteral("left"), QStringLiteral("right")};
}

QStringList valignChoices()
{
    return {QString(), QStringLiteral("baseline"), QStringLiteral("bottom"), QStringLiteral("middle"),
            QStringLiteral("top")};
}

// The fields of a cell tab; p is "Td" or "Th" (the names differ a little, as
// the header cell's fields were named after the cell's).
QList<Field> cellFields(bool header)
{
    const int target = header ? 6 : 5;
    // Chooses between the data-cell and header-cell spelling of a name. Both spellings must match
    // cellAttrs exactly, including irregular pairs such as "txtChar"/"txtThChar" and
    // "txtTdBgcolor"/"txtThBgColor".
    auto n = [header](const char *td, const char *th) { return QString::fromLatin1(header ? th : td); };
    return {
        combo(n("cboTdAlign", "cboThAlign"), QStringLiteral("Zarovnání horizontálně:"), QStringLiteral("ALIGN"),
              alignChoices()),
        combo(n("cboTdValign", "cboThValign"), QStringLiteral("Zarovnání vertikálně:"), QStringLiteral("VALIGN"),
              valignChoices()),
        text(n("txtChar", "txtThChar"), QStringLiteral("Zarovnávací znak:"), QStringLiteral("CHAR")),
        text(n("txtCharoff", "txtThCharoff"), QStringLiteral("Offset zarovnáva. znaku:"), QStringLiteral("CHAROFF")),
        number(n("txtColspan", "txtThColspan"), QStringLiteral("Spojit buňky v sloupcích:"), QStringLiteral("COLSPAN")),
        number(n("txtRowspan", "txtThRowspan"), QStringLiteral("Spojit buňky v řádcích:"), QStringLiteral("ROWSPAN")),
        number(n("txtTdHeight", "txtThHeight"), QStringLiteral("Výška:"), QStringLiteral("HEIGHT")),
        number(n("txtTdWidth", "txtThWidth"), QStringLiteral("Šířka:"), QStringLiteral("WIDTH")),
        color(n("txtTdBgcolor", "txtThBgColor"), QStringLiteral("Barva pozadí:"), QStringLiteral("BGCOLOR"),
              n("lblTdBgcolor", "lblThBgColor")),
        cssClass(target, n("txtTdClass", "txtThClass")),
        cssStyle(target, n("txtTdStyle", "txtThStyle")),
    };
}

// These names must match the fields of the row tab declared in frmHtableSpec.
QString rowAttrs(const TagDialog &d)
{
    return d.attrs(QStringLiteral("cboTrAlign cboTrValign txtTrBgcolor txtTrClass txtTrStyle"));
}

// Each list must name exactly the fields that cellFields creates for that kind of cell, in the
// order the attributes should appear.
QString cellAttrs(const TagDialog &d, bool header)
{
    if (header)
        return d.attrs(QStringLiteral("cboThAlign cboThValign txtThChar txtThCharoff txtThColspan txtThRowspan "
                                      "txtThHeight txtThWidth txtThBgColor txtThClass txtThStyle"));
    return d.attrs(QStringLiteral("cboTdAlign cboTdValign txtChar txtCharoff txtColspan txtRowspan "
                                  "txtTdHeight txtTdWidth txtTdBgcolor txtTdClass txtTdStyle"));
}

// The "Obsah buňky:" box with its "..." button.
QWidget *makeCellBox(TagDialog &d)
{
    auto *box = new QWidget;
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    // Holds the text that a closing TD or TH carries into the body. setup finds it by its object
    // name.
    auto *cell = new RichTextBox(RichTextBox::Kind::Plain);
    cell->setObjectName(QStringLiteral("rtbCell"));
    // Without a host, the box keeps its default font.
    if (DocumentHost *h = d.host())   // the web editor's font, as the body box
        cell->setBaseFont(h->settings().EditorWebFontName, h->settings().EditorWebFontSize);
    // Kept between 48 and 72 pixels high, so the body box below gets most of the tab.
    cell->setMinimumHeight(48);
    cell->setMaximumHeight(72);
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("cmdFile"));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Procházet"));
    h->addWidget(cell, 1);
    h->addWidget(b, 0, Qt::AlignTop);
    QObject::connect(b, &QToolButton::clicked, &d, [&d, cell] {
        const QString path =
            Dialogs::openFile(&d, QStringLiteral("Procházet"), Documents::toQtFilter(pageFilter()));
        // An empty path means the file dialog was cancelled, and the box is left untouched.
        if (path.isEmpty())
            return;
        QString text;
        // A successful load replaces the whole content of the box, not just the selection.
        if (loadTextFile(&d, path, &text))   // a file that cannot be read leaves the box as it was
            cell->setText(text);
    });
    return box;
}

// The three toggles with their preview labels.
QWidget *makeToggles(TagDialog &d)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    // These names produce chkTr/lblTr, chkTd/lblTd and chkTh/lblTh, the object names that setup
    // looks up.
    const char *names[] = {"Tr", "Td", "Th"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::fromLatin1(names[i]);
        auto *b = new QPushButton(QLatin1Char('<') + n.toUpper() + QLatin1Char('>'));
        b->setObjectName(QStringLiteral("chk") + n);
        b->setCheckable(true);       // pressed: the element is open
        // Only TR starts enabled. setup enables TD and TH while a row is open.
        b->setEnabled(i == 0);
        b->setMinimumWidth(64);
        auto *l = new QLabel;
        l->setObjectName(QStringLiteral("lbl") + n);
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(120);
        l->setWordWrap(true);   // many attributes wrap instead of widening the window
        // Ignored horizontally, so a long preview does not set the window's minimum width.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(b, i, 0);
        grid->addWidget(l, i, 1);
    }
    return box;
}

// Starts at "0". setup reads and writes the count as text converted to an integer.
QLabel *counter(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setMinimumWidth(24);
    return l;
}

// Looks up the widgets created by the field specs by name, adds the counters, overrides the help
// button and connects the three toggles. Every toggle rewrites the preview labels and returns
// focus to the body.
void setup(TagDialog &d)
{
    auto *body = d.widget<RichTextBox>(QStringLiteral("rtbTable"));
    auto *cell = d.widget<RichTextBox>(QStringLiteral("rtbCell"));
    auto *tr = d.widget<QPushButton>(QStringLiteral("chkTr"));
    auto *td = d.widget<QPushButton>(QStringLiteral("chkTd"));
    auto *th = d.widget<QPushButton>(QStringLiteral("chkTh"));
    auto *lblTr = d.widget<QLabel>(QStringLiteral("lblTr"));
    auto *lblTd = d.widget<QLabel>(QStringLiteral("lblTd"));
    auto *lblTh = d.widget<QLabel>(QStringLiteral("lblTh"));

    // The counters below the tabs.
    auto *counters = new QWidget(&d);
    auto *h = new QHBoxLayout(counters);
    h->setContentsMargins(8, 0, 8, 0);
    h->addWidget(new QLabel(QStringLiteral("Celkem buněk v řádku:"), counters));
    auto *total = counter(counters, QStringLiteral("lblTotalCells"));
    h->addWidget(total);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Buňka v řádku:"), counters));
    auto *cells = counter(counters, QStringLiteral("lblCells"));
    h->addWidget(cells);
    // The counters go below the tabs, so they stay visible whichever tab is in front.
    d.addBottomWidget(counters);

    // Called once here and after each toggle, so the labels show the field values as of the last
    // toggle, not live edits.
    auto previews = [&d, lblTr, lblTd, lblTh] {
        lblTr->setText(QStringLiteral("<TR") + rowAttrs(d) + QStringLiteral("></TR>"));
        lblTd->setText(QStringLiteral("<TD") + cellAttrs(d, false) + QStringLiteral("></TD>"));
        lblTh->setText(QStringLiteral("<TH") + cellAttrs(d, true) + QStringLiteral("></TH>"));
    };
    previews();

    // The help button shows the page of the tab in front.
    if (auto *help = d.widget<QToolButton>(QStringLiteral("cmdHelp")))
        if (auto *tabs = d.widget<QTabWidget>(QStringLiteral("tabPages"))) {
            // Removes the handler already on the help button, so that only the tab-aware one below
            // runs.
            QObject::disconnect(help, &QToolButton::clicked, nullptr, nullptr);
            QObject::connect(help, &QToolButton::clicked, &d, [&d, tabs] {
                // One page per tab index: table, row, cell, header cell, then the content tab back
                // to table. The clamp turns -1 (no current tab) into 0.
                static const char *pages[] = {"table.htm", "tr.htm", "td.htm", "th.htm", "table.htm"};
                const int i = std::clamp(tabs->currentIndex(), 0, 4);
                ShowHelp(QStringLiteral("html"), QStringLiteral("HTML"), QString::fromLatin1(pages[i]), &d);
            });
        }

    // Opening a row inserts TR with the row attributes and enables the cell toggles. Closing it
    // inserts the end tag, disables them and folds the row's count into the total.
    QObject::connect(tr, &QPushButton::clicked, &d, [=, &d](bool open) {
        if (open) {
            body->setSelText(QStringLiteral("<TR") + rowAttrs(d) + QStringLiteral(">") + NL);
            td->setEnabled(true);
            th->setEnabled(true);
        } else {
            body->setSelText(QStringLiteral("</TR>") + NL);
            td->setEnabled(false);
            th->setEnabled(false);
            // Counts compare as numbers.
            if (cells->text().toInt() > total->text().toInt())
                total->setText(cells->text());
            cells->setText(QStringLiteral("0"));
        }
        previews();
        body->SetFocus();
    });
    // Shared by TD and TH. Opening inserts an indented tag with no line break. Closing appends the
    // cell box text and the end tag, empties the cell box and adds one to the row count, so "2"
    // becomes "3".
    auto cellToggle = [=, &d](bool header, bool open) {
        const QString tag = header ? QStringLiteral("TH") : QStringLiteral("TD");
        if (open) {
            body->setSelText(QStringLiteral("   <") + tag + cellAttrs(d, header) + QStringLiteral(">"));
        } else {
            body->setSelText(cell->Text() + QStringLiteral("</") + tag + QStringLiteral(">") + NL);
            cell->setText(QString());
            cells->setText(QString::number(cells->text().toInt() + 1));
        }
        previews();
        body->SetFocus();
    };
    QObject::connect(td, &QPushButton::clicked, &d, [cellToggle](bool open) { cellToggle(false, open); });
    QObject::connect(th, &QPushButton::clicked, &d, [cellToggle](bool open) { cellToggle(true, open); });
}

// Collects the output parts in order: table tag, optional caption, body, closing tag.
QStringList output(TagDialog &d)
{
    QStringList steps;
    steps << QStringLiteral("<TABLE")
                 + d.attrs(QStringLiteral("cboAlign txtBgcolor txtBorder txtCellPadding txtCellSpacing txtClass "
                                          "cboFrame txtHeight cboRules txtStyle txtWidth"))
                 + QStringLiteral(">") + NL;
    const QString caption = d.value(QStringLiteral("txtCaption"));
    // A caption element is written only when caption text is given. A caption alignment alone adds
    // nothing.
    if (!caption.isEmpty())
        steps << QStringLiteral("<CAPTION") + d.attrs(QStringLiteral("cboCalign")) + QStringLiteral(">") + caption
                     + QStringLiteral("</CAPTION>") + NL;
    const QString body = d.value(QStringLiteral("rtbTable"));
    // An empty body still yields a valid table with one row holding one empty cell.
    steps << (body.isEmpty() ? QStringLiteral("<TR>") + NL + QStringLiteral("   <TD></TD>") + NL + QStringLiteral("</TR>") + NL
                             : body);
    steps << QStringLiteral("</TABLE>");
    return steps;
}

} // namespace

TagKit::Spec frmHtableSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHtable");
    s.caption = QStringLiteral("  TABLE");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("table.htm")}};
    s.minWidth = 500;
    s.fields = {
        tab(QStringLiteral("Tabulka")),
        text(QStringLiteral("txtCaption"), QStringLiteral("Nadpis tabulky:")),
        combo(QStringLiteral("cboCalign"), QStringLiteral("Zarovnání nadpisu:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top")}),
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání tabulky:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")}),
        number(QStringLiteral("txtBorder"), QStringLiteral("Ohraničení:"), QStringLiteral("BORDER")),
        number(QStringLiteral("txtHeight"), QStringLiteral("Výška:"), QStringLiteral("HEIGHT")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka:"), QStringLiteral("WIDTH")),
        color(QStringLiteral("txtBgcolor"), QStringLiteral("Barva pozadí:"), QStringLiteral("BGCOLOR"),
              QStringLiteral("lblBgcolor")),
        number(QStringLiteral("txtCellPadding"), QStringLiteral("Odsazení v buňkách:"), QStringLiteral("CELLPADDING")),
        number(QStringLiteral("txtCellSpacing"), QStringLiteral("Odsazení mezi buňkami:"), QStringLiteral("CELLSPACING")),
        combo(QStringLiteral("cboFrame"), QStringLiteral("Viditelnost ramečku:"), QStringLiteral("FRAME"),
              {QString(), QStringLiteral("above"), QStringLiteral("below"), QStringLiteral("border"), QStringLiteral("box"),
               QStringLiteral("hsides"), QStringLiteral("lhs"), QStringLiteral("rhs"), QStringLiteral("void"),
               QStringLiteral("vsides")}),
        combo(QStringLiteral("cboRules"), QStringLiteral("Pravidla pro ramečky:"), QStringLiteral("RULES"),
              {QString(), QStringLiteral("all"), QStringLiteral("cols"), QStringLiteral("groups"), QStringLiteral("none"),
               QStringLiteral("rows")}),
        cssClass(3),
        cssStyle(3),

        tab(QStringLiteral("Řádek")),
        combo(QStringLiteral("cboTrAlign"), QStringLiteral("Zarovnání horizontálně:"), QStringLiteral("ALIGN"),
              alignChoices()),
        combo(QStringLiteral("cboTrValign"), QStringLiteral("Zarovnání vertikálně:"), QStringLiteral("VALIGN"),
              valignChoices()),
        color(QStringLiteral("txtTrBgcolor"), QStringLiteral("Barva pozadí:"), QStringLiteral("BGCOLOR"),
              QStringLiteral("lblTrBgcolor")),
        cssClass(4, QStringLiteral("txtTrClass")),
        cssStyle(4, QStringLiteral("txtTrStyle")),
    };
    // Appended after the list so the tab indices come out as 0 table, 1 row, 2 cell, 3 header cell
    // and 4 content. The help pages in setup rely on this order.
    s.fields << tab(QStringLiteral("Buňka")) << cellFields(false);
    s.fields << tab(QStringLiteral("Hlavičková buňka")) << cellFields(true);
    // The content tab's two custom parts are built by makeCellBox and makeToggles, and the body
    // memo follows them.
    s.fields << tab(QStringLiteral("Obsah"))
             << custom(QStringLiteral("frCell"), QStringLiteral("Obsah buňky:"), makeCellBox)
             << custom(QStringLiteral("frToggles"), QString(), makeToggles)
             << memo(QStringLiteral("rtbTable"), QStringLiteral("Tělo tabulky:"), 160);
    s.setup = setup;
    s.output = output;
    return s;
}
