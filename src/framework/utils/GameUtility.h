#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ZAL::Utils {

class GameUtility {
public:
    // Coin amounts as shown: "9999", "10K", "1M234K".
    static std::string GetCoinFormatStr(long long coin);
    // A list-valued table cell: pieces between ";", empty pieces dropped, each piece trimmed
    // (a piece of blanks stays, as an empty string).
    static std::vector<std::string> SplitString(std::string_view text);
};

}  // namespace ZAL::Utils
