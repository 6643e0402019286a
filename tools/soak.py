#!/usr/bin/env python3
"""Soak: the bot plays many levels in one headless run of the sanitizer build.

The run passes when the game exits cleanly after every level asked for, its output holds no sanitizer or
leak report, and the heap it holds while it plays its last levels is no larger than it was once the
first levels had been played (the reference level, 100 by default), give or take the allocator's slack.
The live heap is what the game prints after each level, as its allocator counts it; the resident set
(read from /proc at every level finished, and reported) also holds the allocator's pools and, under the
sanitizer, its quarantine, which creep up long after the game has stopped growing. Builds that print no
heap line are judged by their resident set. Once
the last level is finished the game tears its scenes down, so the reading taken then says nothing about
growth: the end is judged by the last level finished with another still to play.

The run goes through tools/recorded_run.sh, so a failed soak leaves its recording beside its log:

    tools/soak.py                                   # 1,000 levels in build/asan
    tools/soak.py --levels 3 --out build/asan/soak-short
    tools/soak.py --build build/ci --levels 200 --reference 50
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

LEVEL = re.compile(r"^autoplay: level (\d+) \| variant \d+ \| \w+ \| (won|lost) \|")
SUMMARY = re.compile(r"^autoplay summary: (\d+) levels")
# What the game holds in live heap blocks once a level is over, as its allocator counts them.
HEAP = re.compile(r"autoplay: heap in use after level (\d+): (\d+) kB")
# A level, menus included, never takes this long on the game clock (the balance tool's bound too).
LEVEL_SECONDS = 900
HERE = os.path.dirname(os.path.abspath(__file__))


def memory_of(pid):
    """VmRSS and VmHWM of a running process in kB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def game_pid(wrapper_pid, binary):
    """The game started by tools/recorded_run.sh (its child), once it runs."""
    try:
        with open(f"/proc/{wrapper_pid}/task/{wrapper_pid}/children") as children:
            pids = children.read().split()
    except OSError:
        return None
    for pid in pids:
        try:
            if os.path.samefile(f"/proc/{pid}/exe", binary):
                return int(pid)
        except OSError:
            pass
    return None


def mb(kb):
    return f"{kb / 1024:.1f} MB"


class Watch:
    """Follows the game's log as it grows: levels finished and the memory at each."""

    def __init__(self, log, reference, levels):
        self.log = log
        self.reference = reference
        self.total = levels
        self.offset = 0
        self.partial = ""
        self.levels = 0
        self.won = 0
        self.summary = None
        self.at_reference = None  # (VmRSS, VmHWM) once the reference level was played
        self.last = None  # (VmRSS, VmHWM) at the last level finished while the game still played
        self.last_level = 0  # the level that was
        self.peak = None  # VmHWM at the latest reading, the game's teardown included
        self.first = None  # at the first level finished
        self.heap_at_reference = None  # live heap in kB after the reference level
        self.heap_last = None  # (level, kB) after the last level finished while the game still played
        self.last_progress = time.monotonic()

    def poll(self, pid):
        try:
            with open(self.log, errors="replace") as f:
                f.seek(self.offset)
                text = f.read()
                self.offset = f.tell()
        except OSError:
            return
        lines = (self.partial + text).split("\n")
        self.partial = lines.pop()
        for line in lines:
            match = LEVEL.match(line)
            if match:
                self.levels += 1
                self.won += match.group(2) == "won"
                self.last_progress = time.monotonic()
                sample = memory_of(pid) if pid else None
                # After the last level the game leaves play and frees its scenes.
                playing = self.levels < self.total
                if sample:
                    self.peak = sample[1]
                    if playing:
                        self.last = sample
                        self.last_level = self.levels
                    if self.first is None:
                        self.first = sample
                    if self.at_reference is None and self.levels >= self.reference:
                        self.at_reference = sample
                if self.levels % 50 == 0:
                    rss = mb(sample[0]) if sample else "?"
                    when = "" if playing else " (leaving play)"
                    print(f"soak: {self.levels} levels ({self.won} won), resident {rss}{when}", flush=True)
            match = HEAP.search(line)
            if match:
                level, kb = int(match.group(1)), int(match.group(2))
                if level == self.reference:
                    self.heap_at_reference = kb
                if level < self.total:
                    self.heap_last = (level, kb)
            match = SUMMARY.match(line)
            if match:
                self.summary = line.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/asan", help="build folder holding app/airstrike")
    parser.add_argument("--levels", type=int, default=1000, help="levels the bot plays")
    parser.add_argument("--seed", type=int, default=1, help="seed of the run")
    parser.add_argument("--reference", type=int, default=100,
                        help="level whose memory the end is compared with (no comparison in runs of "
                        "fewer than twice as many levels)")
    parser.add_argument("--slack-mb", type=float, default=4.0,
                        help="growth allowed for the allocator, in MB (and at least 5%% of the reference)")
    parser.add_argument("--stall", type=float, default=900.0,
                        help="wall seconds without a finished level after which the run counts as stuck")
    parser.add_argument("--content", help="content folder the game plays (default: its built-in one)")
    parser.add_argument("--out", help="folder for soak.log, soak.rep and the save (default: <build>/soak)")
    args = parser.parse_args()
    if args.levels < 1:
        parser.error("--levels takes 1 or more")
    if args.reference < 1:
        parser.error("--reference takes 1 or more")
    binary = os.path.abspath(os.path.join(args.build, "app", "airstrike"))
    if not os.access(binary, os.X_OK):
        parser.error(f"no game at {binary}: build it first (cmake --preset asan && "
                     f"cmake --build --preset asan)")

    out = os.path.abspath(args.out or os.path.join(args.build, "soak"))
    os.makedirs(out, exist_ok=True)
    log = os.path.join(out, "soak.log")
    replay = os.path.join(out, "soak.rep")
    data = os.path.join(out, "data")
    # A soak starts from a fresh save, like a new player.
    subprocess.run(["rm", "-rf", data], check=True)
    for stale in (log, replay):
        if os.path.exists(stale):
            os.remove(stale)

    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    # The soak judges the run by more than its exit status (levels played, memory), so the recording stays
    # until the soak has passed it.
    env["AIRSTRIKE_KEEP_RECORDING"] = "1"
    command = ["bash", os.path.join(HERE, "recorded_run.sh"), log, replay, binary, "--headless",
               "--autoplay", str(args.levels), "--seed", str(args.seed), "--data-dir", data,
               "--seconds", str(args.levels * LEVEL_SECONDS)]
    if args.content:
        command += ["--content", os.path.abspath(args.content)]
    print(f"soak: {args.levels} levels in {binary}, seed {args.seed}; log {log}", flush=True)
    started = time.monotonic()
    wrapper = subprocess.Popen(command, env=env)
    watch = Watch(log, args.reference, args.levels)
    pid = None
    stuck = False
    while True:
        done, status, usage = os.wait4(wrapper.pid, os.WNOHANG)
        if done:
            break
        pid = pid or game_pid(wrapper.pid, binary)
        watch.poll(pid)
        sample = memory_of(pid) if pid else None
        if sample:
            watch.peak = sample[1]
        if not stuck and time.monotonic() - watch.last_progress > args.stall:
            stuck = True
            print(f"soak: no level finished for {args.stall:.0f} s; stopping the game", flush=True)
            # SIGABRT: the sanitizer runtime prints where the game stood.
            os.kill(pid or wrapper.pid, signal.SIGABRT)
        time.sleep(0.2)
    watch.poll(None)
    wall = time.monotonic() - started
    code = os.waitstatus_to_exitcode(status)
    cpu = f"{usage.ru_utime + usage.ru_stime:.0f} s CPU, "

    failures = []
    if stuck:
        failures.append("the run got stuck")
    if code != 0:
        failures.append(f"the game exited with status {code} (or left a sanitizer report in its log)")
    if watch.levels != args.levels:
        failures.append(f"{watch.levels} levels played of {args.levels}")
    if watch.summary is None:
        failures.append("no summary line")
    growth_checked = args.levels >= 2 * args.reference
    if growth_checked and watch.heap_at_reference and watch.heap_last:
        # The live heap is the measure of growth: the resident set also holds what the allocator keeps
        # for reuse, and under the sanitizer its quarantine of freed blocks, whose pools creep up for
        # hundreds of levels while the game holds no more than before.
        level, end_kb = watch.heap_last
        allowed = max(args.slack_mb * 1024, 0.05 * watch.heap_at_reference)
        if end_kb - watch.heap_at_reference > allowed:
            failures.append(f"the game's live heap grew from {mb(watch.heap_at_reference)} at level "
                            f"{args.reference} to {mb(end_kb)} at level {level} (allowed {mb(allowed)})")
    elif growth_checked and watch.at_reference and watch.last:
        reference_rss, end_rss = watch.at_reference[0], watch.last[0]
        allowed = max(args.slack_mb * 1024, 0.05 * reference_rss)
        if end_rss - reference_rss > allowed:
            failures.append(f"resident memory grew from {mb(reference_rss)} at level {args.reference} to "
                            f"{mb(end_rss)} at level {watch.last_level} (allowed {mb(allowed)})")
    elif growth_checked and watch.levels >= args.reference:
        failures.append("the game's memory could not be read")

    print(f"soak: {watch.levels} levels played ({watch.won} won) in {wall:.0f} s wall, {cpu}"
          f"exit status {code}", flush=True)
    if watch.first:
        print(f"soak: after level 1: resident {mb(watch.first[0])}, peak {mb(watch.first[1])}")
    if watch.at_reference:
        print(f"soak: after level {args.reference}: resident {mb(watch.at_reference[0])}, "
              f"peak {mb(watch.at_reference[1])}")
    if watch.last:
        print(f"soak: after level {watch.last_level}: resident {mb(watch.last[0])}, peak {mb(watch.last[1])}")
    if watch.peak:
        print(f"soak: peak over the run: {mb(watch.peak)}")
    if watch.heap_at_reference and watch.heap_last:
        print(f"soak: live heap after level {args.reference}: {mb(watch.heap_at_reference)}, after level "
              f"{watch.heap_last[0]}: {mb(watch.heap_last[1])}")
    if watch.summary:
        print(f"soak: {watch.summary}")
    if failures:
        kept = f"; replay: {replay}" if os.path.exists(replay) else ""
        print(f"soak: FAILED: {'; '.join(failures)} (log: {log}{kept})", file=sys.stderr)
        return 1
    if os.path.exists(replay):
        os.remove(replay)
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
