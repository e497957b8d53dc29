#pragma once
// The screens gallery, `brimwick screens`: every scene, window and popup of the game in its
// typical states, staged through the real game code headless. With an output folder it writes
// one PNG per screen and aspect ratio plus a contact sheet; with the check it lays each screen
// out and reports texts that do not fit, overlapping tappables, elements partly off screen and
// missing sprites, naming the screen and the element.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiAudit.h"

namespace content::screens {

struct ScreenAspect {
    std::string name;  // "reference", "phone-narrow", "phone-wide"
    int width = 1080, height = 1920;
};
const std::vector<ScreenAspect>& Aspects();

struct ScreensOptions {
    std::string outDir;   // pictures go here when set
    bool check = false;   // lay out and audit every screen
    std::string only;     // screens whose name contains this, all when empty
    // Runs after a screen is staged and before it is checked or drawn (tests break screens here).
    std::function<void(const std::string& screen)> afterStage;
};

struct ScreenProblem {
    std::string screen;
    engine::UiProblem problem;
};

std::vector<std::string> ScreenNames();
// Stages the screens; answers the problems the check found (empty without the check).
std::vector<ScreenProblem> RunScreens(const ScreensOptions& options, bool& ok);
// The command: prints the problems, answers the exit code (1 on a problem or a failure).
int ScreensCommand(const ScreensOptions& options);

}  // namespace content::screens
