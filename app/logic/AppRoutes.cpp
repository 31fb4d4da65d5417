#include "AppRoutes.h"

#include "Router.h"

#include <QUrl>

namespace {
QUrl page(const char* file) { return QUrl(QStringLiteral("qrc:/Vexil/App/qml/") + QLatin1String(file)); }
} // namespace

void AppRoutes::registerAll(Router& router, bool develop) {
    if (develop)
        router.addRoute(QLatin1String(gallery), page("gallery/Gallery.qml"), {}, Router::NoTransition);
}

AppRoutes::Location AppRoutes::startLocation(const QStringList& arguments, bool develop) {
    if (!develop || !arguments.contains(QStringLiteral("--gallery")))
        return {QLatin1String(splash), {}};
    QVariantMap extra;
    const QString screenshots = QStringLiteral("--screenshots=");
    for (const auto& argument : arguments)
        if (argument.startsWith(screenshots))
            extra.insert(QStringLiteral("screenshots"), argument.mid(screenshots.size()));
    return {QLatin1String(gallery), extra};
}
