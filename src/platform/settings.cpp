#include "settings.h"

#include "inifile.h"

namespace {

const QString kApp = QStringLiteral("Application");
const QString kColor = QStringLiteral("ColorCode");
const QString kDefaultRssUrl = QStringLiteral("https://www.novinky.cz/system/RSS.xml");

using Key = Settings::Key;

// Rows of one type: the field's text and its conversion back.
template <typename Field>
Key textKey(const QString &section, const QString &key, const QString &def, unsigned groups, Field field)
{
    return {section, key, def, groups, [field](const Settings &s) { return field(const_cast<Settings &>(s)); },
            [field](Settings &s, const QString &v) {
                field(s) = v;
                return true;
            }};
}

template <typename Field>
Key intKey(const QString &section, const QString &key, int def, unsigned groups, Field field)
{
    return {section, key, QString::number(def), groups,
            [field](const Settings &s) { return QString::number(field(const_cast<Settings &>(s))); },
            [field](Settings &s, const QString &v) {
                bool ok = false;
                const int n = IniConv::toInt(v, &ok);
                if (ok)
                    field(s) = n;
                return ok;
            }};
}

template <typename Field>
Key boolKey(const QString &section, const QString &key, bool def, unsigned groups, Field field)
{
    return {section, key, IniConv::fromBool(def), groups,
            [field](const Settings &s) { return IniConv::fromBool(field(const_cast<Settings &>(s))); },
            [field](Settings &s, const QString &v) {
                bool ok = false;
                const bool b = IniConv::toBool(v, &ok);
                if (ok)
                    field(s) = b;
                return ok;
            }};
}

template <typename Field>
Key doubleKey(const QString &section, const QString &key, double def, unsigned groups, Field field)
{
    return {section, key, QString::number(def), groups,
            [field](const Settings &s) { return IniConv::fromDouble(field(const_cast<Settings &>(s))); },
            [field](Settings &s, const QString &v) {
                bool ok = false;
                const double d = IniConv::toDouble(v, &ok);
                if (ok)
                    field(s) = d;
                return ok;
            }};
}

#define FIELD(expr) [](Settings & s) -> auto & { return s.expr; }

// The keys of one list view: view, full row, grid (those it has) and the widths.
void listKeys(QList<Key> &t, const QString &name, bool hasView, bool hasFull, bool hasGrid, ListViewSettings Settings::*lv,
              int view, bool full, bool grid, const QList<double> &widths)
{
    const unsigned g = Settings::AtExit;
    if (hasView)
        t << intKey(kApp, name + QStringLiteral("View"), view, g, [lv](Settings &s) -> int & { return (s.*lv).view; });
    if (hasFull)
        t << boolKey(kApp, name + QStringLiteral("Full"), full, g, [lv](Settings &s) -> bool & { return (s.*lv).fullRow; });
    if (hasGrid)
        t << boolKey(kApp, name + QStringLiteral("Grid"), grid, g, [lv](Settings &s) -> bool & { return (s.*lv).grid; });
    for (int i = 0; i < widths.size(); ++i)
        t << doubleKey(kApp, name + QStringLiteral("Col") + QString::number(i + 1), widths.at(i), g,
                       [lv, i](Settings &s) -> double & {
                           QList<double> &w = (s.*lv).widths;
                           while (w.size() <= i)
                               w << 0.0;
                           return w[i];
                       });
}

QList<Key> makeTable()
{
    const unsigned exit = Settings::AtExit;
    const unsigned my = Settings::Personal;
    const unsigned fonts = Settings::EditorFonts;
    QList<Key> t;
    t << intKey(kApp, QStringLiteral("WindowState"), 0, exit, FIELD(WindowState));
    t << boolKey(kApp, QStringLiteral("PanelHTML"), true, exit, FIELD(PanelHTML));
    t << boolKey(kApp, QStringLiteral("PanelHTMLAtributte"), true, exit, FIELD(PanelHTMLAtributte));
    t << boolKey(kApp, QStringLiteral("PanelHTMLWysiwyg"), true, exit, FIELD(PanelHTMLWysiwyg));
    listKeys(t, QStringLiteral("Dir"), true, true, true, &Settings::Dir, 3, false, false, {2055, 2055});
    listKeys(t, QStringLiteral("Files"), true, true, true, &Settings::Files, 3, true, true, {2055, 2055, 2055});
    listKeys(t, QStringLiteral("Dic"), false, true, true, &Settings::Dic, 3, true, true, {1800, 1800, 1500, 3000});
    listKeys(t, QStringLiteral("Man"), false, false, false, &Settings::Man, 3, false, false, {1800, 2500, 6500});
    t << boolKey(kApp, QStringLiteral("RssReaders"), true, exit, FIELD(RssReaders));
    t << textKey(kApp, QStringLiteral("RSSurl"), kDefaultRssUrl, Settings::Options, FIELD(RSSurl));
    t << boolKey(kApp, QStringLiteral("TypeWorks"), false, exit, FIELD(WebMode));
    t << intKey(kApp, QStringLiteral("NetSpeeds"), 33, exit, FIELD(NetSpeed));
    t << boolKey(kApp, QStringLiteral("LiveColoring"), true, exit, FIELD(LiveColoring));

    t << intKey(kColor, QStringLiteral("HTMLTag"), 16711680, exit, FIELD(ColorHTMLTag));
    t << intKey(kColor, QStringLiteral("HTMLValue"), 16744576, exit, FIELD(ColorHTMLValue));
    t << intKey(kColor, QStringLiteral("HTMLChar"), 16711935, exit, FIELD(ColorHTMLChar));
    t << intKey(kColor, QStringLiteral("CSSStyle"), 16512, exit, FIELD(ColorCSSStyle));
    t << intKey(kColor, QStringLiteral("Script"), 192, exit, FIELD(ColorScript));
    t << intKey(kColor, QStringLiteral("Comment"), 8421504, exit, FIELD(ColorComment));
    t << intKey(kColor, QStringLiteral("LineColoring"), 0, exit, FIELD(LineColoring));

    t << textKey(QStringLiteral("Editor"), QStringLiteral("FontName"), QStringLiteral("Arial CE"), fonts, FIELD(EditorFontName));
    t << intKey(QStringLiteral("Editor"), QStringLiteral("FontSize"), 10, fonts, FIELD(EditorFontSize));
    t << textKey(QStringLiteral("EditorWeb"), QStringLiteral("FontName"), QStringLiteral("Arial CE"), fonts, FIELD(EditorWebFontName));
    t << intKey(QStringLiteral("EditorWeb"), QStringLiteral("FontSize"), 10, fonts, FIELD(EditorWebFontSize));

    const QString ma = QStringLiteral("MyAddress");
    t << textKey(ma, QStringLiteral("Firm"), QString(), my, FIELD(My.Firm));
    t << textKey(ma, QStringLiteral("Name"), QString(), my, FIELD(My.Name));
    t << textKey(ma, QStringLiteral("Street"), QString(), my, FIELD(My.Street));
    t << textKey(ma, QStringLiteral("City"), QString(), my, FIELD(My.City));
    t << textKey(ma, QStringLiteral("ZipCode"), QString(), my, FIELD(My.ZipCode));
    t << textKey(ma, QStringLiteral("State"), QString(), my, FIELD(My.State));
    t << textKey(ma, QStringLiteral("Tel"), QString(), my, FIELD(My.Tel));
    t << textKey(ma, QStringLiteral("Fax"), QString(), my, FIELD(My.Fax));
    t << textKey(ma, QStringLiteral("Mobile"), QString(), my, FIELD(My.Mobile));
    t << textKey(ma, QStringLiteral("Skype"), QString(), my, FIELD(My.Skype));
    t << textKey(ma, QStringLiteral("ICQ"), QString(), my, FIELD(My.ICQ));
    t << textKey(ma, QStringLiteral("Email"), QString(), my, FIELD(My.Email));
    t << textKey(ma, QStringLiteral("WWW"), QString(), my, FIELD(My.WWW));
    t << textKey(QStringLiteral("Copy"), QStringLiteral("Copyright"), QString(), my, FIELD(Copyright));
    return t;
}

#undef FIELD

} // namespace

const QList<Settings::Key> &Settings::table()
{
    static const QList<Key> t = makeTable();
    return t;
}

Settings::Settings()
{
    for (const Key &k : table())
        k.set(*this, k.def);
}

QString Settings::defaultRssUrl() { return kDefaultRssUrl; }

QStringList Settings::load(const QString &iniPath)
{
    IniPath = iniPath;
    const IniFile ini(iniPath);
    QStringList bad;
    for (const Key &k : table()) {
        if (!k.set(*this, ini.value(k.section, k.key, k.def))) {
            bad << k.section + QLatin1Char('/') + k.key;
            k.set(*this, k.def);
        }
    }
    // A stored speed of 0 would divide by zero in the estimate.
    if (NetSpeed == 0)
        NetSpeed = 33;
    return bad;
}

bool Settings::write(unsigned groups) const
{
    IniFile ini(IniPath);
    for (const Key &k : table())
        if (k.groups & groups)
            ini.setValue(k.section, k.key, k.get(*this));
    return ini.save();
}

bool Settings::writeEditorFonts(const FontKeys &which) const
{
    IniFile ini(IniPath);
    for (const Key &k : table()) {
        if (!(k.groups & EditorFonts))
            continue;
        const bool web = k.section.compare(QLatin1String("EditorWeb"), Qt::CaseInsensitive) == 0;
        const bool name = k.key.compare(QLatin1String("FontName"), Qt::CaseInsensitive) == 0;
        const bool wanted = web ? (name ? which.webName : which.webSize) : (name ? which.textName : which.textSize);
        if (wanted)
            ini.setValue(k.section, k.key, k.get(*this));
    }
    return ini.save();
}

bool Settings::readBool(const QString &section, const QString &key, bool def) const
{
    bool ok = false;
    const bool v = IniConv::toBool(IniFile::read(IniPath, section, key, IniConv::fromBool(def)), &ok);
    return ok ? v : def;
}

int Settings::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = IniConv::toInt(IniFile::read(IniPath, section, key, QString::number(def)), &ok);
    return ok ? v : def;
}

QString Settings::readText(const QString &section, const QString &key, const QString &def) const
{
    return IniFile::read(IniPath, section, key, def);
}

bool Settings::writeBool(const QString &section, const QString &key, bool v) const
{
    return IniFile::write(IniPath, section, key, IniConv::fromBool(v));
}

bool Settings::writeInt(const QString &section, const QString &key, int v) const
{
    return IniFile::write(IniPath, section, key, QString::number(v));
}

bool Settings::writeText(const QString &section, const QString &key, const QString &v) const
{
    return IniFile::write(IniPath, section, key, v);
}

Settings::RssReader Settings::readRssReader() const
{
    RssReader s;
    const IniFile ini(IniPath);
    auto flag = [&ini](const QString &sec, const QString &key, bool def) {
        bool ok = false;
        const bool v = IniConv::toBool(ini.value(sec, key, IniConv::fromBool(def)), &ok);
        return ok ? v : def;
    };
    bool ok = false;
    const int ws = IniConv::toInt(ini.value(QStringLiteral("RSS"), QStringLiteral("WindowState"), QStringLiteral("0")), &ok);
    s.WindowState = ok ? ws : 0;
    s.chanGrid = flag(QStringLiteral("RSSChan"), QStringLiteral("grid"), true);
    s.chanFullRow = flag(QStringLiteral("RSSChan"), QStringLiteral("fullrow"), true);
    s.chanSorted = flag(QStringLiteral("RSSChan"), QStringLiteral("sorted"), false);
    s.newsGrid = flag(QStringLiteral("RSSNews"), QStringLiteral("grid"), true);
    s.newsFullRow = flag(QStringLiteral("RSSNews"), QStringLiteral("fullrow"), true);
    s.newsSorted = flag(QStringLiteral("RSSNews"), QStringLiteral("sorted"), false);
    return s;
}

bool Settings::writeRssReader(const RssReader &s) const
{
    IniFile ini(IniPath);
    ini.setValue(QStringLiteral("RSS"), QStringLiteral("WindowState"), QString::number(s.WindowState));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("grid"), IniConv::fromBool(s.chanGrid));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("fullrow"), IniConv::fromBool(s.chanFullRow));
    ini.setValue(QStringLiteral("RSSChan"), QStringLiteral("sorted"), IniConv::fromBool(s.chanSorted));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("grid"), IniConv::fromBool(s.newsGrid));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("fullrow"), IniConv::fromBool(s.newsFullRow));
    ini.setValue(QStringLiteral("RSSNews"), QStringLiteral("sorted"), IniConv::fromBool(s.newsSorted));
    return ini.save();
}

QStringList Settings::rssCreatorKeys()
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

QString Settings::rssCreatorDefault(const QString &key)
{
    if (key == QLatin1String("encoding"))
        return QStringLiteral("utf-8");
    if (key == QLatin1String("link"))
        return QStringLiteral("http://");
    if (key == QLatin1String("language"))
        return QStringLiteral("cs");
    return QString();
}
