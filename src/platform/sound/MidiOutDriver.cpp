/*
 * Turns a MidiOutDriver result code into a text the user can act on, with one fixed message per
 * code; since ErrorText is virtual, a driver can give its own text that adds what it learnt of the
 * last failure.
 */
#include "MidiOutDriver.h"

std::string MidiOutDriver::ErrorText(int result) const {
    switch (result) {
        case Ok:
            return "No error.";
        case BadDevice:
            return "The MIDI device is no longer there. Choose another one under MIDI Devices.";
        case NoSoundfont:
            return "The built-in synthesizer found no General MIDI soundfont. Install one "
                   "(for example the package timgm6mb-soundfont).";
        case BadSoundfont:
            return "The built-in synthesizer could not use its General MIDI soundfont.";
        case NoAudioOutput:
            return "The built-in synthesizer could not start the sound output. Check that a sound "
                   "card or sound server is available and not held by another program. The next "
                   "Play tries again.";
        case AudioOutputLost:
            return "The built-in synthesizer's sound output stopped: the sound card or sound server "
                   "went away. The next Play tries again.";
        case PortBusy:
            return "The MIDI port could not be connected. It may be in use by another program "
                   "or unplugged.";
        case NoSequencer:
            return "The system's MIDI port service (the ALSA sequencer) is not available.";
        // DriverFailed has no case of its own and ends here, as does any number outside the enum,
        // so every code still gets a message.
        default:
            return "The MIDI output could not be started.";
    }
}
