#pragma once
// What is wrong, if anything, with a file offered as a SoundFont 2 file,
// told in plain words before the synthesizer's loaders see it: they name a
// damaged file only in their own terms, and the loaders tried after the
// SoundFont one (FluidSynth's, for other formats) complain on the console.
// Reads the file's chunk headers only, never its samples.

#include <string>

class SoundfontFile {
public:
    enum class Verdict {
        Whole,         // its chunks are all there: the loader may have it
        Missing,       // nothing at that path
        Unreadable,    // there, but it cannot be read
        NotSoundfont,  // a file of another kind
        Damaged,       // a soundfont cut short or broken
    };

    // *reason gets why it cannot be used ("not found", "cannot be read:
    // permission denied", "not a soundfont", "damaged: ..."), or is cleared.
    static Verdict Check(const std::string& path, std::string* reason);
};
