#pragma once
#include <string>

// "brimwick 0.1.0 (commit 1a2b3c4d5e6f)"; the commit reads "unknown" outside a git checkout.
std::string VersionText();
