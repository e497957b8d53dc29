#pragma once
// Enumerations are `enum class` with a names table registered through ZAL_ENUM_NAMES;
// EnumHelper parses names ignoring case and prints them for stored JSON and messages.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZAL::Utils {

template <class E>
struct EnumNames;  // specialised per enumeration: static constexpr std::pair<E, std::string_view> items[]

class EnumParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

template <class E>
class EnumHelper {
public:
    // All values in ascending numeric order.
    static std::vector<E> ToList() {
        std::vector<E> out;
        for (const auto& [v, n] : EnumNames<E>::items) out.push_back(v);
        std::sort(out.begin(), out.end(), [](E a, E b) { return Underlying(a) < Underlying(b); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    static std::vector<E> ToEnumerable() { return ToList(); }

    // Name ignoring case, or a decimal number; anything else throws EnumParseError.
    static E ToEnum(std::string_view value) {
        if (auto v = TryParse(value)) return *v;
        throw EnumParseError("Requested value '" + std::string(value) + "' was not found in " +
                             std::string(EnumNames<E>::typeName) + ".");
    }

    static std::optional<E> TryParse(std::string_view value) {
        std::string_view t = Trim(value);
        for (const auto& [v, n] : EnumNames<E>::items)
            if (EqualsIgnoreCase(n, t)) return v;
        long long number = 0;
        const char* b = t.data();
        const char* e = t.data() + t.size();
        if (!t.empty()) {
            auto r = std::from_chars(b + (t[0] == '+' ? 1 : 0), e, number);
            if (r.ec == std::errc() && r.ptr == e) return static_cast<E>(number);
        }
        return std::nullopt;
    }

    // The value's name; an unnamed value prints as its number.
    static std::string ToString(E value) {
        for (const auto& [v, n] : EnumNames<E>::items)
            if (v == value) return std::string(n);
        return std::to_string(static_cast<long long>(Underlying(value)));
    }

    static auto Underlying(E v) { return static_cast<std::underlying_type_t<E>>(v); }

private:
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

template <class E>
std::string EnumName(E value) { return EnumHelper<E>::ToString(value); }

}  // namespace ZAL::Utils

// Registers the names of an enumeration; use at global namespace scope.
//   ZAL_ENUM_NAMES(GearType, {GearType::None, "None"}, {GearType::Staff, "Staff"})
#define ZAL_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                  \
    struct ZAL::Utils::EnumNames<E> {                                            \
        static constexpr std::string_view typeName = #E;                         \
        static constexpr std::pair<E, std::string_view> items[] = {__VA_ARGS__}; \
    }
