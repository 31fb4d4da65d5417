"""A second start of the program in the same home, while the first one is connected or connecting.

Run through tests/e2e/run-journeys.sh -- test_single_copy; each journey has a home of its own.
"""

import os
import subprocess
import unittest

import pyatspi

import test_journeys as journeys
from harness import Client, core_processes


def _core_names(cores):
    return {os.path.basename(command.split()[0]) for _, command in cores}


class SingleCopyJourney(journeys.Journey):
    def signed_in(self):
        self.require_free_core_ports()
        self.start()
        self.through_first_run()
        self.sign_in(journeys.DEMO_EMAIL, journeys.DEMO_PASSWORD)

    def start_again_alongside(self):
        """Another start in the same home while the first runs: it hands over and ends with 0."""
        other = Client(journeys.HOST, self.home, journeys.sandbox)
        try:
            code = other.process.wait(30)
        except subprocess.TimeoutExpired:
            other.stop()
            self.screen.fail("a second start in the same home still runs after 30 s (its output: %s)"
                             % other.log_path)
        other.kill()
        self.expect(code == 0, "the second start ended with %s (its output: %s)" % (code, other.log_path))
        self.expect(self.client.running(), "the first copy ended when the second started")

    def test_1_a_second_start_leaves_the_connected_tunnel_alone(self):
        self.signed_in()
        self.connect_to("Germany")
        before = set(self.running_cores())

        self.start_again_alongside()
        self.status("Connected")
        self.expect(set(core_processes(self.core_folder())) == before,
                    "the cores changed with the second start: %s, then %s"
                    % (before, core_processes(self.core_folder())))
        with self.subTest("the tunnel still carries traffic"):
            self.expect_traffic_through(journeys.GERMANY_EXIT)
        self.disconnect()

    def test_2_a_second_start_during_a_connect_leaves_its_xray_core_running(self):
        self.signed_in()
        screen = self.screen
        self.status("Not connected")
        row = screen.press("push button", "Germany")
        screen.wait_until(lambda: row.getState().contains(pyatspi.STATE_CHECKED), "the Germany row selected")
        screen.press("push button", "Connect")
        # The Xray core runs for a few seconds before the tunnel core joins it: the second start comes then.
        xray = screen.wait_until(
            lambda: (lambda cores: cores if "xray" in _core_names(cores) and "sing-box" not in _core_names(cores)
                     else None)(self.running_cores()),
            "the xray core running alone", journeys.CONNECT_TIMEOUT)

        self.start_again_alongside()
        self.status("Connected", journeys.CONNECT_TIMEOUT)
        screen.wait_until(lambda: "sing-box" in _core_names(self.running_cores()), "the sing-box core running",
                          journeys.CONNECT_TIMEOUT)
        still = set(self.running_cores())
        self.expect(set(xray) <= still, "the xray core of the connect was ended: %s, then %s" % (xray, still))
        with self.subTest("the tunnel carries traffic"):
            self.expect_traffic_through(journeys.GERMANY_EXIT)
        self.disconnect()


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-single-copy", SingleCopyJourney)


if __name__ == "__main__":
    unittest.main()
