#pragma once
// The banner that tells the player, once, that progress is not being kept: the data folder is
// read-only, or saving keeps failing (a full disk). Saving retries by itself; when it works
// again the banner goes and a later failure is told again.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StoreNotice : public engine::Component {
public:
    static constexpr const char* kDiskFullMsg = "Progress cannot be saved: the disk is full";
    static constexpr const char* kCannotSaveMsg = "Progress cannot be saved right now";
    static constexpr const char* kReadOnlyMsg = "Progress will not be kept: the data folder is read-only";
    // Failed commits in a row before the player hears of it (one retry may well succeed).
    static constexpr int kFailuresBeforeNotice = 3;
    static constexpr float kShowSeconds = 5.0f;

    void Update() override;
    // Shows the text for kShowSeconds.
    void Show(const char* text);
    // Hides the banner (a tap on it).
    void Dismiss();
    bool IsShowing() const;
    const std::string& ShownText() const { return m_shown; }

    engine::GameObject* m_root = nullptr;
    engine::Text* m_msg = nullptr;

private:
    bool m_toldReadOnly = false;
    bool m_toldFailing = false;
    float m_hideAt = 0.0f;
    std::string m_shown;
};
