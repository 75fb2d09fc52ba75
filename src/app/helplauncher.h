#pragma once
// Help topics: four candidate files (compiled help, page, WinHelp, PDF) below the
// program directory; every one that exists is opened, or a message lists them all.
#include <QString>

class QWidget;

// Sets G.HelpChmPath ... G.HelpPdfPath for folder F, base name B and page P:
// "\help\F\B.chm", "\help\F\P", "\help\F\B.hlp", "\help\F\B.pdf" below the program directory.
void SetHelpTopic(const QString &folder, const QString &base, const QString &page = QStringLiteral("index.htm"));
// Opens the topic of the four help paths.  Returns how many files were opened.
int OpenHelpTopic(QWidget *parent = nullptr);
// Convenience: SetHelpTopic + OpenHelpTopic.
int ShowHelp(const QString &folder, const QString &base, const QString &page = QStringLiteral("index.htm"),
             QWidget *parent = nullptr);
