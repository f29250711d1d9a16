#pragma once
// Every file the program writes goes through here, so that a write that
// fails never costs the user what the file held. New bytes go to a temporary
// file beside the old one and take its place only once they are all on disk:
// written, flushed, checked and synced. The toolkit's own commit misses a
// buffered write that fails as the file closes (a full disk, a file-size
// limit) and would put the short file in the old one's place. Reasons are
// given as plain sentences, for the program's messages.

#include <QByteArray>
#include <QString>

namespace Files {

// Replaces (or creates) the file with the bytes. False, and why, when they
// cannot all be written: the file then keeps its old bytes, and no
// temporary file is left beside it.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether `size` bytes could be written beside `path` now: tried with a
// temporary file that is removed again. For a file that the toolkit writes
// itself (the settings), before it is let write.
bool HasRoom(const QString& path, qint64 size, QString* error = nullptr);

// Creates an empty file; false, and why, when it cannot, or when any entry
// of that name is there already.
bool CreateNew(const QString& path, QString* error = nullptr);

// Creates the folder, and any missing folder above it. False, and why, when
// it is not a folder after: a file stands in its place or above it, no
// permission, a full disk.
bool MakeFolder(const QString& folder, QString* error = nullptr);

}  // namespace Files
