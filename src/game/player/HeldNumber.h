#pragma once
// One whole number of the preference store, held in memory: read at first use and again once the
// store was replaced or wiped (StoreGeneration); a write goes through and saves at once.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/store/PlayerPrefs.h"
#include "game/player/StoreGeneration.h"

template <class T>
class HeldNumber {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>);

public:
    // A stored value below floor reads as floor (a damaged or hand-edited store).
    HeldNumber(const char* key, T fallback, T floor = std::numeric_limits<T>::min())
        : m_key(key), m_fallback(fallback), m_floor(floor) {}

    T Get() const {
        if (m_read.NeedsRead()) m_value = std::max(m_floor, Read());
        return m_value;
    }
    // Stored as given: the caller clamps.
    void Set(T value) {
        m_value = value;
        m_read.Note();
        if constexpr (std::is_same_v<T, int>) engine::PlayerPrefs::SetInt(m_key, value);
        else engine::PlayerPrefs::SetInt64(m_key, value);
        engine::PlayerPrefs::Save();
    }
    void Forget() { m_read.Forget(); }

private:
    T Read() const {
        if constexpr (std::is_same_v<T, int>) return engine::PlayerPrefs::GetInt(m_key, m_fallback);
        else return engine::PlayerPrefs::GetInt64(m_key, m_fallback);
    }

    const char* m_key;
    T m_fallback;
    T m_floor;
    mutable T m_value = 0;
    StoreGeneration m_read;
};
