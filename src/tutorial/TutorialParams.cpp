/*
 * Turns the text parameters of tutorial steps into numbers and flags without throwing: surrounding
 * blanks are cut off first, and text that can't be read gives 0 or false.
 */
#include "tutorial/TutorialParams.h"

#include <cctype>
#include <charconv>

namespace TutorialParams {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

float ToFloat(std::string_view text) {
    std::string_view t = Trim(text);
    // from_chars accepts a minus sign but no plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: " +3.5 " gives 3.5, but "3.5s" and an empty text give 0.
    return (r.ec == std::errc() && r.ptr == t.data() + t.size()) ? value : 0.0f;
}

int ToInt(std::string_view text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // "3" gives 3; "3.5" stops at the point and gives 0, as does a number too large for int.
    return (r.ec == std::errc() && r.ptr == t.data() + t.size()) ? value : 0;
}

bool SameName(std::string_view name, std::string_view text) {
    std::string_view t = Trim(text);
    // Equal lengths keep the index into name within range below.
    if (t.size() != name.size() || t.empty()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool ToFlag(std::string_view text, bool emptyDefault) {
    // Tested before trimming, so a text of blanks alone reads as false whatever the default.
    if (text.empty()) return emptyDefault;
    return SameName("TRUE", text);
}

}  // namespace TutorialParams
