/*
 * Provides the document window: one RichTextBox editor plus hidden state labels, with its menus,
 * commands, undo history, keys, right-click menu and close question. The constructor makes the
 * editor and connects its signals. onLoad then builds the menus from the static command table,
 * binds each command to this window or its DocumentHost, and switches TrackChanges on. From then
 * on each text change goes through onTextChange into the UndoHistory, and each rich formatting
 * change is recorded as a paired before/after capture. While a change group is open, a single step
 * is recorded when the outermost group ends. Undo and Redo switch TrackChanges off, so the changes
 * they make are discarded rather than recorded. The enabled states of the Edit commands are
 * refreshed from the selection, the history and a clipboard state shared by all windows.
 */
#include "docwindow.h"

#include "filecommands.h"
#include "formatting.h"
#include "printing.h"
#include "registry.h"
#include "search.h"
#include "spellunderline.h"
#include "texttools.h"
#include "convert/frmconvert.h"
#include "platform/helplauncher.h"
#include "platform/settings.h"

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
// The kept answer; it is only meaningful once g_clipboardKnown is set.
bool g_clipboardHasText = false;

void refreshClipboardState()
{
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    // Null mime data, data without text, and an empty text all give false.
    g_clipboardHasText = m && m->hasText() && !m->text().isEmpty();
}

bool clipboardHasText()
{
    // The first call connects the application-wide clipboard signal and reads the state. Every
    // later call returns the kept value without asking the clipboard.
    if (!g_clipboardKnown) {
        g_clipboardKnown = true;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp, &refreshClipboardState);
        refreshClipboardState();
    }
    return g_clipboardHasText;
}
} // namespace

DocWindow::DocWindow(RichTextBox::Kind kind, DocumentHost *host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_web(kind == RichTextBox::Kind::Plain)
{
    Commands::registerTable(&commandTable());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A text document starts on the fast plain control and turns rich in place
    // on the first command that needs rich text.
    rtbText = new RichTextBox(RichTextBox::Kind::Plain, this);
    if (!m_web)
        rtbText->allowTurningRich();
    rtbText->setObjectName(QStringLiteral("rtbText"));
    // The hidden labels carry state as text: lblType reads "web" or "doc" from m_web, and lblTag
    // gets the key in setIdentity.
    lblType = new QLabel(m_web ? QStringLiteral("web") : QStringLiteral("doc"), this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->hide();
    lblTag = new QLabel(this);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    lblTag->hide();
    connect(rtbText, &RichTextBox::Change, this, &DocWindow::onTextChange);
    connect(rtbText, &RichTextBox::SelChange, this, &DocWindow::onSelChange);
    // In a text document the formatting is part of what a save writes: each
    // formatting command is an undo step of its own, which keeps the formats it
    // replaced (the paragraphs it touched), and marks the document modified.
    connect(rtbText, &RichTextBox::FormatChanging, this, [this] {
        // A capture left from an earlier change is dropped first, so a stale before-state never
        // pairs with this change. Nothing is captured for web windows, while tracking is off,
        // inside a change group, or on the plain control.
        m_formatBefore.reset();
        if (m_web || !TrackChanges || m_changeGroup > 0 || !rtbText->isRich())
            return;
        const QTextCursor c = rtbText->textCursor();
        m_formatBefore = UndoHistory::captureFormats(rtbText->document(), c.selectionStart(), c.selectionEnd());
    });
    connect(rtbText, &RichTextBox::FormatChange, this, [this] {
        if (m_web || !TrackChanges)
            return;
        // No before-state, for example inside a change group or on the plain control: the document
        // is only marked modified (m_formatDirty), and no undo step is made.
        if (!m_formatBefore) {
            setModified(true);
            return;
        }
        FormatState before = std::move(*m_formatBefore);
        m_formatBefore.reset();
        // The after-state is taken over the same paragraphs as the before-state, so the history
        // can swap one for the other on undo.
        FormatState after = UndoHistory::captureFormats(rtbText->document(), before);
        m_history->recordFormats(std::move(before), std::move(after));
        UpdateUndoRedoState();
        updateModified();
    });
    connect(rtbText, &RichTextBox::MouseDown, this, &DocWindow::onMouseDown);
    connect(rtbText, &RichTextBox::KeyDown, this, [this](QKeyEvent *e, bool *handled) {
        countEnter(e);
        onKeyDown(e, handled);
    });
    m_history = new UndoHistory(rtbText->document(), this);
    // The history can ask the box whether its current change touched only the formatting.
    m_history->setFormatOnlyCheck([box = rtbText] { return box->isFormatOnly(); });
    // Connects the shared clipboard watch before the first selection change asks for it.
    clipboardHasText();
    // Each window also refreshes the shared state itself before updating its own Paste state, so
    // the update reads the new value whichever handler runs first.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        refreshClipboardState();
        updateEditCommandStates();
    });
}

DocWindow::~DocWindow() = default;

void DocWindow::setIdentity(int number, const QString &key)
{
    m_number = number;
    m_key = key;
    // The key serves as both tag and caption until setFilePath gives a path.
    lblTag->setText(key);
    setCaption(key);
}

void DocWindow::setCaption(const QString &c)
{
    setWindowTitle(c);
    if (QMdiSubWindow *sw = subWindow())
        sw->setWindowTitle(c);
}

void DocWindow::setFilePath(const QString &path)
{
    m_path = path;
    // An empty path falls back to the key as the caption.
    setCaption(path.isEmpty() ? m_key : path);
    fileNamed(path);
}

void DocWindow::setModified(bool modified)
{
    // false marks the history's current point as saved and clears format dirtiness, so
    // updateModified reports unmodified until the text leaves that point. true sets m_formatDirty,
    // which lasts until the next setModified(false).
    if (!modified) {
        m_history->markSaved();
        m_formatDirty = false;
    } else {
        m_formatDirty = true;
    }
    showModified(modified);
}

// Modified when formats changed without an undo step, or when undo/redo moved away from the saved
// point.
void DocWindow::updateModified() { showModified(m_formatDirty || !m_history->atSaved()); }

void DocWindow::showModified(bool modified)
{
    // The "*" tag and the window flag are set on every call; modifiedChanged is emitted only when
    // the state really changes.
    rtbText->setTag(modified ? QStringLiteral("*") : QString());
    setWindowModified(modified);
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

QMdiSubWindow *DocWindow::subWindow() const
{
    // Null when the window is not held in an MDI subwindow.
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void DocWindow::onLoad()
{
    // buildMenus does nothing on a second call, so onLoad is safe to repeat.
    buildMenus();
    onSelChange();
    // The initial state (the empty text) is the first element of the history; it
    // does not mark the document modified.
    TrackChanges = true;
    m_history->reset();
    UpdateUndoRedoState();
}

const QList<Command> &DocWindow::commandTable()
{
    // Each row gives the menu it belongs to, id, caption, shortcut, icon name and a checkable
    // flag, and "-" makes a separator. mEinfo and mNspell appear both as a row's id and as the
    // menu of later rows.
    static const QList<Command> t = {
        {"mSoubor", "mFnew", "&Nový", QKeySequence(Qt::CTRL | Qt::Key_N), "document-new"},
        {"mSoubor", "mFopen", "&Otevřít...", QKeySequence(Qt::CTRL | Qt::Key_O), "document-open"},
        {"mSoubor", "mFsave", "&Uložit", QKeySequence(Qt::CTRL | Qt::Key_S), "document-save"},
        {"mSoubor", "mFsaveas", "Uložit &jako...", QKeySequence(Qt::CTRL | Qt::Key_J), "document-save-as"},
        {"mSoubor", "mFsaveall", "Uložit &vše", {}, "document-save-all"},
        {"mSoubor", "-"},
        {"mSoubor", "mFclose", "&Zavřít", QKeySequence(Qt::CTRL | Qt::Key_W), "document-close"},
        {"mSoubor", "mFcloseall", "Z&avřít vše"},
        {"mSoubor", "-"},
        {"mSoubor", "mFmail", "Poslat &E-mailem...", {}, "mail-send"},
        {"mSoubor", "-"},
        {"mSoubor", "mFprintsetup", "Nastavení tisku...", {}, "document-properties"},
        {"mSoubor", "mFprintpreview", "Náhled tisku...", {}, "document-print-preview"},
        {"mSoubor", "mFprint", "&Tisk...", QKeySequence(Qt::CTRL | Qt::Key_P), "document-print"},
        {"mSoubor", "-"},
        {"mSoubor", "mFmode", "&Webový režim", QKeySequence(Qt::CTRL | Qt::Key_Q), {}, true},
        {"mSoubor", "-"},
        {"mSoubor", "mFexit", "&Konec", QKeySequence(Qt::CTRL | Qt::Key_F4), "application-exit"},

        {"mUprava", "mEundo", "&Zpět", QKeySequence(Qt::CTRL | Qt::Key_Z), "edit-undo"},
        {"mUprava", "mEredo", "&Nazpět", QKeySequence(Qt::CTRL | Qt::Key_Y), "edit-redo"},
        {"mUprava", "-"},
        {"mUprava", "mEcut", "Vyjmou&t", QKeySequence(Qt::CTRL | Qt::Key_X), "edit-cut"},
        {"mUprava", "mEcopy", "&Kopírovat", QKeySequence(Qt::CTRL | Qt::Key_C), "edit-copy"},
        {"mUprava", "mEpaste", "&Vložit", QKeySequence(Qt::CTRL | Qt::Key_V), "edit-paste"},
        {"mUprava", "-"},
        {"mUprava", "mEinfo", "Vložit informace"},
        {"mEinfo", "mEinfoFirm", "Firma: "},
        {"mEinfo", "mEinfoName", "Jméno: "},
        {"mEinfo", "mEinfoStreet", "Ulice: "},
        {"mEinfo", "mEinfoCity", "Město: "},
        {"mEinfo", "mEinfoZip", "PSČ: "},
        {"mEinfo", "mEinfoState", "Stát: "},
        {"mEinfo", "mEinfoTel", "Tel.: "},
        {"mEinfo", "mEinfoFax", "Fax: "},
        {"mEinfo", "mEinfoMobile", "Mobil: "},
        {"mEinfo", "mEinfoEmail", "E-mail: "},
        {"mEinfo", "mEinfoWww", "WWW: "},
        {"mEinfo", "mEinfoSkype", "Skype: "},
        {"mEinfo", "mEinfoIcq", "ICQ: "},
        {"mEinfo", "mEinfoCopy", "Copyright: "},
        {"mUprava", "mEselectall", "Vybr&at vše", QKeySequence(Qt::CTRL | Qt::Key_A), "edit-select-all"},
        {"mUprava", "mEdatetime", "Vložit &datum a čas", QKeySequence(Qt::Key_F5)},
        {"mUprava", "-"},
        {"mUprava", "mEtop", "Přejít na začátek", {}, "go-top"},
        {"mUprava", "mEbottom", "Přejít na konec", {}, "go-bottom"},
        {"mUprava", "mEgoto", "Přejít na řádek", QKeySequence(Qt::Key_F6), "go-jump"},
        {"mUprava", "-"},
        {"mUprava", "mEfind", "&Najít a nahradit...", QKeySequence(Qt::CTRL | Qt::Key_F), "edit-find"},
        {"mUprava", "mEfindnext", "Najít &další", QKeySequence(Qt::Key_F3), "go-down-search"},
        {"mUprava", "mEreplacenext", "Nah&radit další", QKeySequence(Qt::Key_F4), "edit-find-replace"},

        {"mNastroje", "mNencode", "Zakódovat (HEX)", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"mNastroje", "mNdecode", "Odkódovat (HEX)", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
        {"mNastroje", "-"},
        {"mNastroje", "mNrtf", "Převod z RTF na HTML", QKeySequence(Qt::Key_F2)},
        {"mNastroje", "-"},
        {"mNastroje", "mNrss", "Varnel RSS zprávy...", {}, "application-rss+xml"},
        {"mNastroje", "mNcreator", "Varnel RSS creator..."},
        {"mNastroje", "mNftp", "Varnel FTP klient...", {}, "network-server"},
        {"mNastroje", "-"},
        {"mNastroje", "mNspell", "&Kontrola pravopisu", {}, "tools-check-spelling"},
        {"mNspell", "mNspellOn", "Kontrolovat &pravopis", {}, {}, true},
        {"mNastroje", "mNoptions", "&Možnosti...", {}, "configure"},

        {"mOkno", "mWnew", "&Nové okno", {}, "window-new"},
        {"mOkno", "-"},
        {"mOkno", "mWcascade", "&Kaskádově"},
        {"mOkno", "mWtileh", "&Pod sebou"},
        {"mOkno", "mWtilev", "&Vedle sebe"},
        {"mOkno", "mWicons", "Podle &ikony"},

        {"mNapoveda", "mPhelp", "&Popis programu...", QKeySequence(Qt::Key_F1), "help-contents"},
        {"mNapoveda", "mPrss", "&RSS manuál"},
        {"mNapoveda", "-"},
        {"mNapoveda", "mPabout", "&O programu...", {}, "help-about"},
    };
    return t;
}

QList<MenuLayout> DocWindow::menuLayouts() const
{
    // The keys match the first column of commandTable, and this order is the order of the menu
    // bar.
    return {{QStringLiteral("mSoubor"), QStringLiteral("&Soubor")},
            {QStringLiteral("mUprava"), QStringLiteral("Úpr&ava")},
            {QStringLiteral("mNastroje"), QStringLiteral("&Nástroje")},
            {QStringLiteral("mOkno"), QStringLiteral("&Okno")},
            {QStringLiteral("mNapoveda"), QStringLiteral("Nápo&věda")}};
}

void DocWindow::bindCommands()
{
    DocumentHost *h = m_host;
    auto bind = [this](const char *id, std::function<void()> f, std::function<bool()> enabled = {}) {
        m_commands.bind(QLatin1String(id), std::move(f), std::move(enabled));
    };
    bind("mFnew", [h] { h->newDocument(); });
    bind("mFopen", [h] { Documents::OpenDocument(*h); });
    bind("mFsave", [this] { Documents::SaveDocumentOf(this); });
    bind("mFsaveas", [this] { Documents::SaveDocumentAs(this); });
    bind("mFsaveall", [h] { Documents::SaveAllDocuments(*h); });
    // Closing the subwindow runs closeEvent, and with it the close question.
    bind("mFclose", [this] {
        if (subWindow())
            subWindow()->close();
    });
    bind("mFcloseall", [h] { h->closeAllDocuments(); });
    bind("mFmode", [h] { h->toggleWebMode(); });
    bind("mFprintsetup", [this] { Printing::ShowPageSetup(this); });
    bind("mFprintpreview", [this] { Printing::ShowPrintPreview(this); });
    bind("mFprint", [this] { Printing::PrintDocument(this); });
    // If this window's close is refused, the main window stays open. A window outside a subwindow
    // goes straight to closing the main window.
    bind("mFexit", [this, h] {
        QMdiSubWindow *sw = subWindow();
        if (sw && !sw->close())
            return;
        h->closeMainWindow();
    });
    // Undo needs more than one history element because the first one is the initial state recorded
    // in onLoad.
    bind("mEundo", [this] { Undo(); }, [this] { return m_history->undoCount() > 1; });
    bind("mEredo", [this] { Redo(); }, [this] { return m_history->redoCount() >= 1; });
    bind("mEcut", [this] { rtbText->Cut(); }, [this] { return rtbText->SelLength() > 0; });
    bind("mEcopy", [this] { rtbText->Copy(); }, [this] { return rtbText->SelLength() > 0; });
    // Paste reads the kept clipboard state, not the clipboard itself.
    bind("mEpaste", [this] { rtbText->Paste(); }, [] { return clipboardHasText(); });
    bind("mEselectall", [this] { rtbText->select(0, rtbText->TextLen()); }, [this] { return rtbText->TextLen() > 0; });
    bind("mEgoto", [this] { Search::ShowGoToLine(*m_host); });
    bind("mEfind", [this] { Search::ShowFindDialog(*m_host); });
    bind("mEfindnext", [this] { Search::FindNext(*m_host); });
    bind("mEreplacenext", [this] { Search::ReplaceNext(*m_host); });
    bind("mNrtf", [this] {
        ShowConvertDialog(rtbText, this, [this](const QString &rtf) { keepFormattingForNextChange(rtf); });
    });
    // The numbers match arrangeDocuments: 0 cascade, 1 one below another, 2 side by side, 3 icons.
    for (auto [id, how] : {std::pair{"mWcascade", 0}, {"mWtileh", 1}, {"mWtilev", 2}, {"mWicons", 3}})
        bind(id, [h, how = how] { h->arrangeDocuments(how); });
    bind("mWnew", [h] { h->newDocument(); });
    bind("mPhelp", [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("index.htm"), this); });
    bind("mPrss", [this] { ShowHelp(QStringLiteral("rss"), QStringLiteral("RSS"), QStringLiteral("index.htm"), this); });
    TextTools::bindCommands(*this);
    bind("mNoptions", [h] { h->showOptions(); });
    bind("mNspellOn", [this] {
        // The checked state is read after the trigger has toggled it, and it switches spell
        // underlining for this window only.
        if (QAction *a = m_commands.action(QStringLiteral("mNspellOn")))
            SpellUnderline::setEnabled(this, a->isChecked());
    });
    bind("mPabout", [h] { h->showAbout(); });
    bind("mNrss", [h] { h->showRssReader(); });
    bind("mNftp", [h] { h->showFtp(); });
    bind("mNcreator", [h] { h->showRssCreator(); });
}

void DocWindow::buildMenus()
{
    if (!m_menus.isEmpty())
        return;
    m_commands.declare(commandRows(), this);
    // Text windows show "&Možnosti..." with its dots, web windows without.
    if (QAction *a = m_commands.action(QStringLiteral("mNoptions")))
        a->setText(isWeb() ? QStringLiteral("&Možnosti") : QStringLiteral("&Možnosti..."));
    bindCommands();
    for (const MenuLayout &menu : menuLayouts()) {
        QMenu *m = m_commands.buildMenu(menu, this);
        m_menus << m;
        if (menu.key == QLatin1String("mUprava"))
            m_editMenu = m;
    }
    mFmode = m_commands.action(QStringLiteral("mFmode"));
    if (mFmode && m_host)
        mFmode->setChecked(m_host->settings().WebMode);
    // The window list of the "&Okno" menu.
    for (QMenu *m : std::as_const(m_menus)) {
        if (m->objectName() != QLatin1String("mOkno"))
            continue;
        // The separator divides the fixed items above it from the window list rebuilt below it.
        QAction *listSep = m->addSeparator();
        // On each opening, every action after the separator is removed and deleted, then one
        // checkable entry per document is added, numbered from 1 and ticked for the active one.
        // Three documents give "&1 …", "&2 …", "&3 …". Each entry's connection uses its document
        // as context, so it is dropped when that document is destroyed.
        connect(m, &QMenu::aboutToShow, m, [this, m, listSep] {
            const QList<QAction *> acts = m->actions();
            bool after = false;
            for (QAction *a : acts) {
                if (after)
                    m->removeAction(a), a->deleteLater();
                if (a == listSep)
                    after = true;
            }
            if (!m_host)
                return;
            int i = 0;
            DocumentHost *h = m_host;
            for (DocWindow *d : h->documents()) {
                QAction *a = m->addAction(QStringLiteral("&%1 %2").arg(++i).arg(d->caption()));
                a->setCheckable(true);
                a->setChecked(d == h->activeDocument());
                QObject::connect(a, &QAction::triggered, d, [h, d] { h->activateDocument(d); });
            }
        });
    }
}

QList<Command> DocWindow::commandRows() const { return commandTable(); }

// ---- change of the text: recording -------------------------------------------

void DocWindow::onTextChange()
{
    // Tracking is off before onLoad and while undo or redo is running.
    if (!TrackChanges) {
        m_history->discardPending();   // undo and redo make changes that are not recorded
        return;
    }
    if (m_changeGroup > 0)
        return;                        // recorded as one step at the end of the group
    m_history->record();               // empties the redo stack when something changed
    UpdateUndoRedoState();
    updateModified();
}

void DocWindow::beginChangeGroup() { ++m_changeGroup; }

void DocWindow::replaceAll(const QList<int> &starts, const QString &find, const QString &replacement)
{
    // Every match is taken to have the length of find. starts are RichTextBox positions, which
    // toQtPos converts. For example, starts {3, 10} and find "ab" give ranges {(toQtPos(10), 2),
    // (toQtPos(3), 2)}.
    if (starts.isEmpty() || find.isEmpty())
        return;
    const QString qtText = RichTextBox::toQtForm(replacement);
    const int findLen = int(RichTextBox::toQtForm(find).size());
    // Right to left: the positions found stay valid while the ones behind change.
    QList<std::pair<int, int>> ranges;
    ranges.reserve(starts.size());
    for (qsizetype i = starts.size() - 1; i >= 0; --i)
        ranges.append({rtbText->toQtPos(starts.at(i)), findLen});
    // The history sees paragraph breaks as U+2029, as the document holds them.
    QString rawText = qtText;
    rawText.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
    // Inside the group onTextChange returns early, so endChangeGroup records the whole replacement
    // as one undo step.
    beginChangeGroup();
    if (TrackChanges)
        m_history->expectReplacements(ranges, rawText);
    rtbText->replaceRanges(ranges, qtText);
    endChangeGroup();
}

void DocWindow::replaceMatches(const QList<std::pair<int, int>> &ranges, const QStringList &qtTexts)
{
    // Empty input and lists of different sizes do nothing.
    if (ranges.isEmpty() || ranges.size() != qtTexts.size())
        return;
    // Right to left, as replaceAll does; the history sees paragraph breaks as U+2029.
    QList<std::pair<int, int>> backwards;
    QStringList texts, rawTexts;
    backwards.reserve(ranges.size());
    texts.reserve(ranges.size());
    rawTexts.reserve(ranges.size());
    for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
        backwards.append(ranges.at(i));
        texts.append(qtTexts.at(i));
        QString raw = qtTexts.at(i);
        // Texts are converted only when they hold a line break.
        if (raw.contains(QLatin1Char('\n')))
            raw.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
        rawTexts.append(raw);
    }
    beginChangeGroup();
    if (TrackChanges)
        m_history->expectReplacements(backwards, rawTexts);
    rtbText->replaceRanges(backwards, texts);
    endChangeGroup();
}

void DocWindow::keepFormattingForNextChange(const QString &rtf)
{
    // Rich content is kept only while the box is rich; on the plain control the call does nothing.
    if (rtbText->isRich())
        m_history->keepRichTextForNextRecord(rtf);
}

void DocWindow::endChangeGroup()
{
    // An end without a begin does nothing, and only the outermost end records. For example, begin,
    // begin, end leaves the count at 1 and returns; the next end reaches 0 and records if a change
    // is pending.
    if (m_changeGroup <= 0 || --m_changeGroup > 0)
        return;
    if (TrackChanges && m_history->hasPending())
        onTextChange();
}

// ---- undo and redo -----------------------------------------------------------

void DocWindow::placeCaret(const UndoHistory::Caret &c)
{
    QTextCursor tc = rtbText->textCursor();
    // characterCount includes the final paragraph separator, so count - 1 is the last valid
    // position. Clamping keeps a restored caret inside a text that undo made shorter.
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
    // At least two elements are needed so the initial state is never undone. The TrackChanges test
    // skips an undo that starts while another is running.
    if (m_history->undoCount() >= 2 && TrackChanges) {
        // With tracking off, the change the undo makes is discarded by onTextChange instead of
        // being recorded.
        TrackChanges = false;
        rtbText->HideSelection(true);
        const std::optional<UndoHistory::Caret> c = m_history->undo();
        if (c)
            placeCaret(*c);
        // The step just undone is now last on the redo stack; its kept rich content, when present,
        // brings the formatting back.
        if (c && rtbText->isRich() && !m_history->redoStack().constLast().richText.isEmpty())
            restoreFormatting(m_history->redoStack().constLast().richText, *c);
        rtbText->HideSelection(false);
    }
    // Tracking is on again before the states are shown, so that the selection
    // handler also refreshes cut and copy for the selection the undo left.
    TrackChanges = true;
    UpdateUndoRedoState();
    updateModified();
    rtbText->SetFocus();
}

// The text is back as it was; its kept rich content brings the formatting too,
// provided it holds exactly that text (the history's positions rely on it).
void DocWindow::restoreFormatting(const QString &rtf, const UndoHistory::Caret &caret)
{
    // The rich content is loaded into a scratch box with the same font. If its raw text differs
    // from the document's, the formatting is not restored and the text stays as undo left it.
    RichTextBox scratch(RichTextBox::Kind::Rich);
    scratch.setFont(rtbText->Font());
    scratch.setTextRTF(rtf);
    if (scratch.document()->toRawText() != rtbText->document()->toRawText())
        return;
    rtbText->setTextRTF(rtf);
    // Reloading the content registers as a change, which is dropped so it is not taken for an
    // edit.
    m_history->discardPending();
    placeCaret(caret);
}

void DocWindow::Redo()
{
    // Redo does not hide the selection and restores no formatting; it only places the caret.
    if (m_history->redoCount() >= 1 && TrackChanges) {
        TrackChanges = false;
        const std::optional<UndoHistory::Caret> c = m_history->redo();
        if (c)
            placeCaret(*c);
    }
    TrackChanges = true;
    UpdateUndoRedoState();
    updateModified();
    rtbText->SetFocus();
}

void DocWindow::UpdateUndoRedoState()
{
    // The onSelChange call that follows refreshes the selection-dependent commands too.
    m_commands.updateEnabled({QStringLiteral("mEundo"), QStringLiteral("mEredo")});
    emit commandStatesChanged();
    onSelChange();
}

// ---- selection change ----------------------------------------------------------

void DocWindow::onSelChange()
{
    // Only the active window updates the format state and reports caret moves.
    if (isActive()) {
        selectionFormatChanged();
        emit caretMoved();
    }
    if (TrackChanges)
        updateEditCommandStates();
}

DocWindow::Caret DocWindow::caretStatus() const
{
    Caret c;
    const int start = rtbText->SelStart();
    // Line and position are 1-based for display, while the column is shown as GetCaretColumn gives
    // it.
    c.line = rtbText->GetLineFromChar(start) + 1;
    c.lines = rtbText->GetLineCount();
    c.column = rtbText->GetCaretColumn();
    c.position = start + 1;
    c.selection = rtbText->SelLength();
    return c;
}

void DocWindow::updateEditCommandStates()
{
    // While undo or redo runs, states are left alone; Undo and Redo refresh them after switching
    // tracking back on.
    if (!TrackChanges)
        return;
    m_commands.updateEnabled({QStringLiteral("mEcut"), QStringLiteral("mEcopy"), QStringLiteral("mEpaste"),
                              QStringLiteral("mEselectall")});
    emit commandStatesChanged();
}

void DocWindow::afterActivate()
{
    if (m_host)
        TextTools::refreshPersonalCaptions(m_commands, m_host->settings());
    if (isWeb()) {
        // The Enter count starts again whenever a web window becomes active.
        EnterCount = 0;
        if (m_host)
            Formatting::showOpenTags(*m_host);
    }
    UpdateUndoRedoState();
}

// ---- keys ------------------------------------------------------------------------

// Web windows: every LineColoring-th Enter (either Enter key, with any modifier)
// recolours the whole source.  Counted before any key handling, so the keys a web
// window takes for itself count too.
void DocWindow::countEnter(QKeyEvent *e)
{
    // A LineColoring of 0, or no host, switches recolouring off.
    const int every = m_host ? m_host->settings().LineColoring : 0;
    if (!isWeb() || every == 0 || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return;
    ++EnterCount;
    // With LineColoring 5, the fifth Enter recolours the source and the count returns to 0.
    if (EnterCount == every) {
        recolourAll();
        EnterCount = 0;
    }
}

void DocWindow::onKeyDown(QKeyEvent *e, bool *handled)
{
    const int key = e->key();
    // The keypad modifier is masked out so keypad keys behave like the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;

    // Tab alone, or with Alt, inserts a literal tab; Shift+Tab and Ctrl+Tab go on to the editor.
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
    // When the box is not rich, its plain control is taken to exist.
    const bool overwrite = rtbText->richEdit() ? rtbText->richEdit()->overwriteMode() : rtbText->plainEdit()->overwriteMode();
    const QString typed = e->text();
    // A text key has a printable first character and either no Ctrl or Ctrl together with Alt.
    const bool textKey = !typed.isEmpty() && typed.at(0).isPrint()
                         && (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier));
    if (overwrite && textKey && rtbText->SelLength() == 0) {
        QTextCursor c = rtbText->textCursor();
        // At a paragraph end there is nothing to overtype, so the character is inserted and the
        // history is not told about overtyping.
        if (!c.atBlockEnd()) {
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            rtbText->setTextCursor(c);
            m_history->markNextRecordOvertyped();
        }
        rtbText->setSelText(typed);
        *handled = true;
        return;
    }

    // A key of a command reaches the editor only when its menu item did not take
    // it (the item is disabled, or the menu is not the one shown): the command
    // runs here when it can, and the key stops either way.
    if ((mods & Qt::ControlModifier) && m_commands.handleKey(e))
        *handled = true;
}

// ---- mouse -----------------------------------------------------------------------

void DocWindow::onMouseDown(QMouseEvent *e, bool *handled)
{
    // Right-click opens the Edit menu. When addPopupItems is set and adds items, they come first,
    // followed by a separator and the Edit actions, in a popup deleted on close; otherwise the
    // plain Edit menu is shown.
    if (e->button() == Qt::RightButton && m_editMenu) {
        const QPoint at = e->globalPosition().toPoint();
        if (addPopupItems) {
            auto *popup = new QMenu(this);
            popup->setAttribute(Qt::WA_DeleteOnClose);
            addPopupItems(popup, at);
            if (!popup->isEmpty()) {
                popup->addSeparator();
                popup->addActions(m_editMenu->actions());
                popup->popup(at);
                *handled = true;
                return;
            }
            delete popup;
        }
        m_editMenu->popup(at);
        *handled = true;
    }
}

void DocWindow::closeEvent(QCloseEvent *e)
{
    // Once a window has been unloaded, a later close is accepted without asking again.
    if (m_unloaded) {
        e->accept();
        return;
    }
    // Reset on every attempt, so m_closeRefused always reflects the last close.
    m_closeRefused = false;
    if (!Documents::QueryUnload(this)) {
        m_closeRefused = true;
        e->ignore();
        return;
    }
    m_unloaded = true;
    e->accept();
    // closed is emitted once, only after the unload question passed.
    emit closed(this);
}
