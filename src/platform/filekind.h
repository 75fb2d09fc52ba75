#pragma once
// What a path names, for the commands that open a file as a document: only a
// regular file (or a symbolic link to one) can be read that way.  A named pipe
// would make the reading wait for a writer, a device such as /dev/zero never
// ends, and a loop of symbolic links names nothing.  The check looks at the
// path without opening it, so it never waits.
#include <QString>

namespace FileKind {

enum class Kind {
    Regular,
    Missing,        // nothing there (a symbolic link to nothing included)
    Directory,
    Fifo,           // named pipe
    CharDevice,
    BlockDevice,
    Socket,
    SymlinkLoop,    // symbolic links that lead round in a circle
    Unknown         // the path cannot be examined (no permission, ...): left to the reader
};

Kind of(const QString &path);

// Why path cannot be opened as a document, in Czech, naming the path; empty for
// a regular file and when the path cannot be examined (opening then says why).
QString problem(const QString &path);

} // namespace FileKind
