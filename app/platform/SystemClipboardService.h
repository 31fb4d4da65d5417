#pragma once

#include "ClipboardService.h"

// The system clipboard through Qt (X11/Wayland on Linux, the Windows clipboard on Windows).
class SystemClipboardService final : public ClipboardService {
public:
    bool setText(const QString& text) override;
};
