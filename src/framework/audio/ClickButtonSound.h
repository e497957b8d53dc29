#pragma once
// Gives the button on its object a click sound, named by a field of Consts::ButtonSound.
#include <string>

#include "engine/Component.h"

namespace ZAL::Audio {

class ClickButtonSound : public engine::Component {
public:
    // The name of a Consts::ButtonSound field ("General", "InterititialComfirm"); empty or
    // unknown plays the general click.
    std::string ButtonSoundType;

    void Awake() override;
    void OnClick();
    void PlayDefaultSound();
};

}  // namespace ZAL::Audio
