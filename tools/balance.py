#!/usr/bin/env python3
"""Level balance: the bot plays every level headless over many seeds and a table shows how it went.

First a campaign: the bot plays from a fresh save, level after level, retrying a lost one as a player
would, and the save is kept as it stood when each level was first reached (cash earned so far, upgrades
bought so far). Then each level is played from its save once per seed, a few games at a time, and a
table per level shows wins out of runs, the median and longest battle in game seconds and the median
health left on a win.

    tools/balance.py --build build/release --seeds 20 --jobs 4
    tools/balance.py --levels 1-5 --seeds 10          # only the first five levels
    tools/balance.py --saves /tmp/saves --reuse-saves  # keep the campaign's saves between runs
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

LINE = re.compile(
    r"autoplay: level (\d+) \| variant (\d+) \| (\w+) \| (won|lost) \| ([\d.]+) s \| (\d+) kills \| "
    r"(\d+) revives \| (\d+)% health lost \| (\d+)% health left")
# A single level, menus included, never takes this long on the game clock; a run that does is stuck.
RUN_SECONDS = 900
# A player who loses a level this many times in a row has stopped playing: the campaign stops there.
CAMPAIGN_TRIES = 10


def parse_levels(text):
    first, _, last = text.partition("-")
    first = int(first)
    last = int(last) if last else first
    if first < 1 or last < first:
        raise argparse.ArgumentTypeError(f"levels take N or N-M with 1 <= N <= M, not '{text}'")
    return list(range(first, last + 1))


def keep_failure(failures, label, replay, result):
    """Leaves a failed run's output and its recording side by side; returns where they went."""
    os.makedirs(failures, exist_ok=True)
    log = os.path.join(failures, f"{label}.log")
    with open(log, "w") as out:
        out.write(result.stdout or "")
        out.write(result.stderr or "")
    kept = os.path.join(failures, f"{label}.rep")
    if os.path.exists(replay):
        shutil.move(replay, kept)
        return f"log {log}, replay {kept} (watch it: airstrike --replay {kept})"
    return f"log {log}"


def play(binary, data_dir, seed, failures, label):
    """One level played by the bot from the save in data_dir: its report as a dict, or an error text.

    Every run is recorded beside its data folder; a run that fails leaves its log and recording in
    `failures` as `label`.log and `label`.rep, so the failure can be watched again."""
    replay = os.path.join(os.path.dirname(os.path.abspath(data_dir)), f"{os.path.basename(data_dir)}.rep")
    command = [binary, "--headless", "--autoplay", "1", "--seed", str(seed), "--data-dir", data_dir,
               "--seconds", str(RUN_SECONDS), "--record", replay]
    result = subprocess.run(command, capture_output=True, text=True)
    report = read_report(result)
    if isinstance(report, str):
        report += "; " + keep_failure(failures, label, replay, result)
    elif os.path.exists(replay):
        os.remove(replay)
    return report


def read_report(result):
    """The level report of a finished run, or what went wrong."""
    for line in result.stdout.splitlines():
        match = LINE.search(line)
        if match:
            counter, variant, goal, outcome, seconds, kills, revives, lost, left = match.groups()
            return {"counter": int(counter), "variant": int(variant), "goal": goal, "won": outcome == "won",
                    "seconds": float(seconds), "kills": int(kills), "revives": int(revives),
                    "lost": int(lost), "left": int(left)}
    tail = (result.stderr or result.stdout).strip().splitlines()[-3:]
    return f"exit {result.returncode}, no level report: {' / '.join(tail)}"


def campaign(binary, saves, last_level, seed, failures):
    """Plays from a fresh save until `last_level` is reached; keeps the save as each level was reached."""
    live = os.path.join(saves, "live")
    shutil.rmtree(live, ignore_errors=True)
    os.makedirs(live)
    level, tries = 1, 0
    while level <= last_level:
        snapshot = os.path.join(saves, f"level-{level}")
        if not os.path.isdir(snapshot):
            shutil.copytree(live, snapshot)
        report = play(binary, live, seed, failures, f"campaign-level-{level}-seed-{seed}")
        seed += 1
        if isinstance(report, str):
            sys.exit(f"balance: the campaign failed at level {level}: {report}")
        print(f"campaign: level {report['counter']} {report['goal']} {'won' if report['won'] else 'lost'} "
              f"in {report['seconds']:.0f} s", flush=True)
        if report["won"]:
            level, tries = report["counter"] + 1, 0
        else:
            tries += 1
            if tries >= CAMPAIGN_TRIES:
                print(f"campaign: level {level} lost {tries} times in a row; later levels get no save",
                      flush=True)
                return level
    return last_level + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="build folder holding app/airstrike")
    parser.add_argument("--seeds", type=int, default=20, help="runs per level (seeds 1..N)")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once (at most 4)")
    parser.add_argument("--levels", type=parse_levels, default=parse_levels("1-24"), help="N or N-M")
    parser.add_argument("--saves", help="folder for the campaign's saves (default: a temporary one)")
    parser.add_argument("--reuse-saves", action="store_true", help="keep saves already in --saves")
    parser.add_argument("--campaign-seed", type=int, default=1000, help="first seed of the campaign")
    parser.add_argument("--failures", help="folder where a failed run leaves its log and replay "
                        "(default: <build>/balance-failures)")
    args = parser.parse_args()
    if not 1 <= args.jobs <= 4:
        parser.error("--jobs takes 1 to 4")
    if args.seeds < 1:
        parser.error("--seeds takes 1 or more")
    binary = os.path.join(args.build, "app", "airstrike")
    if not os.access(binary, os.X_OK):
        parser.error(f"no game at {binary}: build it first (cmake --preset release && "
                     f"cmake --build --preset release)")

    failures = os.path.abspath(args.failures or os.path.join(args.build, "balance-failures"))
    temporary = None if args.saves else tempfile.mkdtemp(prefix="airstrike-balance-")
    saves = args.saves or temporary
    os.makedirs(saves, exist_ok=True)
    try:
        last = max(args.levels)
        have_all = all(os.path.isdir(os.path.join(saves, f"level-{n}")) for n in args.levels)
        if not (args.reuse_saves and have_all):
            for name in os.listdir(saves):
                if name.startswith("level-"):
                    shutil.rmtree(os.path.join(saves, name))
            campaign(binary, saves, last, args.campaign_seed, failures)
        levels = [n for n in args.levels if os.path.isdir(os.path.join(saves, f"level-{n}"))]

        def one(level, seed):
            work = tempfile.mkdtemp(prefix=f"airstrike-balance-{level}-{seed}-")
            try:
                data = os.path.join(work, "data")
                shutil.copytree(os.path.join(saves, f"level-{level}"), data)
                return level, seed, play(binary, data, seed, failures, f"level-{level}-seed-{seed}")
            finally:
                shutil.rmtree(work, ignore_errors=True)

        results = {n: [] for n in levels}
        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(one, n, s) for n in levels for s in range(1, args.seeds + 1)]
            for future in concurrent.futures.as_completed(futures):
                level, seed, report = future.result()
                if isinstance(report, str):
                    failed.append(f"level {level} seed {seed}: {report}")
                else:
                    results[level].append(report)

        print()
        print("| level | goal | wins | median s | longest s | median health left |")
        print("|---:|---|---:|---:|---:|---:|")
        for n in levels:
            runs = results[n]
            if not runs:
                print(f"| {n} | - | 0/0 | - | - | - |")
                continue
            wins = [r for r in runs if r["won"]]
            seconds = [r["seconds"] for r in runs]
            left = statistics.median([r["left"] for r in wins]) if wins else 0
            print(f"| {n} | {runs[0]['goal']} | {len(wins)}/{len(runs)} | {statistics.median(seconds):.0f} | "
                  f"{max(seconds):.0f} | {left:.0f}% |")
        for failure in failed:
            print(f"balance: {failure}", file=sys.stderr)
        return 1 if failed else 0
    finally:
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
