/*
 * Picks where a table's JSON text comes from and pairs it with a description of that place.
 */
#include <fmt/format.h>

#include "data/GoogleSpreadsheetDownloadHelper.h"
#include "data/TableText.h"
#include "engine/Resources.h"

namespace ZAL::Database {

TableTextSource FindTableText(const std::string& dataPath) {
    auto* helper = GoogleSpreadsheetDownloadHelper::Instance();
    // Without a helper the download counts as off.
    if (helper && helper->EnableDownload())
        return {helper->GetConverterJsonString(dataPath), fmt::format("converted sheet \"{0}\"", dataPath)};
    return {engine::Resources::LoadText(dataPath), fmt::format("resource \"{0}\"", dataPath)};
}

}  // namespace ZAL::Database
