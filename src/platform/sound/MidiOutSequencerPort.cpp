#include "MidiOutSequencerPort.h"

#include <dlfcn.h>
#include <rtmidi/rtmidi_c.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <type_traits>

#include "MidiOutDriver.h"

// RtMidi's C functions, taken from the library once it is loaded. Its C
// layer catches RtMidi's errors and clears the wrapper's `ok`; the message
// it leaves points into the error it caught, which is gone by then, so only
// `ok` is read. Without an error callback (the C layer has no way to set
// one) RtMidi prints its warnings, such as a failed send, on the console.
struct RtMidiFunctions {
    decltype(&::rtmidi_out_create) rtmidi_out_create;
    decltype(&::rtmidi_out_free) rtmidi_out_free;
    decltype(&::rtmidi_get_port_count) rtmidi_get_port_count;
    decltype(&::rtmidi_get_port_name) rtmidi_get_port_name;
    decltype(&::rtmidi_open_port) rtmidi_open_port;
    decltype(&::rtmidi_out_send_message) rtmidi_out_send_message;
};

namespace {

const char* const kClientName = "Quillfret Pro";

// The loaded library, or null and why not. Loaded once, kept for the run.
const RtMidiFunctions* rtMidi(std::string* error) {
    static std::string failure;
    static const RtMidiFunctions* api = []() -> const RtMidiFunctions* {
        void* lib = dlopen("librtmidi.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            failure = "RtMidi could not be loaded" + (why ? ": " + std::string(why) : std::string()) + ".";
            return nullptr;
        }
        static RtMidiFunctions table;
        bool complete = true;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(lib, name));
            complete = complete && function != nullptr;
        };
        bind(table.rtmidi_out_create, "rtmidi_out_create");
        bind(table.rtmidi_out_free, "rtmidi_out_free");
        bind(table.rtmidi_get_port_count, "rtmidi_get_port_count");
        bind(table.rtmidi_get_port_name, "rtmidi_get_port_name");
        bind(table.rtmidi_open_port, "rtmidi_open_port");
        bind(table.rtmidi_out_send_message, "rtmidi_out_send_message");
        if (!complete) {
            failure = "The RtMidi library found lacks functions this program needs.";
            return nullptr;
        }
        return &table;
    }();
    if (!api) *error = failure;
    return api;
}

// Without the sequencer device, RtMidi would print its failure; asking the
// file system first keeps start-up quiet, and leaves RtMidi unloaded.
bool sequencerPresent() {
    std::error_code ec;
    return std::filesystem::exists("/dev/snd/seq", ec);
}

// A client of the sequencer, freed with the object.
class Client {
public:
    explicit Client(std::string* error) {
        if (!sequencerPresent()) {
            *error = "No /dev/snd/seq.";
            return;
        }
        api_ = rtMidi(error);
        if (!api_) return;
        out_ = api_->rtmidi_out_create(RTMIDI_API_LINUX_ALSA, kClientName);
        if (!out_ || !out_->ok) {
            *error = "The ALSA sequencer refused a new client.";
            release();
        }
    }
    ~Client() { release(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    explicit operator bool() const { return out_ != nullptr; }
    // The number of output ports; 0 when the sequencer cannot say.
    unsigned Ports() {
        out_->ok = true;
        const unsigned count = api_->rtmidi_get_port_count(out_);
        return out_->ok && count != UINT_MAX ? count : 0;
    }
    bool Name(unsigned port, std::string* name) {
        int length = 0;
        out_->ok = true;
        if (api_->rtmidi_get_port_name(out_, port, nullptr, &length) < 0 || !out_->ok || length <= 0) return false;
        std::string text(static_cast<size_t>(length), '\0');
        if (api_->rtmidi_get_port_name(out_, port, text.data(), &length) < 0 || !out_->ok) return false;
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        *name = std::move(text);
        return true;
    }
    bool Connect(unsigned port) {
        out_->ok = true;
        api_->rtmidi_open_port(out_, port, kClientName);
        return out_->ok;
    }
    // The open client, no longer freed here.
    RtMidiWrapper* Take() {
        RtMidiWrapper* out = out_;
        out_ = nullptr;
        return out;
    }

private:
    void release() {
        if (out_) api_->rtmidi_out_free(out_);
        out_ = nullptr;
    }

    const RtMidiFunctions* api_ = nullptr;
    RtMidiWrapper* out_ = nullptr;
};

int sendLength(uint32_t status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0: return 2;
        default: return 3;
    }
}

}  // namespace

MidiOutSequencerPort::MidiOutSequencerPort(RtMidiWrapper* out) : out_(out) {}

MidiOutSequencerPort::~MidiOutSequencerPort() {
    std::string error;
    if (const RtMidiFunctions* api = rtMidi(&error)) api->rtmidi_out_free(out_);
}

int MidiOutSequencerPort::PortCount() {
    std::string error;
    Client client(&error);
    return client ? static_cast<int>(std::min(client.Ports(), static_cast<unsigned>(INT_MAX))) : 0;
}

int MidiOutSequencerPort::PortName(int port, std::string* name) {
    std::string error;
    Client client(&error);
    if (!client) return MidiOutDriver::NoSequencer;
    if (port < 0 || static_cast<unsigned>(port) >= client.Ports()) return MidiOutDriver::BadDevice;
    return client.Name(static_cast<unsigned>(port), name) ? MidiOutDriver::Ok : MidiOutDriver::BadDevice;
}

std::unique_ptr<MidiOutSequencerPort> MidiOutSequencerPort::Open(int port, int* result,
                                                                 std::string* detail) {
    std::string error;
    Client client(&error);
    if (!client) {
        *result = MidiOutDriver::NoSequencer;
        *detail = error;
        return nullptr;
    }
    if (port < 0 || static_cast<unsigned>(port) >= client.Ports()) {
        *result = MidiOutDriver::BadDevice;
        detail->clear();
        return nullptr;
    }
    if (!client.Connect(static_cast<unsigned>(port))) {
        *result = MidiOutDriver::PortBusy;
        *detail = "The port refused the connection.";
        return nullptr;
    }
    *result = MidiOutDriver::Ok;
    detail->clear();
    return std::unique_ptr<MidiOutSequencerPort>(new MidiOutSequencerPort(client.Take()));
}

void MidiOutSequencerPort::Send(uint32_t message) {
    std::string error;
    const RtMidiFunctions* api = rtMidi(&error);
    if (!api) return;
    const unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                    static_cast<unsigned char>((message >> 8) & 0x7F),
                                    static_cast<unsigned char>((message >> 16) & 0x7F)};
    // A port that went away: sends fail silently, as on a closed output.
    api->rtmidi_out_send_message(out_, bytes, sendLength(message));
}
