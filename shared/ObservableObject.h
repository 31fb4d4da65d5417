#pragma once

#include <QList>
#include <QMetaMethod>
#include <QObject>

// Base of services and stores. Values change through assign(); inside an Action the change signals are held
// back and sent once when the outermost action ends, so no observer ever sees half an action.
class ObservableObject : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    class Action {
    public:
        explicit Action(ObservableObject& owner)
            : m_owner(owner) {
            ++m_owner.m_actionDepth;
        }
        ~Action() {
            if (--m_owner.m_actionDepth == 0)
                m_owner.flush();
        }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        ObservableObject& m_owner;
    };

    template <class T, class Signal> void assign(T& member, const T& value, Signal changeSignal) {
        if (member == value)
            return;
        member = value;
        notify(QMetaMethod::fromSignal(changeSignal));
    }

private:
    void notify(const QMetaMethod& signal);
    void flush();

    int m_actionDepth = 0;
    QList<QMetaMethod> m_pending;
};
