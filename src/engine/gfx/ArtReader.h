#pragma once
// Reads art's pixels back on a thread of its own, ahead of the frame that will need them, so
// that the frame only uploads. The main thread asks and takes; the worker only runs each source's
// ReadElsewhere() (copies of what it needs, no shared state) and owns the bitmaps it read until
// the main thread takes them. Destroying the reader stops and joins the thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelSource.h"
#include "engine/gfx/Sprite.h"

namespace engine {

class ArtReader {
public:
    ArtReader() = default;
    ~ArtReader();
    ArtReader(const ArtReader&) = delete;
    ArtReader& operator=(const ArtReader&) = delete;

    // Main thread from here on.
    // Queues a read of the source's pixels at the current scale; false when it has no read of
    // its own or one is asked for already.
    bool Ask(const std::shared_ptr<PixelSource>& source);
    bool asked(const PixelSource* source) const { return m_asked.count(source) != 0; }
    struct Done {
        std::shared_ptr<PixelSource> source;
        std::vector<Bitmap> pixels;  // empty when the read found nothing
        float scale = 0;             // the scale they were read at
    };
    // The oldest finished read, if any; its pixels are the caller's.
    std::optional<Done> Take();
    // Forgets every read asked for (the art is painted at another scale): reads under way are
    // thrown away when they end.
    void Cancel();
    // Reads asked for and not yet taken.
    size_t pending() const { return m_asked.size(); }

private:
    struct Job {
        uint64_t id;
        PixelSource::Read read;
    };
    struct Result {
        uint64_t id;
        std::vector<Bitmap> pixels;
    };
    void Run();

    // Main thread only.
    std::map<const PixelSource*, uint64_t> m_asked;
    struct Asked {
        std::shared_ptr<PixelSource> source;
        float scale;
    };
    std::map<uint64_t, Asked> m_jobs;
    uint64_t m_nextId = 1;

    // Shared with the worker, under m_lock.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::deque<Result> m_done;
    bool m_stop = false;
    std::thread m_thread;
};

// What the game knows it will show soon (the next monster, the next map's background), asked for
// from anywhere on the main thread; the renderer takes the wishes each frame and reads the art
// ahead. Without a renderer listening (a run that never draws) wishes are dropped at once.
class ArtAhead {
public:
    static void Want(const Sprite* sprite);
    static void Want(const std::shared_ptr<Bitmap>& bitmap);
    static std::vector<std::shared_ptr<PixelSource>> Take();
    // The player went somewhere else (another map): the art of where they were may go as soon
    // as the new place's art is in. Counted, for the renderer to notice.
    static void PlaceChanged();
    static unsigned placeChanges();
    // Counted: a renderer listens from its making to its end.
    static void Listen(bool on);
};

}  // namespace engine
