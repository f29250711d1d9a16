/*
 * Answers the driver's questions for the program's MIDI outputs: the mapper id is the built-in
 * synthesizer, and every other id goes to the sequencer port functions. Open keeps its result and
 * detail so that ErrorText can add the detail later.
 */
#include "MidiOutSystem.h"

#include "MidiOutSequencerPort.h"
#include "MidiOutSynth.h"

const std::vector<std::string>& MidiOutSystem::DefaultSoundfonts() {
    static const std::vector<std::string> paths = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
    };
    return paths;
}

const char* const MidiOutSystem::kSynthName = "Built-in Synthesizer";

MidiOutSystem::MidiOutSystem(std::vector<std::string> soundfonts) : soundfonts_(std::move(soundfonts)) {}

int MidiOutSystem::DeviceCount() { return MidiOutSequencerPort::PortCount(); }

int MidiOutSystem::DeviceName(int deviceId, std::string* name) {
    if (deviceId == kMapper) {
        *name = kSynthName;
        return Ok;
    }
    return MidiOutSequencerPort::PortName(deviceId, name);
}

int MidiOutSystem::Open(int deviceId, std::unique_ptr<MidiOutPort>* port) {
    int result = DriverFailed;
    // Cleared first, so a detail left by an earlier failed open is never shown with this open's
    // result.
    lastDetail_.clear();
    if (deviceId == kMapper) {
        // Loading the soundfont takes a while: the synthesizer opens in the
        // background and says when it is ready or why it failed.
        *port = MidiOutSynth::Start(soundfonts_, MidiOutSynth::Output::Live);
        result = Ok;
    } else
        *port = MidiOutSequencerPort::Open(deviceId, &result, &lastDetail_);
    lastResult_ = result;
    return result;
}

std::string MidiOutSystem::ErrorText(int result) const {
    std::string text = MidiOutDriver::ErrorText(result);
    // The detail is added only for the last Open's result: after a port fails with a code and a
    // detail, ErrorText of that code gives both, and any other code gives the driver's text alone.
    if (result == lastResult_ && !lastDetail_.empty()) text += "\r\n" + lastDetail_;
    return text;
}
