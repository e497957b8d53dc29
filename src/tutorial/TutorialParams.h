#pragma once
// How step parameters are read: numbers as decimals (0 when not a number), flags as "TRUE" or
// "FALSE" ignoring case, enumerations by their value names ignoring case.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "framework/utils/EnumHelper.h"

namespace TutorialParams {

float ToFloat(std::string_view text);
int ToInt(std::string_view text);
// An empty text keeps the default; any other text that is not "TRUE" reads as false.
bool ToFlag(std::string_view text, bool emptyDefault = false);
// Equal ignoring case and surrounding blanks; a number is not a name.
bool SameName(std::string_view name, std::string_view text);

// The value named by the text, or nothing (logged) when the name is unknown.
template <class E>
std::optional<E> ToEnum(std::string_view text, const std::string& key) {
    std::optional<E> value;
    for (const auto& [v, name] : ZAL::Utils::EnumNames<E>::items)
        if (SameName(name, text)) {
            value = v;
            break;
        }
    if (!value)
        engine::Log::Error("tutorial step {0}: \"{1}\" is not a value of {2}; the step is skipped", key, text,
                           ZAL::Utils::EnumNames<E>::typeName);
    return value;
}

}  // namespace TutorialParams
