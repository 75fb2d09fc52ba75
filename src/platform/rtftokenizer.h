#pragma once
// RTF tokenizers.
//
// XSARTF cuts an RTF text into the tokens the HTML converter works with and, in the
// ordinary mode, gathers brace groups into sections (font table entries, colour
// table, pictures, list definitions).  Its cutting rules are its own (a control word
// runs to the next blank, brace or backslash), so it is kept apart from
// RtfLexer, the standard lexer that the rich text control's RTF reader uses.
//
// Both treat the escapes \{ \} and \\ as text, never as group marks.
//
// Nothing here depends on widgets: the error text is handed to the caller, who
// decides how to show it.
#include <QString>
#include <QStringView>
#include <QByteArray>
#include <functional>
#include <vector>

class XSARTF
{
public:
    enum TokenType { GroupStart = 0, GroupEnd = 1, ControlWord = 2, HexEscape = 3, Text = 4 };

    // Events (the argument names of the original interface are kept in the comments).
    std::function<void(const QString &strToken, int lngToken)> OnNextToken;
    std::function<void(const QString &strSection)> OnNextSection;
    // Called now and then while scanning with the part done so far (0..1), so that a
    // window can keep itself painted on long texts.  Optional.
    std::function<void(double done)> OnProgress;

    // Takes the RTF text, applies the pre-replacement, clears the in-group flag and
    // marks the object opened.  Always true.
    bool OpenRTF(const QString &varRTF);
    // Tokenizes the whole text, raising the events.  False when the object was not
    // opened (error is then left as it was: nothing for the user) or when an error
    // occurred (*error then receives failureMessage(), the text to show).
    bool Start(QString *error = nullptr);

    bool Section() const { return m_section; }
    void setSection(bool blnValue) { m_section = blnValue; }

    // The message for the user after Start() failed with an error.
    static QString failureMessage();

private:
    struct Token {
        int type = Text;
        QString text;   // what the events receive
        QString raw;    // what a gathered section holds (escapes kept)
    };
    qsizetype tokenEnd(qsizetype s, bool *escapedText) const;
    void passOn(const Token &t);
    bool gather(const Token &t);

    QString m_rtf;
    bool m_opened = false;
    bool m_section = false;
    bool m_inGroup = false;
    bool m_prevWasControl = false;
    std::vector<QString> m_groups;
};

// ---------------------------------------------------------------------------
// Standard RTF lexer (for the RTF reader).  Works on 8-bit RTF bytes or on a
// QString; characters from U+0080 up in a QString are taken as themselves, bytes
// from 0x80 up in 8-bit input are reported as Byte tokens for the reader to decode
// with the document's code page.
class RtfLexer
{
public:
    enum Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,     // word (ASCII letters), hasParam/param
        ControlSymbol,   // symbol: one character after the backslash (not { } \ ')
        Hex,             // \'xx: value 0..255
        BadHex,          // \' not followed by two hexadecimal digits
        Text,            // text: a run of literal characters (escaped { } \ included)
        Byte,            // value: one byte >= 0x80 of 8-bit input
    };
    struct Token {
        Kind kind = End;
        QByteArray word;
        bool hasParam = false;
        int param = 0;          // clamped to the int range
        int value = 0;
        QChar symbol;
        QString text;
    };

    explicit RtfLexer(const QByteArray &bytes);
    explicit RtfLexer(const QString &text);

    bool next(Token &t);                 // false at the end (t.kind == End)
    // Raw data after \binN: up to n units are taken as bytes (clamped to what is left).
    QByteArray takeBinary(qint64 n);
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_size; }

private:
    int at(qsizetype i) const;           // unit at i, -1 beyond the end
    const char *m_b = nullptr;
    const QChar *m_q = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    QByteArray m_keepBytes;
    QString m_keepText;
};
