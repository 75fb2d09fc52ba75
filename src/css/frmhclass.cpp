/*
 * Implements the class editor window and the handler that opens it. The window holds a name field,
 * a rich text box showing a style sheet, a row with that sheet's path, and buttons. A single
 * window is kept in a static QPointer and created on first use, so the typed name and the opened
 * sheet stay between openings. The registered "frmHclass" handler stores the asking field in
 * settings ClassTarget, runs the window modally and hides it afterwards; it deletes the window
 * only when the close box set the discarded flag. accept passes the name to TagKit::deliverClass
 * for that field. openFile writes lblFile, whose text saveFile later reads as its target path.
 */
#include "frmhclass.h"

#include "documents/documenthost.h"
#include "documents/filecommands.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "web/tagcatalogue.h"
#include "web/tagdialogkit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The highest field number a tag dialog's class field has.
constexpr int kLastTarget = 23;

// The one live editor window. Being a QPointer, it reads null as soon as anything deletes the
// window, and the handler then creates a new one.
QPointer<frmHclass> &editor()
{
    static QPointer<frmHclass> e;
    return e;
}

// The context of the latest registration. The destroyed handler compares against it, so the
// destruction of an older context does not undo a newer registration.
QPointer<QObject> &registeredContext()
{
    static QPointer<QObject> c;
    return c;
}

} // namespace

// host may be null: the box then keeps its default font, and accept delivers nothing because the
// target reads as -1.
frmHclass::frmHclass(DocumentHost *host, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmHclass"));
    setWindowTitle(QStringLiteral("  Kaskádová třída"));

    auto *label = new QLabel(QStringLiteral("Jméno kaskádové třídy:"), this);
    txtClass = new QLineEdit(this);
    txtClass->setObjectName(QStringLiteral("txtClass"));
    label->setBuddy(txtClass);

    rtbClass = new RichTextBox(RichTextBox::Kind::Rich, this);
    rtbClass->setObjectName(QStringLiteral("rtbClass"));
    if (m_host)
        rtbClass->setBaseFont(m_host->settings().EditorWebFontName, m_host->settings().EditorWebFontSize);

    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setFrameShape(QFrame::StyledPanel);
    lblFile->setFrameShadow(QFrame::Sunken);
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path does not widen the window; its end (the file name) stays in view.
    lblFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    cmdOk = new QPushButton(QStringLiteral("&Použít"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Enter presses "Použít" from anywhere in the window; the other push buttons turn off
    // auto-default so that Enter does not press them when they have the focus.
    cmdOk->setDefault(true);
    cmdOpen = new QPushButton(QStringLiteral("&Otevřít"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setAutoDefault(false);
    cmdSave = new QPushButton(QStringLiteral("Uložit"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    // Starts disabled because lblFile holds no path until openFile succeeds, and saveFile writes
    // to that path.
    cmdSave->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp1 = new QToolButton(this);
    cmdHelp1->setObjectName(QStringLiteral("cmdHelp1"));
    cmdHelp1->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon::fromTheme(QStringLiteral("help-browser"))));
    // Without a themed icon the button shows a question mark instead.
    if (cmdHelp1->icon().isNull())
        cmdHelp1->setText(QStringLiteral("?"));
    cmdHelp1->setToolTip(QStringLiteral("Nápověda"));

    connect(cmdOk, &QPushButton::clicked, this, &frmHclass::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHclass::reject);
    connect(cmdOpen, &QPushButton::clicked, this, &frmHclass::chooseFile);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveFile(); });
    connect(cmdHelp1, &QToolButton::clicked, this, &frmHclass::showHelp);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Soubor:"), this));
    fileRow->addWidget(lblFile, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp1);
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto *v = new QVBoxLayout(this);
    v->addWidget(label);
    v->addWidget(txtClass);
    v->addSpacing(4);
    v->addWidget(rtbClass, 1);
    v->addLayout(fileRow);
    v->addSpacing(4);
    v->addLayout(buttons);
    setFixedSize(560, 440);
}

// Checks, in this order, that the path is an existing file, that its size is within
// TagKit::MaxLoadBytes, and that LoadFile succeeds; the first failure gives the error text. A
// directory or missing path therefore never reaches LoadFile.
bool frmHclass::openFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    QString error;
    bool ok = false;
    if (!fi.isFile()) {
        error = QStringLiteral("Soubor neexistuje.");
    } else if (fi.size() > TagKit::MaxLoadBytes) {
        error = QStringLiteral("Soubor je větší než 16 MB.");
    } else {
        ok = rtbClass->LoadFile(path, &error);
    }
    if (!ok) {
        // The box keeps the file it showed, and "Uložit" the path it belongs to.
        Dialogs::message(this, QStringLiteral("Soubor \"%1\" nelze otevřít.\n%2").arg(shown, error), QMessageBox::Ok,
                         QMessageBox::Warning);
        return false;
    }
    // The label holds the native-separator form of the path, and saveFile later uses exactly this
    // text as the file to write.
    lblFile->setText(shown);
    lblFile->setToolTip(shown);
    fitPath();
    cmdSave->setEnabled(true);
    return true;
}

// For example, a path 600 px wide in a label 480 px wide is right-aligned, so its beginning is
// clipped; a 300 px path stays left-aligned.
void frmHclass::fitPath()
{
    // A path longer than the box shows its end, the file name.
    const bool fits = lblFile->fontMetrics().horizontalAdvance(lblFile->text()) <= lblFile->contentsRect().width();
    lblFile->setAlignment((fits ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// The fit is measured again once the window is shown, because the label's width can differ from
// the width it had when openFile measured it.
void frmHclass::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    fitPath();
}

// An empty label means no sheet was opened; the method then returns false without a message.
bool frmHclass::saveFile()
{
    const QString path = lblFile->text();
    if (path.isEmpty())
        return false;
    // Only the last three characters are compared: "a.RTF" gives type 0, while "a.css" gives type
    // 1, which is the type the plain-text case uses.
    const int type = path.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    QString error, note;
    if (!rtbClass->SaveFile(path, type, &error, &note)) {
        Dialogs::message(this, QStringLiteral("Soubor \"%1\" se nepodařilo uložit.\n%2").arg(path, error), QMessageBox::Ok,
                         QMessageBox::Warning);
        return false;
    }
    // A note from SaveFile goes to the host's status line and not into a message box.
    if (!note.isEmpty() && m_host)
        m_host->showStatusNote(note);
    return true;
}

// A cancelled file dialog returns an empty path, and the current sheet and label stay as they are.
void frmHclass::chooseFile()
{
    const QString path = Dialogs::openFile(this, QStringLiteral("Otevřít"),
                                           Documents::toQtFilter(QStringLiteral("CSS soubor (.css)|*.css|Všechny soubory (*.*)|*.*")));
    if (!path.isEmpty())
        openFile(path);
}

void frmHclass::showHelp()
{
    ShowHelp(QStringLiteral("html"), QStringLiteral("HTML"), QStringLiteral("attribute\\class.htm"), this);
}

void frmHclass::accept()
{
    // The field number comes from settings ClassTarget, which the registered handler sets. For
    // example, 7 delivers the name; -1 (no host) or 24 delivers nothing, and in every case the
    // dialog is still accepted and hidden.
    const int n = m_host ? m_host->settings().ClassTarget : -1;
    // The name goes unchanged (also empty) into the field that asked; only a
    // dialog that still lives receives it.
    if (n >= 0 && n <= kLastTarget)
        TagKit::deliverClass(n, txtClass->text());
    QDialog::accept();
}

void frmHclass::closeEvent(QCloseEvent *e)
{
    // The flag is read by the handler in registerClassEditor after the modal run returns; that
    // handler then deletes the window.
    m_discarded = true;
    QDialog::closeEvent(e);
}

// Returns null while no editor window exists.
frmHclass *classEditor() { return editor().data(); }

void registerClassEditor(DocumentHost &h, QObject *context)
{
    DocumentHost *host = &h;
    registeredContext() = context;
    Tags::registerDialog(QStringLiteral("frmHclass"), [host](const Tags::TagCommand &cmd) {
        bool numbered = false;
        // A numeric argument such as "7" sets ClassTarget to 7. A non-numeric or empty argument
        // leaves ClassTarget unchanged, so the name goes to the field of the last numbered call.
        const int n = cmd.arg.toInt(&numbered);
        if (numbered)
            host->settings().ClassTarget = n;
        if (!editor())
            editor() = new frmHclass(host, host->dialogParent());
        // A local guard, because the window may be deleted while the modal run is in progress;
        // every later use checks it first.
        QPointer<frmHclass> e = editor();
        Dialogs::exec(e);
        if (e && e->isVisible())
            e->hide();
        // The close box discards the window: the next opening starts empty.
        if (e && e->discarded())
            delete e.data();
    });
    // The connection has no receiver object, so it runs whenever context is destroyed. It clears
    // the handler by registering an empty one, deletes the window and forgets the context, unless
    // a later registration has replaced this context.
    QObject::connect(context, &QObject::destroyed, [context] {
        if (registeredContext() && registeredContext() != context)
            return;
        Tags::registerDialog(QStringLiteral("frmHclass"), {});
        delete editor().data();
        registeredContext() = nullptr;
    });
}
