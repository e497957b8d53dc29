#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) { return Get(url, Options{}); }

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Options& options) {
    GlobalInit();
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->m_url = url;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        req->m_done = true;
        req->m_error = "the web client could not be started";
        return req;
    }
    req->m_easy = easy;
    req->m_multi = multi;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // An announced length above the cap is refused before any of it arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    req->m_maxBody = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, req->m_errorBuffer);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        req->m_done = true;
        req->m_error = "the request could not be started";
    }
    return req;
}

HttpRequest::~HttpRequest() {
    auto* multi = static_cast<CURLM*>(m_multi);
    auto* easy = static_cast<CURL*>(m_easy);
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
}

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* req = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    if (req->m_body.size() + n > req->m_maxBody) {
        req->m_tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    req->m_body.append(data, n);
    return n;
}

bool HttpRequest::Poll() {
    if (m_done) return true;
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK) {
        m_done = true;
        m_error = curl_multi_strerror(mc);
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            Finish(static_cast<int>(msg->data.result));
            return true;
        }
    }
    return false;
}

void HttpRequest::Finish(int curlCode) {
    m_done = true;
    auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &m_responseCode);
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        m_error = "the response is larger than " + std::to_string(m_maxBody) + " bytes";
        m_body.clear();
    } else if (code != CURLE_OK) {
        m_error = m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl_easy_strerror(code));
        if (m_error.empty()) m_error = "unknown network error";
    }
}

}  // namespace engine
