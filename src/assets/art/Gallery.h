#pragma once
// Developer contact sheets of the art: `brimwick gallery --out DIR`.
#include <string>

namespace assets {

// Writes one PNG per registered atlas into dir ("<atlas>.png": every sprite on a checkerboard
// cell with its name under it), plus "MagePreview.png" with the dressed mage at every tier.
// Builds the atlases first when they are not registered. Answers 0 on success, 1 on failure
// (logged).
int WriteGallery(const std::string& dir);

}  // namespace assets
