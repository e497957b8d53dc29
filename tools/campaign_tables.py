#!/usr/bin/env python3
"""Writes the campaign's tables from its design curves.

    tools/campaign_tables.py [--out assets/data]

The names, pictures and sounds of the rows come from the tables already in assets/data; the
numbers are computed here, so a designer changes a curve below and runs the script again.
"""
import argparse
import json
import math
import os
from collections import OrderedDict

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "data")

# ---- gear -----------------------------------------------------------------------------------
TIERS = 12
# Experience for a merge into tier t: slow growth, so high tiers do not race the levels.
GEAR_EXP = [1, 2, 3, 5, 7, 10, 14, 20, 28, 40, 56, 80]
# Shop price of tier t; each tier costs more coins per tier-1 item than the one below it. The
# late coins buy the staff's high tiers, so the price grows faster than the coins (which follow
# COIN_GROWTH): the shop helps but cannot bring the top tier before the last region.
SHOP_GROWTH, COIN_GROWTH = 3.25, 3.0
def buy_price(t):
    return int(round(80 * SHOP_GROWTH ** (t - 1), -1))

# ---- levels ---------------------------------------------------------------------------------
# A level every two to four minutes for the whole campaign: the exp curve is nearly flat,
# because a merge's experience per chest hardly grows with the tier; it doubles when the chest
# drops tier 2, so from then on a level takes a little more experience and comes a little sooner.
# Before that the levels stay at 75: the merges of levels 25-39 come slowest, and a run of
# losses there left players five minutes without a reward.
LEVELS = 120
def level_exp(level):
    if level == 1:
        return FIRST_LEVEL_EXP
    if level < TIER2_LEVEL:
        return 75
    return int(round(75 * 1.004 ** (level - 1)))
# Armour drops from level 2, and the drop weights are read when a map starts: the first level
# is long enough that the quickest player still starts the wall (WALL below) at level 1, so it
# meets the wall in the first robe alone whatever its merges; at 75 it came a few seconds before
# the wall for one quick run in ten.
FIRST_LEVEL_EXP = 84
BOARD_GROWTH = {1: 12, 2: 15, 3: 18, 5: 20, 7: 22, 9: 24, 12: 26, 15: 28, 19: 30}
# Tier-2 drops come about two hours in (casual), tier 3 after the campaign.
TIER2_LEVEL, TIER3_LEVEL = 40, 110
def min_item_level(level):
    return 1 if level < TIER2_LEVEL else 2 if level < TIER3_LEVEL else 3
# Coins per level grow fast through the first two hours, then slowly: the later levels come
# about twice as often, so each pays less.
def level_coins(level):
    if level < TIER2_LEVEL:
        return int(round(40 * 1.08 ** (level - 1), -1 if level > 5 else 0))
    return int(round(520 * 1.01 ** (level - TIER2_LEVEL), -1))
# A scroll per level, every second level once they come faster.
def level_scrolls(level):
    return 1 if level < TIER2_LEVEL or level % 2 == 1 else 0


def load(name):
    with open(os.path.join(DATA, name + ".json")) as f:
        return json.load(f, object_pairs_hook=OrderedDict)


def write(out, name, rows):
    with open(os.path.join(out, name + ".json"), "w") as f:
        json.dump(rows, f, indent=2, ensure_ascii=False)
        f.write("\n")


def gear_table():
    rows = load("GearDatabase")
    for key, g in rows.items():
        t = g["tier"]
        g["get_exp"] = GEAR_EXP[t - 1]
        g["buy_money"] = buy_price(t)
        g["sell_money"] = max(1, buy_price(t) // 8)
    return rows


def level_table():
    rows = OrderedDict()
    for level in range(1, LEVELS + 1):
        rows[str(level)] = OrderedDict(
            key=str(level),
            exp=level_exp(level),
            unlockLayout=BOARD_GROWTH.get(level, 0),
            getCoin=level_coins(level),
            get_scroll=level_scrolls(level),
            minItemLevel=min(min_item_level(level), TIERS),
            greaterthanzero="TRUE",
        )
    return rows



# ---- regions and maps -----------------------------------------------------------------------
# Each region: background, music, three monster kinds (quick and weak, middle, slow and tough:
# key, picture, name, attack sounds) and its boss; twelve maps each. The rows live in
# campaign_regions.json.
SWIPE = {
    "slime": "atkSwipe1:SlimeSplat1|atkSwipe2:SlimeSplat2",
    "bite": "atkSwipe1:BiteSnap1|atkSwipe2:BiteSnap2",
    "claw": "atkSwipe1:ClawSwipe1|atkSwipe2:ClawSwipe2",
    "bone": "atkSwipe1:BoneClack1|atkSwipe2:BoneClack2",
    "smash": "atkSwipe1:BossSmash1|atkSwipe2:BossSmash2",
}
with open(os.path.join(HERE, "campaign_regions.json")) as f:
    REGIONS = json.load(f)
MAPS_PER_REGION = 12
MAP_COUNT = MAPS_PER_REGION * len(REGIONS)

# The reference player (the casual pace): the tiers it wears after so many minutes of play,
# read off the balance report's timeline (median over seeds).
REF_TIERS = [  # minutes, staff, orb, robe, hat
    (0, 2, 1, 1, 0),
    (5, 4, 3, 1, 1),
    (10, 5.5, 4.5, 3, 2),
    (20, 7, 6, 4.5, 4),
    (30, 8, 6.5, 5, 5),
    (78, 9.3, 8, 6.7, 6.7),
    (126, 10.7, 9, 7.7, 7.7),
    (174, 11.2, 9.7, 8.3, 8.3),
    (222, 11.8, 10.3, 9, 9.3),
    (270, 12, 10.7, 9.7, 10),
    (330, 12, 11.5, 10.5, 10.5),
]

# When the reference player should reach each map, in minutes: a map takes about a minute at
# first and about four at the end, plus the losses the curve allows.
def arrival_minutes(k):
    x = (k - 1) / (MAP_COUNT - 1)
    return 2 + 300 * x ** 1.25

# How hard a map is against the reference player at its arrival (1 = exactly its power).
def difficulty(k):
    region, i = divmod(k - 1, MAPS_PER_REGION)
    x = i / (MAPS_PER_REGION - 1)
    if region == 0:  # the first region teaches: the first boss is a small one
        return 0.5 + 0.27 * x
    if region == 1:  # the bridge: an idle player, who merges little, still gets across it
        return 0.72 + 0.13 * x
    if region == 2:  # it starts where the reference steps up a staff and an orb tier at once
        return 0.88 + 0.15 * x
    return LATE_EASE * (1.11 + 0.03 * x)  # a region starts easier and ends with a climb

# Monster kinds: seconds of the reference player's fire to kill, defence as a share of the
# weaker weapon's attack, hit as a share of the reference health (after its defence), walk and
# attack times, coins as a share of the map's coins.
KINDS = [
    dict(kill=5.3, defense=0.12, hit=0.029, speed=6.5, atk_time=1.5),
    dict(kill=8.0, defense=0.20, hit=0.052, speed=8.0, atk_time=1.8),
    dict(kill=12.0, defense=0.28, hit=0.069, speed=10.0, atk_time=2.2),
]
BOSS = dict(kill=30.0, defense=0.25, hit=0.115, speed=7.0, atk_time=2.4)
# Spawn gap as a share of the average kill time: below 1 the waves outpace a player at the
# reference, so a stronger one finishes sooner and a weaker one is swarmed.
SPAWN_GAP = 0.75
# How far a gap may stray from its average, as a share of it, before and from the tuned maps on,
# and a factor on the difficulty of the tuned regions. Uneven late waves (a rush, then a lull)
# make a fight partly luck, which spreads the losses over the players; a rush swarms harder, so
# they want a little easing. Measured in the design notes, not shipped: see "Uneven waves" there.
SPAWN_SPREAD, LATE_SPAWN_SPREAD, LATE_EASE = 0.25, 0.25, 1.0
# Away from the game, a map's coins come every so many seconds: a player who checks in for a few
# minutes now and then buys with them what it had no time to merge.
OFFLINE_SECONDS_PER_MAP = 300
# The boss at a region's end is this much harder than its map.
REGION_BOSS = 1.0
# From the tuned maps on, a map's danger sits more in its boss: the waves' hit points and the
# boss's strength carry these factors. A player below the bar then loses at the end of a map, not
# a minute in, so each lost try brings a map's worth of merges to the next (fewer tries lost in
# a row), and a player above it meets a boss it cannot beat by chance at the first try.
LATE_WAVES, LATE_BOSS = 0.88, 1.31
# The first wall: this map's boss kills a mage that wears the first robe alone in `hits` blows
# and lives `seconds` against the weapons of `tiers` (staff, orb), so a mage that has merged a
# second piece of armour outlasts it. Everyone arrives there in the first robe, the quickest
# player too: each meets a defeat (and the failure lesson) early, and wins after a few minutes of
# merging. Its monsters come `waves` times further apart than the curve's: a steady player
# reaches the wall long before its level 2 and waits for it there, and longer tries keep that wait
# within three of them.
WALL = dict(map=4, hits=3, seconds=14.0, tiers=(5, 5), waves=1.4)


REFERENCE_FILE = os.path.join(HERE, "campaign_reference.json")
# Per map, a factor on its difficulty measured from the losses of casual runs (--tune): the
# players' power climbs in whole tiers, so a map that the common gear wins only half the time
# makes long runs of losses, and one nobody loses is no challenge.
TUNING_FILE = os.path.join(HERE, "campaign_tuning.json")
TUNING = json.load(open(TUNING_FILE)) if os.path.exists(TUNING_FILE) else {}
# The share of attempts lost that --tune steers each map towards, and from which map on.
TUNE_LOSS_SHARE, TUNE_FROM_MAP = 0.12, 37


def load_reference():
    """The casual player's worn tiers per map, as the last balance run measured them."""
    if not os.path.exists(REFERENCE_FILE):
        return None
    with open(REFERENCE_FILE) as f:
        return json.load(f)["tiers"]


# The reference is a casual player a little below the middle: the maps are sized for the
# weaker third of the first attempts, so a player behind the others is not stuck for long.
REFERENCE_QUANTILE = 0.3


def quantile(values, q):
    v = sorted(values)
    x = q * (len(v) - 1)
    lo = int(math.floor(x))
    hi = min(len(v) - 1, lo + 1)
    return v[lo] + (x - lo) * (v[hi] - v[lo])


def measure_reference(balance_dir):
    """Turns a balance run's casual pace into the reference: the worn tiers at the first
    attempt of each map (later attempts are stronger)."""
    import glob
    import statistics
    kinds = ("Staff", "Orb", "Robe", "Hat")
    seen = {}
    for path in glob.glob(os.path.join(balance_dir, "runs", "casual-*", "timeline.jsonl")):
        with open(path) as f:
            for line in f:
                e = json.loads(line)
                if e.get("event") == "map_started" and e.get("attempt") == 1:
                    seen.setdefault(e["index"], []).append([float(e["worn"].get(k, 0)) for k in kinds])
    if not seen:
        raise SystemExit(f"no casual runs under {balance_dir}/runs")
    # Per map, the quantile of what the first attempts wear, as whole tiers step: a line through
    # the tiers of a stretch led the players into a tier they did not wear yet, and those who had
    # not stepped up lost six times in a row before the step came. Each map's figure is the
    # median of its five-map window (one lucky run makes no spike), never falling. Maps nobody
    # reached keep the last tiers. The training map is fought with the tutorial's gear, whatever
    # the first attempt wore.
    per_map = {k: [quantile([x[j] for x in seen[k]], REFERENCE_QUANTILE) for j in range(4)] for k in seen}
    smooth, last = [], [2.0, 1.0, 1.0, 0.0]
    for k in range(1, MAP_COUNT + 1):
        window = [per_map[i] for i in range(k - 2, k + 3) if i in per_map and i > 1]
        if k > 1 and window:
            values = [statistics.median(w[j] for w in window) for j in range(4)]
            last = [max(u, v) for u, v in zip(last, values)]
        smooth.append([round(v, 2) for v in last])
    with open(REFERENCE_FILE, "w") as f:
        json.dump({"measured_from": os.path.basename(os.path.abspath(balance_dir)),
                   "kinds": list(kinds), "tiers": smooth}, f, indent=1)
        f.write("\n")


def tune(balance_dirs):
    """Moves each map's difficulty factor towards TUNE_LOSS_SHARE of its attempts lost, from the
    casual runs of balance folders (a few maps either side count too, for the few runs)."""
    import glob
    attempts, losses = {}, {}
    for d in balance_dirs:
        for path in glob.glob(os.path.join(d, "runs", "casual-*", "timeline.jsonl")):
            won = set()
            with open(path) as f:
                for line in f:
                    e = json.loads(line)
                    # Only the way to a map's first win: the last map is played again and again.
                    if e.get("event") in ("map_won", "map_lost") and e["index"] not in won:
                        attempts[e["index"]] = attempts.get(e["index"], 0) + 1
                        losses[e["index"]] = losses.get(e["index"], 0) + (e["event"] == "map_lost")
                        if e["event"] == "map_won":
                            won.add(e["index"])
    for k in range(TUNE_FROM_MAP, MAP_COUNT + 1):
        near = [i for i in range(k - 1, k + 2) if i in attempts]
        if not near:
            continue
        share = sum(losses[i] for i in near) / sum(attempts[i] for i in near)
        # Lost maps ease fast (runs of losses are the worse fault), unlost ones harden slowly.
        step = 1 + (0.05 if share < TUNE_LOSS_SHARE else 0.12) * (TUNE_LOSS_SHARE - share) / max(TUNE_LOSS_SHARE, share)
        TUNING[str(k)] = round(TUNING.get(str(k), 1.0) * step, 3)
    with open(TUNING_FILE, "w") as f:
        json.dump(TUNING, f, indent=1, sort_keys=False)
        f.write("\n")


def interp_ref(minutes):
    """Worn tiers (staff, orb, robe, hat) of the reference player after so many minutes."""
    pts = REF_TIERS
    if minutes <= pts[0][0]:
        return pts[0][1:]
    for a, b in zip(pts, pts[1:]):
        if minutes <= b[0]:
            f = (minutes - a[0]) / (b[0] - a[0])
            return tuple(x + f * (y - x) for x, y in zip(a[1:], b[1:]))
    return pts[-1][1:]


def gear_stats(gear):
    """Per kind, the stats of each tier; fractional tiers interpolate geometrically."""
    chains = {}
    for g in gear.values():
        chains.setdefault(g["type"], []).append(g)

    def at(kind, tier, field):
        if tier <= 0:
            return 0.0
        chain = chains[kind]
        lo = max(1, min(len(chain), int(math.floor(tier))))
        hi = min(len(chain), lo + 1)
        f = min(1.0, max(0.0, tier - lo))
        a, b = float(chain[lo - 1][field]), float(chain[hi - 1][field])
        if a > 0 and b > 0:
            return a * (b / a) ** f
        return a + f * (b - a)

    return at


def reference(at, minutes, k=None):
    measured = load_reference()
    if measured and k is not None and k <= len(measured):
        staff, orb, robe, hat = measured[k - 1]
    else:
        staff, orb, robe, hat = interp_ref(minutes)
    sa, st = at("Staff", staff, "attak"), at("Staff", staff, "atk_time")
    oa, ot = at("Orb", orb, "attak"), at("Orb", orb, "atk_time")
    weaker = min(sa, oa) if oa > 0 else sa
    defense = sum(at(k, t, "defense") for k, t in (("Staff", staff), ("Orb", orb), ("Robe", robe), ("Hat", hat)))
    # Hits are sized on the health of the tiers the player surely wears, not the median's halves.
    health = sum(at(k, math.floor(t), "health") for k, t in (("Robe", robe), ("Hat", hat)))
    return dict(weaker=weaker, defense=defense, health=health,
                dps=lambda d: max(0.0, sa - d) / st + (max(0.0, oa - d) / ot if oa > 0 else 0.0),
                tiers=(staff, orb, robe, hat))


def wall_boss(boss, gear, at):
    robe = next(g for g in gear.values() if g["type"] == "Robe" and g["tier"] == 1)
    boss["atk"] = float(robe["defense"] + math.ceil(robe["health"] / WALL["hits"]))
    staff, orb = WALL["tiers"]
    d = boss["defense"]
    dps = (max(0.0, at("Staff", staff, "attak") - d) / at("Staff", staff, "atk_time")
           + max(0.0, at("Orb", orb, "attak") - d) / at("Orb", orb, "atk_time"))
    boss["hp"] = round(WALL["seconds"] * dps, 1)


def unit_price(tier):
    t = max(1, int(round(tier)))
    return 80 * COIN_GROWTH ** (t - 1) / 2 ** (t - 1)


def map_and_monster_tables(gear):
    at = gear_stats(gear)
    maps, monsters = OrderedDict(), OrderedDict()
    for k in range(1, MAP_COUNT + 1):
        region = REGIONS[(k - 1) // MAPS_PER_REGION]
        i = (k - 1) % MAPS_PER_REGION
        ref = reference(at, arrival_minutes(k), k)
        d = difficulty(k) * TUNING.get(str(k), 1.0)
        # Coins: a map pays a few tier-worth items of what the reference player wears.
        map_coins = int(round(1.0 * unit_price(ref["tiers"][0]) * (1 + 0.02 * k), -1 if k > 3 else 0))
        # The mix moves from the quick kind to the tough kind across a region.
        count = 6 if k == 1 else int(round(7 + 24 * ((k - 2) / (MAP_COUNT - 2)) ** 0.8))
        x = i / (MAPS_PER_REGION - 1)
        shares = [0.5 - 0.3 * x, 0.35, 0.15 + 0.3 * x]
        counts = [max(0, int(round(count * s))) for s in shares]
        counts[1] = count - counts[0] - counts[2]
        if k == 1:
            counts = [4, 2, 0]
        parts, total_kill = [], 0.0
        for j, (base, image, name, sound) in enumerate(region["kinds"]):
            kind = KINDS[j]
            defense = kind["defense"] * ref["weaker"]
            dps = ref["dps"](defense)
            key = f"{base}_{k}"
            hp = kind["kill"] * dps * d * (LATE_WAVES if k >= TUNE_FROM_MAP else 1.0)
            monsters[key] = OrderedDict(
                key=key, name=name, image=image,
                hp=round(max(10.0, hp), 1),
                atk=round(ref["defense"] + kind["hit"] * ref["health"] * d, 1),
                defense=round(defense * min(1.0, d), 1),
                speed=kind["speed"], atk_time=kind["atk_time"],
                get_coin=max(1, int(map_coins * 0.5 / max(1, count) * (0.8, 1.0, 1.6)[j])),
                damage_per_sec=0.0, sound=SWIPE[sound])
            m = monsters[key]
            m["damage_per_sec"] = round(max(0.0, m["atk"] - ref["defense"]) / m["atk_time"], 2)
            if counts[j] > 0:
                parts.append(f"{counts[j]}|{key}")
                total_kill += counts[j] * kind["kill"]
        boss_key = ""
        if k > 1:
            base, image, name = region["boss"]
            boss_key = f"{base}_{k}"
            defense = BOSS["defense"] * ref["weaker"]
            bd = d * (REGION_BOSS if i == MAPS_PER_REGION - 1 else 1.0) * (LATE_BOSS if k >= TUNE_FROM_MAP else 1.0)
            monsters[boss_key] = OrderedDict(
                key=boss_key, name=name, image=image,
                hp=round(BOSS["kill"] * ref["dps"](defense) * bd, 1),
                atk=round(ref["defense"] + BOSS["hit"] * ref["health"] * bd, 1),
                defense=round(defense * min(1.0, d), 1),
                speed=BOSS["speed"], atk_time=BOSS["atk_time"],
                get_coin=max(1, int(map_coins * 0.4)),
                damage_per_sec=0.0, sound=SWIPE["smash"])
            if k == WALL["map"]:
                wall_boss(monsters[boss_key], gear, at)
            b = monsters[boss_key]
            b["damage_per_sec"] = round(max(0.0, b["atk"] - ref["defense"]) / b["atk_time"], 2)
        # An easier region comes in quicker waves; a tuned map eases its monsters, not its pace.
        gap = SPAWN_GAP * total_kill / max(1, count) * min(1.0, difficulty(k))
        if k == 1:
            gap = 4.0
        if k == WALL["map"]:
            gap *= WALL["waves"]
        spread = LATE_SPAWN_SPREAD if k >= TUNE_FROM_MAP else SPAWN_SPREAD
        names = [p.split("|")[1] for p in parts]
        earned = map_coins + sum(int(p.split("|")[0]) * monsters[p.split("|")[1]]["get_coin"] for p in parts)
        maps[f"map_{k}"] = OrderedDict(
            key=f"map_{k}", name=region["maps"][i],
            spawn_min_time=round(gap * (1 - spread), 2), spawn_max_time=round(gap * (1 + spread), 2),
            spawn_monsters=";".join(names), monsters=";".join(parts), boss=boss_key,
            idle_money_per_sec=round(earned / OFFLINE_SECONDS_PER_MAP, 3),
            level_complete_soft_curency=map_coins,
            get_scroll=3 if k == 1 else 1 + k // 24,
            monster_a_quant=str(counts[0]), monster_a_type=region["kinds"][0][0] + f"_{k}",
            monster_b_quant=str(counts[1]), monster_b_type=region["kinds"][1][0] + f"_{k}",
            monster_c_quant=str(counts[2]), monster_c_type=region["kinds"][2][0] + f"_{k}",
            monster_total=count, background_img=region["background"], music=region["music"],
            map_earned=earned, random_earned=int(map_coins * 0.3))
    return maps, monsters


# ---- spells ---------------------------------------------------------------------------------
# The map by which the reference player should be able to afford each spell; the price is the
# scrolls earned by then (maps and levels) less what the spells before it cost, and a few
# maps' coins. Lightning Storm is the tutorial's: the training map pays exactly its price.
SPELL_AT_MAP = OrderedDict([
    ("LightningStorm", 1), ("Munite Caster", 6), ("HealingLight", 9), ("AcidSpray", 13),
    ("ArcaneShield", 18), ("Haste", 25), ("FrostNova", 32), ("ScholarsPath", 40),
    ("GoldenTouch", 48), ("StoneSkin", 58), ("LuckyChest", 68), ("Vitality", 80),
])


# Effect arguments the campaign sets. Lucky Chest (bought around map 68) scales the random
# chests, whose gear lifts a worn kind a whole tier: doubled, a few of them brought the top staff
# before the last region.
SPELL_ARGS = {"LuckyChest": {"arg1": "1.5"}}


def spell_table(maps):
    rows = load("SpellDatabase")
    for key, args in SPELL_ARGS.items():
        rows[key].update(args)
    scrolls, cumulative = 0, []
    for i, m in enumerate(maps.values()):
        scrolls += m["get_scroll"]
        cumulative.append(scrolls)
    paid = 0
    for key, at_map in SPELL_AT_MAP.items():
        if key == "LightningStorm":
            rows[key]["spell_cost"] = f"Scroll:{maps['map_1']['get_scroll']}"
            paid += maps["map_1"]["get_scroll"]
            continue
        earned = int(cumulative[at_map - 1] * 1.2)  # level-ups pay scrolls too
        price = max(3, earned - paid)
        paid += price
        coins = int(round(3 * maps[f"map_{at_map}"]["level_complete_soft_curency"], -2))
        rows[key]["spell_cost"] = f"Scroll:{price};SoftCurrency:{coins}"
    return rows


# ---- settings -------------------------------------------------------------------------------
# A random chest's gear is one tier below the worn one (the worn tier with an advertisement), so
# at high tiers it is worth hundreds of drops: it stays rare. The staff, whose tiers count most,
# drops least, so its top tier waits for the last region.
SETTINGS = dict(RandomItemDrop=0.006, StartDropDefGearPlayerLevel=2, MinRandomItemPlayerLevel=10,
                StaffDropRate=21, OrbDropRate=29, RobeDropRate=25, HatDropRate=25)


def settings_table():
    rows = load("GameSettingDatabase")
    rows["gameSetting"].update(SETTINGS)
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=DATA)
    ap.add_argument("--measure", metavar="DIR", help="take the reference player from a `brimwick balance` folder")
    ap.add_argument("--tune", metavar="DIR", nargs="+", help="move each map's difficulty towards its target losses, "
                    "from the casual runs of `brimwick balance` folders")
    ap.add_argument("--set", metavar="STATEMENT", action="append", default=[],
                    help="a Python statement run before the tables are written, to try a knob "
                         "(e.g. --set LATE_BOSS=1.35)")
    ap.add_argument("--tuning", help="read and write this tuning file instead of tools/campaign_tuning.json")
    args = ap.parse_args()
    for statement in args.set:
        exec(statement, globals())
    if args.tuning:
        global TUNING_FILE, TUNING
        TUNING_FILE = args.tuning
        TUNING = json.load(open(TUNING_FILE)) if os.path.exists(TUNING_FILE) else {}
    if args.measure:
        measure_reference(args.measure)
    if args.tune:
        tune(args.tune)
    os.makedirs(args.out, exist_ok=True)
    gear = gear_table()
    write(args.out, "GearDatabase", gear)
    write(args.out, "PlayerLevelDatabase", level_table())
    write(args.out, "GameSettingDatabase", settings_table())
    maps, monsters = map_and_monster_tables(gear)
    write(args.out, "MapDatabase", maps)
    write(args.out, "MonsterDatabase", monsters)
    write(args.out, "SpellDatabase", spell_table(maps))


if __name__ == "__main__":
    main()
