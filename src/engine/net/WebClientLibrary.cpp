/*
 * Opens libcurl at run time and fills a table of function pointers from it, once per process. The
 * outcome, either the table or the failure text, is kept in statics, so later calls repeat the
 * first answer and a failed load is not tried again.
 */
#include "engine/net/WebClientLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// Looks up one symbol and casts it to the type of the field it fills, so the field's declared
// signature has to match the library's function.
template <class F>
bool Resolve(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) error = std::string(kLibrary) + " has no " + name;
    return out != nullptr;
}

}  // namespace

const WebClientLibrary* WebClientLibrary::Get(std::string& error) {
    static WebClientLibrary lib{};
    // Set only after all symbols and the global start-up have succeeded, so a partly filled table
    // is never handed out.
    static const WebClientLibrary* loaded = nullptr;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps
        // libcurl's symbols from resolving those of libraries loaded afterwards.
        void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror may return null, which must not be turned into a string.
            const char* why = dlerror();
            failure = why ? why : std::string(kLibrary) + " could not be loaded";
            return;
        }
        // The chain stops at the first missing symbol, so the failure text names that one.
        const bool all = Resolve(handle, "curl_global_init", lib.global_init, failure) &&
                         Resolve(handle, "curl_easy_init", lib.easy_init, failure) &&
                         Resolve(handle, "curl_easy_cleanup", lib.easy_cleanup, failure) &&
                         Resolve(handle, "curl_easy_setopt", lib.easy_setopt, failure) &&
                         Resolve(handle, "curl_easy_getinfo", lib.easy_getinfo, failure) &&
                         Resolve(handle, "curl_easy_strerror", lib.easy_strerror, failure) &&
                         Resolve(handle, "curl_multi_init", lib.multi_init, failure) &&
                         Resolve(handle, "curl_multi_cleanup", lib.multi_cleanup, failure) &&
                         Resolve(handle, "curl_multi_add_handle", lib.multi_add_handle, failure) &&
                         Resolve(handle, "curl_multi_remove_handle", lib.multi_remove_handle, failure) &&
                         Resolve(handle, "curl_multi_perform", lib.multi_perform, failure) &&
                         Resolve(handle, "curl_multi_info_read", lib.multi_info_read, failure) &&
                         Resolve(handle, "curl_multi_strerror", lib.multi_strerror, failure);
        // Kept loaded for the rest of the run: a transfer's handles outlive any one request.
        if (!all) return;
        if (const CURLcode c = lib.global_init(CURL_GLOBAL_DEFAULT); c != CURLE_OK) {
            failure = lib.easy_strerror(c);
            return;
        }
        loaded = &lib;
    });
    if (!loaded) error = failure;
    return loaded;
}

}  // namespace engine
