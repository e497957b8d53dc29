/*
 * Plays the opening of a chest as a set of tweens on three optional images, all started at once by
 * Play. The cell's object is active only while the effect runs, so its active state doubles as the
 * playing flag. The burst's fade is the last to finish and switches the object off again.
 */
#include "game/screens/ChestOpenFx.h"

#include <string>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"

namespace {

// Picks the sprite name ending for the chest type: a Shop chest gives "ChestBaseShop" and
// "ChestLidShop", a type without its own art the plain names.
std::string Suffix(MergeItemType type) {
    switch (type) {
        case MergeItemType::Shop: return "Shop";
        case MergeItemType::Random: return "Random";
        default: return "";
    }
}

}  // namespace

// Tweens are keyed by target: the movement ones sit on the transform, the fades on the image
// itself, so both have to be killed.
void ChestOpenFx::Kill() {
    for (engine::Image* img : {m_base, m_lid, m_burst})
        if (img) {
            engine::Tweens::Kill(&img->transform());
            engine::Tweens::Kill(img);
        }
}

void ChestOpenFx::OnDestroy() { Kill(); }

bool ChestOpenFx::IsPlaying() const { return gameObject()->activeSelf(); }

void ChestOpenFx::Play(MergeItemType chestType) {
    // Tweens left from an earlier opening would keep driving the same images.
    Kill();
    gameObject()->SetActive(true);
    const std::string suffix = Suffix(chestType);
    if (m_base) {
        m_base->SetSprite("MergeTileAtlas", "ChestBase" + suffix);
        m_base->color.a = 1.0f;
        // The box starts fading at 0.15 s and is gone at 0.15 + 0.3 = 0.45 s, together with the
        // burst.
        engine::FadeGraphic(*m_base, 0.0f, kLidTime).SetDelay(kItemDelay);
    }
    if (m_lid) {
        m_lid->SetSprite("MergeTileAtlas", "ChestLid" + suffix);
        m_lid->color.a = 1.0f;
        engine::Transform& lid = m_lid->transform();
        lid.SetLocalPosition({0, 0, 0});
        lid.SetLocalRotation(0);
        engine::Tweens::LocalMove(lid, {22, 46, 0}, kLidTime).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Rotate(lid, -28.0f, kLidTime).SetEase(engine::Ease::OutCubic);
        engine::FadeGraphic(*m_lid, 0.0f, kLidTime).SetEase(engine::Ease::InCubic);
    }
    if (m_burst) {
        engine::Transform& burst = m_burst->transform();
        burst.SetLocalScale({0.3f, 0.3f, 1});
        m_burst->color.a = 1.0f;
        engine::Tweens::Scale(burst, 1.5f, kBurstTime).SetEase(engine::Ease::OutCubic);
        engine::Ref<ChestOpenFx> self(this);
        engine::FadeGraphic(*m_burst, 0.0f, kBurstTime).SetEase(engine::Ease::InCubic).OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    } else {
        // With no burst there is no completion callback to hide the object, so it is hidden at
        // once.
        gameObject()->SetActive(false);
    }
}
