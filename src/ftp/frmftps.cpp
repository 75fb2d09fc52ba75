/*
 * Edits the saved FTP server list in a modal dialog, and supplies a password box that shows a kept
 * password as a fixed mask. loadList reads the list file and its options, sorts the rows by Czech
 * collation and shows them, then asks the password store for each row's password; the answers
 * arrive later and onPasswordRead matches them to rows by id. Add, Edit and Delete change only
 * m_rows and m_removedKeys, so nothing reaches disk until saveList. saveList is called by both
 * done and closeEvent but works once per dialog; it sends new or renamed passwords to the keyring,
 * removes keys no longer used, and writes the list without passwords except those from an older
 * file that the keyring has not yet taken.
 */
#include "frmftps.h"

#include "passwordstore.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QCollator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

// ---------------------------------------------------------------- PasswordBox

PasswordBox::PasswordBox(QWidget *parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // Pasting over the mask (context menu) replaces it as typing does.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Runs only while the mask is shown. textEdited fires for user edits such as a
        // context-menu paste, not for setText, so setKept never triggers it.
        if (!m_kept)
            return;
        m_kept = false;
        m_password.clear();
        QString typed = t;
        // Pasting with the caret after the mask gives the mask plus the pasted text, e.g.
        // "********abc"; stripping the prefix leaves "abc". When the mask was selected and
        // replaced, t is already just the pasted text.
        if (typed.startsWith(mask()))
            typed.remove(0, mask().size());
        setText(typed);
    });
}

QString PasswordBox::mask() { return QStringLiteral("********"); }

void PasswordBox::setKept(bool kept, const QString &password)
{
    m_kept = kept;
    // A password is held only while kept, so password() then returns it and not the mask text.
    m_password = kept ? password : QString();
    setText(kept ? mask() : QString());
}

void PasswordBox::clearAll() { setKept(false); }

void PasswordBox::keyPressEvent(QKeyEvent *e)
{
    // While the mask is shown, any erase key, printable key without Ctrl, or paste drops the kept
    // password first. Ctrl+V still counts through matches(Paste), while Ctrl+C and arrow keys
    // leave the mask untouched.
    if (m_kept) {
        const bool erase = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
        const bool typing = !e->text().isEmpty() && e->text().at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
        if (erase || typing || e->matches(QKeySequence::Paste)) {
            m_kept = false;
            m_password.clear();
            clear();
            // An erase key is consumed, leaving the box empty; a typed character or paste goes on
            // to QLineEdit and lands in the now empty box.
            if (erase)
                return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- frmFTPs

namespace {
bool nameLess(const QString &a, const QString &b)
{
    // Built once on first use. The comparison ignores case and follows Czech ordering, which is
    // used for every sort of the rows.
    static const QCollator c = [] {
        QCollator x{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
        x.setCaseSensitivity(Qt::CaseInsensitive);
        return x;
    }();
    return c.compare(a, b) < 0;
}
} // namespace

frmFTPs::frmFTPs(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFTPs"));
    setWindowTitle(QStringLiteral("  Přidat/Upravit FTP server"));
    buildUi();
    loadList();
}

void frmFTPs::buildUi()
{
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    txtName = box("txtName");
    txtServer = box("txtServer");
    txtUser = box("txtUser");
    txtPassword = new PasswordBox(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));

    auto *fields = new QGridLayout;
    int col = 0;
    // The first pair is cast so the list's element type holds QLineEdit pointers, letting the
    // PasswordBox convert. Each label sits in row 0 above its box in row 1, one column per field.
    for (const auto &[label, edit] : {std::pair{"Název:", static_cast<QLineEdit *>(txtName)},
                                      {"FTP Server:", txtServer}, {"Uživatel:", txtUser}, {"Heslo:", txtPassword}}) {
        auto *l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(edit);
        fields->addWidget(l, 0, col);
        fields->addWidget(edit, 1, col);
        ++col;
    }
    cboEncryption = new QComboBox(this);
    cboEncryption->setObjectName(QStringLiteral("cboEncryption"));
    // The item order must match ServerList::Encryption, because typedEntry and selectRow convert
    // the index to and from that enum directly.
    cboEncryption->addItems({QStringLiteral("Vyžadovat TLS"), QStringLiteral("Použít TLS, je-li k dispozici"),
                             QStringLiteral("Bez šifrování")});
    cboEncryption->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboEncryption->setToolTip(QStringLiteral("Zda se heslo a soubory přenášejí šifrovaně (FTP přes TLS)"));
    cboEncoding = new QComboBox(this);
    cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
    // The item data, not the caption, is stored in an entry's encoding, and selectRow looks it up
    // with findData.
    cboEncoding->addItem(QStringLiteral("Windows-1250"), QStringLiteral("windows-1250"));
    cboEncoding->addItem(QStringLiteral("ISO-8859-2"), QStringLiteral("iso-8859-2"));
    cboEncoding->addItem(QStringLiteral("UTF-8"), QStringLiteral("utf-8"));
    cboEncoding->setToolTip(QStringLiteral("Kódování názvů souborů na serveru, který nehlásí UTF-8"));
    // A row of its own, so that each box is as wide as its longest choice.
    auto *options = new QHBoxLayout;
    for (const auto &[label, box] : {std::pair{"Šifrování:", cboEncryption}, {"Kódování názvů:", cboEncoding}}) {
        auto *l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(box);
        options->addWidget(l);
        options->addWidget(box);
        options->addSpacing(12);
    }
    options->addStretch(1);

    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog, auto-default buttons would be pressed by Enter in a text box; turning it
        // off stops that.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = button("cmdAdd", "&Přidat");
    cmdEdit = button("cmdEdit", "&Upravit");
    cmdDelete = button("cmdDelete", "&Odstranit");
    cmdHelp = button("cmdHelp", "Nápo&věda");
    cmdCancel = button("cmdCancel", "&Zrušit");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdCancel);

    lvServers = new ListView(this);
    lvServers->setObjectName(QStringLiteral("lvServers"));
    lvServers->setView(ListView::Report);
    lvServers->setFullRowSelect(true);
    lvServers->setGridLines(true);
    lvServers->model()->setHeaders({QStringLiteral("Název"), QStringLiteral("FTP server"),
                                    QStringLiteral("Uživatelské/Přihlašovací jméno"), QStringLiteral("Heslo")});
    // The user column is as wide as its header needs.
    const int widths[4] = {2000, 2800, 3400, 2000};
    for (int i = 0; i < 4; ++i)
        lvServers->setColumnWidth(i, widths[i]);

    auto *v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addLayout(options);
    v->addLayout(buttons);
    v->addWidget(lvServers, 1);
    resize(std::max(sizeHint().width(), 10200 * logicalDpiX() / 1440 + 48), 360);

    // The name handler only ever enables Add, so Add stays enabled after the name is cleared;
    // addEntry itself rejects an empty name.
    cmdAdd->setEnabled(false);
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            cmdAdd->setEnabled(true);
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editEntry(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteEntry(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("ftpedit.htm"), this);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // A click refills the boxes even on the current row, so anything typed but not applied is
    // replaced by the stored values.
    connect(lvServers, &ListView::rowClicked, this, [this](int r) { selectRow(r); });
    connect(lvServers, &ListView::currentRowChanged, this, [this](int r) {
        // showRows resets the model, which can report -1; ignoring it keeps the boxes as they are.
        if (r >= 0)
            selectRow(r);
    });
}

void frmFTPs::loadList()
{
    PasswordStore &store = PasswordStore::current();
    const ServerList::ReadResult r =
        ServerList::loadAndMigrate(Paths::readPath(ServerList::relativePath()), store);
    QList<ServerList::Entry> read = r.entries;
    ServerList::readOptions(Paths::readPath(ServerList::optionsRelativePath()), read);
    // Kept for saveList, which backs up an existing file that was not read whole before
    // overwriting it.
    m_fileWhole = r.whole;
    m_fileExists = r.exists;
    for (const ServerList::Entry &e : std::as_const(read)) {
        Row row;
        row.entry = e;
        row.loadedAs = e.name;
        row.id = ++m_nextId;
        // A password present in the list file makes the row skip the keyring read below.
        row.fromFile = !e.password.isEmpty();   // an older file's password, not yet in the keyring
        m_rows << row;
    }
    // Stable sorting keeps the file order among names that compare equal under the collator.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row &a, const Row &b) { return nameLess(a.entry.name, b.entry.name); });
    showRows();
    // The keyring answers when it can; the dialog does not wait for it.
    store.probe(this, [this](bool) { showRows(lvServers->currentRow()); });
    for (const Row &row : std::as_const(m_rows)) {
        if (row.fromFile)
            continue;
        const int id = row.id;
        const QString name = row.entry.name;
        // The id and the name as loaded are captured, so the row is found again even if it was
        // sorted, renamed or deleted before the answer comes.
        store.read(ServerList::secretKey(name), this, [this, id, name](std::optional<QString> pw) {
            if (pw && !pw->isEmpty())
                onPasswordRead(id, name, *pw);
        });
    }
}

void frmFTPs::onPasswordRead(int id, const QString &name, const QString &password)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        if (r.id != id)
            continue;
        // A password typed meanwhile wins over the late keyring answer.
        if (r.changed || !r.entry.password.isEmpty())
            return;   // typed over meanwhile
        r.entry.password = password;
        // Recording the key name lets saveList notice a later rename and move the password to the
        // new key.
        r.keptAs = name;
        const int current = lvServers->currentRow();
        showRows(current);
        // The box is refilled only for the shown row and only when empty, so nothing the user
        // typed is overwritten.
        if (current == i && txtPassword->text().isEmpty())
            txtPassword->setKept(shownAsKept(r), password);
        return;
    }
}

bool frmFTPs::shownAsKept(const Row &r) const
{
    // Example: with the keyring unavailable, a newly typed password is not masked, while one read
    // from an older file still is.
    return !r.entry.password.isEmpty() && (r.fromFile || PasswordStore::current().available());
}

void frmFTPs::showRows(int select)
{
    QList<ListRow> rows;
    for (const Row &r : std::as_const(m_rows)) {
        ListRow lr;
        lr.text = {r.entry.name, r.entry.server, r.entry.user, shownAsKept(r) ? PasswordBox::mask() : QString()};
        rows << lr;
    }
    lvServers->model()->setRows(rows);
    if (select >= 0 && select < m_rows.size())
        lvServers->setCurrentRow(select);
}

ServerList::Entry frmFTPs::typedEntry() const
{
    ServerList::Entry e;
    e.name = txtName->text();
    e.server = txtServer->text();
    e.user = txtUser->text();
    // While the mask is shown the entry carries no password, and editEntry treats an empty
    // password as "keep the stored one".
    e.password = txtPassword->showsKept() ? QString() : txtPassword->text();
    // currentIndex is -1 when nothing is chosen, which is clamped to the first choice.
    e.encryption = ServerList::Encryption(std::max(0, cboEncryption->currentIndex()));
    e.encoding = cboEncoding->currentData().toString();
    return e;
}

QList<ServerList::Entry> frmFTPs::entries() const
{
    QList<ServerList::Entry> l;
    for (const Row &r : m_rows)
        l << r.entry;
    return l;
}

void frmFTPs::clearBoxes()
{
    txtName->clear();
    txtServer->clear();
    txtUser->clear();
    txtPassword->clearAll();
    cboEncryption->setCurrentIndex(int(ServerList::Encryption::Require));   // new servers require TLS
    cboEncoding->setCurrentIndex(0);
}

void frmFTPs::noteUnkeptPassword()
{
    // The notice appears at most once per dialog, and only when the store reports it is
    // unavailable.
    if (m_warnedNoKeyring || PasswordStore::current().state() != PasswordStore::State::Unavailable)
        return;
    m_warnedNoKeyring = true;
    Dialogs::message(this, QStringLiteral("Systémová klíčenka není k dispozici, heslo se proto neuloží.\r\n"
                                          "Program se na ně zeptá při připojení k serveru."),
                     QMessageBox::Ok, QMessageBox::Information);
}

void frmFTPs::selectRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const ServerList::Entry &e = m_rows.at(row).entry;
    txtName->setText(e.name);
    txtServer->setText(e.server);
    txtUser->setText(e.user);
    txtPassword->setKept(shownAsKept(m_rows.at(row)), e.password);
    cboEncryption->setCurrentIndex(int(e.encryption));
    // An entry without an encoding shows Windows-1250; an unknown value gives -1 and falls back to
    // the first item.
    const int enc = cboEncoding->findData(e.encoding.isEmpty() ? QStringLiteral("windows-1250") : e.encoding);
    cboEncoding->setCurrentIndex(std::max(0, enc));
}

bool frmFTPs::addEntry()
{
    const ServerList::Entry e = typedEntry();
    QString problem = ServerList::entryProblem(e);
    // Adding also demands a name that is not just spaces, and the error from entryProblem is shown
    // first.
    if (problem.isEmpty() && e.name.trimmed().isEmpty())
        problem = QStringLiteral("Zadejte název serveru.");
    if (!problem.isEmpty()) {
        Dialogs::message(this, problem, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    if (ServerList::indexOfName(entries(), e.name) >= 0) {
        Dialogs::message(this, QStringLiteral("Zvolený název již v databázi existuje!\r\nProsím zadejte jiný název."),
                         QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    Row row;
    row.entry = e;
    row.id = ++m_nextId;
    // A new row counts as changed only when a password was typed, which is what makes saveList
    // write it to the keyring.
    row.changed = !e.password.isEmpty();
    if (row.changed)
        noteUnkeptPassword();
    m_rows << row;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row &a, const Row &b) { return nameLess(a.entry.name, b.entry.name); });
    showRows();
    clearBoxes();
    lvServers->currentView()->setFocus();
    return true;
}

bool frmFTPs::editEntry()
{
    const int i = lvServers->currentRow();
    if (i < 0 || i >= m_rows.size())
        return false;
    const ServerList::Entry typed = typedEntry();
    const QString problem = ServerList::entryProblem(typed);
    if (!problem.isEmpty()) {
        Dialogs::message(this, problem, QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    if (!typed.name.isEmpty() && ServerList::indexOfName(entries(), typed.name, i) >= 0) {
        Dialogs::message(this, QStringLiteral("Zvolený název již v databázi existuje!\r\nProsím zadejte jiný název."),
                         QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    Row &row = m_rows[i];
    // Empty name, server, user and password boxes keep the stored values; encryption and encoding
    // are always taken from the boxes.
    if (!typed.name.isEmpty())
        row.entry.name = typed.name;
    if (!typed.server.isEmpty()) {
        if (typed.server != row.entry.server)
            row.entry.pin.clear();   // a certificate trusted for the old address says nothing of the new one
        row.entry.server = typed.server;
    }
    row.entry.encryption = typed.encryption;
    row.entry.encoding = typed.encoding;
    if (!typed.user.isEmpty())
        row.entry.user = typed.user;
    if (!typed.password.isEmpty()) {
        row.entry.password = typed.password;
        row.changed = true;
        // A typed password supersedes the one from an older file, so saveList writes it to the
        // keyring and no longer keeps it in the file.
        row.fromFile = false;
        noteUnkeptPassword();
    }
    const QString name = row.entry.name;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row &a, const Row &b) { return nameLess(a.entry.name, b.entry.name); });
    // After re-sorting, the first row with the edited name is found and selected again.
    int at = 0;
    while (at < m_rows.size() && m_rows.at(at).entry.name != name)
        ++at;
    showRows(at);
    return true;
}

void frmFTPs::deleteEntry()
{
    const int i = lvServers->currentRow();
    if (i < 0 || i >= m_rows.size())
        return;
    // Its password goes from the keyring too, also one still being read.
    if (!m_rows.at(i).keptAs.isEmpty())
        m_removedKeys << m_rows.at(i).keptAs;
    if (!m_rows.at(i).loadedAs.isEmpty())
        m_removedKeys << m_rows.at(i).loadedAs;
    m_rows.removeAt(i);
    showRows();
}

void frmFTPs::saveList()
{
    // done and closeEvent can both run for one close; this flag makes the list be written once.
    if (m_saved)
        return;
    m_saved = true;
    PasswordStore &store = PasswordStore::current();
    const QString listPath = Paths::writePath(ServerList::relativePath());
    // The keyring's answers come after the dialog is gone: a failure is told by the
    // window that opened it (or with no parent when that is gone too).
    QPointer<QWidget> teller = parentWidget();
    QList<ServerList::Entry> out;
    QSet<QString> keysInUse;
    for (Row &r : m_rows) {
        ServerList::Entry e = r.entry;
        const bool renamed = !r.keptAs.isEmpty() && r.keptAs != e.name;
        // Example: a row loaded as "A" (keptAs "A") and renamed to "B" has its password written
        // under "B", and "A" is queued for removal below.
        if (!e.password.isEmpty() && (r.changed || renamed || r.fromFile)) {
            const bool fromFile = r.fromFile;
            store.write(ServerList::secretKey(e.name), e.password, nullptr,
                        [teller, listPath, name = e.name, password = e.password, fromFile](bool ok, const QString &why) {
                            if (ok) {
                                // Once the keyring holds the older file's password, it is removed
                                // from the file.
                                if (fromFile)
                                    ServerList::clearPassword(listPath, name, password);
                                return;
                            }
                            Dialogs::message(teller,
                                             QStringLiteral("Heslo k serveru „%1“ se nepodařilo uložit do systémové klíčenky%2.\r\n"
                                                            "Program se na ně zeptá při připojení k serveru.")
                                                 .arg(name, why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)),
                                             QMessageBox::Ok, QMessageBox::Warning);
                        });
            if (renamed)
                m_removedKeys << r.keptAs;
            r.keptAs = e.name;
        }
        keysInUse.insert(e.name);
        // The file holds no password, but one an older file had stays there until
        // the keyring has taken it.
        if (!r.fromFile)
            e.password.clear();
        out << e;
    }
    // A key is removed only if no row's current name still uses it, which covers renames back to
    // an old name.
    for (const QString &k : std::as_const(m_removedKeys))
        if (!keysInUse.contains(k))
            store.remove(ServerList::secretKey(k), nullptr, {});
    m_removedKeys.clear();

    const QString path = Paths::readPath(ServerList::relativePath());
    QString note;
    if (m_fileExists && !m_fileWhole) {
        const QString backup = ServerList::backUp(path);
        // When the partly read file cannot be backed up, the list and options are not written at
        // all.
        if (backup.isEmpty()) {
            Dialogs::message(this,
                             QStringLiteral("Soubor se seznamem serverů (%1) se nepodařilo přečíst celý ani zálohovat.\r\n"
                                            "Aby se nic neztratilo, seznam se neuloží.")
                                 .arg(path),
                             QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        note = QStringLiteral("Soubor se seznamem serverů se nepodařilo přečíst celý.\r\n"
                              "Původní soubor je zachován jako %1.")
                   .arg(backup);
    }
    QString error;
    // The options are written only if the list was; error receives the message of the write that
    // failed.
    if (!ServerList::writeFile(Paths::writePath(ServerList::relativePath()), out, &error)
        || !ServerList::writeOptions(Paths::writePath(ServerList::optionsRelativePath()), out, &error)) {
        Dialogs::message(this, error, QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    if (!note.isEmpty())
        Dialogs::message(this, note, QMessageBox::Ok, QMessageBox::Information);
    m_fileWhole = true;
    m_fileExists = true;
}

void frmFTPs::done(int r)
{
    // Every way of finishing, including Cancel through reject, passes here, so the edits are saved
    // either way.
    saveList();
    QDialog::done(r);
}

void frmFTPs::closeEvent(QCloseEvent *e)
{
    saveList();
    QDialog::closeEvent(e);
}
