"""Runs journeys as `python3 -m unittest -v NAMES...` does, then tells each one's time, slowest first: the
journeys are the longest tests, and their times show where a run's minutes go.

Usage: timed.py [--core-ports=only|none] [--except MODULE]... [NAMES...]
  NAMES: modules ("test_billing") or single journeys; every test_*.py module here when none are given.
  --core-ports=only: only the journeys that run the cores on their fixed ports; =none: only the others.
  --except MODULE: leaves out a module (with no NAMES), for the journeys that another group runs.
A journey runs the cores when it (or its class, other than the shared Journey) calls require_free_core_ports,
as every connecting journey does first; Journey.require_free_core_ports also fails a journey that connects
in a group without the ports, so a wrongly grouped journey cannot race another group's cores.
"""

import glob
import inspect
import os
import sys
import time
import unittest


class TimedResult(unittest.TextTestResult):
    def __init__(self, *arguments, **keywords):
        super().__init__(*arguments, **keywords)
        self.times = []
        self._started = None

    def startTest(self, test):
        self._started = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        self.times.append((time.monotonic() - self._started, test.id()))

    # Told at once, not only in the summary: a group stopped at its time limit never reaches the summary.
    def addError(self, test, err):
        super().addError(test, err)
        self.stream.write("\n" + self._exc_info_to_string(err, test))
        self.stream.flush()

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.stream.write("\n" + self._exc_info_to_string(err, test))
        self.stream.flush()


def uses_core_ports(test):
    kind = type(test)
    sources = [inspect.getsource(getattr(kind, test._testMethodName))]
    # The shared Journey class holds every helper (and test_journeys' own journeys): only its methods count.
    for each in kind.__mro__:
        if each.__name__ not in ("Journey", "TestCase", "object") and "__module__" in vars(each):
            try:
                sources.append(inspect.getsource(each))
            except (OSError, TypeError):
                pass
    return any("require_free_core_ports" in source for source in sources)


def flatten(suite):
    for each in suite:
        if isinstance(each, unittest.TestSuite):
            yield from flatten(each)
        else:
            yield each


def main(arguments):
    core_ports, excepted, names = None, set(), []
    while arguments:
        argument = arguments.pop(0)
        if argument.startswith("--core-ports="):
            core_ports = argument.split("=", 1)[1]
            if core_ports not in ("only", "none"):
                sys.exit("timed.py: --core-ports is only or none, not %r" % core_ports)
        elif argument == "--except" and arguments:
            excepted.add(arguments.pop(0))
        else:
            names.append(argument)
    if not names:
        names = sorted(os.path.basename(path)[:-3] for path in glob.glob("test_*.py"))
        names = [name for name in names if name not in excepted]

    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(names)
    if loader.errors:
        for error in loader.errors:
            print(error, file=sys.stderr)
        return 1
    if core_ports is not None:
        wanted = core_ports == "only"
        # Import failures come as tests of unittest.loader's own classes: they always run, to be told.
        chosen = [test for test in flatten(suite)
                  if type(test).__module__ == "unittest.loader" or uses_core_ports(test) == wanted]
        suite = unittest.TestSuite(chosen)
        if not wanted:
            os.environ["VEXIL_E2E_WITHOUT_CORE_PORTS"] = "1"
    if not suite.countTestCases():
        print("timed.py: no journey matches %s" % " ".join(sys.argv[1:]), file=sys.stderr)
        return 1

    started = time.monotonic()
    result = unittest.TextTestRunner(resultclass=TimedResult, verbosity=2).run(suite)
    print("\nJourney times, slowest first (%.0f s in all):" % (time.monotonic() - started), file=sys.stderr)
    for seconds, name in sorted(result.times, reverse=True):
        print("%7.1f s  %s" % (seconds, name), file=sys.stderr)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
