#!/usr/bin/env python3
"""Installs the build into a temporary staging folder (DESTDIR and a prefix)
and starts the installed program offscreen with a file on its command line:
it must find its data below <prefix>/share/varnel and open the file."""
import os
import subprocess
import sys
import tempfile
import threading

cmake, build_dir = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory(prefix="varnel-install-") as tmp:
    stage = os.path.join(tmp, "stage")
    prefix = "/opt/varnel-test"
    env = dict(os.environ, DESTDIR=stage)
    r = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix],
                       env=env, capture_output=True, text=True, timeout=300)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        sys.exit(1)
    root = stage + prefix
    for rel in ("bin/varnel", "share/varnel/data/start.htm", "share/varnel/help/default/index.htm",
                "share/varnel/licence.txt", "share/varnel/symbols_arabic.htm",
                "share/applications/cz.varnel.TextEditor.desktop",
                "share/metainfo/cz.varnel.TextEditor.metainfo.xml",
                "share/icons/hicolor/scalable/apps/varnel.svg",
                "share/icons/hicolor/48x48/apps/varnel.png"):
        check(os.path.exists(os.path.join(root, rel)), f"not installed: {rel}")
    check(not os.path.exists(os.path.join(root, "bin", "data")), "data/ installed beside the program")

    home = os.path.join(tmp, "home")
    runtime = os.path.join(tmp, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    doc = os.path.join(tmp, "pokus.htm")
    with open(doc, "w", encoding="utf-8") as f:
        f.write("<html><body>pokus</body></html>\n")
    run_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_RUNTIME_DIR=runtime,
                   QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8", VARNEL_STARTUP_TIMES="1")
    run_env.pop("DESTDIR", None)
    # The program runs until it is closed: the marker shows it got through its
    # start and opened the file; then it is ended (or after a minute at most).
    p = subprocess.Popen([os.path.join(root, "bin", "varnel"), doc], env=run_env, cwd=tmp,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    killer = threading.Timer(60, p.kill)
    killer.start()
    out = ""
    for line in p.stderr:
        out += line
        if "files opened" in line:
            break
    p.terminate()
    p.wait()
    killer.cancel()
    check(f"program directory: {os.path.realpath(root)}/share/varnel\n" in out,
          f"the installed program does not use <prefix>/share/varnel:\n{out}")
    check("files opened" in out, f"the installed program did not open the file:\n{out}")
    # Its program directory is <prefix>/share/varnel: the writable files land there
    # or in the user's folders, never beside bin/.
    check(not os.path.exists(os.path.join(root, "bin", "talvo.ini")), "settings written into bin/")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
