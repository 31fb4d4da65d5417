"""Crashes at every step: the real program SIGKILLed at points spread over the connect flow, a disconnect and
preference writes; after each kill the program starts again in the same home and program folder, and that
start is checked against reality.

Usage: crash_points.py HOST SANDBOX [--points N]
  Runs on a desktop of its own (its X server, D-Bus session and accessibility bus), with a copy of the program's
  folder and one home, and kills the program N times (50 by default) and prints a table and, last, one figure line.

Each start after a kill must leave: no core of the killed run running unless the live tunnel was taken over;
no "config.json" beside the cores; the system-proxy clearing run when nothing was taken over (the clearing's
first command, "reg", is a recorder on the program's PATH); a state that tells the truth (not connected with no
core and the ports free, or connected with both cores running and traffic through 127.0.0.1:10808 reaching the
exit); and a preference file that loads, with the last acknowledged write in it (a switch the window showed
changed and the file on disk held), and nothing kept aside.
"""

import ctypes
import ctypes.util
import json
import os
import re
import select
import signal
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
JOURNEYS = os.path.join(HERE, "..", "e2e", "journeys")

# ---------------------------------------------------------------------------------------------------------
# Outside: this script again, inside a desktop of its own (tests/e2e/desktop-session.sh: the X server, the
# session and accessibility buses and the program folder's copy, all ended with it).


def outside(arguments):
    if len(arguments) < 2:
        sys.exit(__doc__)
    host, sandbox = os.path.abspath(arguments[0]), os.path.abspath(arguments[1])
    session = os.path.join(HERE, "..", "e2e", "desktop-session.sh")
    os.environ["PYTHONDONTWRITEBYTECODE"] = "1"
    os.execv(session, [session, "--name", "crash-points", "--program", host, "--sandbox", sandbox,
                       "--accessibility", "--figure-last", "--", "/usr/bin/python3", os.path.abspath(__file__),
                       "--inside", *arguments[2:]])


# ---------------------------------------------------------------------------------------------------------
# Inside: the accessibility bus, the sandbox, the kills.

IN_CREATE = 0x100


class CreationWatch:
    """inotify on one folder: tells at once when a file whose name starts with `prefix` (and is longer) is
    created there: QSaveFile's temporary file beside the preference file."""

    def __init__(self, folder, prefix):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify on %s" % folder)
        self.prefix = prefix

    def wait(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                continue
            data = os.read(self.fd, 65536)
            offset = 0
            while offset < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, offset)
                name = data[offset + 16: offset + 16 + length].rstrip(b"\0").decode(errors="replace")
                offset += 16 + length
                if mask & IN_CREATE and name.startswith(self.prefix) and name != self.prefix:
                    return name
        return None

    def close(self):
        os.close(self.fd)


def children(pid):
    """The program's child processes by executable name, read from /proc (fast enough to poll each ms)."""
    found = {}
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as file:
            pids = file.read().split()
    except OSError:
        return found
    for child in pids:
        try:
            found.setdefault(os.path.basename(os.readlink("/proc/%s/exe" % child)), []).append(int(child))
        except OSError:
            pass
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def inside(arguments):
    points_wanted = 50
    if "--points" in arguments:
        points_wanted = int(arguments[arguments.index("--points") + 1])
    sys.path.insert(0, JOURNEYS)
    return Run(points_wanted).run()


# The points: (kind, trigger, offset in seconds after the trigger). Connect triggers: "pressed" (Connect
# clicked), "config" (config.json written), "xray" (the proxy core among the program's children), "config_gone"
# (config.json removed: the proxy core has read it, the TUN core not started yet), "sing-box" (the TUN core
# among the children), "connected" (the window says connected and both cores run). Disconnect: "pressed"
# (Disconnect clicked). Preference: "temp" (the atomic write's temporary file created), "pressed" (the switch
# pressed), "ack" (the window shows the switch changed and the file holds it).
POINTS = (
    [("connect", "pressed", t) for t in (0.0, 0.05, 0.15, 0.3)]
    + [("connect", "config", t) for t in (0.0, 0.002, 0.01)]
    + [("connect", "xray", t) for t in (0.0, 0.003, 0.02, 0.2, 0.6, 1.2, 2.0, 2.6)]
    + [("connect", "config_gone", t) for t in (0.0, 0.002, 0.02)]
    + [("connect", "sing-box", t) for t in (0.0, 0.003, 0.05, 0.4, 1.0, 1.6)]
    + [("connect", "connected", t) for t in (0.0, 1.0, 3.0)]
    + [("disconnect", "pressed", t) for t in (0.0, 0.002, 0.01, 0.03, 0.08, 0.2, 0.5)]
    + [("preference", trigger, t) for trigger, t in (
        ("temp", 0.0), ("pressed", 0.0), ("temp", 0.0), ("pressed", 0.001), ("temp", 0.0), ("ack", 0.0),
        ("temp", 0.0), ("pressed", 0.003), ("temp", 0.0), ("ack", 0.0), ("temp", 0.0), ("pressed", 0.0),
        ("temp", 0.0), ("ack", 0.0), ("temp", 0.0), ("ack", 0.0))]
)
# How long the sandbox holds back its answer to the tunnel's start for the "pressed" points: longer than their
# latest offset, so each of them kills the program before it has anything to write into config.json.
START_DELAY_MS = 1500
# Switches whose change leaves the tunnel alone, with their keys in the preference file.
SWITCHES = {"Recommended": "isRecommended", "Last selected": "isLastSelected"}


def order(points):
    """Connect points, a disconnect point after each tunnel-up one (a disconnect of the tunnel taken over),
    and the preference points spread among them."""
    connect = [p for p in points if p[0] == "connect"]
    disconnect = [p for p in points if p[0] == "disconnect"]
    preference = [p for p in points if p[0] == "preference"]
    ordered = []
    while connect or disconnect or preference:
        if connect:
            point = connect.pop(0)
            ordered.append(point)
            if point[1] in ("connected", "sing-box") and point[2] >= 0.4 and disconnect:
                ordered.append(disconnect.pop(0))
        elif disconnect:
            ordered.append(disconnect.pop(0))
        if preference and (not connect or len(ordered) % 3 == 0):
            ordered.append(preference.pop(0))
    return ordered


class Run:
    def __init__(self, points_wanted):
        import harness
        import test_journeys
        import test_settings

        self.harness, self.journeys = harness, test_journeys
        self.open_settings_entry = test_settings.SettingsJourney.open_settings_entry
        self.points = order(POINTS)
        while len(self.points) < points_wanted:
            self.points += order(POINTS)
        self.points = self.points[:points_wanted]
        work = os.environ["VEXIL_E2E_WORK"]
        test_journeys.work = work
        test_journeys.sandbox = self.sandbox = harness.Sandbox(os.environ["VEXIL_E2E_SANDBOX"],
                                                               os.path.join(work, "sandbox"))
        # A journey object for its helpers (sign-in, status, connect, traffic), outside any unittest run.
        self.journey = test_journeys.Journey("test_1_first_run_greeting_agreement_notifications")
        self.journey.setUp()
        self.home = self.journey.home
        self.folder = self.journey.core_folder()
        self.proxy_calls = os.path.join(self.home.root, "proxy-clearing.txt")
        recorder = os.path.join(self.home.tools, "reg")
        with open(recorder, "w") as file:
            file.write('#!/bin/sh\necho "reg $*" >> "%s"\n' % self.proxy_calls)
        os.chmod(recorder, 0o755)
        self.acknowledged = {}  # preference key -> the last value the window showed and the file held
        self.pending = {}  # preference key -> the value of a write the kill may have cut short
        self.clearings_before = 0

    # --- the program ---------------------------------------------------------------------------------

    @property
    def client(self):
        return self.journey.client

    @property
    def screen(self):
        return self.journey.client.screen

    def start(self):
        self.journey.client = self.harness.Client(self.journeys.HOST, self.home, self.sandbox)

    def preference_file(self):
        for folder, _, files in os.walk(os.path.join(self.home.path, ".local", "share")):
            if "preferences.json" in files:
                return os.path.join(folder, "preferences.json")
        return None

    def kept_aside(self):
        found = []
        for _, _, files in os.walk(self.home.path):
            found += [name for name in files if ".corrupt-" in name]
        return sorted(found)

    def status_word(self, timeout):
        """What the status label says."""
        def word():
            label = self.screen.query("label", re.compile("Status: .*"))
            return label.name[len("Status: "):] if label is not None else None
        return self.screen.wait_until(word, "the status label", timeout)

    def cores(self):
        return self.harness.core_processes(self.folder, self.client.pid if self.client else None)

    def clearings(self):
        if not os.path.exists(self.proxy_calls):
            return 0
        with open(self.proxy_calls) as file:
            return sum(1 for line in file if "ProxyEnable" in line and line.rstrip().endswith("/d 0 /f"))

    def home_page(self):
        self.screen.find("push button", "Home", self.journeys.START_TIMEOUT)
        self.screen.press("push button", "Home")
        return self.status_word(self.journeys.START_TIMEOUT)

    def ensure(self, wanted):
        """The tunnel brought to `wanted` ("Not connected" or "Connected") through the window, with no kill."""
        word = self.home_page()
        if word == wanted:
            return
        if wanted == "Not connected":
            self.journey.disconnect()
        else:
            self.journey.connect_to("Germany")

    @staticmethod
    def until(condition, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.0005)
        return False

    # --- the points ----------------------------------------------------------------------------------

    def set_faults(self, faults):
        """The sandbox's fault switches (an empty dict lifts them all)."""
        status, reply = self.sandbox._call("POST", self.sandbox.root_url + "/__sandbox/faults", faults)
        if status != 200:
            raise AssertionError("the sandbox's faults switch answered %d: %s" % (status, reply))

    def connect_point(self, trigger, offset):
        self.ensure("Not connected")
        row = self.screen.press("push button", "Germany")
        self.screen.wait_until(lambda: row.getState().contains(self.harness.pyatspi.STATE_CHECKED), "Germany chosen")
        config = os.path.join(self.folder, "config.json")
        button = self.screen.find("push button", "Connect")
        pid = self.client.pid
        seen = {"config": False}

        def happened():
            if trigger == "pressed":
                return True
            if trigger == "config":
                return os.path.exists(config)
            if trigger == "xray":
                return "xray" in children(pid)
            if trigger == "config_gone":
                seen["config"] = seen["config"] or os.path.exists(config)
                return seen["config"] and not os.path.exists(config) and "xray" in children(pid)
            if trigger == "sing-box":
                return "sing-box" in children(pid)
            if trigger == "connected":
                return {"xray", "sing-box"} <= set(children(pid)) and self.screen.query(
                    "label", "Status: Connected") is not None
            raise ValueError(trigger)

        if trigger == "pressed":
            # The backend's answer to the start held back, so these kills land before config.json is written.
            self.set_faults({"delays": {"/network/start": START_DELAY_MS}})
        self.screen.click_node(button, "Connect")
        if not self.until(happened, self.journeys.CONNECT_TIMEOUT):
            return None
        time.sleep(offset)
        what = "config.json" if os.path.exists(config) else "no config.json"
        return "connect: %s +%g ms (%s, %s)" % (trigger, offset * 1000, what, "+".join(sorted(
            name for name in children(pid) if name in ("xray", "sing-box"))) or "no core")

    def disconnect_point(self, trigger, offset):
        self.ensure("Connected")
        self.screen.click("push button", "Disconnect")
        time.sleep(offset)
        return "disconnect: %s +%g ms" % (trigger, offset * 1000)

    def preference_point(self, trigger, offset, index):
        name = list(SWITCHES)[index % len(SWITCHES)]
        key = SWITCHES[name]
        self.home_page()
        self.open_settings_entry(self.journey, "Settings")
        box = self.screen.find("check box", name)
        before = box.getState().contains(self.harness.pyatspi.STATE_CHECKED)
        path = self.preference_file()
        if path is None:
            raise AssertionError("no preference file in the home to watch")
        watch = CreationWatch(os.path.dirname(path), "preferences.json")
        try:
            self.screen.press_node(box, name)
            # Unacknowledged when the kill comes: the file may hold either value, never anything else.
            self.pending[key] = not before
            if trigger == "temp" and watch.wait(5) is None:
                return None
        finally:
            watch.close()
        if trigger == "ack":
            self.screen.wait_until(lambda: box.getState().contains(self.harness.pyatspi.STATE_CHECKED) != before,
                                   "%s changed in the window" % name)
            if not self.until(lambda: self.file_value(key) == (not before), 5):
                return None
            self.acknowledged[key] = not before
        time.sleep(offset)
        return "preference %s: %s +%g ms" % (key, trigger, offset * 1000)

    def file_value(self, key):
        try:
            with open(self.preference_file()) as file:
                return json.load(file).get(key)
        except (OSError, ValueError, TypeError, AttributeError):
            return None

    # --- the check after a kill ----------------------------------------------------------------------

    def check(self, killed_cores):
        problems, found = [], []
        self.start()
        self.home_page()
        time.sleep(2.0)  # the start's tidying, and a take-over's first report
        word = self.status_word(5)
        with open(self.client.log_path, errors="replace") as file:
            took_over = "took over the tunnel of an earlier run" in file.read()
        now = self.cores()
        old_alive = sorted(pid for pid in killed_cores if alive(pid))
        names_now = {os.path.basename(command.split()[0]) for _, command in now}
        clearings = self.clearings()
        ports = sorted(self.harness.listening_ports({10808, 10085}))
        orphans = []
        if word == "Connected":
            found.append("taken over" if took_over else "connected")
            if not took_over:
                problems.append("connected without a take-over")
            if not {"xray", "sing-box"} <= names_now:
                problems.append("says connected, cores %s" % sorted(names_now))
            else:
                try:
                    self.journey.expect_traffic_through(self.journeys.GERMANY_EXIT)
                    found.append("traffic through 10808")
                except Exception as error:  # noqa: BLE001 - told in the table
                    problems.append("no traffic: %s" % str(error).splitlines()[0])
        elif word == "Not connected":
            found.append("disconnected")
            orphans = old_alive
            if orphans:
                problems.append("orphan cores %s" % orphans)
            if now or ports:
                problems.append("says not connected, cores %s, ports %s" % ([c for _, c in now], ports))
            # Counted above; ended here so that the next points are measured on their own.
            for pid in set(orphans) | {pid for pid, _ in now}:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
            if clearings > self.clearings_before:
                found.append("proxy cleared")
            else:
                problems.append("system proxy not cleared")
        else:
            problems.append("state %r" % word)
        self.clearings_before = clearings
        if os.path.exists(os.path.join(self.folder, "config.json")):
            problems.append("stale config.json")
        try:
            with open(self.preference_file()) as file:
                values = json.load(file)
            if not isinstance(values, dict):
                raise ValueError("not a JSON object")
            lost = {key: value for key, value in self.acknowledged.items()
                    if values.get(key) not in (value, self.pending.get(key, value))}
            for key in self.pending:
                # What the file holds now is the value the window shows from here on.
                if key in values:
                    self.acknowledged[key] = values[key]
            self.pending.clear()
            if lost:
                problems.append("lost preferences %s" % lost)
            else:
                found.append("preferences load")
        except (OSError, ValueError, TypeError) as error:
            problems.append("preference file: %s" % error)
        if self.kept_aside():
            problems.append("kept aside %s" % self.kept_aside())
        return problems, found, orphans

    def run(self):
        try:
            return self.kills()
        finally:
            # Nothing of the run outlives it: the last program, the cores it left, the sandbox.
            if self.client is not None:
                self.client.stop()
            for pid, _ in self.cores():
                os.kill(pid, signal.SIGKILL)
            self.sandbox.stop()

    def kills(self):
        started = time.monotonic()
        self.start()
        self.journey.through_first_run()
        self.journey.sign_in(self.journeys.DEMO_EMAIL, self.journeys.DEMO_PASSWORD)
        self.clearings_before = self.clearings()
        totals = dict(kills=0, clean=0, orphans=0, stale=0, lost=0)
        print("  # | %-44s | what the next start found" % "kill moment", flush=True)
        for number, (kind, trigger, offset) in enumerate(self.points, 1):
            reason = "the trigger did not come"
            try:
                if kind == "connect":
                    moment = self.connect_point(trigger, offset)
                elif kind == "disconnect":
                    moment = self.disconnect_point(trigger, offset)
                else:
                    moment = self.preference_point(trigger, offset, number)
            except Exception as error:  # noqa: BLE001 - a point that could not be reached is told
                moment, reason = None, str(error).splitlines()[0]
            killed_cores = [pid for pid, _ in self.cores()]
            self.client.kill()
            try:
                self.set_faults({})
            except Exception as error:  # noqa: BLE001 - the next start tells what it meets
                print("    (the faults could not be lifted: %s)" % error, flush=True)
            totals["kills"] += 1
            if moment is None:
                moment = "%s %s +%g ms (NOT REACHED: %s)" % (kind, trigger, offset * 1000, reason)
            try:
                problems, found, orphans = self.check(killed_cores)
            except Exception as error:  # noqa: BLE001 - told in the table
                problems, found, orphans = ["the restart failed: %s" % str(error).splitlines()[0]], [], []
            totals["orphans"] += len(orphans)
            totals["stale"] += any("config.json" in p for p in problems)
            totals["lost"] += any(p.startswith(("lost", "preference file", "kept aside")) for p in problems)
            totals["clean"] += not problems and "NOT REACHED" not in moment
            print("%3d | %-44s | %d cores at the kill; %s" % (number, moment, len(killed_cores), "; ".join(
                found + ["FAULT: " + p for p in problems])), flush=True)
        print("run time %.0f s" % (time.monotonic() - started), flush=True)
        print("crash points: %(kills)d kills, %(clean)d clean restarts, %(orphans)d orphans, %(stale)d stale "
              "config.json, %(lost)d lost preferences" % totals, flush=True)
        return 0 if totals["clean"] == totals["kills"] else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--inside"]:
        sys.exit(inside(sys.argv[2:]))
    sys.exit(outside(sys.argv[1:]))
