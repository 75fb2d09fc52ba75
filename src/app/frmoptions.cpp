/*
 * Builds the modal options dialog: five tabs (personal details, the authors list, editor fonts
 * with speed and encoding, code colours, and the link lists) plus a news ticker row. The
 * constructor builds every tab, then loadValues copies the Settings and the list files into the
 * widgets. apply first checks that each text fits Windows-1250, then writes the values back into
 * Settings and its file, writes the authors list, updates the ticker and accepts the dialog. The
 * link lists are saved only through their own button, and the list shown is switched by the radio
 * buttons. ShowOptionsDialog runs the dialog once and reports whether it was accepted.
 */
#include "frmoptions.h"

#include "platform/appinfo.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/twips.h"
#include "rss/rsstickerpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Font sizes offered in both size boxes; the boxes are editable, so other text can be typed, and
// parseFontSize decides whether it counts.
const QStringList kFontSizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// Connection speeds offered in the speed box; parseSpeed also accepts any other whole number from
// 0 to 10000000.
const QStringList kSpeeds = {"14", "28", "33", "42", "49", "52", "56", "64", "96", "128", "152", "256", "512", "1024"};

// Sample text, its caption and the key of each colour (swatch index order).
struct ColorRow {
    const char *caption;
    const char *sample;
};
// Order is the swatch index: loadValues and apply map indexes 0 to 5 to the tag, value, symbol,
// comment, CSS and script colours.
const ColorRow kColorRows[6] = {
    {"HTML tag:", "<HTML>"},
    {"HTML hodnota:", "\"center\""},
    {"HTML symbol:", "&amp;"},
    {"Komentář:", "<!-- -->   //   /* */   #"},
    {"CSS styl:", "text-align: center;"},
    {"Script (JavaScript, ASP, PHP,...):", "history.back();"},
};

// Relative paths of the http, ftp and mailto lists, in the same order as the radio buttons;
// linkFile clamps its index into 0 to 2.
const char *const kLinkFiles[3] = {"\\data\\links\\http.txt", "\\data\\links\\ftp.txt", "\\data\\links\\mailto.txt"};

// Keys typed into a box are dropped unless they are one of the allowed characters
// or Backspace.  Keys with Ctrl (copy, paste, ...) and keys without a character
// (arrows, Delete) pass.
class KeyFilter : public QObject
{
public:
    KeyFilter(const QString &allowed, QObject *parent)
        : QObject(parent)
        , m_allowed(allowed)
    {
    }

protected:
    // Returning true drops the key, and false lets the box handle it. Only key presses are
    // filtered, and Ctrl+V passes with the Ctrl keys, so pasted text is not checked here.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString t = k->text();
        // Keys that produce no text, such as the arrows and Delete, pass, and so does Backspace.
        if (t.isEmpty() || k->key() == Qt::Key_Backspace)
            return false;
        if (t.at(0).category() == QChar::Other_Control)
            return false;     // Enter, Escape, Tab: the dialog's keys
        // A key that produces several characters is dropped when any one of them is not allowed.
        for (QChar c : t)
            if (!m_allowed.contains(c))
                return true;
        return false;
    }

private:
    QString m_allowed;
};

// The first character of text Windows-1250 cannot hold (a surrogate pair whole),
// and its 1-based line; empty when every character has a byte.
QString firstForeign(const QString &text, int *line = nullptr)
{
    int ln = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            ++ln;
        if (Cp1250::canEncode(c))
            continue;
        if (line)
            *line = ln;
        // A high surrogate with a unit after it is returned together with that unit, so the
        // message shows the whole character; a lone surrogate at the end is returned alone.
        if (c.isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2);
        return QString(c);
    }
    return QString();
}

// Shown text of a file without the line end after its last line.
QString loadListFile(const QString &rel, bool *found = nullptr)
{
    // Paths::readPath resolves the relative name; a path that is not a regular file gives empty
    // text and sets found to false.
    const QString path = Paths::readPath(rel);
    const bool exists = QFileInfo(path).isFile();
    if (found)
        *found = exists;
    if (!exists)
        return QString();
    QString text = TextFile::read(path);
    // Only one trailing '\n' is removed, so "a\nb\n" shows as "a\nb", while a file ending in an
    // empty line keeps that line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// A list as the program's files hold it: Windows-1250, every line ended by CR LF
// (terminated), or the text as typed with CR LF between its lines.
bool writeListFile(const QString &rel, const QString &text, QString *error, bool terminated = true)
{
    QString t = TextFile::toCrLf(text);
    // With terminated, a text not yet ending in CR LF gets one added; empty text never gets one,
    // and the authors list is written without it.
    if (terminated && !t.isEmpty() && !t.endsWith(QLatin1String("\r\n")))
        t += QStringLiteral("\r\n");
    const QString path = Paths::writePath(rel);
    QString why;
    // The text is encoded without a check here; saveLinks runs firstForeign and apply runs
    // checkCodePage first, so no character is lost silently.
    if (TextFile::writeBytes(path, Cp1250::encode(t), &why))
        return true;
    // On failure, the caller gets a message with the native path and the writer's reason, ready to
    // show.
    if (error)
        *error = QStringLiteral("Soubor %1 nelze uložit: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

// The buddy ties the caption to its field, so the caption's mnemonic focuses that field.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// ---- LineCountBox ----

LineCountBox::LineCountBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // At most four characters can be typed; the arrows stay within 0..Maximum through stepBy.
    lineEdit()->setMaxLength(4);
    setAccelerated(true);
}

void LineCountBox::setValueText(const QString &t) { lineEdit()->setText(t); }

// Empty or non-numeric text counts as 0, so an up arrow on an empty box gives 1. The result is
// clamped to 0..Maximum, so a step down from 0 stays 0.
void LineCountBox::stepBy(int steps)
{
    bool ok = false;
    int v = text().trimmed().toInt(&ok);
    if (!ok)
        v = 0;
    lineEdit()->setText(QString::number(qBound(0, v + steps, Maximum)));
    // Selecting everything lets the next digit typed replace the stepped value.
    selectAll();
}

// Only digits are accepted, so signs, blanks and separators are refused as they are typed; empty
// input is acceptable, and apply reads it as 0.
QValidator::State LineCountBox::validate(QString &input, int &) const
{
    for (QChar c : input)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

// Both arrows stay enabled at every value; stepBy clamps the result instead.
QAbstractSpinBox::StepEnabled LineCountBox::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

// ---- frmOptions ----

frmOptions::frmOptions(Settings &settings, RssTickerPanel *ticker, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("  Možnosti..."));
    // Setting the flags after construction replaces the dialog's default flags, which leaves a
    // tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    // Each page belongs to the tab widget and is added in order, giving the indexes checkCodePage
    // uses: 0 personal, 1 authors, 2 editor.
    auto page = [this](const QString &title) {
        auto *w = new QWidget(tabOptions);
        tabOptions->addTab(w, title);
        return w;
    };
    buildPersonalTab(page(QStringLiteral("Základní údaje")));
    buildAuthorsTab(page(QStringLiteral("Autoři")));
    buildEditorTab(page(QStringLiteral("Editor")));
    buildColorsTab(page(QStringLiteral("Barvení kódu")));
    buildLinksTab(page(QStringLiteral("Úprava odkazů")));
    v->addWidget(tabOptions, 1);

    // The news ticker row.
    auto *rss = new QHBoxLayout;
    txtRssUrl = new QLineEdit(this);
    txtRssUrl->setObjectName(QStringLiteral("txtRssUrl"));
    // Capped at 255 characters, like the personal fields.
    txtRssUrl->setMaxLength(255);
    chkRSSReaders = new QCheckBox(QStringLiteral("Zapnout"), this);
    chkRSSReaders->setObjectName(QStringLiteral("chkRSSReaders"));
    chkRSSReaders->setToolTip(QStringLiteral("Lišta s RSS zprávami v hlavním okně"));
    rss->addWidget(caption(QStringLiteral("URL k hlavním RSS zprávám:"), txtRssUrl, this));
    rss->addWidget(txtRssUrl, 1);
    rss->addWidget(chkRSSReaders);
    v->addLayout(rss);

    auto *buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("Nápo&věda"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Nápověda"));
    // Only "Použít" is the default button, so Enter in a field applies the dialog; Help and Cancel
    // are kept from taking Enter when they have the focus.
    cmdHelp->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&Použít"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("options.htm"), this); });
    // apply accepts the dialog itself only when everything was written; otherwise the dialog stays
    // open.
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::apply);
    // Cancel writes nothing, but link lists already saved with their own button stay saved.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded after every tab and the ticker row exist, because loadValues fills widgets on all of
    // them.
    loadValues();

    // 9510 x 6135 twips, or what the fields need when the font is larger.
    const QSize designed(twipsToPx(9510), twipsToPx(6135));
    setFixedSize(designed.expandedTo(sizeHint()));
}

frmOptions::~frmOptions() = default;

QString frmOptions::authorsFile() { return QStringLiteral("\\data\\authors.txt"); }

// Out-of-range indexes are clamped, so -1 gives the http list and 5 gives the mailto list.
QString frmOptions::linkFile(int index) { return QString::fromLatin1(kLinkFiles[qBound(0, index, 2)]); }

void frmOptions::buildPersonalTab(QWidget *page)
{
    auto *g = new QGridLayout(page);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Creates the edit inside the member pointer passed by reference, so each Row fills in its own
    // field.
    auto field = [this, page](QLineEdit *&e, const char *name) {
        e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(255);     // the configuration file keeps 255 characters
        return e;
    };
    struct Row {
        const char *label;
        QLineEdit **edit;
        const char *name;
    };
    // The left rows go to grid columns 0 and 1, the right rows to columns 3 and 4; column 2 is an
    // empty gap at least 12 pixels wide.
    const Row left[] = {{"Firma:", &txtFirma, "txtFirma"},          {"Jméno a příjmení:", &txtName, "txtName"},
                        {"Ulice a č.p.:", &txtStreet, "txtStreet"}, {"Město (Obec):", &txtCity, "txtCity"},
                        {"PSČ:", &txtPsc, "txtPsc"},                {"Stát (Země):", &txtState, "txtState"},
                        {"Telefon:", &txtTelephone, "txtTelephone"}};
    const Row right[] = {{"Fax:", &txtFax, "txtFax"},       {"Mobil:", &txtMobile, "txtMobile"},
                         {"Skype:", &txtSkype, "txtSkype"}, {"ICQ:", &txtIcq, "txtIcq"},
                         {"E-mail:", &txtEmail, "txtEmail"}, {"WWW:", &txtWeb, "txtWeb"}};
    int r = 0;
    for (const Row &row : left) {
        QLineEdit *e = field(*row.edit, row.name);
        g->addWidget(caption(QString::fromUtf8(row.label), e, page), r, 0);
        g->addWidget(e, r, 1);
        ++r;
    }
    r = 0;
    for (const Row &row : right) {
        QLineEdit *e = field(*row.edit, row.name);
        g->addWidget(caption(QString::fromUtf8(row.label), e, page), r, 3);
        g->addWidget(e, r, 4);
        ++r;
    }
    g->setColumnMinimumWidth(2, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    QLineEdit *copy = field(txtCopy, "txtCopy");
    g->addWidget(caption(QStringLiteral("Autorská práva (copyright, © ):"), copy, page), 7, 0, 1, 5);
    g->addWidget(copy, 8, 0, 1, 5);
    // The stretch on row 9 keeps every row at the top of the page.
    g->setRowStretch(9, 1);
}

void frmOptions::buildAuthorsTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    rtbAuthors = new QPlainTextEdit(page);
    rtbAuthors->setObjectName(QStringLiteral("rtbAuthors"));
    // No wrapping, so each line of the box is one line of the saved file.
    rtbAuthors->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(caption(QStringLiteral("Seznam autorů nebo spolupracovníků:"), rtbAuthors, page));
    v->addWidget(rtbAuthors, 1);
}

void frmOptions::buildEditorTab(QWidget *page)
{
    // Font families sorted case-insensitively and shared by both name boxes.
    const QStringList families = [] {
        QStringList f = QFontDatabase::families();
        f.sort(Qt::CaseInsensitive);
        return f;
    }();
    // Builds one titled frame with a name box, a size box and a preview, and stores these widgets
    // in the members passed by reference.
    auto fontFrame = [&](const QString &title, QComboBox *&name, const char *nameId, QComboBox *&size, const char *sizeId,
                         QLabel *&preview, const char *previewId) {
        auto *box = new QGroupBox(title, page);
        auto *g = new QGridLayout(box);
        name = new QComboBox(box);
        name->setObjectName(QLatin1String(nameId));
        name->setEditable(true);
        // NoInsert keeps typed names out of the list; apply reads the edit text as typed.
        name->setInsertPolicy(QComboBox::NoInsert);
        name->addItems(families);
        name->setMinimumContentsLength(14);
        name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        size = new QComboBox(box);
        size->setObjectName(QLatin1String(sizeId));
        size->setEditable(true);
        size->setInsertPolicy(QComboBox::NoInsert);
        size->addItems(kFontSizes);
        size->setMinimumContentsLength(4);
        preview = new QLabel(QStringLiteral("Text"), box);
        preview->setObjectName(QLatin1String(previewId));
        preview->setAlignment(Qt::AlignCenter);
        preview->setFrameShape(QFrame::StyledPanel);
        preview->setFrameShadow(QFrame::Sunken);
        preview->setAutoFillBackground(true);
        QPalette p = preview->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        preview->setPalette(p);
        preview->setFixedHeight(twipsToPx(1100));
        preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        g->addWidget(caption(QStringLiteral("Typ písma:"), name, box), 0, 0);
        g->addWidget(name, 0, 1);
        g->addWidget(caption(QStringLiteral("Velikost písma:"), size, box), 1, 0);
        g->addWidget(size, 1, 1, Qt::AlignLeft);
        g->addWidget(preview, 2, 0, 1, 2);
        g->setColumnStretch(1, 1);

        // The preview follows the boxes: the font, not bold, not italic; the size.
        auto update = [name, size, preview] {
            QFont f = preview->font();
            if (!name->currentText().isEmpty())
                f.setFamily(name->currentText());
            f.setBold(false);
            f.setItalic(false);
            // A size parseFontSize rejects leaves the point size as it was: "abc" changes nothing,
            // while "10,5" sets 11.
            if (const auto pt = frmOptions::parseFontSize(size->currentText()))
                f.setPointSize(*pt);
            preview->setFont(f);
        };
        // The preview is the context object, so both connections end when the preview is
        // destroyed.
        connect(name, &QComboBox::currentTextChanged, preview, update);
        connect(size, &QComboBox::currentTextChanged, preview, update);
        return box;
    };
    auto *v = new QVBoxLayout(page);
    auto *frames = new QHBoxLayout;
    frames->addWidget(fontFrame(QStringLiteral("Textový editor"), cboFontNameT, "cboFontNameT", cboFontSizeT,
                                "cboFontSizeT", lblFontT, "lblFontT"));
    frames->addWidget(fontFrame(QStringLiteral("HTML editor"), cboFonttype, "cboFonttype", cboFontsize, "cboFontsize",
                                lblFont, "lblFont"));
    v->addLayout(frames);
    // The web editor's size box takes digits, the comma and Backspace only.
    cboFontsize->lineEdit()->installEventFilter(new KeyFilter(QStringLiteral("0123456789,"), cboFontsize));

    auto *speed = new QHBoxLayout;
    cboSpeeds = new QComboBox(page);
    cboSpeeds->setObjectName(QStringLiteral("cboSpeeds"));
    cboSpeeds->setEditable(true);
    cboSpeeds->setInsertPolicy(QComboBox::NoInsert);
    // This box has no key filter; apply keeps the stored speed when parseSpeed rejects the text.
    cboSpeeds->addItems(kSpeeds);
    cboSpeeds->setMinimumContentsLength(8);
    speed->addWidget(caption(QStringLiteral("Vaše rychlost internetu:"), cboSpeeds, page));
    speed->addWidget(cboSpeeds);
    speed->addWidget(new QLabel(QStringLiteral("Kbps/s"), page));
    speed->addStretch(1);
    v->addLayout(speed);

    auto *encoding = new QHBoxLayout;
    cboNewEncoding = new QComboBox(page);
    cboNewEncoding->setObjectName(QStringLiteral("cboNewEncoding"));
    // Index 0 is UTF-8 and index 1 is Windows-1250; loadValues and apply map NewFilesUtf8 onto
    // these indexes.
    cboNewEncoding->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1250")});
    cboNewEncoding->setToolTip(QStringLiteral("Kódování, ve kterém se uloží nový dokument; otevřené soubory si ponechají své."));
    encoding->addWidget(caption(QStringLiteral("Kódování nových souborů:"), cboNewEncoding, page));
    encoding->addWidget(cboNewEncoding);
    encoding->addStretch(1);
    v->addLayout(encoding);
    v->addStretch(1);
}

void frmOptions::buildColorsTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    // Six cells, two to a row: index i goes to row i / 2 and column i % 2, so index 5 lands in row
    // 2, column 1.
    for (int i = 0; i < 6; ++i) {
        auto *cell = new QWidget(page);
        auto *cv = new QVBoxLayout(cell);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(2);
        auto *row = new QHBoxLayout;
        lblSample[i] = new QLabel(QString::fromUtf8(kColorRows[i].sample), cell);
        lblSample[i]->setObjectName(QStringLiteral("lblSample%1").arg(i));
        lblSample[i]->setTextFormat(Qt::PlainText);
        lblSample[i]->setFrameShape(QFrame::StyledPanel);
        lblSample[i]->setFrameShadow(QFrame::Sunken);
        lblSample[i]->setAutoFillBackground(true);
        lblSample[i]->setContentsMargins(4, 1, 4, 1);
        // A fixed-pitch font shows the samples the way code is shown.
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        lblSample[i]->setFont(mono);
        picColor[i] = new QFrame(cell);
        picColor[i]->setObjectName(QStringLiteral("picColor%1").arg(i));
        picColor[i]->setFrameShape(QFrame::Box);
        picColor[i]->setFixedSize(22, 22);
        picColor[i]->setAutoFillBackground(true);
        cmdColor[i] = new QPushButton(QStringLiteral("..."), cell);
        cmdColor[i]->setObjectName(QStringLiteral("cmdColor%1").arg(i));
        cmdColor[i]->setToolTip(QStringLiteral("Vybrat barvu"));
        cmdColor[i]->setAutoDefault(false);
        cmdColor[i]->setFixedWidth(30);
        row->addWidget(lblSample[i], 1);
        row->addWidget(picColor[i]);
        row->addWidget(cmdColor[i]);
        cv->addWidget(new QLabel(QString::fromUtf8(kColorRows[i].caption), cell));
        cv->addLayout(row);
        g->addWidget(cell, i / 2, i % 2);
        // i is captured by value, so each button picks the colour of its own swatch.
        connect(cmdColor[i], &QPushButton::clicked, this, [this, i] { pickColor(i); });
    }
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addSpacing(8);

    auto *line = new QHBoxLayout;
    txtLine = new LineCountBox(page);
    txtLine->setObjectName(QStringLiteral("txtLine"));
    txtLine->setFixedWidth(twipsToPx(1000));
    line->addWidget(caption(QStringLiteral("Automatické obarvování kódu po X řádcích:"), txtLine, page));
    line->addWidget(txtLine);
    line->addStretch(1);
    v->addLayout(line);
    auto *note = new QLabel(QStringLiteral("Hodnota \"0\" znamená, že je obarvování kódu vypnuto"), page);
    note->setObjectName(QStringLiteral("lblLineNote"));
    v->addWidget(note);
    v->addSpacing(8);
    chkLiveColoring = new QCheckBox(QStringLiteral("Obarvovat při psaní"), page);
    chkLiveColoring->setObjectName(QStringLiteral("chkLiveColoring"));
    chkLiveColoring->setToolTip(QStringLiteral("Webové dokumenty se obarvují průběžně, jak se píší"));
    v->addWidget(chkLiveColoring);
    v->addStretch(1);
}

void frmOptions::buildLinksTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *opts = new QHBoxLayout;
    const char *captions[3] = {"http://", "ftp://", "mailto:"};
    for (int i = 0; i < 3; ++i) {
        optLink[i] = new QRadioButton(QLatin1String(captions[i]), page);
        optLink[i]->setObjectName(QStringLiteral("optLink%1").arg(i));
        opts->addWidget(optLink[i]);
        // Only the button being switched on loads a list; the button switched off also emits
        // toggled, with false, and is ignored.
        connect(optLink[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                selectLinkList(i);
        });
    }
    opts->addStretch(1);
    cmdSaveLinks = new QPushButton(QStringLiteral("Uložit"), page);
    cmdSaveLinks->setObjectName(QStringLiteral("cmdSaveLinks"));
    cmdSaveLinks->setToolTip(QStringLiteral("Uložit zobrazený seznam odkazů"));
    cmdSaveLinks->setAutoDefault(false);
    opts->addWidget(cmdSaveLinks);
    v->addLayout(opts);
    rtbLinks = new QPlainTextEdit(page);
    rtbLinks->setObjectName(QStringLiteral("rtbLinks"));
    rtbLinks->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(rtbLinks, 1);
    connect(cmdSaveLinks, &QPushButton::clicked, this, &frmOptions::saveLinks);
}

void frmOptions::loadValues()
{
    // Wait cursor while the list files are read; nothing in between returns early, so it is always
    // restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Settings &s = m_settings;
    txtFirma->setText(s.My.Firm);
    txtName->setText(s.My.Name);
    txtStreet->setText(s.My.Street);
    txtCity->setText(s.My.City);
    txtPsc->setText(s.My.ZipCode);
    txtState->setText(s.My.State);
    txtTelephone->setText(s.My.Tel);
    txtFax->setText(s.My.Fax);
    txtMobile->setText(s.My.Mobile);
    txtSkype->setText(s.My.Skype);
    txtIcq->setText(s.My.ICQ);
    txtEmail->setText(s.My.Email);
    txtWeb->setText(s.My.WWW);
    txtCopy->setText(s.Copyright);
    // When there is a ticker, its current address is shown instead of the stored one.
    txtRssUrl->setText(m_ticker ? m_ticker->feedUrl() : s.RSSurl);
    cboSpeeds->setEditText(QString::number(s.NetSpeed));
    cboNewEncoding->setCurrentIndex(s.NewFilesUtf8 ? 0 : 1);
    chkRSSReaders->setChecked(s.RssReaders);

    rtbAuthors->setPlainText(loadListFile(authorsFile()));

    cboFonttype->setEditText(s.EditorWebFontName);
    cboFontsize->setEditText(QString::number(s.EditorWebFontSize));
    cboFontNameT->setEditText(s.EditorFontName);
    cboFontSizeT->setEditText(QString::number(s.EditorFontSize));

    // Stored colours in swatch order; showColor also keeps each one in m_colors, which apply
    // writes back.
    const int colors[6] = {s.ColorHTMLTag, s.ColorHTMLValue, s.ColorHTMLChar, s.ColorComment, s.ColorCSSStyle, s.ColorScript};
    for (int i = 0; i < 6; ++i)
        showColor(i, colors[i]);
    txtLine->setValueText(QString::number(s.LineColoring));
    chkLiveColoring->setChecked(s.LiveColoring);

    // Setting m_link to -1 makes selectLinkList load the http list even when it was the list
    // already shown, so a reload always reads the file again.
    m_link = -1;
    optLink[0]->setChecked(true);     // loads the http list
    QApplication::restoreOverrideCursor();
}

// The sample text is drawn in the colour on white, the swatch is filled with it, and its tooltip
// gives the upper-case hex form.
void frmOptions::showColor(int index, int value)
{
    m_colors[index] = value;
    const QColor c = colorFromValue(value);
    QPalette p = lblSample[index]->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Window, Qt::white);
    lblSample[index]->setPalette(p);
    QPalette q = picColor[index]->palette();
    q.setColor(QPalette::Window, c);
    picColor[index]->setPalette(q);
    picColor[index]->setToolTip(c.name(QColor::HexRgb).toUpper());
}

void frmOptions::pickColor(int index)
{
    if (index < 0 || index > 5)
        return;
    // A cancelled colour dialog gives no value, and the previous colour stays.
    if (const auto c = Dialogs::color(this, m_colors[index]))
        showColor(index, *c);
}

// Runs from a radio button's toggled signal or directly. Called directly for an unchecked button,
// it checks the button, which comes back here through toggled with the button now on.
void frmOptions::selectLinkList(int index)
{
    if (index < 0 || index > 2)
        return;
    if (!optLink[index]->isChecked()) {
        optLink[index]->setChecked(true);     // comes back here through toggled
        return;
    }
    // Choosing the list already shown does not reload it, so edits to it stay.
    if (index == m_link)
        return;
    m_link = index;
    // Unsaved edits of the list shown before are dropped.
    rtbLinks->clear();
    rtbLinks->setPlainText(loadListFile(linkFile(index)));
}

// Writes the shown list to its file, ending every line with CR LF. Nothing is written when a
// character falls outside Windows-1250, and the message names that character and its line.
bool frmOptions::saveLinks()
{
    const QString text = rtbLinks->toPlainText();
    int line = 0;
    const QString bad = firstForeign(text, &line);
    if (!bad.isEmpty()) {
        MsgBox::info(this,
                     QStringLiteral("Seznam odkazů obsahuje na řádku %1 znak „%2“, který kódování Windows-1250 neumí uložit.\n"
                                    "Seznam nebyl uložen; opravte jej prosím.")
                         .arg(line)
                         .arg(bad),
                     QMessageBox::Warning);
        rtbLinks->setFocus();
        return false;
    }
    QString error;
    if (!writeListFile(linkFile(m_link), text, &error)) {
        MsgBox::info(this, error, QMessageBox::Warning);
        return false;
    }
    return true;
}

// Every value that goes to a program file must fit Windows-1250: the first that
// does not is shown with its field, and nothing is written.
bool frmOptions::checkCodePage()
{
    struct Field {
        QWidget *page;
        QWidget *widget;
        QString label;
        QString text;
    };
    // Tab pages by index, in the order the constructor added them: 0 personal, 1 authors, 2
    // editor.
    QWidget *personal = tabOptions->widget(0);
    QWidget *editor = tabOptions->widget(2);
    // Checked in this order, and only the first bad field is reported. The feed address is not on
    // a tab, so no page is switched for it. Sizes, speed and the line count are left out; they are
    // read as numbers.
    const QList<Field> fields = {
        {personal, txtFirma, QStringLiteral("Firma"), txtFirma->text()},
        {personal, txtName, QStringLiteral("Jméno a příjmení"), txtName->text()},
        {personal, txtStreet, QStringLiteral("Ulice a č.p."), txtStreet->text()},
        {personal, txtCity, QStringLiteral("Město (Obec)"), txtCity->text()},
        {personal, txtPsc, QStringLiteral("PSČ"), txtPsc->text()},
        {personal, txtState, QStringLiteral("Stát (Země)"), txtState->text()},
        {personal, txtTelephone, QStringLiteral("Telefon"), txtTelephone->text()},
        {personal, txtFax, QStringLiteral("Fax"), txtFax->text()},
        {personal, txtMobile, QStringLiteral("Mobil"), txtMobile->text()},
        {personal, txtSkype, QStringLiteral("Skype"), txtSkype->text()},
        {personal, txtIcq, QStringLiteral("ICQ"), txtIcq->text()},
        {personal, txtEmail, QStringLiteral("E-mail"), txtEmail->text()},
        {personal, txtWeb, QStringLiteral("WWW"), txtWeb->text()},
        {personal, txtCopy, QStringLiteral("Autorská práva"), txtCopy->text()},
        {tabOptions->widget(1), rtbAuthors, QStringLiteral("Seznam autorů"), rtbAuthors->toPlainText()},
        {editor, cboFontNameT, QStringLiteral("Typ písma (Textový editor)"), cboFontNameT->currentText()},
        {editor, cboFonttype, QStringLiteral("Typ písma (HTML editor)"), cboFonttype->currentText()},
        {nullptr, txtRssUrl, QStringLiteral("URL k hlavním RSS zprávám"), txtRssUrl->text()},
    };
    for (const Field &f : fields) {
        int line = 0;
        const QString bad = firstForeign(f.text, &line);
        if (bad.isEmpty())
            continue;
        if (f.page)
            tabOptions->setCurrentWidget(f.page);
        f.widget->setFocus();
        MsgBox::info(this,
                     QStringLiteral("Pole „%1“ obsahuje znak „%2“, který kódování Windows-1250 neumí uložit.\n"
                                    "Nastavení nebylo použito; opravte jej prosím.")
                         .arg(f.label, bad),
                     QMessageBox::Warning);
        return false;
    }
    return true;
}

// A comma counts as a decimal point, and the value is rounded to whole points: "10,5" gives 11 and
// " 12 " gives 12. Text, 0.4, and 1638.5 or more give no value.
std::optional<int> frmOptions::parseFontSize(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !(d >= 0.5 && d < 1638.5))
        return std::nullopt;
    const int n = int(std::lround(d));
    if (n < 1 || n > 1638)
        return std::nullopt;
    return n;
}

// Only whole numbers from 0 to 10000000, after trimming: "56" gives 56, while "5.6" and "-1" give
// no value.
std::optional<int> frmOptions::parseSpeed(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 10000000)
        return std::nullopt;
    return int(n);
}

bool frmOptions::apply()
{
    // Nothing is written when any field fails the Windows-1250 check; the dialog stays open with
    // that field focused.
    if (!checkCodePage())
        return false;
    Settings &s = m_settings;

    // 1., 2. personal information, copyright and the feed address: the program's
    // values, written at once.
    s.My.Firm = txtFirma->text();
    s.My.Name = txtName->text();
    s.My.Street = txtStreet->text();
    s.My.City = txtCity->text();
    s.My.ZipCode = txtPsc->text();
    s.My.State = txtState->text();
    s.My.Tel = txtTelephone->text();
    s.My.Fax = txtFax->text();
    s.My.Mobile = txtMobile->text();
    s.My.Skype = txtSkype->text();
    s.My.ICQ = txtIcq->text();
    s.My.Email = txtEmail->text();
    s.My.WWW = txtWeb->text();
    s.Copyright = txtCopy->text();
    s.RSSurl = txtRssUrl->text();
    // Any index other than 1 (Windows-1250) means UTF-8.
    s.NewFilesUtf8 = cboNewEncoding->currentIndex() != 1;
    // written collects whether every Settings write succeeded; a failure is reported once, at the
    // end, and does not stop the later steps.
    bool written = s.write(Settings::Personal | Settings::Options);

    // 3. base fonts: an empty box, or a size that is no size, keeps the font and
    // writes no key.
    Settings::FontKeys keys{false, false, false, false};
    if (!cboFontNameT->currentText().isEmpty()) {
        s.EditorFontName = cboFontNameT->currentText();
        keys.textName = true;
    }
    if (const auto n = parseFontSize(cboFontSizeT->currentText())) {
        s.EditorFontSize = *n;
        keys.textSize = true;
    }
    if (!cboFonttype->currentText().isEmpty()) {
        s.EditorWebFontName = cboFonttype->currentText();
        keys.webName = true;
    }
    if (const auto n = parseFontSize(cboFontsize->currentText())) {
        s.EditorWebFontSize = *n;
        keys.webSize = true;
    }
    if (keys.textName || keys.textSize || keys.webName || keys.webSize)
        written = s.writeEditorFonts(keys) && written;

    // 4. connection speed
    if (const auto n = parseSpeed(cboSpeeds->currentText()))
        s.NetSpeed = *n;

    // 5. the authors list; an emptied list leaves the file as it was
    const QString authors = rtbAuthors->toPlainText();
    QString authorsError;
    if (!authors.isEmpty())
        writeListFile(authorsFile(), authors, &authorsError, false);   // as typed: no line end added

    // 6. colours, 7. automatic recolouring
    s.ColorHTMLTag = m_colors[0];
    s.ColorHTMLValue = m_colors[1];
    s.ColorHTMLChar = m_colors[2];
    s.ColorComment = m_colors[3];
    s.ColorCSSStyle = m_colors[4];
    s.ColorScript = m_colors[5];
    // An empty box means 0, which turns automatic recolouring off; text that is not a non-negative
    // number leaves the stored value.
    const QString line = txtLine->text().trimmed();
    if (line.isEmpty()) {
        s.LineColoring = 0;
    } else {
        bool ok = false;
        const int n = line.toInt(&ok);
        if (ok && n >= 0)
            s.LineColoring = n;
    }
    s.LiveColoring = chkLiveColoring->isChecked();

    // 8. the news ticker
    s.RssReaders = chkRSSReaders->isChecked();
    // When there is a ticker, it takes the new address and reloads at once.
    if (m_ticker) {
        m_ticker->setFeedUrl(txtRssUrl->text());
        m_ticker->LoadRssReaders();
    }

    if (!written)
        MsgBox::info(this, QStringLiteral("Nastavení se nepodařilo zapsat do souboru %1.").arg(QDir::toNativeSeparators(s.IniPath)),
                     QMessageBox::Warning);
    if (!authorsError.isEmpty()) {
        // The typed list is still here: the dialog stays open so that it is not lost.
        MsgBox::info(this, QStringLiteral("Seznam autorů se nepodařilo uložit.\n") + authorsError, QMessageBox::Warning);
        return false;
    }
    // 9.
    accept();
    return true;
}

// The dialog lives on the stack for one run. The result is true only when apply accepted it;
// Cancel or the close button gives false.
bool ShowOptionsDialog(Settings &settings, RssTickerPanel *ticker, QWidget *parent)
{
    frmOptions dlg(settings, ticker, parent);
    return Dialogs::exec(&dlg) == QDialog::Accepted;
}
