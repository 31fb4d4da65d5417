#pragma once

#include <QtGlobal>

// A broken invariant stops the fuzzer with a crash it reports and keeps the input of.
inline void fuzzCheck(bool holds) {
    if (!holds)
        __builtin_trap();
}

// The code under test writes developer lines to Qt's message handler; thousands a second are only noise.
inline void silenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
