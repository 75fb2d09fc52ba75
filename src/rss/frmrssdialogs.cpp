/*
 * Dialogs for managing RSS channels: adding one, updating every registered channel in turn,
 * editing the register as a list, and confirming a removal. FeedFetch runs one download on a
 * worker thread into a .part file of its own and reports back through finished. ChannelUpdate
 * wraps it, moves a successful download to the channel XML path and parses it for the channel ID,
 * emitting downloaded and then done. frmRssAdd and frmRSSUpdate start a ChannelUpdate and continue
 * from its done signal, so only one download per dialog runs at a time. frmRSSUpd changes rows in
 * memory only and rewrites the register when its changes are saved; frmRSSDel hands the exact
 * record line to the store.
 */
#include "frmrssdialogs.h"

#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "rss/feedstore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <atomic>

namespace {

// Messages and log texts are built with CR LF pairs; message(), log() and the delete dialog turn
// them into "\n" before a widget shows them.
const QString kCrLf = QStringLiteral("\r\n");

// The flags are listed explicitly, so the window asks only for a title, a system menu and a close
// button; the fixed-size hint matches the SetFixedSize layouts the dialogs use.
Qt::WindowFlags dialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

// The page is captured by value, so the click handler still has it after this function returns;
// the standard help icon is used when the theme has no "help-contents".
QToolButton *helpButton(QWidget *parent, const QString &page)
{
    auto *b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"),
                                parent->style()->standardIcon(QStyle::SP_DialogHelpButton)));
    b->setToolTip(QStringLiteral("Nápověda"));
    b->setAutoRaise(true);
    QObject::connect(b, &QToolButton::clicked, parent, [parent, page] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), page, parent);
    });
    return b;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Categories for the combo boxes, sorted as the file keeps them.
QStringList sortedCategories()
{
    QStringList sorted;
    // Starting from an empty list, each stored category goes through InsertCategory, so the result
    // has exactly the order that InsertCategory produces.
    for (const QString &c : RssStore::ReadCategories())
        sorted = RssStore::InsertCategory(sorted, c);
    return sorted;
}

// Messages are built with CR LF as the program's texts are; a box shows lines.
void message(QWidget *parent, const QString &text, const QString &title = QString())
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Dialogs::message(parent, shown, QMessageBox::Ok, QMessageBox::NoIcon, title);
}

} // namespace

QString CheckChannelFields(const QString &name, const QString &url, const QString &category)
{
    if (name.trimmed().isEmpty() || url.trimmed().isEmpty() || category.trimmed().isEmpty())
        return QStringLiteral("Vyplňte název kanálu, URL adresu i kategorii.");
    const QString problem = RssStore::CheckTypedFields(name, url, category);
    if (!problem.isEmpty())
        return problem;
    if (!Download::isWebAddress(url))
        return QStringLiteral("URL adresa kanálu musí být webová adresa začínající http:// nebo https://.");
    return QString();
}

// ---------------------------------------------------------------- FeedFetch

struct FeedFetch::State {
    // Atomic because the GUI thread sets it in cancel() while the worker thread reads it through
    // the pointer given to DownloadUrlToFile.
    std::atomic<bool> cancelled{false};
    // ok, error and contentType are written by the worker and read only in the finished handlers,
    // after the thread has ended.
    bool ok = false;
    QString error;
    QString file;
    QString contentType;
};

FeedFetch::FeedFetch(QObject *parent)
    : QObject(parent)
{
}

FeedFetch::~FeedFetch() { cancel(); }

// Returns false while a download is still held in m_state. The State is shared between FeedFetch,
// the worker lambda and both finished handlers, so it outlives a cancel or the FeedFetch itself.
bool FeedFetch::start(const QString &url)
{
    if (m_state)
        return false;
    auto state = std::make_shared<State>();
    // A file of its own: a download left running after a cancel never writes
    // over the files of a later one.
    state->file = Paths::writePath(QStringLiteral("\\rss\\fetch-")
                                   + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part"));
    m_state = state;
    // The lambda runs on the new thread and captures the state pointer and the URL by value.
    QThread *worker = QThread::create([state, url] {
        QString error;
        const bool ok = DownloadUrlToFile(url, state->file, &error, &state->cancelled, &state->contentType);
        state->ok = ok;
        state->error = error;
    });
    // The thread object lives until its work ends, whoever waits for it.
    connect(worker, &QThread::finished, worker, [worker, state] {
        // cancel() only raises the flag, so the worker may still be writing the .part file; it is
        // removed here, once the thread has ended.
        if (state->cancelled)
            QFile::remove(state->file);
        worker->deleteLater();
    });
    // Connected with this as context, so the handler is dropped if FeedFetch is destroyed first.
    // It ignores a cancelled download and one that a newer start has replaced (m_state != state).
    connect(worker, &QThread::finished, this, [this, state] {
        if (state->cancelled || m_state != state)
            return;
        // m_state is cleared before finished is emitted, so a slot can call start() again from
        // inside the signal, as frmRSSUpdate does through channelDone and next.
        m_state.reset();
        // Kept for the contentType() accessor, which ChannelUpdate reads right after finished.
        m_contentType = state->contentType;
        emit finished(state->ok, state->file, state->error);
    });
    worker->start();
    return true;
}

// Drops the handle at once, so start() can run again while the old thread winds down; that old
// download never emits finished. The destructor also calls this.
void FeedFetch::cancel()
{
    if (!m_state)
        return;
    m_state->cancelled = true;
    m_state.reset();
}

// ---------------------------------------------------------------- ChannelUpdate

ChannelUpdate::ChannelUpdate(QObject *parent)
    : QObject(parent)
    , m_fetch(new FeedFetch(this))
{
    // On failure the partial file is deleted and done reports neither a download nor a parse. On
    // success downloaded is emitted before the file is moved and parsed.
    connect(m_fetch, &FeedFetch::finished, this, [this](bool ok, const QString &file, const QString &error) {
        if (!ok) {
            QFile::remove(file);
            emit done(false, false, error);
            return;
        }
        emit downloaded();
        // The download becomes "\rss\rss.xml", the feed as received.
        const QString xml = Paths::writePath(RssStore::kChannelXml);
        // QFile::rename does not replace an existing file, so the old XML is removed first. When
        // the rename still fails, the file is copied and then deleted instead.
        QFile::remove(xml);
        if (!QFile::rename(file, xml)) {
            QFile::copy(file, xml);
            QFile::remove(file);
        }
        QString err;
        // The feed is parsed for the ID stored by start(), with the content type the server
        // reported.
        const bool parsed = RssStore::xmlParse(m_id, &err, m_fetch->contentType());
        emit done(true, parsed, err);
    });
}

bool ChannelUpdate::start(const QString &url, const QString &id)
{
    // The ID is stored before the fetch starts, because the finished handler reads it when the
    // parse runs.
    m_id = id;
    return m_fetch->start(url);
}

// ---------------------------------------------------------------- add

frmRssAdd::frmRssAdd(const QString &newId, QWidget *parent)
    : QDialog(parent, dialogFlags())
    , m_update(new ChannelUpdate(this))
{
    setObjectName(QStringLiteral("frmRssAdd"));
    setWindowTitle(QStringLiteral("  Přidat kanál"));

    auto *form = new QGridLayout;
    int r = 0;
    form->addWidget(new QLabel(QStringLiteral("ID Záznamu:"), this), r, 0);
    lblID = boldLabel(newId, this);
    lblID->setObjectName(QStringLiteral("lblID"));
    form->addWidget(lblID, r++, 1, 1, 2);
    // Puts a label in column 0 with the widget as its buddy. The widget spans columns 1 and 2
    // unless an extra widget takes column 2.
    auto addRow = [&](const QString &label, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new QLabel(label, this);
        l->setBuddy(w);
        form->addWidget(l, r, 0);
        form->addWidget(w, r, 1, 1, extra ? 1 : 2);
        if (extra)
            form->addWidget(extra, r, 2);
        ++r;
    };
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    addRow(QStringLiteral("Název kanálu:"), txtName);
    txtUrl = new QLineEdit(this);
    txtUrl->setObjectName(QStringLiteral("txtUrl"));
    txtUrl->setPlaceholderText(QStringLiteral("https://"));
    addRow(QStringLiteral("URL adresa:"), txtUrl);
    txtCategory = new QLineEdit(this);
    txtCategory->setObjectName(QStringLiteral("txtCategory"));
    cmdAddCategory = new QToolButton(this);
    cmdAddCategory->setObjectName(QStringLiteral("cmdAddCategory"));
    cmdAddCategory->setText(QStringLiteral("+"));
    cmdAddCategory->setToolTip(QStringLiteral("Přidat kategorii do seznamu"));
    addRow(QStringLiteral("Vytvořit novou kategorii:"), txtCategory, cmdAddCategory);
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setEditable(true);
    // NoInsert keeps typed text out of the list; the store's categories are the only items.
    cboCategory->setInsertPolicy(QComboBox::NoInsert);
    cboCategory->addItems(sortedCategories());
    // The dialog starts with no category chosen and empty text, so the save button stays disabled
    // until one is picked or typed.
    cboCategory->setCurrentIndex(-1);
    cboCategory->setEditText(QString());
    addRow(QStringLiteral("Zařazení do kategorie:"), cboCategory);
    chkUpdate = new QCheckBox(QStringLiteral("Aktualizace okamžitě RSS zpráv"), this);
    chkUpdate->setObjectName(QStringLiteral("chkUpdate"));
    chkUpdate->setChecked(true);
    form->addWidget(chkUpdate, r++, 1, 1, 2);
    lblBusy = new QLabel(this);
    lblBusy->setObjectName(QStringLiteral("lblBusy"));
    form->addWidget(lblBusy, r++, 0, 1, 3);
    form->setColumnMinimumWidth(1, twipsToPx(3600));

    cmdOk = new QPushButton(QStringLiteral("&Uložit"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    // Enabled only by fieldsChanged, once the name, URL and category are all filled.
    cmdOk->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp1 = helpButton(this, QStringLiteral("rss_addchannel.htm"));
    cmdHelp1->setObjectName(QStringLiteral("cmdHelp1"));
    cmdAddCategory->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp1);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtName, &QLineEdit::textChanged, this, &frmRssAdd::fieldsChanged);
    connect(txtUrl, &QLineEdit::textChanged, this, &frmRssAdd::fieldsChanged);
    connect(cboCategory, &QComboBox::currentTextChanged, this, &frmRssAdd::fieldsChanged);
    connect(txtCategory, &QLineEdit::textChanged, this, &frmRssAdd::fieldsChanged);
    connect(cmdAddCategory, &QToolButton::clicked, this, &frmRssAdd::addCategory);
    connect(cmdOk, &QPushButton::clicked, this, &frmRssAdd::save);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRssAdd::reject);
    // Collected in m_log; afterUpdate adds the save step and shows it all in the final message.
    connect(m_update, &ChannelUpdate::downloaded, this, [this] {
        m_log += QStringLiteral("... Stažení souboru se zdařilo") + kCrLf + QStringLiteral("... Parsování dat") + kCrLf;
    });
    connect(m_update, &ChannelUpdate::done, this, &frmRssAdd::afterUpdate);
}

void frmRssAdd::fieldsChanged()
{
    // Trimmed, so a field holding only spaces counts as empty. Both buttons are also disabled
    // while a download runs.
    const bool filled = !txtName->text().trimmed().isEmpty() && !txtUrl->text().trimmed().isEmpty()
                        && !cboCategory->currentText().trimmed().isEmpty();
    cmdOk->setEnabled(filled && !isBusy());
    cmdAddCategory->setEnabled(!txtCategory->text().trimmed().isEmpty() && !isBusy());
}

void frmRssAdd::addCategory()
{
    const QString name = txtCategory->text();
    if (name.trimmed().isEmpty())
        return;
    QString error;
    // The store reports why a category cannot be added, and that reason is shown as it is.
    if (!RssStore::AddCategory(name, &error)) {
        message(this, error);
        return;
    }
    // The list is refilled in its sorted order; the new category is not chosen.
    const QString typed = cboCategory->currentText();
    // Signals are blocked so that clearing and refilling the list does not call fieldsChanged with
    // an empty category in the middle; the typed text is restored and fieldsChanged then runs
    // once.
    cboCategory->blockSignals(true);
    cboCategory->clear();
    cboCategory->addItems(sortedCategories());
    cboCategory->setCurrentIndex(-1);
    cboCategory->setEditText(typed);
    cboCategory->blockSignals(false);
    txtCategory->clear();
    fieldsChanged();
}

void frmRssAdd::setBusy(bool busy)
{
    // Only the input fields are switched off; the cancel button stays usable so that it can stop
    // the download.
    for (QWidget *w : {static_cast<QWidget *>(txtName), static_cast<QWidget *>(txtUrl),
                       static_cast<QWidget *>(txtCategory), static_cast<QWidget *>(cboCategory),
                       static_cast<QWidget *>(chkUpdate)})
        w->setEnabled(!busy);
    lblBusy->setText(busy ? QStringLiteral("Stahuji RSS zprávy kanálu... (Zrušit stahování přeruší)") : QString());
    fieldsChanged();
}

// Without the update box ticked, the record is written at once. Otherwise only the download starts
// here, and the record is written in afterUpdate after a successful parse. If the fetch cannot
// start, nothing happens.
void frmRssAdd::save()
{
    if (isBusy())
        return;
    const QString problem = CheckChannelFields(txtName->text(), txtUrl->text(), cboCategory->currentText());
    if (!problem.isEmpty()) {
        message(this, problem);
        return;
    }
    if (!RssStore::IsValidId(lblID->text())) {
        message(this, QStringLiteral("ID nového kanálu není číslo: %1").arg(lblID->text()));
        return;
    }
    // Cleared so the log of an earlier attempt is not shown with this one.
    m_log.clear();
    if (!chkUpdate->isChecked()) {
        QString log;
        if (!saveRecord(&log))
            return;
        message(this,
                QStringLiteral("Průběh: ") + kCrLf + log + kCrLf
                    + QStringLiteral("Přidání nového kanálu bylo úspěšně provedeno bez aktualizace!"),
                QStringLiteral("Přidání nového kanálu"));
        accept();
        return;
    }
    if (!m_update->start(txtUrl->text().trimmed(), lblID->text()))
        return;
    setBusy(true);
}

void frmRssAdd::afterUpdate(bool downloadOk, bool parseOk, const QString &error)
{
    // The dialog becomes usable again whatever the outcome. After a failed download or parse it
    // stays open with no record written, so the user can fix the URL or untick the update box.
    setBusy(false);
    const QString tip = kCrLf
                        + QStringLiteral("Tip: Pokuste se o aktualizaci později nebo tento krok přeskočte (odtržením "
                                         "zatržítka 'Aktualizace okamžitě RSS zpráv')");
    if (!downloadOk) {
        message(this, QStringLiteral("CHYBA: stažení souboru se nepodařilo, aktualizace byla přerušena!") + kCrLf
                          + QStringLiteral("Důvod: ") + error + kCrLf
                          + QStringLiteral("1. Prosím překontrolujte zda jste zadali správnou URL adresu k souboru RSS "
                                           "zpráv.")
                          + kCrLf
                          + QStringLiteral("2. Server je momentálně aktualizován, vypršel časový limit nebo jinak "
                                           "zaneprázdněn.")
                          + tip);
        return;
    }
    if (!parseOk) {
        message(this, QStringLiteral("CHYBA: stažený soubor se nepodařilo zpracovat jako RSS zprávy, kanál nebyl "
                                     "uložen!")
                          + kCrLf + QStringLiteral("Důvod: ") + error + kCrLf
                          + QStringLiteral("Prosím překontrolujte, zda URL adresa vede přímo na soubor RSS nebo Atom "
                                           "(ne na webovou stránku).")
                          + tip);
        return;
    }
    m_log += QStringLiteral("... Uložení dat") + kCrLf;
    QString log = m_log;
    // log starts as a copy of m_log, so the line saveRecord appends reaches only the success
    // message.
    if (!saveRecord(&log)) {
        // The channel is not registered: its news file would belong to nobody.
        const QString news = RssStore::NewsFileWritePath(lblID->text());
        // The news file was written by the parse; an empty path means there is nothing to remove.
        if (!news.isEmpty())
            QFile::remove(news);
        return;
    }
    message(this,
            QStringLiteral("Průběh: ") + kCrLf + log + kCrLf + QStringLiteral("Přidání nového kanálu bylo úspěšně provedeno."),
            QStringLiteral("Přidání nového kanálu"));
    accept();
}

bool frmRssAdd::saveRecord(QString *log)
{
    QString error;
    // Only the URL is trimmed; the name and category are stored as typed, with the ID from the
    // label.
    const RssStore::Channel c{txtName->text(), txtUrl->text().trimmed(), cboCategory->currentText(), lblID->text()};
    if (!RssStore::AppendChannel(c, &error)) {
        message(this, QStringLiteral("CHYBA: kanál se nepodařilo uložit.") + kCrLf + error);
        return false;
    }
    *log += QStringLiteral("... Aktualizace kategorií a kanálu") + kCrLf;
    return true;
}

void frmRssAdd::reject()
{
    // "Zrušit" during the download stops the download; the dialog stays.
    if (isBusy()) {
        // The cancelled fetch never emits finished, so afterUpdate does not run for it; the fields
        // are enabled again here instead.
        m_update->cancel();
        setBusy(false);
        return;
    }
    QDialog::reject();
}

// ---------------------------------------------------------------- update

frmRSSUpdate::frmRSSUpdate(QWidget *parent)
    : QDialog(parent, dialogFlags())
    , m_update(new ChannelUpdate(this))
{
    setObjectName(QStringLiteral("frmRSSUpdate"));
    setWindowTitle(QStringLiteral("   Aktualizace RSS zprávy"));

    // A snapshot of each channel's ID and URL taken when the dialog is built; later changes to the
    // register are not seen by this run.
    for (const RssStore::Channel &c : RssStore::ReadRegister())
        m_items.append(Item{c.id, c.url});

    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Průběh aktualizace:"), this));
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->setMinimumSize(twipsToPx(6200), twipsToPx(3000));
    v->addWidget(txtLog);
    pbUpdate = new QProgressBar(this);
    pbUpdate->setObjectName(QStringLiteral("pbUpdate"));
    pbUpdate->setTextVisible(false);
    v->addWidget(pbUpdate);
    lblUpd = new QLabel(this);
    lblUpd->setObjectName(QStringLiteral("lblUpd"));
    v->addWidget(lblUpd);

    cmdStart = new QPushButton(QStringLiteral("Zahájit &aktualizaci"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setDefault(true);
    cmdSkip = new QPushButton(QStringLiteral("&Přeskočit aktualizaci"), this);
    cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
    cmdClose = new QPushButton(QStringLiteral("&Zavřít"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->hide();
    cmdStop = new QPushButton(QStringLiteral("Př&erušit"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setToolTip(QStringLiteral("Přeruší stahování a ukončí aktualizaci"));
    cmdStop->hide();
    cmdHelp = helpButton(this, QStringLiteral("rss_updatechannel.htm"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdSkip);
    buttons->addWidget(cmdClose);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    const int n = int(m_items.size());
    // The value after a channel is its index, so the last channel fills the bar; the maximum is at
    // least 1 so the range is never empty. With 3 channels the range is 0..2 and the bar is full
    // after the channel at index 2.
    pbUpdate->setRange(0, qMax(1, n - 1));
    pbUpdate->setValue(0);
    lblUpd->setText(QStringLiteral("Souborů: %1").arg(n));

    connect(cmdStart, &QPushButton::clicked, this, &frmRSSUpdate::startUpdate);
    connect(cmdSkip, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdStop, &QPushButton::clicked, this, &frmRSSUpdate::stopUpdate);
    connect(m_update, &ChannelUpdate::downloaded, this, [this] {
        log(QStringLiteral("Stažení souboru se zdařilo...") + kCrLf);
    });
    connect(m_update, &ChannelUpdate::done, this, &frmRSSUpdate::channelDone);
}

void frmRSSUpdate::log(const QString &text)
{
    // The box shows lines; the text keeps its CR LF pairs out of the widget.
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    txtLog->moveCursor(QTextCursor::End);
    txtLog->insertPlainText(t);
    // Scrolls to the bottom so the newest line stays in view.
    txtLog->verticalScrollBar()->setValue(txtLog->verticalScrollBar()->maximum());
}

void frmRSSUpdate::startUpdate()
{
    // m_started is never reset, so each dialog runs the update at most once.
    if (m_running || m_started)
        return;
    m_started = true;
    m_running = true;
    m_errors = 0;
    pbUpdate->setRange(0, qMax(1, int(m_items.size()) - 1));
    cmdStart->setEnabled(false);
    // Skip gives way to Close, which stays disabled until finish() runs, and to Stop.
    cmdSkip->hide();
    cmdClose->show();
    cmdClose->setEnabled(false);
    cmdStop->show();
    cmdStop->setEnabled(true);
    cmdStop->setFocus();
    log(QStringLiteral(" - - - Zahájení aktualizace - - - ") + kCrLf);
    // Starts at -1 because next() increments before reading.
    m_current = -1;
    next();
}

void frmRSSUpdate::next()
{
    // Channels with a bad ID or a fetch that cannot start are handled within this loop and the
    // next one is tried. After a successful start it returns and channelDone calls back here. With
    // no channels left, or none at all, the update finishes.
    while (++m_current < m_items.size()) {
        const Item &it = m_items.at(m_current);
        const int i = m_current + 1;
        if (!RssStore::IsValidId(it.id)) {
            // A hand-edited line: its ID names no news file.
            log(QStringLiteral("%1. Kanál s ID \"%2\"...").arg(i).arg(it.id) + kCrLf);
            log(QStringLiteral("CHYBA: ID kanálu není číslo, kanál byl přeskočen...") + kCrLf + kCrLf);
            ++m_errors;
            // The bar moves for a skipped channel too, clamped to the maximum as in channelDone.
            pbUpdate->setValue(qMin(m_current, pbUpdate->maximum()));
            continue;
        }
        // The log names the data file that the channel's ID selects.
        log(QStringLiteral("%1. Soubor \\rss\\data\\data%2.txt...").arg(i).arg(it.id) + kCrLf);
        if (!m_update->start(it.url, it.id)) {
            log(QStringLiteral("CHYBA: stahování nelze spustit...") + kCrLf + kCrLf);
            ++m_errors;
            continue;
        }
        return;   // channelDone goes on
    }
    finish(false);
}

void frmRSSUpdate::channelDone(bool downloadOk, bool parseOk, const QString &error)
{
    if (!downloadOk) {
        log(QStringLiteral("CHYBA: stažení souboru se nepodařilo... (%1)").arg(error) + kCrLf + kCrLf);
        ++m_errors;
    } else if (!parseOk) {
        log(QStringLiteral("CHYBA: data se nepodařilo zpracovat, původní zprávy zůstávají... (%1)").arg(error) + kCrLf
            + kCrLf);
        ++m_errors;
    } else {
        log(QStringLiteral("Uložení dat...") + kCrLf + QStringLiteral("Data úspěšně aktualizována") + kCrLf + kCrLf);
    }
    // Clamped because with a single channel the maximum is 1 while the index is 0.
    pbUpdate->setValue(qMin(m_current, pbUpdate->maximum()));
    next();
}

void frmRSSUpdate::finish(bool cancelled)
{
    m_running = false;
    if (cancelled)
        log(kCrLf + QStringLiteral("Aktualizace byla přerušena uživatelem.") + kCrLf);
    else if (m_items.size() < 2)
        pbUpdate->setValue(pbUpdate->maximum());
    log(QStringLiteral(" - - - Aktualizace byla dokončena - - - "));
    cmdStop->setEnabled(false);
    cmdStop->hide();
    cmdClose->setEnabled(true);
    cmdClose->setDefault(true);
    cmdClose->setFocus();
}

void frmRSSUpdate::stopUpdate()
{
    if (!m_running)
        return;
    // The cancelled fetch never emits finished, so channelDone and next do not run again once the
    // update is stopped.
    m_update->cancel();
    finish(true);
}

void frmRSSUpdate::reject()
{
    // Escape or the title bar during the update stop it first.
    if (m_running) {
        stopUpdate();
        return;
    }
    QDialog::reject();
}

void frmRSSUpdate::closeEvent(QCloseEvent *e)
{
    // The running update is stopped before the close goes ahead.
    if (m_running)
        stopUpdate();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- edit

frmRSSUpd::frmRSSUpd(QWidget *parent)
    : QDialog(parent, dialogFlags())
{
    setObjectName(QStringLiteral("frmRSSUpd"));
    setWindowTitle(QStringLiteral("  Úprava RSS kanálu..."));

    auto *form = new QGridLayout;
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtUrl = new QLineEdit(this);
    txtUrl->setObjectName(QStringLiteral("txtUrl"));
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setEditable(true);
    cboCategory->setInsertPolicy(QComboBox::NoInsert);
    // "vše" is offered as a choice as well as the stored categories.
    cboCategory->addItems(RssStore::InsertCategory(sortedCategories(), QStringLiteral("vše")));
    cboCategory->setEditText(QString());
    cmdEdit = new QPushButton(QStringLiteral("Upr&avit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    // Enabled by fieldsChanged only when a row is selected and all three fields are filled.
    cmdEdit->setEnabled(false);
    form->addWidget(new QLabel(QStringLiteral("Název kanálu:"), this), 0, 0);
    form->addWidget(txtName, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("URL adresa:"), this), 1, 0);
    form->addWidget(txtUrl, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Zařazení do kategorie:"), this), 2, 0);
    form->addWidget(cboCategory, 2, 1);
    form->addWidget(cmdEdit, 2, 2);
    form->setColumnStretch(1, 1);

    lvRecord = new ListView(this);
    lvRecord->setObjectName(QStringLiteral("lvRecord"));
    lvRecord->model()->setHeaders({QStringLiteral("Název kanálu"), QStringLiteral("URL adresa"),
                                   QStringLiteral("Kategorie"), QStringLiteral("ID")});
    lvRecord->setGridLines(true);
    lvRecord->setFullRowSelect(true);
    const int widths[4] = {3250, 3200, 2000, 360};
    for (int i = 0; i < 4; ++i)
        lvRecord->setColumnWidth(i, widths[i]);
    // The list's fixed width is the sum of the four column widths plus 420, passed through
    // twipsToPx.
    lvRecord->setFixedSize(twipsToPx(3250 + 3200 + 2000 + 360 + 420), twipsToPx(3200));
    QList<ListRow> rows;
    for (const RssStore::Channel &c : RssStore::ReadRegister()) {
        // A line whose ID is not a number can be neither shown by the reader nor
        // stored again; the edit leaves it out.
        if (!RssStore::IsValidId(c.id))
            continue;
        // Columns are name, URL, category and ID, the order that selectRow, applyEdit and
        // saveChanges read back.
        rows.append(ListRow{c.fields()});
    }
    lvRecord->model()->setRows(rows);

    auto *idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel(QStringLiteral("ID Záznamu:"), this));
    lblID = boldLabel(QStringLiteral("0"), this);
    lblID->setObjectName(QStringLiteral("lblID"));
    idRow->addWidget(lblID);
    idRow->addStretch(1);

    cmdOk = new QPushButton(QStringLiteral("&Uložit změny"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = helpButton(this, QStringLiteral("rss_updatechannel.htm"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    idRow->addWidget(cmdHelp);
    idRow->addWidget(cmdOk);
    idRow->addWidget(cmdCancel);

    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(lvRecord);
    v->addLayout(idRow);
    v->setSizeConstraint(QLayout::SetFixedSize);

    connect(lvRecord, &ListView::rowClicked, this, [this](int row) { selectRow(row); });
    // Moving through the list with the keyboard loads the new current row, as a click does.
    connect(lvRecord, &ListView::keyReleased, this, [this] { selectRow(lvRecord->currentRow()); });
    connect(txtName, &QLineEdit::textChanged, this, &frmRSSUpd::fieldsChanged);
    connect(txtUrl, &QLineEdit::textChanged, this, &frmRSSUpd::fieldsChanged);
    connect(cboCategory, &QComboBox::currentTextChanged, this, &frmRSSUpd::fieldsChanged);
    connect(cmdEdit, &QPushButton::clicked, this, &frmRSSUpd::applyEdit);
    connect(cmdOk, &QPushButton::clicked, this, &frmRSSUpd::saveChanges);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRSSUpd::selectRow(int row)
{
    if (row < 0 || row >= lvRecord->model()->count())
        return;
    // The row is set current only when it differs, so a click on the current row does not select
    // it again.
    if (lvRecord->currentRow() != row)
        lvRecord->setCurrentRow(row);
    const ListModel *m = lvRecord->model();
    txtName->setText(m->text(row, 0));
    txtUrl->setText(m->text(row, 1));
    // Set as edit text, so a category that is not in the list still shows.
    cboCategory->setEditText(m->text(row, 2));
    lblID->setText(m->text(row, 3));
    fieldsChanged();
}

void frmRSSUpd::fieldsChanged()
{
    cmdEdit->setEnabled(lvRecord->currentRow() >= 0 && !txtName->text().trimmed().isEmpty()
                        && !txtUrl->text().trimmed().isEmpty() && !cboCategory->currentText().trimmed().isEmpty());
}

void frmRSSUpd::applyEdit()
{
    const int row = lvRecord->currentRow();
    if (row < 0)
        return;
    ListModel *m = lvRecord->model();
    // The ID label must match the current row, so fields loaded from another row are never written
    // into this one. The ID itself cannot be changed.
    if (m->text(row, 3) != lblID->text())
        return;
    const QString problem = CheckChannelFields(txtName->text(), txtUrl->text(), cboCategory->currentText());
    if (!problem.isEmpty()) {
        message(this, problem);
        return;
    }
    // Only the in-memory list changes; the register is written only when saveChanges runs.
    m->setText(row, 0, txtName->text());
    m->setText(row, 1, txtUrl->text().trimmed());
    m->setText(row, 2, cboCategory->currentText());
}

void frmRSSUpd::saveChanges()
{
    QList<RssStore::Channel> channels;
    const ListModel *m = lvRecord->model();
    // The register is rebuilt from the shown rows in order, so lines left out in the constructor
    // because of a bad ID are not written back.
    for (int r = 0; r < m->count(); ++r)
        channels.append(RssStore::Channel{m->text(r, 0), m->text(r, 1), m->text(r, 2), m->text(r, 3)});
    QString error;
    // On failure the dialog stays open with the edits kept, so the save can be tried again.
    if (!RssStore::RewriteRegister(channels, &error)) {
        message(this, QStringLiteral("CHYBA: seznam kanálů se nepodařilo uložit.") + kCrLf + error);
        return;
    }
    accept();
}

// ---------------------------------------------------------------- delete

frmRSSDel::frmRSSDel(const QString &msg, const QString &recordLine, const QString &id, QWidget *parent)
    : QDialog(parent, dialogFlags())
    , m_recordLine(recordLine)
    , m_id(id)
{
    setObjectName(QStringLiteral("frmRSSDel"));
    setWindowTitle(QStringLiteral("  Odstranění kanálu..."));
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    lblZprava = new QLabel(this);
    lblZprava->setObjectName(QStringLiteral("lblZprava"));
    QString shown = msg;
    shown.replace(kCrLf, QStringLiteral("\n"));
    lblZprava->setText(shown);
    // Plain text, so the message is never read as markup.
    lblZprava->setTextFormat(Qt::PlainText);
    lblZprava->setWordWrap(true);
    lblZprava->setMinimumWidth(twipsToPx(4800));
    lblZprava->setMaximumWidth(twipsToPx(7200));
    lblZprava->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdYes = new QPushButton(QStringLiteral("&Ano"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("&Ne"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdHelp = helpButton(this, QStringLiteral("rss_deletechannel.htm"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblZprava, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addSpacing(8);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdYes, &QPushButton::clicked, this, &frmRSSDel::removeChannel);
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRSSDel::removeChannel()
{
    // The store removes the exact line and only a news file whose ID is a number.
    QString error;
    // The dialog is accepted only when the removal succeeded; otherwise the error is shown and it
    // stays open.
    if (!RssStore::RemoveChannel(m_recordLine, m_id, &error)) {
        message(this, QStringLiteral("CHYBA: kanál se nepodařilo odstranit.") + kCrLf + error);
        return;
    }
    accept();
}
