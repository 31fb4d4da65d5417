<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AuthStore</name>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="30"/>
        <location filename="../app/logic/AuthStore.cpp" line="36"/>
        <source>Field is empty</source>
        <translation>Поле пустое</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="31"/>
        <source>Check your email</source>
        <translation>Проверьте E-mail</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="37"/>
        <source>Check your password</source>
        <translation>Проверьте пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="43"/>
        <source>Your account has been locked. Please contact support.</source>
        <translation>Аккаунт заблокирован. Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="45"/>
        <source>Incorrect username or password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="47"/>
        <source>A user with this username already exists.</source>
        <translation>Пользователь с таким именем уже существует.</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="49"/>
        <source>The password must contain at least 8 characters, including an uppercase letter, a lowercase letter, a number, and a special character.</source>
        <translation>Пароль должен содержать не менее 8 символов, включая заглавную букву, строчную букву, цифру и специальный символ.</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="51"/>
        <location filename="../app/logic/AuthStore.cpp" line="155"/>
        <source>Incorrect email or password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="127"/>
        <source>Follow the link in the email to use the app.</source>
        <translation>Перейдите по ссылке в письме, чтобы иметь доступ к приложению.</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="128"/>
        <source>Account not activated</source>
        <translation>Аккаунт не активирован</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="143"/>
        <location filename="../app/logic/AuthStore.cpp" line="145"/>
        <source>Passwords don&apos;t match</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <location filename="../app/logic/AuthStore.cpp" line="191"/>
        <source>An error occurred, are you sure you were registered earlier?</source>
        <translation>Произошла ошибка, Вы уверены, что были зарегистрированы раннее?</translation>
    </message>
</context>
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
        <location filename="../app/qml/controls/CustomInputField.qml" line="172"/>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomInputField.qml" line="172"/>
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
        <location filename="../app/qml/controls/ErrorScreen.qml" line="40"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>Gallery</name>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="65"/>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="66"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="67"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="68"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="69"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="74"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="84"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="77"/>
        <source>Enter your password...</source>
        <translation>Введите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="86"/>
        <source>Invalid email</source>
        <translation>Неверная почта</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="88"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="92"/>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="102"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="115"/>
        <source>Tap to auto-connect</source>
        <translation>Нажмите для автоматического подключения</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="122"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="129"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="145"/>
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="148"/>
        <source>Auto-connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="159"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="225"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="164"/>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="165"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="172"/>
        <source>Referral code</source>
        <translation>Реферальный код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="173"/>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="177"/>
        <source>How do I connect?</source>
        <translation>Как подключиться?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="182"/>
        <source>Choose a server and press the connect button.</source>
        <translation>Выберите сервер и нажмите кнопку подключения.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="194"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="199"/>
        <source>Sign out?</source>
        <translation>Выйти из аккаунта?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="207"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="211"/>
        <source>Feedback sent</source>
        <translation>Отзыв отправлен</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="227"/>
        <source>Delete account?</source>
        <translation>Удалить аккаунт?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="228"/>
        <source>This cannot be undone.</source>
        <translation>Это действие нельзя отменить.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="286"/>
        <source>Desktop layout</source>
        <translation>Вид для компьютера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="300"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="306"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="399"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="301"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="305"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="398"/>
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
        <location filename="../app/qml/controls/LoadingLogo.qml" line="8"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>NetworkRequestHandler</name>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="10"/>
        <source>Unstable internet connection</source>
        <translation>Плохое интернет соединение</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="11"/>
        <source>After connecting to the VPN, the data server does not respond. Unable to fetch current information. Choose another VPN server or try again later</source>
        <translation>После подключения к VPN, сервер перестал отвечать. Нет возможности запросить актуальную информацию. Выберите другой VPN-сервер или попробуйте повторить позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="16"/>
        <source>Connection to the server lost</source>
        <translation>Соединение с сервером прервано</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="17"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="20"/>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="23"/>
        <source>Lost connection to the data server</source>
        <translation>Потеряно соединение с сервером данных</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="24"/>
        <source>Failed to connect to the server. Check your network connection and try again later</source>
        <translation>Не удалось подключиться к серверу. Проверьте подключение к сети и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="27"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/logic/NetworkRequestHandler.cpp" line="27"/>
        <source>Restart the app or contact technical support</source>
        <translation>Перезагрузите приложение или обратитесь в тех поддержку</translation>
    </message>
</context>
<context>
    <name>NoInternetDialog</name>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="14"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="22"/>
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
<context>
    <name>UserStore</name>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="95"/>
        <source>Follow the link in the email to use the app.</source>
        <translation>Перейдите по ссылке в письме, чтобы иметь доступ к приложению.</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="100"/>
        <source>Account not activated</source>
        <translation>Аккаунт не активирован</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="168"/>
        <source>You have reached the coupon limit</source>
        <translation>Вы достигли лимита купонов</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="185"/>
        <source>Passwords don&apos;t match</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="187"/>
        <source>Check your password</source>
        <translation>Проверьте пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="200"/>
        <source>Error while password changing</source>
        <translation>Ошибка при изменении пароля</translation>
    </message>
    <message>
        <location filename="../app/logic/UserStore.cpp" line="210"/>
        <source>Password changed</source>
        <translation>Пароль изменен</translation>
    </message>
</context>
</TS>
