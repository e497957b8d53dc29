/*
 * Keeps one set of names per kind in a single shared map, created on first use, which Set fills
 * and the table check queries through Knows.
 */
#include "data/KnownNames.h"

#include <map>
#include <set>

namespace ZAL::Database {
namespace {
std::map<NameKind, std::set<std::string, std::less<>>>& Lists() {
    static std::map<NameKind, std::set<std::string, std::less<>>> lists;
    return lists;
}
}  // namespace

void KnownNames::Set(NameKind kind, std::vector<std::string> names) {
    auto& list = Lists()[kind];
    list.clear();
    for (auto& n : names) list.insert(std::move(n));
}

// A kind set with an empty list counts as filled, so Knows then rejects every name of it.
bool KnownNames::IsFilled(NameKind kind) { return Lists().count(kind) != 0; }

bool KnownNames::Knows(NameKind kind, std::string_view name) {
    auto it = Lists().find(kind);
    return it == Lists().end() || it->second.count(name) != 0;
}

void KnownNames::Clear() { Lists().clear(); }

}  // namespace ZAL::Database
