/*
 * Builds the spec for the META dialog and the rule that suggests content for each META choice.
 * Picking an entry in the HTTP-EQUIV box or the NAME box runs choose: it empties the other box,
 * asks frmHmetaSuggestion for a default text and a suggestion list, and puts them into the
 * "Obsah:" edit and the list below it. Clicking a list item copies its text into the edit.
 * "&Přidat" turns the current choice and content into META lines at the caret of the "rtbMeta"
 * memo. Apply then inserts all collected lines in front of "</HEAD>", or at the caret when that
 * tag is not found.
 */
#include "frmhmeta.h"

#include "documents/documenthost.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Lines of a data file, or one empty entry when it is missing.
QStringList fileLines(const QString &rel)
{
    // ok stays false when the file does not exist, so a missing, unreadable or empty file each
    // produce the single empty entry.
    bool ok = false;
    const QString path = Paths::readPath(rel);
    const QStringList lines = QFileInfo::exists(path) ? TextFile::readLines(path, &ok) : QStringList();
    return ok && !lines.isEmpty() ? lines : QStringList{QString()};
}

// Reads the authors file, split at commas and line breaks. Each piece is trimmed and blank pieces
// are dropped: "x, y\r\n" gives "x" and "y". If nothing is left, the result is one empty entry.
QStringList authors()
{
    bool ok = false;
    const QString text = TextFile::read(Paths::readPath(QStringLiteral("\\data\\authors.txt")), &ok);
    QStringList items;
    if (ok)
        for (const QString &a : text.split(QRegularExpression(QStringLiteral("[,\r\n]"))))
            if (!a.trimmed().isEmpty())
                items << a.trimmed();
    return items.isEmpty() ? QStringList{QString()} : items;
}

} // namespace

// Every choice starts with an empty text, keepText false and a one-entry empty list. Only the
// branches below change these.
MetaSuggestion frmHmetaSuggestion(const QString &choice, const QString &copyright)
{
    MetaSuggestion m;
    m.list = QStringList{QString()};
    if (choice == QLatin1String("Content-Language")) {
        m.text = QStringLiteral("cs");
        // The space-separated codes become one list entry each.
        m.list = QStringLiteral(
                     "af ar be bg ca cs da de de-at de-ch de-li de-lu el en en-au en-ca en-gb en-ie en-jm en-nz en-ph en-tt en-us "
                     "en-za en-zw es es-ar es-bo es-cl es-co es-cr es-do es-ec es-es es-gt es-hn es-mx es-ni es-pa es-pe es-pr es-py "
                     "es-sv es-uy es-ve et eu fa fi fo fr fr-be fr-ca fr-ch fr-fr fr-lu fr-mc ga gl gd hr hu ch id is it it-ch it-it ja "
                     "ko mk nl nl-be nl-nl no pl pt pt-br pt-pt ro ro-mo ro-ro ru ru-mo ru-ru sq sk sl sr sv sv-fi sv-sv tr uk zh-cn "
                     "zh-tw")
                     .split(QLatin1Char(' '));
    } else if (choice == QLatin1String("Content-Type")) {
        // Each charset is prefixed with the same head. That gives 2 iso-2022 entries, 9 iso-8859
        // entries (1 to 9), 8 windows entries (1250 to 1257) and 15 named sets: 34 suggestions in
        // all.
        const QString head = QStringLiteral("text/html; charset=");
        m.text = head + QStringLiteral("iso-8859-1");
        QStringList sets{QStringLiteral("iso-2022-jp"), QStringLiteral("iso-2022-kr")};
        for (int i = 1; i <= 9; ++i)
            sets << QStringLiteral("iso-8859-%1").arg(i);
        for (int i = 1250; i <= 1257; ++i)
            sets << QStringLiteral("windows-%1").arg(i);
        sets << QStringLiteral("EUC-JP SHIFT_JIS Unicode utf-8 utf-16 x-mac-arabic x-mac-ce x-mac-chinesesimp x-mac-chinesetrad "
                               "x-mac-cyrillic x-mac-greek x-mac-japanese x-mac-korean x-mac-turkish macintosh")
                    .split(QLatin1Char(' '));
        // Clearing drops the initial empty entry, so only the 34 full values remain.
        m.list.clear();
        for (const QString &s : sets)
            m.list << head + s;
    } else if (choice == QLatin1String("Expires")) {
        // The default text and all suggestions share the head and the tail, and differ only in the
        // two digits placed between them. The loop adds nine entries, for y = 10, 15 and so on up
        // to 50.
        const QString head = QStringLiteral("Tue, 20 Aug 20"), tail = QStringLiteral(" 14:25:27 GMT");
        m.text = head + QStringLiteral("05") + tail;
        m.list.clear();
        for (int y = 10; y <= 50; y += 5)
            m.list << head + QString::number(y) + tail;
    } else if (choice == QLatin1String("Refresh")) {
        // A trailing slash is added to the maker site when it lacks one, so "index.htm" joins it
        // as a path.
        m.text = QStringLiteral("10;URL=http://");
        QString site = Tags::makerSite();
        if (!site.endsWith(QLatin1Char('/')))
            site += QLatin1Char('/');
        m.list = QStringList{QStringLiteral("5;URL=http://"), QStringLiteral("10;URL=http://"), QStringLiteral("15;URL=http://"),
                             QStringLiteral("20;URL=http://"), QStringLiteral("10;URL=") + site + QStringLiteral("index.htm")};
    } else if (choice == QLatin1String("Reply-To")) {
        m.text = QStringLiteral("@");
        m.list = fileLines(QStringLiteral("\\data\\links\\mailto.txt"));
    } else if (choice == QLatin1String("Author")) {
        // Typed author text stays in place; only the list is replaced with the authors read from
        // the file.
        m.keepText = true;
        m.list = authors();
    } else if (choice == QLatin1String("Cache-Control")) {
        m.text = QStringLiteral("no-cache");
        m.list = QStringList{QStringLiteral("Public"), QStringLiteral("Private"), QStringLiteral("no-cache"), QStringLiteral("no-store")};
    } else if (choice == QLatin1String("Copyright")) {
        m.text = copyright.isEmpty() ? S("Copyright © ") : copyright;
        m.list = QStringList{m.text};
    } else if (choice == QLatin1String("Pragma")) {
        m.text = QStringLiteral("no-cache");
        m.list = QStringList{m.text};
    } else if (choice == QLatin1String("Robots")) {
        m.text = QStringLiteral("NOINDEX,FOLLOW");
        m.list = QStringList{QStringLiteral("INDEX,FOLLOW"), QStringLiteral("INDEX,NOFOLLOW"), QStringLiteral("NOINDEX,FOLLOW"),
                             QStringLiteral("NOINDEX,NOFOLLOW")};
    } else {
        m.keepText = true;   // "", "Description", "Keywords" and anything typed
    }
    return m;
}

namespace {

// Fills "Obsah:" for the entry chosen in one box and empties the other box.
void choose(TagKit::TagDialog &d, bool http)
{
    auto *own = d.widget<QComboBox>(http ? QStringLiteral("cboHttp") : QStringLiteral("cboName"));
    auto *other = d.widget<QComboBox>(http ? QStringLiteral("cboName") : QStringLiteral("cboHttp"));
    auto *content = d.widget<QLineEdit>(QStringLiteral("cboContent"));
    auto *list = d.widget<QListWidget>(QStringLiteral("lstContent"));
    // If any of the four widgets is missing, nothing changes.
    if (!own || !other || !content || !list)
        return;
    // Setting index -1 and empty edit text leaves the other box with no choice. Neither call emits
    // activated, so choose does not run again for that box.
    other->setCurrentIndex(-1);
    other->setEditText(QString());
    list->clear();
    const QString copyright = d.host() ? d.host()->settings().Copyright : QString();
    const MetaSuggestion m = frmHmetaSuggestion(own->currentText(), copyright);
    if (!m.keepText)
        content->setText(m.text);
    list->addItems(m.list);
}

// "&Přidat": the META lines of the current choice at the caret of the collected lines.
void add(TagKit::TagDialog &d)
{
    auto *box = d.widget<RichTextBox>(QStringLiteral("rtbMeta"));
    auto *content = d.widget<QLineEdit>(QStringLiteral("cboContent"));
    if (!box || !content)
        return;
    const QString http = d.value(QStringLiteral("cboHttp")), name = d.value(QStringLiteral("cboName"));
    // The CONTENT attribute is built once and reused for both tags.
    const QString c = TagKit::attribute(QStringLiteral("CONTENT"), content->text(), true);
    QString line;
    if (!http.isEmpty())
        line += QStringLiteral("   <META") + TagKit::attribute(QStringLiteral("HTTP-EQUIV"), http, true) + c + QStringLiteral(">");
    if (!name.isEmpty())
        line += QStringLiteral("   <META") + TagKit::attribute(QStringLiteral("NAME"), name, true) + c + QStringLiteral(">");
    // Inserted at the memo's caret, or over its selection, with a CRLF. Focus then goes to the
    // memo.
    box->setSelText(line + QStringLiteral("\r\n"));
    box->setFocus();
}

// Builds the "Obsah:" field: a line edit above a fixed-height suggestion list, with no margins or
// spacing between them.
QWidget *contentBox(TagKit::TagDialog &d)
{
    auto *w = new QWidget(&d);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *edit = new QLineEdit(w);
    edit->setObjectName(QStringLiteral("cboContent"));
    auto *list = new QListWidget(w);
    list->setObjectName(QStringLiteral("lstContent"));
    list->addItem(QString());
    // The list height is six text lines of the current font plus 6 pixels.
    list->setFixedHeight(list->fontMetrics().height() * 6 + 6);
    // A null text arrives when the list loses its current item, for example on clear() in choose.
    // Skipping it keeps the edit's text, so a keepText choice does not wipe what was typed.
    QObject::connect(list, &QListWidget::currentTextChanged, edit, [edit](const QString &t) {
        if (!t.isNull())
            edit->setText(t);
    });
    v->addWidget(edit);
    v->addWidget(list);
    return w;
}

} // namespace

TagKit::Spec frmHmetaSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHmeta");
    s.caption = QStringLiteral("  META");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("meta.htm")}};
    s.fields = {
        combo(QStringLiteral("cboHttp"), QStringLiteral("HTTP-ekvivalent:"), QString(),
              {QString(), QStringLiteral("Content-Language"), QStringLiteral("Content-Type"), QStringLiteral("Expires"),
               QStringLiteral("Refresh"), QStringLiteral("Reply-To")}),
        combo(QStringLiteral("cboName"), QStringLiteral("Jméno:"), QString(),
              {QString(), QStringLiteral("Author"), QStringLiteral("Cache-Control"), QStringLiteral("Copyright"),
               QStringLiteral("Description"), QStringLiteral("Keywords"), QStringLiteral("Pragma"), QStringLiteral("Robots")}),
        custom(QStringLiteral("fraContent"), QStringLiteral("Obsah:"), contentBox),
        custom(QStringLiteral("fraAdd"), QString(),
               [](TagDialog &d) {
                   auto *row = new QWidget(&d);
                   auto *h = new QHBoxLayout(row);
                   h->setContentsMargins(0, 0, 0, 0);
                   auto *b = new QPushButton(QStringLiteral("&Přidat"), row);
                   b->setObjectName(QStringLiteral("cmdAdd"));
                   // With autoDefault off, focusing this button does not make it the default
                   // button, so Enter is not redirected to it.
                   b->setAutoDefault(false);
                   QObject::connect(b, &QPushButton::clicked, &d, [&d] { add(d); });
                   h->addStretch(1);
                   h->addWidget(b);
                   return row;
               }),
        memo(QStringLiteral("rtbMeta"), QString(), 120),
    };
    s.minWidth = 520;
    s.okText = QStringLiteral("P&oužit");   // Alt+P is "&Přidat"
    // The content label is aligned top-left so it lines up with the edit rather than being centred
    // against the edit and list together.
    s.setup = [](TagDialog &d) {
        if (auto *l = d.widget<QLabel>(QStringLiteral("lblContent")))
            if (auto *g = d.findChild<QGridLayout *>())
                g->setAlignment(l, Qt::AlignLeft | Qt::AlignTop);
        // activated fires only on the user's choice, not on the programmatic reset that choose
        // applies to the other box.
        if (auto *c = d.widget<QComboBox>(QStringLiteral("cboHttp")))
            QObject::connect(c, &QComboBox::activated, &d, [&d] { choose(d, true); });
        if (auto *c = d.widget<QComboBox>(QStringLiteral("cboName")))
            QObject::connect(c, &QComboBox::activated, &d, [&d] { choose(d, false); });
    };
    // An empty memo means nothing to insert, and apply returns false.
    s.apply = [](TagDialog &d, Tags::TagEditor &ed) {
        const QString lines = d.value(QStringLiteral("rtbMeta"));
        if (lines.isEmpty())
            return false;
        // When "</HEAD>" is found it becomes the selection. The lines go in its place and the tag
        // is then written back after them.
        if (ed.findAndSelect(QStringLiteral("</HEAD>")))
            TagKit::insertSteps(ed, {lines, QStringLiteral("</HEAD>")});
        else
            TagKit::insertSteps(ed, {lines});
        return true;
    };
    return s;
}
