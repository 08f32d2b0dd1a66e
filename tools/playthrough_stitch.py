#!/usr/bin/env python3
"""Builds tests/playthrough/game/script.json, the whole game in one run, from the per-level playthroughs.

Each per-level script (tests/playthrough/<part>/script.json) times its steps ("at", game seconds) from
the start of its own run on its own start/ folder. In one continuous run from an empty data folder every
level starts later, so each part's steps are moved by

    (the level's start in the continuous run) - (the level's start in its own run)

where a level's start is its first "Hero Activated!" after "Loading scene: <level>" in the log (its game time; the log shows it to the millisecond, and the offset is rounded to whole frames). Its own start comes from a headless run of its start/ folder; its start in the continuous run from a
headless run of the script stitched so far (the runs are deterministic: same input, same frames). Offsets
are whole frames (1/60 s), so every step lands on the same frame of its level as in its own run.

Only input steps are kept (tap, double_tap, drag, down, move, up, key); a part's screenshot, dump and quit
steps are dropped, except the last part's quit, which ends the game run.

    python3 tools/playthrough_stitch.py --exe build/beehive          # writes tests/playthrough/game/
    python3 tools/playthrough_stitch.py --exe build/beehive --check  # only compares with the committed one
    python3 tools/playthrough_stitch.py --compare  # also: does each level play as in its own run?

--compare lines up each level's log (events in order, no times, no trace lines) in the whole run with its
own run's: a level that does not play on from the files its predecessor left shows as a difference.

The ctest runs the committed script, not this tool: run it again after a per-level script changes.
"""
import argparse
import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAYTHROUGHS = os.path.join(ROOT, "tests", "playthrough")
FRAME = 1.0 / 60.0  # the headless frame step
INPUT_KINDS = ("tap", "double_tap", "drag", "down", "move", "up", "key")

# (playthrough folder, the level it plays; None: the part that opens the run, from an empty folder too).
# The shaft's whole-level playthrough is used when it exists, else its lower floor only.
PARTS = [
    ("front-end-new-game", None),
    ("lvl_beehiveBeginningLvl", "lvl_beehiveBeginningLvl"),
    (["lvl_beehiveShaftConveyorLvl", "lvl_beehiveShaftConveyorLvl-lower"], "lvl_beehiveShaftConveyorLvl"),
    ("lvl_beehiveSubLvl", "lvl_beehiveSubLvl"),
    ("lvl_beehiveFinish", "lvl_beehiveFinish"),
]

LINE = re.compile(r"^\[(\w+)\] f(\d+) ([0-9.]+)s (.*)$")


def kind_of(step):
    return next((k for k in step if k not in ("at", "device", "button", "finger")), None)


def load_steps(folder):
    with open(os.path.join(PLAYTHROUGHS, folder, "script.json")) as f:
        return json.load(f)["steps"]


def run(exe, start_dir, steps, workdir):
    """Runs the game headless on a copy of start_dir (None: an empty folder); returns the parsed log."""
    data = os.path.join(workdir, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if start_dir:
        for name in os.listdir(start_dir):
            if name.endswith(".save"):
                shutil.copy(os.path.join(start_dir, name), data)
    script = os.path.join(workdir, "script.json")
    with open(script, "w") as f:
        json.dump({"steps": steps}, f)
    log = os.path.join(workdir, "log.txt")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    subprocess.run([exe, "--headless", "--data-dir", data, "--script", script, "--log", log], cwd=workdir, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    lines = []
    with open(log, errors="replace") as f:
        for text in f:
            m = LINE.match(text.rstrip("\n"))
            if m: lines.append((m.group(1), int(m.group(2)), float(m.group(3)), m.group(4)))
    return lines


def level_start(lines, level, after=-1.0):
    """The game time of the first "Hero Activated!" after the level (or its background) began loading,
    later than after."""
    loading = False
    for _, _, time, text in lines:
        if time <= after: continue
        if text.startswith("Loading scene: " + level) or text.startswith("Loaded scene: " + level): loading = True
        elif loading and text == "Hero Activated!": return time
    return None


def segment(lines, level):
    """The level's log from its start to the next level's load, without game times or trace lines."""
    start = level_start(lines, level)
    if start is None: return []
    out = []
    for kind, _, time, text in lines:
        if time < start or kind == "trace": continue
        if out and (text.startswith("Loaded scene: ") or (text.startswith("Loading scene: ") and text.endswith("_background"))):
            break
        out.append("[" + kind + "] " + text)
    return out


def compare(exe, steps, report):
    """Whether every level plays in the whole run as in its own run: a level that behaves differently on
    the files its predecessor left than on its own start/ files shows here. Returns the levels that differ."""
    work = tempfile.mkdtemp(prefix="stitch-")
    differ = []
    try:
        whole = run(exe, None, steps, work)
        for folder, level, _, _ in report:
            if level is None: continue
            own = run(exe, os.path.join(PLAYTHROUGHS, folder, "start"), load_steps(folder), work)
            a, b = segment(own, level), segment(whole, level)
            diff = list(difflib.unified_diff(a, b, folder + " (own run)", "the whole run", n=0, lineterm=""))
            if not diff:
                print("%-36s plays as in its own run (%d log lines)" % (folder, len(a)))
                continue
            differ.append(folder)
            print("%-36s differs from its own run (%d lines):" % (folder, sum(1 for d in diff[2:] if d[:1] in "+-")))
            print("\n".join("    " + d for d in diff[:30]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return differ


def errors(lines):
    return [l for l in lines if l[0] == "error"]


def stitch(exe, verbose=True):
    work = tempfile.mkdtemp(prefix="stitch-")
    steps, report = [], []
    last_start = -1.0  # game time of the previous level's start in the continuous run
    tail = 0.0  # where the previous part's own run quit, moved into the continuous run
    try:
        for i, (folders, level) in enumerate(PARTS):
            folders = [folders] if isinstance(folders, str) else folders
            folder = next((f for f in folders if os.path.exists(os.path.join(PLAYTHROUGHS, f, "script.json"))), None)
            if folder is None: sys.exit("no playthrough for " + level + ": none of " + ", ".join(folders))
            own = load_steps(folder)
            last = i == len(PARTS) - 1
            if level is None:
                offset_frames = 0
            else:
                first = min(s["at"] for s in own if kind_of(s) in INPUT_KINDS)
                own_lines = run(exe, os.path.join(PLAYTHROUGHS, folder, "start"), [{"at": first, "quit": True}], work)
                own_start = level_start(own_lines, level)
                if own_start is None: sys.exit(folder + ": its own run never activates the hero in " + level)
                probe = steps + [{"at": tail + 15.0, "quit": True}]
                lines = run(exe, None, probe, work)
                bad = errors(lines)
                if bad: print("warning: the run up to " + level + " logs errors:\n  " + "\n  ".join(l[3] for l in bad))
                start = level_start(lines, level, last_start)
                if start is None:
                    # Stop here: the script so far, ending where the previous part's own run ended.
                    print("the run stitched so far never reaches " + level + " (by " + "%.1f" % (tail + 15.0) +
                          " s): the script ends after " + report[-1][0])
                    steps.append({"at": round(tail, 6), "quit": True})
                    return steps, report, False
                offset_frames = round((start - own_start) / FRAME)
                last_start = start
            offset = offset_frames * FRAME
            for s in own:
                k = kind_of(s)
                if k in INPUT_KINDS or (k == "quit" and last):
                    moved = dict(s)
                    moved["at"] = round(s["at"] + offset, 6)
                    steps.append(moved)
            own_quit = max((s["at"] for s in own if kind_of(s) == "quit"), default=max(s["at"] for s in own))
            tail = own_quit + offset
            report.append((folder, level, offset_frames, offset))
            if verbose: print("%-36s offset %6d frames = %9.4f s" % (folder, offset_frames, offset))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return steps, report, True


def write(path, steps, report, whole):
    parts = ", ".join(r[0] for r in report)
    comment = ("The game from an empty data folder: " + parts + ", stitched by tools/playthrough_stitch.py "
               "(each level's steps moved by its start in this run less its start in its own run); " +
               ("quits on the main menu's start-over panel after the finish." if whole else
                "ends where the last of them ends (the next level's playthrough does not reach on)."))
    with open(path, "w") as f:
        f.write("{\n  \"comment\": " + json.dumps(comment) + ",\n  \"steps\": [\n")
        f.write(",\n".join("    " + json.dumps(s) for s in steps))
        f.write("\n  ]\n}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "beehive"), help="the beehive command")
    ap.add_argument("--out", default=os.path.join(PLAYTHROUGHS, "game"), help="the playthrough folder to write")
    ap.add_argument("--check", action="store_true", help="compare with the committed script; write nothing")
    ap.add_argument("--compare", action="store_true",
                    help="also compare each level's log in the whole run with its own run's (same order of events)")
    args = ap.parse_args()
    steps, report, whole = stitch(os.path.abspath(args.exe))
    if args.compare: compare(os.path.abspath(args.exe), steps, report)
    target = os.path.join(args.out, "script.json")
    if args.check:
        with open(target) as f:
            same = json.load(f)["steps"] == steps
        print("up to date" if same else "differs from " + target)
        return (0 if whole else 2) if same else 1
    os.makedirs(os.path.join(args.out, "start"), exist_ok=True)
    keep = os.path.join(args.out, "start", ".gitkeep")
    if not os.path.exists(keep): open(keep, "w").close()
    write(target, steps, report, whole)
    print("wrote", target, "(%d steps, quits at %.3f s)" % (len(steps), steps[-1]["at"]))
    return 0 if whole else 2


if __name__ == "__main__":
    sys.exit(main())
