"""Journeys through billing: the balance, a top-up through the browser's payment page, and the way from a plan
the balance cannot pay into the top-up.

Run through tests/e2e/run-journeys.sh -- test_billing; each journey signs in with an account of its own, so the
balances and invoices of one never reach another.
"""

import re
import urllib.error
import urllib.parse
import urllib.request

import pyatspi

import test_journeys as journeys
import test_plans
from harness import JourneyFailure

PASSWORD = "Billing-Password-1"
# Pressing a button of the sandbox's payment page, as a browser would.
FORM = r'<form method="post" action="([^"]+)"><button type="submit">%s</button>'


def press_on_payment_page(link, button):
    """The browser's part: open the payment page, press one of its buttons; the answer's status."""
    context = journeys.sandbox._ssl
    with urllib.request.urlopen(link, context=context, timeout=10) as reply:
        page = reply.read().decode()
    action = re.search(FORM % re.escape(button), page)
    if action is None:
        raise JourneyFailure("the payment page has no %r button:\n%s" % (button, page))
    request = urllib.request.Request(urllib.parse.urljoin(link, action.group(1)), data=b"", method="POST")
    try:
        with urllib.request.urlopen(request, context=context, timeout=10) as reply:
            return reply.status
    except urllib.error.HTTPError as error:
        return error.code


class BillingJourney(journeys.Journey):
    def signed_in_as_new_account(self, email):
        journeys.sandbox.register(email, PASSWORD, approved=True)
        self.start()
        self.through_first_run()
        self.sign_in(email, PASSWORD)

    def open_balance(self):
        screen = self.screen
        screen.press("push button", "Personal account")
        screen.press("push button", "Balance")
        screen.find("label", "Your balance")

    def amount_line(self, text, timeout=20.0):
        """The header's amount line: the amount (struck through before a discounted one) and the currency."""
        return self.screen.find("label", text, timeout)

    def payment_link(self, since):
        links = self.screen.wait_until(lambda: self.home.links()[since:], "the payment page opened in the browser")
        return links[-1]

    def press_on_payment_page(self, link, button):
        status = press_on_payment_page(link, button)
        self.expect(status == 200, "pressing %r on the payment page answered %d" % (button, status))

    def balance_page_gone(self):
        """The top-up has slid in over the balance: until then both pages show, and with them two "Replenish"."""
        self.screen.wait_gone("label", "Your balance")

    def to_option_step(self):
        """From the first step to the card's options, once the first step (and its "Replenish") has gone."""
        self.screen.press("push button", "Replenish")
        self.screen.wait_gone("heading", "Payment systems")
        self.screen.find("heading", "Card")

    def start_top_up(self, amount):
        """From the balance: the first step with `amount` typed, then the option step; the amount field keeps
        only the digits it starts with."""
        screen = self.screen
        screen.press("push button", "Replenish")
        self.balance_page_gone()
        field = screen.type_into("The amount of the deposit", amount + "a")
        screen.wait_until(lambda: screen.text_of(field) == amount, "the amount field keeping only %s" % amount)
        return field

    def test_1_top_up_with_a_coupon_through_the_browser(self):
        self.signed_in_as_new_account("payer@example.test")
        screen = self.screen
        self.open_balance()
        self.amount_line("0,00 EUR")
        # No invoice and no search: nothing to search in.
        screen.find("label", "Empty")
        self.expect(screen.query("text", "Search") is None, "the invoice search shows without any invoice")

        self.start_top_up("25")
        self.amount_line("25.00 EUR")
        screen.type_into("Discount coupon", "SAVE10")
        screen.press("push button", "Apply the coupon")
        self.amount_line("25.00 22,50 EUR")
        screen.find("label", "Discount coupon: SAVE10")

        links = len(self.home.links())
        self.to_option_step()
        screen.find("radio button", "EUR")
        screen.press("push button", "Replenish")
        link = self.payment_link(links)
        self.expect(link.startswith(journeys.sandbox.root_url + "/__sandbox/pay/"),
                    "the browser was given %r, not the sandbox's payment page" % link)
        screen.find("push button", "Open the payment page again")

        self.press_on_payment_page(link, "Pay")
        screen.press("push button", "Back")
        screen.find("dialog", "Payment completed successfully, the request is being processed")
        screen.press("push button", "On main")
        screen.wait_gone("dialog", "Payment completed successfully, the request is being processed")
        self.amount_line("22,50 EUR")
        invoice = screen.find("list item", re.compile(r"ID \d+, \d\d\.\d\d\.\d{4} \d\d:\d\d, Amount €22,50")).name
        screen.find("text", "Search")

        with self.subTest("a search that matches nothing keeps the field and shows Empty below it"):
            screen.type_into("Search", "no-such-invoice")
            screen.find("label", "Empty")
            screen.find("text", "Search")
            screen.type_into("Search", "")
            screen.find("list item", invoice)

    def test_2_an_expired_payment_link_says_so(self):
        self.signed_in_as_new_account("expired@example.test")
        screen = self.screen
        self.open_balance()
        self.start_top_up("10")
        links = len(self.home.links())
        self.to_option_step()
        screen.press("push button", "Replenish")
        link = self.payment_link(links)

        self.press_on_payment_page(link, "Cancel")
        screen.press("push button", "Back")
        screen.find("dialog", "Attention!")
        screen.find("label", "This payment link has expired. Please create a new payment link and try again.")
        screen.press("push button", "Close")
        screen.wait_gone("dialog", "Attention!")
        # Still on the top-up; back on the balance, nothing was credited.
        self.amount_line("10.00 EUR")
        screen.press("push button", "Back")
        screen.find("text", "The amount of the deposit")
        screen.press("push button", "Back")
        self.amount_line("0,00 EUR")

    def test_3_a_plan_above_the_balance_leads_to_a_top_up_of_what_is_missing(self):
        self.signed_in_as_new_account("short@example.test")
        screen = self.screen
        screen.press("push button", "Settings")
        screen.find("panel", "Subscriptions")
        buy = "Buy: " + test_plans.PREMIUM_TITLE
        screen.press_node(test_plans.PlansJourney.reveal(self, buy), "the premium plan's Buy")
        dialog = screen.find("dialog", "Replenish your balance!")
        screen.find_in(dialog, "label", "There are not enough funds in your personal account to make a purchase.")
        screen.press_node(screen.find_in(dialog, "push button", "Replenish"), "Replenish")

        # The personal block, the top-up of the missing 9.99 with no amount to enter.
        screen.wait_gone("dialog", "Replenish your balance!")
        self.balance_page_gone()
        self.amount_line("9.99 EUR")
        self.expect(screen.query("text", "The amount of the deposit") is None, "a fixed amount can still be changed")
        self.expect(screen.find("push button", "Balance").getState().contains(pyatspi.STATE_SELECTED),
                    "the personal menu does not show the balance entry as the open one")
        links = len(self.home.links())
        self.to_option_step()
        screen.press("push button", "Replenish")
        self.press_on_payment_page(self.payment_link(links), "Pay")
        screen.press("push button", "Back")
        screen.press("push button", "On main")
        self.amount_line("9,99 EUR")

        # Now the balance covers the plan.
        screen.press("push button", "Settings")
        screen.press_node(test_plans.PlansJourney.reveal(self, buy), "the premium plan's Buy")
        screen.find("alert", "Tariff successfully changed!", timeout=10)
        test_plans.PlansJourney.reveal(self, "Current tariff: " + test_plans.PREMIUM_TITLE)
        screen.press("push button", "Personal account")
        screen.press("push button", "Balance")
        self.amount_line("0,00 EUR")


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-billing", BillingJourney)
