#!/usr/bin/env python3
"""Installs the Windows installer silently under Wine, then uninstalls it, and checks what each leaves.

Run inside xvfb-run. Fresh prefix under WORK. Checks: the folder's files under Program Files, the Start-menu
shortcut and the uninstall entry after installing; after a plain uninstall nothing installed is left but the
user's preferences are; after an uninstall with /REMOVEPREFS the preferences are gone too.
Usage: installer_check.py SETUP.exe FOLDER WORK
"""
import getpass
import os
import shutil
import subprocess
import sys


def main() -> int:
    setup, folder, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    prefix = os.path.join(work, "prefix")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    drive = os.path.join(prefix, "drive_c")
    target = os.path.join(drive, "Program Files", "VexilVPN")
    shortcut = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "VexilVPN.lnk")
    profile = os.path.join(drive, "users", getpass.getuser(), "AppData", "Roaming", "VexilVPN")
    failures = []

    def wine(*args):
        subprocess.run(["wine", *args], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env)  # the uninstaller runs on from a copy of itself

    def check(condition, what):
        print(f"installer_check: {'ok' if condition else 'FAILED'}: {what}", flush=True)
        if not condition:
            failures.append(what)

    expected = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)
    subprocess.run(["wine", "wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    for cycle, options in (("plain", []), ("removing the preferences", ["/REMOVEPREFS"])):
        wine(setup, "/S")
        installed = sorted(os.path.relpath(os.path.join(d, f), target) for d, _, fs in os.walk(target) for f in fs)
        check(installed == sorted(expected + ["Uninstall.exe"]),
              f"{cycle}: every file of the folder is installed, and only those and the uninstaller")
        check(os.path.isfile(shortcut), f"{cycle}: the Start-menu shortcut")
        registry = open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace").read()
        check("Uninstall\\\\VexilVPN]" in registry, f"{cycle}: the uninstall entry")
        # What the program keeps for the user, as a run of it would have left it.
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "preferences.json"), "w", encoding="utf-8") as stored:
            stored.write('{"privacy": "false"}\n')
        wine(os.path.join(target, "Uninstall.exe"), "/S", *options)
        check(not os.path.exists(target), f"{cycle}: the program folder is gone")
        check(not os.path.exists(shortcut), f"{cycle}: the shortcut is gone")
        registry = open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace").read()
        check("Uninstall\\\\VexilVPN]" not in registry, f"{cycle}: the uninstall entry is gone")
        kept = os.path.isfile(os.path.join(profile, "preferences.json"))
        check(kept == (not options), f"{cycle}: the preferences are {'kept' if not options else 'removed'}")
    if failures:
        print(f"installer_check: {len(failures)} failed", file=sys.stderr)
        return 1
    print("installer_check: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
