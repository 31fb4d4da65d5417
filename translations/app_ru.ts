<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BlurBackdroundDialogWidget</name>
    <message>
        <location filename="../app/qml/controls/BlurBackdroundDialogWidget.qml" line="11"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/BlurBackdroundDialogWidget.qml" line="12"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>CustomBottomBarWidget</name>
    <message>
        <location filename="../app/qml/controls/CustomBottomBarWidget.qml" line="12"/>
        <source>Have questions?</source>
        <translation>Есть вопросы?</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomBottomBarWidget.qml" line="32"/>
        <source>24/7 online chat</source>
        <translation>Онлайн-чат 24/7</translation>
    </message>
</context>
<context>
    <name>CustomButtonPrimary</name>
    <message>
        <location filename="../app/qml/controls/CustomButtonPrimary.qml" line="22"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>CustomInputField</name>
    <message>
        <location filename="../app/qml/controls/CustomInputField.qml" line="167"/>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomInputField.qml" line="167"/>
        <source>Hide password</source>
        <translation>Скрыть пароль</translation>
    </message>
</context>
<context>
    <name>CustomPCAlertDialog</name>
    <message>
        <location filename="../app/qml/controls/CustomPCAlertDialog.qml" line="11"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomPCAlertDialog.qml" line="12"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>ErrorScreen</name>
    <message>
        <location filename="../app/qml/controls/ErrorScreen.qml" line="39"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>Gallery</name>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="69"/>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="70"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="71"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="72"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="73"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="78"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="88"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="81"/>
        <source>Enter your password...</source>
        <translation>Введите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="90"/>
        <source>Invalid email</source>
        <translation>Неверная почта</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="92"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="96"/>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="106"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="119"/>
        <source>Tap to auto-connect</source>
        <translation>Нажмите для автоматического подключения</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="126"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="133"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="149"/>
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="152"/>
        <source>Auto-connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="163"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="229"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="168"/>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="169"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="176"/>
        <source>Referral code</source>
        <translation>Реферальный код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="177"/>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="181"/>
        <source>How do I connect?</source>
        <translation>Как подключиться?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="186"/>
        <source>Choose a server and press the connect button.</source>
        <translation>Выберите сервер и нажмите кнопку подключения.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="198"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="203"/>
        <source>Sign out?</source>
        <translation>Выйти из аккаунта?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="211"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="215"/>
        <source>Feedback sent</source>
        <translation>Отзыв отправлен</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="231"/>
        <source>Delete account?</source>
        <translation>Удалить аккаунт?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="232"/>
        <source>This cannot be undone.</source>
        <translation>Это действие нельзя отменить.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="289"/>
        <source>Desktop layout</source>
        <translation>Вид для компьютера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="303"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="309"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="353"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="304"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="308"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="352"/>
        <source>Connection to the server lost</source>
        <translation>Соединение с сервером прервано</translation>
    </message>
</context>
<context>
    <name>IconButtonWidget</name>
    <message>
        <location filename="../app/qml/controls/IconButtonWidget.qml" line="10"/>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>LoadingIndicator</name>
    <message>
        <location filename="../app/qml/controls/LoadingIndicator.qml" line="13"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>LoadingLogo</name>
    <message>
        <location filename="../app/qml/controls/LoadingLogo.qml" line="9"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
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
    <name>NoInternetDialog</name>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="46"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="54"/>
        <source>Disconnect VPN</source>
        <translation>Отключить VPN</translation>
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
<context>
    <name>ShimmerWidgetList</name>
    <message>
        <location filename="../app/qml/controls/ShimmerWidgetList.qml" line="10"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
</TS>
