#pragma once
// Whether values read from the preference store are still those of the store in use: they are
// read again once the store was replaced or wiped (PlayerPrefs::Generation).
#include <cstdint>

#include "engine/store/PlayerPrefs.h"

class StoreGeneration {
public:
    // True when the values must be read now (never read, forgotten, or a new generation); the
    // caller reads them, and the answer is false until the next change of generation.
    bool NeedsRead() const {
        const std::uint64_t now = engine::PlayerPrefs::Generation();
        if (m_read && now == m_generation) return false;
        m_read = true;
        m_generation = now;
        return true;
    }
    void Forget() { m_read = false; }
    // Values read just now, from the store in use.
    void Note() {
        m_read = true;
        m_generation = engine::PlayerPrefs::Generation();
    }
    // Values were read, but from a store since replaced or wiped; never-read values are not stale.
    bool Stale() const { return m_read && engine::PlayerPrefs::Generation() != m_generation; }

private:
    mutable std::uint64_t m_generation = 0;
    mutable bool m_read = false;
};
