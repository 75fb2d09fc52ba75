#include "frmhscript.h"

// Builds the spec for the SCRIPT dialog: language, type, source file, a defer flag, and a memo for
// the script text. Output writes the opening SCRIPT tag and opens an HTML comment. The memo text
// follows when there is any, then the editor's selection, the end of the comment and "</SCRIPT>".
TagKit::Spec frmHscriptSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHscript");
    s.caption = QStringLiteral("  SCRIPT");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("script.htm")}};
    s.minWidth = 520;
    // The language and type boxes are separate lists, each starting on its javascript entry.
    // Choosing in one does not change the other.
    s.fields = {
        combo(QStringLiteral("cboLanguage"), QStringLiteral("Scriptovací jazyk:"), QStringLiteral("LANGUAGE"),
              {QStringLiteral("javascript"), QStringLiteral("jscript"), QStringLiteral("ecmascript"), QStringLiteral("php"),
               QStringLiteral("vbscript")},
              QStringLiteral("javascript")),
        combo(QStringLiteral("cboType"), QStringLiteral("Typ Scriptovacího jazyku:"), QStringLiteral("TYPE"),
              {QStringLiteral("text/javascript"), QStringLiteral("text/jscript"), QStringLiteral("text/ecmascript"),
               QStringLiteral("text/php"), QStringLiteral("text/vbscript")},
              QStringLiteral("text/javascript")),
        address(QStringLiteral("Cesta k souboru se Scriptem:"), QStringLiteral("SRC"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}, scriptFilter()),
        check(QStringLiteral("chkDefer"), QStringLiteral("Pozastavení Scriptu"), QStringLiteral("DEFER")),
        memo(QStringLiteral("rtbScript"), QString(), 140),
    };
    // A filled memo adds one step of its own, followed by CRLF. An empty memo adds no step, so no
    // blank line appears. The selection always comes last, just before " --></SCRIPT>".
    s.output = [](TagDialog &d) {
        const QString nl = QStringLiteral("\r\n");
        QStringList steps{QStringLiteral("<SCRIPT") + d.attrs(QStringLiteral("DEFER LANGUAGE SRC TYPE")),
                          QStringLiteral("><!-- ") + nl};
        const QString script = d.value(QStringLiteral("rtbScript"));
        if (!script.isEmpty())
            steps << script + nl;
        steps << d.selection() + QStringLiteral(" --></SCRIPT>");
        return steps;
    };
    return s;
}
