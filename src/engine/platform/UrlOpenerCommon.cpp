/*
 * Decides which addresses may be opened and makes them fit for a log line. Both work byte by byte
 * on the text, without parsing the host or path.
 */
#include <algorithm>
#include <cctype>

#include "engine/platform/UrlOpener.h"

// The parts of the opener every platform shares: which addresses may be opened, how they are logged.
namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

UrlOpener& UrlOpener::Get() {
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // A bare scheme with nothing after it is refused.
    if (url.size() == rest) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Space and the control bytes are refused; bytes from 0x80 up, as in UTF-8 text, pass.
        return u <= 0x20 || u == 0x7f;
    });
}

// Keeps at most 200 bytes: an address of 250 becomes 200 plus "...", 203 in all. Line breaks and
// other control bytes turn into '?'.
std::string UrlOpener::Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace engine
