# Cross-compiles for Windows 10+ x86_64 with MinGW-w64 GCC 12 (posix threads: std::thread, std::jthread) against
# the Qt SDK for Windows (scripts/windows-sdk.sh). The SDK folder: -DVEXIL_WIN_SDK=DIR or the environment's
# VEXIL_WIN_SDK. Qt's build tools (moc, rcc, qmlcachegen, lrelease, ...) are the build machine's own, from /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10.0)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_vexil_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_vexil_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_vexil_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_vexil_mingw}-windres)
set(CMAKE_AR /usr/bin/${_vexil_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${_vexil_mingw}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP /usr/bin/${_vexil_mingw}-strip CACHE FILEPATH "")

if(NOT VEXIL_WIN_SDK AND DEFINED ENV{VEXIL_WIN_SDK})
  set(VEXIL_WIN_SDK "$ENV{VEXIL_WIN_SDK}")
endif()
# Kept inside an SDK (share/cmake), the file finds the SDK itself.
if(NOT VEXIL_WIN_SDK AND EXISTS "${CMAKE_CURRENT_LIST_DIR}/../../lib/cmake/Qt6")
  get_filename_component(VEXIL_WIN_SDK "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()
if(NOT VEXIL_WIN_SDK OR NOT IS_DIRECTORY "${VEXIL_WIN_SDK}")
  message(FATAL_ERROR "No Windows SDK at '${VEXIL_WIN_SDK}': pass -DVEXIL_WIN_SDK=DIR (see scripts/windows.sh)")
endif()
set(VEXIL_WIN_SDK "${VEXIL_WIN_SDK}" CACHE PATH "The Qt SDK for Windows")
# try_compile projects read this file again and need the same SDK.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXIL_WIN_SDK)

list(APPEND CMAKE_FIND_ROOT_PATH "${VEXIL_WIN_SDK}" /usr/${_vexil_mingw})
list(APPEND CMAKE_PREFIX_PATH "${VEXIL_WIN_SDK}/lib/cmake")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "")
set(Qt6HostInfo_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo CACHE PATH "")
