"""Journeys through the plans page: a plan the balance does not cover, a plan bought, the VIP card's country.

Run through tests/e2e/run-journeys.sh -- test_plans; each journey has a home of its own. The balance the
purchases need is paid in on the sandbox's own payment page (loopback only), as a browser would.
"""

import json
import re
import time
import unittest
import urllib.request
from urllib.parse import urlparse

import test_journeys as journeys
from harness import Match, first_below

DEMO_EMAIL, DEMO_PASSWORD = journeys.DEMO_EMAIL, journeys.DEMO_PASSWORD
PREMIUM_TITLE = "9.99 € a month"  # the seed's monthly premium plan
VIP_TITLE = "VIP for 1 month"  # the shortest VIP plan, the one chosen first



def call(method, url, body=None, token=None):
    """One request to the sandbox: its status and its body as bytes."""
    request = urllib.request.Request(url, method=method, data=json.dumps(body).encode() if body is not None else None)
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(request, context=journeys.sandbox._ssl, timeout=10) as reply:
            return reply.status, reply.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def backend(method, path, body=None, token=None):
    """A call to the sandbox's API as the demo account would make it."""
    status, body = call(method, journeys.sandbox.base_url + path, body, token)
    return status, json.loads(body or b"{}")


def demo_token():
    status, reply = backend("POST", "/auth/login", {"username": DEMO_EMAIL, "password": DEMO_PASSWORD})
    if status != 200 or not reply.get("token"):
        raise AssertionError("the demo account's sign-in answered %d" % status)
    return reply["token"]


def pay_in(amount):
    """Tops the demo account's balance up by `amount` through a top-up paid on the sandbox's payment page."""
    token = demo_token()
    status, reply = backend("POST", "/payment/fund_balance",
                            {"amount": amount, "pay_method": "Card", "payment_system": "EUR", "to_currency": "EUR",
                             "selected_option": "Card|EUR", "pay_from_balance": False, "currency": "EUR",
                             "user_terms": True, "privacy_policy": True}, token)
    if status != 200:
        raise AssertionError("the top-up answered %d: %s" % (status, reply))
    page = urlparse(reply["payment_url"]).path
    status, _ = call("POST", journeys.sandbox.root_url + page + "/pay")  # the page's form: an HTML answer
    if status != 200:
        raise AssertionError("paying on the payment page answered %d" % status)


def active_plan_type():
    status, reply = backend("GET", "/subscription/active", token=demo_token())
    if status != 200:
        raise AssertionError("the active plan answered %d: %s" % (status, reply))
    return reply.get("type_")


class PlansJourney(journeys.Journey):
    def open_plans(self):
        """Signed in, the settings block opens on the plans page, whose first entry it is."""
        self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        self.screen.press("push button", "Settings")
        self.screen.find("panel", "Subscriptions")

    def reveal(self, name):
        """A button of the plans page, brought into view through the keyboard focus: the page scrolls to the
        control that takes it, as for a keyboard or screen reader user. Cards below the fold are not showing."""
        screen = self.screen
        page = screen.find("panel", "Subscriptions")
        match = Match("push button", name)

        node = screen.wait_until(lambda: first_below(page, match), "%s on the plans page" % match)
        action = node.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "SetFocus" in names:
            action.doAction(names.index("SetFocus"))
        else:
            node.queryComponent().grabFocus()
        return screen.find("push button", name, timeout=5)

    def purchases_since(self, mark):
        return journeys.sandbox.requests("POST", "/api/billing/use_credit", mark)

    def test_1_a_plan_above_the_balance_asks_for_a_top_up(self):
        self.open_plans()
        screen = self.screen
        buy = self.reveal("Buy: " + PREMIUM_TITLE)
        mark = journeys.sandbox.mark()
        screen.press_node(buy, "the premium plan's Buy")
        dialog = screen.find("dialog", "Replenish your balance!", timeout=5)
        screen.find_in(dialog, "push button", "Replenish")
        self.expect(not self.purchases_since(mark), "a purchase was sent for a plan the balance does not cover")
        screen.press_node(screen.find_in(dialog, "push button", "Cancel"), "Cancel")
        screen.wait_gone("dialog", "Replenish your balance!", timeout=5)
        screen.find("panel", "Subscriptions")
        self.expect(active_plan_type() == 1, "the plan changed without a purchase")

    def test_2_an_affordable_plan_is_bought_and_becomes_the_current_one(self):
        pay_in(15)
        self.open_plans()
        screen = self.screen
        buy = self.reveal("Buy: " + PREMIUM_TITLE)
        screen.press_node(buy, "the premium plan's Buy")
        screen.find("alert", "Tariff successfully changed!", timeout=10)
        current = self.reveal("Current tariff: " + PREMIUM_TITLE)
        self.expect(current.description == "Unavailable",
                    "the current plan's button tells %r to screen readers" % current.description)
        self.expect(screen.query("dialog", "Replenish your balance!") is None, "the top-up was asked for")
        self.expect(active_plan_type() == 2, "the backend's active plan is %r" % active_plan_type())

    def test_3_the_vip_card_buys_only_with_a_country_chosen(self):
        pay_in(25)
        self.open_plans()
        screen = self.screen
        buy = screen.find("push button", "Buy: " + VIP_TITLE)
        mark = journeys.sandbox.mark()
        screen.press_node(buy, "the VIP card's Buy")
        with self.subTest("without a country nothing happens"):
            time.sleep(1.5)
            self.expect(not self.purchases_since(mark), "a VIP purchase was sent without a country")
            self.expect(screen.query("dialog") is None and screen.query("alert") is None,
                        "pressing Buy without a country showed something")

        with self.subTest("a period cell chooses the VIP plan"):
            six = screen.find("push button", "6 months")
            screen.press_node(six, "the 6 months cell")
            screen.find("push button", "Buy: VIP for 6 months", timeout=5)
            self.expect(screen.find("push button", "6 months").description == "Selected",
                        "the chosen period is not marked")
            screen.press("push button", "1 month")
            buy = screen.find("push button", "Buy: " + VIP_TITLE, timeout=5)

        screen.press("push button", "Countries")
        self.page("Countries")
        countries = screen.find("list", "Countries")
        row = screen.find_in(countries, "push button", re.compile(".+"))
        country = row.name
        screen.press_node(row, "the country %r" % country)
        screen.wait_until(lambda: screen.find_in(countries, "push button", country).description == "Selected",
                          "the country %r marked as chosen" % country)
        self.expect(self.screen.query("heading", "Countries") is not None, "the country screen closed on a choice")
        screen.press("push button", "Back")
        screen.find("panel", "Subscriptions")
        screen.find("push button", "Country: " + country)

        mark = journeys.sandbox.mark()
        screen.press("push button", "Buy: " + VIP_TITLE)
        screen.find("alert", re.compile(r"Thank you for purchasing the VIP plan!.*"), timeout=10)
        screen.find("push button", "Current tariff: " + VIP_TITLE, timeout=10)
        self.expect(len(self.purchases_since(mark)) == 1, "the purchases sent: %s" % self.purchases_since(mark))
        self.expect(active_plan_type() == 4, "the backend's active plan is %r" % active_plan_type())


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-plans", PlansJourney)


if __name__ == "__main__":
    unittest.main()
