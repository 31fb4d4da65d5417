#pragma once

#include <QStringList>
#include <QVariantMap>

class Router;

// The application's path table. Each area adds its rows here as its screens arrive.
namespace AppRoutes {

inline constexpr auto splash = "/splash";
inline constexpr auto gallery = "/gallery";

void registerAll(Router& router, bool develop);

struct Location {
    QString path;
    QVariantMap extra;
};

// Where the program opens: the component gallery when asked for (develop builds only: "--gallery", and
// "--screenshots=<folder>" to render it there and quit), else the splash.
Location startLocation(const QStringList& arguments, bool develop);

} // namespace AppRoutes
