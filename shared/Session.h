#pragma once

#include <QObject>

// The signed-in session. Its generation grows with every sign-in, sign-out and account deletion: work done for
// an account notes the generation when it starts and drops what it brings once the generation has moved on.
// Every change is announced at once, so each service forgets the account that was there before.
class Session : public QObject {
    Q_OBJECT

public:
    using Generation = quint64;

    static Session& instance();
    static Generation current() { return instance().m_generation; }
    static bool isCurrent(Generation generation) { return generation == instance().m_generation; }
    // A sign-in, a sign-out or a deletion: changed() is sent before this returns.
    static void advance();

Q_SIGNALS:
    // Every value of the account before belongs to nobody now.
    void changed();

private:
    Session() = default;
    Generation m_generation = 1;
};
