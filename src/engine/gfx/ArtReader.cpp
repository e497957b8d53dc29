/*
 * Hands pixel reads to one worker thread and gives the results back by job id. Ask records the
 * source in maps that only the main thread touches, then queues the read under the lock; Run reads
 * with the lock released and queues the pixels; Take matches them to their source. ArtAhead is a
 * separate list of wanted sources, without a lock, filled by Want and emptied by Take.
 */
#include "engine/gfx/ArtReader.h"

#include <algorithm>

namespace engine {

ArtReader::~ArtReader() {
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Changed under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep. A read under way is finished before join returns.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool ArtReader::Ask(const std::shared_ptr<PixelSource>& source) {
    if (!source || asked(source.get())) return false;
    PixelSource::Read read = source->ReadElsewhere();
    if (!read) return false;
    // Ids are not reused, so a late result of a cancelled read is not mistaken for a newer read of
    // the same source.
    const uint64_t id = m_nextId++;
    m_asked[source.get()] = id;
    m_jobs[id] = {source, PixelSource::scale()};
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_queue.push_back({id, std::move(read)});
    }
    // The thread starts with the first accepted read; a reader that is never asked has none.
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
    return true;
}

std::optional<ArtReader::Done> ArtReader::Take() {
    while (true) {
        Result r;
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_done.empty()) return std::nullopt;
            r = std::move(m_done.front());
            m_done.pop_front();
        }
        auto it = m_jobs.find(r.id);
        if (it == m_jobs.end()) continue;  // cancelled
        Done d{std::move(it->second.source), std::move(r.pixels), it->second.scale};
        m_jobs.erase(it);
        m_asked.erase(d.source.get());
        return d;
    }
}

void ArtReader::Cancel() {
    // A read already running still delivers its result later; with its id gone from m_jobs, Take
    // drops it.
    m_asked.clear();
    m_jobs.clear();
    std::lock_guard<std::mutex> g(m_lock);
    m_queue.clear();
    m_done.clear();
}

void ArtReader::Run() {
    std::unique_lock<std::mutex> g(m_lock);
    while (true) {
        m_wake.wait(g, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // Unlocked while reading, so Ask and Take on the main thread do not wait for a slow read.
        g.unlock();
        std::vector<Bitmap> pixels = job.read();
        job.read = nullptr;  // what it held goes on this thread, not under the lock
        g.lock();
        m_done.push_back({job.id, std::move(pixels)});
    }
}

namespace {
int g_listeners = 0;
unsigned g_placeChanges = 0;
std::vector<std::shared_ptr<PixelSource>>& Wanted() {
    static std::vector<std::shared_ptr<PixelSource>> w;
    return w;
}
}  // namespace

void ArtAhead::Want(const Sprite* sprite) {
    if (sprite) Want(sprite->bitmap);
}

void ArtAhead::Want(const std::shared_ptr<Bitmap>& bitmap) {
    if (g_listeners <= 0 || !bitmap || !bitmap->source()) return;
    auto& wanted = Wanted();
    // Each source is listed once, in the order it was first wanted.
    if (std::find(wanted.begin(), wanted.end(), bitmap->source()) == wanted.end()) wanted.push_back(bitmap->source());
}

std::vector<std::shared_ptr<PixelSource>> ArtAhead::Take() {
    std::vector<std::shared_ptr<PixelSource>> out;
    out.swap(Wanted());
    return out;
}

void ArtAhead::PlaceChanged() { ++g_placeChanges; }

unsigned ArtAhead::placeChanges() { return g_placeChanges; }

void ArtAhead::Listen(bool on) {
    g_listeners += on ? 1 : -1;
    if (g_listeners <= 0) Wanted().clear();
}

}  // namespace engine
