/*
 * Implements the HTML symbols window. A combo picks one of six character-set pages shown in
 * wbSymbols. Clicking a link there is parsed by SymbolLink, which fills the Unicode, HTML
 * reference, symbol and Alt-key labels and renders the symbol large in wbView through a written
 * view.htm file. "Vybrat znak" appends the reference to rtbInsert, Copy moves the collected text
 * to the clipboard, and Apply inserts it into the active document and hides the window. One window
 * is kept for the most recent host and reused. registerSymbolDialogs binds the "frmSymbols"
 * command to ShowSymbols, which sends web documents here and others to frmSymbols.
 */
#include "frmsymbolshtml.h"

#include "symbollink.h"
#include "tagcatalogue.h"
#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/frmsymbols.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// entry is the combo caption, and file is the page path with a leading backslash, handed to
// Paths::readPath.
struct CharacterSet {
    const char *entry;
    const char *file;
};
// By list index.
constexpr CharacterSet kSets[] = {
    {"latinka", "\\symbols_latin.htm"},     {"arabské písmo", "\\symbols_arabic.htm"}, {"cyrilice", "\\symbols_cyrilic.htm"},
    {"hebrejské písmo", "\\symbols_hebrew.htm"},   {"řecké písmo", "\\symbols_greek.htm"},   {"symboly", "\\symbols_symbols.htm"},
};

// Becomes null by itself if the window is deleted elsewhere. g_windowHost records which host it
// was built for.
QPointer<frmSymbolsHTML> g_window;
DocumentHost *g_windowHost = nullptr;
// The context of the latest registration. Only its destruction removes the command binding.
QObject *g_registeredBy = nullptr;

QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);     // "&#x00E9;" is shown as written
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // twipsToPx turns the window's twip sizes into pixels.
    l->setMinimumWidth(twipsToPx(1500));
    l->setMinimumHeight(l->fontMetrics().height() + 8);
    // The white background appears only because auto-fill is turned on.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setAutoFillBackground(true);
    l->setPalette(p);
    return l;
}
} // namespace

frmSymbolsHTML::frmSymbolsHTML(DocumentHost *host, QWidget *parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmSymbolsHTML"));
    setWindowTitle(QStringLiteral("  HTML Symboly..."));

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *lblSada = new QLabel(QStringLiteral("Znaková sada:"), this);
    lblSada->setObjectName(QStringLiteral("lblSada"));
    cobSada = new QComboBox(this);
    cobSada->setObjectName(QStringLiteral("cobSada"));
    // Combo indices follow kSets order, which pageFile relies on.
    for (const CharacterSet &s : kSets)
        cobSada->addItem(QString::fromUtf8(s.entry));
    cobSada->setMinimumWidth(twipsToPx(2200));
    lblSada->setBuddy(cobSada);
    top->addWidget(lblSada);
    top->addWidget(cobSada);
    top->addStretch(1);
    v->addLayout(top);

    auto *middle = new QHBoxLayout;
    wbSymbols = new QTextBrowser(this);
    wbSymbols->setObjectName(QStringLiteral("wbSymbols"));
    // The pages are the program's own: a clicked link is read, never followed.
    wbSymbols->setOpenLinks(false);
    wbSymbols->setOpenExternalLinks(false);
    wbSymbols->setMinimumSize(twipsToPx(10200), twipsToPx(5600));
    middle->addWidget(wbSymbols, 1);

    auto *side = new QVBoxLayout;
    wbView = new QTextBrowser(this);
    wbView->setObjectName(QStringLiteral("wbView"));
    wbView->setOpenLinks(false);
    // Fixed size with no scroll bars, no focus and no text interaction, so the preview is display
    // only.
    wbView->setFixedSize(twipsToPx(1900), twipsToPx(1500));
    wbView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wbView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wbView->setFocusPolicy(Qt::NoFocus);
    wbView->setTextInteractionFlags(Qt::NoTextInteraction);
    side->addWidget(wbView, 0, Qt::AlignHCenter);
    auto *values = new QGridLayout;
    values->setVerticalSpacing(2);
    // Binds each caption to the member pointer that receives its value label and to that label's
    // object name.
    const struct {
        const char *caption;
        QLabel **label;
        const char *name;
    } rows[] = {
        {"Symbol", &lblSymbol, "lblSymbol"},
        {"Unicode", &lblUTF, "lblUTF"},
        {"HTML symbol", &lblHTML, "lblHTML"},
        {"Klávesa", &lblAlt, "lblAlt"},
    };
    // Each entry takes three grid rows: caption, value, then a 4-pixel spacer. The first entry
    // uses rows 0–2 and the second rows 3–5.
    int r = 0;
    for (const auto &row : rows) {
        auto *caption = new QLabel(QString::fromUtf8(row.caption), this);
        // mid(3) drops the "lbl" prefix, so "lblUTF" gives "lblCaptionUTF".
        caption->setObjectName(QStringLiteral("lblCaption") + QString::fromLatin1(row.name).mid(3));
        *row.label = valueLabel(this, QString::fromLatin1(row.name));
        values->addWidget(caption, r++, 0);
        values->addWidget(*row.label, r++, 0);
        values->setRowMinimumHeight(r, 4);
        ++r;
    }
    QFont big = lblSymbol->font();
    // The symbol label is drawn at one and a half times the normal size, and its minimum height
    // follows the larger font.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    lblSymbol->setFont(big);
    lblSymbol->setMinimumHeight(QFontMetrics(big).height() + 8);
    side->addLayout(values);
    cmdSelect = new QPushButton(QStringLiteral("&Vybrat znak"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    side->addWidget(cmdSelect);
    side->addStretch(1);
    middle->addLayout(side);
    v->addLayout(middle, 1);

    auto *lblInsert = new QLabel(QStringLiteral("Vybrané znaky:"), this);
    lblInsert->setObjectName(QStringLiteral("lblInsert"));
    rtbInsert = new QPlainTextEdit(this);
    rtbInsert->setObjectName(QStringLiteral("rtbInsert"));
    // High enough for three lines plus 12 pixels.
    rtbInsert->setFixedHeight(rtbInsert->fontMetrics().lineSpacing() * 3 + 12);
    lblInsert->setBuddy(rtbInsert);
    v->addWidget(lblInsert);
    v->addWidget(rtbInsert);

    auto *buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("Nápově&da"), this);   // Alt+V is "&Vybrat znak"
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdCopy = new QPushButton(QStringLiteral("&Kopírovat"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdApply = new QPushButton(QStringLiteral("&Použít"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // None of the buttons becomes default by focus, so Enter always goes to Apply.
    for (QPushButton *b : {cmdHelp, cmdCopy, cmdApply, cmdCancel, cmdSelect})
        b->setAutoDefault(false);
    cmdApply->setDefault(true);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    // Changing the set reloads the page and clears the preview and value labels.
    connect(cobSada, &QComboBox::currentIndexChanged, this, &frmSymbolsHTML::showSet);
    // Because links are not opened, clicks arrive here as addresses for followLink.
    connect(wbSymbols, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { followLink(url.toString()); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmSymbolsHTML::cmdSelect_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmSymbolsHTML::cmdApply_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSymbolsHTML::cmdCopy_Click);
    // Closing only hides the window; what it holds stays for the next opening.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("symbolshtml.htm"), this); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, cmdHelp, &QPushButton::click);

    resize(sizeHint());
    // Connected after the items were added, so the first page is loaded by this explicit call.
    showSet(0);
}

// Reuses the window while it exists for the same host. A different host deletes the old window and
// builds a new one, so host A then host B leaves only B's window.
frmSymbolsHTML *frmSymbolsHTML::instance(DocumentHost &h)
{
    if (!g_window || g_windowHost != &h) {
        delete g_window.data();
        g_window = new frmSymbolsHTML(&h, h.dialogParent());
        g_windowHost = &h;
    }
    return g_window;
}

void frmSymbolsHTML::open(DocumentHost &h)
{
    // Without an active document, the window is not opened.
    if (!h.activeDocument())
        return;
    Dialogs::exec(instance(h));
}

QString frmSymbolsHTML::pageFile(int index)
{
    // Any index outside 0–5 gives an empty name, which showSet turns into its not-found page.
    if (index < 0 || index >= int(std::size(kSets)))
        return QString();
    return QString::fromLatin1(kSets[index].file);
}

// Empty hex gives an empty 48 pt body. Otherwise the body holds the numeric reference "&#x" + hex
// + ";" at 42 pt, rendered by the browser.
QString frmSymbolsHTML::previewHtml(const QString &hex)
{
    if (hex.isEmpty())
        return QStringLiteral("<html><head><title>Preview</title></head><body style=\"font-family: serif; font-size: 48pt; "
                              "font-weight: bold; overflow: hidden; text-align: center;\"></body></html>");
    return QStringLiteral("<html><head><title>Preview</title></head><body style=\"font-family: serif; font-size: 42pt; "
                          "font-weight: bold; overflow: hidden; text-align: center;\">&#x")
        + hex + QStringLiteral(";</body></html>");
}

QString frmSymbolsHTML::previewPath() { return Paths::writePath(QStringLiteral("\\view.htm")); }

void frmSymbolsHTML::clearValues()
{
    for (QLabel *l : {lblSymbol, lblUTF, lblHTML, lblAlt})
        l->clear();
}

void frmSymbolsHTML::showPreview(const QString &hex)
{
    const QString html = previewHtml(hex);
    const QString path = previewPath();
    // The HTML is written to view.htm and loaded from there.
    if (!TextFile::write(path, html + QLatin1Char('\n'))) {
        // The file could not be written: the preview is shown all the same.
        wbView->setHtml(html);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // Reloads when the file is already the source, so the newly written content is read again.
    if (wbView->source() == url)
        wbView->reload();
    else
        wbView->setSource(url);
}

void frmSymbolsHTML::showSet(int index)
{
    const QString rel = pageFile(index);
    const QString path = Paths::readPath(rel);
    // Falls back to a message naming the expected path, escaped for HTML, when the index has no
    // page or the file is missing.
    if (!rel.isEmpty() && QFileInfo(path).isFile()) {
        wbSymbols->setSource(QUrl::fromLocalFile(path));
    } else {
        wbSymbols->setSource(QUrl());
        wbSymbols->setHtml(QStringLiteral("<p>Stránka se znaky nebyla nalezena:<br>%1</p>")
                               .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
    }
    // A new set starts with an empty preview and blank values.
    showPreview(QString());
    clearValues();
}

bool frmSymbolsHTML::followLink(const QString &address)
{
    // An address SymbolLink cannot parse returns false and leaves the labels unchanged.
    const std::optional<SymbolLink::Link> link = SymbolLink::parse(address);
    if (!link)
        return false;
    lblHTML->setText(SymbolLink::reference(*link));
    lblUTF->setText(QStringLiteral("U+") + link->hex);
    // A zero byte means the symbol has no single-byte form, so the symbol and Alt labels are
    // cleared. Byte 233, for example, shows "Alt+0233".
    if (link->byte == 0) {
        lblSymbol->clear();
        lblAlt->clear();
    } else {
        lblSymbol->setText(QString(Cp1250::charOf(uchar(link->byte))));
        lblAlt->setText(QStringLiteral("Alt+0") + QString::number(link->byte));
    }
    showPreview(link->hex);
    return true;
}

void frmSymbolsHTML::cmdSelect_Click()
{
    // Adds nothing until a link has filled the HTML label.
    const QString ref = lblHTML->text();
    if (ref.isEmpty())
        return;
    rtbInsert->insertPlainText(ref);
    rtbInsert->setFocus();
}

void frmSymbolsHTML::cmdApply_Click()
{
    const QString text = rtbInsert->toPlainText();
    DocWindow *w = m_host ? m_host->activeDocument() : nullptr;
    // Nothing collected: the document's selection stays as it is.
    if (w && !text.isEmpty()) {
        w->beginChangeGroup();
        w->rtbText->setSelText(text);
        w->endChangeGroup();
        rtbInsert->clear();
    }
    hide();
    setResult(QDialog::Accepted);
}

void frmSymbolsHTML::cmdCopy_Click()
{
    // Copies the selection, or the whole box when nothing is selected.
    QTextCursor c = rtbInsert->textCursor();
    if (!c.hasSelection()) {
        rtbInsert->selectAll();
        c = rtbInsert->textCursor();
    }
    // QTextCursor returns line breaks as paragraph separators, which are turned into carriage
    // return plus line feed.
    const QString text = c.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    // The box is emptied even when only part of it was copied.
    rtbInsert->clear();
}

// Does nothing without an active document. Web documents get the HTML window, and all others get
// frmSymbols.
void ShowSymbols(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    if (!w)
        return;
    if (w->isWeb())
        frmSymbolsHTML::open(h);
    else
        frmSymbols::open(h);
}

// Registering again replaces the previous context. A destroyed context clears the binding only if
// it is still the latest one, by registering an empty handler.
void registerSymbolDialogs(DocumentHost &h, QObject *context)
{
    DocumentHost *host = &h;
    g_registeredBy = context;
    Tags::registerDialog(QStringLiteral("frmSymbols"), [host](const Tags::TagCommand &) { ShowSymbols(*host); });
    QObject::connect(context, &QObject::destroyed, [context] {
        if (g_registeredBy != context)
            return;
        g_registeredBy = nullptr;
        Tags::registerDialog(QStringLiteral("frmSymbols"), {});
    });
}
