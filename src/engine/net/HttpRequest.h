#pragma once
// A web GET that completes across frames: Poll() does the network work that is ready and returns
// at once, so the frame loop never waits on the network. Main thread only.
//   auto req = engine::HttpRequest::Get(url);
//   co_await engine::WaitUntil{[req] { return req->Poll(); }};
//   if (req->isNetworkError()) ... else use req->text();
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
public:
    struct Options {
        long connectTimeoutSeconds = 15;
        // A stalled transfer ends as a network error rather than holding its caller forever.
        long timeoutSeconds = 60;
        long maxRedirects = 5;
        // A larger body ends the transfer as an error: a sheet is a few hundred kilobytes, and a
        // runaway or hostile answer must not fill the memory.
        size_t maxBodyBytes = 8 * 1024 * 1024;
    };

    // Starts the request (nothing is sent before the first Poll). Only http and https are
    // allowed, for the address and for redirects.
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const Options& options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Advances the transfer without blocking; true once it has completed (or failed).
    bool Poll();
    bool isDone() const { return m_done; }
    // The transfer did not complete (no connection, timeout, refused scheme, ...). A completed
    // response is not an error whatever its status code.
    bool isNetworkError() const { return m_done && !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // The response body (complete once done).
    const std::string& text() const { return m_body; }
    long responseCode() const { return m_responseCode; }
    const std::string& url() const { return m_url; }

private:
    HttpRequest() = default;
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);

    std::string m_url;
    void* m_multi = nullptr;  // CURLM*
    void* m_easy = nullptr;   // CURL*
    std::string m_body;
    std::string m_error;
    char m_errorBuffer[256] = {};
    long m_responseCode = 0;
    size_t m_maxBody = 0;
    bool m_tooLarge = false;
    bool m_done = false;
};

}  // namespace engine
