/*
 * Plays a sound effect through the AudioManager when the button on the same object is clicked.
 * Awake hooks OnClick to the button, and OnClick looks the configured field name up in a fixed
 * table, falling back to the general sound.
 */
#include "framework/audio/ClickButtonSound.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"

namespace ZAL::Audio {

namespace {
// The fields of Consts::ButtonSound by name.
const std::string* FindButtonSound(const std::string& field) {
    // Holds addresses, so the text of a sound name is read at each click.
    static const std::map<std::string, const std::string*> fields{
        {"General", &Consts::ButtonSound::General},
        {"InterititialComfirm", &Consts::ButtonSound::InterititialComfirm},
    };
    auto it = fields.find(field);
    return it == fields.end() ? nullptr : it->second;
}
}  // namespace

void ClickButtonSound::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        // The button keeps the callback, which must do nothing once this component is gone.
        engine::Ref<ClickButtonSound> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ClickButtonSound::OnClick() {
    if (!ButtonSoundType.empty())
        if (const std::string* sound = FindButtonSound(ButtonSoundType); sound && !sound->empty()) {
            Singleton<AudioManager>::Instance()->PlaySFX(*sound, 1.0f);
            return;
        }
    PlayDefaultSound();
}

void ClickButtonSound::PlayDefaultSound() {
    Singleton<AudioManager>::Instance()->PlaySFX(Consts::ButtonSound::General, 1.0f);
}

}  // namespace ZAL::Audio
