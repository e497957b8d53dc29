#pragma once
// Reading and writing the JSON texts kept in the preference store. Stored texts come from older
// versions, hand edits or a damaged disk: reading never throws, and every value that cannot be
// used is reported once with the key it came from.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace StoredJson {

using Json = nlohmann::ordered_json;

// Compact text, members in insertion order; bytes that are not UTF-8 are replaced, not fatal.
std::string Write(const Json& value);

// The parsed text, or nothing (with a warning naming the key) when it is not valid JSON.
std::optional<Json> Read(std::string_view key, std::string_view text);

// Logs the one warning form used for stored values the game cannot use.
void WarnBadValue(std::string_view key, std::string_view what);

// Stored values of the wrong kind read as their defaults; these say so for each key that holds one.
void WarnNotWholeNumbers(std::initializer_list<const char*> keys);
void WarnNotTexts(std::initializer_list<const char*> keys);

// Member readers: the member's value when present and of the right JSON type, else nothing.
std::optional<int> GetInt(const Json& object, const char* member);
std::optional<bool> GetBool(const Json& object, const char* member);
std::optional<std::string> GetString(const Json& object, const char* member);

}  // namespace StoredJson
