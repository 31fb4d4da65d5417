"""The keyboard alone, past where the keyboard walk stops: a registration to its welcome, the first auto-connect
question after a restart, the home's server rows, hearts and tabs, an FAQ answer, and a support ticket with its
chat. Real key presses only; each press that sends a request must send exactly one, counted at the sandbox.

Run through tests/e2e/run-journeys.sh -- test_keyboard_home (VEXIL_E2E_LANG=ru_RU.UTF-8 for the Russian run).
"""

import re
import time
import unittest

import pyatspi

import test_journeys as journeys
from harness import _role
from test_keyboard import CONTROL_ROLES, RUSSIAN, SETTLE, KeyboardJourney, contains, identity, t

class HomeKeyboardJourney(KeyboardJourney):
    def focus_on_page(self, what):
        """After a dialog closed: the focus is on a control of the page under it, not on a scope nothing names."""
        def on_control():
            focused = self.screen.focused()
            return focused is not None and _role(focused) in CONTROL_ROLES and self.screen.query("dialog") is None

        if not self.soon(on_control, "the focus landing on a control of the page after %s" % what):
            self.finding("after %s the focus is on %s" % (what, identity(self.screen.focused())))

    def dialog_by_request(self, button, key, where, request, title):
        """`key` on `button` sends one `request` (method, path) and opens the dialog `title`, with the focus in
        it; the dialog's screen checked. Returns the dialog."""
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", button, key, where)
        dialog = self.screen.find("dialog", title, 15)
        self.sent_once(request[0], request[1], mark, "%s on %r" % (key, button))
        self.focus_into(dialog, title)
        self.check_screen("the dialog %r" % title, within=dialog)
        return dialog

    # -----------------------------------------------------------------------------------------------------

    def test_1_registration_welcome_and_the_first_auto_connect_question(self):
        self.findings = []
        email, password = "keyboard-newcomer@example.test", "Newcomer-Password-1"
        screen = self.start()
        self.through_first_run_by_keyboard()

        # the registration page, filled and sent by keys.
        self.press_key_on("link", t("Sign up", "Регистрация"), "Return", "the sign-in page")
        screen.wait_until(lambda: len(screen.find_all("password text")) == 2, "the registration page", 10)
        self.type_into("text", t("Enter your email...", "Введите почту..."), email, "the registration page")
        self.type_into("password text", t("Enter your password...", "Введите пароль..."), password,
                       "the registration page")
        self.type_into("password text", t("Repeat the password...", "Повторите пароль..."), password,
                  "the registration page")
        title = t("Check your email!", "Проверьте почту!")
        dialog = self.dialog_by_request(t("Sign up", "Регистрация"), "Return", "the registration page",
                                        ("POST", "/api/account"), title)

        # confirmed through the mail's link, then the dialog's only button checks it and signs in.
        status, reply = journeys.sandbox.get(journeys.sandbox.confirmation_link(email))
        self.assertEqual(status, 200, "the sandbox's confirmation link answered %d: %s" % (status, reply))
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", t("Check confirmation", "Проверить подтверждение"), "Return",
                          "the dialog %r" % title, inside=dialog)
        screen.find("push button", t("Home", "Главная"), journeys.START_TIMEOUT)
        self.sent_once("POST", "/api/auth/login", mark, "Return on \"Check confirmation\"")

        # the welcome holds the focus while the home page loads under it.
        welcome = screen.find("dialog", re.compile(".*" + re.escape(email) + ".*", re.S), 10)
        self.focus_into(welcome, "the welcome")
        lost, deadline = [], time.monotonic() + 3
        while time.monotonic() < deadline and not lost:
            focused = screen.focused()
            if not contains(welcome, focused):
                lost.append(identity(focused))
            time.sleep(0.2)
        if lost:
            self.finding("the welcome dialog lost the focus to %s as the home page loaded" % lost)
        self.check_screen("the welcome dialog", within=welcome)
        self.keys("Escape")
        screen.wait_gone("push button", t("Got it", "Понятно"), 5)
        self.focus_on_page("the welcome closed by Escape")
        self.expect(screen.query("push button", t("Home", "Главная")) is not None,
                    "the signed-in area went away with the welcome dialog")

        # automatic connection on, by Space.
        settings = t("Settings", "Настройки")
        auto = t("Auto-connect", "Автоподключение")
        self.open_block(settings)
        self.open_menu_entry(settings)

        def auto_on():
            return screen.find("check box", auto).getState().contains(pyatspi.STATE_CHECKED)

        self.expect(not auto_on(), "automatic connection is on for a new account")
        self.press_key_on("check box", auto, "space", "the settings page")
        self.soon(auto_on, "the auto-connect switch turned on by Space")
        self.stays(auto_on, "one Space on the auto-connect switch did not leave it on")

        # the next start asks once; "No" by key connects nothing.
        screen = self.start()
        question = t("First autoconnection", "Первое автоподключение")
        mark = journeys.sandbox.mark()
        dialog = screen.find("dialog", question, journeys.START_TIMEOUT)
        self.focus_into(dialog, question)
        self.expect(identity(screen.focused()) == ("push button", t("No", "Нет")),
                    "the question opened with the focus on %s, not on its \"No\"" % (identity(screen.focused()),))
        # It came by itself, not from a key: as on Windows, the ring shows from the first key on.
        self.keys("Tab")
        self.check_screen("the dialog %r" % question, within=dialog)
        self.press_key_on("push button", t("No", "Нет"), "space", "the dialog %r" % question, inside=dialog)
        screen.wait_gone("dialog", question, 5)
        self.focus_on_page("the question answered No")
        time.sleep(2 * SETTLE)
        started = journeys.sandbox.requests("POST", "/api/network/start", mark)
        self.expect(not started and not self.running_cores(), "\"No\" started a connection: %s, cores %s"
                    % (started, self.running_cores()))
        self.expect(screen.query("dialog", question) is None, "the question came back after \"No\"")
        self.expect(not self.findings, "the keyboard walk found %d fault(s):\n%s" % (
            len(self.findings), "\n".join(self.findings)))

    def server_rows(self):
        """The home's server rows a person may choose, by the heart each holds."""
        hearts = (t("Add to favorites", "Добавить в избранное"), t("Remove from favorites", "Удалить из избранного"))
        rows = []
        for heart in self.screen.find_all("push button"):
            if heart.name in hearts and heart.parent is not None:
                row = heart.parent
                while row is not None and (row.getRoleName() != "push button" or row.name in hearts):
                    row = row.parent
                if row is not None and (row.description or "") != t("Unavailable", "Недоступно"):
                    rows.append(row)
        return rows

    def row(self, name):
        rows = [row for row in self.server_rows() if row.name == name]
        self.expect(rows, "no server row %r a person may choose" % name)
        return rows[0]

    def chosen(self):
        return [row.name for row in self.server_rows() if row.getState().contains(pyatspi.STATE_CHECKED)]

    def test_2_home_rows_hearts_tabs_faq_and_a_support_chat(self):
        self.findings = []
        email, password = "keyboard-home@example.test", "Keyboard-Home-1"
        journeys.sandbox.register(email, password, approved=True)
        screen = self.start()
        self.sign_in_by_keyboard(email, password)
        screen.wait_until(lambda: len(self.server_rows()) >= 2, "two server rows on the home page", 15)
        time.sleep(1)

        # a row chosen by Space, another by Return: the chosen server moves to it, once.
        servers = t("Servers", "Серверы")
        for key in ("space", "Return"):
            target = next(row.name for row in self.server_rows() if row.name not in self.chosen())
            list_box = screen.find("list", servers)
            self.press_key_on("push button", target, key, "the server list", inside=list_box)
            self.soon(lambda: self.chosen() == [target], "the server %r chosen by %s" % (target, key))
            self.stays(lambda: self.chosen() == [target],
                       "one %s on %r left %s chosen" % (key, target, self.chosen()))

        # the chosen row's heart, by key: added once, and gone again on the second press.
        add, remove = t("Add to favorites", "Добавить в избранное"), t("Remove from favorites", "Удалить из избранного")
        favourite = target
        row = self.row(favourite)
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", add, "space", "the row %r" % favourite, inside=row)
        self.soon(lambda: screen.query("push button", remove) is not None, "the heart of %r filled" % favourite)
        self.sent_once("POST", "/api/favorites/servers", mark, "Space on the heart of %r" % favourite)
        self.expect(screen.find_in(self.row(favourite), "push button", remove, timeout=2) is not None,
                    "the heart of %r is not filled after one press" % favourite)

        # the tabs of the list by key; the favourites tab holds the row, whose heart takes it out.
        favourites = t("Favorites", "Избранное")
        tabs = [node.name for node in screen.find_all("page tab")]
        self.expect(len(tabs) == 2 and favourites in tabs, "the server list has the tabs %s" % tabs)
        first = next(name for name in tabs if name != favourites)
        self.press_key_on("page tab", favourites, "Return", "the server list")
        self.soon(lambda: self.selected("page tab", favourites), "the tab %r chosen by Return" % favourites)
        self.soon(lambda: [row.name for row in self.server_rows()] == [favourite],
                  "the tab %r showing %r alone" % (favourites, favourite))
        self.check_screen("the favourites tab")
        row = self.row(favourite)
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", remove, "Return", "the favourites tab", inside=row)
        self.soon(lambda: not self.server_rows(), "the row %r leaving the favourites" % favourite)
        self.sent_once("DELETE", "/api/favorites/servers/[^ ]+", mark, "Return on the heart of %r" % favourite)
        self.expect(screen.query("label", t("Empty", "Пусто")) is not None, "the empty favourites tab says nothing")
        self.press_key_on("page tab", first, "space", "the server list")
        self.soon(lambda: self.selected("page tab", first), "the tab %r chosen by Space" % first)
        self.soon(lambda: favourite in [row.name for row in self.server_rows()], "the row %r back" % favourite)
        self.expect(screen.find_in(self.row(favourite), "push button", add, timeout=2) is not None,
                    "the heart of %r is still filled after it left the favourites" % favourite)

        # an FAQ answer opens by Return and closes by Space.
        status, reply = journeys.sandbox.api("GET", "/faq?max_results=1")
        self.assertEqual(status, 200, reply)
        entry = reply["_items"][0]
        question, answer = (entry["question_ru"], entry["answer_ru"]) if RUSSIAN else (
            entry["question_en"], entry["answer_en"])
        self.open_block(t("Settings", "Настройки"))
        self.open_menu_entry("FAQ")
        screen.find("push button", question)
        for key, shown in (("Return", True), ("space", False)):
            self.press_key_on("push button", question, key, "the FAQ")

            def settled():
                return (screen.query("label", answer) is not None) == shown

            what = "the answer %s by %s" % ("shown" if shown else "hidden", key)
            self.soon(settled, what)
            self.stays(settled, "one %s on the question did not leave %s" % (key, what))

        # support: a new ticket by keys, its sent dialog, its chat and a message.
        open_ticket = t("Open ticket", "Открыть тикет")
        subject_field, message_field = t("Subject", "Тема"), t("Message", "Сообщение")
        self.open_menu_entry(t("Support", "Поддержка"))
        self.press_key_on("push button", open_ticket, "space", "the support page")
        screen.find("text", subject_field)
        self.back_once("Return", "the new ticket page", ("push button", open_ticket), ("text", subject_field))
        self.press_key_on("push button", open_ticket, "Return", "the support page")
        screen.find("text", subject_field)
        subject, text = "Keyboard only ticket", "Typed and sent by keys."
        self.type_into("text", subject_field, subject, "the new ticket page")
        for row, option, key in ((t("Priority", "Приоритет"), t("High", "Высокий"), "Return"),
                                 (t("Department", "Отдел"), t("Refund", "Возврат денег"), "space")):
            self.press_key_on("push button", screen.find("push button", re.compile(re.escape(row) + ": .*")).name,
                              key, "the new ticket page")
            screen.find("radio button", option)
            self.press_key_on("radio button", option, key, "the %s choice" % row)
            self.soon(lambda: screen.find("radio button", option).getState().contains(pyatspi.STATE_CHECKED),
                      "%r chosen by %s" % (option, key))
            self.back_once(key, "the %s choice" % row, ("push button", "%s: %s" % (row, option)),
                           ("radio button", option))
        self.type_into("text", message_field, text, "the new ticket page")
        sent = t("Thank you for contacting us!", "Спасибо за обращение!")
        dialog = self.dialog_by_request(t("Send", "Отправить"), "space", "the new ticket page",
                                        ("POST", "/api/support"), sent)
        self.press_key_on("push button", t("Yes", "Да"), "Return", "the dialog %r" % sent, inside=dialog)
        screen.wait_gone("dialog", sent, 5)
        self.focus_on_page("the sent dialog closed")

        screen.find("push button", subject, 15)
        self.press_key_on("push button", subject, "Return", "the support page")
        chat_input = t("Message...", "Сообщение...")
        screen.find("text", chat_input, 15)
        time.sleep(1.5)  # its messages load a second after it opens
        self.check_screen("the chat of %r" % subject)
        news = "Any news by keyboard?"
        self.type_into("text", chat_input, news, "the chat")
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", t("Send", "Отправить"), "Return", "the chat")
        mine = re.compile(r".*: %s(, .*)?" % re.escape(news))
        self.soon(lambda: len(screen.find_all("label", mine)) == 1, "the message shown once in the chat", 15)
        self.sent_once("POST", "/api/support_message", mark, "Return on \"Send\" of the chat")
        shown = len(screen.find_all("label", mine))
        if shown != 1:
            self.finding("one Return on \"Send\" shows the message %d times in the chat" % shown)
        self.expect(screen.text_of(screen.find("text", chat_input)) == "", "the chat input kept the sent message")
        self.back_once("space", "the chat", ("push button", open_ticket), ("text", chat_input))
        self.expect(not self.findings, "the keyboard walk found %d fault(s):\n%s" % (
            len(self.findings), "\n".join(self.findings)))


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-keyboard-home", HomeKeyboardJourney)


if __name__ == "__main__":
    unittest.main()
