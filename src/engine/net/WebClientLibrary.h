#pragma once
// libcurl, loaded on the first web request instead of at start-up: the web client and its TLS,
// Kerberos, LDAP and SSH libraries are some 5 MB of resident pages (their start-up code runs as
// they load), and only a designer's sheet download ever uses them.
#include <curl/curl.h>

#include <string>

namespace engine {

struct WebClientLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    const char* (*multi_strerror)(CURLMcode);

    // The library, loaded and started once; null when it cannot be (`error` says why).
    static const WebClientLibrary* Get(std::string& error);
};

}  // namespace engine
