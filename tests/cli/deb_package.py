#!/usr/bin/env python3
"""Builds the Debian package from the build tree (cpack, as "make deb" does) into
a temporary folder, checks its control fields and contents with dpkg-deb,
unpacks it with dpkg-deb -x and starts the unpacked program with --version;
lintian, when installed, must report no error (its warnings are printed)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

cpack, build_dir, version = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


with tempfile.TemporaryDirectory(prefix="varnel-deb-") as tmp:
    out = os.path.join(tmp, "out")
    r = run([cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out],
            cwd=build_dir, timeout=900)
    debs = [f for f in os.listdir(out) if f.endswith(".deb")] if os.path.isdir(out) else []
    if r.returncode != 0 or len(debs) != 1:
        print(r.stdout, r.stderr)
        print("FAIL: cpack made no package")
        sys.exit(1)
    deb = os.path.join(out, debs[0])
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    check(debs[0] == f"varnel_{version}_{arch}.deb", f"package file name {debs[0]}")

    # ---- control fields ----
    info = run(["dpkg-deb", "--info", deb]).stdout
    fields = dict(re.findall(r"^ ([A-Za-z-]+): (.*)$", info, re.M))
    check(fields.get("Package") == "varnel", "Package")
    check(fields.get("Version") == version, f"Version {fields.get('Version')}")
    check(fields.get("Architecture") == arch, "Architecture")
    check(fields.get("Section") == "editors", "Section")
    check("<" in fields.get("Maintainer", "") and ">" in fields.get("Maintainer", ""), "Maintainer with an address")
    check(fields.get("Description", "").startswith("text and web page editor"), "Description")
    depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
    # From the shared libraries (shlibdeps) and the run-time data packages.
    for pkg in ("libc6", "libqt6widgets6", "libqt6gui6", "libcurl4", "libhunspell-1.7-0",
                "hunspell-cs", "hunspell-en-us", "fonts-liberation", "fonts-dejavu-core", "breeze-icon-theme",
                "qt6-translations-l10n"):
        check(pkg in depends, f"Depends lacks {pkg}: {fields.get('Depends')}")

    # ---- contents ----
    listing = run(["dpkg-deb", "--contents", deb]).stdout
    entries = {}
    for line in listing.splitlines():
        parts = line.split(None, 5)
        if len(parts) == 6:
            entries[parts[5].split(" -> ")[0]] = parts
    for path in ("./usr/bin/varnel", "./usr/share/applications/cz.varnel.TextEditor.desktop",
                 "./usr/share/metainfo/cz.varnel.TextEditor.metainfo.xml",
                 "./usr/share/icons/hicolor/scalable/apps/varnel.svg", "./usr/share/icons/hicolor/48x48/apps/varnel.png",
                 "./usr/share/varnel/help/default/index.htm", "./usr/share/varnel/data/start.htm",
                 "./usr/share/man/man1/varnel.1.gz", "./usr/share/man/cs/man1/varnel.1.gz",
                 "./usr/share/doc/varnel/copyright", "./usr/share/doc/varnel/changelog.gz"):
        check(path in entries, f"not in the package: {path}")
    check(all(e[1] == "root/root" for e in entries.values()), "files not owned by root")
    check(entries.get("./usr/bin/varnel", ["-"])[0] == "-rwxr-xr-x", "program not executable")

    # ---- unpacked: stripped, and it runs ----
    root = os.path.join(tmp, "root")
    r = run(["dpkg-deb", "-x", deb, root])
    check(r.returncode == 0, "dpkg-deb -x failed")
    program = os.path.join(root, "usr", "bin", "varnel")
    readelf = shutil.which("readelf")
    if readelf and os.path.exists(program):
        sections = run([readelf, "-S", "-W", program]).stdout
        check(".symtab" not in sections and ".debug_info" not in sections, "program not stripped")
    r = run([program, "--version"], timeout=60, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    check(r.returncode == 0 and r.stdout.strip() == f"Varnel Text Editor {version}",
          f"--version of the unpacked program: {r.returncode} {r.stdout!r} {r.stderr!r}")

    # ---- lintian ----
    lintian = shutil.which("lintian")
    if lintian:
        r = run([lintian, "--fail-on", "error", deb], timeout=600)
        for line in (r.stdout + r.stderr).splitlines():
            print("lintian:", line)
        check(r.returncode == 0 and not re.search(r"^E: ", r.stdout, re.M), "lintian reports errors")
    else:
        print("lintian is not installed: not run")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
