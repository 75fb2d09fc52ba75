#pragma once
// "Převod z RTF na HTML": converts the rich text of a document into HTML source that
// replaces the document's content as plain text.
#include "convert/anigif.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class RichTextBox;

// Converts target's rich text and sets its plain text to the HTML.  A conversion
// error shows the converter's message (parent for the box) and leaves the text as it
// was; so does an empty result.  Returns true when the text was replaced.
// keepPainted: let paint events run during long conversions (the dialog uses it).
// beforeReplace, when set, receives the document's RTF just before the text is
// replaced (for an undo step that gives the formatting back).  The replacement itself
// goes through RichTextBox::setText and so fires Change once.
using BeforeReplace = std::function<void(const QString &oldRtf)>;
bool rhConvert(RichTextBox *target, QWidget *parent = nullptr, bool keepPainted = false,
               const BeforeReplace &beforeReplace = {});

class frmConvert : public QDialog
{
    Q_OBJECT
public:
    // animation: the animated GIF of the busy animation; empty means the program's
    // "\data\circles.gif".  A missing file gives no animation and no message; a file
    // that is no GIF or is damaged gives no animation and its message (critical icon).
    explicit frmConvert(RichTextBox *target, QWidget *parent = nullptr, const QString &animation = QString(),
                        BeforeReplace beforeReplace = {});

    QPushButton *cmdStart = nullptr;   // "&Spustit převod"
    QPushButton *cmdClose = nullptr;   // "&Zavřít"
    QLabel *lblMessage = nullptr;      // progress and completion messages
    QLabel *imgAnimation = nullptr;    // shows the current frame
    QTimer *tmrAnimation = nullptr;    // steps the frames, each after its own delay
    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_frame; }
    bool converted() const { return m_converted; }

    // The animation's file: "\data\circles.gif" of the program.
    static QString animationPath();

public slots:
    void start();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadAnimation(const QString &path);
    void showFrame(int index);
    void nextFrame();

    RichTextBox *m_target;
    BeforeReplace m_beforeReplace;
    QList<GifFrame> m_frames;
    int m_frame = 0;
    bool m_running = false;
    bool m_converted = false;
};

// The command of the documents' tools menu (F2): opens the dialog modally for the
// active document's text control.  Does nothing without a document.
void ShowConvertDialog(RichTextBox *activeText, QWidget *parent, BeforeReplace beforeReplace = {});
