# Compile-checks the Windows-only host code with the mingw-w64 cross compiler, so it cannot rot unseen.
# Usage: cmake -DSOURCES=<a.cpp;b.cpp> -DRESOURCE_SCRIPT=<file.rc> -DWORK_DIR=<scratch> -P WindowsCompileCheck.cmake
foreach(tool x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres)
  find_program(path_${tool} ${tool})
  if(NOT path_${tool})
    message(FATAL_ERROR "${tool} not found: run scripts/install-deps.sh")
  endif()
endforeach()

# The Win32 code is kept free of Qt so that it can be checked without a Windows Qt.
foreach(source ${SOURCES})
  execute_process(
    COMMAND ${path_x86_64-w64-mingw32-g++} -std=c++20 -Wall -Wextra -Werror -fsyntax-only "${source}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Windows compile check failed: ${source}")
  endif()
  message(STATUS "checked ${source}")
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(resource_dir "${RESOURCE_SCRIPT}" DIRECTORY)
execute_process(
  COMMAND ${path_x86_64-w64-mingw32-windres} "${RESOURCE_SCRIPT}" -O coff -o "${WORK_DIR}/VexilVPN.res"
  WORKING_DIRECTORY "${resource_dir}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Windows resource script failed to compile")
endif()
message(STATUS "checked VexilVPN.rc")
