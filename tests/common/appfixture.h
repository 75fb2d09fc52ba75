#pragma once
// A main window loaded as at start-up, in a fresh program directory, with every
// dialog answered by the test and nothing handed to the system.
#include "dialogscript.h"
#include "testutil.h"

#include "app/mdimain.h"
#include "documents/filecommands.h"
#include "platform/shellopener.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <memory>

struct AppFixture {
    std::unique_ptr<Dialogs::Script> dialogs;  // answers every dialog while the window lives
    std::unique_ptr<ShellOpener::Capture> shell;   // keeps what would have been handed to the system
    std::unique_ptr<mdiMain> main;
    QString dir;
    int answer = QMessageBox::No;             // answer of every message box
    QStringList saveAnswers;                  // paths the save dialog returns, in turn ("" = cancel)
    QStringList openAnswers;
    // Asked first for every dialog; an invalid answer leaves it to the rules above.
    std::function<QVariant(const Dialogs::Request &)> extra;

    DocumentManager &docs() { return *main->docs(); }

    // What would have been handed to the system.
    const QStringList &opened() const { return shell->opened; }

    void start(const QByteArray &ini = QByteArray())
    {
        saveAnswers.clear();
        openAnswers.clear();
        answer = QMessageBox::No;
        dir = testutil::resetProgramDir();
        if (!ini.isEmpty())
            testutil::writeAll(dir + QStringLiteral("/talvo.ini"), ini);
        dialogs = std::make_unique<Dialogs::Script>();
        extra = {};
        dialogs->answerer = [this](const Dialogs::Request &r) -> QVariant {
            if (extra)
                if (const QVariant v = extra(r); v.isValid())
                    return v;
            switch (r.kind) {
            case Dialogs::Kind::Message:
                return answer;
            case Dialogs::Kind::OpenFile:
                return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
            case Dialogs::Kind::SaveFile:
                return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
            default:
                return QVariant();
            }
        };
        shell = std::make_unique<ShellOpener::Capture>();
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
        dialogs.reset();
        shell.reset();
        QApplication::processEvents();
    }
};
