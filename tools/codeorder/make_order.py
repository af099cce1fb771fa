#!/usr/bin/env python3
"""Remakes cmake/zb.symbol-order, the order the linker lays zb's functions out in.

A headless run maps the executable's code a page (and the kernel's read-around, 64 KB) at a
time, so functions that a run calls, scattered among the ones it never calls, keep most of the
code resident. This runs the headless jobs below under valgrind's callgrind, takes every
function of zb that ran, and lists them job by job: what `zb --help` runs first, then what a
Tutorial1 play adds, then a headless session. The linker puts the listed functions first, in
that order; the rest follow.

A stale list only costs memory: the linker skips names it does not find, and a function the
list misses lands after the listed ones, where it still works.

    tools/codeorder/make_order.py [BUILD_DIR]     (default: build; needs valgrind)
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "cmake", "zb.symbol-order")

JOBS = [
    ["--help"],
    ["play", "Tutorial1", "--input", os.path.join(ROOT, "data", "input", "Tutorial1.txt")],
    ["run", "--seconds", "5"],
]

RECORD = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
RECURSION = re.compile(r"'\d+$")  # callgrind's mark of a recursion depth


def functions_run(profile, binary):
    """The mangled names of the binary's functions that ran, in the profile's order."""
    objects, names, seen, order = {}, {}, set(), []
    current = None
    with open(profile, errors="replace") as f:
        for line in f:
            m = RECORD.match(line.rstrip("\n"))
            if not m:
                continue
            called, kind, index, name = m.groups()
            if kind == "ob":
                if name is not None:
                    objects[index] = name
                if not called:
                    current = objects.get(index)
                continue
            if name is not None:
                names[index] = RECURSION.sub("", name)
            if called or current is None or os.path.realpath(current) != binary:
                continue
            name = names.get(index)
            # A name callgrind could not find a symbol for is an address.
            if name and not name.startswith("0x") and name not in seen:
                seen.add(name)
                order.append(name)
    return order


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    zb = os.path.realpath(os.path.join(build, "zb"))
    listed, seen = [], set()
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ)
        # The session saves a profile: into the scratch folder, never the user's own.
        for var in ("ZB_PREFS_DIR", "ZB_SAVE_DIR", "XDG_DATA_HOME"):
            env[var] = os.path.join(scratch, var.lower())
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        for n, job in enumerate(JOBS):
            profile = os.path.join(scratch, "callgrind.%d" % n)
            subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--dump-instr=no",
                            "--callgrind-out-file=" + profile, zb, *job],
                           env=env, cwd=scratch, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            added = 0
            for name in functions_run(profile, zb):
                if name not in seen:
                    seen.add(name)
                    listed.append(name)
                    added += 1
            print("zb %s: %d more functions" % (" ".join(job[:2]), added))
    with open(OUT, "w") as f:
        f.write("".join(name + "\n" for name in listed))
    print("%s: %d functions" % (os.path.relpath(OUT, ROOT), len(listed)))


if __name__ == "__main__":
    main()
