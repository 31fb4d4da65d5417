"""User journeys through the real program, driven through its accessibility tree against the sandbox.

Run through tests/e2e/run-journeys.sh, which provides the X server, the D-Bus session and the AT-SPI bus.
"""

import html
import os
import re
import signal
import time
import unittest

import pyatspi

from harness import (Client, Home, PageServer, Sandbox, core_processes, fetch_through_socks, listening_ports,
                     make_run_folder)

HOST = os.environ.get("VEXIL_E2E_HOST", "build/dev/bin/VexilVPN")
SANDBOX = os.environ.get("VEXIL_E2E_SANDBOX", "build/dev/bin/sandbox-backend")

DEMO_EMAIL = "demo@vexil.test"
DEMO_PASSWORD = "Demo-Password-1"
START_TIMEOUT = 40.0
CONNECT_TIMEOUT = 25.0
# The cores' fixed ports: SOCKS for the traffic, and the statistics API.
SOCKS_PORT, API_PORT = 10808, 10085
SOCKS_PROXY = "socks5h://127.0.0.1:%d" % SOCKS_PORT
# The sandbox's free Germany node; its exit sends the traffic on from this address.
GERMANY_EXIT = "127.0.0.4"

work = None
sandbox = None


def setUpModule():
    global work, sandbox
    work = make_run_folder()
    sandbox = Sandbox(SANDBOX, os.path.join(work, "sandbox"))


def tearDownModule():
    if sandbox is not None:
        sandbox.stop()


def journey_module(sandbox_name, journey_class):
    """The module fixtures of another journey file, for `setUpModule, tearDownModule, load_tests = ...`.

    The helpers of Journey work on this module's run folder and sandbox, so the file gets both of its own; and
    it runs only its own journeys, not the ones its class inherits from here."""

    def set_up():
        global work, sandbox
        work = make_run_folder()
        sandbox = Sandbox(SANDBOX, os.path.join(work, sandbox_name))

    def tear_down():
        global sandbox
        if sandbox is not None:
            sandbox.stop()
            sandbox = None

    def load(loader, standard_tests, pattern):
        names = sorted(name for name in vars(journey_class) if name.startswith("test_"))
        return unittest.TestSuite(journey_class(name) for name in names)

    return set_up, tear_down, load


class Journey(unittest.TestCase):
    """One journey: its own home folder, the program started (and restarted) in it."""

    def setUp(self):
        self.home = Home(work, self.id().rsplit(".", 1)[-1])
        self.client = None
        self.cores = {}  # the cores seen running for this journey, by process id

    def tearDown(self):
        if self.client is not None:
            self.client.stop()
        # Cores that outlived their program (a journey that failed while connected, or after a crash) would
        # hold the fixed ports for every later journey.
        for pid, command in self.cores.items():
            if (pid, command) in core_processes(self.core_folder()):
                os.kill(pid, signal.SIGKILL)

    def start(self, probe_host="localhost"):
        if self.client is not None:
            self.client.stop()
        self.client = Client(HOST, self.home, sandbox, probe_host)
        return self.client.screen

    @property
    def screen(self):
        return self.client.screen

    def expect(self, condition, message):
        if not condition:
            self.screen.fail(message)

    def page(self, heading, timeout=20.0):
        """Waits until `heading` is the only heading shown: the previous page has finished leaving."""
        self.screen.find("heading", heading, timeout)
        self.screen.wait_until(
            lambda: [node.name for node in self.screen.find_all("heading")] == [heading],
            "the page %r alone on screen" % heading,
            timeout,
        )

    def through_first_run(self):
        """The greeting and the notifications page, their buttons clicked with the real pointer."""
        self.page("Welcome!", START_TIMEOUT)
        self.screen.click("push button", "Accept")
        self.page("Enable notifications")
        self.screen.click("push button", "Continue")
        self.page("Authorization")

    def fill_sign_in(self, email, password):
        """Each field clicked into (it must take the focus), then filled."""
        self.screen.click_into("Enter your email...")
        self.screen.type_into("Enter your email...", email)
        self.screen.click_into("Enter your password...", role="password text")
        self.screen.type_into("Enter your password...", password, role="password text")

    def sign_in(self, email, password):
        self.fill_sign_in(email, password)
        self.screen.click("push button", "Sign in")
        self.screen.find("push button", "Home")

    @staticmethod
    def core_folder():
        return os.path.dirname(os.path.abspath(HOST))

    def running_cores(self):
        running = core_processes(self.core_folder(), self.client.pid if self.client else None)
        self.cores.update(running)
        return running

    def expect_no_core_left(self, timeout=10.0):
        self.screen.wait_until(lambda: not self.running_cores() and not listening_ports({SOCKS_PORT, API_PORT}),
                               "every core ended and ports %d and %d free" % (SOCKS_PORT, API_PORT), timeout)

    def require_free_core_ports(self):
        """Called first by every journey that runs the cores: timed.py groups journeys by this call."""
        if os.environ.get("VEXIL_E2E_WITHOUT_CORE_PORTS"):
            # This group runs beside others without holding the fixed ports: its cores could meet theirs.
            self.fail("this journey runs the cores, but its group does not hold their fixed ports; timed.py "
                      "puts a journey in the core-ports group when it calls require_free_core_ports")
        busy = listening_ports({SOCKS_PORT, API_PORT})
        if busy:
            self.fail("ports %s are taken before the journey starts: another program's cores hold them; %s"
                      % (sorted(busy), core_processes(self.core_folder())))

    def status(self, word, timeout=20.0):
        return self.screen.find("label", "Status: " + word, timeout)

    def connect_to(self, country):
        """On the home page: choose the country's row, press Connect and wait until connected."""
        screen = self.screen
        self.status("Not connected")
        row = screen.press("push button", country)
        screen.wait_until(lambda: row.getState().contains(pyatspi.STATE_CHECKED), "the %s row selected" % country)
        screen.click("push button", "Connect")
        self.status("Connected", CONNECT_TIMEOUT)
        screen.find("push button", "Disconnect")
        # "Connected" comes with the first report of the proxy core; the tunnel core follows a few seconds later.
        screen.wait_until(lambda: {"xray", "sing-box"} <= {os.path.basename(command.split()[0])
                                                          for _, command in self.running_cores()},
                          "the xray and sing-box cores running", CONNECT_TIMEOUT)

    def expect_traffic_through(self, exit_address):
        page = PageServer(os.urandom(256 * 1024))
        try:
            body = fetch_through_socks(page.url, SOCKS_PROXY)
            self.expect(body == page.body, "the page came through the tunnel damaged: %d bytes of %d"
                        % (len(body), len(page.body)))
            self.expect(page.peers == [exit_address],
                        "the page was asked for from %s, not from the exit %s" % (page.peers, exit_address))
        finally:
            page.stop()

    def disconnect(self):
        self.screen.click("push button", "Disconnect")
        self.status("Not connected", CONNECT_TIMEOUT)
        self.screen.find("push button", "Connect")
        self.expect_no_core_left()

    def agreement_words(self):
        """The first paragraph of the sandbox's English agreement, as plain words."""
        status, reply = sandbox.api("GET", "/blog/private-policy")
        self.assertEqual(status, 200, reply)
        english = [t for t in reply["data"]["translations"] if t.get("language_id") == 1][0]
        paragraph = re.search(r"<p>(.*?)</p>", english["text"], re.S).group(1)
        return " ".join(html.unescape(re.sub(r"<[^>]+>", " ", paragraph)).split()[:6])

    # -----------------------------------------------------------------------------------------------------

    def test_1_first_run_greeting_agreement_notifications(self):
        screen = self.start()
        self.page("Welcome!", START_TIMEOUT)
        screen.find("link", "Privacy Policy")
        with self.subTest("the consent is read out as one sentence, not word by word"):
            screen.find("label", re.compile(r'By clicking "Accept", you confirm that you have fully read, understood, '
                                            r"and agree to all\. Terms of Use and Privacy Policy\."))
            self.expect(not screen.find_all("label", re.compile(r"\s*(By|clicking|confirm|agree|and)\s*")),
                        "the consent's words are labels of their own")
        screen.click("link", "Terms of Use")
        self.page("Terms of Use")
        with self.subTest("the agreement text is readable on the agreement page"):
            screen.wait_for_text(self.agreement_words(), timeout=8)
        screen.click("push button", "Back")
        self.page("Welcome!")
        screen.click("push button", "Accept")
        self.page("Enable notifications")
        screen.click("push button", "Continue")
        self.page("Authorization")
        self.expect(screen.query("link", "Sign up") and screen.query("link", "Reset password"),
                    "the sign-in page lacks its links")

    def test_2_sign_in_errors(self):
        screen = self.start()
        self.through_first_run()

        mark = sandbox.mark()
        screen.click("push button", "Sign in")
        screen.wait_until(lambda: len(screen.find_all("alert", "Field is empty")) == 2,
                          "the error \"Field is empty\" at both empty fields")
        time.sleep(1)
        self.expect(not sandbox.requests("POST", "/api/auth/login", mark),
                    "empty fields still sent a sign-in request: %s" % sandbox.requests("POST", "/api/auth/login", mark))

        sandbox.register("locked@example.test", "Locked-Password-1", approved=True, locked=True)
        sandbox.register("waiting@example.test", "Waiting-Password-1")
        cases = [
            ("wrong password", DEMO_EMAIL, "Not-The-Password-1", "alert", "Incorrect username or password."),
            ("locked account", "locked@example.test", "Locked-Password-1", "alert",
             "Your account has been locked. Please contact support."),
            ("e-mail not confirmed", "waiting@example.test", "Waiting-Password-1", "dialog", "Account not activated"),
        ]
        for case, email, password, role, message in cases:
            with self.subTest(case):
                mark = sandbox.mark()
                self.fill_sign_in(email, password)
                screen.press("push button", "Sign in")
                screen.find(role, message)
                self.expect(sandbox.requests("POST", "/api/auth/login", mark), "no sign-in request reached the backend")
                self.expect(screen.query("push button", "Home") is None, "signed in despite %s" % case)
                if role == "dialog":
                    screen.press_node(screen.find("push button", "OK"), "the dialog's OK")
                    screen.wait_gone("dialog", message)

    def test_3_sign_in_survives_a_restart_and_leaves_no_secret_in_the_home(self):
        screen = self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        with self.subTest("the home page tells the caller's address"):
            screen.wait_for_text("Your IP: 127.0.0.1", timeout=10)

        screen = self.start()
        seen = []

        def signed_in_without_sign_in_page():
            headings = [node.name for node in screen.find_all("heading")]
            if "Authorization" in headings or "Welcome!" in headings:
                seen.extend(headings)
            return screen.query("push button", "Home") is not None

        screen.wait_until(signed_in_without_sign_in_page, "the signed-in area after the restart", START_TIMEOUT)
        self.expect(not seen, "the restart showed %s before the signed-in area" % seen)

        self.client.stop()
        self.expect(self.home.files_containing(DEMO_EMAIL), "the sign-in was not stored under the journey's home")
        self.expect(not self.home.files_containing(DEMO_PASSWORD),
                    "the password is stored in clear text in %s" % self.home.files_containing(DEMO_PASSWORD))
        self.expect(not self.home.files_containing("eyJ"),
                    "a clear-text token (\"eyJ...\") is stored in %s" % self.home.files_containing("eyJ"))
        for run, output in enumerate(self.home.program_outputs(), 1):
            self.expect(DEMO_PASSWORD not in output, "the password reached the program's output (run %d)" % run)
            self.expect(not re.search(r"eyJ[\w-]+\.eyJ", output), "a token reached the program's output (run %d)" % run)

    def test_4_registration_confirmed_by_link(self):
        email = "newcomer@example.test"
        screen = self.start()
        self.through_first_run()
        screen.click("link", "Sign up")
        self.page("Registration")
        screen.click_into("Enter your email...")
        screen.type_into("Enter your email...", email)
        screen.type_into("Enter your password...", "Newcomer-Password-1", role="password text")
        screen.type_into("Repeat the password...", "Newcomer-Password-1", role="password text")
        screen.press("push button", "Referral code")
        screen.find("text", "Code")
        screen.click("push button", "Sign up")
        screen.find("dialog", "Check your email!")

        status, reply = sandbox.get(sandbox.confirmation_link(email))
        self.assertEqual(status, 200, "the sandbox's confirmation link answered %d: %s" % (status, reply))
        screen.press("push button", "Check confirmation")
        screen.find("push button", "Home")
        welcome = screen.find("dialog", None)
        self.expect(email in welcome.name, "the welcome dialog does not name %s" % email)
        screen.press("push button", "Got it")
        screen.wait_gone("push button", "Got it")
        self.expect(screen.query("push button", "Home"), "the signed-in area went away with the welcome dialog")

    def test_5_log_out_keeps_the_email(self):
        screen = self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        # The sidebar, the menu and the dialog take real clicks too.
        screen.click("push button", "Personal account")
        for entry in ("Balance", "Referral program", "Account"):
            screen.find("push button", entry)
        screen.click("push button", "Log out")
        screen.find("dialog", "Logout!")
        screen.click("push button", "Yes")
        self.page("Authorization")
        field = screen.find("text", "Enter your email...")
        self.expect(screen.text_of(field) == DEMO_EMAIL,
                    "the e-mail field holds %r after signing out" % screen.text_of(field))

        # Signed out for good: the next start asks for the sign-in again.
        screen = self.start()
        self.page("Authorization", START_TIMEOUT)

    def test_6_password_reset_countdown(self):
        screen = self.start()
        self.through_first_run()
        screen.press("link", "Reset password")
        self.page("Password reset")
        screen.type_into("Enter your email...", DEMO_EMAIL)
        mark = sandbox.mark()
        screen.press("push button", "Reset password")
        screen.find("dialog", "Check your email!")
        self.expect(sandbox.requests("POST", "/api/auth/reset_password", mark), "no reset request reached the backend")
        screen.press("push button", "Ok")
        screen.wait_gone("dialog", "Check your email!")

        countdown = re.compile(r"Send again in (\d+) sec")
        button = screen.find("push button", countdown)
        first = int(countdown.fullmatch(button.name).group(1))
        self.expect(first <= 59, "the countdown starts at %d" % first)
        mark = sandbox.mark()
        screen.press_node(button, "the countdown button")
        time.sleep(1.5)
        self.expect(not sandbox.requests("POST", "/api/auth/reset_password", mark),
                    "pressing the button during the countdown sent another reset request")
        self.expect(screen.query("dialog", "Check your email!") is None, "pressing the countdown opened the dialog")
        later = screen.find("push button", countdown)
        self.expect(int(countdown.fullmatch(later.name).group(1)) < first,
                    "the countdown does not count: %r, then %r" % (button.name, later.name))

        screen.press("link", "Sign in")
        self.page("Authorization")
        screen.press("link", "Reset password")
        self.page("Password reset")
        screen.find("push button", "Reset password")
        self.expect(screen.query("push button", countdown) is None, "the countdown is still shown")

    def test_7_failing_internet_check_offers_retry(self):
        screen = self.start(probe_host="nowhere.invalid")
        self.through_first_run_into_retry()
        # Agreement accepted: a new start goes straight to the check, which fails again.
        screen = self.start(probe_host="nowhere.invalid")
        for attempt in (1, 2):
            update = screen.find("push button", "Update", START_TIMEOUT)
            screen.press_node(update, "Update")
            # The button hides while the retry runs; past the resolver's time limit it must be back.
            time.sleep(6)
            screen.find("push button", "Update", 5)
            self.expect(screen.query("heading", "Authorization") is None, "the sign-in page opened without internet")

    def through_first_run_into_retry(self):
        self.page("Welcome!", START_TIMEOUT)
        self.screen.press("push button", "Accept")
        self.page("Enable notifications")
        self.screen.press("push button", "Continue")
        self.screen.find("push button", "Update")
        self.expect(self.screen.query("heading", "Authorization") is None, "the sign-in page opened without internet")

    def test_8_online_chat_opens_the_site_only_on_ok(self):
        screen = self.start()
        self.through_first_run()
        title = "You are being redirected to the website!"
        screen.press("link", "24/7 online chat")
        screen.find("dialog", title)
        screen.press("push button", "Cancel")
        screen.wait_gone("dialog", title)
        time.sleep(1)
        self.expect(self.home.links() == [], "Cancel opened %s" % self.home.links())

        screen.press("link", "24/7 online chat")
        screen.find("dialog", title)
        screen.press("push button", "Ok")
        screen.wait_gone("dialog", title)
        links = screen.wait_until(self.home.links, "a link opened in the browser", 10)
        self.expect(len(links) == 1 and re.fullmatch(r"https://[^/\s]+/?", links[0]),
                    "Ok opened %s instead of the product's web site" % links)

    def test_9_connect_carries_traffic_and_disconnect_leaves_no_core(self):
        self.require_free_core_ports()
        screen = self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        self.status("Not connected")
        screen.find("label", "Your IP: 127.0.0.1")

        self.connect_to("Germany")
        with self.subTest("the exit line names the exit"):
            screen.find("label", "Your IP: " + GERMANY_EXIT)
            screen.find("label", "Germany")
            screen.find("image", "DE")
        with self.subTest("a page fetched through the tunnel arrives whole, from the exit's address"):
            self.expect_traffic_through(GERMANY_EXIT)

        self.disconnect()
        screen.find("label", "Your IP: 127.0.0.1")

    def test_10_search_narrows_the_server_list(self):
        screen = self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        screen.find("push button", "Germany")
        screen.find("push button", "Finland")
        cases = [
            ("a part of a name", "Fin", ["Finland"], ["Germany", "Netherlands"]),
            ("lower case matches", "germ", ["Germany"], ["Finland"]),
            ("cleared", "", ["Finland", "Germany", "Netherlands"], []),
        ]
        for case, text, shown, hidden in cases:
            with self.subTest(case):
                screen.type_into("Search", text)

                def settled():
                    names = {node.name for node in screen.find_all("push button")}
                    return set(shown) <= names and not names & set(hidden)

                screen.wait_until(settled, "rows %s shown and %s hidden for %r" % (shown, hidden, text))

    def test_11_favourite_survives_a_restart(self):
        email, password = "favourites@example.test", "Favourites-Password-1"
        sandbox.register(email, password, approved=True)
        screen = self.start()
        self.through_first_run()
        self.sign_in(email, password)
        row = screen.find("push button", "Germany")
        screen.press_node(screen.find_in(row, "push button", "Add to favorites"), "Germany's heart")
        screen.find_in(row, "push button", "Remove from favorites")

        screen = self.start()
        screen.press("page tab", "Favorites", START_TIMEOUT)
        row = screen.find("push button", "Germany")
        heart = screen.find_in(row, "push button", "Remove from favorites")
        self.expect(not screen.query("push button", "Netherlands"), "the Favorites tab shows a server never chosen")
        self.expect(not screen.query("text", "Search"), "the Favorites tab shows the search field")

        screen.press_node(heart, "Germany's heart")
        screen.wait_gone("push button", "Germany")
        screen.find("label", "Empty")

    def test_12_cores_of_a_crashed_program_are_taken_over(self):
        self.require_free_core_ports()
        screen = self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        self.connect_to("Germany")
        before = self.running_cores()

        self.client.kill()
        self.expect(set(core_processes(self.core_folder())) == set(before),
                    "the cores did not outlive the program: %s, then %s" % (before, core_processes(self.core_folder())))

        screen = self.start()
        self.status("Connected", START_TIMEOUT)
        screen.find("push button", "Disconnect")
        self.expect(set(core_processes(self.core_folder())) == set(before),
                    "the cores were started anew rather than taken over: %s, then %s"
                    % (before, core_processes(self.core_folder())))
        with self.subTest("the taken-over tunnel still carries traffic"):
            self.expect_traffic_through(GERMANY_EXIT)

        self.disconnect()
        self.expect(not core_processes(self.core_folder()), "a taken-over core is left running")


    def open_account_page(self):
        self.screen.press("push button", "Personal account")
        self.screen.press("push button", "Account")
        return self.screen.find("label", "Your username")

    def test_13_password_change_then_only_the_new_one_signs_in(self):
        email, old, new = "changer@example.test", "Changer-Password-1", "Changed-Password-2"
        sandbox.register(email, old, approved=True)
        screen = self.start()
        self.through_first_run()
        self.sign_in(email, old)
        self.open_account_page()
        screen.find("label", email)
        screen.press("push button", "Change password")
        self.page("Account")
        apply = screen.find("push button", "Apply")
        self.expect(apply.description == "Unavailable", "\"Apply\" is available with empty fields")

        with self.subTest("a wrong current password is refused before anything is sent"):
            mark = sandbox.mark()
            screen.type_into("Current password", "Wrong-Password-9", role="password text")
            screen.type_into("New password", new, role="password text")
            screen.type_into("Confirm new password", new, role="password text")
            screen.wait_until(lambda: apply.description != "Unavailable", "\"Apply\" available")
            screen.press_node(apply, "Apply")
            screen.find("alert", "Incorrect current password")
            self.expect(not sandbox.requests("PATCH", "/api/account/", mark), "the wrong password was sent")
            field = screen.find("password text", "New password")
            self.expect(len(screen.text_of(field)) == len(new), "the fields were emptied after a refusal")

        screen.type_into("Current password", old, role="password text")
        screen.press_node(apply, "Apply")
        screen.find("alert", "Password changed")
        screen.wait_until(lambda: not screen.text_of(screen.find("password text", "Current password")),
                          "the fields emptied after the change")

        screen.press("push button", "Back")
        screen.find("label", "Your username")
        screen.press("push button", "Log out")
        screen.press("push button", "Yes")
        self.page("Authorization")
        self.fill_sign_in(email, old)
        screen.press("push button", "Sign in")
        screen.find("alert", "Incorrect username or password.")
        self.sign_in(email, new)

        with self.subTest("a rename on the backend shows at the next load"):
            sandbox.set_account(email, rename="Renamed Changer")
            screen = self.start()
            screen.find("push button", "Home", START_TIMEOUT)
            self.open_account_page()
            screen.find("label", "Renamed Changer")

    def test_14_account_deletion_is_confirmed_and_final(self):
        email, password = "leaver@example.test", "Leaver-Password-1"
        sandbox.register(email, password, approved=True)
        screen = self.start()
        self.through_first_run()
        self.sign_in(email, password)
        self.open_account_page()

        screen.press("push button", "Delete account")
        screen.find("dialog", "Attention!")
        screen.press("push button", "No")
        screen.wait_gone("dialog", "Attention!")
        self.expect(screen.query("label", "Your username"), "\"No\" left the account page")

        screen.press("push button", "Delete account")
        screen.find("dialog", "Attention!")
        screen.press("push button", "Yes")
        self.page("Authorization")
        self.fill_sign_in(email, password)
        screen.press("push button", "Sign in")
        screen.find("alert", "Incorrect username or password.")

        screen = self.start()
        self.page("Authorization", START_TIMEOUT)

    def test_15_the_pointer_focuses_fields_and_a_click_elsewhere_takes_the_focus(self):
        screen = self.start()
        self.through_first_run()
        email = screen.click_into("Enter your email...")
        password = screen.find("password text", "Enter your password...")
        self.expect(not password.getState().contains(pyatspi.STATE_FOCUSED), "both fields hold the focus")
        with self.subTest("a click on the page outside the field"):
            screen.click("heading", "Authorization")
            screen.wait_until(lambda: not email.getState().contains(pyatspi.STATE_FOCUSED),
                              "the e-mail field giving up the focus after a click elsewhere", 5)
        with self.subTest("a click into the other field moves the focus there"):
            screen.click_into("Enter your email...")
            screen.click_into("Enter your password...", role="password text")
            self.expect(not email.getState().contains(pyatspi.STATE_FOCUSED), "the e-mail field kept the focus")
        with self.subTest("a click on a link opens its page"):
            screen.click("link", "Sign up")
            self.page("Registration")
            screen.click("link", "Sign in")
            self.page("Authorization")

    def test_16_sign_in_sends_one_request_per_press_of_any_kind(self):
        screen = self.start()
        self.through_first_run()
        self.fill_sign_in(DEMO_EMAIL, "Not-The-Password-1")
        mark = sandbox.mark()
        ways = screen.acts_once("\"Sign in\"", lambda: screen.find("push button", "Sign in"),
                                lambda: len(sandbox.requests("POST", "/api/auth/login", mark)),
                                undo=lambda: screen.find("alert", "Incorrect username or password."))
        self.expect(len(ways) >= 4, "\"Sign in\" was tried in only %s" % ways)
        with self.subTest("a click sends one request too"):
            before = len(sandbox.requests("POST", "/api/auth/login", mark))
            screen.click("push button", "Sign in")
            screen.wait_until(lambda: len(sandbox.requests("POST", "/api/auth/login", mark)) > before,
                              "a sign-in request after the click")
            time.sleep(1)
            self.expect(len(sandbox.requests("POST", "/api/auth/login", mark)) == before + 1,
                        "one click sent %d requests" % (len(sandbox.requests("POST", "/api/auth/login", mark)) - before))

    def test_17_no_node_of_the_tree_carries_a_typed_password(self):
        secret = "Secret-Typed-42"
        screen = self.start()
        self.through_first_run()
        screen.type_into("Enter your email...", DEMO_EMAIL)
        screen.type_into("Enter your password...", secret, role="password text")
        screen.expect_secret_nowhere(secret)
        with self.subTest("shown by the eye, the password is on screen, and still only in its own field"):
            screen.press("push button", "Show password")
            screen.find("push button", "Hide password")
            screen.expect_secret_nowhere(secret, allowed=("Enter your password...",))
            screen.press("push button", "Hide password")
        with self.subTest("the registration's two password fields"):
            screen.click("link", "Sign up")
            self.page("Registration")
            screen.type_into("Enter your password...", secret, role="password text")
            screen.type_into("Repeat the password...", secret, role="password text")
            screen.expect_secret_nowhere(secret)


if __name__ == "__main__":
    unittest.main()
