<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>NetworkRequestHandler</name>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="8"/>
        <source>Unstable internet connection</source>
        <translation>Плохое интернет соединение</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="9"/>
        <source>After connecting to the VPN, the data server does not respond. Unable to fetch current information. Choose another VPN server or try again later</source>
        <translation>После подключения к VPN, сервер перестал отвечать. Нет возможности запросить актуальную информацию. Выберите другой VPN-сервер или попробуйте повторить позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="14"/>
        <source>Connection to the server lost</source>
        <translation>Соединение с сервером прервано</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="14"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="17"/>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="20"/>
        <source>Lost connection to the data server</source>
        <translation>Потеряно соединение с сервером данных</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="21"/>
        <source>Failed to connect to the server. Check your network connection and try again later</source>
        <translation>Не удалось подключиться к серверу. Проверьте подключение к сети и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="24"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="24"/>
        <source>Restart the app or contact technical support</source>
        <translation>Перезагрузите приложение или обратитесь в тех поддержку</translation>
    </message>
</context>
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
