"""A walk over every screen and dialog a user can reach from the real start, pausing on each so the program saves
a picture of it (VEXIL_SCREENSHOT_DIR, named by the route). At each stop the walk also saves a picture of the window
itself as "<number>-<stop>.png" in the home's "tour" folder, with the visible accessibility tree beside it (".txt"):
dialogs, states of the home page and the fields' errors do not change the route. For reviewing the screens as a
user meets them, in English or Russian, and for comparing two builds stop by stop (the stops are the same whatever
the build draws).

    VEXIL_E2E_KEEP=1 VEXIL_E2E_LANG=ru_RU.UTF-8 tests/e2e/run-journeys.sh -- tour

Reaching the connected home page starts the real cores: run it where the cores' ports are free.
"""

import json
import os
import re
import struct
import time
import unittest
import urllib.parse
import urllib.request
import zlib

from harness import Client, Home, JourneyFailure, Match, Sandbox, first_below, make_run_folder, screen_pixels

# Every name the walk looks for: (English, Russian).
NAMES = {
    "Accept": ("Accept", "Принять"),
    "Terms": ("Terms of Use", "Условия использования"),
    "Back": ("Back", "Назад"),
    "Continue": ("Continue", "Продолжить"),
    "SignUp": ("Sign up", "Регистрация"),
    "SignIn": ("Sign in", "Войти"),
    "Reset": ("Reset password", "Восстановить пароль"),
    "Email": ("Enter your email...", "Введите почту..."),
    "Password": ("Enter your password...", "Введите пароль..."),
    "Repeat": ("Repeat the password...", "Повторите пароль..."),
    "Settings": ("Settings", "Настройки"),
    "Personal": ("Personal account", "Личный кабинет"),
    "Home": ("Home", "Главная"),
    "LogOut": ("Log out", "Выйти"),
    "No": ("No", "Нет"),
    "Yes": ("Yes", "Да"),
    "Account": ("Account", "Аккаунт"),
    "Change": ("Change password", "Сменить пароль"),
    "Delete": ("Delete account", "Удалить аккаунт"),
    "Countries": ("Countries", "Страны"),
    "Replenish": ("Replenish", "Пополнить"),
    "Referral": ("Referral program", "Партнерская программа"),
    "Support": ("Support", "Поддержка"),
    "OpenTicket": ("Open ticket", "Открыть тикет"),
    "Chat": ("24/7 online chat", "Онлайн-чат 24/7"),
    "Cancel": ("Cancel", "Отмена"),
    "Ok": ("Ok", "Ok"),
    "CheckMail": ("Check your email!", "Проверьте почту!"),
    "ReferralCode": ("Referral code", "Реферальный код"),
    "CheckConfirmation": ("Check confirmation", "Проверить подтверждение"),
    "GotIt": ("Got it", "Понятно"),
    "Connect": ("Connect", "Подключиться"),
    "Disconnect": ("Disconnect", "Отключиться"),
    "Status": ("Status: ", "Статус: "),
    "Connecting": ("Connecting...", "Идет подключение..."),
    "Connected": ("Connected", "Подключено"),
    "NotConnected": ("Not connected", "Не подключено"),
    "Menu": ("Menu", "Меню"),
    "Language": ("Language", "Язык"),
    "Faq": ("FAQ", "FAQ"),
    "Contacts": ("Contacts", "Контакты"),
    "About": ("About us", "О нас"),
    "Amount": ("The amount of the deposit", "Сумма пополнения"),
    "PayAgain": ("Open the payment page again", "Открыть страницу оплаты снова"),
    "OnMain": ("On main", "На главную"),
    "Priority": ("Priority", "Приоритет"),
    "High": ("High", "Высокий"),
    "Department": ("Department", "Отдел"),
    "Refund": ("Refund", "Возврат денег"),
    "Subject": ("Subject", "Тема"),
    "Message": ("Message", "Сообщение"),
    "Send": ("Send", "Отправить"),
    "Buy": ("Buy", "Купить"),
    "Update": ("Update", "Обновить"),
    "Favorites": ("Favorites", "Избранное"),
    "Vip": ("VIP", "VIP"),
    "Question": ("question_en", "question_ru"),
}
PAUSE = 1.8  # longer than the program's settle time before it saves a screen
DEMO_EMAIL, DEMO_PASSWORD = "demo@vexil.test", "Demo-Password-1"
NEWCOMER_EMAIL, NEWCOMER_PASSWORD = "newcomer@vexil.test", "Newcomer-Password-1"
WAITING_EMAIL, WAITING_PASSWORD = "waiting@vexil.test", "Waiting-Password-1"
CLOSED_TICKET = "Connection drops every evening"  # the demo account's closed ticket
# The requests a press of Connect makes, for holding it in its connecting state or failing it.
CONNECT_PATHS = ["/system/status", "/network/users_stat", "/network/start"]
CONNECT_TIMEOUT = 90
# Pressing a button of the sandbox's payment page, as a browser would.
PAY_FORM = r'<form method="post" action="([^"]+)"><button type="submit">%s</button>'


def write_png(path, width, height, pixels):
    """32-bit X pixels (blue, green, red, pad) as an 8-bit RGB PNG, written whole or not at all."""
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
    stride = width * 3
    raw = b"".join(b"\0" + bytes(rgb[row * stride:(row + 1) * stride]) for row in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    with open(path + ".part", "wb") as file:
        file.write(data)
    os.replace(path + ".part", path)


class Tour(unittest.TestCase):
    def setUp(self):
        self.language = "ru" if os.environ.get("VEXIL_E2E_LANG", "").startswith("ru") else "en"
        self.n = {key: names[self.language == "ru"] for key, names in NAMES.items()}
        self.work = make_run_folder()
        self.sandbox = Sandbox(os.environ.get("VEXIL_E2E_SANDBOX"), os.path.join(self.work, "sandbox"))
        self.home = Home(self.work, "tour-" + self.language)
        self.pictures = os.path.join(self.home.root, "tour")
        os.makedirs(self.pictures, exist_ok=True)
        self.count = 0
        self.client = None

    def tearDown(self):
        if self.client is not None:
            self.client.stop()
        self.sandbox.stop()

    # ---- stops

    def start(self, probe_host="localhost"):
        if self.client is not None:
            self.client.stop()
        self.client = Client(os.environ.get("VEXIL_E2E_HOST"), self.home, self.sandbox, probe_host=probe_host)
        self.screen = self.client.screen
        return self.screen

    def snap(self, stop, pause=PAUSE):
        """The window as the X server shows it, after the screen has settled."""
        time.sleep(pause)
        window = next((node for node in self.screen.visible_nodes() if node.getRoleName() in ("frame", "window")),
                      None)
        if window is None:
            self.screen.fail("no window to take a picture of at %s" % stop)
        extents = window.queryComponent().getExtents(0)  # desktop coordinates
        pixels = screen_pixels(extents.x, extents.y, extents.width, extents.height)
        if len(pixels) != extents.width * extents.height * 4:
            self.screen.fail("the window at %s is not wholly on the screen: %s" % (stop, extents))
        self.count += 1
        picture = os.path.join(self.pictures, "%02d-%s" % (self.count, stop))
        write_png(picture + ".png", extents.width, extents.height, pixels)
        # The roles and names on screen beside the picture: two builds' stops compare by them too.
        with open(picture + ".txt", "w") as file:
            file.write(self.screen.tree() + "\n")

    def step(self, role, name, stop, timeout=40):
        self.screen.press(role, name, timeout=timeout)
        self.snap(stop)

    def menu_entry(self, entry, stop):
        """An entry of the open menu column (the sidebar's blocks share names with some entries)."""
        column = self.screen.find("list", self.n["Menu"])
        self.screen.press_node(self.screen.find_in(column, "push button", entry), "the menu entry %r" % entry)
        self.snap(stop)

    def status(self, word, timeout=20):
        return self.screen.find("label", self.n["Status"] + word, timeout)

    def set_faults(self, faults):
        request = urllib.request.Request(self.sandbox.root_url + "/__sandbox/faults",
                                         data=json.dumps(faults).encode(), method="POST")
        request.add_header("Content-Type", "application/json")
        with urllib.request.urlopen(request, context=self.sandbox._ssl, timeout=10) as reply:
            if reply.status != 200:
                raise JourneyFailure("the faults switch answered %d" % reply.status)

    def pay_on_payment_page(self, link):
        """The browser's part of a top-up: the sandbox's payment page and its Pay button."""
        with urllib.request.urlopen(link, context=self.sandbox._ssl, timeout=10) as reply:
            page = reply.read().decode()
        action = re.search(PAY_FORM % "Pay", page)
        if action is None:
            raise JourneyFailure("the payment page has no Pay button")
        request = urllib.request.Request(urllib.parse.urljoin(link, action.group(1)), data=b"", method="POST")
        with urllib.request.urlopen(request, context=self.sandbox._ssl, timeout=10):
            pass

    # ---- the walk

    def test_tour(self):
        n = self.n
        screen = self.start()
        screen.find("push button", n["Accept"], timeout=40)
        self.snap("greeting")
        self.step("link", n["Terms"], "agreement")
        self.step("push button", n["Back"], "greeting-again")
        self.step("push button", n["Accept"], "notifications")
        self.step("push button", n["Continue"], "sign-in")
        self.sign_in_area()
        self.home_states()
        self.settings_block()
        self.personal_block()
        self.support_block()
        self.step("push button", n["Home"], "home-again")
        self.registration()
        self.no_internet()
        print("tour: pictures in", self.pictures, "and", self.home.shots)

    def sign_in_area(self):
        n, screen = self.n, self.screen
        self.step("push button", n["SignIn"], "sign-in-empty-fields")
        self.step("link", n["Chat"], "online-chat-dialog")
        self.step("push button", n["Cancel"], "sign-in-after-chat")
        self.step("link", n["SignUp"], "registration")
        self.step("push button", n["ReferralCode"], "registration-referral-code")
        self.step("link", n["SignIn"], "sign-in-from-registration")
        self.step("link", n["Reset"], "password-reset")
        screen.type_into(n["Email"], DEMO_EMAIL)
        self.step("push button", n["Reset"], "password-reset-check-mail-dialog")
        self.step("push button", n["Ok"], "password-reset-countdown")
        self.step("link", n["SignIn"], "sign-in-from-reset")
        self.sandbox.register(WAITING_EMAIL, WAITING_PASSWORD)
        screen.type_into(n["Email"], WAITING_EMAIL)
        screen.type_into(n["Password"], WAITING_PASSWORD, role="password text")
        self.step("push button", n["SignIn"], "sign-in-not-activated-dialog")
        self.step("push button", "OK", "sign-in-after-not-activated")
        screen.type_into(n["Email"], DEMO_EMAIL)
        screen.type_into(n["Password"], DEMO_PASSWORD, role="password text")
        screen.press("push button", n["SignIn"])
        screen.find("push button", n["Home"], timeout=20)
        self.snap("home")

    def home_states(self):
        n, screen = self.n, self.screen
        self.status(n["NotConnected"])
        self.step("page tab", n["Favorites"], "home-favorites")
        self.step("page tab", n["Countries"], "home-countries")
        # The start of the tunnel answered late: the connecting state stays long enough to be seen.
        self.set_faults({"delays": {"/network/start": 5000}})
        screen.press("push button", n["Connect"])
        self.status(n["Connecting"], 10)
        self.snap("home-connecting", pause=1.0)
        self.set_faults({})
        self.status(n["Connected"], CONNECT_TIMEOUT)
        screen.find("push button", n["Disconnect"])
        self.snap("home-connected", pause=3.0)
        screen.press("push button", n["Disconnect"])
        self.status(n["NotConnected"], CONNECT_TIMEOUT)
        # A start of the tunnel answered with a broken body: the error the user meets at connect.
        self.set_faults({"malformed": CONNECT_PATHS})
        screen.press("push button", n["Connect"])
        screen.find("dialog", None, timeout=30)
        self.snap("home-connect-error-dialog")
        self.set_faults({})
        self.step("push button", "OK", "home-after-connect-error")
        self.status(n["NotConnected"], CONNECT_TIMEOUT)

    def settings_block(self):
        n, screen = self.n, self.screen
        self.step("push button", n["Vip"], "vip-block")
        self.step("push button", n["Settings"], "plans")  # opens on the plans page
        self.step("push button", n["Countries"], "vip-countries")
        self.step("push button", n["Back"], "plans-again")
        self.menu_entry(n["Settings"], "settings")
        self.step("push button", n["Language"], "language")
        self.step("push button", n["Back"], "settings-again")
        self.menu_entry(n["Faq"], "faq")
        status, reply = self.sandbox.api("GET", "/faq?max_results=1")
        if status != 200 or not reply.get("_items"):
            raise JourneyFailure("the sandbox's FAQ answered %d" % status)
        self.step("push button", reply["_items"][0][n["Question"]], "faq-answer-open")
        self.menu_entry(n["Contacts"], "contacts")
        self.menu_entry(n["About"], "about-us")

    def personal_block(self):
        n, screen = self.n, self.screen
        self.step("push button", n["Personal"], "balance")  # opens on the balance
        self.step("push button", n["Replenish"], "top-up-amount")
        self.step("push button", n["Back"], "balance-again")
        screen.press("push button", n["Replenish"])
        screen.wait_until(lambda: len(screen.find_all("push button", n["Replenish"])) == 1, "the balance gone")
        screen.type_into(n["Amount"], "25")
        self.snap("top-up-amount-typed")
        self.step("push button", n["Replenish"], "top-up-option")
        links = len(self.home.links())
        self.step("push button", n["Replenish"], "top-up-payment-page")
        screen.find("push button", n["PayAgain"])
        link = screen.wait_until(lambda: self.home.links()[links:], "the payment page opened in the browser")[-1]
        self.pay_on_payment_page(link)
        screen.press("push button", n["Back"])
        screen.find("dialog", None)
        self.snap("top-up-paid-dialog")
        self.step("push button", n["OnMain"], "after-top-up")
        self.step("push button", n["Personal"], "balance-with-invoice")
        self.step("push button", n["Account"], "account")
        self.step("push button", n["Change"], "password-change")
        self.step("push button", n["Back"], "account-again")
        self.step("push button", n["Delete"], "delete-account-dialog")
        self.step("push button", n["No"], "account-after-delete-no")
        self.step("push button", n["LogOut"], "log-out-dialog")
        self.step("push button", n["No"], "account-after-log-out-no")
        self.step("push button", n["Referral"], "referral")

    def support_block(self):
        n, screen = self.n, self.screen
        self.step("push button", n["Settings"], "plans-from-referral")
        self.menu_entry(n["Support"], "tickets")
        self.step("push button", n["OpenTicket"], "new-ticket")
        self.step("push button", re.compile(re.escape(n["Priority"]) + "(: .*)?"), "ticket-priority-options")
        self.step("radio button", n["High"], "ticket-priority-chosen")
        self.step("push button", n["Back"], "new-ticket-with-priority")
        self.step("push button", re.compile(re.escape(n["Department"]) + "(: .*)?"), "ticket-department-options")
        self.step("radio button", n["Refund"], "ticket-department-chosen")
        self.step("push button", n["Back"], "new-ticket-with-department")
        screen.type_into(n["Subject"], "The tour's ticket")
        screen.type_into(n["Message"], "A message written by the screen tour.")
        self.snap("new-ticket-filled")
        screen.press("push button", n["Send"])
        screen.find("dialog", None, timeout=15)
        self.snap("ticket-sent-dialog")
        self.step("push button", n["Yes"], "tickets-with-new")
        self.step("push button", n["OpenTicket"], "new-ticket-again")
        self.step("push button", n["Back"], "tickets-again")
        screen.press("push button", CLOSED_TICKET)
        self.snap("closed-ticket-chat", pause=2 * PAUSE)  # its messages load a second after it opens
        self.step("push button", n["Back"], "tickets-after-chat")

    def registration(self):
        """Out of the demo account and into a new one: the confirmation by mail, the welcome, and a plan the empty
        balance cannot pay."""
        n, screen = self.n, self.screen
        self.step("push button", n["Personal"], "balance-before-log-out")
        self.step("push button", n["LogOut"], "log-out-dialog-again")
        self.step("push button", n["Yes"], "sign-in-after-log-out")
        self.step("link", n["SignUp"], "registration-again")
        screen.type_into(n["Email"], NEWCOMER_EMAIL)
        screen.type_into(n["Password"], NEWCOMER_PASSWORD, role="password text")
        screen.type_into(n["Repeat"], NEWCOMER_PASSWORD, role="password text")
        self.snap("registration-filled")
        screen.press("push button", n["SignUp"])
        screen.find("dialog", n["CheckMail"])
        self.snap("registration-check-mail-dialog")
        status, _ = self.sandbox.get(self.sandbox.confirmation_link(NEWCOMER_EMAIL))
        if status != 200:
            raise JourneyFailure("the sandbox's confirmation link answered %d" % status)
        screen.press("push button", n["CheckConfirmation"])
        screen.find("push button", n["GotIt"])
        self.snap("welcome-dialog")
        self.step("push button", n["GotIt"], "home-of-newcomer")
        self.step("push button", n["Settings"], "plans-of-newcomer")
        buy = screen.wait_until(
            lambda: first_below(screen.application(), Match("push button", re.compile(re.escape(n["Buy"]) + ": .*"))),
            "a plan's Buy")
        screen.press_node(buy, "a plan's Buy")
        screen.find("dialog", None)
        self.snap("top-up-needed-dialog")
        self.step("push button", n["Cancel"], "plans-after-top-up-needed")

    def no_internet(self):
        """A start whose internet check fails: the splash offers a retry."""
        self.start(probe_host="nowhere.invalid")
        self.screen.find("push button", self.n["Update"], timeout=60)
        self.snap("no-internet")


if __name__ == "__main__":
    unittest.main()
