#pragma once

// The binary interface between the host program and the application library it loads at run time.

class QQuickView;

extern "C" {
// Starts the application in the given hidden window. The arguments are UTF-8 (an argument that could not be
// converted arrives empty). Returns 0 when the start-up sequence has been started.
using VexilAppMain = int (*)(QQuickView* window, int argc, const char* const* argv);
// Releases the application's services; called once after the event loop has ended.
using VexilAppShutdown = void (*)();
}

inline constexpr const char* vexilAppMainSymbol = "vexil_app_main";
inline constexpr const char* vexilAppShutdownSymbol = "vexil_app_shutdown";
