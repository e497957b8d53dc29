#pragma once
#include <string>

namespace ZAL::UI {

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// The shared screen elements the window manager forwards to; the game's own screens implement them.
class IPopupMsg {
public:
    virtual ~IPopupMsg() = default;
    virtual void Play(const std::string& msg) = 0;
};

class ITutorialCommonUI {
public:
    virtual ~ITutorialCommonUI() = default;
    virtual void VisibleBg(bool visible, bool showTapToContinue) = 0;
};

}  // namespace ZAL::UI
