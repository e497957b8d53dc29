// Any text as a sheet: the record grammar, the header and the JSON writer must neither crash nor
// write JSON the table loader cannot read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "data/CsvConverter.h"
#include "engine/Log.h"

using ZAL::Database::CsvConverter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    size_t fields = 0;
    for (const auto& record : CsvConverter::ReadCSV(text, ',')) fields += record.size();
    (void)fields;

    try {
        const std::string json = CsvConverter::CreateJsonFile("Fuzz", text);
        auto doc = nlohmann::ordered_json::parse(json);  // throws (and so aborts) if the writer went wrong
        if (!doc.is_object()) std::abort();
    } catch (const ZAL::Database::CsvFormatError&) {
        // A sheet that cannot be converted is a reported failure, not a crash.
    }
    (void)CsvConverter::ConvertToArray<int>(text);
    (void)CsvConverter::SerializeCSVData(text);
    return 0;
}
