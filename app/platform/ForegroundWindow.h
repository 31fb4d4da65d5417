#pragma once

#include <cstdint>

namespace foreground {

// Lets the process with this id bring its window to the front. Windows grants that only to the process the
// user is working with (a copy just started), so the running copy cannot raise itself without it.
#ifdef _WIN32
void allowProcess(std::int64_t pid);
#else
inline void allowProcess(std::int64_t) {}
#endif

} // namespace foreground
