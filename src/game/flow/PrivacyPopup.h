#pragma once
// Asks a new player to accept the privacy policy and the terms before anything else starts.
#include <string>

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

class PrivacyPopup : public engine::Component {
public:
    engine::CanvasGroup* m_winRoot = nullptr;
    // The two pages, set on the scene object.
    std::string m_privacyUrl;
    std::string m_termsUrl;

    void Init();
    void OnClickPrivacyLink();
    void OnClickTerms();
    void OnClickAccept();
    bool IsClicked() const { return m_isClick; }

private:
    bool m_isClick = false;
};
