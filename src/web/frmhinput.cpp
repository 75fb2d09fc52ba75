/*
 * Builds the spec for the INPUT dialog: general attribute fields, then three titled groups whose
 * fields only suit some input types, and a single output step that writes the INPUT tag. Setup
 * first gives those group boxes the object names that showTypeGroups looks up, then connects the
 * type box so each change of its text runs showTypeGroups again. Prepare may take the type from an
 * INPUT command and runs showTypeGroups once more. showTypeGroups hides every group together with
 * the accept box and its label, shows only what the chosen type needs, and resizes the dialog on
 * the next event-loop turn.
 */
#include "frmhinput.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace TagKit;

namespace {

// Each group title is used twice: as the group() title in the fields and as the text setup
// compares against QGroupBox::title(). Both uses read the same constant, so they cannot drift
// apart.
const QString FileTextPassword = QStringLiteral("Textové pole, heslo a soubor");
const QString CheckRadio = QStringLiteral("Zatržítko a přepínač");
const QString Image = QStringLiteral("Obrázek");
// Serves as the label of the ACCEPT mime field and as the text showTypeGroups searches for to find
// that field's label.
const QString AcceptLabel = QStringLiteral("Akceptované typy souboru:");

// Yields 27 entries. The first is an empty entry, so having no access key is a choice; it is
// followed by the letters A to Z.
QStringList accessKeys()
{
    QStringList keys{QString()};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QLatin1Char(c));
    return keys;
}

// Returns null when no group box carries that object name yet. Every caller tests the pointer
// before using it.
QGroupBox *groupNamed(TagDialog &d, const QString &objectName) { return d.widget<QGroupBox>(objectName); }

// Shows the group of fields that belongs to the type; hides the others.
void showTypeGroups(TagDialog &d, const QString &type)
{
    // These names only exist after setup has renamed the boxes by their titles. Before that, all
    // three lookups return null and only the accept widgets are affected.
    QGroupBox *ftp = groupNamed(d, QStringLiteral("frFileTextPassword"));
    QGroupBox *cr = groupNamed(d, QStringLiteral("frCheckRadio"));
    QGroupBox *img = groupNamed(d, QStringLiteral("frImage"));
    QWidget *accept = d.widget<QWidget>(QStringLiteral("cboAccept"));
    // The label is found either by its text or by having the accept box as its buddy. When several
    // labels match, the last one in the loop wins.
    QLabel *acceptLabel = nullptr;
    for (QLabel *l : d.findChildren<QLabel *>())
        if (l->text() == AcceptLabel || (accept && l->buddy() == accept))
            acceptLabel = l;

    // Hiding everything first means a switch, say from "file" to "text", does not leave the accept
    // box visible.
    for (QWidget *w : {static_cast<QWidget *>(ftp), static_cast<QWidget *>(cr), static_cast<QWidget *>(img), accept,
                       static_cast<QWidget *>(acceptLabel)})
        if (w)
            w->hide();
    auto show = [](QWidget *w) {
        if (w)
            w->show();
    };
    // The types button, hidden, reset, submit, and any typed text match no branch, so all groups
    // stay hidden for them.
    if (type == QLatin1String("text") || type == QLatin1String("password")) {
        show(ftp);
    } else if (type == QLatin1String("file")) {
        // "file" shares the text/password group. The accept box lies inside that same group, which
        // is why it is hidden and shown separately from the group itself.
        show(ftp);
        show(accept);
        show(acceptLabel);
    } else if (type == QLatin1String("checkbox") || type == QLatin1String("radio")) {
        show(cr);
    } else if (type == QLatin1String("image")) {
        show(img);
    }
    // The window follows the groups shown (once the layout has taken the change).
    QPointer<TagDialog> guard(&d);
    QTimer::singleShot(0, &d, [guard] {
        if (guard)
            guard->adjustSize();
    });
}

} // namespace

TagKit::Spec frmHinputSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHinput");
    s.caption = QStringLiteral("  INPUT");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("input.htm")}};
    // The group() and endGroup() pairs bracket the fields of each titled frame. The type list
    // starts on "text", so a fresh dialog shows the text/password group.
    s.fields = {
        text(QStringLiteral("txtName"), QStringLiteral("Jméno pole:"), QStringLiteral("NAME")),
        text(QStringLiteral("txtId"), QStringLiteral("Identifikátor ID:"), QStringLiteral("ID")),
        text(QStringLiteral("txtValue"), QStringLiteral("Hodnota pole:"), QStringLiteral("VALUE")),
        text(QStringLiteral("txtTitle"), QStringLiteral("Popisek:"), QStringLiteral("TITLE")),
        list(QStringLiteral("cboType"), QStringLiteral("Typ pole:"), QStringLiteral("TYPE"),
             {QStringLiteral("button"), QStringLiteral("checkbox"), QStringLiteral("file"), QStringLiteral("hidden"),
              QStringLiteral("image"), QStringLiteral("password"), QStringLiteral("radio"), QStringLiteral("reset"),
              QStringLiteral("submit"), QStringLiteral("text")},
             QStringLiteral("text")),
        check(QStringLiteral("chkDisabled"), QStringLiteral("Zneaktivování pole"), QStringLiteral("DISABLED")),
        combo(QStringLiteral("cboAccesskey"), QStringLiteral("Klávesová zkratka (Alt+znak):"), QStringLiteral("ACCESSKEY"),
              accessKeys()),
        number(QStringLiteral("txtTabindex"), QStringLiteral("Tabelační pozice:"), QStringLiteral("TABINDEX")),
        cssClass(10),
        cssStyle(10),
        group(FileTextPassword),
        number(QStringLiteral("txtMaxlength"), QStringLiteral("Maximální počet znaků v poli:"), QStringLiteral("MAXLENGTH")),
        number(QStringLiteral("txtSize"), QStringLiteral("Velikost (délka) pole:"), QStringLiteral("SIZE")),
        mime(QStringLiteral("cboAccept"), AcceptLabel, QStringLiteral("ACCEPT"), false),
        endGroup(),
        group(CheckRadio),
        check(QStringLiteral("chkChecked"), QStringLiteral("Zatržení pole"), QStringLiteral("CHECKED")),
        endGroup(),
        group(Image),
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání:"), QStringLiteral("ALIGN"),
              {QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right"),
               QStringLiteral("top")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Alternativní text:"), QStringLiteral("ALT")),
        address(QStringLiteral("URL adresa k obrázku:"), QStringLiteral("SRC"), {QString(), QStringLiteral("http://")},
                imageFilter()),
        endGroup(),
    };
    s.setup = [](TagDialog &d) {
        // The frames carry the names the type rule knows them by.
        for (QGroupBox *g : d.findChildren<QGroupBox *>()) {
            // Only an exact title match renames a box. A changed title constant updates both sides
            // at once, but a box with a different title keeps its old name.
            if (g->title() == FileTextPassword)
                g->setObjectName(QStringLiteral("frFileTextPassword"));
            else if (g->title() == CheckRadio)
                g->setObjectName(QStringLiteral("frCheckRadio"));
            else if (g->title() == Image)
                g->setObjectName(QStringLiteral("frImage"));
        }
        // The alignment box starts empty although its list has no empty entry.
        if (auto *align = d.widget<QComboBox>(QStringLiteral("cboAlign")))
            align->setCurrentText(QString());
        // The connection comes first and the direct call follows, so the groups match the starting
        // type even though no change signal has fired yet.
        if (auto *type = d.widget<QComboBox>(QStringLiteral("cboType"))) {
            // The lambda captures the dialog by reference. Because the connection's context object
            // is the dialog, the connection ends when the dialog is destroyed.
            QObject::connect(type, &QComboBox::currentTextChanged, &d, [&d](const QString &t) { showTypeGroups(d, t); });
            showTypeGroups(d, type->currentText());
        }
    };
    // An INPUT command supplies its argument as the type. Any other command leaves the type empty.
    s.prepare = [](TagDialog &d, const Tags::TagCommand &cmd) {
        // Opened by an INPUT command: its type, and the type's fields.
        QString type = cmd.kind == Tags::Kind::Input ? cmd.arg : QString();
        auto *box = d.widget<QComboBox>(QStringLiteral("cboType"));
        if (!box)
            return;
        // A type that is not in the list is ignored, and the box keeps its current text.
        if (!type.isEmpty() && box->findText(type) >= 0)
            box->setCurrentText(type);
        // setCurrentText emits no currentTextChanged when the text is unchanged, so this explicit
        // call is still needed to bring the groups in line.
        showTypeGroups(d, box->currentText());
    };
    // The output is a single step, the whole INPUT tag, built from the listed attribute names.
    s.output = [](TagDialog &d) {
        return QStringList{
            QStringLiteral("   <INPUT")
            + d.attrs(QStringLiteral(
                "ACCESSKEY ACCEPT ALIGN ALT CHECKED CLASS DISABLED ID MAXLENGTH NAME SIZE SRC STYLE TABINDEX TITLE TYPE VALUE"))
            + QLatin1Char('>')};
    };
    return s;
}
