#pragma once
// A plain text hint placed next to what it explains.
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

class TutorialText : public engine::Component {
public:
    // Set on the template.
    engine::Text* m_text = nullptr;

    void SetTxt(const std::string& txt);
};
