#pragma once
// Where the UI's TrueType fonts are on this system: a platform back end (fontconfig on the
// desktop, the fonts bundled with the app on a phone).
#include <string>

namespace engine {

struct SystemFonts {
    std::string regular;  // empty when no font was found
    std::string bold;     // empty: none, the regular face is emboldened
    std::string warning;  // a stand-in font was chosen; says what to install
    std::string error;    // why nothing was found
};

// DejaVu Sans regular and bold, or any TrueType font when DejaVu is missing.
SystemFonts FindSystemFonts();

}  // namespace engine
