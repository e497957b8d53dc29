#pragma once
// One running game per data folder: an advisory lock on "brimwick.lock" in it, held until the
// process ends (the system drops it when the process dies, so a crash leaves no stale lock).
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Unavailable };
    // Unavailable: the lock file cannot be created (a read-only folder): nothing can be written
    // there anyway, so a second reader does no harm. `detail` tells why.
    static Result Acquire(const std::filesystem::path& dir, std::string* detail = nullptr);
    static void Release();

    static constexpr const char* kFileName = "brimwick.lock";
};

}  // namespace engine
