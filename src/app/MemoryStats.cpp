#include "app/MemoryStats.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/platform/ProcessMemory.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/window/Display.h"

MemoryStats::MemoryStats(const std::string& path, double everySeconds)
    : m_file(std::fopen(path.c_str(), "w")), m_every(everySeconds) {}

MemoryStats::~MemoryStats() {
    if (m_file) std::fclose(m_file);
}

void MemoryStats::FrameDone(double gameSeconds, engine::Display& display) {
    if (!m_file || gameSeconds < m_next) return;
    Sample(gameSeconds, display);
    m_next = gameSeconds + m_every;
}

bool MemoryStats::Finish(double gameSeconds, engine::Display& display) {
    if (!m_file) return false;
    Sample(gameSeconds, display);
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

void MemoryStats::Sample(double gameSeconds, engine::Display& display) {
    const engine::ProcessMemory::Sample p = engine::ProcessMemory::Read();
    constexpr double kKb = 1024.0;
    nlohmann::ordered_json j{{"game_seconds", static_cast<long long>(gameSeconds)},
                             {"rss_kb", p.residentKb},
                             {"peak_kb", p.peakKb},
                             {"heap_kb", p.heapKb},
                             {"heap_in_use_kb", p.heapInUseKb},
                             {"heap_free_kb", p.heapFreeKb},
                             {"heap_mapped_kb", p.heapMappedKb},
                             {"sqlite_kb", static_cast<long long>(static_cast<double>(sqlite3_memory_used()) / kKb)}};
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
    const std::string line = j.dump() + "\n";
    if (std::fputs(line.c_str(), m_file) < 0 || std::fflush(m_file) != 0) m_failed = true;
}
