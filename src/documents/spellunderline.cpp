/*
 * Underlines misspelt words in the paragraphs on screen of a document window by setting layout
 * formats, and adds suggestion and word-list items to its pop-up menu. Edits, scrolling and
 * changes of the shared Spell::Checker all lead to one single-shot timer. When it fires,
 * checkVisible asks the checker about the paragraphs between the top and bottom of the viewport
 * through rangesOf, which caches results by paragraph text and markup start state, and
 * setBlockFormats, which records the underlined paragraphs in m_marked and the range to lay out
 * again. A pass stops after SliceMs and restarts with a zero timer. The static functions change
 * the host's settings and re-check every open window through applyToAll.
 */
#include "spellunderline.h"

#include "docwindow.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
// Each pass over the paragraphs on screen gives the event loop back after this long.
constexpr qint64 SliceMs = 12;
// Paragraphs longer than this are not checked (their words would take a pass of their own).
constexpr int LongestChecked = 100000;

// The language whose missing dictionary was reported (once a run each).
QSet<QString> g_reportedMissing;

// rangesOf builds each underline with this format, and checkVisible compares those ranges with the
// layout's, so every call must give an equal format or each pass would count every paragraph as
// changed.
QTextCharFormat underlineFormat()
{
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    f.setUnderlineColor(QColor(Qt::red));
    return f;
}

// Null when the window or its host is missing; enabled() then reports off, and the static
// functions return early.
Settings *settingsOf(DocWindow *w) { return w && w->host() ? &w->host()->settings() : nullptr; }

void applyToAll(DocWindow *w)
{
    // Without a host only the given window is checked again; windows with no attached underline
    // are skipped.
    const QList<DocWindow *> all = w && w->host() ? w->host()->documents() : QList<DocWindow *>{w};
    for (DocWindow *d : all)
        if (SpellUnderline *u = SpellUnderline::of(d))
            u->checkNow();
}
} // namespace

SpellUnderline *SpellUnderline::attach(DocWindow *w)
{
    // A second attach returns the existing child instead of adding a second set of connections and
    // pop-up hooks.
    if (SpellUnderline *u = of(w))
        return u;
    auto *u = new SpellUnderline(w);
    w->addPopupItems = [u](QMenu *menu, const QPoint &at) { u->addPopupItems(menu, at); };
    // The tools menu's submenu: the switch and the dictionaries, as they are now.
    for (QMenu *m : w->menus())
        if (auto *sub = m->findChild<QMenu *>(QStringLiteral("mNspell")))
            connect(sub, &QMenu::aboutToShow, u, [sub, w] { fillMenu(sub, w); });
    return u;
}

// Only direct children are searched; a null window gives null.
SpellUnderline *SpellUnderline::of(DocWindow *w) { return w ? w->findChild<SpellUnderline *>(QString(), Qt::FindDirectChildrenOnly) : nullptr; }

SpellUnderline::SpellUnderline(DocWindow *w)
    : QObject(w)
    , m_window(w)
    , m_box(w->rtbText)
    , m_web(w->isWeb())
{
    // Single-shot: every pass is started explicitly by schedule, an edit, a checker change or a
    // pass cut short.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SpellUnderline::checkVisible);
    connect(m_box->document(), &QTextDocument::contentsChange, this, &SpellUnderline::onContentsChange);
    connect(&Spell::Checker::instance(), &Spell::Checker::changed, this, &SpellUnderline::onCheckerChanged);
    // Scrolling brings other paragraphs on screen (the control may change its
    // editor: the bar is looked up each time it is needed).
    auto watch = [this] {
        QAbstractScrollArea *e = m_box->editor();
        if (e && e->verticalScrollBar() != m_bar) {
            m_bar = e->verticalScrollBar();
            // Scrolling checks sooner than typing: PauseMs / 4, 100 ms with the present constant.
            connect(m_bar, &QScrollBar::valueChanged, this, [this] { schedule(PauseMs / 4); });
        }
    };
    watch();
    // Connected after checkVisible, so the bar is looked up again after each pass; a replaced bar
    // gets its own connection, and m_bar is a QPointer, so a deleted bar reads as null.
    connect(&m_timer, &QTimer::timeout, this, watch);
    // Seeds the paragraph count so the first edit can tell whether paragraphs were joined or
    // split.
    m_blockCount = m_box->document()->blockCount();
    schedule(PauseMs);
}

bool SpellUnderline::applies() const
{
    if (!m_web)
        return true;
    const QString path = m_window->filePath();
    if (path.isEmpty())
        return true;
    // The empty entry matches files with no suffix. Example: "style.CSS" gives "css", not in the
    // set, so false; "INDEX.HTM" gives "htm", so true.
    static const QSet<QString> pages = {
        QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("xhtml"), QStringLiteral("shtml"),
        QStringLiteral("php"),  QStringLiteral("php3"), QStringLiteral("php4"),  QStringLiteral("php5"),
        QStringLiteral("phtml"), QStringLiteral("asp"), QStringLiteral("aspx"),  QStringLiteral("jsp"),
        QStringLiteral("txt"),  QStringLiteral("tpl"),  QStringLiteral("xml"),   QString()};
    return pages.contains(QFileInfo(path).suffix().toLower());
}

bool SpellUnderline::enabled() const
{
    const Settings *s = settingsOf(m_window);
    return s && s->SpellCheck && applies();
}

void SpellUnderline::schedule(int ms)
{
    // Only brings a pass forward: with 300 ms left, schedule(100) restarts at 100 ms, while
    // schedule(400) leaves it; an idle timer always starts.
    if (!m_timer.isActive() || m_timer.remainingTime() > ms)
        m_timer.start(ms);
}

void SpellUnderline::onContentsChange(int from, int removed, int added)
{
    if (m_box->isFormatOnly())
        return;   // colouring: the text and its underlines stay
    QTextDocument *doc = m_box->document();
    const int blocks = doc->blockCount();
    // Compared with the count at the previous change, so a key that adds or removes a paragraph is
    // seen even when from and from + added fall in one block.
    const bool sameBlocks = blocks == m_blockCount;
    m_blockCount = blocks;
    const QTextBlock first = doc->findBlock(from);
    // m_states[n] is the state at the start of paragraph n; an edit cannot change the state at the
    // start of its own paragraph, so entries up to and including it are kept and those after are
    // dropped.
    if (m_web && first.isValid() && m_states.size() > size_t(first.blockNumber() + 1))
        m_states.resize(size_t(first.blockNumber() + 1));
    if (!m_marked.isEmpty() && first.isValid()) {
        // The underlines stay as they are until the check after the pause: a new
        // format of the paragraph typed in would make a big rich document lay out
        // everything after it on every key.  Only what no longer fits goes now:
        // paragraphs joined or split, and ranges beyond the paragraph's end.
        const QTextBlock last = doc->findBlock(from + added);
        // Paragraphs joined or split: the stored ranges no longer match the text, so both end
        // paragraphs lose theirs until the next pass.
        if (!sameBlocks || last != first) {
            for (const QTextBlock &b : {first, last})
                if (b.isValid() && !b.layout()->formats().isEmpty())
                    b.layout()->clearFormats();
        } else {
            const QList<QTextLayout::FormatRange> old = first.layout()->formats();
            // Length without the paragraph separator. Example: "abc def" cut to "abc de" gives 6;
            // range {4,3} ends at 7 and is dropped, {0,3} stays.
            const int length = first.length() - 1;
            if (std::any_of(old.cbegin(), old.cend(), [length](const auto &r) { return r.start + r.length > length; })) {
                QList<QTextLayout::FormatRange> kept;
                for (const QTextLayout::FormatRange &r : old)
                    if (r.start + r.length <= length)
                        kept << r;
                first.layout()->setFormats(kept);
            }
        }
    }
    // Unlike schedule, this always restarts the full pause, so steady typing keeps postponing the
    // check.
    m_timer.start(PauseMs);   // every key postpones the check: it runs once the user pauses
}

void SpellUnderline::onCheckerChanged()
{
    // Cached ranges were worked out with the old dictionary or word lists, so none of them can be
    // reused.
    m_cache.clear();
    schedule(0);
}

void SpellUnderline::checkNow()
{
    m_timer.stop();
    checkVisible();
    // A pass cut short goes on at once.
    while (m_timer.isActive() && m_timer.remainingTime() == 0 && enabled()
           && Spell::Checker::instance().status() == Spell::Checker::Status::Ready) {
        m_timer.stop();
        checkVisible();
    }
}

std::pair<int, int> SpellUnderline::visibleBlocks() const
{
    QAbstractScrollArea *e = m_box->editor();
    // {0, -1} is an empty range: checkVisible then checks nothing and drops every underline.
    if (!e)
        return {0, -1};
    const QSize size = e->viewport()->size();
    QTextCursor top, bottom;
    if (QTextEdit *t = m_box->richEdit()) {
        top = t->cursorForPosition(QPoint(0, 0));
        bottom = t->cursorForPosition(QPoint(size.width(), size.height()));
    } else if (QPlainTextEdit *p = m_box->plainEdit()) {
        top = p->cursorForPosition(QPoint(0, 0));
        bottom = p->cursorForPosition(QPoint(size.width(), size.height()));
    } else {
        return {0, -1};
    }
    const int a = top.blockNumber(), b = bottom.blockNumber();
    // At most 401 paragraphs a pass: top 1000 and bottom 1600 give {1000, 1400}.
    return {a, std::min(b, a + 400)};
}

Spell::MarkupState SpellUnderline::stateAt(const QTextBlock &b)
{
    const size_t n = size_t(b.blockNumber());
    // Paragraph 0 always starts in plain text.
    if (m_states.empty())
        m_states.push_back({});
    if (m_states.size() <= n) {
        QTextBlock k = m_box->document()->findBlockByNumber(int(m_states.size()) - 1);
        // Missing states are filled by scanning each paragraph from the last known state, since
        // Spell::words leaves it at the paragraph's end. Example: states known for 0..2, asked for
        // 5: paragraphs 2, 3 and 4 are scanned, pushing states 3, 4 and 5.
        while (k.isValid() && m_states.size() <= n) {
            Spell::MarkupState s = m_states.back();
            Spell::words(k.text(), &s);
            m_states.push_back(s);
            k = k.next();
        }
    }
    // When the document ends before n, the last state worked out is returned.
    return m_states.at(std::min(n, m_states.size() - 1));
}

QList<QTextLayout::FormatRange> SpellUnderline::rangesOf(const QTextBlock &b)
{
    const QString text = b.text();
    // Too long paragraphs get no underline and are not cached.
    if (text.size() > LongestChecked)
        return {};
    Spell::MarkupState state;
    if (m_web)
        state = stateAt(b);
    // Keyed by a hash of text and start state: the same text inside a comment and in plain text
    // yields different words.
    const size_t key = qHashMulti(0, text, int(state.mode), int(state.quote), int(state.after));
    const auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return it.value();
    QList<QTextLayout::FormatRange> out;
    const QTextCharFormat format = underlineFormat();
    Spell::Checker &checker = Spell::Checker::instance();
    for (const Spell::Word &w : Spell::words(text, m_web ? &state : nullptr))
        if (!checker.isCorrect(text.mid(w.start, w.length)))
            out.append({w.start, w.length, format});
    // The cache is emptied whole rather than trimmed entry by entry once it passes 20000
    // paragraphs.
    if (m_cache.size() > 20000)
        m_cache.clear();
    m_cache.insert(key, out);
    return out;
}

void SpellUnderline::setBlockFormats(const QTextBlock &b, const QList<QTextLayout::FormatRange> &ranges)
{
    b.layout()->setFormats(ranges);
    // Laid out and drawn again at the end of the pass (one range for all: a big
    // rich document lays out what follows a change, so once is much cheaper);
    // the document's text and formats stay untouched (no change is reported,
    // nothing is recorded).
    const int from = b.position(), to = b.position() + b.length();
    // The dirty range grows to cover every paragraph changed in this pass, laid out once by
    // checkVisible's relayout.
    m_dirtyFrom = m_dirtyFrom < 0 ? from : std::min(m_dirtyFrom, from);
    m_dirtyTo = std::max(m_dirtyTo, to);
    int marked = -1;
    // m_marked holds cursors so they follow edits; a paragraph is listed at most once, added when
    // it gains ranges and removed when it loses them.
    for (int i = 0; i < m_marked.size() && marked < 0; ++i)
        if (m_marked.at(i).block() == b)
            marked = i;
    if (!ranges.isEmpty() && marked < 0)
        m_marked.append(QTextCursor(b));
    else if (ranges.isEmpty() && marked >= 0)
        m_marked.removeAt(marked);
}

void SpellUnderline::clearAll()
{
    // m_marked is emptied first, so it stays empty even if layouts are touched while clearing.
    const QList<QTextCursor> marked = std::exchange(m_marked, {});
    for (const QTextCursor &c : marked) {
        const QTextBlock b = c.block();
        if (b.isValid() && !b.layout()->formats().isEmpty()) {
            b.layout()->clearFormats();
            m_box->document()->markContentsDirty(b.position(), b.length());
        }
    }
}

void SpellUnderline::checkVisible()
{
    if (!enabled()) {
        clearAll();
        return;
    }
    Settings *settings = settingsOf(m_window);
    Spell::Checker &checker = Spell::Checker::instance();
    // The dictionary is set again when the settings chose another, nothing was loaded yet, or a
    // missing one has not been reported (so a new request retries it).
    if (checker.language() != settings->SpellLanguage || checker.status() == Spell::Checker::Status::Off
        || (checker.status() == Spell::Checker::Status::Missing && !g_reportedMissing.contains(checker.language()))) {
        checker.setLanguage(settings->SpellLanguage);   // reports changed when ready or missing
        if (checker.status() == Spell::Checker::Status::Loading)
            return;
    }
    if (checker.status() == Spell::Checker::Status::Loading)
        return;
    if (checker.status() == Spell::Checker::Status::Missing) {
        clearAll();
        const QString code = checker.language();
        // Checking is turned off in the settings; the message comes once a run for each code,
        // until setEnabled or setLanguage asks for it again.
        settings->SpellCheck = false;
        if (!g_reportedMissing.contains(code)) {
            g_reportedMissing.insert(code);
            MsgBox::info(m_window->host() ? m_window->host()->dialogParent() : m_window,
                         QStringLiteral("Slovník pro kontrolu pravopisu (%1) není nainstalován.\r\n"
                                        "Kontrola pravopisu je vypnuta; slovník přidá balíček hunspell "
                                        "pro tento jazyk (čeština: hunspell-cs).")
                             .arg(Spell::languageName(code)),
                         QMessageBox::Warning);
        }
        return;
    }

    QElapsedTimer clock;
    clock.start();
    const auto [first, last] = visibleBlocks();
    // Paragraphs that left the screen lose their underline (only those on
    // screen carry one, so a switch or a new word list has little to undo).
    for (qsizetype i = m_marked.size() - 1; i >= 0; --i) {
        const QTextBlock b = m_marked.at(i).block();
        if (!b.isValid() || b.blockNumber() < first || b.blockNumber() > last) {
            if (b.isValid() && !b.layout()->formats().isEmpty()) {
                b.layout()->clearFormats();
                m_box->document()->markContentsDirty(b.position(), b.length());
            }
            m_marked.removeAt(i);
        }
    }
    m_dirtyFrom = -1;
    m_dirtyTo = -1;
    auto relayout = [this] {
        if (m_dirtyFrom >= 0)
            m_box->document()->markContentsDirty(m_dirtyFrom, m_dirtyTo - m_dirtyFrom);
        m_dirtyFrom = m_dirtyTo = -1;
    };
    QTextBlock b = m_box->document()->findBlockByNumber(first);
    for (int n = first; b.isValid() && n <= last; ++n, b = b.next()) {
        const QList<QTextLayout::FormatRange> ranges = rangesOf(b);
        // Only paragraphs whose ranges differ are set, so unchanged ones are neither laid out nor
        // redrawn.
        if (ranges != b.layout()->formats())
            setBlockFormats(b, ranges);
        // A pass cut short lays out what it changed; the next one starts again from the top of the
        // screen, but cached ranges make the paragraphs already done cheap.
        if (clock.elapsed() > SliceMs) {
            relayout();
            m_timer.start(0);   // the rest in the next pass
            return;
        }
    }
    relayout();
}

QString SpellUnderline::misspeltAt(int qtPos, int *start) const
{
    const QTextBlock b = m_box->document()->findBlock(qtPos);
    if (!b.isValid() || !b.layout())
        return QString();
    const int at = qtPos - b.position();
    for (const QTextLayout::FormatRange &r : b.layout()->formats())
        if (at >= r.start && at <= r.start + r.length) {
            if (start)
                *start = b.position() + r.start;
            return b.text().mid(r.start, r.length);
        }
    return QString();
}

void SpellUnderline::addPopupItems(QMenu *menu, const QPoint &globalPos)
{
    if (!enabled() || Spell::Checker::instance().status() != Spell::Checker::Status::Ready)
        return;
    QAbstractScrollArea *e = m_box->editor();
    if (!e)
        return;
    // cursorForPosition takes viewport coordinates, so the screen point is mapped to the viewport
    // first.
    const QPoint at = e->viewport()->mapFromGlobal(globalPos);
    QTextCursor c;
    if (QTextEdit *t = m_box->richEdit())
        c = t->cursorForPosition(at);
    else if (QPlainTextEdit *p = m_box->plainEdit())
        c = p->cursorForPosition(at);
    else
        return;
    int start = 0;
    const QString word = misspeltAt(c.position(), &start);
    if (word.isEmpty())
        return;
    Spell::Checker &checker = Spell::Checker::instance();
    const QStringList suggestions = checker.suggestions(word, 8);
    if (suggestions.isEmpty())
        menu->addAction(QStringLiteral("Žádné návrhy"))->setEnabled(false);
    // The replacement action may run after the box is gone; the guarded pointer then makes it do
    // nothing.
    QPointer<RichTextBox> box = m_box;
    for (const QString &s : suggestions) {
        QAction *a = menu->addAction(s);
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [box, start, word, s] {
            if (!box)
                return;
            // Replaced through the control: an ordinary change, recorded for undo.
            const int from = box->fromQtPos(start);
            box->select(from, box->fromQtPos(start + int(word.size())) - from);
            // The selection is compared with the word, so text changed since the menu opened is
            // not overwritten.
            if (box->SelText() == word)
                box->setSelText(s);
        });
    }
    menu->addSeparator();
    QAction *add = menu->addAction(QStringLiteral("Přidat do slovníku"));
    add->setObjectName(QStringLiteral("mSpellAdd"));
    connect(add, &QAction::triggered, this, [this, word] {
        QString error;
        // On failure the checker still knows the word this session, which the message says.
        if (!Spell::Checker::instance().addToPersonal(word, &error))
            MsgBox::info(m_window->host() ? m_window->host()->dialogParent() : m_window,
                         QStringLiteral("Slovo se nepodařilo uložit do osobního slovníku:\r\n")
                             + QDir::toNativeSeparators(Spell::personalListPath())
                             + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error)
                             + QStringLiteral("\r\n\r\nDo konce běhu programu je slovo považováno za správné."),
                         QMessageBox::Warning);
    });
    QAction *ignore = menu->addAction(QStringLiteral("Ignorovat vše"));
    ignore->setObjectName(QStringLiteral("mSpellIgnore"));
    // The ignored word reaches the underlines through the checker's changed signal and
    // onCheckerChanged.
    connect(ignore, &QAction::triggered, this, [word] { Spell::Checker::instance().ignore(word); });
}

// ---- the tools menu ------------------------------------------------------------

void SpellUnderline::fillMenu(QMenu *menu, DocWindow *w)
{
    Settings *s = settingsOf(w);
    if (!s)
        return;
    // The switch is a command of the table; the dictionaries follow it.
    QAction *on = w->commands().action(QStringLiteral("mNspellOn"));
    if (on)
        on->setChecked(s->SpellCheck);
    // Everything but the switch is removed; deleteLater leaves the actions alive until control
    // returns to the event loop.
    for (QAction *a : menu->actions())
        if (a != on) {
            menu->removeAction(a);
            a->deleteLater();
        }
    menu->addSeparator();
    // The group makes the dictionary items exclusive.
    auto *group = new QActionGroup(menu);
    const QList<Spell::Dictionary> dicts = Spell::installedDictionaries();
    if (dicts.isEmpty())
        menu->addAction(QStringLiteral("Není nainstalován žádný slovník"))->setEnabled(false);
    for (const Spell::Dictionary &d : dicts) {
        QAction *a = menu->addAction(d.name);
        a->setObjectName(QStringLiteral("mNspell_") + d.code);
        a->setCheckable(true);
        a->setChecked(d.code == s->SpellLanguage);
        group->addAction(a);
        // Choosing a dictionary also turns checking on, through setLanguage.
        connect(a, &QAction::triggered, w, [w, code = d.code] { setLanguage(w, code); });
    }
}

void SpellUnderline::setEnabled(DocWindow *w, bool on)
{
    Settings *s = settingsOf(w);
    if (!s)
        return;
    s->SpellCheck = on;
    // Turning checking on reports a missing dictionary again.
    if (on)
        g_reportedMissing.clear();   // asked for again: a missing dictionary is said again
    applyToAll(w);
}

void SpellUnderline::setLanguage(DocWindow *w, const QString &code)
{
    Settings *s = settingsOf(w);
    if (!s)
        return;
    s->SpellLanguage = code;
    s->SpellCheck = true;
    // Removing only this code lets its missing dictionary be reported again while others stay
    // silent.
    g_reportedMissing.remove(code);
    applyToAll(w);
}
