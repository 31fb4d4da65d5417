#include "ObservableObject.h"

void ObservableObject::notify(const QMetaMethod& signal) {
    if (m_actionDepth == 0) {
        signal.invoke(this, Qt::DirectConnection);
        return;
    }
    if (!m_pending.contains(signal))
        m_pending << signal;
}

void ObservableObject::flush() {
    const auto pending = std::exchange(m_pending, {});
    for (const QMetaMethod& signal : pending)
        signal.invoke(this, Qt::DirectConnection);
}
