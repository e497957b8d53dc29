#pragma once
// Where this platform keeps the wireless interface's hardware address, read as the device's
// identifier. Phones hide it from apps; their back end answers a file that does not exist, so
// the identifier falls back to zeros there.
namespace engine {

#if defined(__ANDROID__)
inline constexpr const char* kDeviceAddressFile = "";
#else
inline constexpr const char* kDeviceAddressFile = "/sys/class/net/wlan0/address";
#endif

}  // namespace engine
