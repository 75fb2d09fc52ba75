#pragma once
// The program as a benchmark uses it: a temporary program folder and
// configuration, every dialog answered No, and the main window loaded and shown.
#include "app/mdimain.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

struct BenchProgram {
    QTemporaryDir tmp;
    Dialogs::Script dialogs;
    std::unique_ptr<mdiMain> main;

    BenchProgram()
    {
        QStandardPaths::setTestModeEnabled(true);
        Paths::setProgramDir(tmp.path());
        Paths::setWritableRoot(tmp.path());
        Paths::setUserConfigDir(tmp.path());
        dialogs.messageAnswer = QMessageBox::No;
    }
    // The main window, loaded as at start-up.
    mdiMain &loadMain()
    {
        main = std::make_unique<mdiMain>();
        main->quitHook = [] {};
        main->Load();
        main->show();
        QApplication::processEvents();
        return *main;
    }
};
