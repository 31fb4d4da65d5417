#include "FrameHoverTargets.h"

#include <QFile>
#include <QPointingDevice>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuick/private/qquickpointerhandler_p_p.h>

#include <gtest/gtest.h>

namespace {

// Two hover handlers under a resting pointer, on an item that turns on every frame: each frame Qt Quick
// sends its own hover to both.
constexpr const char* spinningScene = R"(
import QtQuick
Item {
    width: 200; height: 200
    Rectangle {
        width: 200; height: 200
        HoverHandler {}
        HoverHandler {}
        NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
}
)";

} // namespace

TEST(FrameHoverTargetsTest, FramesUnderARestingPointerKeepTheDeliveryTargetsToTheHandlersUnderIt) {
    QQuickView view;
    keepFrameHoverTargetsBounded(&view);
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&frames] { ++frames; });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile scene(folder.filePath(QStringLiteral("Spinning.qml")));
    ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
    scene.write(spinningScene);
    scene.close();
    view.setSource(QUrl::fromLocalFile(scene.fileName()));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // One real move puts the pointer over the handlers; from then on it rests.
    QTest::mouseMove(&view, QPoint(100, 100));
    const int framesBefore = frames;
    QTest::qWait(600);
    ASSERT_GE(frames - framesBefore, 10) << "too few frames drawn to show anything";

    const auto& targets = QQuickPointerHandlerPrivate::deviceDeliveryTargets(QPointingDevice::primaryPointingDevice());
    EXPECT_LE(targets.size(), 2) << "after " << frames - framesBefore << " frames";
}
