#pragma once
// Help topics: four candidate files (compiled help, page, WinHelp, PDF) below the
// program directory; every one that exists is opened, or a message lists them all.
#include <QString>

class QWidget;

// The four candidate files of one topic (HelpChmPath, HelpHtmPath, HelpHlpPath, HelpPdfPath).
struct HelpTopic {
    QString chm, htm, hlp, pdf;
};

// The topic of folder F, base name B and page P: "\help\F\B.chm", "\help\F\P",
// "\help\F\B.hlp", "\help\F\B.pdf" below the program directory.
HelpTopic SetHelpTopic(const QString &folder, const QString &base, const QString &page = QStringLiteral("index.htm"));
// Opens every file of the topic that exists; a page no browser takes is shown in
// the program's own help viewer.  Returns how many files were opened.
int OpenHelpTopic(const HelpTopic &topic, QWidget *parent = nullptr);
// Convenience: SetHelpTopic + OpenHelpTopic.
int ShowHelp(const QString &folder, const QString &base, const QString &page = QStringLiteral("index.htm"),
             QWidget *parent = nullptr);
