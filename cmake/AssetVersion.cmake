# Writes AssetVersion.h: a hash of the code that paints the art and makes the sounds, so that
# cached pictures and clips from other code are made again. Rewrites only on change.
# In: OUT, SOURCE_DIR.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/assets/*"
     "${SOURCE_DIR}/src/engine/gfx/*")
list(SORT files)
set(all "")
foreach(f ${files})
  file(SHA256 "${SOURCE_DIR}/${f}" h)
  string(APPEND all "${f}:${h}\n")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING "${digest}" 0 16 short)
set(text "#pragma once\n// Written by the build (cmake/AssetVersion.cmake).\n#include <cstdint>\ninline constexpr uint64_t kAssetCodeVersion = 0x${short}ull;\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
