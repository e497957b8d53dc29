#pragma once
// One web download of a sheet, as a routine that waits across frames on the main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/Coroutine.h"

namespace ZAL::Database {

class CSVDownloader {
public:
    // The text of the response, or nullopt after a network error or an HTTP error status (400 and up).
    using Callback = std::function<void(const std::optional<std::string>&)>;

    // Waits for the end of the frame, then sends the GET and polls it once per frame; the callback
    // runs on the main thread with the body of a completed response that is not an error status.
    static engine::Coroutine DownloadData(Callback onDownloaded, std::string url);
};

}  // namespace ZAL::Database
