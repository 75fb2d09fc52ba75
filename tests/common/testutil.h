#pragma once
#include <QString>
#include <QByteArray>

namespace testutil {
// Points the program directory, the writable root and the configuration at a
// fresh temporary folder, so tests never touch the user's home.  Called once by
// the runner; tests may call resetProgramDir() for a clean folder of their own.
void isolateEnvironment();
QString resetProgramDir();          // new empty program dir (also writable root); returns it
QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &data);
} // namespace testutil
