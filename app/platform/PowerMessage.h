#pragma once

#include <cstdint>

// What a window message tells about sleep. Qt-free, so that it builds and is tested everywhere; the numbers
// are Windows' own and are checked against its headers where those exist (PowerMessage_win.cpp).
namespace power {

enum class Event { none, suspending, resumed };

inline constexpr unsigned powerBroadcastMessage = 0x0218; // WM_POWERBROADCAST
inline constexpr std::uintptr_t suspendNotice = 0x4;      // PBT_APMSUSPEND
inline constexpr std::uintptr_t resumeByUser = 0x7;       // PBT_APMRESUMESUSPEND
inline constexpr std::uintptr_t resumeAutomatic = 0x12;   // PBT_APMRESUMEAUTOMATIC

Event decode(unsigned message, std::uintptr_t wParam);

// Windows only: the message number and wParam of a native MSG. False for a null message.
bool readNativeMessage(const void* nativeMessage, unsigned& message, std::uintptr_t& wParam);

} // namespace power
