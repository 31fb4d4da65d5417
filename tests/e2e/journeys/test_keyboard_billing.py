"""The billing paths by keyboard alone, from the real start: the plans page and every card on it, a plan above
the balance and its top-up of what is missing, a top-up with a typed amount through its steps and the
browser's payment page to the "paid" dialog, and the VIP plan bought with its period and country chosen.

Run through tests/e2e/run-journeys.sh -- test_keyboard_billing (VEXIL_E2E_LANG=ru_RU.UTF-8 for Russian).
Every finding is told as it comes; any finding fails the walk at the end.
"""

import re
import time
import unittest

import test_billing
import test_journeys as journeys
import test_keyboard
import test_plans
from harness import Match, all_below
from test_keyboard import SETTLE, identity, t

PURCHASE = ("POST", "/api/billing/use_credit")
TOP_UP = ("POST", "/api/payment/fund_balance")
COUPON = ("POST", "/api/promocodes/verify")
INVOICE = ("GET", "/api/billing")  # the invoice's state, read as the payment page is left
# How long a press may take to send its request, and the second the store waits before it sends one.
SEND_TIMEOUT, STORE_DELAY = 10, 1


class KeyboardBillingJourney(test_keyboard.KeyboardJourney):
    def requests_once(self, request, press, effect, what):
        """`press()` sends exactly one `request` (method, path) to the sandbox, and `effect()` follows."""
        mark = journeys.sandbox.mark()
        press()
        self.soon(effect, "the effect of %s" % what, SEND_TIMEOUT)
        self.sent_once(request[0], re.escape(request[1]), mark, what, SEND_TIMEOUT)

    def nothing_sent(self, request, since, what):
        """No `request` after `since`, given the time the store takes before it sends one."""
        time.sleep(STORE_DELAY + SETTLE)
        sent = journeys.sandbox.requests(*request, since=since)
        if sent:
            self.finding("%s sent %s" % (what, sent))

    def returns_by_back(self, key, where, shown, gone):
        """ONE press of the page's Back returns exactly to the previous page: `shown()` (the previous page's own
        control) is back and `gone()` (this page's own) has gone, and it stays so."""
        self.back_until(key, where, lambda: shown() and gone(), "the previous page")

    def dialog_by_keyboard(self, opener, key, title, where):
        """`key` on the control `opener` opens the dialog `title`, which takes the focus; its screen checked."""
        screen = self.screen
        self.press_key_on("push button", opener, key, where)
        dialog = screen.find("dialog", title, 10)
        self.soon(lambda: screen.focused() is not None and identity(screen.focused()) in self.controls(dialog),
                  "the focus moving into the dialog %r" % title)
        self.check_screen("the dialog %r" % title, within=dialog)
        return dialog

    def shows(self, role, name):
        return lambda: self.screen.query(role, name) is not None

    def hides(self, role, name):
        return lambda: self.screen.query(role, name) is None

    def pay_in_browser(self, link, button):
        status = test_billing.press_on_payment_page(link, button)
        self.expect(status == 200, "pressing %r on the payment page answered %d" % (button, status))

    def test_billing_by_keyboard_alone(self):
        self.findings = []
        screen = self.start()
        self.sign_in_by_keyboard()
        sandbox = journeys.sandbox
        settings = t("Settings", "Настройки")
        subscriptions, buy = t("Subscriptions", "Подписки"), t("Buy", "Купить")
        premium = "%s: %s" % (buy, t("9.99 € a month", "9,99 € в месяц"))
        vip_title = t("VIP for 1 month", "VIP на 1 месяц")
        vip = "%s: %s" % (buy, vip_title)
        unavailable = t("Unavailable", "Недоступно")

        # the plans page: every card's button reached by Tab, scrolled away or not.
        self.open_block(settings)
        page = screen.find("panel", subscriptions, 20)
        screen.find("push button", vip, 20)
        order = self.check_screen("the plans page")
        names = (t("Buy", "Купить"), t("Switch", "Перейти"), t("Current tariff", "Текущий тариф"))
        plan_button = Match("push button", re.compile("(%s): .+" % "|".join(map(re.escape, names))))
        cards = [card for card in all_below(page, Match("panel", re.compile(".+"))) if all_below(card, plan_button)]
        buttons = [node for card in cards for node in all_below(card, plan_button)]
        self.expect(len(cards) >= 4 and len(buttons) == len(cards),
                    "the plans page's cards %s and their buttons %s" % ([card.name for card in cards],
                                                                        [node.name for node in buttons]))
        cards = [identity(node) for node in buttons if (node.description or "") != unavailable]
        missing = [card for card in cards if card not in order]
        if missing:
            self.finding("the plans page: plan buttons Tab never reaches: %s (Tab order: %s)" % (missing, order))

        # a plan above the balance: the dialog, closed by Escape, then its top-up of what is missing.
        few, replenish = t("Replenish your balance!", "Пополните баланс!"), t("Replenish", "Пополнить")
        mark = sandbox.mark()
        self.dialog_by_keyboard(premium, "Return", few, "the plans page")
        self.keys("Escape")
        self.soon(self.hides("dialog", few), "the dialog %r closed by Escape" % few)
        self.soon(lambda: identity(screen.focused()) == ("push button", premium),
                  "the focus going back to %r as the dialog %r closed" % (premium, few))
        dialog = self.dialog_by_keyboard(premium, "space", few, "the plans page")
        self.press_key_on("push button", replenish, "Return", "the dialog %r" % few, inside=dialog)
        self.nothing_sent(PURCHASE, mark, "a plan above the balance")
        amount_field = t("The amount of the deposit", "Сумма пополнения")
        balance_label = t("Your balance", "Ваш баланс")
        systems = t("Payment systems", "Платежные системы")
        screen.wait_gone("dialog", few)
        screen.find("heading", systems, 10)
        screen.wait_gone("label", balance_label)
        screen.find("label", "9.99 EUR", 10)
        self.expect(screen.query("text", amount_field) is None, "the missing amount can still be changed")
        self.expect(self.selected("push button", t("Balance", "Баланс")),
                    "the personal menu does not show the balance entry as the open one")
        self.check_screen("the top-up of what is missing")
        self.returns_by_back("Return", "the top-up of what is missing", self.shows("label", balance_label),
                             self.hides("heading", systems))

        # a top-up with a typed amount: its steps, the browser's payment page and the "paid" dialog.
        self.check_screen("the balance page")
        self.press_key_on("push button", replenish, "space", "the balance page")
        field = screen.find("text", amount_field, 10)
        screen.wait_gone("label", balance_label)
        self.check_screen("the top-up's first step")
        self.reach("text", amount_field, "the top-up's first step")
        self.type_text("25")
        screen.wait_until(lambda: screen.text_of(field) == "25", "the typed amount in its field", 5)
        screen.find("label", "25.00 EUR", 5)
        coupon = t("Discount coupon", "Скидочный купон")
        self.reach("text", coupon, "the top-up's first step")
        self.type_text("SAVE10")
        self.requests_once(COUPON, lambda: self.press_key_on("push button", t("Apply the coupon", "Применить купон"),
                                                             "space", "the top-up's first step"),
                           self.shows("label", "%s: SAVE10" % coupon), "the first step's coupon check")
        screen.find("label", "25.00 22,50 EUR", 5)
        option_step = self.shows("heading", "Card")  # the first system's name, as the backend gives it
        first_step = self.shows("heading", systems)

        def to_option_step(key):
            mark = sandbox.mark()
            self.press_key_on("push button", replenish, key, "the top-up's first step")
            self.soon(lambda: option_step() and not first_step(), "the option step shown", 10)
            # Choosing the system only moves on: nothing is sent yet.
            self.nothing_sent(TOP_UP, mark, "the first step's %r" % replenish)

        to_option_step("Return")
        self.check_screen("the top-up's option step")
        self.returns_by_back("space", "the top-up's option step", first_step, lambda: not option_step())
        if screen.text_of(screen.find("text", amount_field)) != "25":
            self.finding("the amount typed was lost on the way back from the option step")
        to_option_step("space")

        links = len(self.home.links())
        reopen = t("Open the payment page again", "Открыть страницу оплаты снова")
        self.requests_once(TOP_UP, lambda: self.press_key_on("push button", replenish, "Return",
                                                             "the top-up's option step"),
                           self.shows("push button", reopen), "the option step's %r" % replenish)
        link = screen.wait_until(lambda: self.home.links()[links:], "the payment page opened in the browser")[-1]
        self.check_screen("the payment page")
        opened = len(self.home.links())
        mark = sandbox.mark()
        self.press_key_on("push button", reopen, "space", "the payment page")
        if self.soon(lambda: len(self.home.links()) > opened, "the payment page opened again by Space"):
            time.sleep(SETTLE)
            if len(self.home.links()) != opened + 1 or self.home.links()[-1] != link:
                self.finding("Space on %r opened %s" % (reopen, self.home.links()[opened:]))
        self.nothing_sent(TOP_UP, mark, "opening the payment page again")

        self.pay_in_browser(link, "Pay")
        paid = t("Payment completed successfully, the request is being processed",
                 "Оплата прошла успешно, запрос обрабатывается")
        mark = sandbox.mark()
        dialog = self.dialog_by_keyboard(t("Back", "Назад"), "Return", paid, "the payment page")
        time.sleep(SETTLE)
        read = sandbox.requests(*INVOICE, since=mark)
        if len(read) != 1:
            self.finding("the payment page's Back read the invoice %d times: %s" % (len(read), read))
        mark = sandbox.mark()
        self.press_key_on("push button", t("On main", "На главную"), "space", "the dialog %r" % paid, inside=dialog)
        self.soon(self.hides("dialog", paid), "the dialog %r closed by Space" % paid, 10)
        screen.find("label", balance_label, 20)
        screen.find("label", "22,50 EUR", 20)
        # Everything the balance shows is read again, each once.
        rereads = ("/api/balance/own", "/api/billing", "/api/billing/options", "/api/subscriptions/all")
        self.soon(lambda: all(sandbox.requests("GET", path, since=mark) for path in rereads),
                  "%r reading again what the balance shows" % t("On main", "На главную"), SEND_TIMEOUT)
        time.sleep(SETTLE)
        for path in rereads:
            read = sandbox.requests("GET", path, since=mark)
            if len(read) != 1:
                self.finding("%r read %s %d times: %s" % (t("On main", "На главную"), path, len(read), read))
        # The paid invoice is listed now, and the focus is not lost with the dialog.
        screen.find("list item", re.compile(r"ID \d+, .+"), 10)
        self.check_screen("the balance page after the payment")

        # the VIP card: nothing without a country, its period and its country by keyboard, then bought.
        self.open_block(settings, "Return")
        screen.find("panel", subscriptions, 20)
        mark = sandbox.mark()
        self.press_key_on("push button", vip, "space", "the plans page")
        self.nothing_sent(PURCHASE, mark, "the VIP card's Buy without a country")
        if screen.query("dialog") is not None or screen.query("alert") is not None:
            self.finding("the VIP card's Buy without a country showed something")
        selected = t("Selected", "Выбран")
        six, one = t("6 months", "6 месяцев"), t("1 month", "1 месяц")
        self.press_key_on("push button", six, "space", "the VIP card")
        screen.find("push button", "%s: %s" % (buy, t("VIP for 6 months", "VIP на 6 месяцев")), 5)
        if screen.find("push button", six).description != selected:
            self.finding("the VIP period chosen by Space is not marked")
        self.press_key_on("push button", one, "Return", "the VIP card")
        screen.find("push button", vip, 5)

        countries = t("Countries", "Страны")
        self.press_key_on("push button", countries, "Return", "the VIP card")
        screen.find("heading", countries, 10)
        self.soon(self.hides("panel", subscriptions), "the plans page leaving for the countries")
        listing = screen.find("list", countries)
        self.check_screen("the VIP countries")
        row = screen.find_in(listing, "push button", re.compile(".+"))
        country = row.name
        self.press_key_on("push button", country, "space", "the VIP countries", inside=listing)
        # A country is feminine in Russian: its mark is not the period's.
        marked = t("Selected", "Выбрана")
        self.soon(lambda: screen.find_in(listing, "push button", country).description == marked,
                  "the country %r chosen by Space" % country)
        chosen = t("Country: %s", "Страна: %s") % country
        self.returns_by_back("Return", "the VIP countries", self.shows("push button", chosen),
                             self.hides("heading", countries))
        self.requests_once(PURCHASE, lambda: self.press_key_on("push button", vip, "Return", "the plans page"),
                           self.shows("push button", "%s: %s" % (t("Current tariff", "Текущий тариф"), vip_title)),
                           "the VIP card's Buy")
        self.expect(test_plans.active_plan_type() == 4, "the backend's active plan is %r, not the VIP plan's"
                    % test_plans.active_plan_type())
        self.expect(not self.findings, "the keyboard walk found %d fault(s):\n%s" % (
            len(self.findings), "\n".join(self.findings)))


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-keyboard-billing", KeyboardBillingJourney)


if __name__ == "__main__":
    unittest.main()
