#pragma once
// Program-wide state: set at start from the configuration, changed by commands
// and the options dialog, written back at exit.  One instance, G.
#include <QString>
#include <QColor>

struct PersonalInfo {
    QString Firm, Name, Street, City, ZipCode, State, Tel, Fax, Mobile, Skype, ICQ, Email, WWW;
};

struct GlobalState {
    QString IniPath;
    bool WebMode = false;
    bool WebProMode = false;
    int DocumentCounter = 0;
    int NetSpeed = 33;

    QString HelpChmPath, HelpHtmPath, HelpHlpPath, HelpPdfPath;

    // Page setup (1/1440 inch) and its print request flag.
    int MarginLeft = 1440, MarginRight = 1440, MarginTop = 1440, MarginBottom = 1440;
    bool PrintRequest = false;

    short SearchDirection = 1;      // find dialog: 1 downwards

    QString SavedSelection;
    int StyleTarget = 0;
    int ClassTarget = 0;

    // Base fonts of the two editors.
    QString EditorFontName = QStringLiteral("Arial CE");
    int EditorFontSize = 10;
    QString EditorWebFontName = QStringLiteral("Arial CE");
    int EditorWebFontSize = 10;

    PersonalInfo My;
    QString Copyright;

    // Source colouring (colours with red in the low byte) and its interval.
    int ColorHTMLTag = 16711680;
    int ColorHTMLValue = 16744576;
    int ColorHTMLChar = 16711935;
    int ColorCSSStyle = 16512;
    int ColorScript = 192;
    int ColorComment = 8421504;
    int LineColoring = 0;

    // Panels shown in web mode.
    bool PanelHTML = true;
    bool PanelHTMLAtributte = true;
    bool PanelHTMLWysiwyg = true;

    bool RssReaders = true;
    QString RSSurl;
};

extern GlobalState G;

// Colour value with red in the low byte <-> QColor.
inline QColor colorFromValue(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
inline int valueFromColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The maker's web site (status bar picture, generator line of new pages).
inline QString MakerSite() { return QStringLiteral("https://www.varnel.cz/"); }

// The program's title, used by message boxes.
inline QString AppTitle() { return QStringLiteral("Varnel Text Editor"); }
