#pragma once

#include "AppPreferences.h"
#include "AsyncTest.h"

#include <QTemporaryDir>

// The real preference store in a folder of its own, with the platform's data protection under a key file
// in the same folder; reopen() reads what the last one wrote, as a restart would.
struct TestPreferences {
    TestPreferences() { reopen(); }
    void reopen() {
        store = await(PreferenceStore::open(folder.filePath(QStringLiteral("preferences.json"))));
        preferences = std::make_shared<AppPreferences>(
            store, DataProtection::createDefault(folder.filePath(QStringLiteral("key"))));
    }

    QTemporaryDir folder;
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<AppPreferences> preferences;
};
