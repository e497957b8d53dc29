#!/usr/bin/env python3
"""Prints the campaign's targets per seed from a `brimwick balance` folder.

    tools/campaign_targets.py DIR [--hours 4]

Reads DIR/runs/<pace>-seed<N>/timeline.jsonl; times are the runs' clock (time away included).
"""
import argparse
import glob
import json
import os
import re
import statistics
import sys

TOP_TIER = 12
SPELLS = 12
PRICES = {}
LAST_REGION_FIRST_MAP = 85


def load(path):
    # A run whose timeline write failed leaves a broken line: read up to it and say so.
    events = []
    with open(path) as f:
        for n, line in enumerate(f, 1):
            if not line.strip():
                continue
            try:
                events.append(json.loads(line))
            except ValueError:
                print(f"warning: {path}:{n} is not a whole event; the run is read up to it", file=sys.stderr)
                break
    return events


def hm(s):
    if s is None:
        return "–"
    s = int(round(s))
    return f"{s // 3600}:{s // 60 % 60:02d}:{s % 60:02d}"


def run_figures(events, hours):
    end = events[-1]["t"] if events else 0
    maps_total = next((e.get("maps") for e in events if e["event"] == "run"), None)
    wins = [e for e in events if e["event"] == "map_won" and e.get("first")]
    last_map = max((e["index"] for e in events if e["event"] == "map_started"), default=0)
    finished = next((e["t"] for e in wins if e["index"] == 96), None)
    # loss streak, and losses from map 5 on while the campaign lasts (after the last map's first
    # win the game replays it, which is no part of the curve)
    streak = longest = 0
    played5 = lost5 = 0
    losses_4h = 0
    content_over = False
    for e in events:
        if e["event"] == "map_lost":
            streak += 1
            longest = max(longest, streak)
            if e["t"] <= hours * 3600:
                losses_4h += 1
        elif e["event"] == "map_won":
            streak = 0
        if e["event"] in ("map_won", "map_lost") and e["index"] >= 5 and not content_over:
            played5 += 1
            lost5 += e["event"] == "map_lost"
            content_over = e["event"] == "map_won" and e["index"] == 96
    # longest wait for a reward before the content ends
    stop = finished if finished is not None else end
    last, wait = 0.0, 0.0
    for e in events:
        if e["t"] > stop:
            break
        if e["event"] in ("map_won", "level_up", "tier_worn", "tier_owned"):
            wait = max(wait, e["t"] - last)
            last = e["t"]
    wait = max(wait, stop - last)
    # first top tier worn, by kind: the map being played
    current, top = 0, {}
    for e in events:
        if e["event"] == "map_started":
            current = e["index"]
        if e["event"] == "tier_worn" and e["tier"] >= TOP_TIER and e["kind"] not in top:
            top[e["kind"]] = current
    # longest gap between new maps over the first hours
    limit = hours * 3600
    t_prev, gap = 0.0, 0.0
    for e in wins:
        if e["t"] > limit:
            break
        gap = max(gap, e["t"] - t_prev)
        t_prev = e["t"]
    gap = max(gap, min(limit, end) - t_prev)
    # the last spell of the tree bought, and coins against the dearest item the shop offers
    current, last_spell, spells, owned, pile = 0, None, 0, {}, 0.0
    for e in events:
        if e["event"] == "map_started":
            current = e["index"]
        if e["event"] == "spell_unlocked":
            spells += 1
            if spells == SPELLS:
                last_spell = current
        if e["event"] == "tier_owned" and PRICES:
            owned[e["kind"]] = max(owned.get(e["kind"], 0), PRICES.get(e["key"], 0))
        if e["event"] == "sample" and owned:
            pile = max(pile, e["coins"] / max(owned.values()))
    first_boss = [e for e in events if e["event"] in ("map_won", "map_lost") and e["index"] == 2][:1]
    return dict(finished=finished, longest_streak=longest, lost_share=lost5 / played5 if played5 else 0,
                losses_4h=losses_4h, wait=wait, last_spell=last_spell, pile=pile, top=top, gap=gap, maps=len(wins), last_map=last_map,
                boss1=bool(first_boss and first_boss[0]["event"] == "map_won"))


def clock(s):
    s = int(round(s))
    return f"{s // 3600}:{s // 60 % 60:02d}:{s % 60:02d}" if s >= 3600 else f"{s // 60}:{s % 60:02d}"


def readme_rows(folder):
    """The design notes' measured table: one row per pace, medians of DIR/summary.json."""
    with open(os.path.join(folder, "summary.json")) as f:
        paces = json.load(f)["paces"]
    for pace, p in paces.items():
        med = lambda name: p[name]["median"] if p.get(name, {}).get("n") else None
        cells = []
        for m in ("1", "2", "5", "10", "20", "last"):
            t = p["time_to_map"].get(m, {})
            cells.append(clock(t["median"]) if t.get("n", 0) * 2 > p["ok"] else "—")
        cells += [f"{med('maps_won'):g}", f"{med('maps_lost'):g}", f"{med('longest_loss_streak'):g}",
                  clock(med("longest_seconds_without_reward")), clock(med("board_full_seconds")), f"{med('level'):g}"]
        print(f"| `{pace}` | " + " | ".join(cells) + " |")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir")
    ap.add_argument("--hours", type=float, default=4)
    ap.add_argument("--readme", action="store_true", help="print the design notes' measured table instead")
    ap.add_argument("--tables", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data"))
    args = ap.parse_args()
    if args.readme:
        return readme_rows(args.dir)
    with open(os.path.join(args.tables, "GearDatabase.json")) as f:
        PRICES.update({k: g["buy_money"] for k, g in json.load(f).items()})
    by_pace = {}
    for path in sorted(glob.glob(os.path.join(args.dir, "runs", "*-seed*", "timeline.jsonl"))):
        m = re.match(r"(.+)-seed(\d+)$", os.path.basename(os.path.dirname(path)))
        by_pace.setdefault(m.group(1), []).append((int(m.group(2)), run_figures(load(path), args.hours)))
    for pace, runs in by_pace.items():
        runs.sort()
        print(f"== {pace} ({len(runs)} runs)")
        print(" seed  maps  last-won  streak  lost%  loss<{0}h  wait   gap<{0}h  boss1  top-tier maps (S/O/R/H)".format(int(args.hours)))
        for seed, f in runs:
            top = "/".join(str(f["top"].get(k, "-")) for k in ("Staff", "Orb", "Robe", "Hat"))
            print(f" {seed:4d}  {f['maps']:4d}  {hm(f['finished']):>8}  {f['longest_streak']:6d}  {100*f['lost_share']:5.1f}"
                  f"  {f['losses_4h']:7d}  {hm(f['wait']):>7}  {hm(f['gap']):>7}  {'y' if f['boss1'] else 'n':>5}  {top}")
        fin = [f["finished"] for _, f in runs if f["finished"]]
        tops = [min(f["top"].values()) for _, f in runs if f["top"]]
        print(f" median: last won {hm(statistics.median(fin)) if fin else '–'} ({len(fin)} runs); "
              f"streak max {max(f['longest_streak'] for _, f in runs)}; "
              f"lost% {100*statistics.median(f['lost_share'] for _, f in runs):.1f} "
              f"({sum(0.05 <= f['lost_share'] <= 0.25 for _, f in runs)} runs within 5-25%); "
              f"streaks over 3 in {sum(f['longest_streak'] > 3 for _, f in runs)} runs; "
              f"wait max {hm(max(f['wait'] for _, f in runs))}; gap max {hm(max(f['gap'] for _, f in runs))}; "
              f"runs with a loss in {args.hours:g}h {sum(f['losses_4h'] > 0 for _, f in runs)}; "
              f"first top tier at map min {min(tops) if tops else '–'}; boss1 {sum(f['boss1'] for _, f in runs)}; "
              f"last spell at map {sorted(f['last_spell'] or 999 for _, f in runs)}; "
              f"coins max {max(f['pile'] for _, f in runs):.2f} x the dearest shop item")


if __name__ == "__main__":
    main()
