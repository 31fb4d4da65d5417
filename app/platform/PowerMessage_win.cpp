#include "PowerMessage.h"

#include <windows.h>

static_assert(power::powerBroadcastMessage == WM_POWERBROADCAST);
static_assert(power::suspendNotice == PBT_APMSUSPEND);
static_assert(power::resumeByUser == PBT_APMRESUMESUSPEND);
static_assert(power::resumeAutomatic == PBT_APMRESUMEAUTOMATIC);

namespace power {

bool readNativeMessage(const void* nativeMessage, unsigned& message, std::uintptr_t& wParam) {
    if (!nativeMessage)
        return false;
    const auto* msg = static_cast<const MSG*>(nativeMessage);
    message = msg->message;
    wParam = static_cast<std::uintptr_t>(msg->wParam);
    return true;
}

} // namespace power
