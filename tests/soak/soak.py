"""The soak: the real program signed in to the sandbox, connected and disconnected many times through its window,
then kept connected for a while with traffic through the tunnel, its memory and open files sampled throughout.

Run through tests/soak/run-soak.sh, which provides the X server, the D-Bus session and the AT-SPI bus.
Counts: VEXIL_SOAK_CYCLES (default 300) and VEXIL_SOAK_MINUTES (default 30). The last line is the figure.
"""

import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "journeys"))

import pyatspi  # noqa: E402

from harness import (Client, Home, JourneyFailure, PageServer, Sandbox, core_processes,  # noqa: E402
                     listening_ports, make_run_folder)

HOST = os.environ.get("VEXIL_E2E_HOST", "build/dev/bin/VexilVPN")
SANDBOX = os.environ.get("VEXIL_E2E_SANDBOX", "build/dev/bin/sandbox-backend")
CYCLES = int(os.environ.get("VEXIL_SOAK_CYCLES", "300"))
MINUTES = float(os.environ.get("VEXIL_SOAK_MINUTES", "30"))

DEMO_EMAIL = "demo@vexil.test"
DEMO_PASSWORD = "Demo-Password-1"
COUNTRY = "Germany"
GERMANY_EXIT = "127.0.0.4"  # the sandbox's free Germany node sends traffic on from this address
SOCKS_PORT, API_PORT = 10808, 10085
START_TIMEOUT = 40.0
CONNECT_TIMEOUT = 25.0
EXPECTED = ["disconnected -> connecting", "connecting -> connected", "connected -> disconnecting",
            "disconnecting -> disconnected"]
# What the program may hold more at the end than at the start. A few descriptors come and go with Qt's own
# timers and sockets; the heap is not given back to the system page by page (fragmentation, QML's caches filled
# by the first connect), so a fixed slack plus a share of the start. That bounds the whole run only: a slow leak
# is told by the slope of the memory over the cycles after the warm-up (a straight line fitted to the samples).
FD_MARGIN = 5
RSS_MARGIN_MIB = 15.0
RSS_MARGIN_SHARE = 0.10
RSS_SLOPE_KIB_PER_CYCLE = 10.0
SLOPE_FROM_CYCLE = 50  # caches fill over the first few dozen cycles
SLOPE_MIN_SAMPLES = 5
# Asked to end (SIGTERM), the program ends normally or by that signal; anything else is a crash or a hang.
CLEAN_ENDS = (0, -15)
TRAFFIC_BODY = 1024 * 1024
STATE_LINE = re.compile(r"\[VPN\] tunnel: (\w+ -> \w+)$")


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    raise JourneyFailure("no VmRSS for process %d" % pid)


def open_fds(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


class Soak:
    def __init__(self):
        self.work = make_run_folder()
        self.sandbox = Sandbox(SANDBOX, os.path.join(self.work, "sandbox"))
        self.home = Home(self.work, "soak")
        self.client = None
        self.samples = []  # (phase, point, fds, rss MiB, seconds since the start)
        self.bad = []  # (cycle, the state changes it logged)
        self.log_offset = 0
        self.started = time.monotonic()
        self.traffic = {"fetches": 0, "failures": 0, "bytes": 0, "wrong peer": 0, "first failure": ""}

    @property
    def screen(self):
        return self.client.screen

    # ---- the program's states, as it logs them

    def state_changes(self):
        """The tunnel's state changes the program has logged since the last call."""
        with open(self.client.log_path, "rb") as log:
            log.seek(self.log_offset)
            data = log.read()
        end = data.rfind(b"\n") + 1  # a line still being written is read next time
        self.log_offset += end
        changes = []
        for line in data[:end].decode(errors="replace").splitlines():
            match = STATE_LINE.search(line)
            if match:
                changes.append(match.group(1))
        return changes

    def status(self, word, timeout=20.0):
        return self.screen.find("label", "Status: " + word, timeout)

    def cores(self):
        return core_processes(os.path.dirname(os.path.abspath(HOST)), self.client.pid if self.client else None)

    def both_cores(self):
        return {"xray", "sing-box"} <= {os.path.basename(command.split()[0]) for _, command in self.cores()}

    def no_core_left(self):
        return not self.cores() and not listening_ports({SOCKS_PORT, API_PORT})

    def sample(self, phase, point):
        pid = self.client.pid
        self.samples.append((phase, point, open_fds(pid), rss_mib(pid), time.monotonic() - self.started))

    # ---- the journey

    def sign_in(self):
        screen = self.screen
        screen.find("heading", "Welcome!", START_TIMEOUT)
        screen.click("push button", "Accept")
        screen.find("heading", "Enable notifications")
        screen.click("push button", "Continue")
        screen.find("heading", "Authorization")
        screen.click_into("Enter your email...")
        screen.type_into("Enter your email...", DEMO_EMAIL)
        screen.click_into("Enter your password...", role="password text")
        screen.type_into("Enter your password...", DEMO_PASSWORD, role="password text")
        screen.click("push button", "Sign in")
        screen.find("push button", "Home")
        self.status("Not connected")
        row = screen.press("push button", COUNTRY)
        screen.wait_until(lambda: row.getState().contains(pyatspi.STATE_CHECKED), "the %s row selected" % COUNTRY)

    def connect(self):
        self.screen.press("push button", "Connect")
        self.status("Connected", CONNECT_TIMEOUT)
        self.screen.find("push button", "Disconnect")
        self.screen.wait_until(self.both_cores, "the xray and sing-box cores running", CONNECT_TIMEOUT)

    def disconnect(self):
        self.screen.press("push button", "Disconnect")
        self.status("Not connected", CONNECT_TIMEOUT)
        self.screen.find("push button", "Connect")
        self.screen.wait_until(self.no_core_left, "every core ended and ports %d and %d free" % (SOCKS_PORT, API_PORT),
                               10)

    def cycle(self, number):
        self.state_changes()  # whatever came before this cycle is not its own
        self.connect()
        self.disconnect()
        # The last change is logged just before the window shows it; a moment for the log to be flushed.
        changes = self.screen.wait_until(lambda: self.state_changes() or None, "the state changes logged", 5)
        changes += self.state_changes()
        if changes != EXPECTED:
            self.bad.append((number, changes))
            print("cycle %d: state changes %s" % (number, changes), flush=True)

    def traffic_loop(self, stop, page):
        while not stop.is_set():
            result = subprocess.run(
                # Rate-limited: steady traffic, not a benchmark of loopback.
                ["curl", "--silent", "--show-error", "--fail", "--max-time", "30", "--limit-rate", "4M",
                 "--socks5-hostname",
                 "127.0.0.1:%d" % SOCKS_PORT, page.url], capture_output=True)
            self.traffic["fetches"] += 1
            if result.returncode != 0 or len(result.stdout) != TRAFFIC_BODY:
                self.traffic["failures"] += 1
                if not self.traffic["first failure"]:
                    self.traffic["first failure"] = "curl %d, %d bytes: %s" % (
                        result.returncode, len(result.stdout), result.stderr.decode(errors="replace").strip())
                stop.wait(1)
            else:
                self.traffic["bytes"] += len(result.stdout)

    def connected_phase(self):
        self.state_changes()
        self.connect()
        page = PageServer(os.urandom(TRAFFIC_BODY))
        stop = threading.Event()
        worker = threading.Thread(target=self.traffic_loop, args=(stop, page), daemon=True)
        worker.start()
        try:
            began = time.monotonic()
            minute = 0
            while minute < MINUTES:
                minute += 1
                wake = began + 60 * min(minute, MINUTES)
                while time.monotonic() < wake:
                    if not self.client.running():
                        self.screen.fail("the program ended while connected")
                    time.sleep(min(1.0, max(0.0, wake - time.monotonic())))
                self.sample("connected", "%g min" % min(minute, MINUTES))
                self.screen.find("label", "Status: Connected", 5)
        finally:
            stop.set()
            worker.join(40)
            page.stop()
        self.traffic["wrong peer"] = sum(1 for peer in page.peers if peer != GERMANY_EXIT)
        self.disconnect()
        changes = self.state_changes()
        if changes != EXPECTED:
            self.bad.append(("connected phase", changes))
            print("connected phase: state changes %s" % changes, flush=True)

    def run(self):
        self.client = Client(HOST, self.home, self.sandbox)
        self.sign_in()
        time.sleep(2)  # the signed-in area's loads settle before the first sample
        self.sample("start", "signed in")
        for number in range(1, CYCLES + 1):
            self.cycle(number)
            if number % 10 == 0:
                self.sample("cycles", str(number))
                print("cycle %d: fds %d, rss %.1f MiB, %.0f s" % ((number,) + self.samples[-1][2:]), flush=True)
        self.connected_phase()
        time.sleep(2)  # as at the start: a moment after the last change
        self.sample("end", "disconnected")

    def quit(self):
        """The program asked to end as the desktop would (SIGTERM), then nothing of it may remain."""
        if self.client is None:
            return None
        self.client.stop()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not self.no_core_left():
            time.sleep(0.25)
        return self.client.process.returncode


def rss_slope(samples):
    """KiB per cycle of the resident memory over the cycles after the warm-up, or None with too few samples."""
    points = [(int(point), rss) for phase, point, _, rss, _ in samples
              if phase == "cycles" and int(point) >= SLOPE_FROM_CYCLE]
    if len(points) < SLOPE_MIN_SAMPLES:
        return None
    mean_x = sum(x for x, _ in points) / len(points)
    mean_y = sum(y for _, y in points) / len(points)
    spread = sum((x - mean_x) ** 2 for x, _ in points)
    return sum((x - mean_x) * (y - mean_y) for x, y in points) / spread * 1024


def table(samples):
    lines = ["%-10s %-12s %5s %9s %8s" % ("phase", "point", "fds", "rss MiB", "time s")]
    for phase, point, fds, rss, seconds in samples:
        lines.append("%-10s %-12s %5d %9.1f %8.0f" % (phase, point, fds, rss, seconds))
    return "\n".join(lines)


def main():
    soak = Soak()
    failure = None
    try:
        soak.run()
    except JourneyFailure as error:
        failure = str(error)
    finally:
        code = soak.quit()
        soak.sandbox.stop()
    left = soak.cores()
    for pid, _ in left:
        try:
            os.kill(pid, 9)  # so the next run finds the ports free; still counted below
        except OSError:
            pass
    busy = listening_ports({SOCKS_PORT, API_PORT})
    seconds = time.monotonic() - soak.started

    print("\nCurve (fds and resident memory of the program):")
    print(table(soak.samples))
    traffic = soak.traffic
    print("traffic while connected: %d fetches of %d KiB, %d failed, %.0f MiB through, %d from another address%s"
          % (traffic["fetches"], TRAFFIC_BODY // 1024, traffic["failures"], traffic["bytes"] / 2 ** 20,
             traffic["wrong peer"], "; first failure: " + traffic["first failure"] if traffic["first failure"] else ""))
    print("the program ended with status %s; run time %.0f s" % (code, seconds))

    problems = []
    if failure:
        problems.append("stopped early: " + failure)
    if code is not None and code not in CLEAN_ENDS:
        problems.append("the program ended with status %s when asked to end" % code)
    if soak.bad:
        problems.append("%d bad state sequences, first: %s" % (len(soak.bad), soak.bad[0]))
    first = soak.samples[0] if soak.samples else None
    last = soak.samples[-1] if soak.samples and soak.samples[-1][0] == "end" else None
    if first and last:
        # Fewer at the end is no leak: the sign-in's connections may still be open at the start.
        if last[2] - first[2] > FD_MARGIN:
            problems.append("open fds %d -> %d, more than +%d" % (first[2], last[2], FD_MARGIN))
        allowed = max(RSS_MARGIN_MIB, RSS_MARGIN_SHARE * first[3])
        if last[3] - first[3] > allowed:
            problems.append("rss %.0f -> %.0f MiB, more than +%.0f MiB" % (first[3], last[3], allowed))
    slope = rss_slope(soak.samples)
    if slope is not None and slope > RSS_SLOPE_KIB_PER_CYCLE:
        problems.append("rss grows %.1f KiB per cycle after cycle %d, more than %g"
                        % (slope, SLOPE_FROM_CYCLE, RSS_SLOPE_KIB_PER_CYCLE))
    if left:
        problems.append("cores left: %s" % left)
    if busy:
        problems.append("ports taken: %s" % sorted(busy))
    if traffic["failures"]:
        problems.append("%d fetches through the tunnel failed" % traffic["failures"])
    if traffic["wrong peer"]:
        problems.append("%d fetches did not come from the exit" % traffic["wrong peer"])
    for problem in problems:
        print("soak: " + problem)

    done = len([sample for sample in soak.samples if sample[0] == "cycles"]) * 10
    cycles = CYCLES if last else done
    figure = "soak: %d cycles, %g min connected, %d bad sequences" % (cycles, MINUTES if last else 0, len(soak.bad))
    if first and last:
        figure += ", fds %d→%d, rss %.0f→%.0f MiB" % (first[2], last[2], first[3], last[3])
    if slope is not None:
        figure += " (%+.1f KiB/cycle)" % slope
    figure += ", cores left %d, ports %s" % (len(left), "free" if not busy else "taken %s" % sorted(busy))
    figure += ", %.0f min" % (seconds / 60)
    figure += "" if not problems else ", FAILED"
    print(figure, flush=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
