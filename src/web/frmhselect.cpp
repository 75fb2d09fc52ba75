/*
 * Builds the dialog spec for a SELECT element, with three tabs of fields for the list, an option
 * group and an option, plus one shared box (rtbSelect) where groups and options are collected.
 * setup moves that box out of the last tab into a row below the tab widget and adds two checkable
 * toggles beside it. Pressing a toggle inserts an opening tag, built from the fields of its tab,
 * at the box's cursor, and releasing it inserts the closing tag. prepare brings the tab matching
 * the command to the front. output wraps the collected text in a SELECT element built from the
 * first tab's fields.
 */
#include "frmhselect.h"

#include "platform/richtextbox.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace TagKit;

namespace {
// Every generated line ends with a carriage return and line feed, so the collected list and the
// output use Windows line breaks.
const QString NL = QStringLiteral("\r\n");

// A toggle of the collected list: pressed while its element is open.
QPushButton *toggle(TagDialog &d, const QString &name, const QString &caption)
{
    // Parented to the dialog, so the button is deleted with it.
    auto *b = new QPushButton(caption, &d);
    b->setObjectName(name);
    // Checkable, so toggled() reports true on the press that opens the element and false on the
    // one that closes it.
    b->setCheckable(true);
    // Without this, a focused toggle could become the default button and be pressed by Enter typed
    // in a field.
    b->setAutoDefault(false);
    return b;
}

// Several help buttons side by side: each also names its element.
void nameHelpButtons(TagKit::TagDialog &d, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        // The first button keeps the plain name and the later ones are numbered from 2, so the
        // three texts go to cmdHelp, cmdHelp2 and cmdHelp3. A name with no matching button is
        // skipped.
        const QString name = i == 0 ? QStringLiteral("cmdHelp") : QStringLiteral("cmdHelp%1").arg(i + 1);
        if (auto *b = d.widget<QToolButton>(name)) {
            b->setText(texts.at(i));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
}

// Hands the text to the box's setSelText at its cursor and gives the box focus, so the next
// toggle's text lands after it. If the box is not found, nothing happens.
void insertIntoList(TagDialog &d, const QString &text)
{
    if (auto *list = d.widget<RichTextBox>(QStringLiteral("rtbSelect"))) {
        list->setSelText(text);
        list->SetFocus();
    }
}

} // namespace

TagKit::Spec frmHselectSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHselect");
    s.caption = QStringLiteral("  SELECT");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("select.htm"), QStringLiteral("Nápověda <SELECT>")},
              {QStringLiteral("optgroup.htm"), QStringLiteral("Nápověda <OPTGROUP>")},
              {QStringLiteral("option.htm"), QStringLiteral("Nápověda <OPTION>")}};
    // The tab order here fixes the indices that prepare uses: 0 for the list, 1 for the group and
    // 2 for the option.
    s.fields = {
        tab(QStringLiteral("Roletka")),
        text(QStringLiteral("txtName"), QStringLiteral("Jméno roletky:"), QStringLiteral("NAME")),
        text(QStringLiteral("txtId"), QStringLiteral("Identifikátor ID:"), QStringLiteral("ID")),
        number(QStringLiteral("txtSize"), QStringLiteral("Počet zobrazených položek:"), QStringLiteral("SIZE")),
        check(QStringLiteral("chkMultiple"), QStringLiteral("Výběr více položek najednou"), QStringLiteral("MULTIPLE")),
        cssClass(11),
        cssStyle(11),
        tab(QStringLiteral("Skupina položek")),
        text(QStringLiteral("txtLabel"), QStringLiteral("Štítek:"), QStringLiteral("LABEL")),
        cssClass(12, QStringLiteral("txtGroupClass")),
        cssStyle(12, QStringLiteral("txtGroupStyle")),
        tab(QStringLiteral("Položka")),
        text(QStringLiteral("txtValue"), QStringLiteral("Odeslaná hodnota:"), QStringLiteral("VALUE")),
        text(QStringLiteral("txtOptionLabel"), QStringLiteral("Štítek:"), QStringLiteral("LABEL")),
        check(QStringLiteral("chkSelected"), QStringLiteral("Výchozí položka (pouze jednou)"), QStringLiteral("SELECTED")),
        cssClass(13, QStringLiteral("txtOptionClass")),
        cssStyle(13, QStringLiteral("txtOptionStyle")),
        memo(QStringLiteral("rtbSelect"), QString(), 120),
    };
    s.setup = [](TagDialog &d) {
        nameHelpButtons(d, {QStringLiteral("SELECT"), QStringLiteral("OPTGROUP"), QStringLiteral("OPTION")});
        // The collected list lies below the tabs, seen from every tab, with its two toggles.
        auto *list = d.widget<RichTextBox>(QStringLiteral("rtbSelect"));
        auto *tabs = d.findChild<QTabWidget *>();
        auto *main = qobject_cast<QBoxLayout *>(d.layout());
        // If any piece is missing, the box stays on the last tab and no toggles are created.
        if (!list || !tabs || !main)
            return;
        auto *row = new QHBoxLayout;
        row->addWidget(list, 1);   // takes it out of the last tab
        auto *buttons = new QVBoxLayout;
        QPushButton *group = toggle(d, QStringLiteral("chkGroup"), QStringLiteral("<OPTGROUP>"));
        QPushButton *option = toggle(d, QStringLiteral("chkOption"), QStringLiteral("<OPTION>"));
        buttons->addWidget(group);
        buttons->addWidget(option);
        buttons->addStretch(1);
        row->addLayout(buttons);
        // Inserted just after the tab widget with stretch 1, so the list grows when the dialog is
        // resized.
        main->insertLayout(main->indexOf(tabs) + 1, row, 1);
        // The box came from a tab page that was not in front and may still be hidden.
        list->show();

        // The two toggles are independent, so the order of closing OPTION and OPTGROUP tags is
        // left to the user. Capturing d by reference is sound because the connection's context is
        // d itself.
        QObject::connect(group, &QPushButton::toggled, &d, [&d](bool open) {
            insertIntoList(d, open ? QStringLiteral("<OPTGROUP") + d.attrs(QStringLiteral("txtLabel! txtGroupClass txtGroupStyle"))
                                         + QLatin1Char('>') + NL
                                   : QStringLiteral("</OPTGROUP>") + NL);
        });
        QObject::connect(option, &QPushButton::toggled, &d, [&d](bool open) {
            // The opening OPTION is indented and has no line break, so the option text typed next
            // stays on the same line before its closing tag.
            insertIntoList(d, open ? QStringLiteral("   <OPTION")
                                         + d.attrs(QStringLiteral("txtOptionLabel txtValue chkSelected txtOptionClass txtOptionStyle"))
                                         + QLatin1Char('>')
                                   : QStringLiteral("</OPTION>") + NL);
        });
    };
    // Any command other than the two named ones shows the first tab.
    s.prepare = [](TagDialog &d, const Tags::TagCommand &cmd) {
        // The OPTGROUP and OPTION commands open their own tab.
        auto *tabs = d.findChild<QTabWidget *>();
        if (!tabs)
            return;
        if (cmd.id == QLatin1String("mHFSoptgroup"))
            tabs->setCurrentIndex(1);
        else if (cmd.id == QLatin1String("mHFSoption"))
            tabs->setCurrentIndex(2);
        else
            tabs->setCurrentIndex(0);
    };
    // Returns three parts: the opening SELECT line, the collected text and the closing tag. With
    // nothing collected, the middle part is empty.
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<SELECT") + d.attrs(QStringLiteral("txtName! txtId txtSize chkMultiple txtClass txtStyle"))
                               + QLatin1Char('>') + NL,
                           d.value(QStringLiteral("rtbSelect")), QStringLiteral("</SELECT>")};
    };
    return s;
}
