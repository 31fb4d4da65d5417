"""Journeys across two accounts on one computer: nothing of the first shows on the second's screens.

Run through tests/e2e/run-journeys.sh -- test_accounts; each journey has a home of its own. The first account is
the sandbox's "pro" account (a paid plan, a balance, paid invoices, a private VIP node in the United States); the
second is new and has none of it.
"""

import re
import time
import unittest

import test_journeys as journeys
from harness import Match, first_below

FIRST_EMAIL, FIRST_PASSWORD = "pro@vexil.test", "Pro-Password-1"
NEXT_PASSWORD = "Next-Password-1"
FIRST_PRIVATE_COUNTRY = "United States"  # the first account's own VIP node
FIRST_PLAN = "Current tariff: 9.99 € a month"
FIRST_BALANCE = "50,00 EUR"
FIRST_INVOICE = re.compile(r"ID \d+, .*Amount €(30,00|29,99)")
# The personal block's menu shows its entries once the account's loads are in; with the sandbox holding each
# answer 4 s, a few at a time, that takes well over the usual wait on a slow machine.
LOADS_TIMEOUT = 40.0
SLOW_PATHS = ("/account/own", "/support", "/user/info", "/promo", "/subscription/active", "/network_node",
              "/balance/own", "/billing", "/billing/options", "/subscriptions/all")


def set_faults(faults):
    sandbox = journeys.sandbox
    status, reply = sandbox._call("POST", sandbox.root_url + "/__sandbox/faults", faults)
    if status != 200:
        raise AssertionError("the sandbox's fault switch answered %d: %s" % (status, reply))


class AccountsJourney(journeys.Journey):
    def anywhere(self, root, role, name):
        """A node below `root` whether it is on screen or scrolled away."""
        return first_below(root, Match(role, name))

    def open_personal(self, entry, label):
        self.screen.press("push button", "Personal account")
        self.screen.press("push button", entry, LOADS_TIMEOUT)
        return self.screen.find("label", label)

    def log_out(self):
        screen = self.screen
        screen.press("push button", "Personal account")
        screen.press("push button", "Log out", LOADS_TIMEOUT)
        screen.find("dialog", "Logout!")
        screen.press("push button", "Yes")
        self.page("Authorization")

    def nothing_of_the_first_account(self, moment):
        """Every screen the first account had its values on, looked at as the next account."""
        screen = self.screen
        screen.press("push button", "Home")
        screen.find("page tab", "Favorites")  # the server list is on screen, loaded or not
        self.expect(screen.query("push button", FIRST_PRIVATE_COUNTRY) is None,
                    "%s: the first account's private server is in the next account's list" % moment)
        # The personal block opens on the balance page, its first entry.
        screen.press("push button", "Personal account")
        screen.find("label", "Your balance")
        self.expect(screen.query("label", FIRST_BALANCE) is None, "%s: the first account's balance is shown" % moment)
        self.expect(screen.query("list item", FIRST_INVOICE) is None,
                    "%s: the first account's invoices are shown" % moment)
        self.open_personal("Account", "Your username")
        self.expect(screen.query("label", FIRST_EMAIL) is None, "%s: the first account's e-mail is shown" % moment)
        screen.press("push button", "Settings")
        page = screen.find("panel", "Subscriptions")
        self.expect(self.anywhere(page, "push button", re.compile("Current tariff.*")) is None,
                    "%s: the subscriptions page shows a current plan for an account that has none" % moment)

    def the_next_accounts_own_values(self, email):
        screen = self.screen
        self.open_personal("Account", "Your username")
        screen.find("label", email, LOADS_TIMEOUT)
        self.open_personal("Balance", "Your balance")
        screen.find("label", "0,00 EUR", LOADS_TIMEOUT)
        screen.press("push button", "Home")
        screen.find("push button", "Germany", LOADS_TIMEOUT)

    def test_1_the_next_account_never_sees_the_first_ones_values(self):
        next_email = "next-account@example.test"
        journeys.sandbox.register(next_email, NEXT_PASSWORD, approved=True)
        screen = self.start()
        self.through_first_run()
        self.sign_in(FIRST_EMAIL, FIRST_PASSWORD)
        with self.subTest("the first account's own values are on its screens"):
            screen.find("push button", FIRST_PRIVATE_COUNTRY, timeout=20)
            self.open_personal("Balance", "Your balance")
            screen.find("label", FIRST_BALANCE, timeout=20)
            screen.find("list item", FIRST_INVOICE, timeout=20)
            screen.press("push button", "Settings")
            page = screen.find("panel", "Subscriptions")
            screen.wait_until(lambda: self.anywhere(page, "push button", FIRST_PLAN), "the first account's plan")

        # Signed out with everything loaded; the backend is slow for the next account, whose screens are looked
        # at before its own answers come.
        self.log_out()
        set_faults({"delays": {path: 4000 for path in SLOW_PATHS}})
        try:
            self.sign_in(next_email, NEXT_PASSWORD)
            with self.subTest("before the next account's answers"):
                self.nothing_of_the_first_account("while the next account loads")
            self.the_next_accounts_own_values(next_email)

            # The first account again, signed out while all its loads are on their way; their answers arrive
            # after the next account has signed in.
            self.log_out()
            self.sign_in(FIRST_EMAIL, FIRST_PASSWORD)
            self.log_out()
            self.sign_in(next_email, NEXT_PASSWORD)
            self.the_next_accounts_own_values(next_email)
            time.sleep(5)  # every answer of the first account's loads has come by now
            with self.subTest("after the first account's late answers"):
                self.nothing_of_the_first_account("after the late answers")
                self.open_personal("Account", "Your username")
                screen.find("label", next_email)
        finally:
            set_faults({})


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-accounts", AccountsJourney)


if __name__ == "__main__":
    unittest.main()
