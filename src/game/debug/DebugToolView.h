#pragma once
// What the developer panel shows: its texts, the speed buttons and the skip button, set on the
// template; filled from the settings and refreshed for the frame times four times a second.
#include <vector>

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

class DebugToolSettings;

struct DebugToolView {
    engine::Text* fpsTxt = nullptr;
    engine::Text* mapTxt = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* gearTxt = nullptr;
    engine::Text* presetTxt = nullptr;
    engine::Text* adResultTxt = nullptr;
    engine::Text* resetTxt = nullptr;
    engine::GameObject* skipTutorialBtn = nullptr;  // shown when there is a tutorial to skip
    std::vector<engine::Image*> speedBtns;          // one per speed, in DevMode::kSpeeds order

    // resetArmed: the reset button waits for its second tap; canSkipTutorial: there is one to skip.
    void Show(const DebugToolSettings& settings, bool resetArmed, bool canSkipTutorial) const;
    // The frame times line, at most every quarter second of the real clock.
    void ShowFrameTimes(float now);

private:
    float m_nextFpsRefresh = 0;
};
