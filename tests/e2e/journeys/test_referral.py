"""Journeys through the referral programme: the partner link's invitation on the clipboard and the partner
coupons added up to the limit.

Run through tests/e2e/run-journeys.sh -- test_referral; each journey signs in with an account of its own.
"""

import json
import subprocess
import time
import urllib.parse
import urllib.request

import pyatspi

import test_journeys as journeys

PASSWORD = "Referral-Password-1"
COUPON_LIMIT = 10
SITE_URL = "https://vexilvpn.app"



def backend(method, path, token, body=None):
    """A call to the sandbox as the signed-in account."""
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(journeys.sandbox.base_url + path, data=data, method=method)
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(request, context=journeys.sandbox._ssl, timeout=10) as reply:
        return json.loads(reply.read() or b"{}")


def clipboard():
    """What the clipboard of the journey's X server holds, as another program would paste it."""
    return subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], check=True,
                          capture_output=True, timeout=10).stdout.decode()


def row_of(node):
    """A control's vertical position on screen."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.y, extents.height


def invitation(code):
    return ("Привет!\n\n"
            "У VexilVPN есть версии для разных платформ, поэтому можно выбрать удобный вариант для себя: "
            + SITE_URL + "!\n\n"
            "При регистрации, пожалуйста, укажи мой код в поле «Реферальный код»:\n"
            "`" + code + "`.")


class ReferralJourney(journeys.Journey):
    def signed_in_as_new_account(self, email):
        journeys.sandbox.register(email, PASSWORD, approved=True)
        token = backend("POST", "/auth/login", None, {"username": email, "password": PASSWORD})["token"]
        self.start()
        self.through_first_run()
        self.sign_in(email, PASSWORD)
        return token

    def copy_buttons(self):
        return self.screen.find_all("push button", "Copy")

    def coupon_codes(self):
        """The codes of the coupon fields on screen, read from their copy buttons."""
        return [button.description for button in self.copy_buttons() if not button.description.startswith("?ref=")]

    @staticmethod
    def listed_codes(token, count):
        """The account's codes in the sandbox's order once there are `count` of them."""
        items = backend("GET", "/promo?max_results=50", token)["_items"]
        return [item["code"] for item in items] if len(items) == count else None

    def copy_and_read_back(self, shown):
        """Copies the field showing `shown`; returns what the clipboard then holds."""
        screen = self.screen
        button = next((each for each in self.copy_buttons() if each.description == shown), None)
        self.expect(button is not None, "no copy button for the field %r" % shown)
        screen.press_node(button, "the copy icon of %r" % shown)
        pressed = time.monotonic()
        screen.find("label", "the data is copied", timeout=5)
        self.expect(all(each.description != shown for each in self.copy_buttons()),
                    "the copy icon of %r stays while the copy is reported" % shown)
        copied = clipboard()
        screen.wait_gone("label", "the data is copied", timeout=6)
        elapsed = time.monotonic() - pressed
        self.expect(1.5 <= elapsed <= 5, "the copy was reported for %.1f s instead of about 2 s" % elapsed)
        screen.find("label", shown, timeout=5)
        return copied

    def test_1_the_link_copies_the_invitation_and_coupons_go_up_to_ten(self):
        token = self.signed_in_as_new_account("referrer@example.test")
        code = backend("GET", "/account/own", token)["invite_link"]
        screen = self.screen
        screen.press("push button", "Personal account")
        screen.press("push button", "Referral program")
        screen.find("panel", "Referral program")
        screen.find("label", "?ref=" + code)
        # The journeys' web panel is the sandbox.
        panel = urllib.parse.urlsplit(journeys.sandbox.root_url).hostname
        screen.find("label", "You can add your parameter ref=%s or line=%s to any public page of vexilvpn.app or %s."
                    % (code, code, panel))

        with self.subTest("the link field puts the Russian invitation on the clipboard"):
            copied = self.copy_and_read_back("?ref=" + code)
            self.expect(copied == invitation(code), "the clipboard holds %r" % copied)

        with self.subTest("no coupon yet: only the + beside the title"):
            self.expect(self.coupon_codes() == [], "coupon fields without coupons: %s" % self.coupon_codes())
            self.expect(len(screen.find_all("push button", "Add a coupon")) == 1, "not exactly one +")

        # The page scrolls to each new coupon, so the earlier ones may leave the screen: the sandbox's list
        # tells which code is the newest.
        codes = []
        for count in range(1, COUPON_LIMIT + 1):
            screen.press("push button", "Add a coupon")
            codes = screen.wait_until(lambda: self.listed_codes(token, count), "coupon %d made" % count)
            screen.wait_until(lambda: codes[-1] in self.coupon_codes(), "coupon %d shown" % count)
            time.sleep(0.3)
            adds = screen.find_all("push button", "Add a coupon")
            if count < COUPON_LIMIT:
                # Only the newest field's own +, on the row of its copy icon.
                newest = next(each for each in self.copy_buttons() if each.description == codes[-1])
                self.expect(len(adds) == 1 and row_of(adds[0]) == row_of(newest),
                            "%d coupons show %d + icons, not on the newest field" % (count, len(adds)))
            else:
                self.expect(adds == [], "ten coupons still show a +")
        time.sleep(1)
        self.expect(screen.query("push button", "Add a coupon") is None, "a + is left at ten coupons")
        listed = backend("GET", "/promo?max_results=50", token)
        self.expect(listed["_meta"]["total"] == COUPON_LIMIT,
                    "the sandbox lists %d codes for the account" % listed["_meta"]["total"])

        with self.subTest("a coupon field copies exactly its code"):
            self.expect(self.copy_and_read_back(codes[-1]) == codes[-1], "the coupon's copy differs")


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-referral", ReferralJourney)
