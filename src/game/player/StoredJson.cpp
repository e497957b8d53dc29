/*
 * Turns stored text into JSON and back without letting bad data throw, and reports values that
 * cannot be used. Read and the two key checks send their findings through WarnBadValue, which only
 * logs; supplying the default is left to the caller. The member readers stay silent and answer
 * nothing for a missing member or a wrong type.
 */
#include "game/player/StoredJson.h"

#include <limits>

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace StoredJson {

std::string Write(const Json& value) {
    // The default error handler would throw on bytes that are not UTF-8; replace writes a
    // substitution character for them.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> Read(std::string_view key, std::string_view text) {
    // The final false turns exceptions off, so a syntax error comes back as a discarded value,
    // which must be tested for before use.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        WarnBadValue(key, "it is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

void WarnBadValue(std::string_view key, std::string_view what) {
    engine::Log::Warn("stored value of {0} cannot be used ({1}); the default is used instead", key, what);
}

std::optional<int> GetInt(const Json& object, const char* member) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative numbers as unsigned, so they are compared unsigned. Read as
    // signed, 18446744073709551615 would typically become -1 and pass the range check below. As it
    // is, 3000000000 is refused here, and -5 takes the signed path. A number written 5.0 is a
    // float and was already refused above.
    if (it->is_number_unsigned()) {
        auto v = it->get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> GetBool(const Json& object, const char* member) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(member);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<std::string> GetString(const Json& object, const char* member) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(member);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void WarnNotWholeNumbers(std::initializer_list<const char*> keys) {
    using engine::PlayerPrefs;
    // GetInt answers its default for a text value: two different defaults tell the cases apart.
    for (const char* key : keys) {
        // A missing key would answer both defaults and be reported as a bad value.
        if (!PlayerPrefs::HasKey(key)) continue;
        // A stored number can equal one of the two defaults but not both: a real INT_MIN passes
        // the first test and fails the second, so it is not reported.
        if (PlayerPrefs::GetInt(key, std::numeric_limits<int>::min()) == std::numeric_limits<int>::min() &&
            PlayerPrefs::GetInt(key, std::numeric_limits<int>::max()) == std::numeric_limits<int>::max())
            WarnBadValue(key, "it is not a whole number");
    }
}

void WarnNotTexts(std::initializer_list<const char*> keys) {
    using engine::PlayerPrefs;
    for (const char* key : keys) {
        if (!PlayerPrefs::HasKey(key)) continue;
        // Same double probe as for numbers: a stored text can match at most one of the two
        // defaults.
        if (PlayerPrefs::GetString(key, "\x01") == "\x01" && PlayerPrefs::GetString(key, "\x02") == "\x02")
            WarnBadValue(key, "it is not a text");
    }
}

}  // namespace StoredJson
