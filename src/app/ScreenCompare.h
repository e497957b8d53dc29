#pragma once
// `brimwick compare-screens A B`: whether two screenshots (or two folders of them, matched by
// file name) look the same, within a per-pixel tolerance on each colour channel. For checking
// that a change to the engine leaves the picture alone.
#include <string>

// 0 when every pair matches; 1 with one line per picture that differs, is missing or unreadable.
int CompareScreens(const std::string& a, const std::string& b, int tolerance);
