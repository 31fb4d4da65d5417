"""Journeys through the settings block: the language, the VPN switches, the FAQ and the contacts.

Run through tests/e2e/run-journeys.sh -- test_settings; each journey has a home of its own.
"""

import re
import time
import unittest

import pyatspi

import test_journeys as journeys

DEMO_EMAIL, DEMO_PASSWORD = journeys.DEMO_EMAIL, journeys.DEMO_PASSWORD
SWITCHES = ("Killswitch", "Auto-connect", "Last selected", "Recommended")



class SettingsJourney(journeys.Journey):
    def signed_in(self):
        self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)

    def signed_in_again(self):
        """A restart in the same home: the stored sign-in leads straight into the signed-in area."""
        screen = self.start()
        screen.find("push button", re.compile("Home|Главная"), journeys.START_TIMEOUT)

    def open_settings_entry(self, entry, block="Settings", menu="Menu"):
        """The settings block of the sidebar, then `entry` of its menu column."""
        screen = self.screen
        column = screen.query("list", menu)
        if column is None:
            screen.press("push button", block)
            column = screen.find("list", menu)
        screen.press_node(screen.find_in(column, "push button", entry), "the menu entry %r" % entry)
        screen.wait_until(lambda: screen.find_in(column, "push button", entry).getState().contains(
            pyatspi.STATE_SELECTED), "the menu entry %r selected" % entry)

    @staticmethod
    def first_faq():
        status, reply = journeys.sandbox.api("GET", "/faq?max_results=1")
        if status != 200 or not reply.get("_items"):
            raise AssertionError("the sandbox's FAQ answered %d: %s" % (status, reply))
        return reply["_items"][0]

    def switch_states(self):
        return {name: self.screen.find("check box", name).getState().contains(pyatspi.STATE_CHECKED)
                for name in SWITCHES}

    def test_1_russian_applies_at_once_and_survives_a_restart(self):
        self.signed_in()
        screen = self.screen
        self.open_settings_entry("Settings")
        screen.find("panel", "Settings")
        language = screen.find("push button", "Language")
        self.expect(language.description == "EN", "the language row shows %r" % language.description)
        screen.press_node(language, "the language row")
        self.page("Language")
        english = screen.find("radio button", "English")
        self.expect(english.getState().contains(pyatspi.STATE_CHECKED), "English is not the checked language")

        screen.press("radio button", "Русский")
        with self.subTest("the open page, the sidebar and the menu turn Russian at once"):
            self.page("Язык", timeout=5)
            russian = screen.find("radio button", "Русский", timeout=5)
            self.expect(russian.getState().contains(pyatspi.STATE_CHECKED), "Русский is not checked")
            self.expect(not screen.find("radio button", "English").getState().contains(pyatspi.STATE_CHECKED),
                        "English is still checked")
            for name in ("Главная", "Настройки", "Личный кабинет"):
                screen.find("push button", name, timeout=5)
            menu = screen.find("list", "Меню", timeout=5)
            for entry in ("Подписки", "Настройки", "FAQ", "Контакты", "Поддержка", "О нас"):
                screen.find_in(menu, "push button", entry, timeout=5)
        screen.press("push button", "Назад")
        screen.find("panel", "Настройки")
        language = screen.find("push button", "Язык")
        self.expect(language.description == "RU", "the language row shows %r" % language.description)
        for title in ("Killswitch", "Автоподключение", "Последний выбранный", "Рекомендованный"):
            screen.find("check box", title)

        with self.subTest("the FAQ follows in the Russian texts"):
            self.open_settings_entry("FAQ", menu="Меню")
            screen.find("push button", self.first_faq()["question_ru"])

        self.signed_in_again()
        screen = self.screen
        with self.subTest("Russian after a restart"):
            screen.find("push button", "Главная")
            self.open_settings_entry("Настройки", block="Настройки", menu="Меню")
            screen.find("panel", "Настройки")
            screen.press("push button", "Язык")
            self.page("Язык")
            self.expect(screen.find("radio button", "Русский").getState().contains(pyatspi.STATE_CHECKED),
                        "Русский is not checked after the restart")

    def test_2_killswitch_survives_a_restart_alone(self):
        self.signed_in()
        self.open_settings_entry("Settings")
        before = self.switch_states()
        killswitch = self.screen.find("check box", "Killswitch")
        self.screen.press_node(killswitch, "the Killswitch")
        self.screen.wait_until(lambda: self.switch_states()["Killswitch"] != before["Killswitch"],
                               "the Killswitch flipped")
        expected = dict(before, Killswitch=not before["Killswitch"])
        time.sleep(0.5)
        self.expect(self.switch_states() == expected, "flipping the Killswitch gave %s" % self.switch_states())

        self.signed_in_again()
        self.open_settings_entry("Settings")
        self.screen.find("check box", "Killswitch")
        self.expect(self.switch_states() == expected,
                    "after a restart the switches are %s instead of %s" % (self.switch_states(), expected))

    def test_3_a_faq_answer_opens_and_closes(self):
        entry = self.first_faq()
        question, answer = entry["question_en"], entry["answer_en"]

        self.signed_in()
        screen = self.screen
        self.open_settings_entry("FAQ")
        row = screen.find("push button", question)
        self.expect(screen.query("label", answer) is None, "the answer is shown before its question is opened")
        screen.press_node(row, "the question")
        screen.find("label", answer, timeout=5)
        self.expect(row.getState().contains(pyatspi.STATE_CHECKED), "the opened question is not marked open")
        screen.press_node(row, "the question")
        screen.wait_gone("label", answer, timeout=5)

    def test_4_contact_cards_reach_the_browser_and_the_mail_program(self):
        self.signed_in()
        screen = self.screen
        self.open_settings_entry("Contacts")
        page = screen.find("panel", "Contacts")
        opened = []
        for card in ("Website", "Telegram channel", "Email"):
            screen.press_node(screen.find_in(page, "push button", card), "the %r card" % card)
            opened = screen.wait_until(lambda: self.home.links() if len(self.home.links()) > len(opened) else None,
                                       "the %r card opening its link" % card, 10)
        site, channel, mail = opened
        self.expect(re.fullmatch(r"https://[^/\s]+/?", site), "the web site card opened %r" % site)
        self.expect(re.fullmatch(r"https://\S+", channel) and channel != site,
                    "the channel card opened %r" % channel)
        self.expect(re.fullmatch(r"mailto:[^?&\s]+@[^?&\s]+", mail), "the mail card opened %r" % mail)

        with self.subTest("the live chat opens nothing"):
            chat = screen.find_in(page, None, "Live chat")
            self.expect(pyatspi.ROLE_PUSH_BUTTON != chat.getRole(), "the live chat card is a button")
            try:
                action = chat.queryAction()
                for index in range(action.nActions):
                    action.doAction(index)
            except NotImplementedError:
                pass
            time.sleep(1)
            self.expect(len(self.home.links()) == 3, "the live chat card opened %s" % self.home.links()[3:])

        with self.subTest("the logo card leads to About us"):
            screen.press_node(screen.find_in(page, "push button", "About us"), "the logo card")
            screen.find("panel", "About us")
            menu = screen.find("list", "Menu")
            screen.wait_until(lambda: screen.find_in(menu, "push button", "About us").getState().contains(
                pyatspi.STATE_SELECTED), "About us selected in the menu")
            screen.find("label", re.compile(r"Version \d+(\.\d+)*.*"))

    def test_5_every_action_and_key_of_the_language_rows_and_switches_acts_once(self):
        self.signed_in()
        screen = self.screen
        self.open_settings_entry("Settings")

        with self.subTest("a switch flips once for each action and key"):
            flips = Flips(lambda: screen.find("check box", "Killswitch").getState().contains(pyatspi.STATE_CHECKED))
            ways = screen.acts_once("the Killswitch", lambda: screen.find("check box", "Killswitch"), flips)
            self.expect(any("Toggle" in way for way in ways), "the Killswitch offers no Toggle: %s" % ways)
            with self.subTest("and a click flips it once"):
                before = flips()
                screen.click("check box", "Killswitch")
                screen.wait_until(lambda: flips() != before, "the Killswitch flipped by a click", 5)
                time.sleep(0.8)
                self.expect(flips() == before + 1, "one click flipped the Killswitch %d times" % (flips() - before))

        screen.press("push button", "Language")
        self.page("Language")

        def russian():
            return screen.find("radio button", re.compile("Русский")).getState().contains(pyatspi.STATE_CHECKED)

        def back_to_english():
            screen.press("radio button", "English")
            self.page("Language")

        # Each way to choose "Русский" must turn the interface Russian, and the row checked, once.
        chosen = Flips(russian)
        ways = screen.acts_once("the row \"Русский\"", lambda: screen.find("radio button", "Русский"), chosen,
                                undo=lambda: (back_to_english(), chosen()))
        self.expect(any("Toggle" in way for way in ways), "the language row offers no Toggle: %s" % ways)
        screen.click("radio button", "Русский")
        self.page("Язык", timeout=5)


    def test_6_texts_inside_controls_are_not_labels_of_their_own(self):
        """A control carries its texts as its name and description, and a line of several texts reads them out as
        one: the texts drawn inside either (and a switch's title and description beside it) are not read out a second
        time as labels."""
        self.signed_in()
        screen = self.screen
        screen.find("push button", "Tap to auto-connect")
        visits = [("home", lambda: None),
                  ("plans", lambda: screen.press("push button", "Settings")),
                  ("settings", lambda: self.open_settings_entry("Settings")),
                  ("language", lambda: screen.press("push button", "Language")),
                  ("balance", lambda: screen.press("push button", "Personal account")),
                  ("referral", lambda: screen.press("push button", "Referral program")),
                  ("tickets", lambda: (screen.press("push button", "Settings"), self.open_settings_entry("Support"))),
                  ("new ticket", lambda: screen.press("push button", "Open ticket")),
                  ("priorities", lambda: screen.press("push button", re.compile("Priority: .*"))),
                  ("closed chat", lambda: (screen.press("push button", "Back"), screen.press("push button", "Back"),
                                           screen.press("push button", "Connection drops every evening")))]
        waits = {"plans": ("push button", re.compile("Buy: .*")), "settings": ("check box", "Killswitch"),
                 "language": ("radio button", "English"), "balance": ("list item", re.compile("ID .*")),
                 "tickets": ("push button", "Connection drops every evening"),
                 "referral": ("label", re.compile("Your total income: .*")),
                 "closed chat": ("label", re.compile("Support: Glad to hear it.*")),
                 "new ticket": ("push button", re.compile("Priority: .*")), "priorities": ("radio button", "High")}
        for name, go in visits:
            with self.subTest(name):
                go()
                if name in waits:
                    screen.find(*waits[name])
                time.sleep(0.5)
                doubled = doubled_labels(screen)
                self.expect(not doubled, "on the %s page: %s" % (name, "; ".join(doubled)))


# Nodes that carry the texts drawn inside them: a control, or a line read out as one label.
CARRIER_ROLES = ("push button", "radio button", "check box", "page tab", "list item", "label")


def doubled_labels(screen):
    """Showing labels inside a control or a label, and labels beside a switch that repeat its title or description."""
    found = []

    def walk(node, control):
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = child.getRoleName()
            if role == "label" and control:
                found.append("%s holds the label %r" % (control, child.name))
            walk(child, control or ("[%s] %r" % (role, child.name) if role in CARRIER_ROLES else None))

    application = screen.application()
    if application is not None:
        walk(application, None)
    for box in screen.find_all("check box"):
        for label in screen.find_all("label"):
            if label.name and label.name in (box.name, box.description):
                found.append("the label %r beside the switch %r" % (label.name, box.name))
    return found


class Flips:
    """How many times a yes-or-no state has changed since it was first read, counted at each reading."""

    def __init__(self, read):
        self.read = read
        self.last = read()
        self.count = 0

    def __call__(self):
        now = self.read()
        if now != self.last:
            self.count += 1
            self.last = now
        return self.count


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-settings", SettingsJourney)


if __name__ == "__main__":
    unittest.main()
