"""A tunnel that stops carrying traffic or loses a core, told through the window and brought back on its own.

Run through tests/e2e/run-journeys.sh -- test_tunnel; each journey has a home of its own.
"""

import json
import os
import signal
import time
import unittest

import pyatspi

import test_journeys as journeys
import test_settings

# The probe waits for a still downlink, then needs two failures in a row: well inside this.
NO_TRAFFIC_TIMEOUT = 15.0
# Two more failed probes, then the reconnect's own wait and the cores' start.
RECONNECT_TIMEOUT = 60.0


class TunnelJourney(journeys.Journey):
    def signed_in(self):
        self.start()
        self.through_first_run()
        self.sign_in(journeys.DEMO_EMAIL, journeys.DEMO_PASSWORD)

    # The settings journeys' way into the settings block, without their journeys.
    open_settings_entry = test_settings.SettingsJourney.open_settings_entry

    def tearDown(self):
        journeys.sandbox.set_exit("running")  # the next journey meets a working exit
        self.set_faults({})
        super().tearDown()

    @staticmethod
    def set_faults(faults):
        status, reply = journeys.sandbox._call("POST", journeys.sandbox.root_url + "/__sandbox/faults", faults)
        if status != 200:
            raise AssertionError("the sandbox's faults switch answered %d: %s" % (status, reply))

    def notifications(self):
        with open(self.client.log_path, encoding="utf-8", errors="replace") as log:
            return log.read().count("notification: VexilVPN")

    def pid_of(self, core):
        for pid, command in self.running_cores():
            if os.path.basename(command.split()[0]) == core:
                return pid
        self.fail("no %s core runs: %s" % (core, self.running_cores()))

    def strict_route(self):
        with open(os.path.join(self.core_folder(), "tun.json"), encoding="utf-8") as tun:
            return [inbound.get("strict_route") for inbound in json.load(tun)["inbounds"]
                    if inbound.get("type") == "tun"]

    def test_1_an_exit_that_swallows_traffic_is_told_and_the_tunnel_comes_back(self):
        self.require_free_core_ports()
        self.signed_in()
        self.connect_to("Germany")
        told = self.notifications()

        journeys.sandbox.set_exit("swallowing")
        self.status("Connected, no traffic", NO_TRAFFIC_TIMEOUT)
        self.screen.find("push button", "Disconnect")
        self.status("Reconnecting…", RECONNECT_TIMEOUT)
        with self.subTest("the reconnect shows its progress"):
            self.screen.find("animation", "Reconnecting…")

        journeys.sandbox.set_exit("running")
        self.status("Connected", RECONNECT_TIMEOUT)
        with self.subTest("traffic goes through the exit again"):
            self.expect_traffic_through(journeys.GERMANY_EXIT)
        with self.subTest("the loss and the return were notified"):
            self.screen.wait_until(lambda: self.notifications() >= told + 2, "two notifications: lost, back")
        self.disconnect()

    def test_2_with_the_killswitch_a_lost_core_keeps_traffic_blocked_until_the_tunnel_is_back(self):
        self.require_free_core_ports()
        self.signed_in()
        self.open_settings_entry("Settings")
        killswitch = self.screen.find("check box", "Killswitch")
        self.screen.press_node(killswitch, "the Killswitch")
        self.screen.wait_until(lambda: killswitch.getState().contains(pyatspi.STATE_CHECKED), "the Killswitch on")
        self.screen.press("push button", "Home")
        self.connect_to("Germany")
        self.expect(self.strict_route() == [True], "tun.json routes %s with the kill switch on" % self.strict_route())
        sing_box = self.pid_of("sing-box")

        # The reconnect's link comes late, so the blocked state lasts long enough to be looked at.
        self.set_faults({"delays": {"/network/start": 8000}})
        os.kill(self.pid_of("xray"), signal.SIGKILL)
        self.status("Blocked until reconnected", 10)
        self.screen.find("animation", "Blocked until reconnected")
        with self.subTest("the TUN core stays and holds the traffic"):
            self.expect(self.pid_of("sing-box") == sing_box, "the sing-box core was replaced while blocked")
            self.expect(self.strict_route() == [True], "tun.json lost its strict routing")
        self.screen.find("push button", "Disconnect")

        self.status("Connected", RECONNECT_TIMEOUT)
        self.expect(self.pid_of("sing-box") == sing_box, "the sing-box core was replaced by the reconnect")
        self.expect_traffic_through(journeys.GERMANY_EXIT)

    def test_3_a_disconnect_during_a_reconnect_ends_it_and_leaves_no_core(self):
        self.require_free_core_ports()
        self.signed_in()
        self.connect_to("Germany")
        journeys.sandbox.set_exit("stopped")
        os.kill(self.pid_of("xray"), signal.SIGKILL)
        self.status("Reconnecting…", 10)
        self.disconnect()
        journeys.sandbox.set_exit("running")
        with self.subTest("nothing comes back after the disconnect"):
            # Longer than the next reconnects' waits (1, then 2 s) and a core's start.
            deadline = time.monotonic() + 8
            while time.monotonic() < deadline:
                self.expect(not self.running_cores(), "a core started after the disconnect: %s"
                            % self.running_cores())
                time.sleep(0.25)
            self.status("Not connected")


setUpModule, tearDownModule, load_tests = journeys.journey_module("sandbox-tunnel", TunnelJourney)

if __name__ == "__main__":
    unittest.main()
