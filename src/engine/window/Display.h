#pragma once
// The screen: an SDL2 window (portrait, resizable, HiDPI aware), or with headless an off-screen
// software surface of the same size, onto which the world is drawn letterboxed.
//
// Usage (the program's frame loop):
//   engine::Display display;
//   if (!display.Open({.headless = opt.headless})) return 1;   // logs why
//   display.SetDrawEnabled(!opt.headless);                     // headless: draw only for screenshots
//   while (display.PollEvents()) {                            // false once the window is closed
//       engine::World::Get().Step(dt);                          // draws through World::onRender
//   }
//   if (!opt.screenshot.empty()) display.Screenshot(opt.screenshot);
// PollEvents feeds mouse and touch to the EventSystem and turns minimise, hide, focus loss and
// the trip to the background (and their ends) into World::NotifyApplicationPause(true/false):
// the game is suspended while any of them lasts.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/window/RendererChoice.h"

namespace engine {

class Bitmap;

struct DisplayOptions {
    bool headless = false;
    int width = 540;   // window size in window points (pixels of the off-screen surface)
    int height = 960;
    std::string title = "Brimwick";
    bool vsync = true;
    // Draw every World::Step through World::onRender (when drawing is enabled).
    bool installRenderHook = true;
    // The window's icon (none when null) and the name desktops group its windows by: the X11
    // class and the Wayland app id, matching the installed desktop entry.
    std::shared_ptr<Bitmap> icon = nullptr;
    std::string windowClass = "org.brimwick.Brimwick";
    // Suspend the game while the window is not the focused one, as while it is minimised.
    bool pauseOnFocusLoss = true;
    // The window's renderer (headless always draws in software): Auto asks the GL driver whether
    // it rasterizes on the CPU, and then draws with our software renderer instead.
    RendererChoice renderer = RendererChoice::Auto;
};

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window or surface, the renderer and the fonts; false with a logged error.
    bool Open(const DisplayOptions& options = {});
    void Close();
    bool isOpen() const { return m_sdl != nullptr; }
    bool headless() const { return m_options.headless; }
    // SDL's software renderer draws the frames (always when headless).
    bool softwareRenderer() const { return m_software; }
    // The display opened last and still open, or nullptr.
    static Display* Current();

    // Handles the pending window events; false once the user asked to quit.
    bool PollEvents();
    // Minimised, hidden, unfocused (with pauseOnFocusLoss) or in the background.
    bool suspended() const { return m_suspendReasons != 0; }
    // Draws the world now and shows it; a picture the same as the last one is not shown again,
    // the frame still paced as a present on vsync would pace it.
    void RenderFrame();
    // Milliseconds the last RenderFrame spent presenting (or waiting as a present would).
    double presentMs() const { return m_presentMs; }
    // While false, the render hook skips drawing (headless runs draw only what a screenshot needs).
    void SetDrawEnabled(bool on) { m_drawEnabled = on; }
    bool drawEnabled() const { return m_drawEnabled; }
    // Draws the current state and writes it as PNG; false with a logged error when it cannot.
    bool Screenshot(const std::string& path);
    // Draws the current state and answers its pixels (premultiplied ARGB32, as Bitmap holds them).
    std::shared_ptr<Bitmap> Capture();

    // Window points (SDL mouse coordinates) ↔ canvas units.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    // Output pixels (what Capture answers) ↔ canvas units.
    Vec2 PixelToCanvas(Vec2 pixel) const { return m_renderer->PixelToCanvas(pixel); }
    Vec2 CanvasToPixel(Vec2 canvas) const { return m_renderer->CanvasToPixel(canvas); }
    int windowWidth() const;
    int windowHeight() const;
    int pixelWidth() const { return m_renderer ? m_renderer->outputWidth() : 0; }
    int pixelHeight() const { return m_renderer ? m_renderer->outputHeight() : 0; }

    Renderer& renderer() { return *m_renderer; }
    // The window (null when headless), for size changes and other window-level calls.
    SDL_Window* window() const { return m_window; }
    void SetClearColor(Color c) { m_renderer->clearColor = c; }

    // Every SDL event after the display has handled it (keys for developer tools, …).
    std::function<void(const SDL_Event&)> onEvent;

private:
    bool Draw();
    void HandleEvent(const SDL_Event& e);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    // Why the game is suspended: a bit per cause; the game resumes when the last one ends.
    enum SuspendReason : unsigned { kMinimised = 1, kHidden = 2, kUnfocused = 4, kBackground = 8 };
    void Suspend(unsigned reason, bool on);
    bool OpenWindowRenderer(RendererChoice choice);
    // Without vsync the frame waits out the display's refresh period since the last one.
    void PaceToRefresh();

    DisplayOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    Uint32 m_sdlFlags = 0;
    bool m_drawEnabled = true;
    int m_sceneListener = -1;  // the world's scene-loaded listener that tells the renderer
    unsigned m_suspendReasons = 0;
    bool m_quit = false;
    SDL_FingerID m_finger = 0;
    bool m_fingerDown = false;
    bool m_software = false;
    bool m_vsynced = false;  // SDL_RenderPresent waits for the display's refresh
    Uint64 m_lastPresent = 0;  // performance counter
    double m_presentMs = 0;
};

}  // namespace engine
