/*
 * Opens the download page under the product's site in the browser; a failure is only logged.
 */
#include "VersionCheckService.h"

#include "Log.h"
#include "UrlLauncher.h"

void VersionCheckService::launchStore() {
    const QString page = UrlLauncher::siteUrl() + QStringLiteral("/download");
    if (!UrlLauncher::instance().openUrl(page))
        Log::d(QStringLiteral("VersionCheck: failed to open store: the browser did not start"));
}
