/*
 * Passes on only process ids that DWORD can hold unchanged.
 */
#include "ForegroundWindow.h"

#include <windows.h>

void foreground::allowProcess(std::int64_t pid) {
    if (pid > 0 && pid <= static_cast<std::int64_t>(MAXDWORD))
        AllowSetForegroundWindow(static_cast<DWORD>(pid));
}
