#pragma once
// Text work of the web window that needs no widget: packing and unpacking of
// source, and the address history of the address box.
#include <QString>
#include <QStringList>

namespace WebText {

// "Zhustit kód": ";" CR LF -> "; ", CR LF -> "", tab -> " ", then four, three and
// two spaces -> one, each a single left-to-right pass.
QString PackCode(const QString &text);
// "Rozhustit kód": a line break after every ">" and every ";" that is not inside
// a quoted attribute value of a tag.
QString UnpackCode(const QString &text);

// The address history: newest first, at most 20 entries.
constexpr int kMaxLocations = 20;
// Puts the address first unless an equal entry (same case) exists; false then.
bool addLocation(QStringList &list, const QString &address);
// "\data\location.txt": one address per line.  Reading keeps what was read
// before a failure; writing replaces the file.
QStringList LoadLocation(const QString &path);
bool SaveLocation(const QString &path, const QStringList &list);
QString locationFile();           // for reading
QString locationFileForWriting();

// The completion of the address box.  head: the text before the caret.  Returns
// the index of the first entry that begins with head (without regard to case),
// or -1.  An empty head completes nothing, so the box can be emptied.
int completionIndex(const QStringList &list, const QString &head);

} // namespace WebText
