#pragma once
// Include circles between headers: a header that, through the headers it includes, includes
// itself again. Such a pair cannot be read on its own and breaks when either one is reordered.
#include <vector>

#include "SourceScan.h"

namespace house {

// One finding per circle, at the include of its first header (by path) that starts the
// shortest way round: "a.h:3: includes \"b.h\", which leads back to it: a.h -> b.h -> a.h".
std::vector<Finding> HeaderCircles(const std::vector<SourceFile>& files);

}  // namespace house
