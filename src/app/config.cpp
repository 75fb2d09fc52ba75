/*
 * Reads and writes the program's INI settings. Config::load puts one Reader over one IniFile and
 * fills a fresh ApplicationSettings with its defaults, then with the file's values. It copies many
 * of those values into the global G and returns the keys that did not convert. saveOnExit,
 * writeRssReader, writePersonal and writeEditorFonts each open the file, set their keys and save
 * it. readList and writeList share one key scheme for the list views, so saved values read back
 * under the same names. The single-key functions read or write G.IniPath on every call, so
 * G.IniPath must be set before any of them runs.
 */
#include "config.h"

#include "globals.h"
#include "rss/rssdefaults.h"

#include <QLocale>

namespace {

// Reads one key and converts it; a value that does not convert takes the default.
struct Reader {
    // The Reader only borrows the IniFile, so it must not outlive it; bad points to the caller's
    // list, which collects each failed key as "Section/Key".
    const IniFile &ini;
    QStringList *bad;

    // Plain text goes through no conversion, so a text key never lands in the bad list; def is
    // handed to the INI lookup as its fallback.
    QString text(const QString &s, const QString &k, const QString &def) const { return ini.value(s, k, def); }
    // One conversion for every type: the default's text goes through it too.
    template <typename T, typename Conv>
    T convert(const QString &s, const QString &k, T def, const QString &defText, Conv conv) const
    {
        // The default's text is the lookup's fallback, so a missing key converts that text and
        // normally succeeds. Only a value that conv rejects is recorded and replaced by def.
        // Example: FontSize=abc in "Editor" makes toInt fail, so "Editor/FontSize" is added to bad
        // and 10 is returned.
        bool ok = false;
        const T v = conv(ini.value(s, k, defText), &ok);
        if (!ok) {
            *bad << s + QLatin1Char('/') + k;
            return def;
        }
        return v;
    }
    bool boolean(const QString &s, const QString &k, bool def) const
    {
        // The fallback text comes from IniConv::fromBool, the same form the writers store, so a
        // default and a saved value parse the same way.
        return convert(s, k, def, IniConv::fromBool(def), IniConv::toBool);
    }
    int integer(const QString &s, const QString &k, int def) const
    {
        return convert(s, k, def, QString::number(def), IniConv::toInt);
    }
    // Column widths are read as doubles; writeList stores them with IniConv::fromDouble.
    double width(const QString &s, const QString &k, double def) const
    {
        return convert(s, k, def, QString::number(def), IniConv::toDouble);
    }
};

// Section names shared by load, saveOnExit and the list helpers.
const QString kApp = QStringLiteral("Application");
const QString kColor = QStringLiteral("ColorCode");

// An empty key name skips that setting, and lv keeps its current value. The number of width keys
// comes from lv->widths: "FilesCol" with three default widths reads FilesCol1 to FilesCol3.
// Further numbered keys in the file are ignored.
void readList(const Reader &r, const QString &prefix, const QString &viewKey, const QString &fullKey,
              const QString &gridKey, ListViewSettings *lv)
{
    if (!viewKey.isEmpty())
        lv->view = r.integer(kApp, viewKey, lv->view);
    if (!fullKey.isEmpty())
        lv->fullRow = r.boolean(kApp, fullKey, lv->fullRow);
    if (!gridKey.isEmpty())
        lv->grid = r.boolean(kApp, gridKey, lv->grid);
    for (int i = 0; i < lv->widths.size(); ++i)
        lv->widths[i] = r.width(kApp, prefix + QString::number(i + 1), lv->widths[i]);
}

// Mirrors readList key for key: the same names, the same skipped empty names and one width key per
// entry in lv.widths.
void writeList(IniFile &ini, const QString &prefix, const QString &viewKey, const QString &fullKey,
               const QString &gridKey, const ListViewSettings &lv)
{
    if (!viewKey.isEmpty())
        ini.setValue(kApp, viewKey, QString::number(lv.view));
    if (!fullKey.isEmpty())
        ini.setValue(kApp, fullKey, IniConv::fromBool(lv.fullRow));
    if (!gridKey.isEmpty())
        ini.setValue(kApp, gridKey, IniConv::fromBool(lv.grid));
    for (int i = 0; i < lv.widths.size(); ++i)
        ini.setValue(kApp, prefix + QString::number(i + 1), IniConv::fromDouble(lv.widths[i]));
}

} // namespace

QString Config::defaultRssUrl() { return kDefaultRssUrl; }

QStringList Config::load(const QString &iniPath, ApplicationSettings *app)
{
    const IniFile ini(iniPath);
    QStringList bad;
    const Reader r{ini, &bad};
    // a starts from the struct's defaults, which supply the list views' view, fullRow, grid and
    // width values that readList falls back on.
    ApplicationSettings a;
    a.RSSurl = defaultRssUrl();

    a.WindowState = r.integer(kApp, QStringLiteral("WindowState"), 0);
    a.PanelHTML = r.boolean(kApp, QStringLiteral("PanelHTML"), true);
    a.PanelHTMLAtributte = r.boolean(kApp, QStringLiteral("PanelHTMLAtributte"), true);
    a.PanelHTMLWysiwyg = r.boolean(kApp, QStringLiteral("PanelHTMLWysiwyg"), true);
    // Dic has no view key, and Man stores only its column widths.
    readList(r, QStringLiteral("DirCol"), QStringLiteral("DirView"), QStringLiteral("DirFull"), QStringLiteral("DirGrid"), &a.Dir);
    readList(r, QStringLiteral("FilesCol"), QStringLiteral("FilesView"), QStringLiteral("FilesFull"), QStringLiteral("FilesGrid"), &a.Files);
    readList(r, QStringLiteral("DicCol"), QString(), QStringLiteral("DicFull"), QStringLiteral("DicGrid"), &a.Dic);
    readList(r, QStringLiteral("ManCol"), QString(), QString(), QString(), &a.Man);
    a.RssReaders = r.boolean(kApp, QStringLiteral("RssReaders"), true);
    a.RSSurl = r.text(kApp, QStringLiteral("RSSurl"), defaultRssUrl());
    a.TypeWorks = r.boolean(kApp, QStringLiteral("TypeWorks"), false);
    // A stored 0 is treated like a missing value and becomes 33; negative values pass through
    // unchanged.
    a.NetSpeeds = r.integer(kApp, QStringLiteral("NetSpeeds"), 33);
    if (a.NetSpeeds == 0)
        a.NetSpeeds = 33;

    // The colours go straight into G rather than into a; saveOnExit later writes them back from G.
    G.ColorHTMLTag = r.integer(kColor, QStringLiteral("HTMLTag"), 16711680);
    G.ColorHTMLValue = r.integer(kColor, QStringLiteral("HTMLValue"), 16744576);
    G.ColorHTMLChar = r.integer(kColor, QStringLiteral("HTMLChar"), 16711935);
    G.ColorCSSStyle = r.integer(kColor, QStringLiteral("CSSStyle"), 16512);
    G.ColorScript = r.integer(kColor, QStringLiteral("Script"), 192);
    G.ColorComment = r.integer(kColor, QStringLiteral("Comment"), 8421504);
    G.LineColoring = r.integer(kColor, QStringLiteral("LineColoring"), 0);

    // Font names are text reads and cannot fail. A bad font size falls back to 10 and is reported.
    G.EditorFontName = r.text(QStringLiteral("Editor"), QStringLiteral("FontName"), QStringLiteral("Arial CE"));
    G.EditorFontSize = r.integer(QStringLiteral("Editor"), QStringLiteral("FontSize"), 10);
    G.EditorWebFontName = r.text(QStringLiteral("EditorWeb"), QStringLiteral("FontName"), QStringLiteral("Arial CE"));
    G.EditorWebFontSize = r.integer(QStringLiteral("EditorWeb"), QStringLiteral("FontSize"), 10);

    const QString my = QStringLiteral("MyAddress");
    // Missing personal details stay empty.
    G.My.Firm = r.text(my, QStringLiteral("Firm"), QString());
    G.My.Name = r.text(my, QStringLiteral("Name"), QString());
    G.My.Street = r.text(my, QStringLiteral("Street"), QString());
    G.My.City = r.text(my, QStringLiteral("City"), QString());
    G.My.ZipCode = r.text(my, QStringLiteral("ZipCode"), QString());
    G.My.State = r.text(my, QStringLiteral("State"), QString());
    G.My.Tel = r.text(my, QStringLiteral("Tel"), QString());
    G.My.Fax = r.text(my, QStringLiteral("Fax"), QString());
    G.My.Mobile = r.text(my, QStringLiteral("Mobile"), QString());
    G.My.Skype = r.text(my, QStringLiteral("Skype"), QString());
    G.My.ICQ = r.text(my, QStringLiteral("ICQ"), QString());
    G.My.Email = r.text(my, QStringLiteral("Email"), QString());
    G.My.WWW = r.text(my, QStringLiteral("WWW"), QString());
    G.Copyright = r.text(QStringLiteral("Copy"), QStringLiteral("Copyright"), QString());

    // G takes a's values only after every key has been read. *app is assigned last, so the
    // caller's settings change in one step.
    G.NetSpeed = a.NetSpeeds;
    G.WebMode = a.TypeWorks;
    G.PanelHTML = a.PanelHTML;
    G.PanelHTMLAtributte = a.PanelHTMLAtributte;
    G.PanelHTMLWysiwyg = a.PanelHTMLWysiwyg;
    G.RssReaders = a.RssReaders;
    G.RSSurl = a.RSSurl;
    *app = a;
    return bad;
}

// The IniFile is built from the existing file, as in load, and only these keys are set before
// saving. RSSurl, the editor fonts and the personal details are not written here. The result is
// that of ini.save().
bool Config::saveOnExit(const QString &iniPath, const ApplicationSettings &a)
{
    IniFile ini(iniPath);
    ini.setValue(kApp, QStringLiteral("WindowState"), QString::number(a.WindowState));
    ini.setValue(kApp, QStringLiteral("PanelHTML"), IniConv::fromBool(a.PanelHTML));
    ini.setValue(kApp, QStringLiteral("PanelHTMLAtributte"), IniConv::fromBool(a.PanelHTMLAtributte));
    ini.setValue(kApp, QStringLiteral("PanelHTMLWysiwyg"), IniConv::fromBool(a.PanelHTMLWysiwyg));
    writeList(ini, QStringLiteral("DirCol"), QStringLiteral("DirView"), QStringLiteral("DirFull"), QStringLiteral("DirGrid"), a.Dir);
    writeList(ini, QStringLiteral("FilesCol"), QStringLiteral("FilesView"), QStringLiteral("FilesFull"), QStringLiteral("FilesGrid"), a.Files);
    writeList(ini, QStringLiteral("DicCol"), QString(), QStringLiteral("DicFull"), QStringLiteral("DicGrid"), a.Dic);
    writeList(ini, QStringLiteral("ManCol"), QString(), QString(), QString(), a.Man);
    ini.setValue(kApp, QStringLiteral("RssReaders"), IniConv::fromBool(a.RssReaders));
    ini.setValue(kApp, QStringLiteral("TypeWorks"), IniConv::fromBool(a.TypeWorks));
    ini.setValue(kApp, QStringLiteral("NetSpeeds"), QString::number(a.NetSpeeds));

    ini.setValue(kColor, QStringLiteral("HTMLTag"), QString::number(G.ColorHTMLTag));
    ini.setValue(kColor, QStringLiteral("HTMLValue"), QString::number(G.ColorHTMLValue));
    ini.setValue(kColor, QStringLiteral("HTMLChar"), QString::number(G.ColorHTMLChar));
    ini.setValue(kColor, QStringLiteral("CSSStyle"), QString::number(G.ColorCSSStyle));
    ini.setValue(kColor, QStringLiteral("Script"), QString::number(G.ColorScript));
    ini.setValue(kColor, QStringLiteral("Comment"), QString::number(G.ColorComment));
    ini.setValue(kColor, QStringLiteral("LineColoring"), QString::number(G.LineColoring));
    return ini.save();
}

// Each call reads the file anew. A value that does not convert silently gives def; unlike the
// Reader, nothing is recorded.
bool Config::readBool(const QString &section, const QString &key, bool def)
{
    bool ok = false;
    const bool v = IniConv::toBool(IniFile::read(G.IniPath, section, key, IniConv::fromBool(def)), &ok);
    return ok ? v : def;
}

int Config::readInt(const QString &section, const QString &key, int def)
{
    bool ok = false;
    const int v = IniConv::toInt(IniFile::read(G.IniPath, section, key, QString::number(def)), &ok);
    return ok ? v : def;
}

// No conversion: the stored text, or def when the lookup falls back to it.
QString Config::readText(const QString &section, const QString &key, const QString &def)
{
    return IniFile::read(G.IniPath, section, key, def);
}

// Each write is its own IniFile::write on G.IniPath, and its result is returned as is.
bool Config::writeBool(const QString &section, const QString &key, bool v)
{
    return IniFile::write(G.IniPath, section, key, IniConv::fromBool(v));
}

bool Config::writeInt(const QString &section, const QString &key, int v)
{
    return IniFile::write(G.IniPath, section, key, QString::number(v));
}

bool Config::writeText(const QString &section, const QString &key, const QString &v)
{
    return IniFile::write(G.IniPath, section, key, v);
}

// Keys that fail to convert fall back to the defaults given here; the local bad list is then
// dropped unreported.
Config::RssReaderSettings Config::readRssReader()
{
    RssReaderSettings s;
    const IniFile ini(G.IniPath);
    QStringList bad;
    const Reader r{ini, &bad};
    s.WindowState = r.integer(QStringLiteral("RSS"), QStringLiteral("WindowState"), 0);
    s.chanGrid = r.boolean(QStringLiteral("RSSChan"), QStringLiteral("grid"), true);
    s.chanFullRow = r.boolean(QStringLiteral("RSSChan"), QStringLiteral("fullrow"), true);
    s.chanSorted = r.boolean(QStringLiteral("RSSChan"), QStringLiteral("sorted"), false);
    s.newsGrid = r.boolean(QStringLiteral("RSSNews"), QStringLiteral("grid"), true);
    s.newsFullRow = r.boolean(QStringLiteral("RSSNews"), QStringLiteral("fullrow"), true);
    s.newsSorted = r.boolean(QStringLiteral("RSSNews"), QStringLiteral("sorted"), false);
    return s;
}

// Writes the same sections and keys that readRssReader reads; the result of save is not passed on.
void Config::writeRssReader(const RssReaderSettings &s)
{
    IniFile ini(G.IniPath);
    ini.setValue(QStringLiteral("RSS"), QStringLiteral("WindowState"), QString::number(s.WindowState));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("grid"), IniConv::fromBool(s.chanGrid));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("fullrow"), IniConv::fromBool(s.chanFullRow));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("sorted"), IniConv::fromBool(s.chanSorted));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("grid"), IniConv::fromBool(s.newsGrid));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("fullrow"), IniConv::fromBool(s.newsFullRow));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("sorted"), IniConv::fromBool(s.newsSorted));
    ini.save();
}

// The order of this list is the order of the RSSCreator fields.
QStringList Config::rssCreatorKeys()
{
    return {QStringLiteral("encoding"), QStringLiteral("title"), QStringLiteral("link"), QStringLiteral("description"),
            QStringLiteral("language"), QStringLiteral("copyright"), QStringLiteral("managingEditor"),
            QStringLiteral("webMaster"), QStringLiteral("docs"), QStringLiteral("ttl"),
            QStringLiteral("hour0"), QStringLiteral("hour1"), QStringLiteral("hour2"), QStringLiteral("hour3"),
            QStringLiteral("hour4"), QStringLiteral("hour5"), QStringLiteral("day0"), QStringLiteral("day1"),
            QStringLiteral("day2"), QStringLiteral("rating"), QStringLiteral("imageUrl"), QStringLiteral("imageTitle"),
            QStringLiteral("imageLink"), QStringLiteral("imageDescription"), QStringLiteral("imageWidth"),
            QStringLiteral("imageHeight")};
}

// Only encoding, link and language have defaults; every other key, known or not, gets an empty
// string.
QString Config::rssCreatorDefault(const QString &key)
{
    if (key == QLatin1String("encoding"))
        return QStringLiteral("utf-8");
    if (key == QLatin1String("link"))
        return QStringLiteral("http://");
    if (key == QLatin1String("language"))
        return QStringLiteral("cs");
    return QString();
}

// Writes from G under the same sections and keys that load reads; a failed save goes unreported.
void Config::writePersonal()
{
    IniFile ini(G.IniPath);
    const QString my = QStringLiteral("MyAddress");
    ini.setValue(my, QStringLiteral("Firm"), G.My.Firm);
    ini.setValue(my, QStringLiteral("Name"), G.My.Name);
    ini.setValue(my, QStringLiteral("Street"), G.My.Street);
    ini.setValue(my, QStringLiteral("City"), G.My.City);
    ini.setValue(my, QStringLiteral("ZipCode"), G.My.ZipCode);
    ini.setValue(my, QStringLiteral("State"), G.My.State);
    ini.setValue(my, QStringLiteral("Tel"), G.My.Tel);
    ini.setValue(my, QStringLiteral("Fax"), G.My.Fax);
    ini.setValue(my, QStringLiteral("Mobile"), G.My.Mobile);
    ini.setValue(my, QStringLiteral("Skype"), G.My.Skype);
    ini.setValue(my, QStringLiteral("ICQ"), G.My.ICQ);
    ini.setValue(my, QStringLiteral("Email"), G.My.Email);
    ini.setValue(my, QStringLiteral("WWW"), G.My.WWW);
    ini.setValue(QStringLiteral("Copy"), QStringLiteral("Copyright"), G.Copyright);
    ini.save();
}

// Stores G's font values under the keys that load reads; the save result is dropped.
void Config::writeEditorFonts()
{
    IniFile ini(G.IniPath);
    ini.setValue(QStringLiteral("Editor"), QStringLiteral("FontName"), G.EditorFontName);
    ini.setValue(QStringLiteral("Editor"), QStringLiteral("FontSize"), QString::number(G.EditorFontSize));
    ini.setValue(QStringLiteral("EditorWeb"), QStringLiteral("FontName"), G.EditorWebFontName);
    ini.setValue(QStringLiteral("EditorWeb"), QStringLiteral("FontSize"), QString::number(G.EditorWebFontSize));
    ini.save();
}
