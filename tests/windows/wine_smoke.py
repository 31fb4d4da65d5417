#!/usr/bin/env python3
"""Starts the Windows build under Wine against the Linux sandbox and checks it reaches the sign-in page.

Run inside xvfb-run. Fresh Wine prefix under WORK; the sandbox's CA goes into the prefix's Root store (Schannel
under Wine trusts only the system stores). Passes when the program itself records the sign-in screen (its
develop-flavour screen record, VEXIL_SCREENSHOT_DIR), the X display shows its window drawn, and the sandbox,
which listens over HTTPS only, has answered the requests the start makes (the agreement, the FAQ and the
countries): the sign-in page itself needs no answer, so only those prove the program talks TLS to the backend.
Not covered: signing in and connecting. Those need the secrets' store (DPAPI, which Wine implements only
its own way), the Windows system tools for the proxy settings and the TUN core's driver: real Windows.
Usage: wine_smoke.py FOLDER SANDBOX WORK
"""
import ctypes
import getpass
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 150  # seconds for the sign-in page: Wine's first start of a prefix is slow on 2 cores
SIGN_IN = re.compile(r"^\d+-auth.*\.png$")
# The sandbox's log line of each request the start makes, answered.
START_REQUESTS = ("GET /api/blog/private-policy -> 200", "GET /api/faq -> 200", "GET /api/nation -> 200")


def wait_for(predicate, seconds, what, watched=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        if watched is not None and watched.poll() is not None:
            raise SystemExit(f"wine_smoke: the program ended (status {watched.returncode}) before {what}")
        time.sleep(0.2)
    raise SystemExit(f"wine_smoke: no {what} within {seconds} s")


def root_samples(width, height, step):
    """Colours (0xRRGGBB) of the X display's root window on a grid, from one picture of it."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("wine_smoke: no X display; run under xvfb-run")
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    colours = [] if not image else [x11.XGetPixel(image, x, y) & 0xFFFFFF
                                    for y in range(0, height, step) for x in range(0, width, step)]
    x11.XCloseDisplay(display)
    return colours


def near(colour, expected, tolerance=24):
    return colour is not None and all(abs(((colour >> s) & 0xFF) - ((expected >> s) & 0xFF)) <= tolerance
                                      for s in (0, 8, 16))


def main() -> int:
    folder, sandbox_bin, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    started = time.monotonic()
    subprocess.run(["wine", "wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    print(f"wine_smoke: fresh prefix in {time.monotonic() - started:.1f} s", flush=True)

    sandbox_log = open(os.path.join(work, "sandbox.log"), "w+")
    sandbox = subprocess.Popen([sandbox_bin, "--data-dir", os.path.join(work, "sandbox"), "--port", "0"],
                               stdout=sandbox_log, stderr=subprocess.STDOUT)
    program = None
    try:
        def sandbox_line(prefix):
            sandbox_log.seek(0)
            for line in sandbox_log:
                if line.startswith(prefix):
                    return line[len(prefix):].strip()
            return None

        wait_for(lambda: sandbox_line("sandbox: listening on "), 30, "sandbox address", sandbox)
        api = sandbox_line("sandbox: listening on ")
        if not api.startswith("https://"):
            raise SystemExit(f"wine_smoke: the sandbox does not listen over HTTPS: {api}")
        ca = sandbox_line("sandbox: CA certificate ")
        reg = os.path.join(work, "ca.reg")
        subprocess.run([sys.executable, os.path.join(HERE, "ca_to_reg.py"), ca, reg], check=True)
        subprocess.run(["wine", "regedit", "/S", "Z:" + reg.replace("/", "\\")], env=env, check=True)

        # A user who has been through the first-run greeting before: the program's own plain preference.
        profile = os.path.join(work, "prefix", "drive_c", "users", getpass.getuser(), "AppData",
                               "Roaming", "VexilVPN")
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "preferences.json"), "w", encoding="utf-8") as stored:
            stored.write('{"privacy": "false"}\n')

        shots = os.path.join(work, "screens")
        env.update(VEXIL_API_BASE_URL=api, VEXIL_WEB_PANEL_URL=api[: -len("/api")], VEXIL_PROBE_HOST="localhost",
                   VEXIL_SCREENSHOT_DIR="Z:" + shots.replace("/", "\\"))
        # This Wine hands no QT_* variable to Windows programs: they are set inside cmd. Direct3D 11 draws
        # nothing under this Wine, so Qt Quick draws in software; Qt's log goes to standard error.
        program_log = open(os.path.join(work, "program.log"), "w+")
        started = time.monotonic()
        program = subprocess.Popen(
            ["wine", "cmd", "/c", "set QT_QUICK_BACKEND=software&& set QT_FORCE_STDERR_LOGGING=1&& VexilVPN.exe"],
            cwd=folder, env=env, stdout=program_log, stderr=subprocess.STDOUT)

        def signed_in_page():
            program_log.seek(0)
            if "Failed to create platform window" in program_log.read():
                raise SystemExit("wine_smoke: the program could not create its window")
            return os.path.isdir(shots) and any(SIGN_IN.match(name) for name in os.listdir(shots))

        try:
            wait_for(signed_in_page, TIMEOUT, "sign-in page", program)
        finally:
            program_log.seek(0)
            output = program_log.read()
            print("wine_smoke: the program's output:\n" + output, flush=True)
        print(f"wine_smoke: screens recorded: {sorted(os.listdir(shots))} after {time.monotonic() - started:.1f} s")

        def answered():
            sandbox_log.seek(0)
            lines = {line.strip() for line in sandbox_log}
            return all(request in lines for request in START_REQUESTS)

        try:
            wait_for(answered, 60, "answer of the sandbox to the start's requests (over TLS)", program)
        finally:
            sandbox_log.seek(0)
            print("wine_smoke: the sandbox's requests: " +
                  ", ".join(line.strip() for line in sandbox_log if line.startswith(("GET ", "POST "))), flush=True)
        recorded = sorted(os.listdir(shots))
        if not recorded[0].endswith("-splash.png"):
            raise SystemExit("wine_smoke: the splash was not the first screen")
        if "start-up failed" in output or "Failed to create platform window" in output:
            raise SystemExit("wine_smoke: the program reported a failed start")
        # The display shows the window drawn: the background's caption colour at its top and the sign-in
        # button's blue, where an empty display is black.
        samples = root_samples(1280, 800, 4)
        background = sum(near(c, 0x2A2B47, 10) for c in samples)
        button = sum(near(c, 0x3A80F0, 40) for c in samples)
        print(f"wine_smoke: display samples: {background} of the background's top colour, {button} of the button's")
        if background < 100 or button < 300:
            raise SystemExit("wine_smoke: the display does not show the sign-in page")
        print("wine_smoke: passed")
        return 0
    finally:
        if program is not None and program.poll() is None:
            subprocess.run(["wineserver", "-k"], env=env)
            program.wait(10)
        sandbox.terminate()
        sandbox.wait(10)
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main())
