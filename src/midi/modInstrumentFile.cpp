#include "modInstrumentFile.h"

#include <QFile>
#include <algorithm>

#include "AppPaths.h"
#include "Files.h"
#include "PlainText.h"

namespace modInstrumentFile {

QString InstrumentFilePath() {
    return AppPaths::GetAppPath() + QStringLiteral("genmidi.txt");
}

const QStringList& InstrumentNames() {
    static const QStringList names = {
        "piano 1", "piano 2", "piano 3", "Honky-tonk", "E.piano 1", "E.piano 2", "Harpsichord",
        "Clavinet", "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone",
        "Tubular Bell", "Dulcimer", "Organ 1", "Organ 2", "Organ 3", "Church org. 1", "Reed Organ",
        "Accordion Fr", "Harmonica", "Tango Accordion", "Nylon-str Gt", "Steel-str Gt", "Jazz Gt",
        "Clean Gt", "Muted Gt", "Overdrive Gt", "Distortion Gt", "Gt.Harmonics", "Acoustic Bs.",
        "Fingered Bs.", "Picked Bs.", "Fretless Bs.", "Slap Bs. 1", "Slap Bs. 2", "Synth Bs. 1",
        "Synth Bs. 2", "Violin", "Viola", "Cello", "Contrabass", "Tremolo Str", "Pizzicato", "Harp",
        "Timpani", "Strings", "Slow Str.", "Syn Str. 1", "Syn Str. 2", "Choir Aahs", "Voice Oohs",
        "SynVox", "Orchestra Hit", "Trumpet", "Trombone", "Tuba", "Muted Tr.", "French Horn",
        "Brass 1", "Synth Br.1", "Synth Br.2", "Soprano Sax", "Alto Sax", "Tenor Sax",
        "Baritone Sax", "Oboe", "English Horn", "Basson", "Clarinet", "Piccolo", "Flute", "Recorder",
        "Pan Flute", "Bottle Blow", "Shakuhachi", "Whistle", "Ocarina", "Square Wave", "Saw Wave",
        "Syn.Calliope", "Chiffer Lead", "Charang", "Solo Vox", "5th Saw Wave", "Bass& Lead",
        "Fantasia", "Warm Pad", "PolySynth", "Space Voice", "Bowed Glass", "Metal Pad", "Halo Pad",
        "Sweep Pad", "Ice Rain", "Sound Track", "Crystal", "Atmosphere", "Brightness", "Goblin",
        "Echo Drops", "Star Theme", "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bag Pipe",
        "Fiddle", "Shanai", "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko",
        "Melo Tom 1", "Synth Drum", "Reverse Cym.", "Gt.FretNoise", "Breath Noise", "Seashore",
        "Bird", "Telephone 1", "Helicopter", "Applause", "Gun Shot"};
    return names;
}

bool WriteInstrumentFile(QString* error) {
    const QString text = InstrumentNames().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return Files::WriteWhole(InstrumentFilePath(), text.toLatin1(), error);
}

namespace {

// A line of the file (single-byte text) that can be a name: at most
// kLongestName characters, none of them a control character.
bool isName(QByteArrayView line) {
    if (line.size() > kLongestName) return false;
    for (const char c : line) {
        const uchar u = static_cast<uchar>(c);
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return false;  // C0, DEL and C1: no name holds them
    }
    return true;
}

}  // namespace

QStringList ReadInstrumentNames(const QString& fileName) {
    QStringList names = InstrumentNames();
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return names;
    QByteArray bytes = file.read(kLargestFile);
    // A line cut off by the end of what is read is not known whole: it and
    // the lines past it keep their built-in names.
    if (bytes.size() == kLargestFile && !file.atEnd()) {
        const qsizetype lastEnd = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
    }
    // A single-byte code page; lines end in CR LF, or CR or LF alone when
    // the file was edited elsewhere.
    int program = 0;
    PlainText::ForEachLine(bytes, [&](QByteArrayView line) {
        if (isName(line)) names[program] = QString::fromLatin1(line);
        return ++program < kPrograms;
    });
    return names;
}

}  // namespace modInstrumentFile
