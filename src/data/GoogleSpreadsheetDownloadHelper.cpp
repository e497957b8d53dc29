/*
 * Downloads the listed sheets one at a time, converts each from CSV to JSON held in memory, and
 * reports success or failure through the finish callback. Each step starts the next: LoadNextCSV,
 * Load, AfterDownload, ProcessData, then AfterProcessData, which advances the index and returns to
 * LoadNextCSV. The steps share the current index and sheet name, so only one sheet may be in
 * progress. The first failure ends the chain, while sheets converted before it stay in
 * ParseredJsonData.
 */
#include "data/GoogleSpreadsheetDownloadHelper.h"

#include <fmt/format.h>

#include "data/CSVDownloader.h"
#include "data/CsvConverter.h"
#include "data/TableChecker.h"
#include "engine/Log.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

namespace ZAL::Database {

void GoogleSpreadsheetDownloadHelper::StartDownloading(FinishCallback callback) {
    m_loadingFinishCallback = std::move(callback);
    // An empty list is finished here because LoadNextCSV returns without a word for it, and the
    // callback would never be called.
    if (DownloadDataUrls.empty())
        DownloadingFinish();
    else
        LoadNextCSV();
}

std::optional<std::string> GoogleSpreadsheetDownloadHelper::GetConverterJsonString(const std::string& key) const {
    auto it = ParseredJsonData.find(key);
    if (it == ParseredJsonData.end()) return std::nullopt;
    return it->second;
}

void GoogleSpreadsheetDownloadHelper::LoadNextCSV() {
    if (DownloadDataUrls.empty()) return;
    // With two sheets, indexes 0 and 1 are loaded and index 2 ends the run.
    if (m_loadingIndex >= static_cast<int>(DownloadDataUrls.size())) {
        DownloadingFinish();
        return;
    }
    const auto& sheet = DownloadDataUrls[m_loadingIndex];
    m_loadingSheetName = sheet.SheetName;
    Load(sheet.SheetUrl);
}

void GoogleSpreadsheetDownloadHelper::Load(const std::string& url) {
    engine::Log::Info("Start Loading {0} Sheet from : {1}", m_loadingSheetName, url);
    StartCoroutine(
        CSVDownloader::DownloadData([this](const std::optional<std::string>& data) { AfterDownload(data); }, url));
}

void GoogleSpreadsheetDownloadHelper::AfterDownload(const std::optional<std::string>& data) {
    if (!data) {
        engine::Log::Error("Was not able to download data or retrieve stale data.");
        DownloadingFailed();
        return;
    }
    StartCoroutine(ProcessData(*data, [this](const std::optional<std::string>& error) { AfterProcessData(error); }));
}

// The text is taken by value because the coroutine outlasts the call that started it, and a
// reference could dangle after the first wait.
engine::Coroutine GoogleSpreadsheetDownloadHelper::ProcessData(std::string data, ProcessCallback callback) {
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
    // A sheet the designers' import would refuse (an unclosed quote, a duplicate key, a short row
    // …) converts into a table that silently lost rows or cells: it fails the download instead.
    if (auto strict = CsvConverter::FindStrictProblems(m_loadingSheetName, data); !strict.empty()) {
        callback(fmt::format("{0}", fmt::join(strict, "; ")));
        co_return;
    }
    std::string json;
    try {
        json = CreateJsonFile(m_loadingSheetName, data);
    } catch (const CsvFormatError& e) {
        callback(std::string(e.what()));
        co_return;
    }
    // The key has the form of a table's DATA_PATH, so sheet "Gear" is stored as "GearDatabase" and
    // CheckConvertedTables can find it.
    const std::string key = m_loadingSheetName + "Database";
    // A repeated key keeps the first JSON; the repeat is logged and the run goes on.
    if (ParseredJsonData.count(key))
        engine::Log::Error("Duplicate sheet key : {0}", key);
    else
        ParseredJsonData.emplace(key, std::move(json));
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_CSV_DOWNLOADED);
    callback(std::nullopt);
}

void GoogleSpreadsheetDownloadHelper::AfterProcessData(const std::optional<std::string>& errorMessage) {
    if (errorMessage) {
        engine::Log::Error("Was not able to process data: " + *errorMessage);
        DownloadingFailed();
        return;
    }
    // Advanced only after success, so after a failure the index still points at the sheet that
    // failed.
    ++m_loadingIndex;
    LoadNextCSV();
}

void GoogleSpreadsheetDownloadHelper::DownloadingFinish() {
    engine::Log::Info("Downloading Finish!!!!!");
    if (m_loadingFinishCallback) m_loadingFinishCallback(true);
}

void GoogleSpreadsheetDownloadHelper::DownloadingFailed() {
    engine::Log::Error("Downloading Failed!!!!!");
    if (m_loadingFinishCallback) m_loadingFinishCallback(false);
}

std::vector<std::string> GoogleSpreadsheetDownloadHelper::CheckConvertedTables() const {
    TableSet tables;
    std::map<std::string, std::optional<std::string>> texts;
    // Each table gets an entry, which is nullopt when no sheet was converted for it.
    for (const IDatabase* table : tables.All()) texts[table->DataPath()] = GetConverterJsonString(table->DataPath());
    tables.LoadTexts(texts);
    return TableChecker::Check(tables);
}

std::string GoogleSpreadsheetDownloadHelper::CreateJsonFile(const std::string& fileName, const std::string& content) {
    return CsvConverter::CreateJsonFile(fileName, content);
}

}  // namespace ZAL::Database
