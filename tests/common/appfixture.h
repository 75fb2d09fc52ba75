#pragma once
// A main window loaded as at start-up, in a fresh program directory, with message
// boxes answered by the test and nothing handed to the system.
#include "testutil.h"

#include "app/globals.h"
#include "app/mdimain.h"
#include "documents/filecommands.h"
#include "platform/msgbox.h"
#include "platform/shellopener.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <memory>

struct AppFixture {
    std::unique_ptr<mdiMain> main;
    QString dir;
    QStringList opened;                       // what would have been handed to the system
    int answer = QMessageBox::No;             // answer of every message box
    QStringList saveAnswers;                  // paths the save dialog returns, in turn ("" = cancel)
    QStringList openAnswers;

    void start(const QByteArray &ini = QByteArray())
    {
        G = GlobalState{};
        opened.clear();
        saveAnswers.clear();
        openAnswers.clear();
        answer = QMessageBox::No;
        dir = testutil::resetProgramDir();
        if (!ini.isEmpty())
            testutil::writeAll(dir + QStringLiteral("/talvo.ini"), ini);
        MsgBox::clearHistory();
        MsgBox::setHook([this](const MsgBox::Shown &) { return answer; });
        ShellOpener::setHandler([this](const QString &u) {
            opened << u;
            return true;
        });
        Documents::setFileDialogs({[this](const QString &, const QString &) {
                                       return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
                                   },
                                   [this](const QString &, const QString &) {
                                       return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
                                   }});
        main = std::make_unique<mdiMain>();
        main->quitHook = [] {};
        main->Load();
        main->show();
        QApplication::processEvents();
    }

    void stop()
    {
        if (main) {
            answer = QMessageBox::No;
            main->close();
            main.reset();
        }
        MsgBox::setHook({});
        ShellOpener::setHandler({});
        Documents::setFileDialogs({});
        QApplication::processEvents();
    }
};
