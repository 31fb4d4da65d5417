#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The main window as the application sees it. With prevent-close on, the close box no longer closes the
// window: it arrives here as windowClose() and the application decides what to do.
class WindowService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool preventClose READ isPreventClose NOTIFY preventCloseChanged)

public:
    explicit WindowService(QWindow* window);
    ~WindowService() override;

    static WindowService* create(QQmlEngine*, QJSEngine*);

    virtual void ensureInitialized();
    virtual void setPreventClose(bool prevent);
    bool isPreventClose() const { return m_preventClose; }

    Q_INVOKABLE virtual void show();
    // Hides the window; where the desktop offers no tray to bring it back from, it is minimised instead.
    Q_INVOKABLE virtual void hide();
    Q_INVOKABLE virtual void focus();
    Q_INVOKABLE virtual void restore();
    // Shown, restored when minimised, raised and given the focus: from the tray or from a later start.
    void bringToFront();
    virtual bool isMinimized() const;
    // Destroys the window; the host's event loop ends with it.
    Q_INVOKABLE virtual void destroy();

    QWindow* window() const { return m_window; }

Q_SIGNALS:
    void windowClose();
    void preventCloseChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    bool m_preventClose = false;
};
