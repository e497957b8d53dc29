#pragma once
// Greys out a screen area on request: its images through grayscale effects, its texts, outlines
// and shadows by colour, and gives them their own look back afterwards.
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Outline;
class Shadow;
class Text;
class UIEffect;
}  // namespace engine

// The saved look of one text of the area.
struct GrayoutTxtData {
    engine::Ref<engine::Text> UiTxt;
    engine::Color SourceTxtColor = engine::Color::White();
    engine::Ref<engine::Outline> UiOutline;
    engine::Color SourceOutlineColor = engine::Color::White();
    engine::Ref<engine::Shadow> UiShadow;
    engine::Color SourceShadowColor = engine::Color::White();
};

class GrayoutHelper : public engine::Component {
public:
    static constexpr engine::Color kGrayColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Awake() override { Init(); }
    // Scans the area once; later calls do nothing.
    void Init();
    void SetGray(bool enable);

    bool IsInit() const { return m_isInit; }
    const std::vector<engine::Ref<engine::UIEffect>>& Effects() const { return m_allEffects; }
    const std::map<int, GrayoutTxtData>& TxtInfos() const { return m_txtInfos; }

private:
    bool m_isInit = false;
    std::vector<engine::Ref<engine::UIEffect>> m_allEffects;
    std::map<int, GrayoutTxtData> m_txtInfos;
};
