#!/usr/bin/env python3
"""Peak resident memory of headless runs, one process per scene: every house (and the menu) as
`quillmoor --headless --scene N --frames F` runs it, the largest named, against the 40 MiB goal.

    python3 bench/headless_rss.py [--binary build/release/quillmoor] [--frames 3600] [SCENE ...]

The peak is the kernel's high-water mark of the process (ru_maxrss), binary and libraries included.
"""

import argparse
import os
import subprocess
import sys
import tempfile

GOAL_MIB = 40.0


def peak_rss_mib(command):
    """Runs the command and returns (exit code, peak resident set in MiB)."""
    with tempfile.TemporaryFile() as errors:
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        _, status, usage = os.wait4(process.pid, 0)
        code = os.waitstatus_to_exitcode(status)
        process.returncode = code  # already reaped
        if code != 0:
            errors.seek(0)
            sys.stderr.write(errors.read().decode(errors="replace"))
    return code, usage.ru_maxrss / 1024.0  # KiB on Linux


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "quillmoor"))
    parser.add_argument("--frames", type=int, default=3600, help="frames per run (default: one minute)")
    parser.add_argument("scenes", nargs="*", default=["MainMenu"] + [str(n) for n in range(1, 16)])
    args = parser.parse_args()

    largest = ("", 0.0)
    failed = False
    with tempfile.TemporaryDirectory(prefix="quillmoor-rss-") as data:
        for scene in args.scenes:
            command = [args.binary, "--headless", "--scene", scene, "--frames", str(args.frames),
                       "--data-dir", data]
            code, mib = peak_rss_mib(command)
            failed |= code != 0
            print(f"{scene:>9}  {mib:6.1f} MiB" + ("" if code == 0 else f"  (exit code {code})"))
            if mib > largest[1]:
                largest = (scene, mib)
    print(f"largest: {largest[0]} at {largest[1]:.1f} MiB (goal {GOAL_MIB:.0f} MiB: "
          f"{'met' if largest[1] <= GOAL_MIB else 'missed'})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
