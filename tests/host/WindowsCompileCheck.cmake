# Compile-checks the Windows-only host code with the mingw-w64 cross compiler, so it cannot rot unseen.
# Usage: cmake -DSOURCE_DIR=<host/windows> -DWORK_DIR=<scratch> -P WindowsCompileCheck.cmake
foreach(tool x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres)
  find_program(path_${tool} ${tool})
  if(NOT path_${tool})
    message(FATAL_ERROR "${tool} not found: run scripts/install-deps.sh")
  endif()
endforeach()

# The Win32 code is kept free of Qt so that it can be checked without a Windows Qt.
foreach(source "${SOURCE_DIR}/WinHost.cpp")
  execute_process(
    COMMAND ${path_x86_64-w64-mingw32-g++} -std=c++20 -Wall -Wextra -Werror -fsyntax-only "${source}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Windows compile check failed: ${source}")
  endif()
  message(STATUS "checked ${source}")
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND ${path_x86_64-w64-mingw32-windres} "${SOURCE_DIR}/VexilVPN.rc" -O coff -o "${WORK_DIR}/VexilVPN.res"
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Windows resource script failed to compile")
endif()
message(STATUS "checked VexilVPN.rc")
