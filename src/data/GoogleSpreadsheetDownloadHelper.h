#pragma once
// Development set-up: refreshes the tables from published spreadsheets at start-up. Each sheet is
// downloaded as CSV, converted to the tables' JSON and kept under sheet name + "Database", one
// sheet at a time in list order. Placed in the start-up scene; off unless switched on there.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/GoogleSpreadsheetUrlData.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "framework/core/SceneInstance.h"

namespace ZAL::Database {

class GoogleSpreadsheetDownloadHelper : public engine::Component,
                                        public ZAL::SceneInstance<GoogleSpreadsheetDownloadHelper> {
public:
    using FinishCallback = std::function<void(bool)>;
    using ProcessCallback = std::function<void(const std::optional<std::string>&)>;

    bool EnableDownload() const { return m_enableDownload; }
    void SetEnableDownload(bool enable) { m_enableDownload = enable; }

    int DownloadCount() const { return static_cast<int>(DownloadDataUrls.size()); }
    // The callback is called once: true when every sheet was converted, false after a failure.
    void StartDownloading(FinishCallback callback);
    // The JSON converted under key (sheet name + "Database"), or nullopt.
    std::optional<std::string> GetConverterJsonString(const std::string& key) const;
    // The table check over the converted sheets as the game would read them (a table whose sheet
    // was not converted is missing).
    std::vector<std::string> CheckConvertedTables() const;

    void LoadNextCSV();
    void Load(const std::string& url);
    void AfterDownload(const std::optional<std::string>& data);
    engine::Coroutine ProcessData(std::string data, ProcessCallback callback);
    void AfterProcessData(const std::optional<std::string>& errorMessage);
    void DownloadingFinish();
    void DownloadingFailed();
    // Converts one sheet; throws CsvFormatError for a sheet that cannot be converted.
    std::string CreateJsonFile(const std::string& fileName, const std::string& content);

    std::vector<GoogleSpreadsheetUrlData> DownloadDataUrls;
    std::map<std::string, std::string> ParseredJsonData;

private:
    bool m_enableDownload = false;
    int m_loadingIndex = 0;
    std::string m_loadingSheetName;
    FinishCallback m_loadingFinishCallback;
};

}  // namespace ZAL::Database
