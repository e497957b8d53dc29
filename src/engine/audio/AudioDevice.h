#pragma once
// The process's one OpenAL device and context. Opened on first use; when no device can be opened
// the game logs one warning and runs silent (sources still keep their play state).
#include <string>
#include <string_view>

namespace engine::AudioDevice {

// Opens the default device (or the named one) once; later calls answer the first result until
// Close. Headless runs use ALSOFT_DRIVERS=null.
bool Open(std::string_view deviceName = {});
bool IsOpen();
// For runs that nobody hears (headless): no device is opened and nothing is said about it;
// sources keep their play state as they do without a device. Close undoes it.
void StaySilent();
// Releases the context and the device; sources and buffers made before become inert.
void Close();
// Bumped at every successful open, so ids made under an older context are never reused.
unsigned Generation();
std::string DeviceName();
// Overall gain of the listener, 0..1.
void SetMasterVolume(float volume);
float MasterVolume();

}  // namespace engine::AudioDevice
