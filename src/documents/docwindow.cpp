#include "docwindow.h"

#include "filecommands.h"
#include "formatting.h"
#include "registry.h"
#include "search.h"
#include "app/globals.h"
#include "app/helplauncher.h"
#include "app/mdimain.h"
#include "convert/frmconvert.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Whether the clipboard holds text that is not empty.  Asked on every selection
// change, so the answer is kept and refreshed when the clipboard changes.
bool g_clipboardKnown = false;
bool g_clipboardHasText = false;

void refreshClipboardState()
{
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    g_clipboardHasText = m && m->hasText() && !m->text().isEmpty();
}

bool clipboardHasText()
{
    if (!g_clipboardKnown) {
        g_clipboardKnown = true;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp, &refreshClipboardState);
        refreshClipboardState();
    }
    return g_clipboardHasText;
}
} // namespace

DocWindow::DocWindow(RichTextBox::Kind kind, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    rtbText = new RichTextBox(kind, this);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->hide();
    lblTag = new QLabel(this);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    lblTag->hide();
    connect(rtbText, &RichTextBox::Change, this, &DocWindow::onTextChange);
    connect(rtbText, &RichTextBox::SelChange, this, &DocWindow::onSelChange);
    connect(rtbText, &RichTextBox::MouseDown, this, &DocWindow::onMouseDown);
    connect(rtbText, &RichTextBox::KeyDown, this, [this](QKeyEvent *e, bool *handled) {
        countEnter(e);
        onKeyDown(e, handled);
    });
    m_history = new UndoHistory(rtbText->document(), this);
    m_history->setFormatOnlyCheck([box = rtbText] { return box->isFormatOnly(); });
    clipboardHasText();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        refreshClipboardState();
        updateEditCommandStates();
    });
}

DocWindow::~DocWindow() = default;

void DocWindow::setCaption(const QString &c)
{
    setWindowTitle(c);
    if (QMdiSubWindow *sw = subWindow())
        sw->setWindowTitle(c);
}

bool DocWindow::hasNoFile() const
{
    const QString c = caption();
    return isWeb() ? c.left(12) == QLatin1String("Web Document") : c.left(13) == QLatin1String("Text Document");
}

QMdiSubWindow *DocWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void DocWindow::onLoad()
{
    buildMenus();
    onSelChange();
    // The initial state (the empty text) is the first element of the history; it
    // does not mark the document modified.
    TrackChanges = true;
    m_history->reset();
    UpdateUndoRedoState();
}

QList<MenuSpec> DocWindow::menuTables()
{
    auto self = this;
    auto mainClose = [] {
        if (mdiMain *m = MainWindow())
            m->close();
    };
    const QString sep = QStringLiteral("-");
    const bool dots = !isWeb();
    QList<MenuSpec> t;
    t << MenuSpec{QStringLiteral("mSoubor"), QStringLiteral("&Soubor"),
                  {{QStringLiteral("mFnew"), QStringLiteral("&Nový"), QKeySequence(Qt::CTRL | Qt::Key_N), {}, [] { Documents::NewDocument(); }, QStringLiteral("document-new")},
                   {QStringLiteral("mFopen"), QStringLiteral("&Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O), {}, [] { Documents::OpenDocument(); }, QStringLiteral("document-open")},
                   {QStringLiteral("mFsave"), QStringLiteral("&Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S), {}, [] { Documents::SaveDocument(); }, QStringLiteral("document-save")},
                   {QStringLiteral("mFsaveas"), QStringLiteral("Uložit &jako..."), QKeySequence(Qt::CTRL | Qt::Key_J), {}, [] { Documents::SaveDocumentAs(); }, QStringLiteral("document-save-as")},
                   {QStringLiteral("mFsaveall"), QStringLiteral("Uložit &vše"), {}, {}, [] { Documents::SaveAllDocuments(); }, QStringLiteral("document-save-all")},
                   {QString(), sep},
                   {QStringLiteral("mFclose"), QStringLiteral("&Zavřít"), QKeySequence(Qt::CTRL | Qt::Key_W), {}, [self] { if (self->subWindow()) self->subWindow()->close(); }, QStringLiteral("document-close")},
                   {QStringLiteral("mFcloseall"), QStringLiteral("Z&avřít vše"), {}, {}, [] { Documents::CloseAllDocuments(); }},
                   {QString(), sep},
                   {QStringLiteral("mFmail"), QStringLiteral("Poslat &E-mailem..."), {}, {}, {}, QStringLiteral("mail-send")},
                   {QString(), sep},
                   {QStringLiteral("mFprintsetup"), QStringLiteral("Nastavení tisku..."), {}, {}, {}, QStringLiteral("document-properties")},
                   {QStringLiteral("mFprintpreview"), QStringLiteral("Náhled tisku..."), {}, {}, {}, QStringLiteral("document-print-preview")},
                   {QStringLiteral("mFprint"), QStringLiteral("&Tisk..."), QKeySequence(Qt::CTRL | Qt::Key_P), {}, {}, QStringLiteral("document-print")},
                   {QString(), sep},
                   {QStringLiteral("mFmode"), QStringLiteral("&Webový režim"), QKeySequence(Qt::CTRL | Qt::Key_Q), {}, [] { Documents::ToggleWebMode(); }, {}, true},
                   {QString(), sep},
                   {QStringLiteral("mFexit"), QStringLiteral("&Konec"), QKeySequence(Qt::CTRL | Qt::Key_F4), {},
                    [self, mainClose] {
                        QMdiSubWindow *sw = self->subWindow();
                        if (sw && !sw->close())
                            return;
                        mainClose();
                    },
                    QStringLiteral("application-exit")}}};
    t << MenuSpec{QStringLiteral("mUprava"), QStringLiteral("Úpr&ava"),
                  {{QStringLiteral("mEundo"), QStringLiteral("&Zpět"), QKeySequence(Qt::CTRL | Qt::Key_Z), {}, [self] { self->Undo(); }, QStringLiteral("edit-undo")},
                   {QStringLiteral("mEredo"), QStringLiteral("&Nazpět"), QKeySequence(Qt::CTRL | Qt::Key_Y), {}, [self] { self->Redo(); }, QStringLiteral("edit-redo")},
                   {QString(), sep},
                   {QStringLiteral("mEcut"), QStringLiteral("Vyjmou&t"), QKeySequence(Qt::CTRL | Qt::Key_X), {}, [self] { self->rtbText->Cut(); }, QStringLiteral("edit-cut")},
                   {QStringLiteral("mEcopy"), QStringLiteral("&Kopírovat"), QKeySequence(Qt::CTRL | Qt::Key_C), {}, [self] { self->rtbText->Copy(); }, QStringLiteral("edit-copy")},
                   {QStringLiteral("mEpaste"), QStringLiteral("&Vložit"), QKeySequence(Qt::CTRL | Qt::Key_V), {}, [self] { self->rtbText->Paste(); }, QStringLiteral("edit-paste")},
                   {QString(), sep},
                   {QStringLiteral("mEinfo"), QStringLiteral("Vložit informace"), {}, {}, {}, {}, false,
                    {{QStringLiteral("mEinfoName"), QStringLiteral("Jméno a příjmení")}}},
                   {QStringLiteral("mEselectall"), QStringLiteral("Vybr&at vše"), QKeySequence(Qt::CTRL | Qt::Key_A), {},
                    [self] { self->rtbText->select(0, self->rtbText->TextLen()); }, QStringLiteral("edit-select-all")},
                   {QStringLiteral("mEdatetime"), QStringLiteral("Vložit &datum a čas"), QKeySequence(Qt::Key_F5), {}, {}},
                   {QString(), sep},
                   {QStringLiteral("mEtop"), QStringLiteral("Přejít na začátek"), {}, {}, {}, QStringLiteral("go-top")},
                   {QStringLiteral("mEbottom"), QStringLiteral("Přejít na konec"), {}, {}, {}, QStringLiteral("go-bottom")},
                   {QStringLiteral("mEgoto"), QStringLiteral("Přejít na řádek"), QKeySequence(Qt::Key_F6), {}, [] { Search::ShowGoToLine(); }, QStringLiteral("go-jump")},
                   {QString(), sep},
                   {QStringLiteral("mEfind"), QStringLiteral("&Najít a nahradit..."), QKeySequence(Qt::CTRL | Qt::Key_F), {}, [] { Search::ShowFindDialog(); }, QStringLiteral("edit-find")},
                   {QStringLiteral("mEfindnext"), QStringLiteral("Najít &další"), QKeySequence(Qt::Key_F3), {}, [] { Search::FindNext(); }, QStringLiteral("go-down-search")},
                   {QStringLiteral("mEreplacenext"), QStringLiteral("Nah&radit další"), QKeySequence(Qt::Key_F4), {}, [] { Search::ReplaceNext(); }, QStringLiteral("edit-find-replace")}}};
    t << MenuSpec{QStringLiteral("mNastroje"), QStringLiteral("&Nástroje"),
                  {{QStringLiteral("mNencode"), QStringLiteral("Zakódovat (HEX)"), QKeySequence(Qt::SHIFT | Qt::Key_F1), {}, {}},
                   {QStringLiteral("mNdecode"), QStringLiteral("Odkódovat (HEX)"), QKeySequence(Qt::SHIFT | Qt::Key_F2), {}, {}},
                   {QString(), sep},
                   {QStringLiteral("mNrtf"), QStringLiteral("Převod z RTF na HTML"), QKeySequence(Qt::Key_F2), {},
                    [self] { ShowConvertDialog(self->rtbText, self, [self](const QString &rtf) { self->keepFormattingForNextChange(rtf); }); }},
                   {QString(), sep},
                   {QStringLiteral("mNrss"), QStringLiteral("Varnel RSS zprávy..."), {}, {}, {}, QStringLiteral("application-rss+xml")},
                   {QStringLiteral("mNcreator"), QStringLiteral("Varnel RSS creator..."), {}, {}, {}},
                   {QStringLiteral("mNftp"), QStringLiteral("Varnel FTP klient..."), {}, {}, {}, QStringLiteral("network-server")},
                   {QString(), sep},
                   {QStringLiteral("mNoptions"), dots ? QStringLiteral("&Možnosti...") : QStringLiteral("&Možnosti"), {}, {}, {}, QStringLiteral("configure")}}};
    t << MenuSpec{QStringLiteral("mOkno"), QStringLiteral("&Okno"),
                  {{QStringLiteral("mWnew"), QStringLiteral("&Nové okno"), {}, {}, [] { Documents::NewDocument(); }, QStringLiteral("window-new")},
                   {QString(), sep},
                   {QStringLiteral("mWcascade"), QStringLiteral("&Kaskádově"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(0); }},
                   {QStringLiteral("mWtileh"), QStringLiteral("&Pod sebou"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(1); }},
                   {QStringLiteral("mWtilev"), QStringLiteral("&Vedle sebe"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(2); }},
                   {QStringLiteral("mWicons"), QStringLiteral("Podle &ikony"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(3); }}}};
    t << MenuSpec{QStringLiteral("mNapoveda"), QStringLiteral("Nápo&věda"),
                  {{QStringLiteral("mPhelp"), QStringLiteral("&Popis programu..."), QKeySequence(Qt::Key_F1), {},
                    [self] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("index.htm"), self); }, QStringLiteral("help-contents")},
                   {QStringLiteral("mPrss"), QStringLiteral("&RSS manuál"), {}, {},
                    [self] { ShowHelp(QStringLiteral("rss"), QStringLiteral("RSS"), QStringLiteral("index.htm"), self); }},
                   {QString(), sep},
                   {QStringLiteral("mPabout"), QStringLiteral("&O programu..."), {}, {}, {}, QStringLiteral("help-about")}}};
    return t;
}

void DocWindow::buildMenus()
{
    if (!m_menus.isEmpty())
        return;
    for (const MenuSpec &table : menuTables()) {
        QMenu *m = m_commands.buildMenu(table, this);
        m_menus << m;
        if (table.key == QLatin1String("mUprava"))
            m_editMenu = m;
    }
    mFmode = m_commands.action(QStringLiteral("mFmode"));
    if (mFmode)
        mFmode->setChecked(G.WebMode);
    // Items whose commands come later are shown disabled rather than doing nothing.
    m_commands.disableUnhandled();
    // The window list of the "&Okno" menu.
    for (QMenu *m : std::as_const(m_menus)) {
        if (m->objectName() != QLatin1String("mOkno"))
            continue;
        QAction *listSep = m->addSeparator();
        connect(m, &QMenu::aboutToShow, m, [m, listSep] {
            const QList<QAction *> acts = m->actions();
            bool after = false;
            for (QAction *a : acts) {
                if (after)
                    m->removeAction(a), a->deleteLater();
                if (a == listSep)
                    after = true;
            }
            int i = 0;
            for (DocWindow *d : Documents::OpenDocuments()) {
                QAction *a = m->addAction(QStringLiteral("&%1 %2").arg(++i).arg(d->caption()));
                a->setCheckable(true);
                a->setChecked(d == Documents::ActiveForm());
                QObject::connect(a, &QAction::triggered, d, [d] {
                    if (mdiMain *mm = MainWindow())
                        mm->mdiArea->setActiveSubWindow(d->subWindow());
                });
            }
        });
    }
}

// ---- change of the text: recording -------------------------------------------

void DocWindow::onTextChange()
{
    if (!TrackChanges) {
        m_history->discardPending();   // undo and redo make changes that are not recorded
        return;
    }
    if (m_changeGroup > 0)
        return;                        // recorded as one step at the end of the group
    m_history->record();               // empties the redo stack when something changed
    UpdateUndoRedoState();
    Documents::SetModified(this, true);
}

void DocWindow::beginChangeGroup() { ++m_changeGroup; }

void DocWindow::keepFormattingForNextChange(const QString &rtf)
{
    if (rtbText->isRich())
        m_history->keepRichTextForNextRecord(rtf);
}

void DocWindow::endChangeGroup()
{
    if (m_changeGroup <= 0 || --m_changeGroup > 0)
        return;
    if (TrackChanges && m_history->hasPending())
        onTextChange();
}

// ---- undo and redo -----------------------------------------------------------

void DocWindow::placeCaret(const UndoHistory::Caret &c)
{
    QTextCursor tc = rtbText->textCursor();
    const int last = rtbText->document()->characterCount() - 1;
    tc.setPosition(std::clamp(c.anchor, 0, last));
    tc.setPosition(std::clamp(c.position, 0, last), QTextCursor::KeepAnchor);
    rtbText->setTextCursor(tc);
    if (QTextEdit *e = rtbText->richEdit())
        e->ensureCursorVisible();
    else if (QPlainTextEdit *p = rtbText->plainEdit())
        p->ensureCursorVisible();
}

void DocWindow::Undo()
{
    if (m_history->undoCount() >= 2 && TrackChanges) {
        TrackChanges = false;
        rtbText->HideSelection(true);
        const std::optional<UndoHistory::Caret> c = m_history->undo();
        if (c)
            placeCaret(*c);
        if (c && rtbText->isRich() && !m_history->redoStack().constLast().richText.isEmpty())
            restoreFormatting(m_history->redoStack().constLast().richText, *c);
        rtbText->HideSelection(false);
    }
    // Tracking is on again before the states are shown, so that the selection
    // handler also refreshes cut and copy for the selection the undo left.
    TrackChanges = true;
    UpdateUndoRedoState();
    rtbText->SetFocus();
}

// The text is back as it was; its kept rich content brings the formatting too,
// provided it holds exactly that text (the history's positions rely on it).
void DocWindow::restoreFormatting(const QString &rtf, const UndoHistory::Caret &caret)
{
    RichTextBox scratch(RichTextBox::Kind::Rich);
    scratch.setFont(rtbText->Font());
    scratch.setTextRTF(rtf);
    if (scratch.document()->toRawText() != rtbText->document()->toRawText())
        return;
    rtbText->setTextRTF(rtf);
    m_history->discardPending();
    placeCaret(caret);
}

void DocWindow::Redo()
{
    if (m_history->redoCount() >= 1 && TrackChanges) {
        TrackChanges = false;
        const std::optional<UndoHistory::Caret> c = m_history->redo();
        if (c)
            placeCaret(*c);
    }
    TrackChanges = true;
    UpdateUndoRedoState();
    rtbText->SetFocus();
}

void DocWindow::UpdateUndoRedoState()
{
    const bool canUndo = m_history->undoCount() > 1;
    const bool canRedo = m_history->redoCount() >= 1;
    if (QAction *a = m_commands.action(QStringLiteral("mEundo")))
        a->setEnabled(canUndo);
    if (QAction *a = m_commands.action(QStringLiteral("mEredo")))
        a->setEnabled(canRedo);
    mdiMain *m = MainWindow();
    if (m && Documents::ActiveForm() == this) {
        if (QAction *a = m->button(QStringLiteral("undo")))
            a->setEnabled(canUndo);
        if (QAction *a = m->button(QStringLiteral("redo")))
            a->setEnabled(canRedo);
    }
    onSelChange();
}

// ---- selection change ----------------------------------------------------------

void DocWindow::onSelChange()
{
    if (Documents::ActiveForm() == this) {
        selectionFormatChanged();
        Documents::docSelTxt();
    }
    if (TrackChanges)
        updateEditCommandStates();
}

void DocWindow::updateEditCommandStates()
{
    if (!TrackChanges)
        return;
    const bool sel = rtbText->SelLength() > 0;
    const bool paste = clipboardHasText();
    const bool all = rtbText->TextLen() > 0;
    const struct {
        const char *menu;
        const char *button;
        bool on;
    } states[] = {{"mEcut", "cut", sel}, {"mEcopy", "copy", sel}, {"mEpaste", "paste", paste}, {"mEselectall", nullptr, all}};
    mdiMain *m = MainWindow();
    const bool active = m && Documents::ActiveForm() == this;
    for (const auto &st : states) {
        if (QAction *a = m_commands.action(QLatin1String(st.menu)))
            a->setEnabled(st.on);
        if (active && st.button)
            if (QAction *b = m->button(QLatin1String(st.button)))
                b->setEnabled(st.on);
    }
}

void DocWindow::afterActivate()
{
    if (isWeb()) {
        EnterCount = 0;
        Formatting::showOpenTags();
    }
    UpdateUndoRedoState();
}

// ---- keys ------------------------------------------------------------------------

// Web windows: every LineColoring-th Enter (either Enter key, with any modifier)
// recolours the whole source.  Counted before any key handling, so the keys a web
// window takes for itself count too.
void DocWindow::countEnter(QKeyEvent *e)
{
    if (!isWeb() || G.LineColoring == 0 || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return;
    ++EnterCount;
    if (EnterCount == G.LineColoring) {
        recolourAll();
        EnterCount = 0;
    }
}

void DocWindow::onKeyDown(QKeyEvent *e, bool *handled)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;

    if (key == Qt::Key_Tab && !(mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
        rtbText->setSelText(QStringLiteral("\t"));
        *handled = true;
        return;
    }

    // Insert switches overtyping on and off; an overtyped character replaces the
    // one behind the caret in a single change (one undo step).
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (QTextEdit *ed = rtbText->richEdit())
            ed->setOverwriteMode(!ed->overwriteMode());
        else if (QPlainTextEdit *ed = rtbText->plainEdit())
            ed->setOverwriteMode(!ed->overwriteMode());
        *handled = true;
        return;
    }
    const bool overwrite = rtbText->richEdit() ? rtbText->richEdit()->overwriteMode() : rtbText->plainEdit()->overwriteMode();
    const QString typed = e->text();
    const bool textKey = !typed.isEmpty() && typed.at(0).isPrint()
                         && (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier));
    if (overwrite && textKey && rtbText->SelLength() == 0) {
        QTextCursor c = rtbText->textCursor();
        if (!c.atBlockEnd()) {
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            rtbText->setTextCursor(c);
        }
        rtbText->setSelText(typed);
        *handled = true;
        return;
    }

    if (mods != Qt::ControlModifier)
        return;
    // A Ctrl key of the table reaches the editor only when its menu item did not
    // take it (the item is disabled): the command runs here, and the key stops.
    auto trigger = [this](const char *name) {
        if (QAction *a = m_commands.action(QLatin1String(name)))
            if (a->isEnabled())
                a->trigger();
    };
    switch (key) {
    case Qt::Key_A: rtbText->select(0, rtbText->TextLen()); break;
    case Qt::Key_C: rtbText->Copy(); break;
    case Qt::Key_V: rtbText->Paste(); break;
    case Qt::Key_X: rtbText->Cut(); break;
    case Qt::Key_Y: Redo(); break;
    case Qt::Key_Z: Undo(); break;
    case Qt::Key_F: trigger("mEfind"); break;
    case Qt::Key_J: trigger("mFsaveas"); break;
    case Qt::Key_N: trigger("mFnew"); break;
    case Qt::Key_O: trigger("mFopen"); break;
    case Qt::Key_P: trigger("mFprint"); break;
    case Qt::Key_S: trigger("mFsave"); break;
    case Qt::Key_W: trigger("mFclose"); break;
    default: return;
    }
    *handled = true;
}

// ---- mouse -----------------------------------------------------------------------

void DocWindow::onMouseDown(QMouseEvent *e, bool *handled)
{
    if (e->button() == Qt::RightButton && m_editMenu) {
        m_editMenu->popup(e->globalPosition().toPoint());
        *handled = true;
    }
}

void DocWindow::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    m_closeRefused = false;
    if (!Documents::QueryUnload(this)) {
        m_closeRefused = true;
        e->ignore();
        return;
    }
    m_unloaded = true;
    e->accept();
    Documents::DocumentClosed(this);
    emit closed(this);
}
