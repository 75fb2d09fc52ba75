/*
 * Builds the modal tag dialogs of the web editor from declarative Specs: the field makers turn a
 * list of Field records into labelled widgets, on one page or on tabs, and each dialog reads and
 * writes those widgets by field name or attribute name. On OK a dialog turns its fields into
 * attribute text and inserts steps into the active document's editor through RtbEditor, inside one
 * change group. A file-static registry holds the Spec factories, one live dialog per name for
 * reuse, every dialog made (for style and class deliveries) and the names handed to
 * Tags::registerDialog. registerAll must run before the catalogue can open these dialogs;
 * destroying its context object unregisters them and deletes the live ones, and runOn fills and
 * applies a dialog without showing it.
 */
#include "tagdialogkit.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/filecommands.h"
#include "editcombo.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace TagKit {

// ---- filters and lists -----------------------------------------------------

QString pageFilter()
{
    // Pairs of description and patterns joined by "|", the patterns of one pair separated by ";";
    // browse hands such a string to Documents::toQtFilter before any file dialog sees it.
    return QStringLiteral(
        "Všechny soubory (*.*)|*.*|ASP (.asa, .asp)|*.asa;*.asp|CGI+Perl (.cgi,.pl)|*.cgi;*.pl|"
        "DHTML (.dhtml,.shtml,.xhtml)|*.dhtml;*.shtml;*.xhtml|HTML (.css,.htm,.html)|*.css;*.htm;*.html|"
        "PHP (.php,.php3,.phtml,.inc)|*.php;*.php3;*.phtml;*.inc|Script (.js,.vb,.vbs)|*.js;*.vb;*.vbs|"
        "SQL (.sql)|*.sql|VRML (.wrl)|*.wrl|XML (.dtd,.xml,.xsl)|*.dtd;*.xml;*.xsl");
}

QString scriptFilter()
{
    return QStringLiteral("Všechny soubory (*.*)|*.*|PHP (.php,.php3,.phtml,.inc)|*.php;*.php3;*.phtml;*.inc|"
                          "Script (.js,.vb,.vbs)|*.js;*.vb;*.vbs");
}

QString imageFilter()
{
    // Here the specific types come first and the catch-all pair last, the reverse of the page and
    // script filters.
    return QStringLiteral("Internetové obrázky (*.gif, *.jpg, *.png)|*.gif;*.jpg;*.png|GIF soubor (*.gif)|*.gif|"
                          "JPG soubor (*.jpg)|*.jpg|PNG soubor (*.png)|*.png|Všechny soubory (*.*)|*.*");
}

QString soundFilter()
{
    return QStringLiteral("AU zvuk (*.au)|*.au|Midi zvuk (*.mid)|*.mid|MP3 zvuk (*.mp3)|*.mp3|"
                          "Wave zvuk (*.wav)|*.wav|Všechny soubory (*.*)|*.*");
}

QString anyFilter() { return QStringLiteral("Všechny soubory (*.*)|*.*"); }

// Splits a comma-joined list and trims each piece, skipping empty pieces; "a, b,,c" gives {"",
// "a", "b", "c"}.
static QStringList splitTypes(const char *joined)
{
    // The leading empty entry lets a mime field whose initial is empty find index 0 in buildField
    // and show no type.
    QStringList out{QString()};
    for (const QString &t : QString::fromLatin1(joined).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << t.trimmed();
    return out;
}

const QStringList &mimeShort()
{
    // Built once on the first call and kept for the program's life; callers get a reference, and
    // combo() copies it into the field's choices.
    static const QStringList l = splitTypes(
        "application/activemessage,application/applefile,application/atomicmail,application/batch-smtp,"
        "application/beep+xml,application/cals-1840,application/cybercash,application/dca-rft,application/dvcs,"
        "application/eshop,application/http,application/hyperstudio,application/Index,application/Index.cmd,"
        "application/Index.response,application/Index.obj,application/Index.vnd,application/mac-binhex40,"
        "application/macwriteii,application/mathematica,application/msword,application/news-message-id,"
        "application/news-transmission,application/oda,application/pdf,application/postscript,"
        "application/remote-printing,application/rtf,application/sgml,application/sgml-open-catalog,"
        "application/vnd.audiograph,application/vnd.cybank,application/vnd.eudora.data,application/vnd.httphone,"
        "application/vnd.mozilla.xul+xml,application/vnd.ms-excel,application/vnd.ms-lrm,"
        "application/vnd.ms-powerpoint,application/vnd.ms-project,application/vnd.ms-tnef,application/vnd.ms-works,"
        "application/vnd.musician,application/vnd.palm,application/vnd.seemail,application/vnd.svd,"
        "application/vnd.visio,application/vnd.wap.sic,application/vnd.wap.slc,application/vnd.wap.wbxml,"
        "application/vnd.wap.wmlc,application/vnd.wap.wmlscriptc,application/vnd.webturbo,application/vnd.xara,"
        "application/wordperfect5.1,application/x-netcdf,application/x-textinfo,application/x-troff,"
        "application/x-troff-man,application/x-troff-me,application/x-troff-ms,application/x-wais-source,"
        "application/xml,application/xml-dtd,application/xml-external-parsed-entity,application/zip,audio/basic,"
        "audio/mpeg,audio/telephone-event,audio/tone,audio/vnd.qcelp,audio/vnd.vmx.cvsd,audio/x-aiff,audio/x-wav,"
        "audio/x-mp3,audio/x-mid,image/cgm,image/gif,image/ief,image/jpeg,image/png,image/tiff,image/vnd.dwg,"
        "image/vnd.dxf,image/vnd.fpx,image/vnd.mix,image/vnd.svf,image/vnd.wap.wbmp,image/x-cmu-raster,"
        "image/x-portable-anymap,image/x-portable-bitmap,image/x-portable-graymap,image/x-portable-pixmap,"
        "image/x-rgb,image/x-xbitmap,image/x-xpixmap,image/x-xwindowdump,text/calendar,text/css,text/ecmascript,"
        "text/enriched,text/html,text/jscript,text/javascript,text/plain,text/prs.lines.tag,text/rfc822-headers,"
        "text/richtext,text/rtf,text/sgml,text/tab-separated-values,text/vbs,text/vbscript,text/vnd.abc,"
        "text/vnd.curl,text/vnd.DMClientScript,text/vnd.ms-mediapackage,text/vnd.wap.si,text/vnd.wap.sl,"
        "text/vnd.wap.wml,text/vnd.wap.wmlscript,text/x-setext,text/xml,text/xml-external-parsed-entity,"
        "video/quicktime,video/MP4V-ES,video/mpeg,video/pointer,video/vnd.mpegurl,video/x-msvideo,"
        "video/x-sgi-movie");
    return l;
}

const QStringList &mimeLong()
{
    // The list mime() uses when longList is true; its entries are not a simple superset of
    // mimeShort and keep their case as written.
    static const QStringList l = splitTypes(
        "application/activemessage,application/applefile,application/atomicmail,application/commonground,"
        "application/cybercash,application/eshop,application/http,application/hyperstudio,application/index,"
        "application/index.cmd,application/index.response,application/index.obj,application/index.vnd,"
        "application/ipp,application/isup,application/mac-binhex40,application/macwriteii,application/marc,"
        "application/mathematica,application/msword,application/news-message-id,application/news-transmission,"
        "application/octet-stream,application/oda,application/pdf,application/pgp-encrypted,"
        "application/pgp-signature,application/pgp-keys,application/postscript,application/remote-printing,"
        "application/rtf,application/sgml,application/sgml-open-catalog,application/timestamp-query,"
        "application/timestamp-reply,application/vnd.accpac.simply.aso,"
        "application/vnd.anser-web-funds-transfer-initiation,application/vnd.anser-web-certificate-issue-initiation,"
        "application/vnd.audiograph,application/vnd.businessobjects,application/vnd.canon-lips,"
        "application/vnd.canon-cpdl,application/vnd.commonspace,application/vnd.comsocaller,"
        "application/vnd.contact.cmsg,application/vnd.ctc-posml,application/vnd.cups-raster,"
        "application/vnd.cups-postscript,application/vnd.cups-raw,application/vnd.cybank,application/vnd.dpgraph,"
        "application/vnd.dxr,application/vnd.ecdis-update,application/vnd.ecowin.chart,"
        "application/vnd.ecowin.filerequest,application/vnd.ecowin.fileupdate,application/vnd.ecowin.series,"
        "application/vnd.ecowin.seriesrequest,application/vnd.ecowin.seriesupdate,application/vnd.enliven,"
        "application/vnd.epson.esf,application/vnd.epson.msf,application/vnd.epson.quickanime,"
        "application/vnd.epson.salt,application/vnd.epson.ssf,application/vnd.ericsson.quickcall,"
        "application/vnd.eudora.data,application/vnd.fdf,application/vnd.framemaker,application/vnd.fujitsu.oasys,"
        "application/vnd.fujitsu.oasys2,application/vnd.fujitsu.oasys3,application/vnd.fujitsu.oasysgp,"
        "application/vnd.fujitsu.oasysprs,application/vnd.fujixerox.ddd,application/vnd.fujixerox.docuworks,"
        "application/vnd.fujixerox.docuworks.binder,application/vnd.hp-DPGL,application/vnd.hp-hpid,"
        "application/vnd.hp-hps,application/vnd.hp-PCL,application/vnd.hp-PCLXL,application/vnd.httphone,"
        "application/vnd.ibm.afplinedata,application/vnd.ibm.MiniPay,application/vnd.ibm.modcap,"
        "application/vnd.informix-visionary,application/vnd.lotus-1-2-3,application/vnd.lotus-approach,"
        "application/vnd.lotus-freelance,application/vnd.lotus-notes,application/vnd.lotus-organizer,"
        "application/vnd.lotus-screencam,application/vnd.lotus-wordpro,application/vnd.mcd,"
        "application/vnd.mediastation.cdkey,application/vnd.mitsubishi.misty-guard.trustweb,"
        "application/vnd.motorola.flexsuite,application/vnd.motorola.flexsuite.adsi,"
        "application/vnd.motorola.flexsuite.fis,application/vnd.motorola.flexsuite.gotap,"
        "application/vnd.motorola.flexsuite.kmr,application/vnd.motorola.flexsuite.ttc,"
        "application/vnd.motorola.flexsuite.wem,application/vnd.mozilla.xul+xml,application/vnd.ms-asf,"
        "application/vnd.ms-artgalry,application/vnd.ms-excel,application/vnd.ms-lrm,application/vnd.ms-powerpoint,"
        "application/vnd.ms-project,application/vnd.ms-tnef,application/vnd.ms-works,application/vnd.mseq,"
        "application/vnd.msign,application/vnd.music-niff,application/vnd.musician,application/vnd.netfpx,"
        "application/vnd.palm,application/vnd.pg.format,application/vnd.pg.osasli,application/vnd.powerbuilder6,"
        "application/vnd.powerbuilder6-s,application/vnd.powerbuilder7,application/vnd.powerbuilder7-s,"
        "application/vnd.powerbuilder75,application/vnd.powerbuilder75-s,application/vnd.previewsystems.box,"
        "application/vnd.pwg-xhtml-print+xml,application/vnd.s3sms,application/vnd.seemail,"
        "application/vnd.street-stream,application/vnd.svd,application/vnd.vectorworks,"
        "application/vnd.vidsoft.vidconference,application/vnd.visio,application/vnd.vividence.scriptfile,"
        "application/vnd.wap.sic,application/vnd.wap.slc,application/vnd.wap.wbxml,application/vnd.wap.wmlc,"
        "application/vnd.wap.wmlscriptc,application/vnd.webturbo,application/vnd.wrq-hp3000-labelled,"
        "application/vnd.xfdl,application/vnd.xara,application/wordperfect5.1,application/x400-bp,"
        "application/x-netcdf,application/x-textinfo,application/x-troff,application/x-troff-man,"
        "application/x-troff-me,application/x-troff-ms,application/x-wais-source,application/xml,"
        "application/xml-dtd,application/xml-external-parsed-entity,application/zip,audio/basic,"
        "audio/mpa-robust,audio/mpeg,audio/telephone-event,audio/tone,audio/vnd.cisco.nse,"
        "audio/vnd.digital-winds,audio/vnd.lucent.voice,audio/vnd.nortel.vbk,audio/vnd.nuera.ecelp4800,"
        "audio/vnd.nuera.ecelp7470,audio/vnd.nuera.ecelp9600,audio/vnd.octel.sbc,audio/vnd.qcelp,"
        "audio/vnd.rhetorex.32kadpcm,audio/vnd.vmx.cvsd,audio/x-aiff,audio/x-wav,audio/x-mp3,audio/x-mid,"
        "image/cgm,image/g3fax,image/gif,image/ief,image/jpeg,image/png,image/tiff,image/vnd.dwg,image/vnd.dxf,"
        "image/vnd.fpx,image/vnd.fst,image/vnd.fujixerox.edmics-mmr,image/vnd.fujixerox.edmics-rlc,"
        "image/vnd.mix,image/vnd.svf,image/vnd.wap.wbmp,image/vnd.xiff,image/x-cmu-raster,"
        "image/x-portable-anymap,image/x-portable-bitmap,image/x-portable-graymap,image/x-portable-pixmap,"
        "image/x-rgb,image/x-xbitmap,image/x-xpixmap,image/x-xwindowdump,text/calendar,text/css,"
        "text/directory,text/ecmascript,text/enriched,text/html,text/jscript,text/javascript,text/parityfec,"
        "text/plain,text/prs.lines.tag,text/rfc822-headers,text/richtext,text/rtf,text/sgml,"
        "text/tab-separated-values,text/uri-list,text/vbs,text/vbscript,text/vnd.abc,text/vnd.curl,"
        "text/vnd.DMClientScript,text/vnd.fmi.flexstor,text/vnd.fly,text/vnd.in3d.3dml,text/vnd.in3d.spot,"
        "text/vnd.IPTC.NewsML,text/vnd.IPTC.NITF,text/vnd.latex-z,text/vnd.motorola.reflex,"
        "text/vnd.ms-mediapackage,text/vnd.wap.si,text/vnd.wap.sl,text/vnd.wap.wml,text/vnd.wap.wmlscript,"
        "text/x-setext,text/xml,text/xml-external-parsed-entity,video/quicktime,video/MP4V-ES,video/mpeg,"
        "video/parityfec,video/pointer,video/vnd.fvt,video/vnd.motorola.video,video/vnd.motorola.videop,"
        "video/vnd.mpegurl,video/vnd.nokia.interleaved-multimedia,video/vnd.vivo,video/x-msvideo,"
        "video/x-sgi-movie");
    return l;
}

// ---- field makers ----------------------------------------------------------

static Field make(FieldKind k, const QString &name, const QString &label, const QString &attr)
{
    // Only these four members are set; every other member keeps Field's default until the specific
    // maker fills it.
    Field f;
    f.kind = k;
    f.name = name;
    f.label = label;
    f.attr = attr;
    return f;
}

Field text(const QString &name, const QString &label, const QString &attr, const QString &initial)
{
    Field f = make(FieldKind::Text, name, label, attr);
    f.initial = initial;
    return f;
}

Field number(const QString &name, const QString &label, const QString &attr, const QString &initial,
             const QString &allowed)
{
    Field f = make(FieldKind::Number, name, label, attr);
    f.initial = initial;
    f.allowed = allowed;
    return f;
}

Field combo(const QString &name, const QString &label, const QString &attr, const QStringList &choices,
            const QString &initial)
{
    Field f = make(FieldKind::Combo, name, label, attr);
    f.choices = choices;
    f.initial = initial;
    return f;
}

Field list(const QString &name, const QString &label, const QString &attr, const QStringList &choices,
           const QString &initial)
{
    // A List is a Combo in every member but its kind, which buildField reads to make the box
    // non-editable.
    Field f = combo(name, label, attr, choices, initial);
    f.kind = FieldKind::List;
    return f;
}

Field check(const QString &name, const QString &label, const QString &word)
{
    // The word is written bare by flag(); initial stays empty, so buildField starts the box
    // unchecked.
    return make(FieldKind::Check, name, label, word);
}

Field address(const QString &label, const QString &attr, const QStringList &schemes, const QString &filter,
              const QString &scheme, const QString &url, const QString &button)
{
    // The url argument becomes the field's name, i.e. the object name of the address combo; scheme
    // names the scheme combo and is a second key that fieldFor, value and setValue accept.
    Field f = make(FieldKind::Address, url, label, attr);
    f.choices = schemes;
    f.filter = filter;
    f.scheme = scheme;
    f.button = button;
    f.tooltip = QStringLiteral("Procházet");
    return f;
}

Field target(const QString &label)
{
    // Every Target field gets the same name and attribute; buildField adds a companion line edit
    // named "txtTarget", so a dialog can hold only one such field meaningfully.
    Field f = make(FieldKind::Target, QStringLiteral("cboTarget"), label, QStringLiteral("TARGET"));
    // The first, empty choice lets the box show no target; the txtTarget handlers reset it to
    // index 0.
    f.choices = {QString(), QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"),
                 QStringLiteral("_top")};
    return f;
}

Field color(const QString &name, const QString &label, const QString &attr, const QString &swatch)
{
    Field f = make(FieldKind::Color, name, label, attr);
    f.swatch = swatch;
    // The button name swaps a three-letter prefix for "cmd": "txtColor" gives "cmdColor", so names
    // are expected to carry such a prefix.
    f.button = QStringLiteral("cmd") + name.mid(3);
    return f;
}

Field file(const QString &name, const QString &label, const QString &attr, const QString &filter,
           const QString &button)
{
    Field f = make(FieldKind::File, name, label, attr);
    f.filter = filter;
    f.button = button;
    f.tooltip = QStringLiteral("Procházet");
    return f;
}

Field memo(const QString &name, const QString &label, int minHeight)
{
    // A Memo has no attribute, so attrs() never writes it; an output callback reads it through
    // value().
    Field f = make(FieldKind::Memo, name, label, QString());
    f.minHeight = minHeight;
    return f;
}

Field cssClass(int target, const QString &name, const QString &label)
{
    // The target number travels to the class editor and comes back through receive(), which
    // matches on it to find this field.
    Field f = make(FieldKind::Class, name, label, QStringLiteral("CLASS"));
    f.target = target;
    f.button = QStringLiteral("cmd") + name.mid(3);
    return f;
}

Field cssStyle(int target, const QString &name, const QString &label)
{
    Field f = make(FieldKind::Style, name, label, QStringLiteral("STYLE"));
    f.target = target;
    // Same naming rule as colour buttons: "txtStyle" gives the button "cmdStyle", which
    // refreshButtons looks up by that name.
    f.button = QStringLiteral("cmd") + name.mid(3);
    return f;
}

Field mime(const QString &name, const QString &label, const QString &attr, bool longList, const QString &initial)
{
    // Chooses between the two static lists; both begin with the empty entry.
    return combo(name, label, attr, longList ? mimeLong() : mimeShort(), initial);
}

Field custom(const QString &name, const QString &label, std::function<QWidget *(TagDialog &)> makeWidget)
{
    Field f = make(FieldKind::Custom, name, label, QString());
    // The callback runs inside build(), so it sees the fields above it already built but none
    // below it.
    f.make = std::move(makeWidget);
    return f;
}

// Tab, Group and EndGroup only steer layout in build(); they carry no name or attribute and never
// hold a value.
Field tab(const QString &title) { return make(FieldKind::Tab, QString(), title, QString()); }
Field group(const QString &title) { return make(FieldKind::Group, QString(), title, QString()); }
Field endGroup() { return make(FieldKind::EndGroup, QString(), QString(), QString()); }

// ---- writer and insertion -------------------------------------------------

QString attribute(const QString &name, const QString &value, bool always)
{
    // Example: attribute("ALT", "", false) gives "", attribute("ALT", "", true) gives ` ALT=""`,
    // and attribute("ALT", "a\"b", false) gives ` ALT="a&quot;b"`.
    if (value.isEmpty() && !always)
        return QString();
    // A double quote would end the value early: it is written as an entity.  "&"
    // and "<" stay as typed (authors type entities on purpose).
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + v + QLatin1Char('"');
}

// flag("NOSHADE", true) gives " NOSHADE"; off gives an empty string.
QString flag(const QString &word, bool on) { return on ? QLatin1Char(' ') + word : QString(); }

void insertSteps(Tags::TagEditor &ed, const QStringList &steps)
{
    // Relies on replaceSelection leaving the caret behind the text with nothing selected: the
    // first step replaces the selection and each later step lands right after the one before.
    for (const QString &s : steps)
        ed.replaceSelection(s);
}

bool loadTextFile(QWidget *parent, const QString &path, QString *text)
{
    // On every false return *text is left as it was; only a too-large file produces a message.
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    // The size is checked before reading, so a large file is never loaded into memory.
    if (fi.size() > MaxLoadBytes) {
        Dialogs::message(parent,
                         QStringLiteral("Soubor \"%1\" je větší než 16 MB, proto ho do pole nelze načíst.")
                             .arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    QFile f(path);
    // An unreadable file fails silently, unlike the size case.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the decoded text is kept; whatever else decodeDocument reports is dropped.
    const TextFile::Decoded d = TextFile::decodeDocument(f.readAll());
    *text = d.text;
    return true;
}

// ---- small helpers --------------------------------------------------------

namespace {

// Runs a function on the key presses of a widget; true drops the key.
class KeyFilter : public QObject
{
public:
    // The filter is a child of the given object, so it is deleted together with that object.
    KeyFilter(QObject *parent, std::function<bool(QKeyEvent *)> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Returning the function's result decides whether Qt drops the key press; other events go
        // their normal way.
        if (e->type() == QEvent::KeyPress)
            return m_f(static_cast<QKeyEvent *>(e));
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(QKeyEvent *)> m_f;
};

// Lets the shared insertion code of Tags act on a RichTextBox; it holds a plain pointer and must
// not outlive the box.
class RtbEditor : public Tags::TagEditor
{
public:
    explicit RtbEditor(RichTextBox *box) : m_box(box) {}
    QString selectedText() const override { return m_box->SelText(); }
    void replaceSelection(const QString &text) override { m_box->setSelText(text); }
    // Find returns a position, and any position from zero up counts as a hit.
    bool findAndSelect(const QString &text) override { return m_box->Find(text) >= 0; }
    void focus() override { m_box->SetFocus(); }

private:
    RichTextBox *m_box;
};

// Made without a parent; the grid layout it is added to gives it one.
QToolButton *dotsButton(const QString &name, const QString &tooltip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(tooltip);
    return b;
}

// "#RRGGBB" back to a colour value with red in the low byte; 0 otherwise.
int colorValue(const QString &html)
{
    // Example: "#FF8000" gives 0xFF | 0x80 << 8 | 0x00 << 16 = 33023, the inverse of
    // Tags::PickHtmlColor. An unreadable code gives 0, so the colour dialog then starts from
    // black.
    static const QRegularExpression re(QStringLiteral("^#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch m = re.match(html.trimmed());
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toInt(nullptr, 16) | (m.captured(2).toInt(nullptr, 16) << 8)
           | (m.captured(3).toInt(nullptr, 16) << 16);
}

// The swatch shows the field's colour; no colour (an empty or unreadable code)
// leaves it in the window's colour.
void paintSwatch(QLabel *l, const QString &code)
{
    // A null label is tolerated so callers need not check whether the field has a swatch.
    if (!l)
        return;
    // Only "#" plus exactly six hex digits paints; "#FFF" or a colour name leaves the plain
    // border.
    static const QRegularExpression re(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString t = code.trimmed();
    if (re.match(t).hasMatch())
        l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(t.toUpper()));
    else
        l->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
}

// Sorted as a list box sorts: without regard to case, the rest in order.
void fillSorted(QComboBox *box, QStringList entries)
{
    // The stable sort keeps entries that differ only in case in their file order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // clear() would wipe the edit text of an editable box, so it is saved and put back.
    const QString keep = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setEditText(keep);
}

} // namespace

// The history entries of a scheme; one empty entry when there are none.
static QStringList historyOf(const QString &scheme)
{
    // Only these three schemes have a history file; the backslash path is resolved by
    // Paths::readPath.
    QString file;
    if (scheme == QLatin1String("http://"))
        file = QStringLiteral("\\data\\links\\http.txt");
    else if (scheme == QLatin1String("ftp://"))
        file = QStringLiteral("\\data\\links\\ftp.txt");
    else if (scheme == QLatin1String("mailto:"))
        file = QStringLiteral("\\data\\links\\mailto.txt");
    // Any other scheme gets one empty entry, so the address list is never left with no items.
    if (file.isEmpty())
        return {QString()};
    bool ok = false;
    const QStringList lines = TextFile::readLines(Paths::readPath(file), &ok);
    // A missing or unreadable file is treated like an unknown scheme.
    if (!ok)
        return {QString()};
    return lines;
}

// ---- the registry of dialogs ----------------------------------------------

namespace {
struct Registry {
    // Spec factories in the order add() first saw them, each pointer once.
    QList<Spec (*)()> factories;
    // One dialog per spec name while it is kept; the guarded pointer turns null if the dialog is
    // deleted elsewhere.
    QHash<QString, QPointer<TagDialog>> live;
    // Appended by the constructor; deliver() removes the null entries of deleted dialogs.
    QList<QPointer<TagDialog>> all;     // every dialog made, for deliveries
    // The object whose destruction undoes registerAll; only the latest one counts.
    QObject *context = nullptr;
    // The names registerAll handed to Tags::registerDialog, so they can be withdrawn again.
    QStringList registered;
};
Registry &reg()
{
    // A single registry for the program, built on first use.
    static Registry r;
    return r;
}
} // namespace

// ---- the dialog -------------------------------------------------------------

TagDialog::TagDialog(const Spec &spec, DocumentHost *host, QWidget *parent)
    : QDialog(parent), m_spec(spec), m_host(host)
{
    // The spec name becomes the object name, the same key open() and live() use.
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    setModal(true);
    // Widgets are built before setup runs, so setup can find them by name; refreshButtons comes
    // last so setup's changes are seen.
    build();
    // Every dialog, kept or short-lived, is entered here so style and class results can reach it.
    reg().all.append(this);
    if (m_spec.setup)
        m_spec.setup(*this);
    refreshButtons();
}

TagDialog::~TagDialog() = default;

void TagDialog::build()
{
    m_main = new QVBoxLayout(this);
    // Any Tab field switches the whole dialog to a tab widget, with each Tab field opening a new
    // page.
    const bool tabbed = std::any_of(m_spec.fields.begin(), m_spec.fields.end(),
                                    [](const Field &f) { return f.kind == FieldKind::Tab; });
    // Starts a page: label in column 0, the main widget stretching from column 1, a button in
    // column 3, rows counted from zero.
    auto newPage = [this](QWidget *page) {
        m_page = page;
        m_pageGrid = new QGridLayout(page);
        m_pageGrid->setColumnStretch(1, 1);
        m_grid = m_pageGrid;
        m_row = m_pageRow = 0;
    };
    if (tabbed) {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("tabPages"));
        m_main->addWidget(m_tabs);
    } else {
        auto *page = new QWidget(this);
        m_main->addWidget(page);
        newPage(page);
        // A single page sits directly in the dialog's layout, which already has margins.
        m_pageGrid->setContentsMargins(0, 0, 0, 0);
    }
    for (const Field &f : m_spec.fields) {
        switch (f.kind) {
        case FieldKind::Tab: {
            auto *page = new QWidget;
            m_tabs->addTab(page, f.label);
            newPage(page);
            break;
        }
        case FieldKind::Group: {
            auto *box = new QGroupBox(f.label, m_page);
            // The group box spans all four columns on the page grid; its own grid then takes the
            // following fields from row 0.
            m_pageGrid->addWidget(box, m_pageRow++, 0, 1, 4);
            m_grid = new QGridLayout(box);
            m_grid->setColumnStretch(1, 1);
            m_row = 0;
            break;
        }
        case FieldKind::EndGroup:
            // Back on the page grid at the row after the group box, which m_pageRow kept while the
            // group filled.
            m_grid = m_pageGrid;
            m_row = m_pageRow;
            break;
        default:
            buildField(f);
            // While on the page grid, the page row follows the field rows so a later group lands
            // below them.
            if (m_grid == m_pageGrid)
                m_pageRow = m_row;
        }
    }
    if (m_tabs) {
        // Each page's fields stand at its top.
        for (int i = 0; i < m_tabs->count(); ++i)
            if (auto *g = qobject_cast<QGridLayout *>(m_tabs->widget(i)->layout()))
                g->setRowStretch(g->rowCount(), 1);
    } else if (m_pageGrid) {
        m_pageGrid->setRowStretch(m_pageGrid->rowCount(), 1);
    }

    m_bottom = new QHBoxLayout;
    int n = 0;
    for (const HelpButton &h : m_spec.help) {
        auto *b = new QToolButton(this);
        // The first help button is "cmdHelp", the second "cmdHelp2", the third "cmdHelp3", and so
        // on.
        b->setObjectName(n == 0 ? QStringLiteral("cmdHelp") : QStringLiteral("cmdHelp%1").arg(n + 1));
        b->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon::fromTheme(QStringLiteral("help-browser"))));
        // Without a themed icon the button shows "?" instead.
        if (b->icon().isNull())
            b->setText(QStringLiteral("?"));
        b->setToolTip(h.tooltip);
        // The page is copied so each button's lambda opens its own help page.
        const QString page = h.page;
        connect(b, &QToolButton::clicked, this,
                [this, page] { ShowHelp(QStringLiteral("html"), QStringLiteral("HTML"), page, this); });
        m_bottom->addWidget(b);
        ++n;
    }
    // The stretch pushes OK and Cancel to the right, after the help buttons.
    m_bottom->addStretch(1);
    auto *ok = new QPushButton(m_spec.okText, this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK takes Enter pressed anywhere in the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &TagDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TagDialog::reject);
    m_bottom->addWidget(ok);
    m_bottom->addWidget(cancel);
    m_main->addLayout(m_bottom);
    setMinimumWidth(m_spec.minWidth);
}

void TagDialog::addRow(const QString &label, QWidget *w)
{
    // With an empty label column 0 stays empty; the widget always spans columns 1 to 3.
    if (!label.isEmpty())
        m_grid->addWidget(new QLabel(label), m_row, 0);
    m_grid->addWidget(w, m_row, 1, 1, 3);
    ++m_row;
    if (m_grid == m_pageGrid)
        m_pageRow = m_row;
}

void TagDialog::addWidget(QWidget *w)
{
    // A full-width row; on the page grid the page row follows so later groups stack below.
    m_grid->addWidget(w, m_row++, 0, 1, 4);
    if (m_grid == m_pageGrid)
        m_pageRow = m_row;
}

void TagDialog::addBottomWidget(QWidget *w)
{
    // Inserts after the help buttons, before the stretch: with two help buttons the widget goes in
    // at index 2, left of the stretch and OK.
    const int helps = int(m_spec.help.size());
    m_bottom->insertWidget(helps, w);
}

void TagDialog::buildField(const Field &f)
{
    QLabel *label = nullptr;
    // A check box shows its own label text, so it gets no separate label.
    if (!f.label.isEmpty() && f.kind != FieldKind::Check) {
        label = new QLabel(f.label);
        QString labelName = QStringLiteral("lbl") + f.name.mid(3);
        // Example: field "txtColor" with swatch "lblColor" would clash, so the label becomes
        // "lblColorLabel".
        if (labelName == f.swatch)   // the colour swatch owns that name
            labelName += QStringLiteral("Label");
        label->setObjectName(labelName);
    }
    QWidget *main = nullptr;
    // The row is taken before the switch so the label and the widget of every kind share it.
    const int row = m_row++;
    if (label)
        m_grid->addWidget(label, row, 0, f.kind == FieldKind::Memo || f.kind == FieldKind::Custom ? Qt::AlignTop : Qt::Alignment());

    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Number: {
        auto *e = new QLineEdit(f.initial);
        if (f.kind == FieldKind::Number) {
            const QString allowed = f.allowed;
            // Filters typed characters only; pasted text and keys with modifiers pass unchanged.
            e->installEventFilter(new KeyFilter(e, [allowed](QKeyEvent *k) {
                if (k->key() == Qt::Key_Backspace || k->text().isEmpty())
                    return false;                       // Backspace, arrows, shortcuts
                if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                    return false;                       // Ctrl+V and the like: pasted text is not filtered
                // Only typed characters are filtered: Tab, Enter and Escape keep their work.
                const QString t = k->text();
                // The key is dropped when all its characters are printable and not all are
                // allowed. With allowed "0123456789", "5" passes and "x" is dropped; Tab's text is
                // not printable, so Tab passes.
                return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint(); })
                       && !std::all_of(t.begin(), t.end(), [&](QChar c) { return allowed.contains(c); });
            }));
        }
        main = e;
        if (f.kind == FieldKind::Number) {
            // Numbers are short: a narrow box at the left.
            e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 12);
            m_grid->addWidget(e, row, 1, 1, 3, Qt::AlignLeft);
        } else {
            m_grid->addWidget(e, row, 1, 1, 3);
        }
        break;
    }
    case FieldKind::Combo:
    case FieldKind::List: {
        auto *c = new QComboBox;
        // Only a Combo is editable; a List offers just its choices.
        c->setEditable(f.kind == FieldKind::Combo);
        if (f.kind == FieldKind::Combo) {
            c->setInsertPolicy(QComboBox::NoInsert);
            EditCombo::typedTextOnly(c);
        }
        c->addItems(f.choices);
        c->setMaxVisibleItems(16);
        // An initial that is one of the choices selects it; otherwise a Combo shows it as typed
        // text, while a List stays on its first item.
        const int i = f.choices.indexOf(f.initial);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (f.kind == FieldKind::Combo)
            c->setEditText(f.initial);
        main = c;
        m_grid->addWidget(c, row, 1, 1, 3);
        break;
    }
    case FieldKind::Check: {
        auto *c = new QCheckBox(f.label);
        // Any non-empty initial checks the box.
        c->setChecked(!f.initial.isEmpty());
        main = c;
        m_grid->addWidget(c, row, 0, 1, 4);
        break;
    }
    case FieldKind::Address: {
        auto *scheme = new QComboBox;
        // The scheme combo carries the scheme name; the address combo gets the field's name
        // further down.
        scheme->setObjectName(f.scheme);
        scheme->addItems(f.choices);
        scheme->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto *url = new QComboBox;
        url->setEditable(true);
        url->setInsertPolicy(QComboBox::NoInsert);
        url->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        url->setMaxVisibleItems(16);
        auto *box = new QWidget;
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(scheme);
        h->addWidget(url, 1);
        main = url;
        // Without a filter there is no browse button and the box takes column 3 as well.
        m_grid->addWidget(box, row, 1, 1, f.filter.isEmpty() ? 3 : 2);
        url->setObjectName(f.name);
        if (!f.filter.isEmpty()) {
            QToolButton *b = dotsButton(f.button, f.tooltip);
            m_grid->addWidget(b, row, 3);
            const Field copy = f;
            connect(b, &QToolButton::clicked, this, [this, copy] { browse(copy); });
        }
        // Fills the address list from the scheme's history and adds completion and Ctrl+Backspace.
        wireAddress(f, scheme, url);
        break;
    }
    case FieldKind::Target: {
        auto *c = new QComboBox;
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(f.choices);
        auto *t = new QLineEdit;
        t->setObjectName(QStringLiteral("txtTarget"));
        auto *box = new QWidget;
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c, 1);
        h->addWidget(t, 1);
        // The combo is the main widget, so it receives the field name "cboTarget" below.
        main = c;
        m_grid->addWidget(box, row, 1, 1, 3);
        // At most one of the two holds a value.
        connect(c->lineEdit(), &QLineEdit::textEdited, t, [t](const QString &s) {
            if (!s.isEmpty())
                t->clear();
        });
        // Choosing any entry, the empty one included, clears the free text.
        connect(c, &QComboBox::activated, t, [t] { t->clear(); });
        connect(t, &QLineEdit::textEdited, c, [c](const QString &s) {
            if (!s.isEmpty()) {
                // Typing in txtTarget puts the combo back on its empty first entry.
                c->setCurrentIndex(0);
                c->setEditText(QString());
            }
        });
        break;
    }
    case FieldKind::Color: {
        // The code, its swatch and the button in one short line at the left.
        auto *e = new QLineEdit(f.initial);
        // Room for about two colour codes.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) * 2 + 12);
        main = e;
        auto *b = new QToolButton;
        b->setObjectName(f.button);
        b->setToolTip(QStringLiteral("Vybrat barvu"));
        b->setIcon(QIcon::fromTheme(QStringLiteral("color-picker"),
                                    QIcon::fromTheme(QStringLiteral("preferences-desktop-color"))));
        if (b->icon().isNull())
            b->setText(QStringLiteral("..."));
        auto *box = new QWidget;
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        if (!f.swatch.isEmpty()) {
            auto *sw = new QLabel;
            sw->setObjectName(f.swatch);
            // The swatch is slightly shorter than the edit so it sits within the row.
            sw->setFixedSize(40, e->sizeHint().height() - 4);
            paintSwatch(sw, f.initial);
            h->addWidget(sw);
            // The swatch follows the code, picked or typed.
            connect(e, &QLineEdit::textChanged, sw, [sw](const QString &t) { paintSwatch(sw, t); });
        }
        h->addWidget(b);
        h->addStretch(1);
        m_grid->addWidget(box, row, 1, 1, 3);
        const Field copy = f;
        // The picked colour goes into the edit, and the swatch follows through textChanged.
        connect(b, &QToolButton::clicked, this, [this, copy] { pickColor(copy); });
        break;
    }
    case FieldKind::File: {
        auto *e = new QLineEdit(f.initial);
        main = e;
        // Columns 1 and 2 for the path, column 3 for the browse button.
        m_grid->addWidget(e, row, 1, 1, 2);
        QToolButton *b = dotsButton(f.button, f.tooltip);
        m_grid->addWidget(b, row, 3);
        const Field copy = f;
        connect(b, &QToolButton::clicked, this, [this, copy] { browse(copy); });
        break;
    }
    case FieldKind::Memo: {
        auto *r = new RichTextBox(RichTextBox::Kind::Plain);
        // Without a host the box keeps RichTextBox's own font.
        if (m_host)
            r->setBaseFont(m_host->settings().EditorWebFontName, m_host->settings().EditorWebFontSize);
        r->setMinimumHeight(f.minHeight);
        if (!f.initial.isEmpty())
            r->setText(f.initial);
        main = r;
        // An unlabelled memo uses the label column too and spans the whole row.
        if (label)
            m_grid->addWidget(r, row, 1, 1, 3);
        else
            m_grid->addWidget(r, row, 0, 1, 4);
        break;
    }
    case FieldKind::Class:
    case FieldKind::Style: {
        auto *e = new QLineEdit(f.initial);
        main = e;
        m_grid->addWidget(e, row, 1, 1, 2);
        // The tooltip is set here and replaced by refreshButtons when no builder is registered.
        QToolButton *b = dotsButton(f.button, f.kind == FieldKind::Style ? QStringLiteral("Tvůrce kaskádového stylu")
                                                                           : QStringLiteral("Výběr třídy ze stylu"));
        m_grid->addWidget(b, row, 3);
        const Field copy = f;
        connect(b, &QToolButton::clicked, this, [this, copy] { openStyleOrClass(copy); });
        break;
    }
    case FieldKind::Custom: {
        // Without a callback an empty widget holds the row, so the label still gets a buddy.
        main = f.make ? f.make(*this) : new QWidget;
        if (label)
            m_grid->addWidget(main, row, 1, 1, 3);
        else
            m_grid->addWidget(main, row, 0, 1, 4);
        break;
    }
    default:
        break;
    }
    // Widgets already named keep their name: the address combo, or a custom widget named by its
    // callback.
    if (main && main->objectName().isEmpty())
        main->setObjectName(f.name);
    // The buddy lets the label's "&" mnemonic move the focus to the field.
    if (label && main)
        label->setBuddy(main);
}

void TagDialog::wireAddress(const Field &f, QWidget *schemeW, QWidget *urlW)
{
    // Callers pass the two combos built for an Address field.
    auto *scheme = static_cast<QComboBox *>(schemeW);
    auto *url = static_cast<QComboBox *>(urlW);
    // The history is reloaded for the chosen scheme and the edit text emptied, so the box starts
    // blank.
    auto refill = [scheme, url] {
        url->clear();
        fillSorted(url, historyOf(scheme->currentText()));
        url->setEditText(QString());
    };
    refill();
    // A user's choice of scheme reloads the history; setValue emits activated for the same effect.
    connect(scheme, &QComboBox::activated, url, refill);
    // Typing completes from the list: the last entry (in sorted order) that
    // begins with the typed text wins; the rest of it is selected.  Deleting
    // does not complete again, or a completion could never be taken back.
    auto *previous = new QString;
    connect(url, &QObject::destroyed, [previous] { delete previous; });
    connect(url->lineEdit(), &QLineEdit::textEdited, url, [url, previous](const QString &typed) {
        // Example: after a completion to "abc.cz", Backspace removes the selected tail, typed is
        // "ab", which is shorter and a prefix of "abc.cz": deleting, so nothing completes.
        const bool deleting = typed.size() < previous->size() && previous->startsWith(typed);
        *previous = typed;
        if (typed.isEmpty() || deleting)
            return;
        int hit = -1;
        // The scan keeps the last match, case-sensitive: with "a.cz", "ab.cz", "abc.cz", typing
        // "ab" picks "abc.cz".
        for (int i = 0; i < url->count(); ++i)
            if (url->itemText(i).startsWith(typed, Qt::CaseSensitive))
                hit = i;
        if (hit < 0)
            return;
        const QString whole = url->itemText(hit);
        *previous = whole;
        // Blocks the combo's own signals while index and text change under code.
        QSignalBlocker block(url);
        url->setCurrentIndex(hit);
        url->lineEdit()->setText(whole);
        // Selects the completed tail: for "ab" and "abc.cz", from position 2, four characters.
        url->lineEdit()->setSelection(int(typed.size()), int(whole.size() - typed.size()));
    });
    EditCombo::typedTextOnly(url);
    // Ctrl+Backspace empties the box (the box has the focus and hands its keys
    // to the line edit, which may get them directly as well).
    auto erase = [url, previous](QKeyEvent *k) {
        // Emptying also forgets the last text, so typing afresh completes again.
        if (k->key() == Qt::Key_Backspace && (k->modifiers() & Qt::ControlModifier)) {
            url->setEditText(QString());
            previous->clear();
            return true;
        }
        return false;
    };
    url->installEventFilter(new KeyFilter(url, erase));
    // Both filters share one function; either one catches the key first, depending on where it
    // arrives.
    url->lineEdit()->installEventFilter(new KeyFilter(url, erase));
}

void TagDialog::browse(const Field &f)
{
    // An empty path means the file dialog was cancelled and the field stays as it was.
    const QString path = Dialogs::openFile(this, QStringLiteral("Procházet"), Documents::toQtFilter(f.filter));
    if (path.isEmpty())
        return;
    // The path as chosen: a "\\" is part of a file name here.
    if (auto *c = findChild<QComboBox *>(f.name))
        c->setEditText(path);
    else if (auto *e = findChild<QLineEdit *>(f.name))
        e->setText(path);
}

void TagDialog::pickColor(const Field &f)
{
    auto *e = findChild<QLineEdit *>(f.name);
    if (!e)
        return;
    // The dialog starts from the field's current code; a cancelled dialog leaves the text alone.
    const std::optional<int> c = Dialogs::color(this, colorValue(e->text()));
    if (!c)
        return;
    e->setText(Tags::PickHtmlColor(*c));   // the swatch follows the text
}

// The style builder or class editor as registered with the catalogue; empty
// while there is none.  The style builder may be registered under the name the
// STYLE command uses as well.
static QString builderName(bool style)
{
    // Names are tried in order and the first registered one wins.
    const QStringList names = style ? QStringList{QStringLiteral("frmHstyle"), QStringLiteral("styleBuilder")}
                                    : QStringList{QStringLiteral("frmHclass"), QStringLiteral("classEditor")};
    for (const QString &n : names)
        if (Tags::hasDialog(n))
            return n;
    return QString();
}

void TagDialog::openStyleOrClass(const Field &f)
{
    // A Class field asks for the class editor, a Style field for the style builder.
    const bool style = f.kind == FieldKind::Style;
    const QString builder = builderName(style);
    // With no builder registered the button does nothing; refreshButtons keeps it disabled then.
    if (builder.isEmpty())
        return;
    if (m_host) {
        // The field's target number is stored in the settings before the builder opens.
        if (style)
            m_host->settings().StyleTarget = f.target;
        else
            m_host->settings().ClassTarget = f.target;
    }
    // The command names this dialog and carries the target number in arg, the number receive()
    // later matches.
    Tags::TagCommand cmd;
    cmd.id = m_spec.name;
    cmd.dialog = builder;
    cmd.arg = QString::number(f.target);
    Tags::openRegisteredDialog(cmd.dialog, cmd);
}

void TagDialog::refreshButtons()
{
    // Runs in the constructor, on each show and in open(), because builders can be registered or
    // withdrawn while a dialog is kept.
    for (const Field &f : m_spec.fields) {
        if (f.kind != FieldKind::Class && f.kind != FieldKind::Style)
            continue;
        auto *b = findChild<QToolButton *>(f.button);
        if (!b)
            continue;
        const bool style = f.kind == FieldKind::Style;
        // The button's state follows whether a builder is registered right now.
        const bool there = !builderName(style).isEmpty();
        b->setEnabled(there);
        if (there)
            b->setToolTip(style ? QStringLiteral("Tvůrce kaskádového stylu") : QStringLiteral("Výběr třídy ze stylu"));
        else
            b->setToolTip(style ? QStringLiteral("Tvůrce kaskádového stylu zatím není k dispozici")
                                : QStringLiteral("Editor tříd kaskádového stylu zatím není k dispozici"));
    }
}

bool TagDialog::receive(bool style, int n, const QString &text)
{
    for (const Field &f : m_spec.fields) {
        // Only a field of the asked kind and target number takes the text.
        if (f.target != n || f.kind != (style ? FieldKind::Style : FieldKind::Class))
            continue;
        // The first such field with a line edit takes it; the loop ends there.
        if (auto *e = findChild<QLineEdit *>(f.name)) {
            e->setText(text);
            return true;
        }
    }
    return false;
}

void TagDialog::showEvent(QShowEvent *e)
{
    refreshButtons();
    QDialog::showEvent(e);
}

const Field *TagDialog::fieldFor(const QString &key) const
{
    // Name matches, including an Address field's scheme box and the Target field's txtTarget, win
    // over attribute matches.
    for (const Field &f : m_spec.fields)
        if (!f.name.isEmpty() && (f.name == key || (f.kind == FieldKind::Address && f.scheme == key)
                                  || (f.kind == FieldKind::Target && key == QLatin1String("txtTarget"))))
            return &f;
    // Second pass: the key may be the attribute itself, such as "SRC", giving the first field that
    // writes it.
    for (const Field &f : m_spec.fields)
        if (!f.attr.isEmpty() && f.attr == key)
            return &f;
    return nullptr;
}

QString TagDialog::fieldValue(const Field &f) const
{
    switch (f.kind) {
    // A checked box reads as "1", an unchecked one as empty, the same test flag() uses in attrs().
    case FieldKind::Check:
        if (auto *c = findChild<QCheckBox *>(f.name))
            return c->isChecked() ? QStringLiteral("1") : QString();
        return QString();
    case FieldKind::Combo:
    case FieldKind::List:
        if (auto *c = findChild<QComboBox *>(f.name))
            return c->currentText();
        return QString();
    case FieldKind::Address: {
        auto *s = findChild<QComboBox *>(f.scheme);
        auto *u = findChild<QComboBox *>(f.name);
        // The attribute value is the scheme and the typed address joined, e.g. "mailto:" plus the
        // typed text.
        return (s ? s->currentText() : QString()) + (u ? u->currentText() : QString());
    }
    case FieldKind::Target: {
        auto *c = findChild<QComboBox *>(f.name);
        auto *t = findChild<QLineEdit *>(QStringLiteral("txtTarget"));
        const QString a = c ? c->currentText() : QString();
        // The combo wins; the free text counts only while the combo is empty.
        return !a.isEmpty() ? a : (t ? t->text() : QString());
    }
    case FieldKind::Memo:
        if (auto *r = findChild<RichTextBox *>(f.name))
            return r->Text();
        return QString();
    default:
        break;
    }
    // Other kinds are read from whatever widget carries the field's name.
    QWidget *w = findChild<QWidget *>(f.name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *r = qobject_cast<RichTextBox *>(w))
        return r->Text();
    // A custom widget can supply its value through a "text" property.
    return w ? w->property("text").toString() : QString();
}

QString TagDialog::value(const QString &key) const
{
    // Asking by the scheme box's name gives the scheme alone, and asking by "txtTarget" gives the
    // free target text.
    if (const Field *f = fieldFor(key)) {
        // The address box alone when asked by the scheme box's name: the scheme.
        if (f->kind == FieldKind::Address && key == f->scheme)
            if (auto *s = findChild<QComboBox *>(f->scheme))
                return s->currentText();
        if (f->kind == FieldKind::Target && key == QLatin1String("txtTarget"))
            if (auto *t = findChild<QLineEdit *>(key))
                return t->text();
        return fieldValue(*f);
    }
    // Keys that match no field still reach any named widget, labels included.
    QWidget *w = findChild<QWidget *>(key);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? QStringLiteral("1") : QString();
    if (auto *r = qobject_cast<RichTextBox *>(w))
        return r->Text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}

static void setComboText(QComboBox *c, const QString &text)
{
    // An exact, case-sensitive match selects the entry; on a non-editable box an unknown text
    // leaves the selection unchanged.
    const int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        c->setCurrentIndex(i);
    // An editable box always shows the given text, matched or not.
    if (c->isEditable())
        c->setEditText(text);
}

void TagDialog::setValue(const QString &key, const QString &text)
{
    const Field *f = fieldFor(key);
    QString name = key;
    if (f) {
        // Setting the scheme by name selects only a scheme already in the list; an unknown scheme
        // is ignored.
        if (f->kind == FieldKind::Address && key == f->scheme) {
            if (auto *s = findChild<QComboBox *>(f->scheme)) {
                const int i = s->findText(text);
                if (i >= 0) {
                    s->setCurrentIndex(i);
                    // setCurrentIndex on its own does not emit activated, so the signal is sent to
                    // reload the history.
                    emit s->activated(i);   // refills the address list as a choice does
                }
            }
            return;
        }
        if (f->kind == FieldKind::Target && key == QLatin1String("txtTarget"))
            name = key;
        else
            name = f->name;
    }
    QWidget *w = findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        // A non-empty free target empties the combo, keeping at most one of the two filled.
        if (name == QLatin1String("txtTarget") && !text.isEmpty())
            if (auto *c = findChild<QComboBox *>(QStringLiteral("cboTarget")))
                setComboText(c, QString());
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        setComboText(c, text);
        // The same rule the other way: a non-empty combo target clears txtTarget.
        if (f && f->kind == FieldKind::Target && !text.isEmpty())
            if (auto *t = findChild<QLineEdit *>(QStringLiteral("txtTarget")))
                t->clear();
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        // Both empty and "0" uncheck the box; any other text checks it.
        c->setChecked(!text.isEmpty() && text != QLatin1String("0"));
    } else if (auto *r = qobject_cast<RichTextBox *>(w)) {
        r->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    }
}

QString TagDialog::attrs(const QString &tokens) const
{
    QString out;
    // Example: attrs("txtAlt! txtSrc") with an empty alt and "a.gif" gives ` ALT="" SRC="a.gif"`;
    // without the "!" the empty ALT is left out.
    for (QString t : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A trailing "!" writes the attribute even when its value is empty.
        const bool always = t.endsWith(QLatin1Char('!'));
        if (always)
            t.chop(1);
        const Field *f = fieldFor(t);
        // Tokens that match no field, or a field without an attribute, are skipped silently.
        if (!f || f->attr.isEmpty())
            continue;
        // Check fields write their bare word or nothing.
        if (f->kind == FieldKind::Check)
            out += flag(f->attr, !fieldValue(*f).isEmpty());
        else
            out += attribute(f->attr, fieldValue(*f), always);
    }
    return out;
}

QString TagDialog::selection() const
{
    // runOn's own selection wins over the host's saved one; without either the selection is empty.
    if (m_ownSelection)
        return m_selection;
    return m_host ? m_host->settings().SavedSelection : QString();
}

bool TagDialog::applyTo(Tags::TagEditor &ed)
{
    bool done = false;
    // An apply callback takes precedence; the output steps are used only without it.
    if (m_spec.apply) {
        done = m_spec.apply(*this, ed);
    } else if (m_spec.output) {
        const QStringList steps = m_spec.output(*this);
        // An empty list of steps counts as doing nothing, and nothing is inserted.
        if (!steps.isEmpty()) {
            insertSteps(ed, steps);
            done = true;
        }
    }
    // The editor gets the focus only when something was done.
    if (done)
        ed.focus();
    return done;
}

void TagDialog::accept()
{
    // Without an active document or its text box the dialog still closes as accepted, inserting
    // nothing.
    DocWindow *w = m_host ? m_host->activeDocument() : nullptr;
    if (w && w->rtbText) {
        RtbEditor ed(w->rtbText);
        // The insertion is bracketed in one change group of the document window.
        w->beginChangeGroup();
        applyTo(ed);
        w->endChangeGroup();
    }
    finish(QDialog::Accepted);
}

void TagDialog::reject() { finish(QDialog::Rejected); }

void TagDialog::finish(int result)
{
    // Both OK and Cancel end here.
    QDialog::done(result);
}

// ---- registry functions ---------------------------------------------------

void add(Spec (*factory)())
{
    // Repeated calls with the same factory add it once, so addBuiltIn can run more than once.
    if (!reg().factories.contains(factory))
        reg().factories.append(factory);
}

QList<Spec> specs()
{
    QList<Spec> out;
    // Every factory is called again, so each call builds fresh Specs.
    for (auto f : reg().factories)
        out.append(f());
    return out;
}

void addBuiltIn();   // tagdialoglist.cpp

Spec specFor(const QString &name)
{
    // Makes sure the built-in factories are there before searching.
    addBuiltIn();
    for (auto f : reg().factories) {
        Spec s = f();
        // The first factory whose spec carries the name wins.
        if (s.name == name)
            return s;
    }
    // A default Spec has an empty name, which open() reads as "no such dialog".
    return Spec();
}

int open(DocumentHost *h, const QString &name, const Tags::TagCommand &cmd)
{
    // A kept dialog is reused with its fields as they were left.
    QPointer<TagDialog> d = reg().live.value(name);
    if (!d) {
        const Spec s = specFor(name);
        // -1 reports an unknown dialog name.
        if (s.name.isEmpty())
            return -1;
        QWidget *parent = h ? h->dialogParent() : nullptr;
        // A spec's create callback can build its own dialog class; the default is a plain
        // TagDialog.
        d = s.create ? s.create(s, h) : new TagDialog(s, h, parent);
        // setParent replaces the window flags, so Qt::Dialog is added to keep it a dialog window.
        if (!d->parent() && parent)
            d->setParent(parent, d->windowFlags() | Qt::Dialog);
        reg().live.insert(name, d);
    }
    // prepare runs on every opening with the command that opened the dialog.
    if (d->spec().prepare)
        d->spec().prepare(*d, cmd);
    d->refreshButtons();
    // Runs the dialog modally and returns its result code.
    const int result = Dialogs::exec(d);
    // d is checked again: the guarded pointer is null if the dialog was deleted while it ran.
    if (d && d->isVisible())
        d->hide();
    // A dialog that is not kept opens fresh next time.
    if (d && d->spec().lifetime == Lifetime::Destroyed) {
        // The entry is removed before the delete so the registry never holds the dying dialog.
        reg().live.remove(name);
        delete d.data();
    }
    return result;
}

TagDialog *live(const QString &name)
{
    // Null when no dialog of that name is kept.
    return reg().live.value(name).data();
}

void closeAll()
{
    // The hash is copied and cleared first, so the deletions never run while the registry still
    // lists them.
    const auto dialogs = reg().live;
    reg().live.clear();
    for (const QPointer<TagDialog> &d : dialogs)
        delete d.data();
}

static bool deliver(bool style, int n, const QString &text)
{
    auto &all = reg().all;
    // Deleted dialogs leave null pointers, which are dropped first.
    all.removeAll(QPointer<TagDialog>());
    // The open dialog first, then the hidden ones.
    for (int pass = 0; pass < 2; ++pass)
        for (const QPointer<TagDialog> &d : all)
            if (d && d->isVisible() == (pass == 0) && d->receive(style, n, text))
                return true;
    // False when no dialog has a field of that kind and target number.
    return false;
}

bool deliverStyle(int n, const QString &style) { return deliver(true, n, style); }
bool deliverClass(int n, const QString &cls) { return deliver(false, n, cls); }

void registerAll(DocumentHost &h, QObject *context)
{
    // Built-in factories are added first so their names are registered too.
    addBuiltIn();
    DocumentHost *host = &h;
    auto &r = reg();
    // A later registerAll replaces the context and the list of registered names.
    r.context = context;
    r.registered.clear();
    for (auto f : r.factories) {
        // Each factory is called once to learn its name; unnamed specs are skipped.
        const QString name = f().name;
        if (name.isEmpty())
            continue;
        r.registered << name;
        // Each opener keeps the host pointer and name, so the host must outlive the registrations.
        Tags::registerDialog(name, [host, name](const Tags::TagCommand &cmd) { open(host, name, cmd); });
    }
    // The lambda has no receiver object, so it runs whenever the context is destroyed.
    QObject::connect(context, &QObject::destroyed, [context] {
        // A stale context from an earlier registerAll does nothing.
        if (reg().context != context)
            return;
        for (const QString &name : std::as_const(reg().registered))
            Tags::registerDialog(name, {});
        reg().registered.clear();
        reg().context = nullptr;
        closeAll();
    });
}

bool runOn(const Spec &spec, const QList<FieldValue> &values, const QString &selection, Tags::TagEditor &ed)
{
    // No host and no parent: the dialog is never shown, only filled and applied, and the
    // unique_ptr deletes it on return.
    std::unique_ptr<TagDialog> d(spec.create ? spec.create(spec, nullptr) : new TagDialog(spec, nullptr));
    // Gives the dialog its own selection, used instead of the host's saved one.
    d->setSelection(selection);
    // Values go in in order, so a later value for the same key wins, and setting a scheme reloads
    // its history before an address is set.
    for (const FieldValue &v : values)
        d->setValue(v.name, v.value);
    // Returns applyTo's result: true only when something was inserted.
    return d->applyTo(ed);
}

} // namespace TagKit
