# Writes BuildInfo.h with the version and the commit; run at every build, rewrites only on change.
# In: OUT, SOURCE_DIR, VERSION, COMMIT (a packager's override; else asked of git).
if(NOT COMMIT)
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT COMMIT)
    set(COMMIT "unknown")
  else()
    execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(dirty)
      string(APPEND COMMIT "-modified")
    endif()
  endif()
endif()
set(text "#pragma once\n// Written by the build (cmake/BuildInfo.cmake).\ninline constexpr const char* kBrimVersion = \"${VERSION}\";\ninline constexpr const char* kBrimCommit = \"${COMMIT}\";\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
