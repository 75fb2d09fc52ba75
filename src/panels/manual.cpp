/*
 * Runs the web-language manual panel: a language box, a keyword search, a list of manual entries
 * and a description box. WebManual holds the static parts: the languages offered, where each
 * manual file lies and the text an entry of a given kind inserts. ManualPanel loads a manual's
 * records into its ListView and colours the rows by kind from the settings. It shows the
 * description of the current row and searches the list. On activation it replaces the selection of
 * the active document with the entry's insertion text, and it keeps column widths in the host's
 * settings.
 */
#include "manual.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "platform/commands.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {
// Line breaks inside inserted text are CR LF.
const QString CRLF = QStringLiteral("\r\n");

// The setting packs red in the low byte, then green, then blue: 0x102030 gives red 0x30, green
// 0x20 and blue 0x10.
QColor colorOf(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Column order of a list row as loadManual builds it: name, description, kind.
enum Col { ColName = 0, ColText = 1, ColKind = 2 };
} // namespace

QStringList WebManual::languages()
{
    return {QStringLiteral("ASP"), QStringLiteral("CSS"), QStringLiteral("HTML"),
            QStringLiteral("JAVASCRIPT"), QStringLiteral("PHP"), QStringLiteral("XML")};
}

QString WebManual::manualPath(const QString &language)
{
    return Paths::readPath(QStringLiteral("\\data\\stnd\\") + language + QStringLiteral(".txt"));
}

// Builds what an entry inserts from its kind, its name k and the current selection s. Example:
// kind "tag/" with k "b" and s "word" gives "<b>word</b>", and kind "atr" gives a blank and the
// name. An unknown kind, or a comment kind with an unknown k, gives an empty string, and
// insertCurrent then inserts nothing.
QString WebManual::insertionText(const QString &kind, const QString &k, const QString &s)
{
    if (kind == QLatin1String("atr") || kind == QLatin1String("tag1"))
        return QLatin1Char(' ') + k;
    if (kind == QLatin1String("atr1"))
        return QLatin1Char(' ') + k + QStringLiteral("\"\"");
    // Comment kinds wrap the selection in the comment markers that k picks.
    if (kind == QLatin1String("com")) {
        if (k == QLatin1String("!-"))
            return QStringLiteral("<!-- ") + s + QStringLiteral(" -->");
        if (k == QLatin1String("/* */"))
            return QStringLiteral("/*-- ") + s + QStringLiteral(" --*/");
        if (k == QLatin1String("'"))
            return QStringLiteral("'-- ") + s + QStringLiteral(" --");
        if (k == QLatin1String("//"))
            return QStringLiteral("//-- ") + s + QStringLiteral(" --");
        if (k == QLatin1String("#"))
            return QStringLiteral("#-- ") + s + QStringLiteral(" --");
        return QString();
    }
    if (kind == QLatin1String("css"))
        return k + QStringLiteral(" ;");
    // Block kinds open a brace, leave an empty line and close it, e.g. k "p" gives "p {", CR LF,
    // CR LF, "}".
    if (kind == QLatin1String("css1") || kind == QLatin1String("scr2"))
        return k + QStringLiteral(" {") + CRLF + CRLF + QLatin1Char('}');
    if (kind == QLatin1String("scr") || kind == QLatin1String("scr1") || kind == QLatin1String("val"))
        return k;
    if (kind == QLatin1String("scr3") || kind == QLatin1String("scr4"))
        return k + QLatin1Char(';');
    if (kind == QLatin1String("scr5"))
        return QStringLiteral("do {") + CRLF + CRLF + QStringLiteral("} while();");
    if (kind == QLatin1String("tag"))
        return QLatin1Char('<') + k + QLatin1Char('>') + s;
    // tag2 and tag3 open with "<" and k and close with "%>" or "?>", with the selection after an
    // empty line.
    if (kind == QLatin1String("tag2"))
        return QLatin1Char('<') + k + CRLF + CRLF + s + QStringLiteral("%>");
    if (kind == QLatin1String("tag3"))
        return QLatin1Char('<') + k + CRLF + CRLF + s + QStringLiteral("?>");
    if (kind == QLatin1String("tag/"))
        return QLatin1Char('<') + k + QLatin1Char('>') + s + QStringLiteral("</") + k + QLatin1Char('>');
    if (kind == QLatin1String("val1"))
        return QLatin1Char('"') + k + QLatin1Char('"');
    return QString();
}

ManualPanel::ManualPanel(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("ManualPanel"));
    cboManual = new QComboBox(this);
    cboManual->setObjectName(QStringLiteral("cboManual"));
    cboManual->addItems(WebManual::languages());
    cboManual->setToolTip(QStringLiteral("Jazyk manuálu"));

    txtMaSearch = new QLineEdit(this);
    txtMaSearch->setObjectName(QStringLiteral("txtMaSearch"));
    txtMaSearch->setPlaceholderText(QStringLiteral("Hledat klíčové slovo"));
    // The search field takes the tooltip colours of the palette.
    QPalette tp = txtMaSearch->palette();
    tp.setColor(QPalette::Base, tp.color(QPalette::ToolTipBase));
    tp.setColor(QPalette::Text, tp.color(QPalette::ToolTipText));
    txtMaSearch->setPalette(tp);

    cmdMaSearch = new QToolButton(this);
    cmdMaSearch->setObjectName(QStringLiteral("cmdMaSearch"));
    cmdMaSearch->setIcon(themeIcon(QStringLiteral("edit-find")));
    if (cmdMaSearch->icon().isNull())
        cmdMaSearch->setText(QStringLiteral("Hledat"));   // no icon theme: a word, never an empty button
    cmdMaSearch->setToolTip(QStringLiteral("Hledat další"));
    cmdMaSearch->setAutoRaise(true);

    lvManual = new ListView(this);
    lvManual->setObjectName(QStringLiteral("lvManual"));
    lvManual->model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Popis"), QStringLiteral("Atribut")});

    txtManual = new QPlainTextEdit(this);
    txtManual->setObjectName(QStringLiteral("txtManual"));
    txtManual->setReadOnly(true);
    txtManual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette gp = txtManual->palette();
    gp.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtManual->setPalette(gp);

    connect(cboManual, &QComboBox::activated, this, [this] { loadManual(cboManual->currentText()); });
    // Each edit enables the search button only for a non-empty word and resets m_search when the
    // word changes.
    connect(txtMaSearch, &QLineEdit::textEdited, this, [this](const QString &t) {
        cmdMaSearch->setEnabled(!t.isEmpty());
        m_search.reset();
    });
    // Enter starts a search only while the button is enabled.
    connect(txtMaSearch, &QLineEdit::returnPressed, this, [this] {
        if (cmdMaSearch->isEnabled())
            search();
    });
    connect(cmdMaSearch, &QToolButton::clicked, this, &ManualPanel::search);
    connect(lvManual, &ListView::rowClicked, this, [this](int) { showDescription(); });
    connect(lvManual, &ListView::keyReleased, this, [this](QKeyEvent *) { showDescription(); });
    // Activating a row inserts its text into the active document.
    connect(lvManual, &ListView::activated, this, [this](int) { insertCurrent(); });
    // Header widths the user drags are kept for the next start.
    connect(lvManual->findChild<QTreeView *>()->header(), &QHeaderView::sectionResized, this,
            [this](int c, int, int) {
                // The stored list is padded with zeros up to column c before the new width is
                // written.
                QList<double> &w = m_host.settings().Man.widths;
                while (w.size() <= c)
                    w << 0.0;
                w[c] = lvManual->columnWidth(c);
            });
    // F1 opens the manual's help page while focus is anywhere inside the panel.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("webmanual.htm"), this); });
    setMinimumSize(twipsToPx(1200), twipsToPx(3000));
    applySettings();
}

void ManualPanel::applySettings()
{
    // Widths for columns that the settings hold no value for.
    static const int defaults[3] = {1800, 2500, 6500};
    const ListViewSettings s = m_host.settings().Man;   // a copy: setting the widths writes them back
    for (int c = 0; c < 3; ++c)
        lvManual->setColumnWidth(c, int(s.widths.value(c, defaults[c])));
    lvManual->setGridLines(s.grid);
    lvManual->setFullRowSelect(s.fullRow);
    applyColors();
}

void ManualPanel::applyColors()
{
    const Settings &s = m_host.settings();
    // Each kind gets one of the settings' colours, some in bold; e.g. "tag" is the HTML tag colour
    // in bold and "atr" the same colour without bold.
    const ListLook tag{colorOf(s.ColorHTMLTag), false}, tagBold{colorOf(s.ColorHTMLTag), true};
    const ListLook script{colorOf(s.ColorScript), false}, scriptBold{colorOf(s.ColorScript), true};
    const ListLook css{colorOf(s.ColorCSSStyle), true}, comment{colorOf(s.ColorComment), true};
    const ListLook value{colorOf(s.ColorHTMLValue), false};
    lvManual->model()->setLooks({
        {QStringLiteral("atr"), tag}, {QStringLiteral("atr1"), tag}, {QStringLiteral("com"), comment},
        {QStringLiteral("css"), css}, {QStringLiteral("css1"), css}, {QStringLiteral("scr"), scriptBold},
        {QStringLiteral("scr1"), script}, {QStringLiteral("scr2"), scriptBold}, {QStringLiteral("scr3"), scriptBold},
        {QStringLiteral("scr4"), script}, {QStringLiteral("scr5"), scriptBold}, {QStringLiteral("tag"), tagBold},
        {QStringLiteral("tag1"), tagBold}, {QStringLiteral("tag2"), tagBold}, {QStringLiteral("tag3"), tagBold},
        {QStringLiteral("tag/"), tagBold}, {QStringLiteral("val"), value}, {QStringLiteral("val1"), value},
    });
}

bool ManualPanel::loadManual(const QString &language, QString *error)
{
    // Selects the language in the box when it is listed there; an unknown name leaves the box as
    // it was.
    const int at = cboManual->findText(language);
    if (at >= 0)
        cboManual->setCurrentIndex(at);
    QList<QStringList> records;
    // Each record holds three fields (kind, name, description); they become the columns name,
    // description, kind, and the kind also picks the row's look.
    const bool ok = RecordFile::read(WebManual::manualPath(language), {3, RecordFile::ShortRecord::Stop}, &records, error);
    QList<ListRow> rows;
    rows.reserve(records.size());
    for (const QStringList &r : std::as_const(records)) {
        ListRow row;
        row.text = QStringList{r.at(1), r.at(2), r.at(0)};
        row.look = r.at(0);
        rows.append(std::move(row));
    }
    // The list, the search state and the description are replaced even when reading failed; only
    // the return value reports the failure.
    lvManual->model()->setRows(std::move(rows));
    m_search.reset();
    txtManual->clear();
    return ok;
}

void ManualPanel::showDescription()
{
    // Nothing changes while no row is current.
    const int row = lvManual->currentRow();
    if (row >= 0)
        txtManual->setPlainText(lvManual->model()->text(row, ColText));
}

void ManualPanel::search()
{
    // next() gives the matching row or a negative value; the description then follows whichever
    // row is current, and focus moves to the list.
    const int hit = m_search.next(*lvManual->model(), txtMaSearch->text());
    if (hit >= 0)
        lvManual->setCurrentRow(hit);
    showDescription();
    lvManual->setFocus();
}

void ManualPanel::insertCurrent()
{
    const int row = lvManual->currentRow();
    DocWindow *w = m_host.activeDocument();
    if (row < 0 || !w)
        return;
    const QString selection = w->rtbText->SelText();
    // The selection is kept in the settings before it is replaced.
    m_host.settings().SavedSelection = selection;
    // The kind comes from the third column and the name from the first.
    const QString text = WebManual::insertionText(lvManual->model()->text(row, ColKind),
                                                  lvManual->model()->text(row, ColName), selection);
    // An empty insertion text leaves the document unchanged, but focus still returns to the
    // editor.
    if (!text.isEmpty())
        w->rtbText->setSelText(text);
    w->rtbText->SetFocus();
}

void ManualPanel::resizeEvent(QResizeEvent *)
{
    // Left, top, width, height in 1/1440 inch, as the panel lays them out.
    const int W = width(), H = height();
    // m is the margin; cw is the width of every child, which is the panel width less 160 twips but
    // at least 20 pixels.
    const int m = twipsToPx(60), cw = std::max(20, W - twipsToPx(160));
    // Row heights never drop below what the widgets ask for.
    const int rowH = std::max(twipsToPx(285), txtMaSearch->sizeHint().height());
    cboManual->setGeometry(m, m, cw, cboManual->sizeHint().height());
    const int top = m + cboManual->sizeHint().height() + twipsToPx(60);
    const int btn = std::max(twipsToPx(375), rowH);
    const int btnW = std::max(btn, cmdMaSearch->sizeHint().width());
    // The search field is centred vertically against the taller button and ends one margin before
    // it.
    txtMaSearch->setGeometry(m, top + (btn - rowH) / 2, std::max(20, cw - btnW - m), rowH);
    cmdMaSearch->setGeometry(m + std::max(20, cw - btnW - m) + m, top, btnW, btn);
    const int listTop = top + std::max(rowH, btn) + m;
    const int descH = twipsToPx(1300);
    // The description box keeps a fixed height of 1300 twips at the bottom. The list takes the
    // space left between the search row and that box, at least 20 pixels.
    txtManual->setGeometry(m, H - descH - m, cw, descH);
    lvManual->setGeometry(m, listTop, cw, std::max(20, H - descH - m - listTop - m));
}
