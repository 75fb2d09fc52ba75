#pragma once
// The editing control of every document window and of several dialogs.
//
// Positions are 0-based and count a line break as the two characters CR LF, as
// Text() shows them.  Qt counts one character per paragraph break, so
//     position = Qt position + number of the block that holds it.
// Mapping goes through QTextDocument::findBlock / findBlockByNumber (logarithmic);
// nothing on a hot path builds the whole text.
//
// Rich text uses QTextEdit (alignment, bullets, indents, pictures); plain text
// uses QPlainTextEdit, which is fast on big files: web documents always, text
// documents until the first command that needs rich text turns the control rich
// in place (turnRich: the same QTextDocument, so text, caret, selection and the
// undo history bound to the document stay).  Both sit behind this one interface.
//
// Change fires for every change of the text (user or program), never for a change
// of formatting only.  Qt's own undo stack is off; the editor's own shortcuts
// (undo, redo, select all, cut, copy, paste, ...) are disabled so that every key
// is handled exactly once by the window's command table.
#include "textfile.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <optional>

class QTextDocument;
class QTextCursor;
class QTextCharFormat;
class QAbstractScrollArea;
class QTextEdit;
class QPlainTextEdit;

class RichTextBox : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Rich, Plain };
    explicit RichTextBox(Kind kind = Kind::Rich, QWidget *parent = nullptr);
    ~RichTextBox() override;

    // A paragraph longer than this keeps its shaped glyphs between layouts, and
    // the caret in it does not blink.
    static constexpr int LongParagraph = 50000;

    Kind kind() const { return m_kind; }
    bool isRich() const { return m_kind == Kind::Rich; }

    // A plain control that holds a text document (not web source): it turns rich
    // by itself on the first command that needs rich text (a character or
    // paragraph format, a picture, rich paste, RTF content or an RTF save).
    void allowTurningRich() { m_turnsRich = m_kind == Kind::Plain; }
    bool canTurnRich() const { return m_kind == Kind::Plain && m_turnsRich; }
    // Web source: a plain control that stays plain (characters a save cannot
    // encode become references).
    bool isWebSource() const { return m_kind == Kind::Plain && !m_turnsRich; }
    // Swaps the plain control for a rich one around the same document: text,
    // caret, selection, scroll position, overtyping, the modified state and the
    // undo history stay.  editor() is a new widget afterwards (controlChanged).
    void turnRich();

    // ---- content ----
    QString Text() const;                      // CR LF line breaks; expensive on big texts
    void setText(const QString &text);         // accepts CR LF, LF or CR
    int TextLen() const;                       // length of Text() without building it

    // ---- selection ----
    int SelStart() const;
    void setSelStart(int pos);                 // collapses to the caret
    int SelLength() const;
    void setSelLength(int len);                // extends from SelStart
    QString SelText() const;
    void setSelText(const QString &text);      // replaces the selection, caret after it; fires Change
    // Replaces each range (Qt position, length), in the order given, by text (in
    // Qt's form) in one edit: laid out once, Change fires once.  Each range keeps
    // the formatting of its first character, as setSelText does; the caret goes
    // behind the last replacement made.
    void replaceRanges(const QList<std::pair<int, int>> &ranges, const QString &qtText);
    // The same with a text of its own for each range (qtTexts in the order of ranges).
    void replaceRanges(const QList<std::pair<int, int>> &ranges, const QStringList &qtTexts);
    // Text with CR LF, LF or lone CR line ends in Qt's form ("\n" breaks).
    static QString toQtForm(const QString &text);
    void select(int start, int length);        // convenience: SelStart then SelLength

    // ---- character format of the selection; empty when mixed ----
    std::optional<int> SelColor() const;       // colour value, red in the low byte
    void setSelColor(int value);
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    std::optional<int> SelCharOffset() const;  // +55 raised, -55 lowered, 0 baseline
    void setSelCharOffset(int offset);

    // ---- paragraph format (text documents; plain ones answer 0 / nothing) ----
    std::optional<int> SelAlignment() const;   // 0 left, 1 right, 2 centre
    void setSelAlignment(int a);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    std::optional<int> SelIndent() const;      // 1/1440 inch
    void setSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void setSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void setSelRightIndent(int twips);

    // ---- base font and modified flag ----
    QFont Font() const;
    void setFont(const QFont &f);              // base font of the control
    void setBaseFont(const QString &name, double size);
    QString Tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }

    // ---- files ----
    // LoadFile: content starting with "{\rtf" is read as RTF into a rich control,
    // everything else as plain text (encoding as TextFile::decodeDocument).  The
    // encoding and line-end style of a plain-text file are kept for SaveFile.
    bool LoadFile(const QString &path, QString *error = nullptr);
    // What the status bar should say about the file LoadFile read (binary data,
    // a kept odd byte, ...); empty when nothing.
    QString loadNote() const { return m_loadNote; }
    // The file read held NUL bytes (binary data); they are kept and saved back.
    bool holdsBinary() const { return m_binary; }
    // Lines longer than this are too long to lay out at once: LoadFile shows each
    // as pieces of this many characters (continuation paragraphs, whose numbers
    // the control keeps) in a read-only document.  Text(), the positions, the line
    // numbers and a save count and join the real lines, so the file's bytes stay.
    // 0 (the default): every line is one paragraph.
    void setPieceLength(int length) { m_pieceLength = length; }
    // The document shows pieces of long lines (read-only).
    bool showsPieces() const { return !m_pieceBlocks.isEmpty(); }
    struct SaveOptions {
        // Plain text: the encoding to write instead of the document's own; once the
        // file is written it is the document's encoding.
        std::optional<TextFile::Encoding> encoding;
    };
    // SaveFile: type 0 RTF, type 1 plain text in the document's encoding and
    // line-end style.  Atomic.  *note receives a text for the status bar when the
    // encoding had to change (text document saved as UTF-8).
    bool SaveFile(const QString &path, int type, QString *error = nullptr, QString *note = nullptr,
                  const SaveOptions &options = {});
    // True when SaveFile type 1 would leave the encoding of the document's file:
    // a rich control read from (or saved to) a Windows-1250 file now holds a
    // character Windows-1250 lacks.  (A plain control writes such characters as
    // references; a document without a file encoding follows SaveFile's rule.)
    bool outgrowsFileEncoding() const;
    // RTF content; available once the RTF reader/writer is linked in.
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);

    // ---- lines ----
    int GetLineFromChar(int pos) const;        // 0-based hard line of the position
    int GetLineCount() const;                  // EM_GETLINECOUNT
    int LineIndex(int line) const;             // EM_LINEINDEX: first position of a line, -1 when none
    int GetCaretColumn() const;                // SelStart - LineIndex(caret line) + 1

    // ---- search ----
    // Whole words, without regard to case.  start/end < 0: the selection when text is
    // selected, else the whole text.  Selects the hit; returns its position or -1
    // (selection unchanged).
    int Find(const QString &text, int start = -1, int end = -1);

    // ---- messages ----
    void Cut();
    void Copy();
    void Paste();
    void HideSelection(bool hide);             // EM_HIDESELECTION
    void SetFocus();
    void setWaitCursor(bool wait);             // MousePointer 11 / 0

    // ---- position mapping (also for other modules) ----
    int toQtPos(int pos) const;                // CR LF position -> Qt position (clamped)
    int fromQtPos(int qtPos) const;            // Qt position -> CR LF position

    QTextDocument *document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &c);
    QAbstractScrollArea *editor() const { return m_edit; }
    QTextEdit *richEdit() const;               // null for plain
    QPlainTextEdit *plainEdit() const;         // null for rich

    // Encoding the document was loaded with (for saving back).
    int encoding() const { return m_encoding; }
    void setEncoding(int e) { m_encoding = e; }
    // Line-end style of the file the document was read from (CR LF for others).
    TextFile::LineEnds lineEnds() const { return m_lineEnds; }
    void setLineEnds(TextFile::LineEnds ends) { m_lineEnds = ends; }
    // True once encoding() is a file's: the document was read from a plain-text
    // file or written to one.  False for new documents and RTF files.
    bool hasFileEncoding() const { return m_hasFileEncoding; }

    // Marks the changes made while it lives as formatting only (colouring, ...):
    // Change does not fire for them and the control skips its own check of the
    // text, which keeps colouring of big documents cheap.  Text changes made
    // inside the scope are not reported, so keep it around format calls only.
    class FormatOnlyScope
    {
    public:
        explicit FormatOnlyScope(RichTextBox *box) : m_box(box) { ++m_box->m_formatOnly; }
        ~FormatOnlyScope() { --m_box->m_formatOnly; }
        FormatOnlyScope(const FormatOnlyScope &) = delete;
        FormatOnlyScope &operator=(const FormatOnlyScope &) = delete;
    private:
        RichTextBox *m_box;
    };
    // True while a FormatOnlyScope is open (observers of the document's reports
    // may skip the ones of equal lengths).
    bool isFormatOnly() const { return m_formatOnly > 0; }
    // Note: the control keeps a checksum of each paragraph's text in the block's
    // user state (QTextBlock::userState) to tell formatting from text changes;
    // other code must not use the user state of this control's blocks.

signals:
    void Change();
    // The formatting of text changed through the Sel* setters (bold, a font, an
    // alignment, an indent, bullets) while the characters stayed: what a save
    // writes changes with it in rich documents.
    void FormatChange();
    // Sent just before such a change of formatting (the undo history keeps the
    // formats it replaces); FormatChange follows.
    void FormatChanging();
    void SelChange();
    void KeyDown(QKeyEvent *event, bool *handled);   // set *handled to swallow the key
    void KeyUp(QKeyEvent *event);
    void MouseDown(QMouseEvent *event, bool *handled);
    // The editing control was replaced (the document turned rich): editor(),
    // richEdit() and plainEdit() answer the new one.
    void controlChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Kind m_kind;
    QAbstractScrollArea *m_edit = nullptr;
    QString m_tag;
    int m_encoding = 0;   // TextFile::Encoding
    TextFile::LineEnds m_lineEnds = TextFile::LineEnds::CrLf;
    bool m_hasFileEncoding = false;
    bool m_turnsRich = false;
    bool m_binary = false;
    QString m_loadNote;
    QByteArray m_tail;    // the odd last byte of a UTF-16 file, written back after the text
    bool m_ownLineEnds = false;   // some paragraphs keep their own line end (LineEndProperty)
    int m_pieceLength = 0;
    QList<int> m_pieceBlocks;     // ascending numbers of the continuation paragraphs shown
    int piecesUpTo(int block) const;   // continuation paragraphs numbered <= block
    void dropPieces();
    int m_lastCharCount = -1;
    friend class RichTextBoxPrivate;

    // change tracking
    void onContentsChange(int from, int removed, int added);
    void onContentsChanged();
    void rehashAll(const QString *qtText = nullptr);
    void beginBatch();
    void endBatch(bool force);
    void checkSelChange();
    void updateCaretBlink();
    static const RichTextBox *s_steadyCaret; // the editor that stopped the caret's blinking
    static int s_savedFlashTime;
    int m_blockCount = 1;
    int m_formatOnly = 0;       // > 0: changes are formatting only
    int m_batch = 0;            // > 0: a program operation runs; Change fires once at its end
    bool m_pendingChange = false;
    bool m_wholeText = false;   // setText replaces everything: checksums once, afterwards
    quint64 m_changeSerial = 0; // text changes seen
    quint64 m_selSerial = 0;    // m_changeSerial at the last SelChange
    int m_selAnchor = -1, m_selPos = -1;
    bool m_reentry = false;     // a key event re-sent by the filter
    bool m_selectionHidden = false;
    QPalette m_savedPalette;

    // helpers
    void mergeSelCharFormat(const QTextCharFormat &fmt);
    template <typename T, typename Get> std::optional<T> uniformChar(Get get) const;
    template <typename T, typename Get> std::optional<T> uniformBlock(Get get) const;
    template <typename Mod> void modifyBlocks(Mod mod);
    double twipsToPx(int twips) const;
    int pxToTwips(double px) const;
    void setPlainContent(const QString &qtText);
    void setUpEditor();
    void keepLineEnds(const QString &fileText);
    bool setTextInPieces(const QString &text);
    QString textWithFileLineEnds() const;
    void turnRichFor(bool needed) { if (needed && canTurnRich()) turnRich(); }
};
