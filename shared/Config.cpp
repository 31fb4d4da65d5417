#include "Config.h"

#include <QCoroSignal>

QCoro::Task<> Config::init() {
    if (m_state == State::idle) {
        m_state = State::running;
        try {
            co_await config();
        } catch (...) {
            m_error = std::current_exception();
        }
        m_state = State::done;
        Q_EMIT finished();
    } else if (m_state == State::running) {
        co_await qCoro(this, &Config::finished);
    }
    if (m_error)
        std::rethrow_exception(m_error);
}
