#pragma once
// The names the game's content can build, by kind: sprites, models, effect templates and clips.
// The tables name them as text, and a name nothing answers shows as a blank image or silence
// only in play; the table check reports such cells instead. This floor cannot see the content,
// so the content fills the lists at start-up; a kind nobody filled is not checked.
#include <string>
#include <string_view>
#include <vector>

namespace ZAL::Database {

enum class NameKind {
    StaffImage,     // sprites of the staff atlas ("staff_3")
    HatImage,
    RobeImage,
    OrbImage,
    MonsterImage,   // monster and boss models ("Monster/<name>", "Boss/<name>") and their sprites
    MapBackground,  // sprites of the map background atlas
    Music,          // "Music/<name>"
    Sound,          // "SFX/<name>"
    SpellImage,     // spell icons (each with its greyed "<name>Inactive")
    SpellEffect,    // "SpellEffect/<name>"
};

class KnownNames {
public:
    // Replaces the names of the kind.
    static void Set(NameKind kind, std::vector<std::string> names);
    static bool IsFilled(NameKind kind);
    // True when the kind holds the name, or when the kind was never filled.
    static bool Knows(NameKind kind, std::string_view name);
    // Forgets every kind (tests).
    static void Clear();
};

}  // namespace ZAL::Database
