/*
 * Owns the SDL window or off-screen surface, the SDL renderer on it and the engine's Renderer
 * above that. Open builds them in this order and Close takes them down in reverse, also after a
 * failed Open. SDL events come in through PollEvents and are either turned into canvas-space input
 * or into reasons to suspend the game. Frames go out through RenderFrame, which the world calls
 * when the hook is installed, and which waits out the refresh period where the present does not.
 */
#include "engine/window/Display.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Fonts.h"

namespace engine {

namespace {
// The display opened last, not owned here; Close clears it only when it still points to the
// closing display.
Display* g_current = nullptr;
}

Display* Display::Current() { return g_current; }

namespace {
// SDL wants straight alpha; the bitmap holds premultiplied pixels.
void SetWindowIcon(SDL_Window* window, const Bitmap& icon) {
    // An empty icon, or a surface SDL cannot make, leaves the window with its default icon.
    if (icon.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    auto* row = static_cast<Uint8*>(s->pixels);
    // Rows advance by the surface's pitch, which may be larger than four bytes per pixel times the
    // width.
    for (int y = 0; y < icon.height(); ++y, row += s->pitch)
        for (int x = 0; x < icon.width(); ++x) {
            Color c = icon.ColorAt(x, y);
            // Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp keeps values outside 0..1
            // from overflowing the byte.
            auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            Uint8* p = row + x * 4;
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    // SDL makes its own copy of the icon, so the surface can be freed at once.
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}
}  // namespace

Display::~Display() { Close(); }

// Closing first lets an open display be opened again with other options. Once SDL has started,
// each failure goes through Close, so a false answer leaves nothing half open.
bool Display::Open(const DisplayOptions& options) {
    Close();
    m_options = options;
    m_quit = false;
    if (!Fonts::Init()) return false;

    // Hints must be set before what they affect is created: the scale quality, here linear
    // filtering, is read when a texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Keeps SDL from making finger events out of the mouse, which would deliver each click twice;
    // HandleEvent drops the copies made the other way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    if (!options.windowClass.empty()) {
        // Read by SDL's X11 and Wayland back ends when the window is made; the player's own setting wins.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    // Headless leaves the video subsystem out, so it needs no screen or window system.
    m_sdlFlags = options.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_InitSubSystem(m_sdlFlags) != 0) {
        Log::Error("[Display] SDL could not start: {0}", SDL_GetError());
        // Zero tells Close that there is no subsystem to quit.
        m_sdlFlags = 0;
        return false;
    }
    int w = std::max(1, options.width), h = std::max(1, options.height);
    if (options.headless) {
        // The software renderer draws straight into this surface, so the surface has to outlive
        // it.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_sdl) {
            Log::Error("[Display] the off-screen surface could not be made: {0}", SDL_GetError());
            Close();
            return false;
        }
    } else {
        // With high DPI allowed the output may have more pixels than the window has units, which
        // is why the conversions below keep the two sizes apart.
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            Log::Error("[Display] the window could not open: {0}", SDL_GetError());
            Close();
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, 180, 320);
        if (options.icon) SetWindowIcon(m_window, *options.icon);
        if (!OpenWindowRenderer(options.renderer)) {
            Log::Error("[Display] no renderer for the window: {0}", SDL_GetError());
            Close();
            return false;
        }
    }
    {
        SDL_RendererInfo info{};
        const bool known = SDL_GetRendererInfo(m_sdl, &info) == 0;
        // RenderFrame relies on these flags: a present that does not wait has to be paced by hand.
        m_software = options.headless || (known && (info.flags & SDL_RENDERER_SOFTWARE));
        // The software renderer says it waits for vsync but only copies its surface to the window.
        m_vsynced = !m_software && known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    m_renderer = std::make_unique<Renderer>(m_sdl);
    // A window's grey and white copies are of the sprite drawn, not of its whole atlas page (8 MB
    // for the interface's pages); headless pictures keep the page copies they always had.
    if (!options.headless) m_renderer->SetPartCopies(true);
    EventSystem::Get();  // input arrives through its frame system
    if (options.installRenderHook) {
        // Both callbacks capture this, so Close has to take them back before the display goes
        // away.
        World::Get().onRender = [this] {
            if (m_drawEnabled) RenderFrame();
        };
        m_sceneListener = World::Get().AddSceneLoadedListener([this](const std::string&) {
            if (m_renderer) m_renderer->SceneChanged();
        });
    }
    g_current = this;
    return true;
}

// Can be called repeatedly and on a display that never opened, since each handle is tested and
// then cleared. The engine's Renderer goes before the SDL renderer it uses, and that one before
// its surface or window; the subsystem goes last.
void Display::Close() {
    // If another display has opened since, the render hook belongs to it and is left alone.
    if (g_current == this) {
        g_current = nullptr;
        if (m_options.installRenderHook) World::Get().onRender = nullptr;
    }
    if (m_sceneListener >= 0) World::Get().RemoveSceneLoadedListener(m_sceneListener);
    m_sceneListener = -1;
    m_renderer.reset();
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    m_sdl = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_sdlFlags) SDL_QuitSubSystem(m_sdlFlags);
    m_sdlFlags = 0;
    m_fingerDown = false;
    m_suspendReasons = 0;
}

// Measured in window units, which are not always pixels. Headless answers the surface's width, and
// a closed display 0.
int Display::windowWidth() const {
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return w;
    }
    return m_surface ? m_surface->w : 0;
}

int Display::windowHeight() const {
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return h;
    }
    return m_surface ? m_surface->h : 0;
}

// Goes from window units to output pixels to canvas: in a window 400 wide with an output of 800, x
// = 100 is pixel 200. A display that is not open answers the origin.
Vec2 Display::WindowToCanvas(Vec2 p) const {
    if (!m_renderer) return {};
    float ww = static_cast<float>(std::max(1, windowWidth())), wh = static_cast<float>(std::max(1, windowHeight()));
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m_sdl, &pw, &ph);
    // An event can arrive after a resize but before the next frame, so the renderer is given the
    // new size here; otherwise the point would be mapped with the old one.
    if (pw != m_renderer->outputWidth() || ph != m_renderer->outputHeight()) m_renderer->SetOutputSize(pw, ph);
    return m_renderer->PixelToCanvas({p.x * pw / ww, p.y * ph / wh});
}

// The reverse path, based on the size the renderer last knew; unlike WindowToCanvas it does not
// ask SDL for the current one.
Vec2 Display::CanvasToWindow(Vec2 c) const {
    if (!m_renderer) return {};
    float ww = static_cast<float>(std::max(1, windowWidth())), wh = static_cast<float>(std::max(1, windowHeight()));
    Vec2 px = m_renderer->CanvasToPixel(c);
    return {px.x * ww / std::max(1, m_renderer->outputWidth()), px.y * wh / std::max(1, m_renderer->outputHeight())};
}

// Runs in two steps: events about the application's state come first and are handled even while
// suspended, or nothing could ever resume it. Input follows and is dropped during suspension.
void Display::HandleEvent(const SDL_Event& e) {
    EventSystem& es = EventSystem::Get();
    switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: Suspend(kBackground, true); break;
        case SDL_APP_DIDENTERFOREGROUND: Suspend(kBackground, false); break;
        default: break;
    }
    // A suspended game takes no input; the press that was held ended when it was suspended.
    if (suspended()) return;
    switch (e.type) {
        // Touch arrives as finger events; SDL's mouse copies of them are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                es.QueuePointerDown(WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                es.QueuePointerUp(WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                es.QueuePointerMove(WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                int mx = 0, my = 0;
                // The scroll is aimed at the pointer's current position, asked from SDL in window
                // units.
                SDL_GetMouseState(&mx, &my);
                float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
                // Flipped means the system reports the wheel reversed; negating both axes gives
                // the same sign on each platform.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    dx = -dx;
                    dy = -dy;
                }
                es.QueueScroll(WindowToCanvas({static_cast<float>(mx), static_cast<float>(my)}), {dx, dy});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window, 0..1, so they are scaled to window units
            // before the usual conversion.
            Vec2 win{e.tfinger.x * windowWidth(), e.tfinger.y * windowHeight()};
            Vec2 p = WindowToCanvas(win);
            // SDL's finger id has 64 bits; the mask makes a non-negative int for the event system.
            // The full id is kept in m_finger, so comparisons do not depend on the shortened one.
            int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) {
                // A further finger is never recorded, so its motion and release fail the id test
                // below and are ignored too.
                if (m_fingerDown) break;  // one finger at a time
                m_fingerDown = true;
                m_finger = e.tfinger.fingerId;
                es.QueuePointerDown(p, id);
            } else if (m_fingerDown && e.tfinger.fingerId == m_finger) {
                if (e.type == SDL_FINGERMOTION) {
                    es.QueuePointerMove(p, id);
                } else {
                    m_fingerDown = false;
                    es.QueuePointerUp(p, id);
                }
            }
            break;
        }
        default: break;
    }
}

void Display::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: Suspend(kMinimised, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: Suspend(kMinimised, false); break;
        case SDL_WINDOWEVENT_HIDDEN: Suspend(kHidden, true); break;
        // Some window systems show a window again without a restore.
        case SDL_WINDOWEVENT_SHOWN: Suspend(kHidden | kMinimised, false); break;
        // Losing focus suspends only when the option asks for it. Gaining it always clears the
        // reason, which does nothing if it was not set.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (m_options.pauseOnFocusLoss) Suspend(kUnfocused, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Suspend(kUnfocused, false); break;
        case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
        default: break;
    }
    // What the window showed may be gone: the next frame is drawn whole.
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_renderer) m_renderer->RequestRedraw();
            break;
        default: break;
    }
}

// Reasons are separate bits, and the game hears only of the change between none and some.
// Minimised and then unfocused is one pause; after a restore the unfocused bit still holds it, and
// the focus coming back ends it.
void Display::Suspend(unsigned reason, bool on) {
    const bool was = suspended();
    m_suspendReasons = on ? (m_suspendReasons | reason) : (m_suspendReasons & ~reason);
    if (was == suspended()) return;
    if (suspended()) {
        // A finger or button held when the window went away: what it dragged snaps back.
        EventSystem::Get().CancelPress();
        // Forgetting the finger here means its later release is ignored and the next touch starts
        // a new press.
        m_fingerDown = false;
        World::Get().NotifyApplicationPause(true);
    } else {
        World::Get().NotifyApplicationPause(false);
    }
}

// Empties the queue and answers false once quitting was asked for. onEvent gets each event after
// the display has handled it, input during suspension included.
bool Display::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
        if (onEvent) onEvent(e);
    }
    return !m_quit;
}

namespace {
// Answers -1 when SDL was built without a driver of that name, and the caller then goes on to the
// accelerated renderer.
int SoftwareDriverIndex() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == "software") return i;
    }
    return -1;
}
}  // namespace

// Tries the chosen renderer and falls back step by step: software if wanted, then accelerated,
// then whatever software renderer SDL offers. The reason text serves the log only.
bool Display::OpenWindowRenderer(RendererChoice choice) {
    std::string why = "asked for";
    if (choice == RendererChoice::Auto) choice = ResolveAuto(why);
    if (choice == RendererChoice::Software) {
        // The window's surface goes to the screen as it is: by default SDL would show it through
        // a texture of the GL driver, which is what this choice keeps out.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // By index: SDL_RENDER_DRIVER would otherwise pick for us.
        if (const int index = SoftwareDriverIndex(); index >= 0) m_sdl = SDL_CreateRenderer(m_window, index, 0);
        if (m_sdl) {
            Log::Info("[Display] drawing with the software renderer: {0}", why);
            return true;
        }
        Log::Warn("[Display] the software renderer could not open ({0}): trying the accelerated one", SDL_GetError());
    }
    // Vsync is asked for here, but Open reads back from the renderer whether it was granted.
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (m_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_sdl = SDL_CreateRenderer(m_window, -1, flags);
    if (m_sdl) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_sdl, &info);
        Log::Info("[Display] drawing with SDL's {0} renderer: {1}", info.name ? info.name : "?", why);
        return true;
    }
    m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    return m_sdl != nullptr;
}

bool Display::Draw() { return m_renderer && m_renderer->RenderWorld(); }

// The time measured covers presenting and waiting, not drawing. Headless returns after drawing,
// with nothing to present or pace.
void Display::RenderFrame() {
    m_presentMs = 0;
    if (!m_sdl) return;
    const bool drew = Draw();
    if (!m_window) return;
    const Uint64 started = SDL_GetPerformanceCounter();
    struct Timed {
        Uint64 started;
        double& ms;
        // A destructor takes the time, so both ways out below are measured, the early return
        // included.
        ~Timed() {
            ms = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                 static_cast<double>(SDL_GetPerformanceFrequency());
        }
    } timed{started, m_presentMs};
    if (drew) {
        SDL_RenderPresent(m_sdl);
        if (m_vsynced) {
            // Noted so that a following frame with nothing new is paced from this present.
            m_lastPresent = SDL_GetPerformanceCounter();
            return;
        }
    }
    // A renderer without vsync, or nothing new to show: the frame still takes its time, as a
    // present on vsync would.
    if (m_options.vsync) PaceToRefresh();
}

// Sleeps until one refresh period after the last frame. An unknown refresh rate counts as 60.
void Display::PaceToRefresh() {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / static_cast<Uint64>(hz);
    const Uint64 due = m_lastPresent + period;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now < due) {
        // Rounds up to whole milliseconds so the sleep does not end early: 2.5 ms left becomes a
        // delay of 3.
        SDL_Delay(static_cast<Uint32>(((due - now) * 1000 + freq - 1) / freq));
        now = SDL_GetPerformanceCounter();
    }
    // Keeps the display's cadence through small oversleeps; a frame late by a whole period starts
    // the next one now instead of catching up.
    m_lastPresent = now < due + period ? due : now;
}

// Answers null when the display is closed or the pixels cannot be read.
std::shared_ptr<Bitmap> Display::Capture() {
    if (!m_sdl) return nullptr;
    // A window's back buffer holds nothing after a present: draw the picture again.
    m_renderer->RequestRedraw();
    Draw();
    int w = m_renderer->outputWidth(), h = m_renderer->outputHeight();
    auto bmp = std::make_shared<Bitmap>(w, h);
    if (SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, bmp->pixels(), bmp->stride()) != 0) {
        Log::Error("[Display] the frame could not be read: {0}", SDL_GetError());
        return nullptr;
    }
    // Presenting has to come after the read, since it leaves the back buffer undefined.
    if (m_window) SDL_RenderPresent(m_sdl);
    // SDL answers straight alpha; the bitmap holds premultiplied pixels.
    uint32_t* px = bmp->pixels();
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) {
        uint32_t p = px[i], a = p >> 24;
        if (a == 255) continue;
        // Multiplies one channel by alpha, with 127 added for rounding: 200 at alpha 128 is (25600
        // + 127) / 255 = 100. Opaque pixels would not change and are skipped above.
        auto pm = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
        px[i] = (a << 24) | pm(16) | pm(8) | pm(0);
    }
    return bmp;
}

// Draws and reads a fresh frame rather than saving the one last shown; the answer is whether the
// PNG was written.
bool Display::Screenshot(const std::string& path) {
    std::shared_ptr<Bitmap> bmp = Capture();
    if (!bmp) {
        Log::Error("[Display] no screenshot written to {0}: the display is not open", path);
        return false;
    }
    return bmp->SavePng(path);
}

}  // namespace engine
