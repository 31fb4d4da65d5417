#include "Launch.h"

#include "Log.h"

#include <stdexcept>

void reportUncaughtError(std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("unknown error");
    }
    Log::e(text, QStringLiteral("Uncaught exception"));
}
