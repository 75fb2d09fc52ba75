#!/usr/bin/env python3
"""Nothing typed is lost: the real program, typed into under an X server, ends
on SIGTERM with recovery copies of its modified documents; the next start with
the same HOME offers them, restores them (the dialog answered through the test
answerer VARNEL_TEST_RECOVERY) and Ctrl+S writes the original files.  The same
after kill -9 once the copy delay has passed, and for web documents.

usage: recovery.py <program>   (starts its own Xvfb through xvfb-run when
DISPLAY is not set; needs xdotool)"""
import glob
import os
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

program = os.path.abspath(sys.argv[1])
if not os.environ.get("VARNEL_UNDER_XVFB"):
    if not shutil.which("xdotool") or not shutil.which("xvfb-run"):
        print("SKIP: needs xdotool and xvfb-run")
        sys.exit(77)
    os.environ["VARNEL_UNDER_XVFB"] = "1"
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, *sys.argv])

failures = []


checks = 0


def check(cond, what):
    global checks
    checks += 1
    if not cond:
        failures.append(what)
    return cond


class Running:
    def __init__(self, args, env, cwd):
        self.p = subprocess.Popen([program, *args], env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        self.seen = ""
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stderr:
            self.lines.put(line)

    def wait_for(self, text, timeout=60):
        end = time.time() + timeout
        while text not in self.seen:
            try:
                self.seen += self.lines.get(timeout=max(0.1, end - time.time()))
            except queue.Empty:
                return False
        return True

    def stop(self, sig=signal.SIGTERM):
        if self.p.poll() is None:
            self.p.send_signal(sig)
        try:
            return self.p.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.p.kill()
            return None


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)


def focus_main(pid):
    """Keyboard focus on the program's main window (there is no window manager)."""
    for _ in range(100):
        ids = xdo("search", "--onlyvisible", "--pid", str(pid), "--name", "Varnel").stdout.split()
        if ids:
            xdo("windowfocus", "--sync", ids[-1])
            return True
        time.sleep(0.1)
    return False


def type_text(pid, text):
    focus_main(pid)
    xdo("key", "--clearmodifiers", "ctrl+End")
    xdo("type", "--delay", "30", text)
    time.sleep(0.5)


def keys(pid, *combos):
    focus_main(pid)
    for k in combos:
        xdo("key", "--clearmodifiers", k)
        time.sleep(0.8)


def read(path):
    with open(path, "rb") as f:
        return f.read()


with tempfile.TemporaryDirectory(prefix="varnel-recovery-") as tmp:
    home, runtime = os.path.join(tmp, "home"), os.path.join(tmp, "run")
    os.makedirs(os.path.join(home, ".config", "varnel"))
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", VARNEL_STARTUP_TIMES="1")
    env.pop("XDG_STATE_HOME", None)
    env.pop("QT_QPA_PLATFORM", None)
    copies = os.path.join(home, ".local", "state", "varnel", "recovery")
    ini = os.path.join(home, ".config", "varnel", "talvo.ini")

    def set_ini(web):
        with open(ini, "wb") as f:
            f.write(b"[Application]\r\nRecoveryDelay=1\r\nTypeWorks=%d\r\n" % (1 if web else 0))

    def restart_and_save(expected, what):
        """Starts again, restores every copy, saves each document with Ctrl+S
        (closing the saved one with Ctrl+W) and compares the files."""
        r = Running([], dict(env, VARNEL_TEST_RECOVERY="restore"), tmp)
        try:
            check(r.wait_for("recovery offered\n"), f"{what}: no recovery dialog:\n{r.seen}")
            check(r.wait_for("recovery dialog done\n"), f"{what}: start did not go on:\n{r.seen}")
            for path in expected:
                check(f"restored: {path}\n" in r.seen, f"{what}: {path} not restored:\n{r.seen}")
            for _ in expected:
                keys(r.p.pid, "ctrl+s", "ctrl+w")
            for path, content in expected.items():
                got = read(path)
                check(got == content, f"{what}: {os.path.basename(path)} holds {got!r}, expected {content!r}")
            check(not glob.glob(os.path.join(copies, "*.idx")),
                  f"{what}: copies left after saving: {os.listdir(copies)}")
        finally:
            code = r.stop()
        check(code == 0, f"{what}: restarted program ended with {code}")

    # 1. Two documents typed into, then SIGTERM.
    set_ini(False)
    a, b = os.path.join(tmp, "první.txt"), os.path.join(tmp, "druhý.htm")
    with open(a, "wb") as f:
        f.write(b"first line\n")
    with open(b, "wb") as f:
        f.write(b"<p>web</p>\r\n")
    p = Running([a], env, tmp)
    try:
        check(p.wait_for("files opened"), f"program did not open {a}:\n{p.seen}")
        type_text(p.p.pid, "typed into A")
        h = subprocess.run([program, b], env=env, cwd=tmp, capture_output=True, text=True, timeout=30)
        check("files handed over" in h.stderr, f"hand-over failed:\n{h.stderr}")
        check(p.wait_for(f"opened: {b}\n", 30), f"program did not open {b}:\n{p.seen}")
        type_text(p.p.pid, "typed into B")
    finally:
        code = p.stop(signal.SIGTERM)
    check(code == 0, f"SIGTERM: exit code {code}:\n{p.seen}")
    check(read(a) == b"first line\n", "SIGTERM saved a document without asking")
    check(len(glob.glob(os.path.join(copies, "*.idx"))) == 2, f"SIGTERM: copies: {os.listdir(copies) if os.path.isdir(copies) else 'none'}")
    check("RecoveryDelay" in read(ini).decode("cp1250"), "SIGTERM: settings not written")
    restart_and_save({a: b"first line\ntyped into A", b: b"<p>web</p>\r\ntyped into B"}, "SIGTERM")

    # 2. A web document, kill -9 after the copy delay.
    set_ini(True)
    c = os.path.join(tmp, "třetí.css")
    with open(c, "wb") as f:
        f.write(b"p { color: red }\n")
    p = Running([c], env, tmp)
    try:
        check(p.wait_for("files opened"), f"program did not open {c}:\n{p.seen}")
        type_text(p.p.pid, "b { }")
        time.sleep(3)   # the delay is 1 s
    finally:
        p.stop(signal.SIGKILL)
    check(len(glob.glob(os.path.join(copies, "*.idx"))) == 1, "kill -9: no copy after the delay")
    restart_and_save({c: b"p { color: red }\nb { }"}, "kill -9")

    # 3. The main window destroyed from outside: copies written, the program ends.
    set_ini(False)
    d = os.path.join(tmp, "čtvrtý.txt")
    with open(d, "wb") as f:
        f.write(b"window\n")
    p = Running([d], env, tmp)
    try:
        check(p.wait_for("files opened"), f"program did not open {d}:\n{p.seen}")
        type_text(p.p.pid, "gone")
        ids = xdo("search", "--onlyvisible", "--pid", str(p.p.pid), "--name", "Varnel").stdout.split()
        check(ids, "main window not found")
        if ids:
            xdo("windowclose", ids[-1])
        try:
            code = p.p.wait(timeout=30)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"window destroyed: program did not end (code {code}):\n{p.seen}")
    finally:
        p.stop(signal.SIGKILL)
    check(len(glob.glob(os.path.join(copies, "*.idx"))) == 1, "window destroyed: no copy")
    restart_and_save({d: b"window\ngone"}, "window destroyed")

for f in failures:
    if f:
        print("FAIL:", f)
print(f"{checks} checks, {len([f for f in failures if f])} failed")
sys.exit(1 if any(failures) else 0)
