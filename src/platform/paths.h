#pragma once
// Where the program's files live.
//  ProgramDir    - folder with data/ and help/ (the executable's folder when data/ is
//                  beside it, else <prefix>/share/varnel).
//  WritableRoot  - where files the program writes go: ProgramDir when writable,
//                  else the per-user data folder, with the same relative paths.
//  IniPath       - talvo.ini in ProgramDir when it exists, else the per-user file
//                  (UserConfigDir: the generic configuration folder + "/varnel",
//                  ~/.config/varnel/talvo.ini).
// Relative paths are written the program's way, "\data\calendar.ini".
#include <QString>

namespace Paths {
QString ProgramDir();
QString WritableRoot();
QString UserConfigDir();
QString chooseIniPath();          // the rule above; Globals IniPath is set from it at start

// Native form of a relative path ("\data\x.txt" -> "data/x.txt"), no leading slash.
QString nativeRelative(const QString &rel);
// ProgramDir + rel, native separators (no existence check, no case lookup).
QString programPath(const QString &rel);
// For reading a data file: WritableRoot first, then ProgramDir; when the exact case
// is not found, each component is looked up without regard to case.  Returns the
// writable-root path when the file exists nowhere.
QString readPath(const QString &rel);
// For writing: WritableRoot + rel; the parent folder is created.
QString writePath(const QString &rel);
// Case-insensitive lookup of an absolute path; returns the existing path or the
// input unchanged.
QString findNoCase(const QString &absPath);

// For tests and start-up.
void setProgramDir(const QString &dir);
void setWritableRoot(const QString &dir);
void setUserConfigDir(const QString &dir);
void reset();                     // back to automatic detection
} // namespace Paths
