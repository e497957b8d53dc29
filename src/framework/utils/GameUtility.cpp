/*
 * Shortens coin amounts for display and cuts delimited table cells into pieces, keeping no state
 * between calls.
 */
#include "framework/utils/GameUtility.h"

#include <fmt/format.h>

#include <cctype>

namespace ZAL::Utils {

std::string GameUtility::GetCoinFormatStr(long long coin) {
    if (coin < 10000) return std::to_string(coin);
    // Integer division cuts the rest off instead of rounding, so 19999 shows as 19K.
    if (coin < 1000000) return fmt::format("{0}K", coin / 1000);
    return fmt::format("{0}M{1}K", coin / 1000000, (coin % 1000000) / 1000);
}

std::vector<std::string> GameUtility::SplitString(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Start may equal the size, as after the last separator of "a;": substr is still valid there
    // and gives an empty piece, which is dropped. The next start lies past the size and ends the
    // loop.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
            while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
            out.emplace_back(piece);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace ZAL::Utils
