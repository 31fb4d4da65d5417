/*
 * Feeds backend error answers to the parser and checks the text shown to the user. Known codes are
 * translated into the current interface language; an unknown code gives the caller's fallback text
 * or, without one, a general error.
 */
#include "ParserBackendErrors.h"
#include "Translations.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

// Builds the usual shape of an answer in these tests: a map with the code under "message".
QVariantMap message(const char* code) { return {{QStringLiteral("message"), QString::fromLatin1(code)}}; }

TEST(ParserBackendErrorsTest, CodesBecomeTextsInTheInterfaceLanguage) {
    QQmlEngine engine;
    Translations translations(&engine); // the product's own translation
    const struct {
        const char* code;
        const char* english;
        const char* russian;
    } cases[] = {
        {"error.wrong_auth", "Incorrect username or password.", "Неверный логин или пароль."},
        {"error.user_locked", "Your account has been locked. Please contact support.",
         "Аккаунт заблокирован. Пожалуйста, обратитесь в службу поддержки."},
        {"error.old_password_incorrect", "Incorrect current password", "Неверный текущий пароль"},
        {"error.premium_server", "This server is available with a paid plan only.",
         "Этот сервер доступен только на платном тарифе."},
        {"error.WRONG_AUTH", "There was an error!", "Произошла ошибка!"}, // codes compare exactly
    };
    // The whole table runs once per language, so the same codes have to give other texts after the
    // switch alone.
    for (LanguageFlags language : {LanguageFlags::english, LanguageFlags::russia}) {
        translations.apply(language);
        for (const auto& c : cases)
            EXPECT_EQ(ParserBackendErrors::parserError(message(c.code)),
                      QString::fromUtf8(language == LanguageFlags::russia ? c.russian : c.english))
                << c.code;
    }
    translations.apply(LanguageFlags::english);
    // The code may also arrive under "error" instead of "message". Only the start of this text is
    // compared.
    EXPECT_TRUE(ParserBackendErrors::parserError({{QStringLiteral("error"), QStringLiteral("error.password")}})
                    .startsWith("The password must contain at least 8 characters"));
    // An unknown code gives way to the caller's own text, and the code itself is not shown.
    EXPECT_EQ(ParserBackendErrors::parserError(message("error.other"), QStringLiteral("Could not save")),
              "Could not save");
    // An empty answer without a fallback still gives a readable text.
    EXPECT_EQ(ParserBackendErrors::parserError({}), "There was an error!");
}

} // namespace
