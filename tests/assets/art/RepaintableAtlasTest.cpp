// The atlases the game installs laid out and paints when first drawn: the same sprites as the
// atlases painted at once, their pixels from the disk cache when it has them, and painted again
// when the cache entry is damaged, stale or cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "assets/art/BuildAtlases.h"
#include "engine/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelSource.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/store/DiskCache.h"
#include "../../engine/store/PokeByte.h"

using namespace engine;

namespace {

// The defaulted comparison covers width and height as well as pixels, so a 2 by 8 image never
// equals a 4 by 4 one.
struct Snapshot {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Snapshot&) const = default;
};

class RepaintableAtlasTest : public ::testing::Test {
protected:
    // The folder carries the running test's name and is emptied first, so entries left by another
    // test or an earlier run can't pass for fresh ones. Warnings are reset because one test counts
    // them. The scale is a static setting that every test here starts from at one half.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brim-art-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        DiskCache::SetFolder(folder);
        DiskCache::ResetWarnings();
        PixelSource::SetScale(0.5f);
        assets::InstallRepaintableAtlases();
    }
    // Atlases, cache folder and scale are shared by the whole process, so they are put back for
    // the tests that follow. The error code overload keeps a failed removal from throwing out of
    // the teardown.
    void TearDown() override {
        Atlases::Clear();
        DiskCache::SetFolder({});
        PixelSource::SetScale(1.0f);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The coin's bitmap painted (or read) now, then let go again.
    Snapshot Coin() {
        const Sprite* coin = Atlases::Find("ItemAtlas", "Coin");
        EXPECT_TRUE(coin && coin->bitmap && coin->bitmap->source());
        // The expectation above records a failure but doesn't stop, so this return is what keeps
        // the lines below from following a null pointer.
        if (!coin || !coin->bitmap || !coin->bitmap->source()) return {};
        Bitmap& b = *coin->bitmap;
        // Pixels already present would make the restore below prove nothing. Dropping them at the
        // end keeps this true for the next call, so one test can call Coin() repeatedly.
        EXPECT_FALSE(b.hasPixels());
        EXPECT_TRUE(b.source()->Restore());
        // The pixels are copied out here because DropAll releases the bitmap's own.
        Snapshot s{b.width(), b.height(), std::vector<uint32_t>(b.pixels(), b.pixels() + b.width() * b.height())};
        b.source()->DropAll();
        return s;
    }
    // Looks for a file name that begins with ItemAtlas; rfind with position 0 matches at the start
    // only. With no match the returned path is empty, and with several the last one visited wins,
    // so it suits tests that leave one such entry.
    std::filesystem::path Entry() const {
        std::filesystem::path found;
        for (auto& e : std::filesystem::directory_iterator(folder / "art"))
            if (e.path().filename().string().rfind("ItemAtlas", 0) == 0) found = e.path();
        return found;
    }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(RepaintableAtlasTest, LaidOutLikeThePaintedAtlasesWithoutPixels) {
    // Name, position and size of each sprite are noted at half scale, then compared below with
    // atlases built at full scale. Equal lists show that the layout stays the same whichever scale
    // the pixels have.
    std::map<std::string, std::vector<std::tuple<std::string, int, int, int, int>>> laid;
    for (const std::string& atlas : Atlases::Names()) {
        auto a = Atlases::Get(atlas);
        for (const std::string& n : a->Names()) {
            const Sprite* s = a->GetSprite(n);
            EXPECT_FALSE(s->bitmap->hasPixels()) << atlas << "/" << n;
            EXPECT_TRUE(s->bitmap->source()) << atlas << "/" << n;
            laid[atlas].emplace_back(n, s->x, s->y, s->w, s->h);
        }
    }
    PixelSource::SetScale(1.0f);
    assets::BuildAllAtlases();
    // The loop below visits only the atlases present now, so this count is what catches one that
    // was laid out but not built.
    ASSERT_EQ(Atlases::Names().size(), laid.size());
    for (const std::string& atlas : Atlases::Names()) {
        auto a = Atlases::Get(atlas);
        std::vector<std::tuple<std::string, int, int, int, int>> painted;
        for (const std::string& n : a->Names()) {
            const Sprite* s = a->GetSprite(n);
            painted.emplace_back(n, s->x, s->y, s->w, s->h);
        }
        EXPECT_EQ(painted, laid[atlas]) << atlas;
    }
}

TEST_F(RepaintableAtlasTest, TheCacheGivesTheSamePixelsAndABadEntryIsPaintedAgain) {
    const Snapshot painted = Coin();
    const int units = Atlases::Find("ItemAtlas", "Coin")->bitmap->unitWidth();
    // Half of an odd width rounds up: 101 units give 51 pixels, 100 give 50.
    EXPECT_EQ(painted.w, (units + 1) / 2);
    const std::filesystem::path entry = Entry();
    ASSERT_FALSE(entry.empty());
    const auto written = std::filesystem::last_write_time(entry);

    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
        bool rewritten;
    };
    // The cases run in this order on the same file. Each one relies on the round before it having
    // left a good entry, which the second Coin() call of that round checks.
    const Case cases[] = {
        {"whole", [](const std::filesystem::path&) {}, false},
        {"damaged", [](const std::filesystem::path& p) { engine::PokeByte(p, -5, 0x5a); }, true},
        {"stale", [](const std::filesystem::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The version's first byte, turned into another whatever the version is.
             f.seekg(8);
             // Flipping all eight bits gives a different value whatever the byte was, for example
             // 0x01 becomes 0xFE.
             const char was = static_cast<char>(f.get());
             // Reading moved the position on by one, and a file stream needs a seek between
             // reading and writing anyway.
             f.seekp(8);
             f.put(static_cast<char>(was ^ 0xFF));
         }, true},
        {"truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 100); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(entry);
        // Spoiling a file changes its time too, so the time is set back afterwards. If it still
        // stands an hour early after Coin(), the entry was only read; any other time means it was
        // written again.
        std::filesystem::last_write_time(entry, written - std::chrono::hours(1));
        EXPECT_EQ(Coin(), painted);
        EXPECT_EQ(std::filesystem::last_write_time(entry) != written - std::chrono::hours(1), c.rewritten);
        // Whatever happened, the entry is good again.
        EXPECT_EQ(Coin(), painted);
    }
}

TEST_F(RepaintableAtlasTest, OnePageOfAPartComesBackAloneWithTheSamePixels) {
    // A part of several pages (a grey or white copy of one sprite needs only its own page).
    std::shared_ptr<PixelSource> source;
    for (const std::string& name : Atlases::Names()) {
        const auto atlas = Atlases::Get(name);
        for (const std::string& sprite : atlas->Names()) {
            const Sprite* s = atlas->GetSprite(sprite);
            // The first source with at least three bitmaps will do; the breaks below leave both
            // loops once it is found.
            if (s->bitmap && s->bitmap->source() && s->bitmap->source()->bitmaps().size() >= 3) source = s->bitmap->source();
            if (source) break;
        }
        if (source) break;
    }
    ASSERT_TRUE(source) << "no part of three pages or more";
    std::vector<std::shared_ptr<Bitmap>> pages;
    // The source refers to its bitmaps weakly, so these shared pointers keep them alive for the
    // whole test.
    for (const auto& weak : source->bitmaps()) pages.push_back(weak.lock());
    auto snap = [](const Bitmap& b) {
        return Snapshot{b.width(), b.height(), std::vector<uint32_t>(b.pixels(), b.pixels() + b.width() * b.height())};
    };
    // Painted and cached whole; then each page read back alone.
    ASSERT_TRUE(source->Restore());
    std::vector<Snapshot> whole;
    for (const auto& p : pages) whole.push_back(snap(*p));
    // First, middle and last page: with five pages these are 0, 2 and 4. A mistake in finding a
    // page's place within the entry would show at one of them.
    for (size_t k : {size_t{0}, pages.size() / 2, pages.size() - 1}) {
        SCOPED_TRACE(k);
        source->DropAll();
        ASSERT_TRUE(source->RestoreOne(*pages[k]));
        for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->hasPixels(), i == k);
        EXPECT_TRUE(snap(*pages[k]) == whole[k]);
    }
    source->DropAll();
}

TEST_F(RepaintableAtlasTest, AnotherScaleIsAnotherEntry) {
    const Snapshot half = Coin();
    // The scale changes with the atlases still installed, so the same bitmap has to come back in
    // the new size.
    PixelSource::SetScale(1.0f);
    const Snapshot whole = Coin();
    const int units = Atlases::Find("ItemAtlas", "Coin")->bitmap->unitWidth();
    EXPECT_EQ(whole.w, units);
    EXPECT_EQ(half.w, (units + 1) / 2);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(folder / "art"))
        entries += e.path().filename().string().rfind("ItemAtlas", 0) == 0;
    // The half scale entry must survive the full scale one; a shared name would leave a single
    // file.
    EXPECT_EQ(entries, 2);
}

TEST_F(RepaintableAtlasTest, ACacheFolderThatCannotBeWrittenWarnsOnceAndTheArtIsStillPainted) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "in the way";
    // The cache folder is now a plain file, so no directory can be created beneath it.
    DiskCache::SetFolder(folder / "file");
    LogCapture log;
    assets::WarmAtlasCache();  // gives up at once: nothing it paints could be kept
    const Snapshot first = Coin();
    EXPECT_EQ(first.w, (Atlases::Find("ItemAtlas", "Coin")->bitmap->unitWidth() + 1) / 2);
    EXPECT_EQ(Coin(), first);
    // The warming and both Coin() calls run into the same unusable folder, yet together they may
    // log only one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RepaintableAtlasTest, AReadOnAnotherThreadGivesTheCachedPixelsAndNothingWithoutAGoodEntry) {
    std::shared_ptr<PixelSource> source = Atlases::Find("ItemAtlas", "Coin")->bitmap->source();
    std::vector<std::shared_ptr<Bitmap>> pages;
    for (const auto& weak : source->bitmaps()) pages.push_back(weak.lock());
    // The read is prepared on this thread and only the returned function runs on the worker.
    // Joining before the return means that out is complete and no longer shared.
    auto readElsewhere = [&] {
        std::vector<Bitmap> out;
        PixelSource::Read read = source->ReadElsewhere();
        EXPECT_TRUE(read);
        std::thread worker([&] { out = read(); });
        worker.join();
        return out;
    };
    // Nothing cached yet: the read never paints.
    EXPECT_TRUE(readElsewhere().empty());
    // This paints the part and writes its entry, then drops the pixels, so the bitmaps are empty
    // again when the read is adopted below.
    const Snapshot painted = Coin();
    const Bitmap& coinPage = *Atlases::Find("ItemAtlas", "Coin")->bitmap;
    // The read returns bitmaps by position, so the coin's page is found by address among the
    // source's pages. The search has no end check: it relies on the coin's bitmap belonging to its
    // own source.
    size_t coinIndex = 0;
    while (pages[coinIndex].get() != &coinPage) ++coinIndex;

    std::vector<Bitmap> read = readElsewhere();
    ASSERT_EQ(read.size(), pages.size());
    const Bitmap& r = read[coinIndex];
    EXPECT_EQ((Snapshot{r.width(), r.height(), std::vector<uint32_t>(r.pixels(), r.pixels() + r.width() * r.height())}),
              painted);
    // Adopted whole by the bitmaps, which had none.
    EXPECT_TRUE(source->AdoptRead(std::move(read), PixelSource::scale()));
    for (const auto& p : pages) EXPECT_TRUE(p->hasPixels());
    source->DropAll();

    // With the entry spoiled, the read must come back empty rather than hand over wrong pixels or
    // paint new ones.
    engine::PokeByte(Entry(), -5, 0x5a);
    EXPECT_TRUE(readElsewhere().empty());
}
