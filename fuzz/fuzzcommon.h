#pragma once
// A GUI application object (offscreen) for fonts, images and text documents.
#include <QGuiApplication>
#include <cstdlib>

inline void fuzzInitApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}
