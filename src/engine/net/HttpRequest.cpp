/*
 * Runs one GET through libcurl's multi interface, with an easy and a multi handle of its own for
 * each request. Get configures and joins the handles, Poll drives the transfer, OnData gathers the
 * body as it arrives, and Finish settles the status code and the error text. A failure to start is
 * reported through the same done flag and error text, so the caller gets an object to poll rather
 * than null.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/WebClientLibrary.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) { return Get(url, Options{}); }

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Options& options) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->m_url = url;
    std::string why;
    const WebClientLibrary* curl = WebClientLibrary::Get(why);
    if (!curl) {
        req->m_done = true;
        req->m_error = "the web client could not be started: " + why;
        return req;
    }
    CURL* easy = curl->easy_init();
    CURLM* multi = curl->multi_init();
    // Whichever handle was created is freed here, because the destructor only knows the handles
    // stored in the members below.
    if (!easy || !multi) {
        if (easy) curl->easy_cleanup(easy);
        if (multi) curl->multi_cleanup(multi);
        req->m_done = true;
        req->m_error = "the web client could not be started";
        return req;
    }
    req->m_easy = easy;
    req->m_multi = multi;
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT, options.timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would disturb a process with
    // several threads.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // An announced length above the cap is refused before any of it arrives.
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    req->m_maxBody = options.maxBodyBytes;
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
    // libcurl holds a plain pointer to the request. It stays valid because the object cannot be
    // copied or moved and its destructor detaches the transfer first.
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, req->m_errorBuffer);
    // On failure the handles stay in the members for the destructor to free, and the done flag
    // keeps Poll from driving them.
    if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
        req->m_done = true;
        req->m_error = "the request could not be started";
    }
    return req;
}

HttpRequest::~HttpRequest() {
    // A request exists past its start only once the library is loaded.
    std::string why;
    const WebClientLibrary* curl = WebClientLibrary::Get(why);
    if (!curl) return;
    auto* multi = static_cast<CURLM*>(m_multi);
    auto* easy = static_cast<CURL*>(m_easy);
    // The easy handle must leave the multi handle before either is cleaned up.
    if (multi && easy) curl->multi_remove_handle(multi, easy);
    if (easy) curl->easy_cleanup(easy);
    if (multi) curl->multi_cleanup(multi);
}

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* req = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap even when no length was
    // announced: with a cap of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
    if (req->m_body.size() + n > req->m_maxBody) {
        req->m_tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    req->m_body.append(data, n);
    return n;
}

bool HttpRequest::Poll() {
    if (m_done) return true;
    std::string why;
    const WebClientLibrary* curl = WebClientLibrary::Get(why);
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    CURLMcode mc = curl->multi_perform(multi, &running);
    if (mc != CURLM_OK) {
        m_done = true;
        m_error = curl->multi_strerror(mc);
        return true;
    }
    int queued = 0;
    // Completion is taken from the message queue rather than from `running`, because the message
    // carries the transfer's result code.
    while (CURLMsg* msg = curl->multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            Finish(static_cast<int>(msg->data.result));
            return true;
        }
    }
    return false;
}

void HttpRequest::Finish(int curlCode) {
    m_done = true;
    std::string why;
    const WebClientLibrary* curl = WebClientLibrary::Get(why);
    auto code = static_cast<CURLcode>(curlCode);
    curl->easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &m_responseCode);
    // Tested before the general error case, since a stop by OnData would otherwise read as a plain
    // write error. Other errors leave the part of the body that arrived in place.
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        m_error = "the response is larger than " + std::to_string(m_maxBody) + " bytes";
        m_body.clear();
    } else if (code != CURLE_OK) {
        // The buffer holds libcurl's more specific text when it wrote one. It starts zeroed, so an
        // empty first byte means the general text is used.
        m_error = m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl->easy_strerror(code));
        if (m_error.empty()) m_error = "unknown network error";
    }
}

}  // namespace engine
