#pragma once
// The configuration file talvo.ini: every section and key with its default, the
// start-up read (MainLoadIni's part that needs no window) and the writes at exit.
#include "platform/inifile.h"

#include <QString>
#include <QStringList>

// Settings of the list views of the side panels, kept here so that they survive
// a run even before the panels exist.
struct ListViewSettings {
    int view = 3;                 // 0 icons, 1 small icons, 2 list, 3 details
    bool fullRow = false;
    bool grid = false;
    QList<double> widths;         // column widths, 1/1440 inch
};

struct ApplicationSettings {
    int WindowState = 0;
    bool PanelHTML = true;
    bool PanelHTMLAtributte = true;
    bool PanelHTMLWysiwyg = true;
    ListViewSettings Dir{3, false, false, {2055, 2055}};
    ListViewSettings Files{3, true, true, {2055, 2055, 2055}};
    ListViewSettings Dic{3, true, true, {1800, 1800, 1500, 3000}};
    ListViewSettings Man{3, false, false, {1800, 2500, 6500}};
    bool RssReaders = true;
    QString RSSurl;
    bool TypeWorks = false;
    int NetSpeeds = 33;
};

namespace Config {

QString defaultRssUrl();

// Reads "Application", "ColorCode", "Editor", "EditorWeb", "MyAddress", "Copy" in
// their order into *app and the program-wide state G.  A value that does not
// convert takes its key's default and reading goes on.  Returns the keys that
// did not convert (for the log).
QStringList load(const QString &iniPath, ApplicationSettings *app);

// Writes the "Application" keys except RSSurl in their order, then "ColorCode".
bool saveOnExit(const QString &iniPath, const ApplicationSettings &app);

// Typed access for the windows that own other sections.
bool readBool(const QString &section, const QString &key, bool def);
int readInt(const QString &section, const QString &key, int def);
QString readText(const QString &section, const QString &key, const QString &def = QString());
bool writeBool(const QString &section, const QString &key, bool v);
bool writeInt(const QString &section, const QString &key, int v);
bool writeText(const QString &section, const QString &key, const QString &v);

// "RSS" window state and the two lists of the RSS reader.
struct RssReaderSettings {
    int WindowState = 0;
    bool chanGrid = true, chanFullRow = true, chanSorted = false;
    bool newsGrid = true, newsFullRow = true, newsSorted = false;
};
RssReaderSettings readRssReader();
void writeRssReader(const RssReaderSettings &s);

// "RSSCreator" fields, in their order, with their defaults.
QStringList rssCreatorKeys();
QString rssCreatorDefault(const QString &key);

// Options dialog writes.
void writePersonal();        // "MyAddress" keys in order, then "Copy" Copyright (from G)
void writeEditorFonts();     // "Editor" and "EditorWeb" FontName, FontSize (from G)

} // namespace Config
