"""The keyboard alone: every screen from the real start, reached and used with Tab, Shift+Tab, Space, Enter and
Escape (real key presses through the X server; no pointer, no accessibility actions). On each screen the focus
must be visible (a control holds AT-SPI's focused state, it moves with Tab and back with Shift+Tab, and the
pixels around the focused control change when the focus leaves it: its ring), every pressable or editable
control must be reached by Tab, and the controls pressed must do what they promise.

Run through tests/e2e/run-journeys.sh -- test_keyboard (VEXIL_E2E_LANG=ru_RU.UTF-8 for the Russian run). Every
finding is told as it comes and the walk goes on to the other screens; any finding fails it at the end.
"""

import collections
import os
import re
import subprocess
import sys
import time
import unittest

import pyatspi

import test_journeys as journeys
from harness import _role, pixels_differing, screen_pixels

# What a person can press or fill in: each must be reachable by Tab.
CONTROL_ROLES = ("push button", "toggle button", "check box", "radio button", "link", "text", "password text",
                 "page tab", "combo box", "menu item")
# More Tab presses than any screen has controls: a cycle longer than this never comes back.
MAX_TABS = 90
# Pixels that must change around a control when the focus leaves it, for its ring to count as drawn.
RING_PIXELS = 12

# After an effect has shown, how long a second (doubled) effect of the same press gets to show too.
SETTLE = 1.0

RUSSIAN = os.environ.get("VEXIL_E2E_LANG", "").startswith("ru")


def t(english, russian):
    """The name in the journey's interface language."""
    return russian if RUSSIAN else english


def identity(node):
    return (_role(node), node.name or "") if node is not None else None


def contains(outer, inner):
    """Whether `inner` is `outer` or lies below it in the accessibility tree."""
    node = inner
    for _ in range(64):
        if node is None:
            return False
        if node == outer:
            return True
        node = node.parent
    return False


def _box(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x, extents.y, extents.width, extents.height


def _children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def _visible_below(node):
    stack = [node]
    while stack:
        for child in _children(stack.pop()):
            if child.getState().contains(pyatspi.STATE_SHOWING):
                yield child
                stack.append(child)


def _screen_size():
    """The X screen's size in pixels, from the desktop's extents."""
    extents = pyatspi.Registry.getDesktop(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.width, extents.height


def _crop(pixels, width, height, x, y, w, h):
    """The rectangle of a whole-screen capture, clipped to the screen as screen_pixels clips it."""
    left, top, right, bottom = max(0, x), max(0, y), min(x + w, width), min(y + h, height)
    if right <= left or bottom <= top:
        return b""
    return b"".join(pixels[(line * width + left) * 4:(line * width + right) * 4] for line in range(top, bottom))


def _differing_outside(first, second, box, other, margin=4):
    """Pixels differing between two captures of `box` grown by `margin` (as Screen.pixels_around takes them),
    leaving out those within the `other` box grown by the same margin. When the other box covers the whole
    capture, nothing is left out."""
    width, height = _screen_size()
    x, y, w, h = box
    left, top = max(0, x - margin), max(0, y - margin)
    right, bottom = min(x + w + margin, width), min(y + h + margin, height)
    if len(first) != len(second) or len(first) != 4 * max(0, right - left) * max(0, bottom - top):
        return pixels_differing(first, second)
    ox, oy, ow, oh = other
    o_left, o_top, o_right, o_bottom = ox - margin, oy - margin, ox + ow + margin, oy + oh + margin
    if o_left <= left and o_top <= top and o_right >= right and o_bottom >= bottom:
        return pixels_differing(first, second)
    count, stride = 0, right - left
    for line in range(top, bottom):
        inside_rows = o_top <= line < o_bottom
        base = (line - top) * stride
        for column in range(left, right):
            if inside_rows and o_left <= column < o_right:
                continue
            index = 4 * (base + column - left)
            if first[index:index + 3] != second[index:index + 3]:
                count += 1
    return count


def _showing_buttons_below(node):
    stack, found = [node], []
    while stack:
        for child in _children(stack.pop()):
            if _role(child) == "push button" and child.getState().contains(pyatspi.STATE_SHOWING):
                found.append(child)
            stack.append(child)
    return found


class KeyboardJourney(journeys.Journey):
    def keys(self, *names):
        self.screen.key(*names)

    def type_into(self, role, name, text, where):
        """Tab to the field of that role and name and type `text` into it; a field Tab does not reach gets
        nothing typed (a password typed into whatever holds the focus could end in a plain field and the log).
        Returns the field, or None."""
        field = self.reach(role, name, where)
        if field is None:
            return None
        self.type_text(text)
        if role == "text":
            self.soon(lambda: self.screen.text_of(field) == text, "the text typed into %r" % name)
        return field

    def type_text(self, text):
        """Typed key by key into the focused field, as a person types."""
        result = subprocess.run(["xdotool", "type", "--delay", "20", text], capture_output=True, text=True)
        if result.returncode != 0:
            self.screen.fail("xdotool type failed: %s" % result.stderr.strip())

    def controls(self, below=None):
        """The showing, enabled controls a person can press or fill in (below `below`, when given), as (role, name).
        Qt 6.4 tells no disabled state for a Qt Quick item: a disabled control says it in its description."""
        found, unavailable = [], t("Unavailable", "Недоступно")
        nodes = self.screen.visible_nodes() if below is None else list(_visible_below(below))
        for node in nodes:
            try:
                if (_role(node) in CONTROL_ROLES and node.getState().contains(pyatspi.STATE_ENABLED)
                        and (node.description or "") != unavailable):
                    found.append(identity(node))
            except Exception:
                continue
        return found

    def tab_cycle(self, where, within=None):
        """Tab from the focus until it comes back to where it started: the controls in Tab order, and those that
        drew nothing around themselves while focused (no ring). The only control of a screen or of a modal dialog
        (`within`) that holds the focus from its opening must keep it on Tab and Shift+Tab; its ring cannot be
        seen by keys alone there, as the focus never leaves it."""
        screen = self.screen
        start, arrival_ring = screen.focused(), None
        if start is not None and _role(start) in CONTROL_ROLES and self.controls(within) == [identity(start)]:
            for backwards in (False, True):
                after = screen.tab(backwards=backwards)
                if identity(after) != identity(start) or (within is not None and not contains(within, after)):
                    self.finding("%s: %s from its only control %s went to %s" % (
                        where, "Shift+Tab" if backwards else "Tab", identity(start), identity(after)))
            return [identity(start)], []
        if start is None or _role(start) not in CONTROL_ROLES:
            # Nothing holds the focus, or the page itself does (a page takes it as it opens, and About us has no
            # control to hand it to): the first Tab brings it to the first control. The screen before that Tab
            # is where the control stood without the focus, for a screen whose only control never loses it.
            width, height = _screen_size()
            unfocused = screen_pixels(0, 0, width, height)
            first = screen.tab()
            if first is None or _role(first) not in CONTROL_ROLES:
                if self.controls():
                    self.finding("%s: no control takes the keyboard focus on Tab" % where)
                return [], []
            x, y, w, h = _box(first)
            margin = 4
            arrival_ring = pixels_differing(_crop(unfocused, width, height, x - margin, y - margin, w + 2 * margin,
                                                  h + 2 * margin), screen.pixels_around(first, margin)) >= RING_PIXELS
            start = first
        order, no_ring, second_box = [identity(start)], [], None
        # Two controls may share a name (a contact card and the menu entry "About us", the hearts): the cycle is
        # round when the start comes again in its own place, or when every control of its name has been passed.
        start_box, named_alike = _box(start), collections.Counter(self.controls(within))[identity(start)]
        current = start
        for _ in range(MAX_TABS):
            extents = current.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            focused_pixels = screen.pixels_around(current)
            following = screen.tab()
            if following is None:
                self.finding("%s: Tab from %s left no control focused" % (where, identity(current)))
                return order, no_ring
            if identity(following) == identity(current) and _box(following) == _box(current):
                # The screen's only control: Tab keeps the focus on it, so its ring is the one seen as it came.
                if len(order) == 1 and arrival_ring is not None:
                    if not arrival_ring:
                        no_ring.append(identity(current))
                    break
                self.finding("%s: Tab from %s left the focus where it was" % (where, identity(current)))
                return order, no_ring
            # Only a control that stayed in place is compared: the page may have scrolled to the next one. The
            # next control's own ring, drawn where the two sit close, is no sign of this one's.
            after = current.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if (after.x, after.y, after.width, after.height) == (extents.x, extents.y, extents.width, extents.height):
                if _differing_outside(focused_pixels, screen.pixels_around(current), _box(current),
                                      _box(following)) < RING_PIXELS:
                    no_ring.append(identity(current))
            if identity(following) == order[0] and (_box(following) == start_box
                                                    or order.count(order[0]) >= named_alike):
                break
            if len(order) > 2 and identity(following) == order[1] and _box(following) == second_box:
                # Round again without the first stop: it took the focus once and is skipped since.
                self.finding("%s: %s took the focus once and Tab skips it since" % (where, order[0]))
                order.pop(0)
                break
            if len(order) == 1:
                second_box = _box(following)
            order.append(identity(following))
            current = following
        else:
            self.finding("%s: Tab did not come back to %s within %d presses: %s" % (where, order[0], MAX_TABS, order))
        return order, no_ring

    def finding(self, message):
        """A fault of a screen, told at once and gathered: the walk goes on to the other screens."""
        print("keyboard: " + message, file=sys.stderr, flush=True)
        self.findings.append(message)

    def soon(self, condition, description, timeout=5):
        """A promised effect of a key: when it does not come, a finding, and the walk goes on."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() >= deadline:
                self.finding("%s did not happen within %g s" % (description, timeout))
                return False
            time.sleep(0.15)
        return True

    def check_screen(self, where, within=None):
        """Focus visible, moving with Tab and back with Shift+Tab; every control reachable by Tab. With `within`
        (a modal dialog), Tab must stay inside it and reach every control of it."""
        screen = self.screen
        time.sleep(0.5)  # the page's entrance
        order, no_ring = self.tab_cycle(where, within)
        print("keyboard: %s: Tab order %s" % (where, order), file=sys.stderr, flush=True)
        reachable = self.controls(within)
        # Counted, not only named: every heart is "Add to favorites", and each must be reached.
        missing = list((collections.Counter(reachable) - collections.Counter(order)).elements())
        if missing:
            self.finding("%s: controls Tab never reaches: %s (Tab order: %s)" % (where, missing, order))
        if within is not None:
            outside = [each for each in order if each not in reachable]
            if outside:
                self.finding("%s: Tab reaches %s behind it (Tab order: %s)" % (where, outside, order))
        if len(order) > 1:
            back = screen.tab(backwards=True)
            if identity(back) != order[-1]:
                self.finding("%s: Shift+Tab from %s went to %s, not %s" % (where, order[0], identity(back), order[-1]))
            self.keys("Tab")
        if no_ring:
            self.finding("%s: no focus ring drawn around %s" % (where, no_ring))
        return order

    def reach(self, role, name, where, inside=None):
        """Tab until the control of that role and name (within the extents of `inside`, when given) holds the
        focus; returns it."""
        screen = self.screen
        area = inside.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if inside is not None else None

        def within(node):
            if area is None:
                return True
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return area.x <= box.x < area.x + area.width and area.y <= box.y < area.y + area.height

        node = screen.focused()
        for _ in range(MAX_TABS):
            if identity(node) == (role, name) and within(node):
                return node
            node = screen.tab()
        self.finding("%s: Tab never reached the %s %r" % (where, role, name))
        return None

    def press_key_on(self, role, name, key, where, inside=None):
        """Tab to the control and press `key` on it. One that Tab cannot reach is a finding, pressed through its
        accessibility action instead, so that the walk goes on to the screens behind it."""
        node = self.reach(role, name, where, inside)
        if node is None:
            node = self.screen.find_in(inside, role, name) if inside is not None else self.screen.find(role, name)
            self.screen.press_node(node, "the %s %r" % (role, name))
            return node
        self.keys(key)
        return node

    def sent_once(self, method, path, mark, what, timeout=10):
        """The press of `what` sent exactly one `method path` request (`path` a pattern of the whole path) to the
        sandbox after `mark`, and nothing more followed within SETTLE."""
        pattern = re.compile(r"^%s %s -> " % (re.escape(method), path))

        def sent():
            return [line for line in journeys.sandbox.output(mark) if pattern.match(line)]

        if self.soon(sent, "%s sending %s %s" % (what, method, path), timeout):
            time.sleep(SETTLE)
            if len(sent()) != 1:
                self.finding("%s sent %d %s %s requests, not one: %s" % (what, len(sent()), method, path, sent()))

    def stays(self, condition, description):
        """A state a press reached must still hold a moment later (no second effect undoing it)."""
        time.sleep(SETTLE)
        if not condition():
            self.finding(description)

    def focus_into(self, dialog, title):
        self.soon(lambda: contains(dialog, self.screen.focused()), "the focus moving into the dialog %r" % title)

    def through_first_run_by_keyboard(self):
        """The greeting accepted by Space and the notifications request by Return: the sign-in page."""
        screen = self.screen
        accept, proceed = t("Accept", "Принять"), t("Continue", "Продолжить")
        screen.find("push button", accept, journeys.START_TIMEOUT)
        time.sleep(1)
        self.press_key_on("push button", accept, "space", "the greeting")
        screen.find("push button", proceed, journeys.START_TIMEOUT)
        self.press_key_on("push button", proceed, "Return", "the notifications request")
        screen.find("text", t("Enter your email...", "Введите почту..."))

    def sign_in_by_keyboard(self, email=journeys.DEMO_EMAIL, password=journeys.DEMO_PASSWORD):
        """From the start through the first run, the account typed in and signed in by Return: one request."""
        screen = self.screen
        self.through_first_run_by_keyboard()
        self.type_into("text", t("Enter your email...", "Введите почту..."), email, "the sign-in page")
        self.type_into("password text", t("Enter your password...", "Введите пароль..."), password,
                       "the sign-in page")
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", t("Sign in", "Войти"), "Return", "the sign-in page")
        screen.find("push button", t("Home", "Главная"), journeys.START_TIMEOUT)
        self.sent_once("POST", "/api/auth/login", mark, "Return on the sign-in button")
        time.sleep(1)  # the servers and the user load

    def open_block(self, name, key="space"):
        """A sidebar entry chosen by `key`."""
        self.press_key_on("push button", name, key, "the sidebar")
        self.screen.wait_until(lambda: self.selected("push button", name),
                               "the sidebar entry %r chosen by %s" % (name, key), 10)
        time.sleep(0.8)

    def open_menu_entry(self, name):
        """An entry of the settings menu chosen by Return."""
        menu = self.screen.find("list", t("Menu", "Меню"))
        self.press_key_on("push button", name, "Return", "the settings menu", inside=menu)
        self.screen.wait_until(lambda: self.selected("push button", name, menu),
                               "the menu entry %r chosen by Return" % name, 10)
        time.sleep(0.8)

    def back_once(self, key, where, previous, left):
        """One press of Back by `key` returns to the page before: `previous` (role, name) shows again and `left`
        (role, name), the page's own control, is gone; neither two pages back nor none."""
        screen = self.screen
        self.back_until(key, where, lambda: screen.query(*previous) is not None and screen.query(*left) is None,
                        "the page with %s" % (previous,))

    def back_until(self, key, where, returned, what):
        """One press of Back by `key` makes `returned()` true, and it stays so."""
        self.press_key_on("push button", t("Back", "Назад"), key, where)
        if self.soon(returned, "%s: Back by %s returning to %s" % (where, key, what), 10):
            self.stays(returned, "%s: one Back by %s did not stay on %s" % (where, key, what))

    def selected(self, role, name, below=None):
        node = self.screen.find_in(below, role, name) if below is not None else self.screen.find(role, name)
        return node.getState().contains(pyatspi.STATE_SELECTED)

    def test_every_screen_by_keyboard_alone(self):
        self.findings = []
        screen = self.start()
        back, accept = t("Back", "Назад"), t("Accept", "Принять")
        screen.find("push button", accept, journeys.START_TIMEOUT)
        time.sleep(1)

        # the greeting and the terms.
        self.check_screen("the greeting")
        self.press_key_on("link", t("Terms of Use", "Условия использования"), "Return", "the greeting")
        screen.find("push button", back)
        self.check_screen("the terms of use")
        self.back_once("space", "the terms of use", ("push button", accept), ("push button", back))
        self.press_key_on("push button", accept, "space", "the greeting")

        # the notifications request.
        proceed = t("Continue", "Продолжить")
        screen.find("push button", proceed)
        self.check_screen("the notifications request")
        self.press_key_on("push button", proceed, "Return", "the notifications request")

        email, password = t("Enter your email...", "Введите почту..."), t("Enter your password...", "Введите пароль...")
        sign_in = t("Sign in", "Войти")
        # sign-in, registration and password reset.
        screen.find("text", email)
        self.check_screen("the sign-in page")
        self.press_key_on("link", t("Sign up", "Регистрация"), "Return", "the sign-in page")
        screen.wait_until(lambda: len(screen.find_all("password text")) == 2, "the registration page", 10)
        self.check_screen("the registration page")
        self.press_key_on("link", sign_in, "Return", "the registration page")
        screen.wait_until(lambda: len(screen.find_all("password text")) == 1, "the sign-in page again", 10)
        self.press_key_on("link", t("Reset password", "Восстановить пароль"), "Return", "the sign-in page")
        screen.wait_gone("password text", password)
        self.check_screen("the password reset page")
        self.press_key_on("link", sign_in, "Return", "the password reset page")
        screen.find("password text", password)

        # signing in by keyboard.
        self.type_into("text", email, journeys.DEMO_EMAIL, "the sign-in page")
        self.type_into("password text", password, journeys.DEMO_PASSWORD, "the sign-in page")
        # With a password typed its eye shows: a control of its own.
        self.check_screen("the sign-in page with a password typed")
        mark = journeys.sandbox.mark()
        self.press_key_on("push button", sign_in, "Return", "the sign-in page")
        screen.find("push button", t("Home", "Главная"), journeys.START_TIMEOUT)
        self.sent_once("POST", "/api/auth/login", mark, "Return on %r" % sign_in)
        time.sleep(2)  # the servers and the user load

        # home and the server list.
        self.check_screen("the home screen")
        other = next((node.name for node in screen.find_all("page tab")
                      if not node.getState().contains(pyatspi.STATE_SELECTED)), None)
        if other is not None:
            self.press_key_on("page tab", other, "space", "the server list")
            self.soon(lambda: self.selected("page tab", other), "the server tab %r chosen by Space" % other)

        open_block, open_menu_entry = self.open_block, self.open_menu_entry
        settings = t("Settings", "Настройки")
        # the settings menu and every page of it.
        open_block(settings)
        entries = [node.name for node in _showing_buttons_below(screen.find("list", t("Menu", "Меню")))]
        self.expect(len(entries) >= 3, "the settings menu shows only %s" % entries)
        # The entry open at first comes last, when another is chosen: a Return that did nothing would show.
        menu = screen.find("list", t("Menu", "Меню"))
        entries.sort(key=lambda entry: self.selected("push button", entry, menu))
        for entry in entries:
            open_menu_entry(entry)
            self.check_screen("the settings page %r" % entry)

        # a switch and the language by keyboard.
        open_menu_entry(settings)

        def killswitch():
            return screen.find("check box", "Killswitch").getState().contains(pyatspi.STATE_CHECKED)

        before = killswitch()
        by_keyboard = self.reach("check box", "Killswitch", "the settings page") is not None
        for state in (not before, before):
            if by_keyboard:
                self.keys("space")
            else:
                screen.press("check box", "Killswitch")
            if self.soon(lambda: killswitch() == state, "the Killswitch flipped by Space"):
                self.stays(lambda: killswitch() == state, "one Space flipped the Killswitch more than once")
        self.press_key_on("push button", t("Language", "Язык"), "Return", "the settings page")
        screen.find("radio button", "English")
        self.check_screen("the language page")
        other, own = ("English", "Русский") if RUSSIAN else ("Русский", "English")
        for name in (other, own):
            self.press_key_on("radio button", name, "space", "the language page")
            screen.wait_until(lambda: screen.find("radio button", name).getState().contains(
                pyatspi.STATE_CHECKED), "%s chosen by Space" % name, 10)

        account, log_out = t("Account", "Аккаунт"), t("Log out", "Выйти")
        # the personal account: balance, top-up, account and its dialogs.
        replenish = t("Replenish", "Пополнить")
        open_block(t("Personal account", "Личный кабинет"))
        screen.find("push button", replenish)
        self.check_screen("the balance page")
        self.press_key_on("push button", replenish, "space", "the balance page")
        screen.find("push button", back)
        self.check_screen("the top-up page")
        self.back_once("space", "the top-up page", ("label", t("Your balance", "Ваш баланс")), ("push button", back))
        self.press_key_on("push button", account, "Return", "the personal account")
        delete = t("Delete account", "Удалить аккаунт")
        screen.find("push button", delete)
        self.check_screen("the account page")
        for opener in (delete, log_out):
            self.press_key_on("push button", opener, "space", "the account page")
            dialog = screen.find("dialog")
            title = dialog.name
            self.soon(lambda: screen.focused() is not None and identity(screen.focused()) in self.controls(dialog),
                      "the focus moving into the dialog %r" % title)
            self.check_screen("the dialog %r" % title, within=dialog)
            self.keys("Escape")
            screen.wait_gone("dialog", title, 5)
            self.soon(lambda: identity(screen.focused()) == ("push button", opener),
                      "the focus going back to %r as the dialog %r closed" % (opener, title))
        self.press_key_on("push button", t("Change password", "Сменить пароль"), "Return", "the account page")
        screen.find("push button", back)
        self.check_screen("the password change page")
        self.back_once("Return", "the password change page", ("push button", delete), ("push button", back))

        # the referral programme.
        open_block(t("Referral program", "Партнерская программа"))
        self.check_screen("the referral page")

        # support: the tickets, a new ticket and a chat.
        open_block(settings)
        open_menu_entry(t("Support", "Поддержка"))
        self.press_key_on("push button", t("Open ticket", "Открыть тикет"), "space", "the support page")
        screen.find("push button", back)
        self.check_screen("the new ticket page")
        closed = "Connection drops every evening"  # the demo account's closed ticket
        self.back_once("space", "the new ticket page", ("push button", closed), ("push button", back))
        self.press_key_on("push button", closed, "Return", "the support page")
        screen.find("push button", back)
        time.sleep(1.5)  # its messages load a second after it opens
        self.check_screen("the chat")
        self.back_once("Return", "the chat", ("push button", closed), ("push button", back))

        # signing out by keyboard.
        open_block(t("Personal account", "Личный кабинет"))
        self.press_key_on("push button", account, "Return", "the personal account")
        self.press_key_on("push button", log_out, "space", "the account page")
        screen.find("dialog")
        self.press_key_on("push button", t("Yes", "Да"), "space", "the log-out dialog")
        screen.find("text", email, 20)
        self.expect(not self.findings, "the keyboard walk found %d fault(s):\n%s" % (
            len(self.findings), "\n".join(self.findings)))


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-keyboard", KeyboardJourney)


if __name__ == "__main__":
    unittest.main()
