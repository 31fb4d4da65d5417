#!/usr/bin/env python3
"""Installs the Windows installer silently under Wine, then uninstalls it, and checks what each leaves.

Run inside xvfb-run. Fresh prefix under WORK. Checks: the folder's files under Program Files, the Start-menu
shortcut and the uninstall entry after installing; while the program runs, neither the installer nor the
uninstaller touches anything and both end with their own status; an install over an older version leaves none
of that version's files and none of the files the program writes while it runs; after a plain uninstall nothing
is left in Program Files (also not those runtime files, one of which holds the server's credential) but the
user's preferences are; after an uninstall with /REMOVEPREFS the preferences are gone too.
Usage: installer_check.py SETUP.exe FOLDER WORK
"""
import getpass
import os
import select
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
    manifest = "installed-files.txt"
    refused = 3  # the installer's status when the program runs
    runtime = ("config.json", "running-cores.json", "config.json.new")

    def wine(*args):
        done = subprocess.run(["wine", *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env)  # the uninstaller runs on from a copy of itself
        if done.returncode != 0:
            raise SystemExit(f"installer_check: {' '.join(args)} ended with status {done.returncode}")

    def write_runtime_files():
        # As a run that crashed while connected leaves them.
        for name in runtime:
            with open(os.path.join(target, name), "w", encoding="utf-8") as left:
                left.write('{"outbounds": [{"settings": {"id": "credential"}}]}\n')

    def check(condition, what):
        print(f"installer_check: {'ok' if condition else 'FAILED'}: {what}", flush=True)
        if not condition:
            failures.append(what)

    def installed_files(where=target):
        return sorted(os.path.relpath(os.path.join(d, f), where) for d, _, fs in os.walk(where) for f in fs)

    expected = installed_files(folder)
    subprocess.run(["wine", "wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

    # The program runs: both refuse, and change nothing. In a folder without spaces: the uninstaller's "_?="
    # (run in place, so its status is its own, not that of the copy it starts) must stay unquoted, and Wine
    # quotes an argument with a space.
    aside = os.path.join(drive, "VexilVPN")
    wine(setup, "/S", "/D=C:\\VexilVPN")
    # This Wine hands no QT_* variable to Windows programs: they are set inside cmd.
    program = subprocess.Popen(
        ["wine", "cmd", "/c", "set QT_QUICK_BACKEND=software&& set QT_FORCE_STDERR_LOGGING=1&& VexilVPN.exe"],
        cwd=aside, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        # Its first line of output means its image is loaded, and so in use.
        if not select.select([program.stdout], [], [], 120)[0] or not program.stdout.readline():
            raise SystemExit("installer_check: the installed program printed nothing, or ended at once")
        before = installed_files(aside)
        done = subprocess.run(["wine", os.path.join(aside, "Uninstall.exe"), "/S", "_?=C:\\VexilVPN"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(done.returncode == refused and installed_files(aside) == before,
              f"while the program runs the uninstaller refuses (status {done.returncode}) and removes nothing")
        done = subprocess.run(["wine", setup, "/S", "/D=C:\\VexilVPN"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        check(done.returncode == refused and installed_files(aside) == before,
              f"while the program runs the installer refuses (status {done.returncode}) and writes nothing")
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        program.wait(30)
    wine(os.path.join(aside, "Uninstall.exe"), "/S", "_?=C:\\VexilVPN")
    check(installed_files(aside) == ["Uninstall.exe"], "once it has ended, the uninstaller removes it")
    shutil.rmtree(aside)

    wine(setup, "/S")
    # An older version with a file and a folder this one lacks, and a run that crashed: the next install
    # leaves none of them.
    os.makedirs(os.path.join(target, "plugins", "retired"))
    open(os.path.join(target, "plugins", "retired", "old.dll"), "wb").close()
    with open(os.path.join(target, manifest), "a", encoding="ascii", newline="") as listed:
        listed.write("plugins\\retired\\old.dll\r\nplugins\\retired\\\r\n")
    write_runtime_files()
    for cycle, options in (("plain", []), ("removing the preferences", ["/REMOVEPREFS"])):
        wine(setup, "/S")
        installed = installed_files()
        check(installed == sorted(expected + ["Uninstall.exe", manifest]),
              f"{cycle}: every file of the folder is installed, and only those, the uninstaller and the list")
        check(not os.path.exists(os.path.join(target, "plugins", "retired")),
              f"{cycle}: no folder of an older version is left")
        check(os.path.isfile(shortcut), f"{cycle}: the Start-menu shortcut")
        registry = open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace").read()
        check("Uninstall\\\\VexilVPN]" in registry, f"{cycle}: the uninstall entry")
        # What the program keeps for the user, as a run of it would have left it.
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "preferences.json"), "w", encoding="utf-8") as stored:
            stored.write('{"privacy": "false"}\n')
        write_runtime_files()
        wine(os.path.join(target, "Uninstall.exe"), "/S", *options)
        check(not any(os.path.exists(os.path.join(target, name)) for name in runtime),
              f"{cycle}: the files the program writes while it runs are gone")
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
