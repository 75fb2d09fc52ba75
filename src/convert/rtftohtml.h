#pragma once
// RTF to HTML body fragment: paragraphs, bullet lists, strong/em/u, font face,
// size and colour, pictures sized from their goals, entities.  Works on the RTF
// that the rich text control writes.  No widgets here.
#include "platform/rtfcharset.h"
#include "platform/rtftokenizer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class XToHtml
{
public:
    // twipsPerPixel: the screen's pixel size in 1/1440 inch (15 on a 96 dpi screen).
    explicit XToHtml(double twipsPerPixelX = 15.0, double twipsPerPixelY = 15.0);

    // Converts varRTF; true when the tokenizer reached the end.  The result is read
    // from HTML().  On failure *error (when given) receives the text for the user.
    bool ConvertRTF(const QString &varRTF, QString *error = nullptr);
    // Closes what is counted as open and returns the output.
    QString HTML();

    // Optional: called now and then during ConvertRTF with the part done (0..1).
    std::function<void(double)> onProgress;

private:
    void m_XSARtf_OnNextSection(const QString &strSection);
    void m_XSARTF_OnNextToken(const QString &strToken, int lngToken);
    void m_rtfSection_OnNextToken(const QString &strToken, int lngToken);

    void controlWord(const QString &w);
    // The inline tags of the character formatting in force are opened right
    // before content and closed, innermost first, at the end of each paragraph
    // (and reopened in the next one), so that they always nest.
    void syncInline();
    void closeInline();
    void endParagraph();
    void appendText(const QString &text);
    void appendChar(QChar c);
    void unicodeWord(const QString &w);
    void flushEntryBytes();
    static QString escapeText(const QString &text);

    double m_twipsX, m_twipsY;

    QString m_output;
    QString m_paragraph;
    int m_alignment = 0;
    bool m_bodyStarted = false;
    bool m_inList = false;
    bool m_fontTableReady = false;
    bool m_colorTableReady = false;
    // Character formatting in force: the opening tags it needs (empty: none).
    QString m_face, m_size, m_color;
    bool m_bold = false, m_italic = false, m_underline = false;
    struct OpenTag {
        QString name, open;   // "font", "<font face=\"Arial\">"
    };
    QList<OpenTag> m_open;    // tags open in the paragraph, outermost first
    int m_sectionKind = 0;
    long long m_picWGoal = 0, m_picHGoal = 0;
    long long m_red = 0, m_green = 0, m_blue = 0;
    QString m_fontKey, m_fontName;
    // The font entry being read: its name so far, its escaped bytes still to decode,
    // whether it has any text, and its \fcharset (-1: none).
    QString m_entryName;
    QByteArray m_entryBytes;
    bool m_entryHasName = false;
    int m_entryCharset = -1;
    // The document's \ansicpg (Windows-1250 when it gives none).
    int m_ansicpg = 1250;
    RtfCharset::Decoder m_decoder;
    QHash<QString, QString> m_fontTable;
    QHash<QString, QString> m_colorTable;
    // \uN: fallback characters still to skip, and the count set by \ucN.
    int m_ucSkip = 1;
    int m_pendingSkip = 0;
};

// The Windows-1250 character of an escape such as \'e8 (the last two characters of
// the token read as hexadecimal); a null QChar when they are not hexadecimal.
QChar rtfHexChar(const QString &token);
