#pragma once
// Pictures of headless frames for a person to look at, and a coarse measure of what they show.
// The measure comes from the captured frame itself, never from the file read back: another
// checkout running the same test writes the same file at the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>

#include "engine/gfx/Bitmap.h"
#include "engine/window/Display.h"

namespace frameshot {

// Writes the picture whole or not at all: into a file of its own, then renamed over the path.
inline bool WritePicture(const engine::Bitmap& frame, const std::filesystem::path& path) {
    const std::filesystem::path part = path.string() + "." + std::to_string(std::random_device{}()) + ".part";
    if (!frame.SavePng(part.string())) return false;
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) std::filesystem::remove(part, ec);
    return true;
}

// How many distinct colours a coarse sample of the frame holds (a blank or one-colour frame
// answers few).
inline int Colours(const engine::Bitmap& frame) {
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height(); y += 16)
        for (int x = 0; x < frame.width(); x += 16) colours.insert(frame.At(x, y) & 0xF0F0F0F0u);
    return static_cast<int>(colours.size());
}

// Captures the display's frame, writes it to the path and answers its colours.
inline int Shot(engine::Display& display, const std::filesystem::path& path) {
    auto frame = display.Capture();
    EXPECT_TRUE(frame) << "no frame to write to " << path;
    if (!frame) return 0;
    EXPECT_TRUE(WritePicture(*frame, path)) << path;
    return Colours(*frame);
}

}  // namespace frameshot
