#pragma once
// Lenient reading of table cells: a number that cannot be read gives nothing (the callers use 0),
// surrounding blanks are allowed, a point is the decimal mark.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZAL::Database {

// Blanks are spaces, tabs, line feeds, carriage returns, vertical tabs and form feeds.
bool IsBlank(char c);
std::string_view Trim(std::string_view s);

// Optional sign, decimal digits, nothing else but surrounding blanks; must fit in 32 bits.
std::optional<int> TryParseInt(std::string_view s);
// Optional sign, digits with an optional point and exponent; finite single-precision values only.
std::optional<float> TryParseFloat(std::string_view s);
// The same as a double, for writing clean JSON numbers from text.
std::optional<double> TryParseDouble(std::string_view s);
// "true" or "false" ignoring case and surrounding blanks.
std::optional<bool> TryParseBool(std::string_view s);

inline int ParseIntOrZero(std::string_view s) { return TryParseInt(s).value_or(0); }
inline float ParseFloatOrZero(std::string_view s) { return TryParseFloat(s).value_or(0.0f); }

// Cuts at every occurrence of the separator; empty pieces are kept.
std::vector<std::string> SplitKeepEmpty(std::string_view s, char separator);

}  // namespace ZAL::Database
