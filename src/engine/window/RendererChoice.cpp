/*
 * Settles whether a window is drawn through SDL's accelerated renderer or in software. A name from
 * the command line or the environment is parsed first; when that leaves Auto, ResolveAuto looks
 * for a cached probe answer and otherwise starts a copy of the program. The copy runs
 * RunRendererProbeIfAsked, which opens a hidden window and prints FormatProbe's text; the parent
 * reads it with ParseProbe and ChooseFrom turns it into a choice. The cache keeps the same text
 * behind a fingerprint of the machine, so writer and parser must change together.
 */
#include "engine/window/RendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"
#include "engine/platform/GraphicsProbe.h"
#include "engine/store/DiskCache.h"

namespace engine {

namespace {

// ResolveAuto hands this to the copy it starts, and the copy looks for it in argv[1] only.
constexpr std::string_view kProbeArg = "--renderer-probe";
// A driver that takes longer than this to open a context is not one to draw with.
constexpr int kProbeTimeoutMs = 4000;
constexpr uint64_t kProbeCacheVersion = 1;

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127;
    // hence the step through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Unset, empty, "0" and "false" in any case are off; everything else is on, even "no".
bool Truthy(const char* v) { return v && *v && std::string_view(v) != "0" && Lower(v) != "false"; }

}  // namespace

// The whole name has to match once lowered: "GPU" gives Gpu, while "gpu " with a trailing space
// gives nothing.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    const std::string n = Lower(name);
    if (n == "auto") return RendererChoice::Auto;
    if (n == "gpu") return RendererChoice::Gpu;
    if (n == "software") return RendererChoice::Software;
    return std::nullopt;
}

std::string_view RendererChoiceName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu: return "gpu";
        case RendererChoice::Software: return "software";
        case RendererChoice::Auto: break;
    }
    return "auto";
}

std::string RendererChoiceNames() { return "auto, gpu, software"; }

RendererChoice RendererChoiceFrom(std::string_view commandLine) {
    // A command line that is not empty wins even when its name is unknown: it then counts as Auto
    // and BRIM_RENDERER is not looked at.
    if (!commandLine.empty()) return ParseRendererChoice(commandLine).value_or(RendererChoice::Auto);
    const char* env = std::getenv("BRIM_RENDERER");
    if (!env || !*env) return RendererChoice::Auto;
    if (auto c = ParseRendererChoice(env)) return *c;
    static std::atomic<bool> warned{false};
    // exchange answers the old value, so one caller alone sees false and logs, even with several
    // threads here at once.
    if (!warned.exchange(true))
        Log::Warn("[Display] BRIM_RENDERER={0} is none of {1}: the renderer is chosen as with auto", env,
                  RendererChoiceNames());
    return RendererChoice::Auto;
}

bool IsSoftwareGl(std::string_view glRenderer) {
    const std::string r = Lower(glRenderer);
    // Searched for anywhere in the string, as drivers add details around the name: "llvmpipe
    // (LLVM, 256 bits)" matches. The names here must stay lower case because r is.
    for (std::string_view name : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "basic render driver"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

// The order of the tests matters: a probe that never ran has empty names too, and would otherwise
// be reported as one that found no renderer.
RendererChoice ChooseFrom(const GlProbe& probe, std::string& why) {
    if (!probe.ran) {
        // A driver that crashes or hangs opening a context would do the same in the game.
        why = "the GL driver could not be asked what it is";
        return RendererChoice::Software;
    }
    if (probe.sdlRenderer.empty()) {
        why = "no accelerated renderer opens";
        return RendererChoice::Software;
    }
    // An empty glRenderer, as a renderer that is not GL leaves it, matches no name and so goes on
    // to Gpu.
    if (IsSoftwareGl(probe.glRenderer)) {
        why = "the GL driver rasterizes on the CPU (" + probe.glRenderer + ")";
        return RendererChoice::Software;
    }
    why = "the " + probe.sdlRenderer + " renderer" + (probe.glRenderer.empty() ? "" : " on " + probe.glRenderer);
    return RendererChoice::Gpu;
}

std::string FormatProbe(const GlProbe& probe) {
    // ParseProbe reads line by line, so a line break inside a name would cut it short.
    auto oneLine = [](std::string s) {
        std::replace(s.begin(), s.end(), '\n', ' ');
        return s;
    };
    // For "opengl" on "llvmpipe" this is "renderer-probe 1", "sdl opengl" and "gl llvmpipe", a
    // line each. The ran flag is not written; ParseProbe sets it.
    return "renderer-probe 1\nsdl " + oneLine(probe.sdlRenderer) + "\ngl " + oneLine(probe.glRenderer) + "\n";
}

std::optional<GlProbe> ParseProbe(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    // The heading has to be the very first line: other output ahead of it makes the whole text
    // count as garbage.
    if (!std::getline(in, line) || line != "renderer-probe 1") return std::nullopt;
    GlProbe p;
    bool sdl = false, gl = false;
    while (std::getline(in, line)) {
        if (line.rfind("sdl ", 0) == 0 || line == "sdl") {
            // "sdl opengl" gives "opengl" from position 4. An empty name is written as "sdl " with
            // its space, four characters, and reads back as empty.
            p.sdlRenderer = line.size() > 4 ? line.substr(4) : "";
            sdl = true;
        } else if (line.rfind("gl ", 0) == 0 || line == "gl") {
            p.glRenderer = line.size() > 3 ? line.substr(3) : "";
            gl = true;
        }
    }
    // Text that ends before the gl line is no answer, whereas empty names on both lines are a
    // valid one.
    if (!sdl || !gl) return std::nullopt;
    p.ran = true;
    return p;
}

int RunRendererProbeIfAsked(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != kProbeArg) return -1;
    GlProbe p;
    // No video is still an answer: empty names and exit code 0, which the parent turns into
    // Software.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fputs(FormatProbe(p).c_str(), stdout);
        return 0;
    }
    SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    // The accelerated flag keeps SDL's own software renderer from being picked and reported here.
    // Without a window r is null and the names stay empty.
    if (SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0 && info.name) p.sdlRenderer = info.name;
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        // The prefix also covers "opengles" and "opengles2". glGetString needs a current context,
        // and its string is copied before the renderer that owns the context is destroyed.
        if (p.sdlRenderer.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext())
            if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                if (const GLubyte* s = get(GL_RENDERER)) p.glRenderer = reinterpret_cast<const char*>(s);
        SDL_DestroyRenderer(r);
    }
    if (w) SDL_DestroyWindow(w);
    std::fputs(FormatProbe(p).c_str(), stdout);
    // The answer is out before SDL_Quit, should shutting down hang or crash.
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}

namespace {

// What the answer depends on: the display, the driver's own settings, the GPUs and the boot.
std::string Fingerprint(std::string_view videoDriver) {
    std::ostringstream f;
    f << "video " << videoDriver << '\n';
    // Unset variables are left out, so setting, changing or clearing one alters the text and the
    // kept answer no longer fits.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT",
                             "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                             "__EGL_VENDOR_LIBRARY_FILENAMES", "DRI_PRIME", "SDL_RENDER_DRIVER",
                             "SDL_VIDEO_X11_FORCE_EGL", "SDL_VIDEO_EGL_DRIVER", "SDL_VIDEO_GL_DRIVER"})
        if (const char* v = std::getenv(name)) f << name << '=' << v << '\n';
    f << GraphicsProbe::MachineFingerprint();
    return f.str();
}

}  // namespace

RendererChoice ResolveAuto(std::string& why) {
    if (Truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) {
        why = "LIBGL_ALWAYS_SOFTWARE asks for software GL";
        return RendererChoice::Software;
    }
    // Null while SDL's video is not running; the probe is then skipped and the result is Gpu.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string video = driver ? driver : "";
    // Only a desktop's window systems can hold a software rasterizer behind the GL renderer.
    if (video == "x11" || video == "wayland") {
        const std::string print = Fingerprint(video);
        if (auto kept = DiskCache::Read("renderer", "probe", kProbeCacheVersion)) {
            const std::string_view text(reinterpret_cast<const char*>(kept->data()), kept->size());
            // The entry is the fingerprint followed by the probe's lines: with a print of 200
            // characters in a text of 240, the first 200 must be equal and the last 40 are parsed.
            // A mismatch or unreadable rest leads to a new probe.
            if (text.size() > print.size() && text.substr(0, print.size()) == print)
                if (auto probe = ParseProbe(text.substr(print.size()))) return ChooseFrom(*probe, why);
        }
        bool started = false;
        const auto answer = GraphicsProbe::AskCopyOfProgram(kProbeArg, kProbeTimeoutMs, started);
        // A copy that started but gave no usable answer counts against the driver and yields
        // Software. When none could be started nothing is known of the driver, and the accelerated
        // renderer stays.
        if (started) {
            const GlProbe probe = answer ? ParseProbe(*answer).value_or(GlProbe{}) : GlProbe{};
            // A probe that failed is asked again next time: the machine may only have been busy.
            if (probe.ran) {
                const std::string text = print + FormatProbe(probe);
                DiskCache::Write("renderer", "probe", kProbeCacheVersion, {text.begin(), text.end()});
            }
            return ChooseFrom(probe, why);
        }
    }
    why = "the " + (video.empty() ? std::string("default") : video) + " video driver keeps SDL's own choice";
    return RendererChoice::Gpu;
}

}  // namespace engine
