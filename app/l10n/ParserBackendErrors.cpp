#include "ParserBackendErrors.h"

QString ParserBackendErrors::parserError(const QVariantMap& generalMessages, const QString& defaultErrorText) {
    const QString code = generalMessages.contains(QStringLiteral("message"))
                             ? generalMessages.value(QStringLiteral("message")).toString()
                             : generalMessages.value(QStringLiteral("error")).toString();
    if (code == QLatin1String("error.invalid_invite_link"))
        return tr("The referral code is invalid. Please check the code and try again.");
    if (code == QLatin1String("error.user_locked"))
        return tr("Your account has been locked. Please contact support.");
    if (code == QLatin1String("error.wrong_auth"))
        return tr("Incorrect username or password.");
    if (code == QLatin1String("error.username_not_unique"))
        return tr("A user with this username already exists.");
    if (code == QLatin1String("error.old_password_incorrect"))
        return tr("Incorrect current password");
    if (code == QLatin1String("error.password"))
        return tr("The password must contain at least 8 characters, including an uppercase letter, a lowercase "
                  "letter, a number, and a special character.");
    // Refusals of a connection: the user chose a server the account may not use.
    if (code == QLatin1String("error.premium_server"))
        return tr("This server is available with a paid plan only.");
    if (code == QLatin1String("error.private_server"))
        return tr("This server belongs to another account.");
    if (code == QLatin1String("error.no_server_in_country"))
        return tr("There is no server in this country at the moment.");
    return defaultErrorText.isEmpty() ? tr("There was an error!") : defaultErrorText;
}
