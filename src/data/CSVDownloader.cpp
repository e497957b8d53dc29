#include "data/CSVDownloader.h"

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
        } else {
            engine::Log::Info("Download success");
            engine::Log::Info("Data: " + request->text());
            result = request->text();
        }
    }  // the request is released before the result is handed on
    if (onDownloaded) onDownloaded(result);
}

}  // namespace ZAL::Database
