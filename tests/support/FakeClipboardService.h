#pragma once

#include "ClipboardService.h"

#include <QStringList>

// Records what was put on the clipboard; `accepts` false plays a clipboard held by another program.
class FakeClipboardService final : public ClipboardService {
public:
    bool setText(const QString& text) override {
        if (!accepts)
            return false;
        texts << text;
        return true;
    }

    bool accepts = true;
    QStringList texts;
};
