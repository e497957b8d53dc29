// The spell effects: short frame sequences of the effect atlas, each with its own motion, that
// remove themselves when played. The shield's look is scripted by SpellShieldEffect.
#include <memory>

#include "assets/art/ArtNames.h"
#include "content/spells/SpellTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "game/spells/SpellShieldEffect.h"

namespace content::spells {

namespace {

using engine::AnimationClip;
using engine::Vec2;

struct EffectLook {
    const char* name;
    Vec2 size;           // on the canvas
    Vec2 position;       // local placement under its effect root
    float fps;
    int plays;           // times the frames run before the fade
    float startScale, endScale;
};

// Where each effect stands, in the battlefield's layers: the storm covers the field (the effect
// root spans it), the splash is moved onto its monster, the heal sits on the mage within the
// whole board screen (the mage stands at (0, 325) there), the others on the mage within the field
// (at (0, -255)).
const EffectLook kLooks[] = {
    {"LightingStormEffect", {1060, 800}, {0, 10}, 14.0f, 2, 0.96f, 1.04f},
    {"AcidSprayEffect", {240, 240}, {0, 0}, 14.0f, 1, 0.7f, 1.15f},
    {"SpellHealthEffect", {320, 320}, {0, 345}, 10.0f, 2, 0.85f, 1.1f},
    {"HasteEffect", {300, 300}, {0, -235}, 12.0f, 2, 0.9f, 1.1f},
    {"FrostNovaEffect", {640, 640}, {0, -200}, 12.0f, 1, 0.4f, 1.2f},
    {"GoldenTouchEffect", {320, 320}, {0, -235}, 10.0f, 2, 0.9f, 1.1f},
};

std::vector<std::string> Frames(const std::string& base) {
    std::vector<std::string> out;
    for (int f = 1; f <= assets::art::EffectFrameCount(base); ++f) out.push_back(assets::art::FrameName(base, f));
    return out;
}

engine::GameObject* BuildFrameEffect(const EffectLook& look) {
    const auto frames = Frames(look.name);
    engine::GameObject* root = ui::Rect(look.name, static_cast<engine::Transform*>(nullptr), look.position, look.size);
    engine::Image* img = ui::Img("Frames", root, ui::kEffects, frames.front(), {0, 0}, look.size);
    (void)img;

    auto clip = std::make_shared<AnimationClip>();
    const float frameTime = 1.0f / look.fps;
    const float length = frameTime * static_cast<float>(frames.size() * look.plays);
    for (int p = 0; p < look.plays; ++p)
        clip->Frames("Frames", ui::kEffects, frames, look.fps, frameTime * static_cast<float>(frames.size() * p));
    clip->Scale("Frames", 0.0f, look.startScale, engine::Curve::EaseOut())
        .Scale("Frames", length, look.endScale)
        .Alpha("Frames", 0.0f, 0.0f)
        .Alpha("Frames", frameTime, 1.0f)
        .Alpha("Frames", length * 0.7f, 1.0f)
        .Alpha("Frames", length, 0.0f)
        .SetLength(length);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("Play", clip);
    engine::Ref<engine::GameObject> self(root);
    animator->AddCompleteListener([self](const std::string&) {
        if (self) engine::Destroy(self.get());
    });
    return root;
}

engine::GameObject* BuildShieldEffect() {
    const std::string name = "ShieldEffect";
    const auto frames = Frames(name);
    const Vec2 size{380, 380};
    engine::GameObject* root = ui::Rect(name, static_cast<engine::Transform*>(nullptr), {0, 20}, size);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    engine::Image* bubble = ui::Img("Bubble", root, ui::kEffects, frames.front(), {0, 0}, size);
    auto* shine = bubble->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    bubble->shineBrightness = 1.0f;
    shine->loop = false;

    // The bubble shimmers through its frames for as long as the look lasts.
    auto clip = std::make_shared<AnimationClip>();
    clip->Frames("Bubble", ui::kEffects, frames, 8.0f).SetLoop(true);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("Shimmer", clip);

    auto* effect = root->AddComponent<SpellShieldEffect>();
    effect->m_canvasGroup = group;
    effect->m_shinyEffect = shine;
    return root;
}

}  // namespace

engine::GameObject* BuildSpellEffect(const std::string& effectName) {
    if (assets::art::EffectFrameCount(effectName) == 0) return nullptr;
    if (effectName == "ShieldEffect") return BuildShieldEffect();
    for (const auto& look : kLooks)
        if (effectName == look.name) return BuildFrameEffect(look);
    return nullptr;
}

}  // namespace content::spells
