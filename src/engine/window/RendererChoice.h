#pragma once
// Which SDL renderer draws a window. A GPU's driver draws fastest through SDL's accelerated
// renderer. Where the GL driver only rasterizes on the CPU (Mesa's llvmpipe or softpipe, a
// virtual machine's "Software Rasterizer"), our own software renderer on the window's surface is
// the better engine: it draws the same pictures with no shader compiles, no driver threads and no
// second copy of every texture (the driver alone holds some 75 MB).
//
// Usage (the window's opening):
//   RendererChoice c = RendererChoiceFrom(options.renderer);   // --renderer, else BRIM_RENDERER
//   std::string why;
//   if (c == RendererChoice::Auto) c = ResolveAuto(why);       // after SDL's video has started
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererChoice { Auto, Gpu, Software };

// "auto", "gpu", "software" in any case; none for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);
std::string_view RendererChoiceName(RendererChoice choice);
// The names for messages and help: "auto, gpu, software".
std::string RendererChoiceNames();

// The command line's choice when given (it was checked there), else BRIM_RENDERER's, else Auto.
// An unknown BRIM_RENDERER costs one warning and counts as Auto.
RendererChoice RendererChoiceFrom(std::string_view commandLine);

// Whether a GL_RENDERER string names a driver that rasterizes on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// What a probe learnt of the machine's accelerated renderer.
struct GlProbe {
    bool ran = false;         // the probe ran to its end and answered
    std::string sdlRenderer;  // SDL's accelerated renderer ("opengl", …); empty when none opens
    std::string glRenderer;   // the GL driver's GL_RENDERER, when SDL's renderer is a GL one
};
// The probe's answer turned into a choice; `why` says what decided it.
RendererChoice ChooseFrom(const GlProbe& probe, std::string& why);
// The probe's answer as its child writes it, and read back (nothing on garbage).
std::string FormatProbe(const GlProbe& probe);
std::optional<GlProbe> ParseProbe(std::string_view text);

// Auto made concrete for the video driver SDL runs. On a Linux desktop (X11, Wayland) the GL driver
// is asked in a child process, so that what loading it costs stays out of the game, and the answer
// is kept in the cache folder for this boot and display; elsewhere the accelerated renderer stays.
RendererChoice ResolveAuto(std::string& why);

// The child's side of the probe: the program calls this first; when argv asks for the probe it is
// answered on stdout and the answer is the process's exit code; otherwise -1.
int RunRendererProbeIfAsked(int argc, char** argv);

}  // namespace engine
