#pragma once

#include <QString>

// The system clipboard as the application uses it: text in, and whether the clipboard took it.
// SystemClipboardService is the real one on Linux and Windows; tests use a recording fake.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual bool setText(const QString& text) = 0;
};
