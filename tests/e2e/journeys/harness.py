"""Black-box driving of the real VexilVPN program through the accessibility tree (AT-SPI).

The sandbox backend runs over HTTPS with its own CA; each journey gets its own home folder, so no real
preferences are touched. Controls are found by role and accessible name among the nodes on screen
(STATE_SHOWING), pressed through their action interface or clicked with the real pointer (xdotool, at the centre
of their accessible extents), and typed into through the editable-text interface.
Nothing here prints a password: password fields are masked in every tree dump.
"""

import ctypes
import ctypes.util
import http.server
import json
import os
import re
import signal
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import pyatspi
from gi.repository import Atspi

APP_NAME = "VexilVPN"
PRESS_ACTIONS = ("Press", "press", "click")
# The keys that activate a focused control: Space, Return and the keypad's Enter (xdotool's names).
ACTIVATION_KEYS = ("space", "Return", "KP_Enter")
DEFAULT_TIMEOUT = 20.0
POLL = 0.15


class JourneyFailure(AssertionError):
    pass


# ---------------------------------------------------------------------------------------------------------
# Sandbox backend


class Sandbox:
    """The sandbox backend on a fresh data folder, HTTPS on a free loopback port."""

    def __init__(self, program, folder):
        self.folder = folder
        self.lines = []
        self._lock = threading.Lock()
        self.process = subprocess.Popen(
            [program, "--data-dir", os.path.join(folder, "data"), "--port", "0"],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
        )
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.base_url = self._wait_for_line(r"^sandbox: listening on (\S+)$", 30).group(1)
        self.ca_file = self._wait_for_line(r"^sandbox: CA certificate (.+)$", 5).group(1)
        # The sandbox's own address serves the web panel's icons too.
        self.root_url = self.base_url[: -len("/api")] if self.base_url.endswith("/api") else self.base_url
        self._ssl = ssl.create_default_context(cafile=self.ca_file)

    def _read(self):
        for line in self.process.stdout:
            with self._lock:
                self.lines.append(line.rstrip("\n"))

    def output(self, since=0):
        with self._lock:
            return list(self.lines[since:])

    def mark(self):
        """A position in the sandbox's output, for asking later what happened after it."""
        with self._lock:
            return len(self.lines)

    def _wait_for_line(self, pattern, timeout):
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.output():
                match = expression.match(line)
                if match:
                    return match
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise JourneyFailure(
            "sandbox backend: no line matching %r; its output:\n%s" % (pattern, "\n".join(self.output()))
        )

    def requests(self, method, path, since=0):
        """Requests the sandbox answered after `since`, as "METHOD /api/path -> status" lines."""
        prefix = "%s %s -> " % (method, path)
        return [line for line in self.output(since) if line.startswith(prefix)]

    def confirmation_link(self, email, timeout=10):
        return self._wait_for_line(r"^sandbox: confirm %s at (\S+)$" % re.escape(email), timeout).group(1)

    def _call(self, method, url, body=None, timeout=10):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(url, data=data, method=method)
        if data is not None:
            request.add_header("Content-Type", "application/json")
        try:
            with urllib.request.urlopen(request, context=self._ssl, timeout=timeout) as reply:
                return reply.status, json.loads(reply.read() or b"{}")
        except urllib.error.HTTPError as error:
            return error.code, json.loads(error.read() or b"{}")

    def get(self, url):
        return self._call("GET", url)

    def api(self, method, path, body=None):
        return self._call(method, self.base_url + path, body)

    def set_account(self, username, **flags):
        """The loopback switch for an account's "approved" and "locked" flags."""
        root = self.base_url[: -len("/api")] if self.base_url.endswith("/api") else self.base_url
        status, reply = self._call("POST", root + "/__sandbox/account", dict(username=username, **flags))
        if status != 200:
            raise JourneyFailure("sandbox account switch for %s answered %d: %s" % (username, status, reply))
        return reply

    def set_exit(self, state):
        """The loopback switch for the VPN exits: "stopped" (links still come, to a dead exit), "swallowing"
        (connections accepted, traffic dropped) or "running". Returns once the exits are in that state."""
        # Starting v2ray again waits until it listens: more than an ordinary call may take.
        status, reply = self._call("POST", self.root_url + "/__sandbox/exit", {"state": state}, timeout=30)
        if status != 200 or reply.get("state") != state:
            raise JourneyFailure("sandbox exit switch to %s answered %d: %s" % (state, status, reply))
        return reply

    def register(self, username, password, approved=False, locked=False):
        """An account made straight through the backend, for journeys that need one but are not about it."""
        status, reply = self.api("POST", "/account", {"username": username, "password": password})
        if status != 201:
            raise JourneyFailure("sandbox registration of %s answered %d: %s" % (username, status, reply))
        if approved or locked:
            self.set_account(username, approved=approved, locked=locked)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()


# ---------------------------------------------------------------------------------------------------------
# A journey's folders and the program


class Home:
    """One journey's folders: the per-user home the program sees, its screenshots, logs and opened links."""

    def __init__(self, root, name):
        self.root = os.path.join(root, name)
        self.path = os.path.join(self.root, "home")
        self.shots = os.path.join(self.root, "shots")
        self.runtime = os.path.join(self.root, "runtime")
        self.cache = os.path.join(self.root, "cache")  # outside the home: shader caches are not preferences
        self.tools = os.path.join(self.root, "bin")
        self.opened_links = os.path.join(self.root, "opened-links.txt")
        for folder in (self.path, self.shots, self.tools):
            os.makedirs(folder, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        # The link stand-in answers both ways Qt opens links: xdg-open when it is on PATH, else $BROWSER.
        recorder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record-link.sh")
        for name in ("browser", "xdg-open"):
            target = os.path.join(self.tools, name)
            if not os.path.exists(target):
                os.symlink(recorder, target)
        self.runs = 0

    def links(self):
        if not os.path.exists(self.opened_links):
            return []
        with open(self.opened_links) as file:
            return [line.strip() for line in file if line.strip()]

    def program_outputs(self):
        """What every run of the program in this home wrote to its console."""
        outputs = []
        for run in range(1, self.runs + 1):
            with open(os.path.join(self.root, "client-%d.log" % run), errors="replace") as file:
                outputs.append(file.read())
        return outputs

    def files_containing(self, needle):
        """Files under the home folder whose bytes hold `needle`."""
        found = []
        for folder, _, files in os.walk(self.path):
            for name in files:
                path = os.path.join(folder, name)
                try:
                    with open(path, "rb") as file:
                        if needle.encode() in file.read():
                            found.append(os.path.relpath(path, self.path))
                except OSError:
                    pass
        return found


class Client:
    """The real program (host + application) started in a journey's home, pointed at the sandbox."""

    def __init__(self, program, home, sandbox, probe_host="localhost", arguments=()):
        self.home = home
        home.runs += 1
        self.log_path = os.path.join(home.root, "client-%d.log" % home.runs)
        environment = dict(os.environ)
        for name in ("LC_ALL", "LANGUAGE", "QT_SCALE_FACTOR", "VEXIL_STARTUP_FAULT", "DEFAULT_BROWSER"):
            environment.pop(name, None)
        environment.update(
            {
                "HOME": home.path,
                "XDG_DATA_HOME": os.path.join(home.path, ".local", "share"),
                "XDG_CONFIG_HOME": os.path.join(home.path, ".config"),
                "XDG_CACHE_HOME": home.cache,
                "XDG_RUNTIME_DIR": home.runtime,
                "LANG": os.environ.get("VEXIL_E2E_LANG", "en_US.UTF-8"),
                "VEXIL_API_BASE_URL": sandbox.base_url,
                "VEXIL_CA_FILE": sandbox.ca_file,
                "VEXIL_WEB_PANEL_URL": sandbox.root_url,
                "VEXIL_PROBE_HOST": probe_host,
                "VEXIL_SCREENSHOT_DIR": home.shots,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_QPA_PLATFORM": "xcb",
                "LIBGL_ALWAYS_SOFTWARE": "1",
                "BROWSER": os.path.join(home.tools, "browser"),
                "VEXIL_E2E_LINK_LOG": home.opened_links,
                "PATH": home.tools + os.pathsep + environment.get("PATH", ""),
            }
        )
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [program, *arguments], env=environment, stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True
        )
        self.screen = Screen(self)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def kill(self):
        """SIGKILL to the program alone, as a crash: whatever it started is left running."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._log.close()

    def stop(self):
        if self.process.poll() is None:
            # The whole process group: link openers it started go too.
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self._log.close()


def tell_system_event(program, home, sandbox, event, timeout=30):
    """Tells the copy running in this home that the machine woke from sleep ("resumed") or that its network
    changed ("network-changed"), as the system would (develop flavour only). A network change is reported once
    its burst has settled, about 1.5 s later. Returns the telling start's exit status: 0 told, 1 no copy runs."""
    teller = Client(program, home, sandbox, arguments=["--system-event=" + event])
    try:
        return teller.process.wait(timeout)
    finally:
        teller.stop()


# ---------------------------------------------------------------------------------------------------------
# The proxy cores beside the program and the traffic through them


def _cmdline(pid):
    try:
        with open("/proc/%s/cmdline" % pid, "rb") as file:
            return [part.decode(errors="replace") for part in file.read().split(b"\0") if part]
    except OSError:
        return []


def _parent(pid):
    try:
        with open("/proc/%s/stat" % pid) as file:
            # The command name may hold spaces and parentheses: the fields after the last ")" are fixed.
            return int(file.read().rsplit(")", 1)[1].split()[1])
    except (OSError, IndexError, ValueError):
        return 0


def core_processes(core_folder, program_pid=None):
    """Running cores of the program whose cores live in `core_folder`, as (pid, command line) pairs: the
    xray and sing-box there, the v2ray that the xray stand-in runs on the configuration written there, and
    any xray, sing-box or v2ray child of `program_pid`. The statistics queries ("xray api ...") are not cores."""
    folder = os.path.realpath(core_folder)
    ours = {os.path.join(folder, name) for name in ("xray", "sing-box", "config.json", "tun.json")}
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        arguments = _cmdline(entry)
        if not arguments:
            continue  # a kernel thread, or gone
        names = {os.path.basename(arguments[0])}
        try:
            names.add(os.path.basename(os.readlink("/proc/%s/exe" % entry)))
        except OSError:
            pass
        if not names & {"xray", "sing-box", "v2ray"}:
            continue
        if len(arguments) > 1 and arguments[1] == "api":
            continue  # a statistics query of a moment, not a core
        mentions_ours = any(os.path.realpath(argument) in ours for argument in arguments if "/" in argument)
        child = program_pid is not None and _parent(entry) == program_pid
        if mentions_ours or child:
            found.append((int(entry), " ".join(arguments)))
    return found


def listening_ports(ports):
    """Which of `ports` some socket on this machine listens on (TCP, IPv4 or IPv6)."""
    taken = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as file:
                next(file)
                for line in file:
                    fields = line.split()
                    port = int(fields[1].rsplit(":", 1)[1], 16)
                    if fields[3] == "0A" and port in ports:  # 0A: LISTEN
                        taken.add(port)
        except OSError:
            pass
    return taken


class PageServer:
    """A small HTTP server on 127.0.0.1 that serves one page and remembers from which address each request
    came: through a VPN exit the request arrives from the exit's address, not from 127.0.0.1."""

    def __init__(self, body):
        self.body = body
        self.peers = []
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.peers.append(self.client_address[0])
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(owner.body)))
                self.end_headers()
                self.wfile.write(owner.body)

            def log_message(self, *arguments):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/page" % self.server.server_address[1]
        self._thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def fetch_through_socks(url, proxy, timeout=15):
    """The body of `url` fetched by curl through the SOCKS proxy (names resolved by the proxy), or the
    failure as curl tells it."""
    result = subprocess.run(
        ["curl", "--silent", "--show-error", "--fail", "--max-time", str(timeout), "--proxy", proxy, url],
        capture_output=True,
    )
    if result.returncode != 0:
        raise JourneyFailure("curl through %s failed (%d): %s" % (proxy, result.returncode, result.stderr.decode()))
    return result.stdout


# ---------------------------------------------------------------------------------------------------------
# The accessibility tree


def _role(node):
    try:
        return node.getRoleName()
    except Exception:
        return "?"


def _showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def _text(node):
    """A node's text content through the text interface, or its name."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def _secret(node):
    if _role(node) == "password text":
        return True
    try:
        state = node.getState()
        # A revealed password is plain text named by its hint, in either language.
        name = (node.name or "").lower()
        return state.contains(pyatspi.STATE_EDITABLE) and ("password" in name or "пароль" in name)
    except Exception:
        return False


def _visible_with_depth(node):
    """Showing nodes below `node` in tree order (each before its children), as (node, depth) pairs; hidden
    subtrees are skipped whole."""
    stack = [(node, 0)]
    while stack:
        current, depth = stack.pop()
        if depth > 0:
            yield current, depth
        try:
            children = [current.getChildAtIndex(i) for i in range(current.childCount)]
        except Exception:
            continue
        for child in reversed(children):
            if child is not None and _showing(child):
                stack.append((child, depth + 1))


def _visible(node):
    """Showing nodes below `node`, depth first; hidden subtrees are skipped whole."""
    stack = [node]
    while stack:
        current = stack.pop()
        try:
            children = [current.getChildAtIndex(i) for i in range(current.childCount)]
        except Exception:
            continue
        for child in reversed(children):
            if child is not None and _showing(child):
                yield child
                stack.append(child)


class Match:
    """What a control is found by: its role name and its accessible name (a text or a compiled pattern)."""

    def __init__(self, role, name):
        self.role, self.name = role, name

    def __call__(self, node):
        if self.role is not None and _role(node) != self.role:
            return False
        if self.name is None:
            return True
        name = node.name or ""
        return bool(self.name.fullmatch(name)) if isinstance(self.name, re.Pattern) else name == self.name

    def __str__(self):
        name = self.name.pattern if isinstance(self.name, re.Pattern) else self.name
        return "%s %r" % (self.role or "any role", name)


def _below(root, match):
    """The nodes below `root` that `match` accepts, whether on screen or scrolled away, as they are found."""
    stack = [root]
    while stack:
        node = stack.pop()
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                if match(child):
                    yield child
                stack.append(child)


def first_below(root, match):
    """The first node below `root` that `match` accepts, whether it is on screen or scrolled away; else None."""
    return next(_below(root, match), None)


def all_below(root, match):
    """Every node below `root` that `match` accepts, on screen or scrolled away."""
    return list(_below(root, match))


class Screen:
    """What the program shows, read through its accessibility tree."""

    def __init__(self, client):
        self.client = client
        self._application = None

    def application(self):
        if self._application is not None:
            try:
                if self._application.get_process_id() == self.client.pid:
                    return self._application
            except Exception:
                pass
            self._application = None
        desktop = pyatspi.Registry.getDesktop(0)
        started = time.monotonic()
        try:
            # The registry's list read afresh: with no main loop here, libatspi's copy is only as new as the
            # signals it happened to dispatch during other calls.
            desktop.clear_cache()
        except Exception:
            pass
        found = None
        for index in range(desktop.childCount):
            node = desktop.getChildAtIndex(index)
            try:
                # The process first: the bus answers that, while a dead or stuck program's name costs a call to it.
                if node is not None and node.get_process_id() == self.client.pid and node.name == APP_NAME:
                    # Nothing cached: labels such as the countdown change under us.
                    node.set_cache_mask(0)
                    self._application = found = node
                    break
            except Exception:
                continue
        took = time.monotonic() - started
        if took > 2.0:
            print("harness: looking the program up took %.1f s among %d applications" % (took, desktop.childCount),
                  file=sys.stderr, flush=True)
        return found

    def visible_nodes(self):
        application = self.application()
        if application is None:
            return []
        try:
            application.clear_cache()
        except Exception:
            pass
        return list(_visible(application))

    def tree(self):
        """The visible tree as text, for failure messages; password fields show no content."""
        application = self.application()
        if application is None:
            return "(the program has no accessible application%s)" % (
                "" if self.client.running() else "; it has exited with %s" % self.client.process.returncode
            )
        lines = []

        def walk(node, depth):
            try:
                children = [node.getChildAtIndex(i) for i in range(node.childCount)]
            except Exception:
                return
            for child in children:
                if child is None or not _showing(child):
                    continue
                line = "%s[%s] %r" % ("  " * depth, _role(child), child.name or "")
                content = "" if _secret(child) else _text(child)
                if _secret(child):
                    line += " (content hidden)"
                elif content and content != child.name:
                    line += " text=%r" % content[:120]
                if child.description and child.description != child.name:
                    line += " description=%r" % child.description
                if not child.getState().contains(pyatspi.STATE_ENABLED):
                    line += " (disabled)"
                lines.append(line)
                walk(child, depth + 1)

        walk(application, 0)
        return "\n".join(lines) or "(nothing on screen)"

    def fail(self, message):
        raise JourneyFailure(
            "%s\nScreens the program settled on: %s\nProgram output: %s\nVisible accessibility tree:\n%s"
            % (message, self.client.home.shots, self.client.log_path, self.tree())
        )

    def find_all(self, role=None, name=None):
        match = Match(role, name)
        return [node for node in self.visible_nodes() if match(node)]

    def find_in(self, node, role=None, name=None, timeout=DEFAULT_TIMEOUT):
        """The first showing node of that role and name below `node`, waiting for it up to `timeout` seconds."""
        match = Match(role, name)
        return self.wait_until(lambda: next((each for each in _visible(node) if match(each)), None),
                               "%s inside %r" % (match, node.name), timeout)

    def query(self, role=None, name=None):
        found = self.find_all(role, name)
        return found[0] if found else None

    def find(self, role=None, name=None, timeout=DEFAULT_TIMEOUT):
        """The first showing node of that role and name, waiting for it up to `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            node = self.query(role, name)
            if node is not None:
                return node
            if not self.client.running():
                self.fail("The program exited (code %s) while waiting for %s" % (
                    self.client.process.returncode, Match(role, name)))
            if time.monotonic() >= deadline:
                self.fail("No %s appeared within %g s" % (Match(role, name), timeout))
            time.sleep(POLL)

    def wait_gone(self, role=None, name=None, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.query(role, name) is not None:
            if time.monotonic() >= deadline:
                self.fail("%s is still shown after %g s" % (Match(role, name), timeout))
            time.sleep(POLL)

    def wait_for_text(self, text, timeout=DEFAULT_TIMEOUT):
        """A showing node whose name or text content contains `text`."""
        deadline = time.monotonic() + timeout
        while True:
            for node in self.visible_nodes():
                if text in (node.name or "") or (not _secret(node) and text in _text(node)):
                    return node
            if time.monotonic() >= deadline:
                self.fail("No text %r appeared within %g s" % (text, timeout))
            time.sleep(POLL)

    def wait_until(self, condition, description, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= deadline:
                self.fail("%s did not happen within %g s" % (description, timeout))
            time.sleep(POLL)

    def press(self, role, name, timeout=DEFAULT_TIMEOUT):
        node = self.find(role, name, timeout)
        self.press_node(node, Match(role, name))
        return node

    def press_node(self, node, what="the node"):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in PRESS_ACTIONS:
            if wanted in names:
                if not action.doAction(names.index(wanted)):
                    self.fail("%s refused its %r action" % (what, wanted))
                return
        self.fail("%s offers no press action, only %s" % (what, names))

    def type_into(self, name, text, role="text", timeout=DEFAULT_TIMEOUT):
        node = self.find(role, name, timeout)
        # Qt 6.4 answers SetTextContents but does not list the EditableText interface, so pyatspi's
        # queryEditableText() refuses; the call itself goes through libatspi.
        if not Atspi.EditableText.set_text_contents(node, text):
            self.fail("The field %r did not take the typed text" % name)
        return node

    def click_node(self, node, what="the node"):
        """A real click of the left button at the centre of the node's accessible extents (xdotool, through the
        X server), as a person with a mouse would press it."""
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            self.fail("%s has no extents on screen to click: %s" % (what, extents))
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        # Moving first and then clicking: the press lands where the pointer has already arrived. Not with
        # "mousemove --sync": it waits for a motion that never comes when the pointer is already there (two
        # buttons in the same place, as on the first-run pages), and gives up only after 15 s.
        if self._pointer() != (x, y):
            self._xdotool("mousemove", str(x), str(y))
            deadline = time.monotonic() + 5
            while self._pointer() != (x, y):
                if time.monotonic() >= deadline:
                    self.fail("the pointer did not reach %s to click %s; it is at %s" % ((x, y), what, self._pointer()))
                time.sleep(0.02)
        self._xdotool("click", "1")
        return node

    def _xdotool(self, *command):
        result = subprocess.run(["xdotool", *command], capture_output=True, text=True)
        if result.returncode != 0:
            self.fail("xdotool %s failed: %s" % (" ".join(command), result.stderr.strip()))
        return result.stdout

    def _pointer(self):
        """Where the pointer is, from "xdotool getmouselocation --shell" (X=..., Y=... lines)."""
        fields = dict(line.split("=", 1) for line in self._xdotool("getmouselocation", "--shell").split() if "=" in line)
        try:
            return int(fields["X"]), int(fields["Y"])
        except (KeyError, ValueError):
            self.fail("xdotool told no pointer position: %r" % fields)

    def click(self, role, name, timeout=DEFAULT_TIMEOUT):
        """The first showing node of that role and name, clicked with the real pointer."""
        return self.click_node(self.find(role, name, timeout), Match(role, name))

    def click_into(self, name, role="text", timeout=DEFAULT_TIMEOUT):
        """A click into a text field, which must then hold the keyboard focus."""
        node = self.click(role, name, timeout)
        self.wait_until(lambda: node.getState().contains(pyatspi.STATE_FOCUSED),
                        "the field %r focused by a click" % name, 5)
        return node

    def key(self, *keys):
        """Real key presses (xdotool key names, e.g. "space", "Return", "KP_Enter") to the focused control."""
        result = subprocess.run(["xdotool", "key"] + list(keys), capture_output=True, text=True)
        if result.returncode != 0:
            self.fail("xdotool key %s failed: %s" % (" ".join(keys), result.stderr.strip()))

    def acts_once(self, what, find, effect, undo=None, keys=ACTIVATION_KEYS, settle=0.8):
        """Every way a person or an assistive tool can activate the control `find()` returns acts exactly once:
        each accessibility action it lists (its "SetFocus" only focuses) and each of `keys` pressed while it has
        the keyboard focus. `effect()` counts what the control has done so far (requests sent, the state it
        flipped...); after each activation it must have grown by one and stay there for `settle` seconds.
        `undo()`, when given, runs after each activation to bring the screen back. Returns the ways tried."""
        names = self.action_names(find())
        ways = [("the action %r (#%d)" % (name, index), index) for index, name in enumerate(names)
                if name != "SetFocus"]
        if not ways:
            self.fail("%s lists no action besides focusing: %s" % (what, names))
        ways += [("the key %s" % key, key) for key in keys]
        for way, trigger in ways:
            before = effect()
            node = find()
            if isinstance(trigger, int):
                if not node.queryAction().doAction(trigger):
                    self.fail("%s refused %s" % (what, way))
            else:
                self.focus(node, what)
                self.key(trigger)
            self.wait_until(lambda: effect() != before, "%s acting on %s" % (what, way), 10)
            time.sleep(settle)
            after = effect()
            if after != before + 1:
                self.fail("%s acted %s times on %s" % (what, after - before, way))
            if undo is not None:
                undo()
        return [way for way, _ in ways]

    def expect_secret_nowhere(self, secret, allowed=()):
        """No node of the whole tree, shown or hidden, carries `secret` in its name, its description or its text
        interface. The exceptions: Qt 6.4's own password field (role "password text") answers its text interface
        with the clear text, which no QML setting changes (a screen reader knows the role and does not read it
        out); and a shown text field named in `allowed`, whose secret the user has chosen to show."""
        application = self.application()
        if application is None:
            self.fail("The program has no accessible application to search for the secret")
        carriers = []
        stack = [(application, "")]
        while stack:
            node, path = stack.pop()
            try:
                children = [node.getChildAtIndex(i) for i in range(node.childCount)]
            except Exception:
                continue
            for child in children:
                if child is None:
                    continue
                role, name = _role(child), child.name or ""
                where = "%s/[%s] %r" % (path, role, name)
                fields = {"name": name, "description": child.description or "", "text": _text(child)}
                for field, value in fields.items():
                    if secret not in value:
                        continue
                    if field == "text" and role == "password text":
                        continue
                    if field == "text" and role == "text" and name in allowed and _showing(child):
                        continue
                    carriers.append("%s (%s%s)" % (where, field, "" if _showing(child) else ", not showing"))
                stack.append((child, where))
        if carriers:
            # The message names the nodes, never the secret.
            self.fail("The typed secret is carried by %d node(s): %s" % (len(carriers), "; ".join(carriers)))

    @staticmethod
    def action_names(node):
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    def focus(self, node, what="the node"):
        """The keyboard focus on `node`, through its "SetFocus" action."""
        names = self.action_names(node)
        if "SetFocus" not in names:
            self.fail("%s cannot take the keyboard focus (actions %s)" % (what, names))
        node.queryAction().doAction(names.index("SetFocus"))
        self.wait_until(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), "%s focused" % what, 5)

    @staticmethod
    def text_of(node):
        return _text(node)

    def focused(self):
        """The showing node that holds the keyboard focus (AT-SPI's focused state), or None. Qt marks every
        container on the focus chain focused too (a list around its focused row, a page around its switch):
        the innermost focused node is the one that holds it."""
        application = self.application()
        if application is None:
            return None
        try:
            application.clear_cache()
        except Exception:
            pass
        found, found_depth = None, 0
        for node, depth in _visible_with_depth(application):
            if found is not None and depth <= found_depth:
                break  # past the focused node's subtree: nothing below it holds the focus
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED) and _role(node) not in ("frame", "window"):
                    found, found_depth = node, depth
            except Exception:
                continue
        return found

    def tab(self, backwards=False, settle=0.25):
        """Tab (Shift+Tab when `backwards`) and the control that holds the focus after it, or None."""
        self.key("shift+Tab" if backwards else "Tab")
        time.sleep(settle)
        return self.focused()

    def pixels_around(self, node, margin=4):
        """The screen's pixels in the node's extents grown by `margin` on each side, as read back from the X
        server: for telling whether something (a focus ring) was drawn there."""
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return screen_pixels(extents.x - margin, extents.y - margin, extents.width + 2 * margin,
                             extents.height + 2 * margin)


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the ones read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_xlib = None


def screen_pixels(x, y, width, height):
    """The 32-bit pixels of a rectangle of the X screen ($DISPLAY), clipped to the screen, as one bytes value
    row by row, read with Xlib's XGetImage (no image tools needed)."""
    global _xlib
    if _xlib is None:
        _xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        _xlib.XOpenDisplay.restype = ctypes.c_void_p
        _xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        _xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        _xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        _xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        _xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        _xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        _xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = _xlib.XOpenDisplay(None)
    if not display:
        raise JourneyFailure("no X display to read pixels from (DISPLAY=%r)" % os.environ.get("DISPLAY"))
    try:
        left, top = max(0, x), max(0, y)
        right = min(x + width, _xlib.XDisplayWidth(display, 0))
        bottom = min(y + height, _xlib.XDisplayHeight(display, 0))
        if right <= left or bottom <= top:
            return b""
        image = _xlib.XGetImage(display, _xlib.XDefaultRootWindow(display), left, top, right - left, bottom - top,
                                0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        if not image:
            raise JourneyFailure("XGetImage refused the rectangle %s" % ((left, top, right - left, bottom - top),))
        try:
            contents = image.contents
            if contents.bits_per_pixel != 32:
                raise JourneyFailure("the X screen has %d bits per pixel, not 32" % contents.bits_per_pixel)
            row = contents.width * 4
            data = ctypes.string_at(contents.data, contents.bytes_per_line * contents.height)
            return b"".join(data[line * contents.bytes_per_line:line * contents.bytes_per_line + row]
                            for line in range(contents.height))
        finally:
            _xlib.XDestroyImage(image)
    finally:
        _xlib.XCloseDisplay(display)


def pixels_differing(first, second):
    """How many 32-bit pixels differ between two equal-sized captures (every pixel when the sizes differ)."""
    if len(first) != len(second):
        return max(len(first), len(second)) // 4
    return sum(1 for index in range(0, len(first), 4) if first[index:index + 3] != second[index:index + 3])


def make_run_folder():
    folder = os.environ.get("VEXIL_E2E_WORK") or tempfile.mkdtemp(prefix="vexil-journeys-")
    os.makedirs(folder, exist_ok=True)
    return folder
