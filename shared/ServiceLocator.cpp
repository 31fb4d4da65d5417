#include "ServiceLocator.h"

#include "Log.h"

ServiceLocator& ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}

std::shared_ptr<void> ServiceLocator::resolve(Entry& entry) {
    switch (entry.kind) {
    case Kind::eagerSingleton:
    case Kind::preResolved:
        return entry.instance;
    case Kind::lazySingleton:
        if (!entry.instance) {
            if (entry.creating)
                throw std::logic_error("ServiceLocator: " + entry.name.toStdString() + " depends on itself");
            entry.creating = true;
            try {
                entry.instance = entry.create();
            } catch (...) {
                entry.creating = false;
                throw;
            }
            entry.creating = false;
        }
        return entry.instance;
    case Kind::factory:
        return entry.create();
    }
    return nullptr;
}

void ServiceLocator::reset() {
    // Move out first: destructors of services may look things up while they go.
    auto entries = std::move(m_entries);
    m_entries.clear();
    entries.clear();
}

void ServiceLocator::reportLookupFailure(const QString& type, const char* error) noexcept {
    try {
        Log::e(QStringLiteral("%1 cannot be created").arg(type), QStringLiteral("DI"), QString::fromUtf8(error));
    } catch (...) {
    }
}
