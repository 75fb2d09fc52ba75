/*
 * Builds one static table of keys, each holding a section, key name, default text, group bits, a
 * get and set pair of closures and an optional numeric range. The constructor, load, write and
 * keepDamagedFile all walk that same table in order. The constructor pushes every default through
 * set. load does the same with the file's text, falls back to the default when set refuses it, and
 * records refused or out-of-range keys in m_report for keepDamagedFile to repair. m_keepFile,
 * raised only when that repair cannot copy the file, makes every write method return false until
 * the next load.
 */
#include "settings.h"

#include "inifile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString kApp = QStringLiteral("Application");
const QString kColor = QStringLiteral("ColorCode");
// Default of the RSSurl key, also handed out by defaultRssUrl().
const QString kDefaultRssUrl = QStringLiteral("https://www.novinky.cz/system/RSS.xml");

using Key = Settings::Key;

// Rows of one type: the field's text and its conversion back.
template <typename Field>
Key textKey(const QString &section, const QString &key, const QString &def, unsigned groups, Field field)
{
    // The getter gets a const Settings, but the field accessors take a non-const one, so
    // const_cast lets one accessor serve both; the getter only reads through it. set accepts any
    // text and never fails.
    return {section, key, def, groups, [field](const Settings &s) { return field(const_cast<Settings &>(s)); },
            [field](Settings &s, const QString &v) {
                field(s) = v;
                return true;
            }};
}

// A number that is finite (a stored "inf" or "nan" is no number).
bool finiteNumber(const QString &text, double *d)
{
    // *d is written even when conversion fails; std::isfinite then rejects stored infinities and
    // NaN.
    bool ok = false;
    *d = IniConv::toDouble(text, &ok);
    return ok && std::isfinite(*d);
}

// Whole numbers from min to max: a fraction is rounded, a number outside the
// range (even outside int's) brought to the nearer end.
template <typename Field>
Key intKey(const QString &section, const QString &key, int def, unsigned groups, Field field, int min, int max)
{
    // The default text is QString::number(def), which toInt must accept, or the constructor would
    // leave the field unset.
    Key k{section, key, QString::number(def), groups,
          [field](const Settings &s) { return QString::number(field(const_cast<Settings &>(s))); },
          [field, min, max](Settings &s, const QString &v) {
              bool ok = false;
              int n = IniConv::toInt(v, &ok);
              if (!ok) {
                  double d = 0;
                  if (!finiteNumber(v, &d))
                      return false;
                  // Reached only when toInt rejects a text that is still a finite number. If it
                  // rejects "1e12", a 0..3600 key gets 3600, and "-1e12" gets 0.
                  n = d < min ? min : max;   // beyond int, so beyond the range
              }
              // set still returns true for a clamped value, so load tells it apart through
              // outOfRange. For example "5000" for RecoveryDelay stores 3600 and is reported.
              field(s) = std::clamp(n, min, max);
              return true;
          }};
    // Only intKey and doubleKey fill min and max; other keys keep 0 and 0, which hasRange reads as
    // no range.
    k.min = min;
    k.max = max;
    return k;
}

template <typename Field>
Key boolKey(const QString &section, const QString &key, bool def, unsigned groups, Field field)
{
    // On a failed conversion the field is left untouched and false goes back to load, which then
    // applies the default.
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
Key doubleKey(const QString &section, const QString &key, double def, unsigned groups, Field field, double min, double max)
{
    Key k{section, key, QString::number(def), groups,
          [field](const Settings &s) { return IniConv::fromDouble(field(const_cast<Settings &>(s))); },
          [field, min, max](Settings &s, const QString &v) {
              double d = 0;
              if (!finiteNumber(v, &d))
                  return false;
              // NaN and infinity are already excluded, so clamp always gets a comparable value.
              field(s) = std::clamp(d, min, max);
              return true;
          }};
    k.min = min;
    k.max = max;
    return k;
}

// The ranges the uses allow.
constexpr int kMaxColor = 0xFFFFFF;              // red, green, blue: a byte each
constexpr int kMaxFontSize = 1638;               // points, as the options dialog takes them
constexpr int kMaxNetSpeed = 10000000;           // kbit/s, as the options dialog takes them
constexpr int kMaxLineColoring = 9999;           // Enter presses, as the options dialog takes them
constexpr double kMaxColumnWidth = 100000;       // 1/1440 inch: some 70 inches, wider than any screen

// Yields an accessor returning a reference to a member path, possibly nested such as My.Firm, so
// get and set reach the field by one expression.
#define FIELD(expr) [](Settings & s) -> auto & { return s.expr; }

// The keys of one list view: view, full row, grid (those it has) and the widths.
void listKeys(QList<Key> &t, const QString &name, bool hasView, bool hasFull, bool hasGrid, ListViewSettings Settings::*lv,
              int view, bool full, bool grid, const QList<double> &widths)
{
    // Every list-view key belongs to AtExit. Names are the prefix plus View, Full, Grid or ColN,
    // e.g. Files gives FilesView, FilesFull, FilesGrid and FilesCol1..FilesCol3.
    const unsigned g = Settings::AtExit;
    if (hasView)
        t << intKey(kApp, name + QStringLiteral("View"), view, g, [lv](Settings &s) -> int & { return (s.*lv).view; }, 0, 3);
    if (hasFull)
        t << boolKey(kApp, name + QStringLiteral("Full"), full, g, [lv](Settings &s) -> bool & { return (s.*lv).fullRow; });
    if (hasGrid)
        t << boolKey(kApp, name + QStringLiteral("Grid"), grid, g, [lv](Settings &s) -> bool & { return (s.*lv).grid; });
    for (int i = 0; i < widths.size(); ++i)
        t << doubleKey(kApp, name + QStringLiteral("Col") + QString::number(i + 1), widths.at(i), g,
                       [lv, i](Settings &s) -> double & {
                           // A default ListViewSettings has no widths, so the list is padded with
                           // zeros up to index i before a reference is returned. The constructor's
                           // Col3 default thus grows the list to three entries.
                           QList<double> &w = (s.*lv).widths;
                           while (w.size() <= i)
                               w << 0.0;
                           return w[i];
                       },
                       0, kMaxColumnWidth);
}

// The order of the additions is the order load reads and write writes.
QList<Key> makeTable()
{
    const unsigned exit = Settings::AtExit;
    const unsigned my = Settings::Personal;
    const unsigned fonts = Settings::EditorFonts;
    QList<Key> t;
    t << intKey(kApp, QStringLiteral("WindowState"), 0, exit, FIELD(WindowState), 0, 2);
    t << boolKey(kApp, QStringLiteral("PanelHTML"), true, exit, FIELD(PanelHTML));
    t << boolKey(kApp, QStringLiteral("PanelHTMLAtributte"), true, exit, FIELD(PanelHTMLAtributte));
    t << boolKey(kApp, QStringLiteral("PanelHTMLWysiwyg"), true, exit, FIELD(PanelHTMLWysiwyg));
    // Dic has no View key and Man only widths, so those fields keep their in-class initialisers.
    listKeys(t, QStringLiteral("Dir"), true, true, true, &Settings::Dir, 3, false, false, {2055, 2055});
    listKeys(t, QStringLiteral("Files"), true, true, true, &Settings::Files, 3, true, true, {2055, 2055, 2055});
    listKeys(t, QStringLiteral("Dic"), false, true, true, &Settings::Dic, 3, true, true, {1800, 1800, 1500, 3000});
    listKeys(t, QStringLiteral("Man"), false, false, false, &Settings::Man, 3, false, false, {1800, 2500, 6500});
    t << boolKey(kApp, QStringLiteral("RssReaders"), true, exit, FIELD(RssReaders));
    // Only in Options, so saveOnExit never writes RSSurl.
    t << textKey(kApp, QStringLiteral("RSSurl"), kDefaultRssUrl, Settings::Options, FIELD(RSSurl));
    t << boolKey(kApp, QStringLiteral("TypeWorks"), false, exit, FIELD(WebMode));
    // 0 passes the range check, but load replaces it with 33 afterwards.
    t << intKey(kApp, QStringLiteral("NetSpeeds"), 33, exit, FIELD(NetSpeed), 0, kMaxNetSpeed);
    t << intKey(kApp, QStringLiteral("RecoveryDelay"), 5, exit, FIELD(RecoveryDelay), 0, 3600);
    // Trimmed, case-insensitive match of exactly two names; anything else returns false and load
    // falls back to UTF-8. get always writes the canonical spelling. There is no range, so
    // outOfRange is never true here.
    t << Key{kApp, QStringLiteral("NewFilesEncoding"), QStringLiteral("UTF-8"), Settings::Options,
             [](const Settings &s) { return s.NewFilesUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1250"); },
             [](Settings &s, const QString &v) {
                 const QString t = v.trimmed();
                 if (t.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
                     s.NewFilesUtf8 = true;
                 else if (t.compare(QLatin1String("Windows-1250"), Qt::CaseInsensitive) == 0)
                     s.NewFilesUtf8 = false;
                 else
                     return false;
                 return true;
             }};
    t << boolKey(kApp, QStringLiteral("SpellCheck"), true, exit, FIELD(SpellCheck));
    t << textKey(kApp, QStringLiteral("SpellLanguage"), QStringLiteral("cs_CZ"), exit, FIELD(SpellLanguage));
    t << boolKey(kApp, QStringLiteral("LiveColoring"), true, exit, FIELD(LiveColoring));

    // The range 0..kMaxColor keeps each value to three bytes.
    t << intKey(kColor, QStringLiteral("HTMLTag"), 16711680, exit, FIELD(ColorHTMLTag), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("HTMLValue"), 16744576, exit, FIELD(ColorHTMLValue), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("HTMLChar"), 16711935, exit, FIELD(ColorHTMLChar), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("CSSStyle"), 16512, exit, FIELD(ColorCSSStyle), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("Script"), 192, exit, FIELD(ColorScript), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("Comment"), 8421504, exit, FIELD(ColorComment), 0, kMaxColor);
    t << intKey(kColor, QStringLiteral("LineColoring"), 0, exit, FIELD(LineColoring), 0, kMaxLineColoring);

    // Both font sections use the same key names; writeEditorFonts tells the four keys apart by
    // section and key name.
    t << textKey(QStringLiteral("Editor"), QStringLiteral("FontName"), QStringLiteral("Arial CE"), fonts, FIELD(EditorFontName));
    t << intKey(QStringLiteral("Editor"), QStringLiteral("FontSize"), 10, fonts, FIELD(EditorFontSize), 1, kMaxFontSize);
    t << textKey(QStringLiteral("EditorWeb"), QStringLiteral("FontName"), QStringLiteral("Arial CE"), fonts, FIELD(EditorWebFontName));
    t << intKey(QStringLiteral("EditorWeb"), QStringLiteral("FontSize"), 10, fonts, FIELD(EditorWebFontSize), 1, kMaxFontSize);

    // Personal keys default to empty text, so an absent file leaves them blank.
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
    // Built once on first use, with initialisation of a function-local static guaranteed by the
    // language; the constructor relies on it, so makeTable must not construct a Settings.
    static const QList<Key> t = makeTable();
    return t;
}

Settings::Settings()
{
    // Fields with no in-class initialiser get their only starting value here, so every table
    // default must convert through its own set.
    for (const Key &k : table())
        k.set(*this, k.def);
}

QString Settings::defaultRssUrl() { return kDefaultRssUrl; }

bool Settings::Key::outOfRange(const QString &text) const
{
    // False for keys without a range and for texts that are no finite number; it is asked only
    // after set accepted the text.
    double d = 0;
    return hasRange() && finiteNumber(text, &d) && (d < min || d > max);
}

QStringList Settings::load(const QString &iniPath)
{
    // A fresh load clears the report and lifts the write block left by an earlier failed copy.
    IniPath = iniPath;
    m_report = LoadReport();
    m_keepFile = false;
    const IniFile ini(iniPath);
    QStringList bad;
    for (const Key &k : table()) {
        // An absent key yields the default text, which converts, so missing keys are never
        // reported.
        const QString v = ini.value(k.section, k.key, k.def);
        if (!k.set(*this, v)) {
            bad << k.section + QLatin1Char('/') + k.key;
            // The default is applied again because a refused set leaves the field as it was, which
            // on a reused object may be an earlier load's value.
            k.set(*this, k.def);
        } else if (k.outOfRange(v)) {
            bad << k.section + QLatin1Char('/') + k.key;
        }
    }
    // A stored speed of 0 would divide by zero in the estimate.
    if (NetSpeed == 0)
        NetSpeed = 33;
    // badKeys is exactly the list returned; strayLines comes from the same IniFile read.
    m_report.badKeys = bad;
    m_report.strayLines = ini.strayLines();
    return bad;
}

namespace {
// "1 řádek, který ...", "3 řádky, které ...", "7 řádků, které ..."
QString strayLinesText(int n)
{
    // Czech plural forms: 1, then 2 to 4, then everything else, including 0 and 5 upwards.
    if (n == 1)
        return QStringLiteral("1 řádek, který není nastavením, byl vynechán.");
    if (n >= 2 && n <= 4)
        return QStringLiteral("%1 řádky, které nejsou nastavením, byly vynechány.").arg(n);
    return QStringLiteral("%1 řádků, které nejsou nastavením, bylo vynecháno.").arg(n);
}
} // namespace

QString Settings::keepDamagedFile()
{
    // Empty when there was no damage, no path is known, or the file no longer exists.
    if (!m_report.damaged() || IniPath.isEmpty() || !QFileInfo::exists(IniPath))
        return QString();
    const QString shown = QDir::toNativeSeparators(IniPath);
    bool existed = false;
    // An empty result means no copy could be made; existed is set when the same copy was already
    // kept before.
    const QString copy = IniFile::keepCopy(IniPath, &existed);
    if (copy.isEmpty()) {
        // From here on write, writeEditorFonts, writeBool, writeInt, writeText and writeRssReader
        // all return false until the next load; reads still work.
        m_keepFile = true;
        return QStringLiteral("Soubor nastavení se nepodařilo přečíst celý:\n%1\n\nJeho kopii se nepodařilo uložit, "
                              "proto zůstane beze změny a nastavení se do něj tentokrát nezapíše.")
            .arg(shown);
    }
    // Only the stray lines and the reported keys change. A reported key is written with its
    // current value, default or clamped, and every other line stays as it was.
    IniFile ini(IniPath);
    ini.removeStrayLines();
    for (const Key &k : table())
        if (m_report.badKeys.contains(k.section + QLatin1Char('/') + k.key))
            ini.setValue(k.section, k.key, k.get(*this));
    ini.save();
    // The file is still rewritten, but the user is told only the first time this copy is made.
    if (existed)
        return QString();
    QString text = QStringLiteral("Soubor nastavení se nepodařilo přečíst celý:\n%1\n\nJeho původní podoba je uložena jako:\n%2")
                       .arg(shown, QDir::toNativeSeparators(copy));
    // Lists the keys as "Section/Key", the same strings load collected.
    if (!m_report.badKeys.isEmpty())
        text += QStringLiteral("\n\nTyto hodnoty nebyly pochopeny, platí pro ně výchozí nebo nejbližší dovolená hodnota:\n")
                + m_report.badKeys.join(QStringLiteral(", "));
    if (m_report.strayLines > 0)
        text += QStringLiteral("\n\n") + strayLinesText(m_report.strayLines);
    return text;
}

bool Settings::write(unsigned groups) const
{
    // groups is a bit mask, so write(AtExit | Options) writes both sets of keys in table order.
    if (m_keepFile)
        return false;
    IniFile ini(IniPath);
    for (const Key &k : table())
        if (k.groups & groups)
            ini.setValue(k.section, k.key, k.get(*this));
    return ini.save();
}

bool Settings::writeEditorFonts(const FontKeys &which) const
{
    if (m_keepFile)
        return false;
    IniFile ini(IniPath);
    for (const Key &k : table()) {
        if (!(k.groups & EditorFonts))
            continue;
        // Chooses the flag by section and name; for example EditorWeb/FontSize is written only
        // when which.webSize is set.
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
    // One file read per call; the default is passed as text, so an absent key and an unreadable
    // value both end as def.
    const bool v = IniConv::toBool(IniFile::read(IniPath, section, key, IniConv::fromBool(def)), &ok);
    return ok ? v : def;
}

int Settings::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // Same pattern for whole numbers: a missing or non-numeric value gives def, with no range
    // applied.
    const int v = IniConv::toInt(IniFile::read(IniPath, section, key, QString::number(def)), &ok);
    return ok ? v : def;
}

QString Settings::readText(const QString &section, const QString &key, const QString &def) const
{
    return IniFile::read(IniPath, section, key, def);
}

bool Settings::writeBool(const QString &section, const QString &key, bool v) const
{
    if (m_keepFile)
        return false;
    // Writes this one key to the file at once, independently of write() and the table.
    return IniFile::write(IniPath, section, key, IniConv::fromBool(v));
}

bool Settings::writeInt(const QString &section, const QString &key, int v) const
{
    if (m_keepFile)
        return false;
    return IniFile::write(IniPath, section, key, QString::number(v));
}

bool Settings::writeText(const QString &section, const QString &key, const QString &v) const
{
    if (m_keepFile)
        return false;
    return IniFile::write(IniPath, section, key, v);
}

Settings::RssReader Settings::readRssReader() const
{
    RssReader s;
    const IniFile ini(IniPath);
    // All six flags are read from the one IniFile opened above, so the file is read only once.
    auto flag = [&ini](const QString &sec, const QString &key, bool def) {
        bool ok = false;
        const bool v = IniConv::toBool(ini.value(sec, key, IniConv::fromBool(def)), &ok);
        return ok ? v : def;
    };
    bool ok = false;
    // Unlike the table's WindowState, this value has no range check; any whole number passes.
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
    if (m_keepFile)
        return false;
    IniFile ini(IniPath);
    // The seven values are set in memory and saved together by the single save below.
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
    // The order of this list is the order of the RSSCreator fields.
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
    // Only encoding, link and language have defaults; every other key, known or not, gets empty
    // text.
    if (key == QLatin1String("encoding"))
        return QStringLiteral("utf-8");
    if (key == QLatin1String("link"))
        return QStringLiteral("http://");
    if (key == QLatin1String("language"))
        return QStringLiteral("cs");
    return QString();
}
