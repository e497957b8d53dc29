/*
 * Defines the language enumeration and registers a name for each value, so that EnumHelper can
 * list, parse and print them. A new language needs both an enumerator and an entry in the names
 * list: without the entry it prints as its number, is left out of ToList, and its name does not
 * parse.
 */
#pragma once
// The platform's system languages, with the platform's numbering.
#include <cstdint>

#include "framework/utils/EnumHelper.h"

namespace ZAL::Utils {

// The numbers are written out so that inserting or moving a line can't shift the others.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    // Separate from ChineseSimplified and ChineseTraditional below; code that handles Chinese has
    // to consider all three values.
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    // An ordinary named value, not a parse result: text that matches nothing makes TryParse return
    // nullopt and ToEnum throw.
    Unknown = 42,
};

}  // namespace ZAL::Utils

// Builds the pair from one word, so name and value can't drift apart: ZAL_LANG(Thai) becomes
// {SystemLanguage::Thai, "Thai"}.
#define ZAL_LANG(n) {ZAL::Utils::SystemLanguage::n, #n}
// Stands outside the namespace because the macro specialises EnumNames by its qualified name.
ZAL_ENUM_NAMES(ZAL::Utils::SystemLanguage, ZAL_LANG(Afrikaans), ZAL_LANG(Arabic), ZAL_LANG(Basque),
               ZAL_LANG(Belarusian), ZAL_LANG(Bulgarian), ZAL_LANG(Catalan), ZAL_LANG(Chinese), ZAL_LANG(Czech),
               ZAL_LANG(Danish), ZAL_LANG(Dutch), ZAL_LANG(English), ZAL_LANG(Estonian), ZAL_LANG(Faroese),
               ZAL_LANG(Finnish), ZAL_LANG(French), ZAL_LANG(German), ZAL_LANG(Greek), ZAL_LANG(Hebrew),
               ZAL_LANG(Hungarian), ZAL_LANG(Icelandic), ZAL_LANG(Indonesian), ZAL_LANG(Italian),
               ZAL_LANG(Japanese), ZAL_LANG(Korean), ZAL_LANG(Latvian), ZAL_LANG(Lithuanian), ZAL_LANG(Norwegian),
               ZAL_LANG(Polish), ZAL_LANG(Portuguese), ZAL_LANG(Romanian), ZAL_LANG(Russian),
               ZAL_LANG(SerboCroatian), ZAL_LANG(Slovak), ZAL_LANG(Slovenian), ZAL_LANG(Spanish),
               ZAL_LANG(Swedish), ZAL_LANG(Thai), ZAL_LANG(Turkish), ZAL_LANG(Ukrainian), ZAL_LANG(Vietnamese),
               ZAL_LANG(ChineseSimplified), ZAL_LANG(ChineseTraditional), ZAL_LANG(Unknown));
#undef ZAL_LANG
