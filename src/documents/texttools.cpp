/*
 * Implements the document windows' small commands. The pure text functions (personal field values,
 * date text, HEX coding, mail address, IMG tag) work on strings alone. The command functions take
 * the active DocWindow, read or replace the text of its rtbText box through them, and show a
 * warning box when a step fails. bindCommands and bindFormatCommands register these commands by id
 * in the window's CommandSet. The personal-information captions come from the host's Settings, and
 * they are refreshed each time their menu opens.
 */
#include "texttools.h"

#include "docwindow.h"
#include "documenthost.h"
#include "formatting.h"
#include "frmimage.h"
#include "platform/codepage.h"
#include "platform/commands.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/shellopener.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace TextTools {

namespace {
constexpr QChar kObject(0xFFFC);   // a picture or object in the text

void warn(DocWindow *w, const QString &text) { MsgBox::info(w, text, QMessageBox::Warning); }

// Wraps a character in Czech quotation marks for the error messages.
QString quoted(QChar c) { return QStringLiteral("„") + c + QStringLiteral("“"); }

// Pads the code to four hexadecimal digits and upper-cases it: 0xE9 gives "U+00E9".
QString codeOf(QChar c) { return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper(); }

// Scrolls whichever editor the box holds to the caret, then focuses the box.
void showCaret(RichTextBox *box)
{
    if (QTextEdit *e = box->richEdit())
        e->ensureCursorVisible();
    else if (QPlainTextEdit *p = box->plainEdit())
        p->ensureCursorVisible();
    box->SetFocus();
}

// The message of a failed object insertion: error number and description.
QString objectError(int number, const QString &description)
{
    return QStringLiteral("Nastaly potíže, číslo chyby: ") + QString::number(number) + QStringLiteral(" Popis chyby:\n")
           + description;
}
} // namespace

// ---- personal information -------------------------------------------------------

const QList<PersonalField> &personalFields()
{
    // The order here is the submenu's order. bindCommands binds each id to InsertPersonalInfo with
    // its key, and refreshPersonalCaptions captions each id from its prefix.
    static const QList<PersonalField> t = {
        {"firm", "mEinfoFirm", "Firma: "},       {"name", "mEinfoName", "Jméno: "},
        {"street", "mEinfoStreet", "Ulice: "},   {"city", "mEinfoCity", "Město: "},
        {"zipcode", "mEinfoZip", "PSČ: "},       {"state", "mEinfoState", "Stát: "},
        {"tel", "mEinfoTel", "Tel.: "},          {"fax", "mEinfoFax", "Fax: "},
        {"mobile", "mEinfoMobile", "Mobil: "},   {"email", "mEinfoEmail", "E-mail: "},
        {"www", "mEinfoWww", "WWW: "},           {"skype", "mEinfoSkype", "Skype: "},
        {"icq", "mEinfoIcq", "ICQ: "},           {"copy", "mEinfoCopy", "Copyright: "},
    };
    return t;
}

QString personalValue(const Settings &s, const QString &key)
{
    const PersonalInfo &m = s.My;
    const QString k = key;
    if (k == QLatin1String("firm"))
        return m.Firm;
    if (k == QLatin1String("name"))
        return m.Name;
    if (k == QLatin1String("street"))
        return m.Street;
    if (k == QLatin1String("city"))
        return m.City;
    if (k == QLatin1String("zipcode"))
        return m.ZipCode;
    if (k == QLatin1String("state"))
        return m.State;
    if (k == QLatin1String("tel"))
        return m.Tel;
    if (k == QLatin1String("fax"))
        return m.Fax;
    if (k == QLatin1String("mobile"))
        return m.Mobile;
    if (k == QLatin1String("email"))
        return m.Email;
    if (k == QLatin1String("www"))
        return m.WWW;
    if (k == QLatin1String("skype"))
        return m.Skype;
    if (k == QLatin1String("icq"))
        return m.ICQ;
    if (k == QLatin1String("copy"))
        return s.Copyright;
    return QString();
}

QString escapeMnemonics(const QString &text)
{
    QString t = text;
    // Doubling shows a literal ampersand: "A&B" becomes "A&&B" and is displayed as "A&B".
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));   // a tab would start the shortcut column
    return t;
}

void refreshPersonalCaptions(CommandSet &commands, const Settings &s)
{
    // Ids without an action in this command set are skipped.
    for (const PersonalField &f : personalFields())
        if (QAction *a = commands.action(QLatin1String(f.id)))
            a->setText(QString::fromUtf8(f.prefix) + escapeMnemonics(personalValue(s, QLatin1String(f.key))));
    // The submenu also shows values changed while the window stayed active (the
    // options dialog): it refreshes itself whenever it opens.
    QAction *first = commands.action(QLatin1String(personalFields().first().id));
    if (!first)
        return;
    for (QObject *o : first->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(o);
        // The property marks a menu already hooked. Repeated calls, including the call made from
        // aboutToShow itself, therefore never add a second connection. The lambda holds commands
        // and s by reference, so both must stay alive as long as the menu does.
        if (!menu || menu->property("varnelPersonal").toBool())
            continue;
        menu->setProperty("varnelPersonal", true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&commands, &s] { refreshPersonalCaptions(commands, s); });
    }
}

void InsertPersonalInfo(DocWindow *w, const QString &key)
{
    // The value comes from the host's settings, so a window without a host inserts nothing.
    if (!w || !w->host())
        return;
    w->rtbText->setSelText(personalValue(w->host()->settings(), key));
}

// ---- date and time ----------------------------------------------------------------

QString dateTimeText(const QDateTime &when)
{
    const QLocale loc;
    QString df = loc.dateFormat(QLocale::ShortFormat);
    // A format with a two-digit year is widened: "d.M.yy" becomes "d.M.yyyy".
    if (!df.contains(QLatin1String("yyyy")))
        df.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString tf = loc.timeFormat(QLocale::LongFormat);
    // Removing the zone letter can leave a blank behind, which trimmed drops: "H:mm:ss t" becomes
    // "H:mm:ss".
    tf.remove(QLatin1Char('t'));   // the time zone
    return loc.toString(when.date(), df) + QLatin1Char(' ') + loc.toString(when.time(), tf.trimmed());
}

void InsertDateTime(DocWindow *w)
{
    if (w)
        w->rtbText->setSelText(dateTimeText(QDateTime::currentDateTime()));
}

// ---- case ---------------------------------------------------------------------------

void ChangeCase(DocWindow *w, bool upper)
{
    if (!w)
        return;
    RichTextBox *box = w->rtbText;
    QTextCursor sel = box->textCursor();
    const int a = sel.selectionStart(), b = sel.selectionEnd();
    if (a == b)
        return;
    // The runs of the selection whose case changes, each with its own format.
    struct Piece {
        int pos, len;
        QString text;
        QTextCharFormat format;
    };
    QList<Piece> pieces;
    QTextDocument *doc = box->document();
    // Fragments never include the paragraph separators, so the line breaks inside the selection
    // are left untouched.
    for (QTextBlock blk = doc->findBlock(a); blk.isValid() && blk.position() < b; blk = blk.next()) {
        for (auto it = blk.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Clips each fragment to the selection [a, b). Only the pieces whose case really
            // changes are kept, each with its fragment's format, so that insertText can give it
            // that format back.
            const int s = std::max(fr.position(), a);
            const int e = std::min(fr.position() + fr.length(), b);
            if (s >= e)
                continue;
            const QString t = fr.text().mid(s - fr.position(), e - s);
            const QString n = upper ? t.toUpper() : t.toLower();
            if (n != t)
                pieces.append({s, e - s, n, fr.charFormat()});
        }
    }
    if (pieces.isEmpty())
        return;
    // Counted to reselect the changed text: one "ß" in the range gives grown = 1, so the selection
    // ends at b + 1.
    int grown = 0;   // "ß" becomes "SS": the selection grows with the text
    // The change group and the edit block together make all the pieces a single undo step.
    w->beginChangeGroup();
    QTextCursor c(doc);
    c.beginEditBlock();
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {   // from the end: the positions before stay valid
        const Piece &p = pieces.at(i);
        c.setPosition(p.pos);
        c.setPosition(p.pos + p.len, QTextCursor::KeepAnchor);
        c.insertText(p.text, p.format);
        grown += int(p.text.size()) - p.len;
    }
    c.endEditBlock();
    w->endChangeGroup();
    QTextCursor back(doc);
    back.setPosition(a);
    back.setPosition(b + grown, QTextCursor::KeepAnchor);
    box->setTextCursor(back);
}

// ---- HEX ------------------------------------------------------------------------------

QString hexKey(const QString &answer, QString *error)
{
    // Each code has at most three decimal digits. The answer "AB" (codes 65 and 66) gives "6566",
    // so every key character is a digit. Each XOR in encodeHex and decodeHex therefore uses a
    // value from 48 to 57.
    QString k;
    k.reserve(answer.size() * 3);
    for (QChar c : answer) {
        const int code = Cp1250::byteOf(c);
        if (code < 0) {
            if (error)
                *error = QStringLiteral("Klíč obsahuje znak ") + quoted(c) + QStringLiteral(" (") + codeOf(c)
                         + QStringLiteral("), který nemá kód ve Windows-1250. Zvolte prosím jiný klíč.");
            return QString();
        }
        k += QString::number(code);
    }
    return k;
}

bool encodeHex(const QString &text, const QString &answer, QString *out, QString *error)
{
    // The whole text is checked before the key. A picture or object character gets its own
    // message, and any other character without a code is named with its U+ code.
    for (QChar c : text) {
        if (Cp1250::byteOf(c) >= 0)
            continue;
        if (error) {
            if (c == kObject)
                *error = QStringLiteral("Text nelze zakódovat: obsahuje obrázek nebo objekt, který se do HEX "
                                        "nepřevede. Text zůstal beze změny.");
            else
                *error = QStringLiteral("Text nelze zakódovat: znak ") + quoted(c) + QStringLiteral(" (") + codeOf(c)
                         + QStringLiteral(") nemá kód ve Windows-1250 a po odkódování by se nevrátil. "
                                          "Text zůstal beze změny.");
        }
        return false;
    }
    const QString key = hexKey(answer, error);
    // hexKey already set the message for a bad character. Only an empty answer needs the message
    // set here.
    if (key.isEmpty()) {
        if (error && answer.isEmpty())
            *error = QStringLiteral("Klíč je prázdný.");
        return false;
    }
    static const char digits[] = "0123456789ABCDEF";
    QString r;
    r.resize(text.size() * 2);
    QChar *d = r.data();
    qsizetype k = 0;
    for (QChar c : text) {
        // The key characters are used in turn and wrap around by the modulo. The byte stays within
        // 0–255, so two digits always suffice. For 'A' (65) with key character '6' (54): 0x41 XOR
        // 0x36 = 0x77, which is written "77".
        const int v = Cp1250::byteOf(c) ^ key.at(k).unicode();
        k = (k + 1) % key.size();
        *d++ = QLatin1Char(digits[(v >> 4) & 0xF]);
        *d++ = QLatin1Char(digits[v & 0xF]);
    }
    *out = r;
    return true;
}

bool decodeHex(const QString &hex, const QString &answer, QString *out, QString *error)
{
    // trimmed removes only the blanks around the digits; a blank between them fails the digit
    // check below.
    const QString h = hex.trimmed();
    auto nibble = [](QChar c) -> int {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        return -1;
    };
    // The form is checked before the key is built, so bad input is refused whatever the answer.
    bool ok = h.size() % 2 == 0;
    for (qsizetype i = 0; ok && i < h.size(); ++i)
        ok = nibble(h.at(i)) >= 0;
    if (!ok) {
        if (error)
            *error = QStringLiteral("Text nelze odkódovat: zakódovaný text tvoří jen dvojice šestnáctkových číslic "
                                    "(0–9, A–F). Text zůstal beze změny.");
        return false;
    }
    const QString key = hexKey(answer, error);
    if (key.isEmpty()) {
        if (error && answer.isEmpty())
            *error = QStringLiteral("Klíč je prázdný.");
        return false;
    }
    QString r;
    r.resize(h.size() / 2);
    qsizetype k = 0;
    for (qsizetype i = 0; i < h.size(); i += 2) {
        // The same XOR undoes the encoding: "77" with key character '6' gives 0x77 XOR 0x36 =
        // 0x41, which is 'A' again.
        const int v = (nibble(h.at(i)) << 4 | nibble(h.at(i + 1))) ^ key.at(k).unicode();
        k = (k + 1) % key.size();
        r[i / 2] = Cp1250::charOf(static_cast<unsigned char>(v & 0xFF));
    }
    *out = r;
    return true;
}

namespace {
// The whole text replaced by a command's result: one undo step, and undo gives
// a rich document its formatting back.
void replaceWholeText(DocWindow *w, const QString &text)
{
    // A rich box hands its RTF to the window before setText, so that undo brings the formatting
    // back.
    if (w->rtbText->isRich())
        w->keepFormattingForNextChange(w->rtbText->TextRTF());
    w->rtbText->setText(text);
}
} // namespace

void EncodeHex(DocWindow *w)
{
    if (!w)
        return;
    const QString text = w->rtbText->Text();
    QString out, error;
    // A text that cannot come back is refused before the key is asked for.
    if (!encodeHex(text, QStringLiteral("0"), &out, &error)) {
        warn(w, error);
        return;
    }
    const std::optional<QString> answer = Dialogs::inputText(
        w, QStringLiteral("Zakódování (HEX)"),
        QStringLiteral("Vstup pro zadání zakódovacího klíče.  Tento klíč je nutné pečlivě uschovat pro pozdější "
                       "odkódování textu, proto si jej dobře zapamatujte."));
    // A cancelled dialog or an empty answer leaves the text as it is, without a message.
    if (!answer || answer->isEmpty())
        return;
    if (!encodeHex(text, *answer, &out, &error)) {
        warn(w, error);
        return;
    }
    replaceWholeText(w, out);
}

void DecodeHex(DocWindow *w)
{
    if (!w)
        return;
    const QString text = w->rtbText->Text();
    QString out, error;
    // As in EncodeHex, the hex form is checked before the user is asked for the key.
    if (!decodeHex(text, QStringLiteral("0"), &out, &error)) {
        warn(w, error);
        return;
    }
    const std::optional<QString> answer = Dialogs::inputText(
        w, QStringLiteral("Odkódání (HEX)"),
        QStringLiteral("Vstup pro zadání odkódovacího klíče.  Prosím zadejte správný klíč, který byl zadán při "
                       "zakódování textu."));
    if (!answer || answer->isEmpty())
        return;
    if (!decodeHex(text, *answer, &out, &error)) {
        warn(w, error);
        return;
    }
    replaceWholeText(w, out);
}

// ---- e-mail -----------------------------------------------------------------------

QString mailUrl(const QString &text)
{
    // Percent-encoding turns every reserved character into %XX of its UTF-8 bytes: "a&b" becomes
    // "a%26b" and a line break becomes "%0A". The result is pure ASCII, so fromLatin1 reads it
    // unchanged.
    return QStringLiteral("mailto:?subject=&body=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void SendMail(DocWindow *w)
{
    if (!w)
        return;
    const QString tooLong = QStringLiteral("Text je na poslání e-mailem příliš dlouhý: poštovnímu programu lze "
                                           "předat nejvýše %1 kB zakódovaného textu. Zkopírujte jej prosím do "
                                           "zprávy přes schránku.")
                                .arg(MailUrlLimit / 1024);
    // Each character takes at least one character of the address.
    if (w->rtbText->TextLen() > MailUrlLimit) {
        warn(w, tooLong);
        return;
    }
    QString text = w->rtbText->Text();
    text.remove(kObject);   // pictures do not travel in the address
    const QString url = mailUrl(text);
    if (url.size() > MailUrlLimit) {
        warn(w, tooLong);
        return;
    }
    if (!ShellOpener::openUrl(url))
        warn(w, QStringLiteral("Poštovní program se nepodařilo spustit. Zkontrolujte prosím, zda je v systému "
                               "nastaven výchozí poštovní program."));
}

// ---- pictures and objects ------------------------------------------------------------

bool insertPictureFile(RichTextBox *box, const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    // turnRich is called before the check, so a plain box can still accept the picture. A null box
    // fails with the same message.
    if (box)
        box->turnRich();   // a plain text document turns rich for it
    if (!box || !box->isRich()) {
        if (error)
            *error = QStringLiteral("Obrázek lze vložit jen do textového dokumentu.");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(name, f.errorString());
        return false;
    }
    const QByteArray data = f.readAll();
    f.close();
    // The reader detects the format from the path; the bytes already read are the fallback.
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull())
        img.loadFromData(data);
    if (img.isNull()) {
        if (error)
            *error = QStringLiteral("Soubor „%1“ není obrázek, který program umí načíst.").arg(name);
        return false;
    }
    // Each insertion gets a new resource name from the running counter, so two pictures never
    // share a resource.
    static int counter = 0;
    const QUrl url(QStringLiteral("varnel-image://insert/%1").arg(++counter));
    QTextDocument *doc = box->document();
    doc->addResource(QTextDocument::ImageResource, url, img);
    // PNG and JPEG files are saved with their own bytes; other kinds as PNG.
    if (data.startsWith("\x89PNG\r\n\x1a\n") || data.startsWith("\xFF\xD8\xFF"))
        doc->addResource(QTextDocument::UserResource, url, data);
    QTextImageFormat fmt;
    fmt.setName(url.toString());
    fmt.setWidth(img.width());
    fmt.setHeight(img.height());
    // The picture replaces the selection in one edit block. Setting the cursor back leaves the
    // caret behind the picture.
    QTextCursor c = box->textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertImage(fmt);
    c.endEditBlock();
    box->setTextCursor(c);
    return true;
}

QString imageTag(const QString &path, const QSize &size, const QString &savedSelection)
{
    QString p = path;
    // The name for ALT is taken after the slashes are converted and is escaped separately. For
    // "C:\img\cat.png" at 40×30 the tag is <IMG SRC="C:/img/cat.png" HEIGHT="30" WIDTH="40"
    // ALT="cat.png">.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString alt = QFileInfo(p).fileName();
    // A quotation mark in a name would end the attribute.
    p.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    alt.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    const QString q = QStringLiteral("\"");
    return QStringLiteral("<IMG SRC=") + q + p + q + QStringLiteral(" HEIGHT=") + q + QString::number(size.height()) + q
           + QStringLiteral(" WIDTH=") + q + QString::number(size.width()) + q + QStringLiteral(" ALT=") + q + alt + q
           + QStringLiteral(">") + savedSelection;
}

void InsertImage(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    if (!w)
        return;
    // The mode argument is 1 for a web document and 0 otherwise.
    frmImage dlg(&h, w, w->isWeb() ? 1 : 0, h.dialogParent());
    Dialogs::exec(&dlg);
}

void InsertOleObject(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    if (!w)
        return;
    if (w->isWeb()) {
        // Error number 0 marks a refusal before any file is chosen; number 1 marks a failed
        // insertion.
        warn(w, objectError(0, QStringLiteral("Objekt lze vložit jen do textového dokumentu.")));
        return;
    }
    // A saved document keeps pictures; other embedded objects would be lost at the
    // next save, so only picture files are offered.
    QStringList patterns;
    // Only the extensions this Qt build can read go into the filter.
    for (const char *ext : {"png", "jpg", "jpeg", "gif", "bmp", "ico", "svg", "tif", "tiff", "webp"})
        if (QImageReader::supportedImageFormats().contains(ext))
            patterns << QStringLiteral("*.") + QLatin1String(ext);
    const QString path = Dialogs::openFile(
        w, QStringLiteral("Vložit objekt ze souboru"),
        QStringLiteral("Obrázky (%1);;Všechny soubory (*)").arg(patterns.join(QLatin1Char(' '))));
    if (path.isEmpty())
        return;
    QString error;
    if (!insertPictureFile(w->rtbText, path, &error)) {
        warn(w, objectError(1, error + QStringLiteral("\nDokument RTF uchová z vložených objektů jen obrázky.")));
        return;
    }
    w->rtbText->SetFocus();
}

// ---- caret ------------------------------------------------------------------------------

void CaretToStart(DocWindow *w)
{
    if (!w)
        return;
    w->rtbText->setSelStart(0);
    showCaret(w->rtbText);
}

void CaretToEnd(DocWindow *w)
{
    if (!w)
        return;
    // TextLen puts the caret after the last character.
    w->rtbText->setSelStart(w->rtbText->TextLen());
    showCaret(w->rtbText);
}

// ---- wiring -------------------------------------------------------------------------------

void bindCommands(DocWindow &w)
{
    CommandSet &cmds = w.commands();
    DocWindow *p = &w;
    for (const PersonalField &f : personalFields()) {
        // The key is captured by value per binding; the window pointer p is captured for every
        // command.
        const QString key = QLatin1String(f.key);
        cmds.bind(QLatin1String(f.id), [p, key] { InsertPersonalInfo(p, key); });
    }
    cmds.bind(QStringLiteral("mEdatetime"), [p] { InsertDateTime(p); });
    cmds.bind(QStringLiteral("mEtop"), [p] { CaretToStart(p); });
    cmds.bind(QStringLiteral("mEbottom"), [p] { CaretToEnd(p); });
    cmds.bind(QStringLiteral("mNencode"), [p] { EncodeHex(p); });
    cmds.bind(QStringLiteral("mNdecode"), [p] { DecodeHex(p); });
    cmds.bind(QStringLiteral("mFmail"), [p] { SendMail(p); });
    DocumentHost *h = w.host();
    // Captions need the host's settings, so a window without a host keeps the captions it has.
    if (!h)
        return;
    refreshPersonalCaptions(cmds, h->settings());
}

void bindFormatCommands(DocWindow &w)
{
    CommandSet &cmds = w.commands();
    DocWindow *p = &w;
    cmds.bind(QStringLiteral("mOupper"), [p] { ChangeCase(p, true); });
    cmds.bind(QStringLiteral("mOlower"), [p] { ChangeCase(p, false); });
    // Pictures and objects act on the host's active document, so they are bound only when a host
    // exists.
    if (DocumentHost *h = w.host()) {
        cmds.bind(QStringLiteral("mOimage"), [h] { InsertImage(*h); });
        cmds.bind(QStringLiteral("mOole"), [h] { InsertOleObject(*h); });
    }
}

} // namespace TextTools
