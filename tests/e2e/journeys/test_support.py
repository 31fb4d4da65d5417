"""Journeys through support: a new ticket, the search, a chat with its automatic reply, and a closed ticket.

Run through tests/e2e/run-journeys.sh -- test_support; each journey has a home of its own.
"""

import re
import unittest

import test_journeys as journeys

DEMO_EMAIL, DEMO_PASSWORD = journeys.DEMO_EMAIL, journeys.DEMO_PASSWORD
SUBJECT = 'Router says "no" to C:\\path'
CLOSED = "Connection drops every evening"
AUTO_REPLY = re.compile(r"Support: Thank you for your message!.*")



class SupportJourney(journeys.Journey):
    def open_support(self):
        self.start()
        self.through_first_run()
        self.sign_in(DEMO_EMAIL, DEMO_PASSWORD)
        screen = self.screen
        screen.press("push button", "Settings")
        menu = screen.find("list", "Menu")
        screen.press_node(screen.find_in(menu, "push button", "Support"), "the Support entry")
        return screen.find("panel", "Support")

    def choose(self, row, option):
        screen = self.screen
        screen.press("push button", re.compile(row + ": .*"))
        screen.press("radio button", option)
        screen.press("push button", "Back")
        screen.find("push button", "%s: %s" % (row, option))

    def test_1_a_new_ticket_is_listed_found_and_answered(self):
        self.open_support()
        screen = self.screen
        screen.find("push button", CLOSED)
        screen.press("push button", "Open ticket")
        self.page("New ticket")
        screen.type_into("Subject", SUBJECT)
        self.choose("Priority", "High")
        self.choose("Department", "Refund")
        screen.type_into("Message", "The router refuses the connection.")
        screen.press("push button", "Send")
        screen.find("dialog", "Thank you for contacting us!", timeout=15)
        screen.press("push button", "Yes")

        with self.subTest("the list shows it first, and a search with the quote finds only it"):
            screen.find("push button", SUBJECT, timeout=15)
            screen.type_into("Search", '"no" to C:\\')
            screen.wait_gone("push button", CLOSED, timeout=15)
            screen.find("push button", SUBJECT)

        with self.subTest("its chat has both sides, and a message sent gets its reply"):
            screen.press("push button", SUBJECT)
            screen.find("heading", SUBJECT, timeout=15)
            screen.find("label", re.compile(r"You: The router refuses the connection\..*"), timeout=15)
            screen.find("label", AUTO_REPLY, timeout=15)
            screen.type_into("Message...", "Any news?")
            screen.press("push button", "Send")
            screen.find("label", re.compile(r"You: Any news\?, \d\d:\d\d  \d\d\.\d\d\.\d{4}"), timeout=15)
            screen.wait_until(lambda: len([node for node in screen.find_all("label", AUTO_REPLY)]) >= 2,
                              "the second automatic reply", 15)
            self.expect(screen.text_of(screen.find("text", "Message...")) == "", "the input was not cleared")

    def test_2_a_closed_ticket_shows_its_chat_without_input(self):
        self.open_support()
        screen = self.screen
        screen.press("push button", CLOSED)
        screen.find("heading", CLOSED, timeout=15)
        screen.find("label", "Ticket was closed", timeout=15)
        screen.find("label", re.compile(r"Support: Glad to hear it\..*"))
        self.expect(screen.query("text", "Message...") is None, "a closed ticket offers an input")
        self.expect(screen.query("push button", "Send") is None, "a closed ticket offers a send button")


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-support", SupportJourney)


if __name__ == "__main__":
    unittest.main()
