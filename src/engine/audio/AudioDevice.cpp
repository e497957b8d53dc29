/*
 * Keeps one static DeviceState that all the functions here read and change. Open makes a single
 * attempt and the attempted flag freezes its outcome, so callers can call it before each use at
 * little cost. StaySilent sets that flag without trying, which makes Open answer false, and Close
 * clears it so that Open tries again. The master volume and the generation count outlive Close.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::AudioDevice {
namespace {
struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool attempted = false;
    bool warned = false;
    unsigned generation = 0;
    float masterVolume = 1.0f;
    std::string name;
    ~DeviceState() {
        // Closed at exit so the library does not report a device left open.
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
};
DeviceState& S() {
    static DeviceState s;
    return s;
}
}  // namespace

bool Open(std::string_view deviceName) {
    auto& s = S();
    if (s.attempted) return s.context != nullptr;
    // Set before the attempt, so a failure is remembered too and the driver is not asked again on
    // each call.
    s.attempted = true;
    std::string wanted(deviceName);
    s.device = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
    if (s.device) {
        s.context = alcCreateContext(s.device, nullptr);
        // Either the context is made and current or both pointers end up null; the context goes
        // before its device.
        if (!s.context || !alcMakeContextCurrent(s.context)) {
            if (s.context) alcDestroyContext(s.context);
            s.context = nullptr;
            alcCloseDevice(s.device);
            s.device = nullptr;
        }
    }
    if (!s.context) {
        // Said once: a machine without sound is not an error worth repeating every frame.
        if (!s.warned) Log::Warn("[Audio] no audio device could be opened; the game runs silent");
        s.warned = true;
        return false;
    }
    ++s.generation;
    const ALCchar* n = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    s.name = n ? n : "";
    // A volume set while nothing was open reaches the listener here.
    alListenerf(AL_GAIN, s.masterVolume);
    // Clears the error flag, so later checks do not see an error from this setup.
    alGetError();
    return true;
}

bool IsOpen() { return S().context != nullptr; }

void StaySilent() {
    auto& s = S();
    if (s.attempted) return;
    s.attempted = true;
    s.warned = true;
}

void Close() {
    auto& s = S();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.attempted = false;
    s.warned = false;
    s.name.clear();
}

unsigned Generation() { return S().generation; }

std::string DeviceName() { return S().name; }

void SetMasterVolume(float volume) {
    auto& s = S();
    s.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.context) alListenerf(AL_GAIN, s.masterVolume);
}

float MasterVolume() { return S().masterVolume; }

}  // namespace engine::AudioDevice
