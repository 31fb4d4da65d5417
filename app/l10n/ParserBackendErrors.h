#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

// Turns the error code the backend sends ("error.wrong_auth", …) into a text for the user, in the
// interface language.
class ParserBackendErrors {
    Q_DECLARE_TR_FUNCTIONS(ParserBackendErrors)

public:
    // The code is generalMessages["message"], else ["error"]; unknown codes give the default text, or a
    // general "There was an error!".
    static QString parserError(const QVariantMap& generalMessages, const QString& defaultErrorText = {});
};
