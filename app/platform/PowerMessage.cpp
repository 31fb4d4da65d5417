#include "PowerMessage.h"

namespace power {

Event decode(unsigned message, std::uintptr_t wParam) {
    if (message != powerBroadcastMessage)
        return Event::none;
    switch (wParam) {
    case suspendNotice:
        return Event::suspending;
    // Every wake sends the automatic one; a user at the machine adds the other, sometimes much later.
    case resumeAutomatic:
    case resumeByUser:
        return Event::resumed;
    default: // battery and power-source news
        return Event::none;
    }
}

} // namespace power
