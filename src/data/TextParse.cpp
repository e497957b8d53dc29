/*
 * Turns the text of table cells into numbers, flags and pieces. The parsers trim blanks first and
 * give nothing unless the whole remaining text is a value in range. TryParseFloat goes through
 * TryParseDouble, so both accept the same notation.
 */
#include "data/TextParse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace ZAL::Database {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

namespace {
// from_chars refuses a leading '+', which the spreadsheets may well write.
std::string_view DropPlus(std::string_view t) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5. A lone "+" is kept and refused too.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    return t;
}
}  // namespace

std::optional<int> TryParseInt(std::string_view s) {
    std::string_view t = DropPlus(Trim(s));
    if (t.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
    // from_chars stops at the first character it cannot use: "12a" reads 12 with ptr short of the
    // end, which the second test rejects. A number too big for int sets ec.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> TryParseDouble(std::string_view s) {
    std::string_view t = DropPlus(Trim(s));
    if (t.empty()) return std::nullopt;
    // Only plain decimal notation: from_chars would also take "inf", "nan" and hex digits.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> TryParseFloat(std::string_view s) {
    auto d = TryParseDouble(s);
    // Checked before the cast, as converting a double beyond float's range is undefined: "1e39" is
    // a fine double but gives nothing here.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> TryParseBool(std::string_view s) {
    std::string_view t = Trim(s);
    auto eq = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        // Only the cell is lowered, so word must be given in lower case.
        for (size_t i = 0; i < t.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(t[i])) != word[i]) return false;
        return true;
    };
    if (eq("true")) return true;
    if (eq("false")) return false;
    return std::nullopt;
}

// There is one piece more than there are separators: "a,,b" gives "a", "" and "b", and empty text
// gives one empty piece.
std::vector<std::string> SplitKeepEmpty(std::string_view s, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace ZAL::Database
