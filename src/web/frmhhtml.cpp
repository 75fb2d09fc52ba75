/*
 * Describes the HTML dialog, which writes a whole page skeleton around the selection. The first
 * lines are DOCTYPE, HTML, HEAD and TITLE, followed by an optional BGSOUND line and the program's
 * two generator lines. Then come the closing HEAD, a BODY holding the selection, and the closing
 * HTML. setup labels the three help buttons, one for each element.
 */
#include "frmhhtml.h"

#include <QToolButton>

namespace {
// This builds ten DOCTYPE lines, one for each public identifier, in the order shown.
QStringList doctypes()
{
    QStringList l;
    for (const char *dtd : {"-//IETF//DTD HTML 2.0//EN", "-//W3C//DTD HTML 3.2//EN", "-//W3C//DTD HTML 3.2 Final//EN",
                            "-//W3C//DTD HTML 3.2 Draft//EN", "-//W3C//DTD HTML 4.0//EN", "-//W3C//DTD HTML 4.0 Transitional//EN",
                            "-//W3C//DTD HTML 4.0 Frameset//EN", "-//W3C//DTD HTML 4.01//EN",
                            "-//W3C//DTD HTML 4.01 Transitional//EN", "-//W3C//DTD HTML 4.01 Frameset//EN"})
        l << QStringLiteral("<!DOCTYPE HTML PUBLIC \"") + QString::fromLatin1(dtd) + QStringLiteral("\">");
    return l;
}
} // namespace

TagKit::Spec frmHhtmlSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHhtml");
    s.caption = QStringLiteral("  HTML");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("doctype.htm"), QStringLiteral("Nápověda <!DOCTYPE>")},
              {QStringLiteral("title.htm"), QStringLiteral("Nápověda <TITLE>")},
              {QStringLiteral("bgsound.htm"), QStringLiteral("Nápověda <BGSOUND>")}};
    const QStringList types = doctypes();
    s.fields = {
        list(QStringLiteral("cboType"), QStringLiteral("Typ a HTML standard dokumentu:"), QString(), types, types.at(8)),
        text(QStringLiteral("txtTitle"), QStringLiteral("Titulek:")),
        file(QStringLiteral("txtBgSound"), QStringLiteral("Ozvučení na pozadí (pouze v IE):"), QStringLiteral("SRC"), soundFilter(),
             QStringLiteral("cmdBgSound")),
    };
    s.minWidth = 560;
    s.setup = [](TagDialog &d) {
        // Three help buttons side by side: each names its element.
        const char *names[] = {"cmdHelp", "cmdHelp2", "cmdHelp3"};
        const char *texts[] = {"DOCTYPE", "TITLE", "BGSOUND"};
        // A missing help button is skipped. The three arrays pair up by index.
        for (int i = 0; i < 3; ++i)
            if (auto *b = d.widget<QToolButton>(QString::fromLatin1(names[i]))) {
                b->setText(QString::fromLatin1(texts[i]));
                // Text is shown beside the icon when there is one, or on its own when there is no
                // icon.
                b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
            }
    };
    s.output = [](TagDialog &d) {
        const QString nl = QStringLiteral("\r\n");
        // The first step runs from the chosen DOCTYPE through "<HEAD>". The title line always
        // appears, even when the title is empty.
        QStringList steps{d.value(QStringLiteral("cboType")) + nl + QStringLiteral("<HTML>") + nl + QStringLiteral("<HEAD>") + nl,
                          QStringLiteral("   <TITLE>") + d.value(QStringLiteral("txtTitle")) + QStringLiteral("</TITLE>") + nl};
        // BGSOUND is written only when a sound file was given, and it is set to loop forever.
        if (!d.value(QStringLiteral("txtBgSound")).isEmpty())
            steps << QStringLiteral("   <BGSOUND LOOP=\"infinite\"") + d.attrs(QStringLiteral("txtBgSound")) + QStringLiteral(">") + nl;
        // The two generator lines of the page skeleton.
        const QStringList skeleton = Tags::skeletonSteps(Tags::programVersion());
        // QStringList::value gives an empty string for an index that does not exist, so a shorter
        // skeleton adds empty steps here instead of failing.
        steps << skeleton.value(2) << skeleton.value(3);
        steps << QStringLiteral("</HEAD>") + nl + QStringLiteral("<BODY>") + nl + d.selection() + nl + QStringLiteral("</BODY>") + nl
                     + QStringLiteral("</HTML>");
        return steps;
    };
    return s;
}
