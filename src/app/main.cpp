// Brimwick's entry point: the command line of players, developers and designers.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "content/art/Gallery.h"
#include "data/DataCommands.h"
#include "engine/Log.h"

// Under the sanitizer build: fontconfig keeps its caches until exit on purpose; not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    // Designer tools take their own arguments: brimwick data import-csv … / data check ….
    if (argc >= 2 && std::string(argv[1]) == "data") return RunDataCommand(std::vector<std::string>(argv + 2, argv + argc));

    CLI::App app{"Brimwick: a merge board under an idle auto-battler"};
    GameOptions opt;
    app.add_flag("--headless", opt.headless, "Run without a window on an off-screen surface");
    app.add_option("--data-dir", opt.dataDir, "Folder of the player's saved data");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    app.add_option("--run-seconds", opt.runSeconds, "Game seconds to run, then exit");
    app.add_flag("--autoplay", opt.autoplay, "Let the bot play through the real input path");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame as PNG");
    app.add_option("--report", opt.report, "Write a JSON summary at exit");

    std::string galleryDir;
    CLI::App* gallery = app.add_subcommand("gallery", "Write one PNG sheet per sprite atlas");
    gallery->add_option("--out", galleryDir, "Folder for the sheets")->required();

    CLI11_PARSE(app, argc, argv);
    if (*gallery) return content::WriteGallery(galleryDir);
    // Headless runs are for machines: keep the console for problems only.
    if (opt.headless) {
        if (!std::getenv("BRIM_LOG")) engine::Log::SetConsole(false);
        // No window system and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    return RunGame(opt);
}
