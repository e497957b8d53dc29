/*
 * Writes the panel's state into whichever widgets the template has set; a null one is skipped.
 * Show redraws the choices, ad result and speed buttons when called, while ShowFrameTimes limits
 * its own rate and can be called every frame.
 */
#include "game/debug/DebugToolView.h"

#include <fmt/format.h>
#include <iterator>

#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "game/debug/DebugToolSettings.h"
#include "game/debug/DevMode.h"

void DebugToolView::Show(const DebugToolSettings& settings, bool resetArmed, bool canSkipTutorial) const {
    const auto& jump = settings.GoToMap();
    if (mapTxt) {
        // A map without a display name is shown by its key alone.
        const std::string name = ZAL::Singleton<MapDataMgr>::Instance()->GetMapName(jump.Map);
        mapTxt->text = name.empty() ? jump.Map : fmt::format("{0} ({1})", name, jump.Map);
    }
    if (levelTxt) levelTxt->text = fmt::format("Level {0}", jump.Level);
    if (gearTxt) gearTxt->text = fmt::format("Gear tier {0}", jump.GearTier);
    if (presetTxt)
        if (const auto* p = settings.Selected()) presetTxt->text = fmt::format("{0} ({1})", p->Name, p->Items.size());
    if (adResultTxt)
        adResultTxt->text = fmt::format("Next ad: {0}", engine::AdShowResultName(engine::Ads::Get().ViewResult()));
    if (skipTutorialBtn) skipTutorialBtn->SetActive(canSkipTutorial);
    if (resetTxt) resetTxt->text = resetArmed ? "Tap again to reset" : "Reset all progress";
    // Stops at the shorter of the two lists, so a template may have fewer or more buttons than
    // speeds. The button of the speed in force is white, the others grey.
    for (size_t i = 0; i < speedBtns.size() && i < std::size(DevMode::kSpeeds); ++i)
        if (speedBtns[i])
            speedBtns[i]->color = DevMode::kSpeeds[i] == DevMode::GameSpeed() ? engine::Color{1, 1, 1, 1}
                                                                              : engine::Color{0.55f, 0.55f, 0.6f, 1};
}

void DebugToolView::ShowFrameTimes(float now) {
    if (!fpsTxt || now < m_nextFpsRefresh) return;
    // A refresh at 10.0 makes the next one due at 10.25; the initial 0 lets the first call
    // through.
    m_nextFpsRefresh = now + 0.25f;
    const DevMode::FrameTimes t = DevMode::LastFrameTimes();
    fpsTxt->text = fmt::format("{0:.0f} fps   update {1:.1f} ms   draw {2:.1f} ms   x{3}", t.fps, t.updateMs,
                               t.drawMs, DevMode::GameSpeed());
}
