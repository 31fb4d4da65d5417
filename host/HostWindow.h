#pragma once

#include <QQuickView>

// The one main window: fixed size, no maximise, hidden until the application has handed over its root.
class HostWindow : public QQuickView {
    Q_OBJECT

public:
    static constexpr QPoint origin{10, 10};
    static constexpr QSize size{890, 666};

    HostWindow();

protected:
    bool event(QEvent* event) override;

private:
    void showWhenRootIsReady(QQuickView::Status status);

    bool m_shownOnce = false;
};
