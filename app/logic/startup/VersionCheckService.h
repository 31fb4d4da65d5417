#pragma once

#include <QCoroTask>
#include <QString>

enum class VersionCheckResult { upToDate, optionalUpdate, forceUpdate };

struct VersionCheckData {
    VersionCheckResult result = VersionCheckResult::upToDate;
    QString storeVersion;
    QString message;
};

// The store's version check. Desktop builds are updated by their installer, so the check always finds the
// running version up to date.
class VersionCheckService {
public:
    QCoro::Task<VersionCheckData> check() { co_return VersionCheckData{}; }
    // Opens the product's download page in the browser.
    void launchStore();
};
