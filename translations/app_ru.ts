<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ParserBackendErrors</name>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="8"/>
        <source>The referral code is invalid. Please check the code and try again.</source>
        <translation>Реферальный код недействителен. Проверьте код и попробуйте снова.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="10"/>
        <source>Your account has been locked. Please contact support.</source>
        <translation>Аккаунт заблокирован. Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="12"/>
        <source>Incorrect username or password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="14"/>
        <source>A user with this username already exists.</source>
        <translation>Пользователь с таким именем уже существует.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="16"/>
        <source>Incorrect current password</source>
        <translation>Неверный текущий пароль</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="18"/>
        <source>The password must contain at least 8 characters, including an uppercase letter, a lowercase letter, a number, and a special character.</source>
        <translation>Пароль должен содержать не менее 8 символов, включая заглавную букву, строчную букву, цифру и специальный символ.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="20"/>
        <source>There was an error!</source>
        <translation>Произошла ошибка!</translation>
    </message>
</context>
</TS>
