#pragma once
// What the tests that kill a writing game share: a quiet process to fork from, and a copy of the
// store a killed child left behind.
#include <filesystem>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/PlayerPrefs.h"

namespace kill_test {

// A forked child inherits the sound library's locks as its mixing thread held them: nothing
// of the game may stay open across a fork.
inline void QuietBeforeFork() {
    engine::World::Get().Reset();
    engine::PlayerPrefs::Close();
    engine::AudioDevice::Close();
}

inline void CopyStore(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        if (e.path().filename().string().rfind("prefs.db", 0) == 0) fs::copy_file(e.path(), to / e.path().filename());
}

}  // namespace kill_test
