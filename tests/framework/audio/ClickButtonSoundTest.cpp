/*
 * Taps UI buttons and checks which click sound each one plays. A button names its sound by a text
 * that is looked up among the known button sounds, and an empty or unknown text falls back to the
 * general click. The sounds go out through the audio manager, so the clips are registered and the
 * manager set up before the first tap.
 */
#include "framework/audio/ClickButtonSound.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/TestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> Click(const std::string& name) {
    return AudioClip::Create(name, 1, 1000, std::vector<int16_t>(200, 3000));
}
}  // namespace

TEST(ClickButtonSound, PlaysTheNamedButtonSoundOrTheGeneralClick) {
    World::Get().Reset();
    AudioClips::Clear();
    AudioClips::Register("SFX/" + Consts::ButtonSound::General, Click(Consts::ButtonSound::General));
    AudioClips::Register("SFX/" + Consts::ButtonSound::InterititialComfirm, Click(Consts::ButtonSound::InterititialComfirm));
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->Init();

    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    struct Case {
        const char* type;
        // A reference, not a copy: it binds to the global constants, which outlive the table.
        const std::string& plays;
    } cases[] = {{"InterititialComfirm", Consts::ButtonSound::InterititialComfirm},
                 {"", Consts::ButtonSound::General},
                 {"NoSuchField", Consts::ButtonSound::General}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::CreateUI(std::string("Btn") + c.type, &canvas->transform());
        go->rectTransform()->sizeDelta = {200, 100};
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        go->AddComponent<ZAL::Audio::ClickButtonSound>()->ButtonSoundType = c.type;
        // A new capture for each button, so counts from earlier taps don't carry over.
        AudioCapture capture;
        TestInput::TapOn(*go);
        EXPECT_EQ(capture.Count(c.plays), 1) << c.type;
        Destroy(go);
        // Destroy takes effect at the end of a frame. Without this step the old button would still
        // lie in the same place as the next one.
        World::Get().Step(0.1f);
    }
    World::Get().Reset();
    AudioClips::Clear();
}
