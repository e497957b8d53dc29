// A screen's worth of UI drawn into the headless software surface: ~300 images from one atlas
// page and ~50 texts, as the board screen with its HUD shows them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/input/EventSystem.h"
#include "engine/window/Display.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Makes 24 opaque 112-pixel squares inside 128-pixel tiles, named item0 to item23. Screen looks
// them up by those names, so the count of 24 here and the i % 24 there must change together.
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    auto atlas = std::make_shared<SpriteAtlas>("BenchAtlas");
    for (int i = 0; i < 24; ++i) {
        auto bmp = std::make_shared<Bitmap>(128, 128);
        // The cycles of 4, 3 and 5 first line up again at 60, so all 24 colours differ. Item 5,
        // for example, gets red 1/3, green 1 and blue 0.
        Color c{(i % 4) / 3.0f, (i % 3) / 2.0f, (i % 5) / 4.0f, 1};
        for (int y = 8; y < 120; ++y)
            for (int x = 8; x < 120; ++x) bmp->Set(x, y, Bitmap::Premultiply(c));
        atlas->Add("item" + std::to_string(i), bmp);
    }
    atlas->Pack(1024);
    return atlas;
}

// Everything a benchmark draws hangs under one canvas in the global World, so two Screens cannot
// be alive at once: building the second would reset the objects of the first.
struct Screen {
    Display display;
    std::shared_ptr<SpriteAtlas> atlas = MakeAtlas();

    explicit Screen(int images, int texts) {
        // The World outlives each benchmark, so it is emptied first, or leftover objects would be
        // drawn and counted too.
        World::Get().Reset();
        DisplayOptions opt;
        opt.headless = true;
        opt.installRenderHook = false;
        display.Open(opt);
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < images; ++i) {
            GameObject* go = GameObject::CreateUI("Img" + std::to_string(i), &canvas->transform());
            auto* rt = go->rectTransform();
            rt->sizeDelta = {110, 110};
            // Nine columns, filled row by row. Image 10 is in column 1 of row 1, at x -360 and y
            // 845. Rows are 55 apart but images are 110 tall, so neighbouring rows overlap by
            // half.
            rt->anchoredPosition = {-480.0f + (i % 9) * 120, 900.0f - (i / 9) * 55};
            auto* img = go->AddComponent<Image>();
            img->SetSprite(atlas->GetSprite("item" + std::to_string(i % 24)));
            if (i % 10 == 0) go->transform().SetLocalRotation(15);
        }
        for (int i = 0; i < texts; ++i) {
            GameObject* go = GameObject::CreateUI("Txt" + std::to_string(i), &canvas->transform());
            auto* rt = go->rectTransform();
            rt->sizeDelta = {200, 60};
            rt->anchoredPosition = {-440.0f + (i % 5) * 220, 800.0f - (i / 5) * 170};
            // Every third text carries a colour tag, so parsing of rich text is part of the load:
            // text 3 reads "+21" in colour followed by " Coins", and text 4 is plain "Lv. 4".
            auto* t = go->AddComponent<Text>(i % 3 == 0 ? "<color=#fdd336ff>+" + std::to_string(i * 7) + "</color> Coins"
                                                        : "Lv. " + std::to_string(i),
                                             36);
            t->alignment = TextAnchor::MiddleCenter;
        }
    }
    ~Screen() {
        // Undoes the constructor in reverse, so the objects go while the display is still open.
        World::Get().Reset();
        display.Close();
    }
};

void BM_RenderScreen(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    screen.display.RenderFrame();  // uploads and text rasterization happen once
    // The baseline is taken after the warm-up frame, so the rerasterized counter shows only what
    // the timed frames added.
    long long raster = screen.display.renderer().textCache().rasterizations();
    for (auto _ : state) screen.display.RenderFrame();
    const auto& st = screen.display.renderer().stats();
    state.counters["drawn"] = st.drawn;
    state.counters["batches"] = st.batches;
    state.counters["rerasterized"] =
        static_cast<double>(screen.display.renderer().textCache().rasterizations() - raster);
}
// The first number is images and the second texts, so the second run measures images alone.
BENCHMARK(BM_RenderScreen)->Args({300, 50})->Args({100, 0})->Unit(benchmark::kMillisecond);

void BM_DrawListBuild(benchmark::State& state) {
    Screen screen(300, 50);
    // One list is rebuilt throughout, so its construction stays out of the timing.
    DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.entries().data());
    }
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    Screen screen(300, 50);
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Get().RaycastAll({0, 0}));
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace
