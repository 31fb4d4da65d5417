#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

// The named colours and two-colour gradients every screen picks from. The dark and the light palette hold
// the same values except the inactive switch colour.
struct ColorPalette {
    QList<std::pair<QString, QColor>> colors;
    QList<std::pair<QString, std::pair<QColor, QColor>>> gradients;

    QColor color(const QString& name) const;
    QVariantList gradient(const QString& name) const; // [start, end], empty for an unknown name
    QVariantMap colorMap() const;

    static ColorPalette dark();
    static ColorPalette light();
    // White or black at a whole multiple of 10 % opacity.
    static QColor white(int percent);
    static QColor black(int percent);
};
