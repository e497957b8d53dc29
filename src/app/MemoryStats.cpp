/*
 * Appends one JSON line per sample to a file and collects the rises of the resident peak in
 * between. FrameDone first lets NotePeak compare the process peak with the last one known, then
 * samples once game time reaches m_next. Sample writes the collected rises with its line and
 * empties the list. Finish takes a last sample and closes the file; with no file open, FrameDone
 * and Finish return at once.
 */
#include "app/MemoryStats.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/window/Display.h"

// The peak reached before construction is the baseline, so start-up memory is not listed as a
// rise.
MemoryStats::MemoryStats(const std::string& path, double everySeconds)
    : m_file(std::fopen(path.c_str(), "w")), m_every(everySeconds), m_peakKb(engine::ProcessMemory::PeakKb()) {}

MemoryStats::~MemoryStats() {
    if (m_file) std::fclose(m_file);
}

void MemoryStats::FrameDone(double gameSeconds, engine::Display& display) {
    if (!m_file) return;
    NotePeak(gameSeconds, display);
    if (gameSeconds < m_next) return;
    Sample(gameSeconds, display);
    // Counted from this frame, not from the time that was due: with 60 seconds, a sample at 60.4
    // puts the next at 120.4.
    m_next = gameSeconds + m_every;
}

bool MemoryStats::Finish(double gameSeconds, engine::Display& display) {
    if (!m_file) return false;
    NotePeak(gameSeconds, display);
    Sample(gameSeconds, display);
    // Closing writes out what is still buffered, so its failure counts too. The null pointer keeps
    // the destructor from closing the file again.
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

void MemoryStats::NotePeak(double gameSeconds, engine::Display& display) {
    const long long peak = engine::ProcessMemory::PeakKb();
    if (peak <= m_peakKb) return;
    // The second is measured from the rise's first frame: peaks at 10.0 and 10.8 share an entry,
    // one at 11.2 starts another.
    if (m_rises.empty() || gameSeconds - m_rises.back().at > 1.0) m_rises.push_back({gameSeconds, m_peakKb, peak, {}});
    Rise& r = m_rises.back();
    r.toKb = peak;
    // What held the memory at the rise's top (read only on a rise: the heap's count walks its bins).
    r.breakdown = Breakdown(engine::ProcessMemory::Read(), display);
    r.breakdown.erase("rss_kb");
    r.breakdown.erase("peak_kb");
    r.breakdown["scene"] = engine::World::Get().activeSceneName();
    m_peakKb = peak;
}

nlohmann::ordered_json MemoryStats::Breakdown(const engine::ProcessMemory::Sample& p, engine::Display& display) {
    constexpr double kKb = 1024.0;
    nlohmann::ordered_json j{{"rss_kb", p.residentKb},
                             {"peak_kb", p.peakKb},
                             {"heap_kb", p.heapKb},
                             {"heap_in_use_kb", p.heapInUseKb},
                             {"heap_free_kb", p.heapFreeKb},
                             {"heap_mapped_kb", p.heapMappedKb},
                             {"sqlite_kb", static_cast<long long>(static_cast<double>(sqlite3_memory_used()) / kKb)}};
    // Without an open window these keys are absent, not zero.
    if (display.isOpen()) {
        const engine::Renderer::Memory m = display.renderer().memory();
        j["art_kb"] = static_cast<long long>(m.uploadBytes / kKb);
        j["sprite_copies_kb"] = static_cast<long long>(m.partBytes / kKb);
        j["quad_copies_kb"] = static_cast<long long>(m.quadBytes / kKb);
        j["text_kb"] = static_cast<long long>(m.textBytes / kKb);
        j["draw_buffers_kb"] = static_cast<long long>(m.batchBytes / kKb);
        j["art_textures"] = m.uploads;
        j["sprite_copies"] = m.parts;
        j["quad_entries"] = m.quads;
        j["text_blocks"] = m.texts;
        j["fonts_open"] = engine::Fonts::OpenCount();
        j["heap_trims"] = m.heapTrims;
    }
    return j;
}

void MemoryStats::Sample(double gameSeconds, engine::Display& display) {
    nlohmann::ordered_json j{{"game_seconds", static_cast<long long>(gameSeconds)}};
    j.update(Breakdown(engine::ProcessMemory::Read(), display));
    nlohmann::ordered_json rises = nlohmann::ordered_json::array();
    for (Rise& r : m_rises) {
        // Cuts the time to tenths: 12.38 becomes 12.3.
        nlohmann::ordered_json one{{"game_seconds", static_cast<double>(static_cast<long long>(r.at * 10)) / 10},
                                   {"from_kb", r.fromKb},
                                   {"to_kb", r.toKb}};
        one.update(r.breakdown);
        rises.push_back(std::move(one));
    }
    m_rises.clear();
    j["peak_rises"] = std::move(rises);
    const std::string line = j.dump() + "\n";
    if (std::fputs(line.c_str(), m_file) < 0 || std::fflush(m_file) != 0) m_failed = true;
}
