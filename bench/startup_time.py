#!/usr/bin/env python3
"""Windowed start-up: time from starting `quillmoor` to its first presented frame, median of
several runs, with the median time of each start-up step the trace names on the way.

    SDL_VIDEODRIVER=offscreen python3 bench/startup_time.py [--runs 10] [--scene MainMenu]
    xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/startup_time.py
    taskset -c 10,11 ...   (the game's GL threads follow the affinity)

Each trace line is stamped when it arrives on the pipe (the game flushes every line); the run's
clock starts just before the process is spawned, so loading the program and its libraries counts.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_MS = 300.0
FIRST_FRAME = "first frame presented"
# Steps of start-up in the order they happen, as the trace names them.
MILESTONES = [
    ("video driver", "video driver:"),
    ("GL context", "GL renderer:"),
    ("renderer ready", "[trace] renderer:"),
    ("first scene loaded", "loaded at frame 0"),
    ("first frame presented", FIRST_FRAME),
]


def one_run(args, data):
    command = [args.binary, "--trace", "--frames", "3", "--data-dir", data, "--size", args.size]
    if args.scene:
        command += ["--scene", args.scene]
    seen = {}
    start = time.monotonic()
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as game:
        for line in game.stdout:
            at = (time.monotonic() - start) * 1000.0
            for name, marker in MILESTONES:
                if name not in seen and marker in line:
                    seen[name] = at
        code = game.wait()
    if code != 0 or FIRST_FRAME not in seen:
        raise RuntimeError(f"run failed (exit code {code}, first frame {'seen' if FIRST_FRAME in seen else 'never'})")
    return seen


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "quillmoor"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--scene", default="", help="first scene (default: the splash, as players start)")
    parser.add_argument("--size", default="1280x720")
    args = parser.parse_args()

    runs = []
    with tempfile.TemporaryDirectory(prefix="quillmoor-startup-") as data:
        for _ in range(args.runs):
            runs.append(one_run(args, data))
    first = sorted(r[FIRST_FRAME] for r in runs)
    print(f"video driver: {os.environ.get('SDL_VIDEODRIVER', '(SDL default)')}, display: "
          f"{os.environ.get('DISPLAY', '(none)')}, runs: {len(runs)}")
    for name, _ in MILESTONES:
        times = [r[name] for r in runs if name in r]
        if times:
            print(f"  {name:<22} median {statistics.median(times):7.1f} ms")
    median = statistics.median(first)
    print(f"first frame: median {median:.1f} ms, min {first[0]:.1f}, max {first[-1]:.1f} "
          f"(goal {GOAL_MS:.0f} ms: {'met' if median <= GOAL_MS else 'missed'})")
    print("all runs: " + " ".join(f"{t:.0f}" for t in first))
    return 0


if __name__ == "__main__":
    sys.exit(main())
