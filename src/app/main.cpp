// Brimwick's entry point: the command line of players, developers and designers.
#include <CLI/CLI.hpp>
// On phones SDL starts the program through SDL_main.
#include <SDL_main.h>
#include <SDL_stdinc.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/BalanceCommand.h"
#include "app/BotPace.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScreenCompare.h"
#include "app/Version.h"
#include "assets/art/Gallery.h"
#include "assets/art/ui/AppIcon.h"
#include "content/ContentRegistry.h"
#include "content/battle/MonsterSheets.h"
#include "content/screens/ScreensGallery.h"
#include "data/DataCommands.h"
#include "engine/Log.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/window/RendererChoice.h"

// Under the sanitizer build: fontconfig keeps its caches until exit on purpose; not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Runs in fixed stages: process set-up, then the two designer tools that parse their own
// arguments, then CLI11 for the rest. A subcommand returns its result as the exit status; with
// none given, control falls through to RunGame at the end.
int main(int argc, char** argv) {
    // A window's textures come and go with the regions: each is mapped on its own, not left as
    // holes in the heap.
    engine::ProcessMemory::MapBigBlocksApart();
    // The window's renderer choice asks the GL driver from a copy of the program started for it.
    if (const int probe = engine::RunRendererProbeIfAsked(argc, argv); probe >= 0) return probe;
    // Every table check of this run (tools, start-up, downloads) knows what the content can build.
    content::RegisterKnownNames();
    // Designer tools take their own arguments: brimwick data import-csv … / data check ….
    if (argc >= 2 && std::string(argv[1]) == "data") {
        // Tables named with --dir need no asset folder; the check's own message covers a missing one.
        std::ostringstream quiet;
        // The result is ignored and the messages go into a stream nobody reads, so the command
        // still runs when no folder is found.
        UseAssetFolder("", quiet);
        // Drops the program name and the word "data": for "data check x" the command gets
        // {"check", "x"}, and for "data" alone an empty list.
        return RunDataCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    // Handled like "data" above: matched only as the first argument, before CLI11 could take the
    // tool's own options for the game's.
    if (argc >= 2 && std::string(argv[1]) == "balance") {
        std::ostringstream quiet;
        UseAssetFolder("", quiet);
        return RunBalanceCommand(std::vector<std::string>(argv + 2, argv + argc));
    }

    CLI::App app{"Brimwick: a merge board under an idle auto-battler"};
    // CLI11 keeps references to opt and to the locals below and writes them while parsing, so they
    // must live until then. A field whose option is absent keeps its default.
    GameOptions opt;
    app.add_flag("--headless", opt.headless, "Run without a window on an off-screen surface");
    app.add_option("--data-dir", opt.dataDir, "Folder of the player's saved data");
    app.add_option("--cache-dir", opt.cacheDir,
                   "Folder of painted art and synthesized sound kept between runs (default $XDG_CACHE_HOME/brimwick)");
    // The checks attached to options run during parsing, so a refused value ends the program
    // before any asset is looked up or a run starts.
    app.add_option("--seed", opt.seed, "Seed of the random source (0 to 4294967295)")->check(SeedRange());
    app.add_option("--run-seconds", opt.runSeconds, "Game seconds to run, then exit")->check(PositiveFiniteSeconds());
    app.add_flag("--autoplay", opt.autoplay, "Let the bot play through the real input path");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame as PNG");
    app.add_option("--report", opt.report, "Write a JSON summary at exit");
    app.add_option("--frame-stats", opt.frameStats, "Write the frames' wall-clock lengths and the start-up time as JSON");
    app.add_option("--memory-stats", opt.memoryStats,
                   "Write resident memory, the heap and the renderer's caches every game minute as JSON lines");
    app.add_flag("--dev", opt.dev, "Developer start: F1 or a three-finger tap opens the developer panel");
    app.set_version_flag("--version", VersionText(), "Print the version and the build's commit");
    // Stays empty without --assets; UseAssetFolder gets it after parsing.
    std::string assetsDir;
    app.add_option("--assets", assetsDir,
                   "Folder of the game's data files (overrides BRIM_ASSETS and the search next to the program, "
                   "in $XDG_DATA_DIRS/brimwick and in a developer build's source tree)");
    // The accepted names come from BotPace::All, so a pace added there is accepted here without
    // another edit.
    std::vector<std::string> paceNames;
    for (const BotPace& p : BotPace::All()) paceNames.push_back(p.name);
    app.add_option("--pace", opt.pace, "The bot's pace: " + BotPace::NameList())->check(CLI::IsMember(paceNames));
    app.add_option("--timeline", opt.timeline, "Write one JSON line per game event, in game time");
    app.add_option("--tables", opt.tables, "Play another set of tables (a folder of <Table>.json)")
        ->check(CLI::ExistingDirectory);
    // Letter case does not matter to the check: "GPU" passes like "gpu".
    app.add_option("--renderer", opt.renderer,
                   "The window's renderer: auto (software where the GL driver rasterizes on the CPU), gpu or "
                   "software; default $BRIM_RENDERER, else auto")
        ->check(CLI::IsMember({"auto", "gpu", "software"}, CLI::ignore_case));
    // Held apart from opt because the option is the reverse of the field it sets,
    // pauseOnFocusLoss.
    bool playUnfocused = false;
    app.add_flag("--play-unfocused", playUnfocused, "Keep playing while the window is not focused");

    std::string compareA, compareB;
    int compareTolerance = 8;
    CLI::App* compare = app.add_subcommand("compare-screens", "Whether two screenshots or folders of them look the same");
    compare->add_option("first", compareA, "PNG or folder of PNGs")->required();
    compare->add_option("second", compareB, "PNG or folder of PNGs")->required();
    compare->add_option("--tolerance", compareTolerance, "Largest channel difference (0..255) still the same");

    std::string galleryDir;
    CLI::App* gallery = app.add_subcommand("gallery", "Write one PNG sheet per sprite atlas");
    // CLI11 asks for a required option only when its subcommand is used, so a plain game start
    // needs no --out.
    gallery->add_option("--out", galleryDir, "Folder for the sheets")->required();

    std::string monstersDir;
    CLI::App* monsters = app.add_subcommand("capture-monsters",
                                            "Write every monster and boss in each animation state, frame by frame");
    monsters->add_option("--out", monstersDir, "Folder for the sheets (one PNG per creature)")->required();

    std::string iconDir, iconName = "brimwick";
    CLI::App* icons = app.add_subcommand("icons", "Write the program's icon as PNGs in the hicolor layout");
    icons->add_option("--out", iconDir, "Folder that gets <N>x<N>/apps/<name>.png")->required();
    icons->add_option("--name", iconName, "File name of the icon, without .png");
    // A copy of the default sizes that parsing can replace: "--sizes 16,32" leaves just 16 and 32.
    // The comma splits the list first and the range check then looks at each number, so 16 passes
    // and 8 is refused.
    std::vector<int> iconSizes(std::begin(assets::art::kAppIconThemeSizes), std::end(assets::art::kAppIconThemeSizes));
    icons->add_option("--sizes", iconSizes, "Sizes in pixels, comma-separated (default 48,128,256,512)")
        ->delimiter(',')
        ->check(CLI::Range(16, 1024));

    // Neither --out nor --check is marked as required, since either one is enough; that rule is
    // tested after parsing.
    content::screens::ScreensOptions screens;
    CLI::App* screensCmd = app.add_subcommand("screens", "Stage every screen: pictures with --out, a layout check with --check");
    screensCmd->add_option("--out", screens.outDir, "Folder for one PNG per screen and aspect, and the contact sheets");
    screensCmd->add_flag("--check", screens.check, "Fail naming screen and element on a layout fault");
    screensCmd->add_option("--only", screens.only, "Only the screens whose name contains this");

    // Handled before parsing (they take their own arguments); listed here for --help.
    app.add_subcommand("data", "Designer tools: import-csv, check (see brimwick data --help)")->allow_extras();
    app.add_subcommand("balance", "Balance runs of the bot (see brimwick balance --help)")->allow_extras();
    app.footer("Exit status: 0 done, 1 failed, 3 ran but its progress could not be saved, "
               "4 another Brimwick uses the data folder.");

    // On --help, --version or a parse error the macro prints the text and returns from main with
    // CLI11's exit code, so the code below sees only arguments that parsed.
    CLI11_PARSE(app, argc, argv);
    // A subcommand tests true once it was on the command line. Icons come before the asset folder
    // is looked up, so a missing folder does not stop them; everything below needs that lookup to
    // succeed.
    if (*icons) return assets::art::WriteAppIcons(iconDir, iconName, iconSizes, std::cerr) ? 0 : 1;
    if (!UseAssetFolder(assetsDir, std::cerr)) return 1;
    // Without the flag, playUnfocused is false and the game pauses when its window loses focus.
    opt.pauseOnFocusLoss = !playUnfocused;
    if (*compare) return CompareScreens(compareA, compareB, compareTolerance);
    if (*gallery) return assets::WriteGallery(galleryDir);
    if (*screensCmd) {
        // CLI11 was not told of this either-or rule, so it is enforced here, with status 2 for the
        // wrong usage.
        if (screens.outDir.empty() && !screens.check) {
            std::fprintf(stderr, "screens: give --out DIR, --check or both\n");
            return 2;
        }
        // Only the presence of BRIM_LOG counts, so even an empty value keeps the console log on.
        if (!std::getenv("BRIM_LOG")) engine::Log::SetConsole(false);
        return content::screens::ScreensCommand(screens);
    }
    if (*monsters) {
        // The last argument 0 keeps a value the user has already set. Both variables must be in
        // place before SDL and OpenAL Soft start, as they pick their drivers then.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!std::getenv("BRIM_LOG")) engine::Log::SetConsole(false);
        return content::WriteMonsterSheets(monstersDir);
    }
    // Every problem is printed, not just the first, and the game is not started if there is one.
    if (auto problems = CheckRunPaths(opt); !problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "brimwick: %s\n", p.c_str());
        return ExitCode::kFailure;
    }
    // Headless runs are for machines: keep the console for problems only.
    if (opt.headless) {
        // Unlike the screens and monster commands, which turn the console log off, this still lets
        // errors through.
        if (!std::getenv("BRIM_LOG")) engine::Log::SetConsoleMinLevel(engine::LogLevel::Error);
        // No window system and no sound card needed.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Again a default only: a driver named in the environment wins.
        SDL_setenv("ALSOFT_DRIVERS", "null", 0);
    }
    return RunGame(opt);
}
