#include "Session.h"

Session& Session::instance() {
    static Session* session = new Session; // for the life of the process
    return *session;
}

void Session::advance() {
    Session& session = instance();
    ++session.m_generation;
    Q_EMIT session.changed();
}
