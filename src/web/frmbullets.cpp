/*
 * Describes the list dialog to the tag dialog kit: an eight-way type choice, a memo for one item,
 * buttons that load a file into that memo or move it into the item list as an LI line, and CSS
 * class and style fields. Items collect in the second memo as the user adds them. On output, the
 * chosen type gives the opening and closing tags, and the items memo gives the body. Widgets are
 * found again by object name, so the names set here must match those used in the lambdas and the
 * field list.
 */
#include "frmbullets.h"

#include "documents/filecommands.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/richtextbox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace TagKit;

namespace {
// Every generated line ends in CR LF.
const QString NL = QStringLiteral("\r\n");

// caption is the radio button's text. opening is the tag without its ">", so the class and style
// attributes can be appended before it is closed.
struct ListType {
    const char *caption;
    const char *opening;
};
// The eight options of "Typ:", in order; the first three make a UL.
const ListType Types[] = {
    {"circle", R"(<UL TYPE="circle")"},     {"disc", R"(<UL TYPE="disc")"},
    {"square", R"(<UL TYPE="square")"},     {"A, B, C, ...", R"(<OL TYPE="A")"},
    {"a, b, c, ...", R"(<OL TYPE="a")"},    {"1, 2, 3, ...", R"(<OL TYPE="1")"},
    {"I, II, III, ...", R"(<OL TYPE="I")"}, {"i, ii, iii, ...", R"(<OL TYPE="i")"},
};
// The index into Types that is checked at start, and that is returned when no option is found
// checked.
constexpr int DiscOption = 1;

// Several help buttons side by side: each also names its element.
void nameHelpButtons(TagKit::TagDialog &d, const QStringList &texts)
{
    // The first button is "cmdHelp", later ones "cmdHelp2", "cmdHelp3" and so on, and a name with
    // no such button is skipped. For {"UL", "OL"}, cmdHelp gets UL and cmdHelp2 gets OL.
    for (int i = 0; i < texts.size(); ++i) {
        const QString name = i == 0 ? QStringLiteral("cmdHelp") : QStringLiteral("cmdHelp%1").arg(i + 1);
        if (auto *b = d.widget<QToolButton>(name)) {
            b->setText(texts.at(i));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
}

QWidget *makeTypes(TagDialog &d)
{
    auto *box = new QGroupBox(QStringLiteral("Typ:"), &d);
    box->setObjectName(QStringLiteral("fraType"));
    auto *grid = new QGridLayout(box);
    auto *buttons = new QButtonGroup(box);
    buttons->setObjectName(QStringLiteral("optType"));
    // Each option's group id and name suffix equal its index into Types, which chosenType and the
    // output rely on.
    for (int i = 0; i < 8; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(Types[i].caption), box);
        o->setObjectName(QStringLiteral("optType%1").arg(i));
        buttons->addButton(o, i);
        // Bullets in the first column, numbers in the second.
        grid->addWidget(o, i < 3 ? i : i - 3, i < 3 ? 0 : 1);
        if (i == DiscOption)
            o->setChecked(true);
    }
    return box;
}

int chosenType(const TagDialog &d)
{
    // Options are looked up by name each time, and the first checked one wins.
    for (int i = 0; i < 8; ++i)
        if (auto *o = d.widget<QRadioButton>(QStringLiteral("optType%1").arg(i)); o && o->isChecked())
            return i;
    return DiscOption;
}

QWidget *makeItemButtons(TagDialog &d)
{
    auto *w = new QWidget(&d);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *file = new QToolButton(w);
    file->setObjectName(QStringLiteral("cmdFile"));
    file->setText(QStringLiteral("..."));
    file->setToolTip(QStringLiteral("Procházet"));
    auto *li = new QPushButton(QStringLiteral("LI"), w);
    li->setObjectName(QStringLiteral("cmdLi"));
    li->setAutoDefault(false);
    li->setToolTip(QStringLiteral("Přidat položku do seznamu"));
    h->addWidget(file);
    h->addWidget(li);
    h->addStretch(1);

    QObject::connect(file, &QToolButton::clicked, &d, [&d] {
        // A file's text becomes the item (big files are refused by the loader).
        const QString path = Dialogs::openFile(&d, QStringLiteral("Otevřít"), Documents::toQtFilter(anyFilter()));
        // An empty path, as from a cancelled dialog, leaves the item as it is. A successful load
        // replaces the item's text rather than adding to it.
        if (path.isEmpty())
            return;
        QString text;
        if (loadTextFile(&d, path, &text))
            if (auto *item = d.widget<RichTextBox>(QStringLiteral("rtbBullets")))
                item->setText(text);
    });
    QObject::connect(li, &QPushButton::clicked, &d, [&d] {
        auto *item = d.widget<RichTextBox>(QStringLiteral("rtbBullets"));
        auto *items = d.widget<RichTextBox>(QStringLiteral("rtbLi"));
        if (!item || !items)
            return;
        // The new line goes in at the items memo's caret or over its selection, indented three
        // spaces. The item memo is then emptied and focused for the next item.
        items->setSelText(QStringLiteral("   <LI>") + d.value(QStringLiteral("rtbBullets")) + QStringLiteral("</LI>") + NL);
        item->setText(QString());
        item->SetFocus();
    });
    return w;
}

} // namespace

TagKit::Spec frmBulletsSpec()
{
    Spec s;
    s.name = QStringLiteral("frmBullets");
    s.caption = QStringLiteral("  HTML odrážkový seznam");
    s.lifetime = Lifetime::Destroyed;
    s.okText = QStringLiteral("&Použít");
    // The two help entries give the two kit help buttons that nameHelpButtons labels UL and OL.
    s.help = {{QStringLiteral("ul.htm"), QStringLiteral("Nápověda <UL>")},
              {QStringLiteral("ol.htm"), QStringLiteral("Nápověda <OL>")}};
    s.fields = {
        custom(QStringLiteral("fraType"), QString(), makeTypes),
        memo(QStringLiteral("rtbBullets"), QStringLiteral("Odrážka:"), 70),
        custom(QStringLiteral("cmdLi"), QStringLiteral(" "), makeItemButtons),
        memo(QStringLiteral("rtbLi"), QStringLiteral("Položky seznamu:"), 110),
        cssClass(9),
        cssStyle(9),
    };
    s.setup = [](TagDialog &d) {
        if (auto *close = d.widget<QPushButton>(QStringLiteral("cmdCancel")))
            close->setText(QStringLiteral("&Zavřít"));
        // The third help button: the program's own page about this dialog.
        auto *help = new QToolButton(&d);
        help->setObjectName(QStringLiteral("cmdHelp3"));
        help->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon::fromTheme(QStringLiteral("help-browser"))));
        // When the theme has neither icon, the button shows "?" instead.
        if (help->icon().isNull())
            help->setText(QStringLiteral("?"));
        help->setToolTip(QStringLiteral("Nápověda"));
        nameHelpButtons(d, {QStringLiteral("UL"), QStringLiteral("OL")});
        if (auto *item = d.widget<RichTextBox>(QStringLiteral("rtbBullets")))
            item->setMaximumHeight(110);
        QObject::connect(help, &QToolButton::clicked, &d,
                         [&d] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("bullets.htm"), &d); });
        d.addBottomWidget(help);
    };
    s.output = [](TagDialog &d) {
        const int type = chosenType(d);
        QString items = d.value(QStringLiteral("rtbLi"));
        // With no items added, the list still gets one empty LI line.
        if (items.isEmpty())
            items = QStringLiteral("   <LI></LI>") + NL;
        // Three pieces: the opening tag with CLASS and STYLE attributes and its ">", then the
        // items, then the closing tag. Indices below 3 are the UL options in Types, so the closing
        // tag matches the opening one.
        return QStringList{QString::fromUtf8(Types[type].opening) + d.attrs(QStringLiteral("CLASS STYLE")) + QLatin1Char('>') + NL,
                           items, QString::fromLatin1(type < 3 ? "</UL" : "</OL") + QLatin1Char('>') + NL};
    };
    return s;
}
