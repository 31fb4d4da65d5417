"""Backend faults end to end, through the window: each fault at sign-in, at the main area's load, at connect and
at a top-up. Each case switches the sandbox's fault on, does the step, reads what the window shows, checks the
program still answers, lifts the fault while the program runs and does the step again, which must then work.

Long: not a test_*.py module, so the default journey groups leave it out; tests/soak runs it
(run-journeys.sh -- fault_journeys). The last line printed is the figure line.
"""

import os
import re
import ssl
import sys
import time
import unittest
import urllib.request

from harness import Home, _visible
import test_billing
import test_journeys as journeys

# What each fault must show, by the request handler's choice of dialog for the kind it maps to.
LOST_DATA = "Lost connection to the data server"
UNSTABLE = "Unstable internet connection"
UNKNOWN = "Unknown error"
FAULTS = {
    # name: (switches for the paths of a step, or None for the sandbox going away; the title expected)
    "backend down": (None, LOST_DATA),
    "time-out": (lambda paths: {"delays": {path: CLIENT_TIMEOUT_MS + 30000 for path in paths}}, UNSTABLE),
    "401 storm": (lambda paths: {"force_status": {path: 401 for path in paths + ["/auth/login"]}}, UNKNOWN),
    "500": (lambda paths: {"force_status": {path: 500 for path in paths}}, LOST_DATA),
    "malformed body": (lambda paths: {"malformed": paths}, LOST_DATA),
    "dropped connection": (lambda paths: {"drop": paths}, LOST_DATA),
    "untrusted certificate": (lambda paths: {"untrusted_certificate": True}, LOST_DATA),
    # The longest delay first: a step of one request waits the whole 20 s.
    "slow backend": (lambda paths: {"delays": {path: delay for path, delay in zip(paths, (20000, 5000, 1000) * 9)}},
                     None),
}
# Sign-in answers a server's own error (a 401 or a 500 with a body) with its error text, whose fallback is this.
SIGN_IN_FALLBACK = "Incorrect email or password"
# Connect: a failed health check ends in the health snack bar (a text without translation); a network-type
# failure shows the request handler's dialog first, a server's error only the snack bar.
HEALTH_FAILED = "К сожалению, сервер данный момент не доступен!"
TITLES_AT = {("401 storm", "sign-in"): SIGN_IN_FALLBACK, ("500", "sign-in"): SIGN_IN_FALLBACK,
             ("401 storm", "connect"): HEALTH_FAILED, ("500", "connect"): HEALTH_FAILED}
TITLES_AT.update({(fault, "connect"): (FAULTS[fault][1], HEALTH_FAILED) for fault in
                  ("backend down", "time-out", "malformed body", "dropped connection", "untrusted certificate")})
# A top-up that fails, whatever the failure, says so in its own snack bar.
TITLES_AT.update({(fault, "top-up"): "An error occurred while refill" for fault in
                  ("backend down", "time-out", "401 storm", "500", "malformed body", "dropped connection",
                   "untrusted certificate")})
PLACES = ("sign-in", "main-area load", "connect", "top-up")
# What a wait shows: the accessible name of a loading animation or the description of a busy button; the state line.
PROGRESS = ("Loading", "Status: Connecting...")
# The client gives up on a request that has had no answer for 90 s (its HTTP client's connect and receive
# time-outs): the time-out case's delay is longer, and its dialog is waited for past it.
CLIENT_TIMEOUT_MS = 90000
PASSWORD = "Fault-Password-1"
DOWN_MS = 15000
ANSWER_TIMEOUT = 5.0

results = []


def unchecked_context():
    # Lifting the certificate switch: the switch itself answers under the untrusted certificate.
    context = ssl.create_default_context()
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    return context


class FaultJourney(journeys.Journey):
    # The billing journey's steps, borrowed without its tests: they call one another through self.
    open_balance = test_billing.BillingJourney.open_balance
    balance_page_gone = test_billing.BillingJourney.balance_page_gone
    start_top_up = test_billing.BillingJourney.start_top_up
    to_option_step = test_billing.BillingJourney.to_option_step

    def set_faults(self, faults):
        request = urllib.request.Request(journeys.sandbox.root_url + "/__sandbox/faults",
                                         data=__import__("json").dumps(faults).encode(), method="POST")
        request.add_header("Content-Type", "application/json")
        with urllib.request.urlopen(request, context=unchecked_context(), timeout=10) as reply:
            if reply.status != 200:
                raise AssertionError("the faults switch answered %d" % reply.status)

    def paths_since(self, mark):
        found = []
        for line in journeys.sandbox.output(mark):
            match = re.match(r"^(GET|POST|PUT|PATCH|DELETE) /api(/\S*?)(\?\S*)? -> ", line)
            if match and match.group(2) not in found:
                found.append(match.group(2))
        return found

    def answers(self):
        """The program still answers its accessibility tree within a few seconds: it has not hung."""
        started = time.monotonic()
        alive = self.client.running() and self.screen.application() is not None
        return alive and time.monotonic() - started < ANSWER_TIMEOUT

    def shown(self, timeout, expected):
        """The texts of every dialog and snack bar that appears, in order, until all `expected` texts have shown
        (a snack bar stays only 3 s) or the time is up."""
        seen = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for node in self.screen.find_all("dialog") + self.screen.find_all("alert"):
                texts = [node.name or "", node.description or ""] + [
                    each.name or self.screen.text_of(each) for each in _visible(node)]
                text = " / ".join(dict.fromkeys(text for text in texts if text))[:200]
                if text and text not in seen:
                    seen.append(text)
            if expected and all(any(want in text for text in seen) for want in expected):
                break
            if not self.client.running():
                break
            time.sleep(0.2)
        return seen

    def close_dialog(self):
        ok = self.screen.query("push button", "OK")
        if ok is not None:
            self.screen.press_node(ok, "the dialog's OK")

    def progress_shown(self, timeout):
        """A wait shows its progress: a busy button, a loading animation or the connecting state."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for node in self.screen.visible_nodes():
                if (node.name or "") in PROGRESS or (node.description or "") in PROGRESS:
                    return True
            time.sleep(0.2)
        return False

    def showing(self, role, name, timeout=5.0):
        try:
            self.screen.find(role, name, timeout)
            return True
        except Exception:
            return False

    def run_case(self, fault, place, step, paths, check, done, where=None):
        """`done` tells at once whether the step's outcome is already on screen: a slow backend's first try
        may simply succeed, and then there is nothing to do again once the delays are lifted. `where` tells
        whether a failed step left the window where it must be (not on with a failure taken for success)."""
        switches, title = FAULTS[fault]
        title = TITLES_AT.get((fault, place), title)
        # Every text that must show; and nothing else may.
        expected = () if title is None else (title,) if isinstance(title, str) else title
        started = time.monotonic()
        row = {"fault": fault, "place": place, "shown": "", "as_specified": False, "recovered": False,
               "hang": False, "crash": False}
        try:
            if switches is None:
                self.set_faults({"down_ms": DOWN_MS})
                time.sleep(0.5)
            else:
                mark = journeys.sandbox.mark()
                faults = switches(paths)
                self.set_faults(faults)
                if faults.get("untrusted_certificate"):
                    # The certificate changes a moment after the switch's own answer.
                    self.screen.wait_until(
                        lambda: "sandbox: serving the untrusted certificate" in journeys.sandbox.output(mark),
                        "the sandbox serving the untrusted certificate", 10)
            step()
            progress = title is not None or self.progress_shown(5)
            seen = self.shown(CLIENT_TIMEOUT_MS / 1000.0 + 20 if fault == "time-out" else 25 if title else 30,
                              expected)
            row["crash"] = not self.client.running()
            row["shown"] = " | ".join(seen)[:400]
            # A slow backend only waits, with its progress shown: nothing may appear then.
            row["as_specified"] = all(any(want in text for text in seen) for want in expected) and all(
                any(want in text for want in expected) for text in seen)
            if not progress:
                row["as_specified"] = False
                row["shown"] += " | but the wait showed no progress"
            if expected and where is not None and not where():
                row["as_specified"] = False
                row["shown"] += " | but the window went on as if the step had worked"
            row["hang"] = not row["crash"] and not self.answers()
            self.close_dialog()
            if switches is None:
                time.sleep(DOWN_MS / 1000.0)
            self.set_faults({})
            time.sleep(1)
            self.close_dialog()
            if not row["crash"]:
                if title is None and done():
                    row["recovered"] = bool(check())
                else:
                    step()
                    row["recovered"] = bool(check())
        except Exception as error:  # the row tells what went wrong; the case does not stop the table
            row["shown"] = row["shown"] or "failure: %s" % str(error).splitlines()[0][:160]
            row["crash"] = row["crash"] or (self.client is not None and not self.client.running())
        finally:
            try:
                self.set_faults({})
            except Exception:
                pass
        row["seconds"] = time.monotonic() - started
        results.append(row)
        print("case: %r" % row, file=sys.stderr, flush=True)  # kept should a later case run out of time
        return row

    # ---- the places

    def signed_in(self, email):
        journeys.sandbox.register(email, PASSWORD, approved=True)
        self.start()
        self.through_first_run()
        self.sign_in(email, PASSWORD)

    def sign_in_case(self, fault, index):
        email = "signin%d@example.test" % index
        journeys.sandbox.register(email, PASSWORD, approved=True)
        self.start()
        self.through_first_run()
        self.fill_sign_in(email, PASSWORD)

        def step():
            self.screen.press("push button", "Sign in")

        return self.run_case(fault, "sign-in", step, ["/auth/login"],
                             lambda: self.screen.find("push button", "Home", 40),
                             lambda: self.screen.query("push button", "Home") is not None,
                             lambda: self.showing("push button", "Sign in")
                             and self.screen.query("push button", "Home") is None)

    def main_load_case(self, fault, index):
        email = "load%d@example.test" % index
        mark = journeys.sandbox.mark()
        self.signed_in(email)
        time.sleep(3)
        paths = [path for path in self.paths_since(mark) if path not in ("/auth/login", "/account")]
        self.client.stop()

        def step():
            self.start()

        def check():
            self.screen.find("push button", "Home", 40)
            return self.screen.wait_for_text("Your IP:", 20)

        def done():
            return self.screen.query("push button", "Home") is not None and any(
                "Your IP:" in (node.name or "") + self.screen.text_of(node) for node in self.screen.visible_nodes())

        row = self.run_case(fault, "main-area load", step, paths, check, done)
        return row

    def connect_case(self, fault, index):
        self.signed_in("connect%d@example.test" % index)
        self.status("Not connected")
        paths = ["/system/status", "/network/users_stat", "/network/start"]

        def step():
            if self.screen.query("push button", "Disconnect") is not None:
                self.disconnect()
            self.screen.click("push button", "Connect")

        def check():
            self.status("Connected", journeys.CONNECT_TIMEOUT)
            self.disconnect()
            return True

        # A failed health check or connection count ends disconnected.
        return self.run_case(fault, "connect", step, paths, check,
                             lambda: self.screen.query("label", "Status: Connected") is not None,
                             lambda: self.showing("label", "Status: Not connected", 10))

    def top_up_case(self, fault, index):
        self.signed_in("payer%d@example.test" % index)
        self.open_balance()
        self.start_top_up("10")
        links = len(self.home.links())
        self.to_option_step()

        def step():
            self.screen.press("push button", "Replenish")

        def check():
            return self.screen.wait_until(lambda: self.home.links()[links:], "the payment page opened", 30)

        # The top-up's one request, the payment link: when it fails, the option step stays, with no payment page.
        return self.run_case(fault, "top-up", step, ["/payment/fund_balance"], check,
                             lambda: bool(self.home.links()[links:]),
                             lambda: self.showing("heading", "Card") and not self.home.links()[links:]
                             and self.screen.query(None, "Payment") is None)

    def test_faults_at_every_place(self):
        self.require_free_core_ports()
        started = time.monotonic()
        chosen = os.environ.get("VEXIL_FAULT_CASES")  # "fault@place,..." to run a few
        index = 0
        runners = {"sign-in": self.sign_in_case, "main-area load": self.main_load_case,
                   "connect": self.connect_case, "top-up": self.top_up_case}
        for place in PLACES:
            for fault in FAULTS:
                if chosen and "%s@%s" % (fault, place) not in chosen.split(","):
                    continue
                index += 1
                # A home of its own: each case starts from the first run or from its own sign-in.
                self.home = Home(journeys.work, "case-%d" % index)
                try:
                    runners[place](fault, index)
                except Exception as error:
                    results.append({"fault": fault, "place": place, "shown": "setup failed: %s"
                                    % str(error).splitlines()[0][:160], "as_specified": False,
                                    "recovered": False, "hang": False, "crash": False, "seconds": 0.0})
                    print("case: %r" % results[-1], file=sys.stderr, flush=True)
                if self.client is not None:
                    self.client.stop()
                    self.client = None
        print_table(time.monotonic() - started)
        bad = [row for row in results if not (row["as_specified"] and row["recovered"]) or row["hang"]
               or row["crash"]]
        self.assertFalse(bad, "cases not as specified or not recovered: %s"
                         % ["%s@%s" % (row["fault"], row["place"]) for row in bad])


def print_table(seconds):
    out = sys.stderr
    print("\n%-22s %-15s %-9s %-9s %6s  %s" % ("fault", "place", "as spec", "recovered", "time", "what appeared"),
          file=out)
    for row in results:
        print("%-22s %-15s %-9s %-9s %5.0fs  %s" % (row["fault"], row["place"], "yes" if row["as_specified"] else "no",
                                                    "yes" if row["recovered"] else "no", row["seconds"],
                                                    row["shown"] or "(nothing)"), file=out)
    print("faults: %d cases, %d shown as specified, %d recovered, %d hangs, %d crashes, %.0f s"
          % (len(results), sum(r["as_specified"] for r in results), sum(r["recovered"] for r in results),
             sum(r["hang"] for r in results), sum(r["crash"] for r in results), seconds), file=out)


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-faults", FaultJourney)

if __name__ == "__main__":
    unittest.main()
