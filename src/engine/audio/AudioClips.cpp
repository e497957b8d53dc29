/*
 * Keeps one process-wide table from path to a ready clip or a generator. Load returns the held
 * clip, collects the one Prepare started on a worker, or runs the generator on the calling thread,
 * then trims older generated clips. Registering a path replaces its entry and lets its warning be
 * logged again.
 */
#include "engine/audio/AudioClips.h"

#include <future>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/FrameTrace.h"
#include "engine/Log.h"

namespace engine::AudioClips {
namespace {
// An entry without a generator holds a ready clip, which trimming never drops. Once `failed` is
// set, Load stops trying until the path is registered again.
struct Entry {
    std::shared_ptr<AudioClip> clip;
    Generator generator;
    std::function<bool()> quick;
    std::shared_ptr<std::future<std::shared_ptr<AudioClip>>> pending;  // made by Prepare's worker
    bool failed = false;
    unsigned long long lastUse = 0;
};
struct Registry {
    std::map<std::string, Entry> entries;
    std::set<std::string> reported;
    // Goes up by one per Load of a known path, giving an order of use without a clock.
    unsigned long long uses = 0;
};
Registry& R() {
    static Registry r;
    return r;
}
void ReportOnce(const std::string& path, const char* what) {
    if (!R().reported.insert(path).second) return;
    Log::Warn("[AudioClips] {0} \"{1}\"", what, path);
}
// Long music adds up: keep only the generated clips used last (players hold what they play).
void TrimGenerated(const std::string& keep) {
    // Each pass drops at most one clip. With a limit of 3 and four made clips last used at 5, 8, 9
    // and 12, the one at 5 goes, and the next pass counts 3 and returns.
    for (;;) {
        int made = 0;
        Entry* oldest = nullptr;
        for (auto& [p, e] : R().entries) {
            if (!e.generator || !e.clip) continue;
            ++made;
            if (p != keep && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
        }
        if (made <= kMaxGeneratedClips || !oldest) return;
        oldest->clip.reset();
    }
}
}  // namespace

void Register(const std::string& path, std::shared_ptr<AudioClip> clip) {
    R().entries[path] = Entry{std::move(clip), {}};
    R().reported.erase(path);
}

void RegisterGenerator(const std::string& path, Generator generator, std::function<bool()> quick) {
    R().entries[path] = Entry{nullptr, std::move(generator), std::move(quick)};
    R().reported.erase(path);
}

bool Has(const std::string& path) { return R().entries.count(path) > 0; }

bool IsLoaded(const std::string& path) {
    auto it = R().entries.find(path);
    return it != R().entries.end() && it->second.clip != nullptr;
}

std::shared_ptr<AudioClip> Load(const std::string& path) {
    auto it = R().entries.find(path);
    if (it == R().entries.end()) {
        ReportOnce(path, "no clip at");
        return nullptr;
    }
    Entry& e = it->second;
    e.lastUse = ++R().uses;
    if (!e.clip && e.generator && !e.failed) {
        FrameTrace::Scope trace(e.pending ? "clip awaited" : "clip made", path);
        // Works on a copy because a generator that registers its own path again would replace the
        // entry, and the function in it, while running.
        Generator g = e.generator;
        // A future can be read only once; taking it out lets a clip that is trimmed later be
        // prepared or made anew.
        auto pending = std::move(e.pending);
        std::shared_ptr<AudioClip> made;
        try {
            // get() waits for the worker and rethrows what its generator threw, so both ways of
            // making a clip share this handler.
            made = pending ? pending->get() : g();
        } catch (const std::exception& ex) {
            Log::Error("[AudioClips] making \"{0}\" failed: {1}", path, ex.what());
        }
        // The generator may have re-registered the path; look it up again.
        auto again = R().entries.find(path);
        // A clip the generator registered itself stays in the table, though the caller still
        // receives `made`.
        if (again != R().entries.end() && !again->second.clip) {
            again->second.clip = made;
            // Run once: a generator that fails is not retried on every call.
            if (!made) again->second.failed = true;
        }
        if (!made) ReportOnce(path, "nothing was made for");
        TrimGenerated(path);
        return made;
    }
    if (!e.clip) ReportOnce(path, "nothing was made for");
    return e.clip;
}

void Prepare(const std::string& path) {
    auto it = R().entries.find(path);
    if (it == R().entries.end()) return;
    Entry& e = it->second;
    if (e.clip || !e.generator || e.failed || e.pending) return;
    if (e.quick && e.quick()) return;
    // The future from std::async waits in its destructor, so replacing or erasing an entry still
    // being prepared blocks until its worker ends.
    e.pending = std::make_shared<std::future<std::shared_ptr<AudioClip>>>(std::async(std::launch::async, e.generator));
}

std::vector<std::string> Paths() {
    std::vector<std::string> out;
    // The map is ordered, so the paths come out sorted.
    for (auto& [p, e] : R().entries) out.push_back(p);
    return out;
}

void Unregister(const std::string& path) {
    R().entries.erase(path);
    R().reported.erase(path);
}

void Clear() {
    R().entries.clear();
    R().reported.clear();
}

}  // namespace engine::AudioClips
