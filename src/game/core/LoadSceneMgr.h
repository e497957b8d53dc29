#pragma once
// The one way scenes change: behind a 0.6 s fade to black and back.
#include <functional>
#include <string>

#include "engine/Component.h"

class LoadSceneMgr : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.6f;
    void Load(const std::string& sceneName, std::function<void()> finishCb = {});
};
