#!/usr/bin/env python3
"""Lists text keys the client can show that have no line in assets/locale/English.txt.

Scans src/ for upper-case literals ("SOME_KEY"), and assets/ui layouts for "text" values that look like keys.
Literals ending in "_" are prefixes of keys composed at run time; they are listed apart (-p).
Names that are not texts (asset, enum and setting names) stand in IGNORE.
Exit status 1 when a key passed as a literal to a Locale look-up has no line.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
KEY = re.compile(r'"([A-Z][A-Z0-9_]+)"')
HEX = re.compile(r"[0-9A-F]{6}|RRGGBB(AA)?")
LOOKUP = re.compile(r'Locale::(?:get|getValue|getDefault|getValueDataDefault|getOther)\(\s*"([A-Z][A-Z0-9_]*)"(?=\s*[,)])')

IGNORE = set("""
ARM_LEFT ARM_LEFT_HAND ARM_RIGHT ARM_RIGHT_HAND BODY HEAD FIRE WEAPON
DUNGEON GUARDIAN PIRATE CONTINUE DMON_WORLD BROKEN_WORLD GUILD_WELFARE HUE_AGENCY LEVEL REBIRTH_COUNT
DISPATCH_REFRESH_COST DUNGEON_CASH_START_COST DUNGEON_CASH_START_COST_ADVANCED EQUIP_LIMITBREAK_RESET_COST
INVENTION_DUNGEON_CASH_START_COST REBIRTH_COST RECRUIT_REFRESH REINFORCE_RESET_COST
INVENTION_SHOP_REFRESH_DISASSEMBLE INVENTION_SHOP_REFRESH_MATERIAL INVENTION_SHOP_REFRESH_SHARD
GUARDIAN_CLOTHES_TICKET_BUY_1 GUARDIAN_CLOTHES_TICKET_BUY_10 GUARDIAN_CLOTHES_TICKET_BUY_30
TOURNAMENT_MATCH_GROUP TOURNAMENT_SCHEDULE_DESC TOURNAMENT_SEASON_ROUND
DIM_DEFAULT DIM1 DIM2 DIM3 DIM4 DIM5 DIM6 DIM7 DIM8 DIM9 DIM10 DIM11 DIM12 DEFAULT
FORMAT_NOT_SUPPORTED OBJECT_NOT_BIGDOUBLE INVALID_BATTLE_MODE GOL_100
SCREEN_SAVER USER_ID XDG_DATA_HOME HOME EFFECT BGM SFX
ADR BG BOX CRY CTH CTS CTT DDT DEG DFM DFR DIA DMN DND DRS DUN EQ EQI FEA FLA FRC FRP FSR GBB GBT GEA GOL
GUA HAR HON IDT IFM INT INV LDT MAT NAM PCT PDT PET PGC PGR PGT PIC PIT PRO PSC PST PTS PTT PYR RND SHR
SLI SOU UTS YEL
CENTER COMMIT ROLLBACK COMMON DELETE POST PUSH ERROR WARN INFO TRACE NONE NULL OFF OK MODE ROOT UI UIQA
EAIQ IHDR PDF USD HH MM N0 PRECISE ESTIMATED
""".split())


def locale_keys(path):
    keys = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if "||" in line:
            keys.append(line.split("||", 1)[0].strip())
    return keys


def scan_src():
    found, direct = {}, set()
    for f in sorted((ROOT / "src").rglob("*")):
        if f.suffix not in (".cpp", ".h"):
            continue
        for n, line in enumerate(f.read_text(encoding="utf-8").splitlines(), 1):
            for k in KEY.findall(line):
                if HEX.fullmatch(k):
                    continue
                found.setdefault(k, f"{f.relative_to(ROOT)}:{n}: {line.strip()}")
            direct.update(LOOKUP.findall(line))
    return found, direct


def scan_layouts():
    found = {}

    def walk(node, f):
        if isinstance(node, dict):
            for k, v in node.items():
                if k == "text" and isinstance(v, str) and re.fullmatch(r"[A-Z][A-Z0-9_]+", v):
                    found.setdefault(v, str(f.relative_to(ROOT)))
                walk(v, f)
        elif isinstance(node, list):
            for v in node:
                walk(v, f)

    for f in sorted((ROOT / "assets" / "ui").rglob("*.json")):
        walk(json.loads(f.read_text(encoding="utf-8")), f)
    return found


def main():
    have = set(locale_keys(ROOT / "assets" / "locale" / "English.txt"))
    found, direct = scan_src()
    found.update({k: v for k, v in scan_layouts().items() if k not in found})
    prefixes = "-p" in sys.argv
    for k in sorted(found):
        if k in have or k in IGNORE or k.endswith("_") != prefixes:
            continue
        print(f"{k}\t{found[k]}")
    return 1 if any(k not in have for k in direct) else 0


if __name__ == "__main__":
    sys.exit(main())
