#pragma once
// The instrument-name file "genmidi.txt" in the program's data folder: one
// name per line, line n naming General MIDI program n.

#include <QString>
#include <QStringList>

namespace modInstrumentFile {

constexpr int kPrograms = 128;
// A line longer than this is no instrument's name: the list shows about 35
// characters, the built-in names take at most 15, and so does any name a
// General MIDI list gives.
constexpr qsizetype kLongestName = 64;
// The file holds 128 names of at most kLongestName characters, some 8 KB:
// no more than this is read of it, so that a file of any size opens the
// list at once. Lines past it keep their built-in names.
constexpr qint64 kLargestFile = 1024 * 1024;

// GetAppPath() & "genmidi.txt".
QString InstrumentFilePath();
// The program's own names of the 128 programs, in program order.
const QStringList& InstrumentNames();
// Writes the 128 names, each line ended by CR LF, replacing the file whole
// or not at all. False, and why, when the file cannot be written.
bool WriteInstrumentFile(QString* error = nullptr);
// The file's lines as the instrument list: always kPrograms entries, so that
// every entry is a program that can be sent. Lines past the last program are
// left out; programs the file does not name (a short, empty or unreadable
// file, a line that is no name, or one past the first kLargestFile bytes)
// keep their built-in names.
QStringList ReadInstrumentNames(const QString& fileName);

}  // namespace modInstrumentFile
