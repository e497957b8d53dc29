// The window's renderer choice: the names players and scripts give, what the GL driver's own name
// says, the probe's answer read back, and what decides when nothing could be asked.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "../ScopedEnv.h"
#include "engine/Log.h"
#include "engine/window/RendererChoice.h"

using namespace engine;

namespace {

// Rows run top to bottom in one process, and the two vulkan rows depend on that order: the first
// uses up the one warning, so the second expects 0. The pair gpu / software shows the command line
// winning. The auto / software row shows that an explicit auto also wins instead of falling
// through to the environment.
TEST(RendererChoice, TheCommandLineWinsOverTheEnvironmentAndNonsenseCountsAsAuto) {
    struct Case {
        const char* commandLine;
        std::optional<std::string> env;
        RendererChoice want;
        int warnings;
    };
    const Case cases[] = {
        {"", std::nullopt, RendererChoice::Auto, 0},
        {"", "", RendererChoice::Auto, 0},
        {"", "software", RendererChoice::Software, 0},
        {"", "GPU", RendererChoice::Gpu, 0},
        {"gpu", "software", RendererChoice::Gpu, 0},
        {"Software", "gpu", RendererChoice::Software, 0},
        {"auto", "software", RendererChoice::Auto, 0},
        {"", "vulkan", RendererChoice::Auto, 1},
        {"", "vulkan", RendererChoice::Auto, 0},  // said once a run
    };
    for (const Case& c : cases) {
        // The trace tells an unset variable from one set to an empty string, which the first two
        // rows keep apart.
        SCOPED_TRACE(std::string(c.commandLine) + " / " + c.env.value_or("(unset)"));
        ScopedEnv env("BRIM_RENDERER", c.env);
        LogCapture log;
        EXPECT_EQ(RendererChoiceFrom(c.commandLine), c.want);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // The message is checked only on the row that expects a warning. It has to name the
        // variable, the bad value and the accepted names.
        if (c.warnings) EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "BRIM_RENDERER=vulkan is none of auto, gpu, software"));
    }
    // Each name must parse back to its own choice, so the name table and the parser can't drift
    // apart.
    for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software})
        EXPECT_EQ(ParseRendererChoice(RendererChoiceName(c)), c);
    // A name must match whole: "soft" is a prefix of software and still yields nothing.
    EXPECT_FALSE(ParseRendererChoice("soft"));
}

TEST(RendererChoice, DriversThatRasterizeOnTheCpuAreToldApartFromGpus) {
    // The word LLVM alone can't decide, since the Radeon row has it and is a GPU, while llvmpipe
    // does, in either letter case, as the first virgl row shows. An empty name counts as not
    // software.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        // A GPU whose driver names the compiler it uses is still a GPU.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},  // a virtual GPU drawing on the host's CPU
        {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareGl(name), software) << name;
}

TEST(RendererChoice, TheProbesAnswerDecidesAndFailuresDrawInSoftware) {
    struct Case {
        GlProbe probe;
        RendererChoice want;
        const char* why;
    };
    const Case cases[] = {
        {{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, RendererChoice::Software,
         "the GL driver rasterizes on the CPU (llvmpipe (LLVM 15.0.6, 256 bits))"},
        {{true, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, RendererChoice::Gpu,
         "the opengl renderer on Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {{true, "opengles2", "NVIDIA Tegra X1"}, RendererChoice::Gpu, "the opengles2 renderer on NVIDIA Tegra X1"},
        {{true, "direct3d11", ""}, RendererChoice::Gpu, "the direct3d11 renderer"},
        {{true, "", ""}, RendererChoice::Software, "no accelerated renderer opens"},
        // A driver that crashed or hung opening a context would do the same in the game.
        {{false, "", ""}, RendererChoice::Software, "the GL driver could not be asked what it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string why;
        // ChooseFrom returns the choice and fills why with the reason, which is compared in full,
        // so rewording a reason means changing the table too.
        EXPECT_EQ(ChooseFrom(c.probe, why), c.want);
        EXPECT_EQ(why, c.why);
        // What the probe's child writes reads back the same.
        if (c.probe.ran) {
            // A probe that did not run has no answer to write, so only the others make the round
            // trip. That includes the row where both names are empty, which must parse as a valid
            // answer.
            auto back = ParseProbe(FormatProbe(c.probe));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->sdlRenderer, c.probe.sdlRenderer);
            EXPECT_EQ(back->glRenderer, c.probe.glRenderer);
        }
    }
}

TEST(RendererChoice, AProbesAnswerThatIsCutOrForeignReadsAsNone) {
    const std::string whole = FormatProbe({true, "opengl", "llvmpipe"});
    // The whole text has to parse first. Otherwise the rejections below would prove nothing about
    // the damage done to it.
    ASSERT_TRUE(ParseProbe(whole));
    // Five kinds of damage: no text, noise, an answer cut before its gl line, another number in
    // the header, and foreign output ahead of a good answer. If the format had no line starting
    // with "gl ", find would give npos, substr would return the whole text, and that case would
    // fail by parsing.
    for (const std::string& text : {std::string(), std::string("garbage\n"), whole.substr(0, whole.find("\ngl ")),
                                    std::string("renderer-probe 2\nsdl opengl\ngl llvmpipe\n"),
                                    "Segmentation fault\n" + whole})
        EXPECT_FALSE(ParseProbe(text)) << text;
    // A name with a line break in it stays on its line.
    auto odd = ParseProbe(FormatProbe({true, "opengl", "two\nlines"}));
    ASSERT_TRUE(odd);
    // The line break turns into a space, so the name can't start a line of its own in the answer.
    EXPECT_EQ(odd->glRenderer, "two lines");
}

TEST(RendererChoice, AutoWithoutADesktopWindowSystemKeepsSdlsChoiceUnlessSoftwareGlIsAskedFor) {
    // Video must be up before ResolveAuto and before the driver's name is read, because
    // SDL_GetCurrentVideoDriver returns null without it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string why;
    {
        // Unset here, so that a value from the machine running the tests can't decide the result.
        ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", std::nullopt);
        EXPECT_EQ(ResolveAuto(why), RendererChoice::Gpu);
        // The expected reason is built from the running driver's name rather than a fixed one.
        EXPECT_EQ(why, std::string("the ") + SDL_GetCurrentVideoDriver() + " video driver keeps SDL's own choice");
    }
    for (const char* value : {"1", "true"}) {
        ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", value);
        EXPECT_EQ(ResolveAuto(why), RendererChoice::Software);
        EXPECT_EQ(why, "LIBGL_ALWAYS_SOFTWARE asks for software GL");
    }
    {
        // The variable being set is not enough: "0" leaves the choice with SDL.
        ScopedEnv env("LIBGL_ALWAYS_SOFTWARE", "0");
        EXPECT_EQ(ResolveAuto(why), RendererChoice::Gpu);
    }
    // SDL counts subsystem starts, so this pairs with the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
