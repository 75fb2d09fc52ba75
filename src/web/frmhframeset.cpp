/*
 * Describes the FRAMESET dialog. Its output opens a FRAMESET with the chosen COLS, ROWS, CLASS and
 * STYLE, then adds two identical empty FRAME lines and a NOFRAMES line, and ends with the
 * selection and </FRAMESET>.
 */
#include "frmhframeset.h"

TagKit::Spec frmHframesetSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHframeset");
    s.caption = QStringLiteral("  FRAMESET");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("frameset.htm")}};
    s.fields = {
        text(QStringLiteral("txtCols"), QStringLiteral("Rámy ve sloupci (např. 30%, 45, *):"), QStringLiteral("COLS")),
        text(QStringLiteral("txtRows"), QStringLiteral("Rámy v řádku (např. 30%, 45, *):"), QStringLiteral("ROWS")),
        cssClass(16),
        cssStyle(16),
    };
    s.output = [](TagDialog &d) {
        const QString nl = QStringLiteral("\r\n");
        // The same empty FRAME line, with FRAMEBORDER 0 and empty NAME and SRC, is used twice.
        const QString frame = QStringLiteral(R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)") + nl;
        // The first step ends before ">" so that the attributes finish the opening tag.
        return QStringList{
            QStringLiteral("<FRAMESET") + d.attrs(QStringLiteral("COLS ROWS CLASS STYLE")),
            QStringLiteral(">") + nl + frame + frame,
            QStringLiteral(R"(   <NOFRAMES>Your web browser support not FRAMES. You click <A HREF="">here</A>.</NOFRAMES>)") + nl
                + d.selection() + QStringLiteral("</FRAMESET>"),
        };
    };
    return s;
}
