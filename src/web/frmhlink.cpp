/*
 * Builds the spec for the LINK dialog: an address, media, relation, MIME type and target. It has
 * no output step. Instead, apply writes the finished tag through frmHheadLine, which receives the
 * tag pieces and the editor, and refuses to write anything when neither an address nor a target is
 * given.
 */
#include "frmhlink.h"
#include "frmhbase.h"

TagKit::Spec frmHlinkSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHlink");
    s.caption = QStringLiteral("  LINK");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("link.htm")}};
    // The relation box starts on "stylesheet" and the type box on "text/css", so a fresh dialog is
    // ready to link a style sheet.
    s.fields = {
        address(QStringLiteral("URL adresa k spojení:"), QStringLiteral("HREF"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}),
        list(QStringLiteral("cboMedia"), QStringLiteral("Zobrazení na médiích:"), QStringLiteral("MEDIA"),
             {QString(), QStringLiteral("all"), QStringLiteral("aural"), QStringLiteral("braille"), QStringLiteral("handheld"),
              QStringLiteral("print"), QStringLiteral("projection"), QStringLiteral("screen"), QStringLiteral("tv"),
              QStringLiteral("tty")}),
        combo(QStringLiteral("cboRel"), QStringLiteral("Vztah spojení (REL):"), QStringLiteral("REL"),
              {QString(), QStringLiteral("alternate"), QStringLiteral("appendix"), QStringLiteral("bookmark"),
               QStringLiteral("chapter"), QStringLiteral("contents"), QStringLiteral("copyright"), QStringLiteral("glossary"),
               QStringLiteral("help"), QStringLiteral("index"), QStringLiteral("next"), QStringLiteral("prev"),
               QStringLiteral("previous"), QStringLiteral("start"), QStringLiteral("section"), QStringLiteral("stylesheet"),
               QStringLiteral("subsection")},
              QStringLiteral("stylesheet")),
        mime(QStringLiteral("cboType"), QStringLiteral("Typ soboru k spojení:"), QStringLiteral("TYPE"), false,
             QStringLiteral("text/css")),
        target(),
    };
    // Returns false, leaving the document untouched, when both what frmHaddressOnly reads from
    // "cboUrl" and the TARGET value are empty. A target alone is enough to continue.
    s.apply = [](TagDialog &d, Tags::TagEditor &ed) {
        if (frmHaddressOnly(d, QStringLiteral("cboUrl")).isEmpty() && d.value(QStringLiteral("TARGET")).isEmpty())
            return false;
        // The opening text, the attributes and the closing ">" are passed as three separate
        // pieces. Whatever frmHheadLine returns becomes the result of apply.
        return frmHheadLine(ed, {QStringLiteral("   <LINK"), d.attrs(QStringLiteral("HREF! MEDIA REL! TARGET TYPE!")),
                                 QStringLiteral(">")});
    };
    return s;
}
