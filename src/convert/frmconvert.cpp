/*
 * Converts a RichTextBox's RTF content to HTML in place, either directly through rhConvert or from
 * the modal frmConvert dialog that ShowConvertDialog runs. rhConvert reads the RTF, converts it
 * with XToHtml at the primary screen's pixel size, and replaces the text only when the result is
 * non-empty, calling beforeReplace with the old RTF first. The dialog runs the conversion
 * synchronously on Start. Processing non-input events during the conversion keeps the window
 * painted and the GIF animation timer running, while m_running blocks closing and a second start.
 */
#include "frmconvert.h"

#include "convert/rtftohtml.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

bool rhConvert(RichTextBox *target, QWidget *parent, bool keepPainted, const BeforeReplace &beforeReplace)
{
    if (!target)
        return false;
    // The default of 15 twips per pixel matches 96 dpi; at 120 logical dpi, 1440/120 gives 12.
    double tppX = 15.0, tppY = 15.0;   // screen pixel size in 1/1440 inch
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        if (s->logicalDotsPerInchX() > 0)
            tppX = 1440.0 / s->logicalDotsPerInchX();
        if (s->logicalDotsPerInchY() > 0)
            tppY = 1440.0 / s->logicalDotsPerInchY();
    }
    XToHtml conv(tppX, tppY);
    if (keepPainted)
        conv.onProgress = [](double) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const QString rtf = target->TextRTF();
    QString error;
    if (!conv.ConvertRTF(rtf, &error)) {
        MsgBox::info(parent, error);
        return false;
    }
    const QString html = conv.HTML();
    // An empty result leaves the text untouched and skips beforeReplace.
    if (html.isEmpty())
        return false;
    // Receives the RTF as it was read before the replacement, so the caller can keep the old
    // content.
    if (beforeReplace)
        beforeReplace(rtf);
    target->setText(html);
    return true;
}

frmConvert::frmConvert(RichTextBox *target, QWidget *parent, const QString &animation, BeforeReplace beforeReplace)
    : QDialog(parent)
    , m_target(target)
    , m_beforeReplace(std::move(beforeReplace))
{
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(QStringLiteral("  Převod z RTF na HTML..."));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *top = new QHBoxLayout;
    imgAnimation = new QLabel(this);
    imgAnimation->setObjectName(QStringLiteral("imgAnimation"));
    imgAnimation->setFixedSize(40, 40);
    imgAnimation->setAlignment(Qt::AlignCenter);
    top->addWidget(imgAnimation);
    auto *info = new QLabel(QStringLiteral("Proces převodu může trvat i několik minut..."), this);
    info->setObjectName(QStringLiteral("lblInfo"));
    top->addWidget(info, 1);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    lblMessage->setMinimumHeight(2 * fontMetrics().height() + 4);
    lblMessage->setWordWrap(true);

    cmdStart = new QPushButton(QStringLiteral("&Spustit převod"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Zavřít"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdClose);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(lblMessage);
    lay->addLayout(buttons);
    // SetFixedSize sizes the dialog to its layout and keeps the user from resizing it.
    lay->setSizeConstraint(QLayout::SetFixedSize);   // fixed border

    connect(cmdStart, &QPushButton::clicked, this, &frmConvert::start);
    connect(cmdClose, &QPushButton::clicked, this, &frmConvert::accept);

    tmrAnimation = new QTimer(this);
    tmrAnimation->setObjectName(QStringLiteral("tmrAnimation"));
    connect(tmrAnimation, &QTimer::timeout, this, &frmConvert::nextFrame);

    cmdStart->setEnabled(true);
    // Start is enabled and the timer stays idle until loadAnimation starts it with the first
    // frame's delay.
    tmrAnimation->stop();
    loadAnimation(animation.isEmpty() ? animationPath() : animation);
}

QString frmConvert::animationPath() { return Paths::readPath(QStringLiteral("\\data\\circles.gif")); }

// Only a file that is there is read: without one the dialog simply has no animation.
void frmConvert::loadAnimation(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    QString error;
    // A bad GIF reports its message and leaves m_frames empty and the timer unstarted, so the
    // dialog shows no animation.
    if (!LoadAnimatedGif(path, &m_frames, &error)) {
        m_frames.clear();
        MsgBox::info(parentWidget(), error, QMessageBox::Critical);
        return;
    }
    m_frame = 0;
    showFrame(0);
    // A first frame with a delay of 0 shows as a still picture, and no timer is started.
    const int delay = m_frames.first().delay;
    if (delay > 0)
        tmrAnimation->start(delay);
}

void frmConvert::showFrame(int index)
{
    if (index >= 0 && index < m_frames.size())
        imgAnimation->setPixmap(QPixmap::fromImage(m_frames.at(index).image));
}

// The next frame (after the last one the first again), shown for its own delay; a
// delay of 0 stops the animation.
void frmConvert::nextFrame()
{
    if (m_frames.isEmpty()) {
        tmrAnimation->stop();
        return;
    }
    const int last = int(m_frames.size()) - 1;
    // With three frames the index runs 0, 1, 2, 0; setInterval on the running timer gives each new
    // frame its own delay.
    m_frame = m_frame < last ? m_frame + 1 : 0;
    showFrame(m_frame);
    const int delay = m_frames.at(m_frame).delay;
    if (delay > 0)
        tmrAnimation->setInterval(delay);
    else
        tmrAnimation->stop();
}

void frmConvert::start()
{
    if (m_running)
        return;
    m_running = true;
    cmdClose->setEnabled(false);
    cmdStart->setEnabled(false);
    lblMessage->setText(QStringLiteral("Zahájení operace..."));
    // Repainted at once because the conversion below blocks the event loop, apart from the events
    // rhConvert processes.
    lblMessage->repaint();
    // keepPainted is true, so the dialog keeps repainting during the conversion; rhConvert shows
    // any error with this dialog as the parent.
    m_converted = rhConvert(m_target, this, true, m_beforeReplace);
    // The same closing text appears whether or not the conversion succeeded, and m_converted holds
    // the result. Start stays disabled, so each dialog converts at most once.
    lblMessage->setText(QStringLiteral("Operace převodu souboru byla dokončena.\r\nNyní můžete dialog uzavřít."));
    cmdClose->setEnabled(true);
    cmdStart->setEnabled(false);
    m_running = false;
}

void frmConvert::reject()
{
    // Escape and any other reject are ignored while the conversion runs.
    if (!m_running)
        QDialog::reject();
}

void frmConvert::closeEvent(QCloseEvent *event)
{
    // The window's close button does nothing during a conversion.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ShowConvertDialog(RichTextBox *activeText, QWidget *parent, BeforeReplace beforeReplace)
{
    if (!activeText)
        return;
    // Runs modally on the stack, and the dialog goes when exec returns.
    frmConvert dlg(activeText, parent, QString(), std::move(beforeReplace));
    dlg.exec();
}
