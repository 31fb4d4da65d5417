<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutUsView</name>
    <message>
        <location filename="../app/qml/main/AboutUsView.qml" line="13"/>
        <source>About us</source>
        <translation>О нас</translation>
    </message>
    <message>
        <location filename="../app/qml/main/AboutUsView.qml" line="47"/>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
</context>
<context>
    <name>AccountView</name>
    <message>
        <location filename="../app/qml/main/AccountView.qml" line="17"/>
        <source>Your username</source>
        <translation>Ваш логин</translation>
    </message>
    <message>
        <location filename="../app/qml/main/AccountView.qml" line="33"/>
        <source>Change password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/main/AccountView.qml" line="42"/>
        <source>Delete account</source>
        <translation>Удалить аккаунт</translation>
    </message>
</context>
<context>
    <name>AgreementScreen</name>
    <message>
        <location filename="../app/qml/splash/AgreementScreen.qml" line="58"/>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/AgreementScreen.qml" line="58"/>
        <source>Terms of Use</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/AgreementScreen.qml" line="92"/>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>AuthFlow</name>
    <message>
        <location filename="../app/qml/auth/AuthFlow.qml" line="29"/>
        <source>You are being redirected to the website!</source>
        <translation>Вы переходите на сайт!</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthFlow.qml" line="30"/>
        <source>Unregistered users can contact customer support on the website using the chat in the bottom-right corner of the browser.</source>
        <translation>Незарегистрированные пользователи могут связаться со службой поддержки на сайте, используя чат в правом нижнем углу браузера.</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthFlow.qml" line="31"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthFlow.qml" line="32"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>AuthPage</name>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="12"/>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="17"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="26"/>
        <source>Enter your password...</source>
        <translation>Введите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="38"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="49"/>
        <source>Sign up</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/AuthPage.qml" line="57"/>
        <source>Reset password</source>
        <translation>Восстановить пароль</translation>
    </message>
</context>
<context>
    <name>AuthStore</name>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="41"/>
        <location filename="../app/logic/account/AuthStore.cpp" line="47"/>
        <source>Field is empty</source>
        <translation>Поле пустое</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="42"/>
        <source>Check your email</source>
        <translation>Проверьте E-mail</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="48"/>
        <source>Check your password</source>
        <translation>Проверьте пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="54"/>
        <source>Your account has been locked. Please contact support.</source>
        <translation>Аккаунт заблокирован. Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="56"/>
        <source>Incorrect username or password.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="58"/>
        <source>A user with this username already exists.</source>
        <translation>Пользователь с таким именем уже существует.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="60"/>
        <source>The password must contain at least 8 characters, including an uppercase letter, a lowercase letter, a number, and a special character.</source>
        <translation>Пароль должен содержать не менее 8 символов, включая заглавную букву, строчную букву, цифру и специальный символ.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="62"/>
        <location filename="../app/logic/account/AuthStore.cpp" line="169"/>
        <source>Incorrect email or password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="140"/>
        <source>Follow the link in the email to use the app.</source>
        <translation>Перейдите по ссылке в письме, чтобы иметь доступ к приложению.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="141"/>
        <source>Account not activated</source>
        <translation>Аккаунт не активирован</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="156"/>
        <location filename="../app/logic/account/AuthStore.cpp" line="158"/>
        <source>Passwords don&apos;t match</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <location filename="../app/logic/account/AuthStore.cpp" line="205"/>
        <source>An error occurred, are you sure you were registered earlier?</source>
        <translation>Произошла ошибка, Вы уверены, что были зарегистрированы раннее?</translation>
    </message>
</context>
<context>
    <name>BalanceScreen</name>
    <message>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="19"/>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="25"/>
        <source>Your balance</source>
        <translation>Ваш баланс</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="34"/>
        <source>Replenish</source>
        <translation>Пополнить</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="54"/>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="113"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="81"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/BalanceScreen.qml" line="121"/>
        <source>Invoices</source>
        <translation>Счета</translation>
    </message>
</context>
<context>
    <name>BillingListBuilder</name>
    <message>
        <location filename="../app/qml/billing/BillingListBuilder.qml" line="32"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>BillingStore</name>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="300"/>
        <source>Invalid coupon</source>
        <translation>Недействительный купон</translation>
    </message>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="304"/>
        <source>There was an error sending your coupon! Please try again later</source>
        <translation>Произошла ошибка при проверке купона! Проверьте подключение к сети и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="370"/>
        <location filename="../app/logic/billing/BillingStore.cpp" line="382"/>
        <source>An error occurred while refill. Please try again later.</source>
        <translation>Произошла ошибка при оплате. Попробуйте позже! </translation>
    </message>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="508"/>
        <source>Thank you for purchasing the VIP plan! Your personal server will be assigned by a manager shortly. We will notify you as soon as everything is ready.</source>
        <translation>Спасибо за покупку VIP-тарифа! Ваш персональный сервер будет назначен менеджером в течение некоторого времени. Мы уведомим вас, как только всё будет готово.</translation>
    </message>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="510"/>
        <source>Tariff successfully changed!</source>
        <translation>Тариф успешно измененн!</translation>
    </message>
    <message>
        <location filename="../app/logic/billing/BillingStore.cpp" line="527"/>
        <source>An error occurred while purchasing the plan. Please try again later.</source>
        <translation>Произошла ошибка при покупке тарифа. Попробуйте позже.</translation>
    </message>
</context>
<context>
    <name>BlurBackdroundDialogWidget</name>
    <message>
        <location filename="../app/qml/controls/BlurBackdroundDialogWidget.qml" line="13"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/BlurBackdroundDialogWidget.qml" line="14"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>ChatScreen</name>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="53"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="83"/>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="105"/>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="105"/>
        <source>You</source>
        <translation>Вы</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="164"/>
        <source>Ticket was closed</source>
        <translation>Тикет закрыт</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="172"/>
        <source>Message...</source>
        <translation>Сообщение...</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="188"/>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <location filename="../app/qml/support/ChatScreen.qml" line="191"/>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>ConnectionStatusLine</name>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="19"/>
        <source>Connected, no traffic</source>
        <translation>Подключено, нет трафика</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="20"/>
        <source>Reconnecting…</source>
        <translation>Переподключение…</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="21"/>
        <source>Blocked until reconnected</source>
        <translation>Заблокировано до переподключения</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="24"/>
        <source>Connecting...</source>
        <translation>Идет подключение...</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="25"/>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="26"/>
        <source>Disconnecting</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="27"/>
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="55"/>
        <location filename="../app/qml/controls/ConnectionStatusLine.qml" line="57"/>
        <source>Status: </source>
        <translation>Статус: </translation>
    </message>
</context>
<context>
    <name>ContactsScreen</name>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="11"/>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="28"/>
        <source>About us</source>
        <translation>О нас</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="35"/>
        <source>Website</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="43"/>
        <source>Telegram channel</source>
        <translation>Telegram-канал</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="52"/>
        <source>Live chat</source>
        <translation>Онлайн-чат</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ContactsScreen.qml" line="58"/>
        <source>Email</source>
        <translation>Почта</translation>
    </message>
</context>
<context>
    <name>CouponText</name>
    <message>
        <location filename="../app/qml/billing/CouponText.qml" line="14"/>
        <source>Discount coupon</source>
        <translation>Скидочный купон</translation>
    </message>
</context>
<context>
    <name>CreateTicketView</name>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="77"/>
        <source>New ticket</source>
        <translation>Новый тикет</translation>
    </message>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="81"/>
        <location filename="../app/qml/support/CreateTicketView.qml" line="87"/>
        <source>Subject</source>
        <translation>Тема</translation>
    </message>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="94"/>
        <location filename="../app/qml/support/CreateTicketView.qml" line="97"/>
        <source>Priority</source>
        <translation>Приоритет</translation>
    </message>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="102"/>
        <location filename="../app/qml/support/CreateTicketView.qml" line="105"/>
        <source>Department</source>
        <translation>Отдел</translation>
    </message>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="110"/>
        <location filename="../app/qml/support/CreateTicketView.qml" line="119"/>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <location filename="../app/qml/support/CreateTicketView.qml" line="129"/>
        <source>Send</source>
        <translation>Отправить</translation>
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
        <location filename="../app/qml/controls/CustomBottomBarWidget.qml" line="30"/>
        <source>24/7 online chat</source>
        <translation>Онлайн-чат 24/7</translation>
    </message>
</context>
<context>
    <name>CustomButtonPrimary</name>
    <message>
        <location filename="../app/qml/controls/CustomButtonPrimary.qml" line="26"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomButtonPrimary.qml" line="27"/>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>CustomInputField</name>
    <message>
        <location filename="../app/qml/controls/CustomInputField.qml" line="187"/>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/CustomInputField.qml" line="187"/>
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
        <location filename="../app/qml/controls/ErrorScreen.qml" line="53"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>FAQBodyView</name>
    <message>
        <location filename="../app/qml/main/FAQBodyView.qml" line="13"/>
        <location filename="../app/qml/main/FAQBodyView.qml" line="33"/>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
</context>
<context>
    <name>FirstConnectDialog</name>
    <message>
        <location filename="../app/qml/main/FirstConnectDialog.qml" line="19"/>
        <source>First autoconnection</source>
        <translation>Первое автоподключение</translation>
    </message>
    <message>
        <location filename="../app/qml/main/FirstConnectDialog.qml" line="20"/>
        <source>Connect to server %1?</source>
        <translation>Подключиться к серверу %1?</translation>
    </message>
    <message>
        <location filename="../app/qml/main/FirstConnectDialog.qml" line="25"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../app/qml/main/FirstConnectDialog.qml" line="30"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>ForceUpdatePage</name>
    <message>
        <location filename="../app/qml/splash/ForceUpdatePage.qml" line="21"/>
        <source>Update required</source>
        <translation>Требуется обновление</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/ForceUpdatePage.qml" line="29"/>
        <source>Your version of the app is no longer supported. Please update to continue using the VPN.</source>
        <translation>Ваша версия приложения больше не поддерживается. Обновите приложение, чтобы продолжить пользоваться VPN.</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/ForceUpdatePage.qml" line="41"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>ForgotPasswordPage</name>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="13"/>
        <source>Password reset</source>
        <translation>Восстановление пароля</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="18"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="28"/>
        <source>Reset password</source>
        <translation>Восстановить пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="29"/>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="30"/>
        <source>Send again</source>
        <translation>Отправить еще раз</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="30"/>
        <source>in</source>
        <translation>через</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="30"/>
        <source>sec</source>
        <translation>сек</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="42"/>
        <source>Sign up</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="50"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="64"/>
        <source>Check your email!</source>
        <translation>Проверьте почту!</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="65"/>
        <source>A password recovery link has been sent to the email address you specified.</source>
        <translation>На указанный Вами email отправлена ссылка для восстановления пароля.</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/ForgotPasswordPage.qml" line="66"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>Gallery</name>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="81"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="308"/>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="82"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="83"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="84"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="85"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="90"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="100"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="93"/>
        <source>Enter your password...</source>
        <translation>Введите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="102"/>
        <source>Invalid email</source>
        <translation>Неверная почта</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="104"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="108"/>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="118"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="375"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="143"/>
        <source>Tap to auto-connect</source>
        <translation>Нажмите для автоматического подключения</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="150"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="157"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="173"/>
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="176"/>
        <source>Auto-connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="187"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="251"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="192"/>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="193"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="200"/>
        <source>Referral code</source>
        <translation>Реферальный код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="201"/>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="205"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="463"/>
        <source>How do I connect?</source>
        <translation>Как подключиться?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="211"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="464"/>
        <source>Choose a server and press the connect button.</source>
        <translation>Выберите сервер и нажмите кнопку подключения.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="222"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="228"/>
        <source>Sign out?</source>
        <translation>Выйти из аккаунта?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="234"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="239"/>
        <source>Feedback sent</source>
        <translation>Отзыв отправлен</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="255"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="469"/>
        <source>Delete account?</source>
        <translation>Удалить аккаунт?</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="256"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="470"/>
        <source>This cannot be undone.</source>
        <translation>Это действие нельзя отменить.</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="336"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="501"/>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="375"/>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="380"/>
        <source>Free servers</source>
        <translation>Бесплатные сервера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="384"/>
        <source>Germany</source>
        <translation>Германия</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="390"/>
        <source>Premium servers</source>
        <translation>Премиум сервера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="394"/>
        <source>Finland</source>
        <translation>Финляндия</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="403"/>
        <source>Netherlands</source>
        <translation>Нидерланды</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="406"/>
        <source>VIP servers</source>
        <translation>VIP сервера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="410"/>
        <source>United States</source>
        <translation>США</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="451"/>
        <source>Desktop layout</source>
        <translation>Вид для компьютера</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="477"/>
        <source>About us</source>
        <translation>О нас</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="482"/>
        <source>Telegram channel</source>
        <translation>Telegram-канал</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="489"/>
        <source>Live chat</source>
        <translation>Онлайн-чат</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="497"/>
        <source>Sign up</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="500"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="511"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="517"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="610"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/qml/gallery/Gallery.qml" line="512"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="516"/>
        <location filename="../app/qml/gallery/Gallery.qml" line="609"/>
        <source>Connection to the server lost</source>
        <translation>Соединение с сервером прервано</translation>
    </message>
</context>
<context>
    <name>GreetingScreen</name>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="45"/>
        <source>Welcome!</source>
        <translation>Добро пожаловать!</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="57"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="62"/>
        <source>By clicking</source>
        <translation>Нажимая</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="57"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="65"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="86"/>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="58"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="67"/>
        <source>you confirm that you have fully read, understood, and agree to all.</source>
        <translation>вы подтверждаете, что полностью прочитали, поняли и принимаете все</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="59"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="72"/>
        <source>Terms of Use</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="59"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="75"/>
        <source>and</source>
        <translation>и</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="59"/>
        <location filename="../app/qml/splash/GreetingScreen.qml" line="78"/>
        <source>Privacy Policy</source>
        <translation>Политику конфиденциальности</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Connecting...</source>
        <translation type="vanished">Идет подключение...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="vanished">Подключено</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation type="vanished">Отключение</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="vanished">Не подключено</translation>
    </message>
    <message>
        <location filename="../app/qml/main/HomeScreen.qml" line="84"/>
        <source>Your IP: %1</source>
        <translation>Ваш IP: %1</translation>
    </message>
    <message>
        <location filename="../app/qml/main/HomeScreen.qml" line="106"/>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <location filename="../app/qml/main/HomeScreen.qml" line="107"/>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Status: </source>
        <translation type="vanished">Статус: </translation>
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
    <name>InvoiceCard</name>
    <message>
        <location filename="../app/qml/billing/InvoiceCard.qml" line="17"/>
        <location filename="../app/qml/billing/InvoiceCard.qml" line="49"/>
        <source>Amount</source>
        <translation>Сумма</translation>
    </message>
</context>
<context>
    <name>LanguageChangeView</name>
    <message>
        <location filename="../app/qml/main/LanguageChangeView.qml" line="26"/>
        <location filename="../app/qml/main/LanguageChangeView.qml" line="35"/>
        <source>Language</source>
        <translation>Язык</translation>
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
        <location filename="../app/qml/controls/LoadingLogo.qml" line="10"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>MailConfirmationPage</name>
    <message>
        <location filename="../app/qml/auth/MailConfirmationPage.qml" line="49"/>
        <source>Password recovery link sent</source>
        <translation>Ссылка для восстановления пароля отправлена</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/MailConfirmationPage.qml" line="50"/>
        <source>A confirmation link has been sent to your email. Check Spam if not received</source>
        <translation>Ссылка для подтверждения почты отправлена. Проверьте «Спам», если письмо не пришло</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/MailConfirmationPage.qml" line="59"/>
        <source>Check confirmation</source>
        <translation>Проверить подтверждение</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/MailConfirmationPage.qml" line="69"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
</context>
<context>
    <name>MainFlow</name>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="110"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="111"/>
        <source>Do you want to delete your account? (The action is irreversible)</source>
        <translation>Вы хотите удалить аккаунт? (действие необратимое)</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="125"/>
        <source>Logout!</source>
        <translation>Выход из аккаунта!</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="126"/>
        <source>Are you sure you want to log out of your account?</source>
        <translation>Вы уверены, что хотите выйти из учетной записи?</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="140"/>
        <source>Connecting...</source>
        <translation>Идет подключение...</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="146"/>
        <source>Thank you for contacting us!</source>
        <translation>Спасибо за обращение!</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="147"/>
        <source>Our managers will contact you soon to resolve any issues.</source>
        <translation>В ближайшее время наши менеджеры свяжутся с Вами для решения вопросов.</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="157"/>
        <source>You are signed in as 
</source>
        <translation>Вы авторизованы как 
</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MainFlow.qml" line="159"/>
        <source>, the account password has been sent to your email.</source>
        <translation>, пароль от учётной записи отправлен вам на почту</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="14"/>
        <source>Subscriptions</source>
        <translation>Подписки</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="15"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="16"/>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="17"/>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="18"/>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="19"/>
        <source>About us</source>
        <translation>О нас</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="20"/>
        <source>Balance</source>
        <translation>Баланс</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="21"/>
        <source>Referral program</source>
        <translation>Партнерская программа</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="22"/>
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="23"/>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <location filename="../app/qml/main/MenuItemWidget.qml" line="47"/>
        <source>Not available in this version</source>
        <translation>Недоступно в этой версии</translation>
    </message>
</context>
<context>
    <name>NetworkRequestHandler</name>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="10"/>
        <source>Unstable internet connection</source>
        <translation>Плохое интернет соединение</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="11"/>
        <source>After connecting to the VPN, the data server does not respond. Unable to fetch current information. Choose another VPN server or try again later</source>
        <translation>После подключения к VPN, сервер перестал отвечать. Нет возможности запросить актуальную информацию. Выберите другой VPN-сервер или попробуйте повторить позже</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="16"/>
        <source>Connection to the server lost</source>
        <translation>Соединение с сервером прервано</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="17"/>
        <source>Check your internet connection and try again later</source>
        <translation>Проверьте подключение к интернету и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="20"/>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="23"/>
        <source>Lost connection to the data server</source>
        <translation>Потеряно соединение с сервером данных</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="24"/>
        <source>Failed to connect to the server. Check your network connection and try again later</source>
        <translation>Не удалось подключиться к серверу. Проверьте подключение к сети и повторите попытку позже</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="27"/>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <location filename="../app/logic/common/NetworkRequestHandler.cpp" line="27"/>
        <source>Restart the app or contact technical support</source>
        <translation>Перезагрузите приложение или обратитесь в тех поддержку</translation>
    </message>
</context>
<context>
    <name>NoInternetDialog</name>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="16"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/NoInternetDialog.qml" line="24"/>
        <source>Disconnect VPN</source>
        <translation>Отключить VPN</translation>
    </message>
</context>
<context>
    <name>NotificationsRequestScreen</name>
    <message>
        <location filename="../app/qml/splash/NotificationsRequestScreen.qml" line="36"/>
        <source>Enable notifications</source>
        <translation>Разрешить уведомления</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/NotificationsRequestScreen.qml" line="44"/>
        <source>Enable notifications so you don’t miss important events.</source>
        <translation>Разрешите уведомления, чтобы не пропустить важные события.</translation>
    </message>
    <message>
        <location filename="../app/qml/splash/NotificationsRequestScreen.qml" line="52"/>
        <source>Continue</source>
        <translation>Продолжить</translation>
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
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="22"/>
        <source>This server is available with a paid plan only.</source>
        <translation>Этот сервер доступен только на платном тарифе.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="24"/>
        <source>This server belongs to another account.</source>
        <translation>Этот сервер принадлежит другому аккаунту.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="26"/>
        <source>There is no server in this country at the moment.</source>
        <translation>Сейчас в этой стране нет доступного сервера.</translation>
    </message>
    <message>
        <location filename="../app/l10n/ParserBackendErrors.cpp" line="27"/>
        <source>There was an error!</source>
        <translation>Произошла ошибка!</translation>
    </message>
</context>
<context>
    <name>PaymentUrlView</name>
    <message>
        <location filename="../app/qml/billing/PaymentUrlView.qml" line="14"/>
        <source>Payment</source>
        <translation>Оплата</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PaymentUrlView.qml" line="39"/>
        <source>The payment page is open in your browser. Complete the payment there, then come back and press the back arrow.</source>
        <translation>Страница оплаты открыта в вашем браузере. Завершите оплату там, затем вернитесь и нажмите стрелку «Назад».</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PaymentUrlView.qml" line="47"/>
        <source>Open the payment page again</source>
        <translation>Открыть страницу оплаты снова</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PaymentUrlView.qml" line="51"/>
        <location filename="../app/qml/billing/PaymentUrlView.qml" line="61"/>
        <source>An error occurred while refill. Please try again later.</source>
        <translation>Произошла ошибка при оплате. Попробуйте позже! </translation>
    </message>
</context>
<context>
    <name>PlanWidget</name>
    <message>
        <location filename="../app/qml/billing/PlanWidget.qml" line="213"/>
        <source>Current tariff</source>
        <translation>Текущий тариф</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PlanWidget.qml" line="214"/>
        <source>Switch</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PlanWidget.qml" line="214"/>
        <source>Buy</source>
        <translation>Купить</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PlanWidget.qml" line="218"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/PlanWidget.qml" line="238"/>
        <source>Selected</source>
        <translation>Выбран</translation>
    </message>
</context>
<context>
    <name>RecoveryPasswordView</name>
    <message>
        <location filename="../app/qml/main/RecoveryPasswordView.qml" line="30"/>
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <location filename="../app/qml/main/RecoveryPasswordView.qml" line="36"/>
        <source>Current password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/main/RecoveryPasswordView.qml" line="46"/>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/main/RecoveryPasswordView.qml" line="57"/>
        <source>Confirm new password</source>
        <translation>Повторите новый пароль</translation>
    </message>
    <message>
        <location filename="../app/qml/main/RecoveryPasswordView.qml" line="69"/>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
</context>
<context>
    <name>ReferallBalanceWidget</name>
    <message>
        <location filename="../app/qml/billing/ReferallBalanceWidget.qml" line="12"/>
        <source>Balance</source>
        <translation>Баланс</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/ReferallBalanceWidget.qml" line="13"/>
        <source>Your total income</source>
        <translation>Ваш общий доход</translation>
    </message>
</context>
<context>
    <name>ReferralFieldWidget</name>
    <message>
        <location filename="../app/qml/referral/ReferralFieldWidget.qml" line="64"/>
        <source>the data is copied</source>
        <translation>данные скопированы</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralFieldWidget.qml" line="78"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralFieldWidget.qml" line="86"/>
        <source>Add a coupon</source>
        <translation>Добавить купон</translation>
    </message>
</context>
<context>
    <name>ReferralTexts</name>
    <message>
        <location filename="../app/logic/referral/ReferralTexts.cpp" line="30"/>
        <source>You can add your parameter ref=%1 or line=%1 to any public page of %2 or %3.</source>
        <translation>Вы можете добавить ваш параметр  ref=%1 или line=%1 к любой публичной странице %2 или %3.</translation>
    </message>
</context>
<context>
    <name>ReferralView</name>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="20"/>
        <source>Referral program</source>
        <translation>Партнерская программа</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="104"/>
        <source>Your partner link</source>
        <translation>Ваша партнерская ссылка</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="126"/>
        <source>Your partner coupons</source>
        <translation>Ваши партнерские купоны</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="138"/>
        <source>Adding a coupon...</source>
        <translation>Добавляем купон...</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="147"/>
        <source>Add a coupon</source>
        <translation>Добавить купон</translation>
    </message>
    <message>
        <location filename="../app/qml/referral/ReferralView.qml" line="181"/>
        <source>A new user who uses your coupon will receive a 10% discount and will become your referral.</source>
        <translation>Новый пользователь, который воспользуется вашим купоном, получит скидку 10% и станет вашим рефералом.</translation>
    </message>
</context>
<context>
    <name>RefillBalanceScreen</name>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="17"/>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="24"/>
        <source>The amount of the deposit</source>
        <translation>Сумма пополнения</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="44"/>
        <source>Checking the payment...</source>
        <translation>Проверяем оплату...</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="53"/>
        <source>Payment completed successfully, the request is being processed</source>
        <translation>Оплата прошла успешно, запрос обрабатывается</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="54"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="55"/>
        <source>An error occurred while refill. Please try again later.</source>
        <translation>Произошла ошибка при оплате. Попробуйте позже! </translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="56"/>
        <source>This payment link has expired. Please create a new payment link and try again.</source>
        <translation>Срок действия ссылки на оплату истёк. Пожалуйста, создайте новую ссылку и попробуйте оплатить снова.</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="58"/>
        <source>On main</source>
        <translation>На главную</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/RefillBalanceScreen.qml" line="58"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>RegistrationDialog</name>
    <message>
        <location filename="../app/qml/controls/RegistrationDialog.qml" line="53"/>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
</context>
<context>
    <name>RegistrationPage</name>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="12"/>
        <source>Registration</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="17"/>
        <source>Enter your email...</source>
        <translation>Введите почту...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="26"/>
        <source>Enter your password...</source>
        <translation>Введите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="37"/>
        <source>Repeat the password...</source>
        <translation>Повторите пароль...</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="47"/>
        <source>Referral code</source>
        <translation>Реферальный код</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="50"/>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="59"/>
        <source>Sign up</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="69"/>
        <source>Already have an account?</source>
        <translation>Уже есть аккаунт?</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="75"/>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="85"/>
        <source>Check your email!</source>
        <translation>Проверьте почту!</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="86"/>
        <source>A confirmation link has been sent to your email. Check Spam if not received</source>
        <translation>Ссылка для подтверждения почты отправлена. Проверьте «Спам», если письмо не пришло</translation>
    </message>
    <message>
        <location filename="../app/qml/auth/RegistrationPage.qml" line="87"/>
        <source>Check confirmation</source>
        <translation>Проверить подтверждение</translation>
    </message>
</context>
<context>
    <name>SelectOptionScreen</name>
    <message>
        <location filename="../app/qml/support/SelectOptionScreen.qml" line="34"/>
        <source>Priority</source>
        <translation>Приоритет</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SelectOptionScreen.qml" line="34"/>
        <source>Department</source>
        <translation>Отдел</translation>
    </message>
</context>
<context>
    <name>SelectPaymentOptionView</name>
    <message>
        <location filename="../app/qml/billing/SelectPaymentOptionView.qml" line="26"/>
        <source>Discount coupon</source>
        <translation>Скидочный купон</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentOptionView.qml" line="43"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentOptionView.qml" line="82"/>
        <source>Replenish</source>
        <translation>Пополнить</translation>
    </message>
</context>
<context>
    <name>SelectPaymentSystemView</name>
    <message>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="17"/>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="106"/>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="117"/>
        <source>Payment systems</source>
        <translation>Платежные системы</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="27"/>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="35"/>
        <source>The amount of the deposit</source>
        <translation>Сумма пополнения</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="74"/>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="88"/>
        <source>Discount coupon</source>
        <translation>Скидочный купон</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="125"/>
        <source>Apply the coupon</source>
        <translation>Применить купон</translation>
    </message>
    <message>
        <location filename="../app/qml/billing/SelectPaymentSystemView.qml" line="125"/>
        <source>Replenish</source>
        <translation>Пополнить</translation>
    </message>
</context>
<context>
    <name>ServerListView</name>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="31"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="31"/>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="42"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="72"/>
        <source>Automatic connection is available for users with the Pro tariff</source>
        <translation>Автоматическое подключение доступно для юзеров с тарифом Pro</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="101"/>
        <source>Tap to auto-connect</source>
        <translation>Нажмите для автоматического подключения</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="128"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="141"/>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="148"/>
        <source>Free servers</source>
        <translation>Бесплатные сервера</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="147"/>
        <source>Premium servers</source>
        <translation>Премиум сервера</translation>
    </message>
    <message>
        <location filename="../app/qml/main/ServerListView.qml" line="148"/>
        <source>VIP servers</source>
        <translation>VIP сервера</translation>
    </message>
</context>
<context>
    <name>ServerVpnItemButtonWidget</name>
    <message>
        <location filename="../app/qml/controls/ServerVpnItemButtonWidget.qml" line="42"/>
        <source>Selected</source>
        <translation>Выбран</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ServerVpnItemButtonWidget.qml" line="42"/>
        <location filename="../app/qml/controls/ServerVpnItemButtonWidget.qml" line="129"/>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ServerVpnItemButtonWidget.qml" line="128"/>
        <source>Remove from favorites</source>
        <translation>Удалить из избранного</translation>
    </message>
    <message>
        <location filename="../app/qml/controls/ServerVpnItemButtonWidget.qml" line="128"/>
        <source>Add to favorites</source>
        <translation>Добавить в избранное</translation>
    </message>
</context>
<context>
    <name>SettingsMenuView</name>
    <message>
        <location filename="../app/qml/main/SettingsMenuView.qml" line="42"/>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="14"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="42"/>
        <location filename="../app/qml/main/SettingsView.qml" line="60"/>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="97"/>
        <source>Killswitch</source>
        <translation>Killswitch</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="98"/>
        <source>The app automatically disconnects when the VPN is unavailable</source>
        <translation>Приложение автоматически разрывает подключение при недоступности VPN</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="105"/>
        <source>Auto-connect</source>
        <translation>Автоподключение</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="106"/>
        <source>Automatically connect to the last used server</source>
        <translation>Автоподключение к последнему использованному серверу</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="113"/>
        <source>Last selected</source>
        <translation>Последний выбранный</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SettingsView.qml" line="120"/>
        <source>Recommended</source>
        <translation>Рекомендованный</translation>
    </message>
</context>
<context>
    <name>ShimmerWidgetList</name>
    <message>
        <location filename="../app/qml/controls/ShimmerWidgetList.qml" line="11"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>SidebarWidget</name>
    <message>
        <location filename="../app/qml/main/SidebarWidget.qml" line="29"/>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SidebarWidget.qml" line="30"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SidebarWidget.qml" line="31"/>
        <source>Personal account</source>
        <translation>Личный кабинет</translation>
    </message>
    <message>
        <location filename="../app/qml/main/SidebarWidget.qml" line="32"/>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
</context>
<context>
    <name>SplashStore</name>
    <message>
        <location filename="../app/logic/startup/SplashStore.cpp" line="169"/>
        <source>Disconnect VPN?</source>
        <translation>Отключить VPN?</translation>
    </message>
    <message>
        <location filename="../app/logic/startup/SplashStore.cpp" line="170"/>
        <source>Server unavailable. Disconnect VPN to check internet.</source>
        <translation>Сервер недоступен. Отключите VPN для проверки интернета.</translation>
    </message>
</context>
<context>
    <name>SubscriptionsListPage</name>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="21"/>
        <source>Subscriptions</source>
        <translation>Подписки</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="35"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="117"/>
        <source>Buying the plan...</source>
        <translation>Покупаем тариф...</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="124"/>
        <source>Replenish your balance!</source>
        <translation>Пополните баланс!</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="125"/>
        <source>There are not enough funds in your personal account to make a purchase.</source>
        <translation>На ваш личном счету не достаточно средств для совершения покупки.</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="126"/>
        <source>Replenish</source>
        <translation>Пополнить</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/SubscriptionsListPage.qml" line="127"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SupportTypes</name>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="11"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="9"/>
        <source>Low</source>
        <translation>Низкий</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="12"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="11"/>
        <source>Medium</source>
        <translation>Средний</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="13"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="13"/>
        <source>High</source>
        <translation>Высокий</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="14"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="15"/>
        <source>Critical</source>
        <translation>Критичный</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="20"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="25"/>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="21"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="27"/>
        <source>Refund</source>
        <translation>Возврат денег</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="22"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="29"/>
        <source>Recommendations</source>
        <translation>Рекомендации</translation>
    </message>
    <message>
        <location filename="../app/qml/support/SupportNames.qml" line="23"/>
        <location filename="../app/logic/support/SupportTypes.cpp" line="31"/>
        <source>Project administration</source>
        <translation>Администрации проекта</translation>
    </message>
</context>
<context>
    <name>TicketsView</name>
    <message>
        <location filename="../app/qml/support/TicketsView.qml" line="18"/>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <location filename="../app/qml/support/TicketsView.qml" line="24"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../app/qml/support/TicketsView.qml" line="52"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/support/TicketsView.qml" line="66"/>
        <source>Tickets</source>
        <translation>Тикеты</translation>
    </message>
    <message>
        <location filename="../app/qml/support/TicketsView.qml" line="126"/>
        <source>Open ticket</source>
        <translation>Открыть тикет</translation>
    </message>
</context>
<context>
    <name>UserStore</name>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="106"/>
        <source>Follow the link in the email to use the app.</source>
        <translation>Перейдите по ссылке в письме, чтобы иметь доступ к приложению.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="105"/>
        <source>Account not activated</source>
        <translation>Аккаунт не активирован</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="191"/>
        <source>The account could not be deleted. Please try again later.</source>
        <translation>Не удалось удалить аккаунт. Попробуйте позже.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="215"/>
        <source>Your account is still loading. Please try again in a moment.</source>
        <translation>Ваш аккаунт ещё загружается. Повторите попытку чуть позже.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="228"/>
        <source>You have reached the coupon limit</source>
        <translation>Вы достигли лимита купонов</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="245"/>
        <source>Passwords don&apos;t match</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="247"/>
        <source>Check your password</source>
        <translation>Проверьте пароль</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="260"/>
        <source>Error while password changing</source>
        <translation>Ошибка при изменении пароля</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="270"/>
        <source>Password changed</source>
        <translation>Пароль изменен</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="397"/>
        <location filename="../app/logic/account/UserStore.cpp" line="471"/>
        <source>There was an error creating the ticket! Please try again later.</source>
        <translation>Произошла ошибка при создании заявки! Пожалуйста, попробуйте позже.</translation>
    </message>
    <message>
        <location filename="../app/logic/account/UserStore.cpp" line="429"/>
        <source>There was an error!</source>
        <translation>Произошла ошибка!</translation>
    </message>
</context>
<context>
    <name>VipCountryButton</name>
    <message>
        <location filename="../app/qml/subscriptions/VipCountryButton.qml" line="18"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/VipCountryButton.qml" line="19"/>
        <source>Country: %1</source>
        <translation>Страна: %1</translation>
    </message>
</context>
<context>
    <name>VipCountryScreen</name>
    <message>
        <location filename="../app/qml/subscriptions/VipCountryScreen.qml" line="16"/>
        <location filename="../app/qml/subscriptions/VipCountryScreen.qml" line="30"/>
        <location filename="../app/qml/subscriptions/VipCountryScreen.qml" line="53"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/VipCountryScreen.qml" line="39"/>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <location filename="../app/qml/subscriptions/VipCountryScreen.qml" line="65"/>
        <source>Selected</source>
        <translation>Выбрана</translation>
    </message>
</context>
<context>
    <name>VpnService</name>
    <message>
        <location filename="../app/logic/vpn/VpnService.cpp" line="610"/>
        <source>The VPN connection was lost. Connect again.</source>
        <translation>VPN-соединение потеряно. Подключитесь снова.</translation>
    </message>
    <message>
        <location filename="../app/logic/vpn/VpnService.cpp" line="562"/>
        <source>The VPN connection was lost. Traffic is blocked until it is back.</source>
        <translation>Соединение VPN потеряно. Трафик заблокирован до восстановления соединения.</translation>
    </message>
    <message>
        <location filename="../app/logic/vpn/VpnService.cpp" line="561"/>
        <location filename="../app/logic/vpn/VpnService.cpp" line="563"/>
        <source>The VPN connection was lost. Reconnecting…</source>
        <translation>Соединение VPN потеряно. Переподключение…</translation>
    </message>
    <message>
        <location filename="../app/logic/vpn/VpnService.cpp" line="566"/>
        <source>The VPN connection is back.</source>
        <translation>Соединение VPN восстановлено.</translation>
    </message>
</context>
<context>
    <name>VpnStore</name>
    <message>
        <location filename="../app/logic/vpn/VpnStore.cpp" line="161"/>
        <source>Choose a server in the list first</source>
        <translation>Сначала выберите сервер в списке</translation>
    </message>
    <message>
        <location filename="../app/logic/vpn/VpnStore.cpp" line="249"/>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <location filename="../app/logic/vpn/VpnStore.cpp" line="249"/>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
</context>
</TS>
