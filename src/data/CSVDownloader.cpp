#include "data/CSVDownloader.h"

#include <fmt/format.h>

#include "data/CsvConverter.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"

namespace ZAL::Database {

engine::Coroutine CSVDownloader::DownloadData(Callback onDownloaded, std::string url) {
    co_await engine::EndOfFrame{};
    std::optional<std::string> result;
    {
        auto request = engine::HttpRequest::Get(url);
        // A named awaiter holding a plain pointer: the request outlives the wait, and the
        // compiler has no temporary with a non-trivial destructor to keep across the suspension.
        engine::HttpRequest* pending = request.get();
        engine::WaitUntil completed{[pending] { return pending->Poll(); }};
        co_await completed;
        if (request->isNetworkError()) {
            engine::Log::Error("Download Error: " + request->error());
        } else if (request->responseCode() >= 400) {
            // An error page is no sheet: taking it as one would report a failure as a download.
            engine::Log::Error(fmt::format("Download Error: HTTP {0}", request->responseCode()));
        } else {
            engine::Log::Info("Download success");
            // The start and the size only: a whole sheet would flood the log.
            const std::string& text = request->text();
            constexpr size_t kShown = 200;
            engine::Log::Info(fmt::format("Data: {0} ({1} bytes)", CsvConverter::Printable(text, kShown), text.size()));
            result = request->text();
        }
    }  // the request is released before the result is handed on
    if (onDownloaded) onDownloaded(result);
}

}  // namespace ZAL::Database
