#pragma once

#include <QCoroTask>
#include <QString>

// Application-wide data: the interface language (stored locally) and, later, the catalogue texts.
class MainRepository {
public:
    virtual ~MainRepository() = default;
    // The stored language code; empty when none has been chosen yet.
    virtual QString fetchLocalization() = 0;
    virtual QCoro::Task<bool> updateLocalization(QString code) = 0;
};
