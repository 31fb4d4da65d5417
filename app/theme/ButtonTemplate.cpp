/*
 * Keeps the accessible role as a plain int that QML can set and casts it back when Qt asks.
 */
#include "ButtonTemplate.h"

ButtonTemplate::ButtonTemplate(QQuickItem* parent)
    : QQuickAbstractButton(parent) {}

void ButtonTemplate::setAccessibleRoleValue(int role) {
    if (role == m_role)
        return;
    m_role = role;
    Q_EMIT accessibleRoleChanged();
}

#if QT_CONFIG(accessibility)
QAccessible::Role ButtonTemplate::accessibleRole() const { return static_cast<QAccessible::Role>(m_role); }
#endif
