#pragma once
// The program's settings: one object, filled from the configuration file
// talvo.ini and written back from one table of {section, key, default, field}.
// The table's order is the file's order; a value that does not convert keeps its
// key's default.  The object also carries the state of the running program that
// the commands share (mode flags, the saved selection, page margins, ...).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Settings of a list view of a side panel.
struct ListViewSettings {
    int view = 3;                 // 0 icons, 1 small icons, 2 list, 3 details
    bool fullRow = false;
    bool grid = false;
    QList<double> widths;         // column widths, 1/1440 inch
};

struct PersonalInfo {
    QString Firm, Name, Street, City, ZipCode, State, Tel, Fax, Mobile, Skype, ICQ, Email, WWW;
};

class Settings
{
public:
    // Every stored field takes its default from the table.
    Settings();

    // ---- stored in talvo.ini ("Application") ----
    int WindowState;
    bool PanelHTML, PanelHTMLAtributte, PanelHTMLWysiwyg;
    ListViewSettings Dir, Files, Dic, Man;
    bool RssReaders;
    QString RSSurl;
    bool WebMode;                 // key TypeWorks: the kind of new documents
    int NetSpeed;                 // key NetSpeeds, kbit/s of the download estimate
    int RecoveryDelay;            // seconds after the last change before a recovery copy is written; 0 off
    // "Kódování nových souborů" (key NewFilesEncoding, "UTF-8" or "Windows-1250"):
    // the encoding a document that has no file yet is written in.
    bool NewFilesUtf8;
    // "Kontrola pravopisu": on (key SpellCheck) and the dictionary's name (key
    // SpellLanguage, "cs_CZ"), set from the tools menu.
    bool SpellCheck;
    QString SpellLanguage;
    bool LiveColoring;            // web documents are coloured while they are typed

    // "ColorCode": source colouring, colours with red in the low byte, and the
    // number of Enter presses between automatic recolourings.
    int ColorHTMLTag, ColorHTMLValue, ColorHTMLChar, ColorCSSStyle, ColorScript, ColorComment;
    int LineColoring;

    // "Editor" and "EditorWeb": base fonts of the two editors.
    QString EditorFontName;
    int EditorFontSize;
    QString EditorWebFontName;
    int EditorWebFontSize;

    // "MyAddress" and "Copy".
    PersonalInfo My;
    QString Copyright;

    // ---- state of the running program, not stored ----
    QString IniPath;
    bool WebProMode = false;
    int DocumentCounter = 0;
    // Page margins of printing, in 1/1440 inch; "&Tisk" pressed in the page setup or the preview.
    double PageMarginLeft = 1440, PageMarginRight = 1440, PageMarginTop = 1440, PageMarginBottom = 1440;
    bool PrintRequested = false;
    short SearchDirection = 1;    // find dialog: 1 downwards, 0 upwards
    QString SavedSelection;
    int StyleTarget = 0;
    int ClassTarget = 0;

    // ---- the table ----
    // Which writes a key belongs to.
    enum Group : unsigned {
        AtExit = 1,         // written when the program ends
        Personal = 2,       // written by the options dialog's personal page
        EditorFonts = 4,    // written by the options dialog's font page
        Options = 8,        // written by the options dialog (RSSurl)
    };
    struct Key {
        QString section, key;
        QString def;                                        // default, as the file writes it
        unsigned groups;
        std::function<QString(const Settings &)> get;       // the field as the file writes it
        std::function<bool(Settings &, const QString &)> set;   // false: does not convert
        // Numbers: the range their use allows.  A number outside it is brought to
        // the nearer end (a text that is no finite number keeps the default).
        // min == max: no range (texts, yes/no keys).
        double min = 0, max = 0;
        bool hasRange() const { return min < max; }
        // True when text is a number outside the range.
        bool outOfRange(const QString &text) const;
    };
    static const QList<Key> &table();

    // Reads every key of the table in its order from iniPath (and remembers the
    // path).  Returns "Section/Key" of the values that did not convert (their
    // default applies) or lay outside their range (brought into it).
    QStringList load(const QString &iniPath);
    // What the last load found that it could not take as it stood.
    struct LoadReport {
        QStringList badKeys;   // as load returns them
        int strayLines = 0;    // lines that are no INI line at all (IniFile::strayLines)
        bool damaged() const { return !badKeys.isEmpty() || strayLines > 0; }
    };
    const LoadReport &loadReport() const { return m_report; }
    // After a load that found damage: keeps the file as it was (IniFile::keepCopy:
    // "talvo.ini.bak", an older different copy is never replaced), then writes
    // the file again without its stray lines and with the keys that were not
    // understood at their values now, every other line as it was.  Returns the
    // Czech message for the user, once for a damaged file: empty when nothing was
    // damaged or this very file was kept before (the user was told then).  When no
    // copy can be made the file is left alone and no later write replaces it.
    QString keepDamagedFile();
    // Writes the keys of the groups in table order; false when the file could not be written.
    bool write(unsigned groups) const;
    bool saveOnExit() const { return write(AtExit); }
    // The four font keys of "Editor" and "EditorWeb", only those asked for: a font
    // box left empty in the options dialog writes no key.  All four by default.
    struct FontKeys {
        bool textName = true, textSize = true, webName = true, webSize = true;
    };
    bool writeEditorFonts(const FontKeys &which) const;
    bool writeEditorFonts() const { return write(EditorFonts); }

    // Typed access for the windows that own other sections (one file access each).
    bool readBool(const QString &section, const QString &key, bool def) const;
    int readInt(const QString &section, const QString &key, int def) const;
    QString readText(const QString &section, const QString &key, const QString &def = QString()) const;
    bool writeBool(const QString &section, const QString &key, bool v) const;
    bool writeInt(const QString &section, const QString &key, int v) const;
    bool writeText(const QString &section, const QString &key, const QString &v) const;

    // "RSS" window state and the two lists of the RSS reader.
    struct RssReader {
        int WindowState = 0;
        bool chanGrid = true, chanFullRow = true, chanSorted = false;
        bool newsGrid = true, newsFullRow = true, newsSorted = false;
    };
    RssReader readRssReader() const;
    bool writeRssReader(const RssReader &s) const;

    // "RSSCreator" fields, in their order, with their defaults.
    static QStringList rssCreatorKeys();
    static QString rssCreatorDefault(const QString &key);

    static QString defaultRssUrl();

private:
    LoadReport m_report;
    bool m_keepFile = false;   // damaged and not copied: written by nobody
};
