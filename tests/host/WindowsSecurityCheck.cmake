# Builds tests/host/WindowsSecurityCheck.cpp with mingw-w64 and runs it under Wine in a prefix of its own.
# Without Wine the test is skipped (it prints SKIPPED).
# Usage: cmake -DSOURCES=<a.cpp;b.cpp> -DINCLUDE_DIR=<dir> -DWORK_DIR=<scratch> -P WindowsSecurityCheck.cmake
find_program(compiler x86_64-w64-mingw32-g++)
if(NOT compiler)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++ not found: run scripts/install-deps.sh")
endif()
find_program(wine wine)
find_program(wineserver wineserver PATHS /usr/lib/wine)
if(NOT wine)
  message("SKIPPED: Wine is not installed, so the Windows safeguards are compile-checked only")
  return()
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND ${compiler} -std=c++20 -Wall -Wextra -Werror -static -I${INCLUDE_DIR} ${SOURCES} -ladvapi32
          -o "${WORK_DIR}/windows_security_check.exe"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Windows security check does not build")
endif()

set(ENV{WINEPREFIX} "${WORK_DIR}/wineprefix")
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
execute_process(
  COMMAND ${wine} "${WORK_DIR}/windows_security_check.exe"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 240)
# Wine's server stays a few seconds after its last program; nothing is left running.
if(wineserver)
  execute_process(COMMAND ${wineserver} -k)
endif()
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Windows security check failed (${result}): ${errors}")
endif()
