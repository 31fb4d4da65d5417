/*
 * Creates a small QML object while the service registry is empty and checks that the object still
 * comes up, with empty values where a service would have answered.
 */
#include "ServiceLocator.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Objects that QML creates look services up in the registry; a missing one must never throw into the engine.
TEST(QmlServiceLookupTest, AMissingServiceGivesQmlNothingInsteadOfAnException) {
    // The registry is process-wide, so services left by other tests have to go first.
    ServiceLocator::instance().reset();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // Besides reading properties, the object calls changeLocalization() on completion, which
    // happens inside create(), so a method call without its service is covered too.
    component.setData(R"(
        import QtQuick
        import Vexil.App
        QtObject {
            property LocaleStore store: LocaleStore {}
            property string localization: store.selectLocalization
            property bool loading: store.isLoadingLocale
            property var scale: LayoutScale
            property var window: WindowService
            Component.onCompleted: store.changeLocalization(0)
        })",
                      QUrl(QStringLiteral("qrc:/lookup-test.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // The store is an object that QML itself creates, so it exists without any service; the scale
    // and the window below come out null.
    EXPECT_NE(root->property("store").value<QObject*>(), nullptr);
    EXPECT_EQ(root->property("localization").toString(), QString());
    EXPECT_FALSE(root->property("loading").toBool());
    EXPECT_EQ(root->property("scale").value<QObject*>(), nullptr);
    EXPECT_EQ(root->property("window").value<QObject*>(), nullptr);
}

} // namespace
