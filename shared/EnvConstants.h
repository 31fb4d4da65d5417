#pragma once

#include <QString>

enum class Flavor { develop, production };

QString toString(Flavor flavor);

// Build-time settings. The flavour is fixed when the application is built.
class EnvConstants {
public:
    static void init();
    static Flavor flavor();
    static bool isDevelop() { return flavor() == Flavor::develop; }
};
