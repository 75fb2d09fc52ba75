#!/usr/bin/env python3
"""A second start hands its files to the running program and ends; the running
program opens them.  A socket left behind by a killed program does not stop a
new start, and --new-instance runs on its own."""
import os
import queue
import signal
import subprocess
import sys
import tempfile
import threading

program = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


class Running:
    """The program started in the background; its start-up marks are read as they come."""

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
        while text not in self.seen:
            try:
                self.seen += self.lines.get(timeout=timeout)
            except queue.Empty:
                return False
        return True

    def stop(self, sig=signal.SIGTERM):
        if self.p.poll() is None:
            self.p.send_signal(sig)
        self.p.wait(timeout=20)


with tempfile.TemporaryDirectory(prefix="varnel-instance-") as tmp:
    home, runtime = os.path.join(tmp, "home"), os.path.join(tmp, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8",
               VARNEL_STARTUP_TIMES="1")
    docs = []
    for name in ("první.htm", "druhý.txt", "třetí.css"):
        docs.append(os.path.join(tmp, name))
        with open(docs[-1], "w", encoding="utf-8") as f:
            f.write("pokus\n")

    a = Running([], env, tmp)
    try:
        check(a.wait_for("main window shown"), f"first program did not start:\n{a.seen}")
        # The second start, with a name relative to its own folder.
        b = subprocess.run([program, os.path.basename(docs[0])], env=env, cwd=tmp,
                           capture_output=True, text=True, timeout=30)
        check(b.returncode == 0, f"second start: exit code {b.returncode}: {b.stderr}")
        check("files handed over" in b.stderr and "main window shown" not in b.stderr,
              f"second start opened its own window:\n{b.stderr}")
        check(a.wait_for(f"opened: {docs[0]}\n", 30), f"first program did not open the file:\n{a.seen}")

        # --new-instance: a program of its own that opens the file itself.
        c = Running(["--new-instance", docs[1]], env, tmp)
        check(c.wait_for("files opened"), f"--new-instance did not open its file:\n{c.seen}")
        check("files handed over" not in c.seen, "--new-instance handed its file over")
        c.stop()
    finally:
        # Killed: the socket stays behind.
        a.stop(signal.SIGKILL)

    d = Running([docs[2]], env, tmp)
    try:
        check(d.wait_for("files opened"), f"start after a killed program failed:\n{d.seen}")
        e = subprocess.run([program, docs[1]], env=env, cwd=tmp, capture_output=True, text=True, timeout=30)
        check(e.returncode == 0 and "files handed over" in e.stderr,
              f"hand-over to the program that replaced the killed one failed:\n{e.stderr}")
        check(d.wait_for(f"opened: {docs[1]}\n", 30), f"replacing program did not open the file:\n{d.seen}")

        # A program that does not answer (stopped here; a lost window is the same)
        # lets the next start run on its own after 2 s.
        d.p.send_signal(signal.SIGSTOP)
        g = Running([docs[0]], env, tmp)
        try:
            check(g.wait_for("files opened", 60), f"start beside a program that does not answer failed:\n{g.seen}")
            check("files handed over" not in g.seen, "handed over to a program that does not answer")
            # It gives up after 2 s, not after the 10 s it used to wait.
            given_up = [int(l.split()[0]) for l in g.seen.splitlines() if l.endswith("no answer from the running program")]
            check(given_up and given_up[0] < 6000, f"hand-over to a program that does not answer took too long:\n{g.seen}")
        finally:
            d.p.send_signal(signal.SIGCONT)
            g.stop()
        check(not d.wait_for(f"opened: {docs[0]}\n", 3), "the stopped program opened the file as well")
    finally:
        d.p.send_signal(signal.SIGCONT)
        d.stop()

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
