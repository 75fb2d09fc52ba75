#!/usr/bin/env python3
"""The program's command line: help, version and wrong options answer on the
terminal without a display and without opening a window."""
import os
import subprocess
import sys

program, version = sys.argv[1], sys.argv[2]
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
env["LC_ALL"] = "C.UTF-8"
failures = []


def run(*args):
    return subprocess.run([program, *args], env=env, capture_output=True, text=True, timeout=20)


def check(cond, what):
    if not cond:
        failures.append(what)


for opt in ("--help", "-h"):
    r = run(opt)
    check(r.returncode == 0, f"{opt}: exit code {r.returncode}, stderr {r.stderr!r}")
    check(r.stdout.startswith("Použití: varnel"), f"{opt}: no Czech usage: {r.stdout!r}")
    check("--version" in r.stdout, f"{opt}: usage does not list --version")

for opt in ("--version", "-v"):
    r = run(opt)
    check(r.returncode == 0, f"{opt}: exit code {r.returncode}")
    check(r.stdout.strip() == f"Varnel Text Editor {version}", f"{opt}: {r.stdout!r}")

# The first of help and version wins even after file names.
r = run("soubor.htm", "--version")
check(r.returncode == 0 and version in r.stdout, f"file then --version: {r.returncode} {r.stdout!r}")

for args in (["--nesmysl"], ["-x", "a.htm"], ["a.htm", "--style"], ["--helpme"]):
    r = run(*args)
    check(r.returncode == 2, f"{args}: exit code {r.returncode}, expected 2")
    check("neznámá nebo neúplná volba" in r.stderr and "varnel --help" in r.stderr,
          f"{args}: message {r.stderr!r}")
    check(r.stdout == "", f"{args}: printed on stdout {r.stdout!r}")

# Without a display a normal start says so in Czech instead of crashing.
r = run("a.htm")
check(r.returncode == 2 and "displej" in r.stderr, f"no display: {r.returncode} {r.stderr!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
