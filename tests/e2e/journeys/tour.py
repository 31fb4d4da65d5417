"""A walk over every screen of the start and sign-in flow, pausing on each so the program saves a picture of
it (VEXIL_SCREENSHOT_DIR): for reviewing the screens as a user meets them, in English or Russian.

    VEXIL_E2E_KEEP=1 VEXIL_E2E_LANG=ru_RU.UTF-8 tests/e2e/run-journeys.sh -- tour
"""

import os
import time
import unittest

from harness import Client, Home, Sandbox, make_run_folder

NAMES = {
    "en": {"Accept": "Accept", "Terms": "Terms of Use", "Back": "Back", "Continue": "Continue",
           "SignUp": "Sign up", "SignIn": "Sign in", "Reset": "Reset password", "Email": "Enter your email...",
           "Password": "Enter your password...", "Settings": "Settings", "Personal": "Personal account",
           "Home": "Home", "LogOut": "Log out", "No": "No", "Account": "Account", "Change": "Change password",
           "Delete": "Delete account", "Countries": "Countries", "Replenish": "Replenish",
           "Referral": "Referral program", "Support": "Support", "OpenTicket": "Open ticket"},
    "ru": {"Accept": "Принять", "Terms": "Условия использования", "Back": "Назад", "Continue": "Продолжить",
           "SignUp": "Регистрация", "SignIn": "Войти", "Reset": "Восстановить пароль", "Email": "Введите почту...",
           "Password": "Введите пароль...", "Settings": "Настройки", "Personal": "Личный кабинет",
           "Home": "Главная", "LogOut": "Выйти", "No": "Нет", "Account": "Аккаунт", "Change": "Сменить пароль",
           "Delete": "Удалить аккаунт", "Countries": "Страны", "Replenish": "Пополнить",
           "Referral": "Партнерская программа", "Support": "Поддержка", "OpenTicket": "Открыть тикет"},
}
PAUSE = 1.8  # longer than the program's settle time before it saves a screen


class Tour(unittest.TestCase):
    def test_tour(self):
        language = "ru" if os.environ.get("VEXIL_E2E_LANG", "").startswith("ru") else "en"
        n = NAMES[language]
        work = make_run_folder()
        sandbox = Sandbox(os.environ.get("VEXIL_E2E_SANDBOX"), os.path.join(work, "sandbox"))
        client = Client(os.environ.get("VEXIL_E2E_HOST"), Home(work, "tour-" + language), sandbox)
        screen = client.screen
        try:
            def step(role, name):
                screen.press(role, name, timeout=40)
                time.sleep(PAUSE)

            screen.find("push button", n["Accept"], timeout=40)
            time.sleep(PAUSE)
            step("link", n["Terms"])
            step("push button", n["Back"])
            step("push button", n["Accept"])
            step("push button", n["Continue"])
            step("link", n["SignUp"])
            step("link", n["SignIn"])
            step("link", n["Reset"])
            step("link", n["SignIn"])
            screen.type_into(n["Email"], "demo@vexil.test")
            screen.type_into(n["Password"], "Demo-Password-1", role="password text")
            step("push button", n["SignIn"])
            screen.find("push button", n["Home"], timeout=20)
            time.sleep(PAUSE)
            step("push button", n["Settings"])  # opens on the plans page
            step("push button", n["Countries"])
            step("push button", n["Back"])
            step("push button", n["Personal"])  # opens on the balance
            step("push button", n["Replenish"])
            step("push button", n["Back"])
            step("push button", n["Account"])
            step("push button", n["Change"])
            step("push button", n["Back"])
            step("push button", n["Delete"])
            step("push button", n["No"])
            step("push button", n["LogOut"])
            step("push button", n["No"])
            step("push button", n["Referral"])
            step("push button", n["Settings"])
            step("push button", n["Support"])
            step("push button", n["OpenTicket"])
            step("push button", n["Back"])
            step("push button", "Connection drops every evening")  # the demo account's closed ticket
            time.sleep(PAUSE)  # its messages load a second after it opens
            step("push button", n["Back"])
            step("push button", n["Home"])
            print("tour: pictures in", client.home.shots)
        finally:
            client.stop()
            sandbox.stop()


if __name__ == "__main__":
    unittest.main()
