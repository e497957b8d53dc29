/*
 * Builds the version text from the constants in BuildInfo.h.
 */
#include "app/Version.h"

#include "BuildInfo.h"

std::string VersionText() { return std::string("brimwick ") + kBrimVersion + " (commit " + kBrimCommit + ")"; }
