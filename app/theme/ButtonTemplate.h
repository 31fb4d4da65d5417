#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuickTemplates2/private/qquickabstractbutton_p.h>

// Qt Quick Templates' AbstractButton with the role the accessibility tree announces set from QML. Qt 6.4
// asks a control's own role and ignores `Accessible.role`, so a link, a tab or a radio-like row built on
// the template would otherwise all read as push buttons.
class ButtonTemplate : public QQuickAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int accessibleRole READ accessibleRoleValue WRITE setAccessibleRoleValue NOTIFY accessibleRoleChanged)

public:
    explicit ButtonTemplate(QQuickItem* parent = nullptr);

    // The checked state's next step as Space gives it: an auto-exclusive or grouped button that is checked stays so.
    Q_INVOKABLE void advanceCheckState() { nextCheckState(); }

    int accessibleRoleValue() const { return m_role; }
    void setAccessibleRoleValue(int role);

Q_SIGNALS:
    void accessibleRoleChanged();

protected:
#if QT_CONFIG(accessibility)
    QAccessible::Role accessibleRole() const override;
#endif

private:
    int m_role = QAccessible::Button;
};
