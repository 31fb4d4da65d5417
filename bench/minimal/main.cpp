// The yardstick for the host's start: the smallest sensible Qt Quick window with the same Qt modules.
#include <QApplication>
#include <QQuickView>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("MinimalQuick"));
    view.setGeometry(10, 10, 890, 666);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/minimal/Main.qml")));
    view.show();
    return QApplication::exec();
}
