"""The keyboard alone on the tunnel: Connect and Disconnect on home by Space and by Return, the first auto-connect
question answered Yes, and the "Disconnect VPN?" question of a start without internet while a taken-over
tunnel is up (Escape keeps it, Disconnect ends its cores). Real key presses only; each press that connects
must send exactly one link request, counted at the sandbox.

Run through tests/e2e/run-journeys.sh -- test_keyboard_tunnel (VEXIL_E2E_LANG=ru_RU.UTF-8 for the Russian run).
"""

import time
import unittest

import pyatspi

import test_journeys as journeys
from harness import _role
from test_keyboard import CONTROL_ROLES, SETTLE, KeyboardJourney, identity, t

LINK = ("POST", "/api/network/start")


class TunnelKeyboardJourney(KeyboardJourney):
    def status_is(self, word):
        return self.screen.query("label", t("Status: ", "Статус: ") + word) is not None

    def core_names(self):
        return {each.split()[0].rsplit("/", 1)[-1] for _, each in self.running_cores()}

    def connected(self, what, mark):
        """`what` connected: the status says so, both cores run, and exactly one link request was sent."""
        screen = self.screen
        if not self.soon(lambda: self.status_is(t("Connected", "Подключено")), "%s connecting" % what,
                         journeys.CONNECT_TIMEOUT):
            return False
        self.soon(lambda: {"xray", "sing-box"} <= self.core_names(), "%s starting both cores" % what,
                  journeys.CONNECT_TIMEOUT)
        self.soon(lambda: screen.query("push button", t("Disconnect", "Отключиться")) is not None,
                  "the Disconnect button after %s" % what)
        time.sleep(SETTLE)
        sent = journeys.sandbox.requests(*LINK, since=mark)
        if len(sent) != 1:
            self.finding("%s sent %d link requests, not one: %s" % (what, len(sent), sent))
        return True

    def disconnected(self, what):
        """`what` disconnected: the status says so and stays so, and no core is left."""
        screen = self.screen
        not_connected = t("Not connected", "Не подключено")
        if self.soon(lambda: self.status_is(not_connected), "%s disconnecting" % what, journeys.CONNECT_TIMEOUT):
            self.soon(lambda: not self.running_cores(), "every core ending after %s" % what, 10)
            time.sleep(SETTLE)
            connect = screen.query("push button", t("Connect", "Подключиться"))
            if not self.status_is(not_connected) or connect is None:
                self.finding("one %s did not stay disconnected" % what)

    def focus_stays(self, name, what):
        """The button pressed keeps the focus as it turns into `name`: the keyboard goes on from where it was."""
        self.soon(lambda: identity(self.screen.focused()) == ("push button", name),
                  "the focus staying on the button, now %r, after %s" % (name, what))

    def keyboard_kept(self, what):
        """After a dialog the program opened by itself has closed: the keyboard is not stranded, the focus is on a
        control of the window."""
        screen = self.screen
        if not self.soon(lambda: screen.query("dialog") is None, "the dialog gone after %s" % what):
            return
        self.soon(lambda: screen.focused() is not None and _role(screen.focused()) in CONTROL_ROLES,
                  "the focus on a control after %s" % what)

    def disconnect_question(self):
        """A start without internet while the tunnel is up: the question, with the focus in it."""
        screen = self.start(probe_host="nowhere.invalid")
        title = t("Disconnect VPN?", "Отключить VPN?")
        dialog = screen.find("dialog", title, journeys.START_TIMEOUT)
        self.focus_into(dialog, title)
        self.running_cores()  # taken over: seen, so that tearDown ends them if the journey fails
        return dialog, title

    # -----------------------------------------------------------------------------------------------------

    def test_connect_auto_connect_and_the_disconnect_question_by_keyboard(self):
        self.require_free_core_ports()
        self.findings = []
        screen = self.start()
        self.sign_in_by_keyboard()
        connect, disconnect = t("Connect", "Подключиться"), t("Disconnect", "Отключиться")
        self.soon(lambda: self.status_is(t("Not connected", "Не подключено")), "the home's status line", 10)
        screen.find("push button", t("Germany", "Германия"), 10)  # the servers loaded

        # Connect and Disconnect on home, once by Space and once by Return.
        for key in ("space", "Return"):
            mark = journeys.sandbox.mark()
            self.press_key_on("push button", connect, key, "the home screen")
            if not self.connected("%s on Connect" % key, mark):
                continue
            self.focus_stays(disconnect, "%s on Connect" % key)
            if key == "space":
                self.check_screen("the home screen while connected")
            self.press_key_on("push button", disconnect, key, "the connected home screen")
            self.disconnected("%s on Disconnect" % key)
            self.focus_stays(connect, "%s on Disconnect" % key)
            time.sleep(SETTLE)
            stray = journeys.sandbox.requests(*LINK, since=mark)
            if len(stray) != 1:
                self.finding("%s on Connect, then on Disconnect, sent %d link requests: %s" % (key, len(stray), stray))

        # Automatic connection on, by Space; the next start asks once, and Yes by key connects once.
        settings, auto = t("Settings", "Настройки"), t("Auto-connect", "Автоподключение")
        self.press_key_on("push button", settings, "space", "the sidebar")
        screen.wait_until(lambda: self.selected("push button", settings), "the sidebar entry chosen", 10)
        menu = screen.find("list", t("Menu", "Меню"))
        self.press_key_on("push button", settings, "Return", "the settings menu", inside=menu)
        screen.find("check box", auto)

        def auto_on():
            return screen.find("check box", auto).getState().contains(pyatspi.STATE_CHECKED)

        self.press_key_on("check box", auto, "space", "the settings page")
        self.soon(auto_on, "the auto-connect switch turned on by Space")
        time.sleep(SETTLE)
        self.expect(auto_on(), "one Space on the auto-connect switch did not leave it on")

        screen = self.start()
        question = t("First autoconnection", "Первое автоподключение")
        dialog = screen.find("dialog", question, journeys.START_TIMEOUT)
        mark = journeys.sandbox.mark()
        self.focus_into(dialog, question)
        # It came by itself, not from a key: the ring shows from the first key on.
        self.keys("Tab")
        self.check_screen("the dialog %r" % question, within=dialog)
        self.press_key_on("push button", t("Yes", "Да"), "Return", "the dialog %r" % question, inside=dialog)
        screen.wait_gone("dialog", question, 5)
        self.keyboard_kept("the question answered Yes")
        self.connected("Yes to the first auto-connect question", mark)
        self.expect(screen.query("dialog", question) is None, "the question came back after Yes")

        # The program ends and leaves the tunnel up; the next start finds no internet and asks.
        cores = set(self.running_cores())
        self.client.kill()
        self.expect(set(self.running_cores()) == cores, "the cores did not outlive the killed program")
        dialog, title = self.disconnect_question()
        self.keys("Tab")  # as the first question: the ring shows from the first key on
        self.check_screen("the dialog %r" % title, within=dialog)
        self.keys("Escape")
        screen = self.screen
        screen.wait_gone("dialog", title, 5)
        update = t("Update", "Обновить")
        self.soon(lambda: screen.query("push button", update) is not None,
                  "the retry screen after Escape on %r" % title, 10)
        self.expect(set(self.running_cores()) == cores, "Escape on %r changed the cores: %s, then %s"
                    % (title, cores, self.running_cores()))
        # Its check also tells that the keyboard is not stranded: a Tab brings the focus to Update.
        self.check_screen("the retry screen after Escape")

        # Again, answered Disconnect by key: the cores end, and the check runs again without them.
        self.client.kill()
        dialog, title = self.disconnect_question()
        answer = t("Disconnect VPN", "Отключить VPN")
        self.press_key_on("push button", answer, "space", "the dialog %r" % title, inside=dialog)
        screen = self.screen
        screen.wait_gone("dialog", title, 5)
        self.soon(lambda: not self.running_cores(), "the cores ending after Disconnect on %r" % title,
                  journeys.CONNECT_TIMEOUT)
        self.soon(lambda: screen.query("push button", update) is not None,
                  "the retry screen after Disconnect on %r" % title, 15)
        self.keyboard_kept("Disconnect on %r" % title)
        self.expect(screen.query("dialog", title) is None, "the question came back after Disconnect")
        self.expect(not self.findings, "the keyboard walk found %d fault(s):\n%s" % (
            len(self.findings), "\n".join(self.findings)))


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-keyboard-tunnel", TunnelKeyboardJourney)


if __name__ == "__main__":
    unittest.main()
