#pragma once
// One button of a tab bar: its text, the value it stands for, its place in the bar, and the
// bar's callback when it is tapped. A selected tab cannot be tapped again.
#include <any>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BaseTabBtn : public engine::Component {
public:
    using TapCallback = std::function<void(BaseTabBtn*)>;

    // Set on the template; the text may be absent.
    engine::Button* m_btn = nullptr;
    engine::Text* m_btnTxt = nullptr;

    void Init(const std::string& txt, TapCallback tabCb);
    void SetUserData(std::any userData) { m_userData = std::move(userData); }
    const std::any& UserData() const { return m_userData; }
    int TabIdx() const { return m_tabIdx; }
    void SetTabIdx(int idx) { m_tabIdx = idx; }
    void SetSelect(bool isSelect);
    void OnTap();

private:
    std::any m_userData;
    int m_tabIdx = 0;
    TapCallback m_tapCb;
};
