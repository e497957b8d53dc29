/*
 * Converts between Unix seconds and time points, reads a device identifier from a file, and maps
 * system languages to countries. The language functions share one pair of tables, built on first
 * use: a language leads to a country code, and the code to a country name. Lookups fall back
 * instead of failing: an unlisted language takes the row of Unknown, and an unlisted code gives
 * "United States".
 */
#include "framework/utils/ZALGameUtility.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/DeviceAddress.h"

namespace ZAL::Utils {

namespace {

using L = SystemLanguage;

struct LanguageTables {
    // A vector, searched from the front, because its order is also the order that
    // GetAllSystemLanguage returns.
    std::vector<std::pair<SystemLanguage, std::string>> m_countryCode;
    // Keyed by country code. The transparent std::less<> lets find take a string_view without
    // building a string.
    std::map<std::string, std::string, std::less<>> m_countryNameTransfer;
};

const LanguageTables& Tables() {
    // Built once, even if several threads arrive together, and constant afterwards, so the
    // returned reference can be read without a lock.
    static const LanguageTables tables = [] {
        LanguageTables t;
        struct Row {
            SystemLanguage language;
            const char* code;
            const char* country;
        };
        // Row order is visible to callers and is not that of the enumeration: Hungarian comes
        // last, after Unknown. Languages may share a code, as Catalan and Spanish share ES.
        static const Row rows[] = {
            {L::Afrikaans, "ZA", "South Africa"},
            {L::Arabic, "SA", "Saudi Arabia"},
            {L::Basque, "US", "United States"},
            {L::Belarusian, "BY", "Belarus"},
            {L::Bulgarian, "BJ", "Benin"},
            {L::Catalan, "ES", "Spain"},
            {L::Chinese, "CN", "China"},
            {L::Czech, "HK", "Hong Kong"},
            {L::Danish, "DK", "Denmark"},
            {L::Dutch, "BE", "Belgium"},
            {L::English, "US", "United States"},
            {L::Estonian, "EE", "Estonia"},
            {L::Faroese, "FO", "Faroe Islands"},
            {L::Finnish, "FI", "Finland"},
            {L::French, "FR", "France"},
            {L::German, "DE", "Germany"},
            {L::Greek, "GR", "Greece"},
            {L::Hebrew, "IL", "Israel"},
            {L::Icelandic, "IS", "Iceland"},
            {L::Indonesian, "ID", "Indonesia"},
            {L::Italian, "IT", "Italy"},
            {L::Japanese, "JP", "Japan"},
            {L::Korean, "KR", "Korea"},
            {L::Latvian, "LV", "Latvia"},
            {L::Lithuanian, "LT", "Lithuania"},
            {L::Norwegian, "NO", "Norway"},
            {L::Polish, "PL", "Poland"},
            {L::Portuguese, "PT", "Portugal"},
            {L::Romanian, "RO", "Romania"},
            {L::Russian, "RU", "Russian Federation"},
            {L::SerboCroatian, "HR", "Croatia"},
            {L::Slovak, "SK", "Slovakia"},
            {L::Slovenian, "SI", "Slovenia"},
            {L::Spanish, "ES", "Spain"},
            {L::Swedish, "SE", "Sweden"},
            {L::Thai, "TH", "Thailand"},
            {L::Turkish, "TR", "Turkey"},
            {L::Ukrainian, "UA", "Ukraine"},
            {L::Vietnamese, "VN", "Viet Nam"},
            {L::ChineseSimplified, "CN", "China"},
            {L::ChineseTraditional, "TW", "Taiwan"},
            {L::Unknown, "US", "United States"},
            {L::Hungarian, "HU", "Hungary"},
        };
        for (const Row& r : rows) {
            t.m_countryCode.emplace_back(r.language, r.code);
            // emplace keeps the first name stored for a code and ignores repeats. US occurs in
            // three rows, so a changed name in the later ones would have no effect.
            t.m_countryNameTransfer.emplace(r.code, r.country);
        }
        return t;
    }();
    return tables;
}

}  // namespace

ZALGameUtility::DateTime ZALGameUtility::ConvertFromUnixTimestamp(double timestamp) {
    // Goes through a duration in double, so fractions of a second survive down to the clock's
    // tick; negative values give times before 1970.
    auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(timestamp));
    return DateTime{} + since;
}

double ZALGameUtility::ConvertToUnixTimestamp(DateTime date) {
    // Floor goes down, not toward zero: 1.5 s gives 1, and half a second before 1970 gives -1. A
    // round trip therefore loses the fraction.
    return std::floor(std::chrono::duration<double>(date.time_since_epoch()).count());
}

std::string ZALGameUtility::GetDeviceUniqueIdentifier() {
    return GetDeviceUniqueIdentifier(engine::kDeviceAddressFile);
}

// Takes the first line of the file and strips its colons, so "aa:bb:cc" becomes "aabbcc". A file
// that can't be opened or has no line is logged, and the caller gets a fixed string of 32
// characters, not an exception.
std::string ZALGameUtility::GetDeviceUniqueIdentifier(const std::string& addressFile) {
    std::ifstream in(addressFile);
    std::string line;
    std::string error;
    if (!in) error = fmt::format("Could not read \"{0}\": {1}", addressFile, std::strerror(errno));
    else if (!std::getline(in, line)) error = fmt::format("\"{0}\" is empty", addressFile);
    if (!error.empty()) {
        engine::Log::Error("Error : " + error);
        return std::string(32, '0');
    }
    std::erase(line, ':');
    return line;
}

std::string ZALGameUtility::GetCountryAbbrName(SystemLanguage language) {
    for (const auto& [lang, code] : Tables().m_countryCode)
        if (lang == language) return code;
    // Ends after one more call because Unknown has a row of its own; removing that row would make
    // this recurse without end.
    return GetCountryAbbrName(SystemLanguage::Unknown);
}

std::string ZALGameUtility::GetCountryName(std::string_view countryAbbrName) {
    const auto& names = Tables().m_countryNameTransfer;
    // The match is exact and case-sensitive: "FR" gives France, but "fr" takes the fallback.
    auto it = names.find(countryAbbrName);
    return it != names.end() ? it->second : std::string("United States");
}

// Two lookups in a row: Dutch gives BE, and BE gives Belgium.
std::string ZALGameUtility::GetCountryName(SystemLanguage language) { return GetCountryName(GetCountryAbbrName(language)); }

std::vector<SystemLanguage> ZALGameUtility::GetAllSystemLanguage() {
    std::vector<SystemLanguage> out;
    for (const auto& [lang, code] : Tables().m_countryCode) out.push_back(lang);
    return out;
}

}  // namespace ZAL::Utils
