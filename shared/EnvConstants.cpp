#include "EnvConstants.h"

#include "Log.h"

QString toString(Flavor flavor) {
    return flavor == Flavor::develop ? QStringLiteral("Flavor.develop") : QStringLiteral("Flavor.production");
}

Flavor EnvConstants::flavor() {
#ifdef VEXIL_FLAVOR_PRODUCTION
    return Flavor::production;
#else
    return Flavor::develop;
#endif
}

void EnvConstants::init() { Log::d(QStringLiteral("EnvConstants initialized"), QStringLiteral("FLAVOR")); }
