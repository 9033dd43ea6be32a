#!/usr/bin/env python3
"""Writes data/QUORIX.ATL and data/PREFIX.ATL from the amateur-radio country
file cty.csv (Debian package hamradio-files) and the hand-written tables
beside this script, then checks the written atlas with the program's own
prefix lookup.  Run it only when the data is to be regenerated:

    tools/atlas/make_atlas.py [--cty /usr/share/hamradio-files/cty.csv] [--out data]
                              [--lookup build/tools/atlas/atlas_lookup | --no-check]

QUORIX.ATL holds one record per entity of cty.csv (its primary prefix as an
operator types it), the call areas of the large countries, and one record
per alias prefix of every entity (exact call signs left out): the alias
takes its entity's position and name, or the call area's record where the
alias carries a district digit of one (KA6 is California).

The records are in prefix order, so a typed prefix lists its own record
first, with one exception: each place's own record (the entity's or the
call area's) stands right before the first alias of that place, so the
country lookup, which lists a place once under its first matching record,
shows the prefix operators know (DL Germany, not DA Germany).

PREFIX.ATL: the call-sign series blocks of prefix_blocks.py.

Records are `prefix,lat,lon,name` with CR LF line ends; longitudes are
west-positive, as cty.csv has them already.  A name holding a comma is put
in double quotes.

The check runs atlas_lookup (built with the program: `cmake --build build
--target atlas_lookup`) on every alias and prints how many find their own
entity as the first place listed, and which do not.
"""
import argparse
import heapq
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from call_areas import CALL_AREAS, area_prefix_for  # noqa: E402
from prefix_blocks import BLOCKS  # noqa: E402

# What the program's loader holds per file; more records are left out.
MAX_RECORDS = 100000


def typed_prefix(primary):
    """The prefix an operator types for a cty.csv primary prefix.

    A leading "*" (an area counted only for one award list) is dropped; an
    entry "BASE/x" (an entity sharing its base prefix with a neighbour)
    becomes BASE followed by the letter, upper case: "3D2/c" gives "3D2C",
    "FT/x" gives "FTX".
    """
    p = primary.lstrip("*")
    if "/" in p:
        base, suffix = p.split("/", 1)
        p = base + suffix
    return p.upper()


def bare_alias(alias):
    """"AA0(4)[7]" gives "AA0": the zone, continent, position and time
    overrides are dropped."""
    return re.split(r"[(\[<{~;]", alias, maxsplit=1)[0]


def read_cty(path):
    entities = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            fields = line.split(",", 9)
            if len(fields) < 10:
                raise SystemExit(f"cty.csv: short line: {line[:60]}")
            aliases = []
            for item in fields[9].rstrip(";").split():
                if item.startswith("="):
                    continue  # a whole call sign, not a prefix
                alias = bare_alias(item)
                if alias and alias not in aliases:
                    aliases.append(alias)
            entities.append({
                "primary": fields[0],
                "name": fields[1],
                "lat": fields[6],
                "lon": fields[7],  # west-positive in cty.csv
                "aliases": aliases,
            })
    return entities


def number_text(value):
    if isinstance(value, str):
        return value
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def record_line(r):
    name = r["name"]
    if '"' in name or "\r" in name or "\n" in name:
        raise SystemExit(f"name not writable: {name!r}")
    if "," in name:
        name = f'"{name}"'
    return f"{r['prefix']},{number_text(r['lat'])},{number_text(r['lon'])},{name}\r\n"


def place_of(r):
    return (r["name"], float(r["lat"]), float(r["lon"]))


def atlas_records(entities):
    """Every record, each with the entity it belongs to and its kind."""
    owner_of_alias = {}
    for e in entities:
        for alias in e["aliases"]:
            if alias in owner_of_alias:
                raise SystemExit(f"alias {alias} for both {owner_of_alias[alias]} and {e['name']}")
            owner_of_alias[alias] = e["name"]
    missing = set(CALL_AREAS) - {e["primary"] for e in entities}
    if missing:
        raise SystemExit(f"call areas for unknown entities: {sorted(missing)}")

    records = []
    seen_primary = {}
    for e in entities:
        prefix = typed_prefix(e["primary"])
        if prefix in seen_primary:
            raise SystemExit(f"typed prefix {prefix} for both {seen_primary[prefix]} and {e['name']}")
        seen_primary[prefix] = e["name"]
        own = {"prefix": prefix, "lat": e["lat"], "lon": e["lon"], "name": e["name"],
               "entity": e["primary"], "kind": "entity"}
        records.append(own)
        written = {prefix}
        areas = {}
        for area_prefix, lat, lon, name in CALL_AREAS.get(e["primary"], []):
            area = {"prefix": area_prefix, "lat": lat, "lon": lon, "name": name,
                    "entity": e["primary"], "kind": "area"}
            areas[area_prefix] = area
            records.append(area)
            written.add(area_prefix)
        for alias in e["aliases"]:
            if alias in written:
                continue
            written.add(alias)
            place = areas.get(area_prefix_for(e["primary"], alias), own)
            records.append({"prefix": alias, "lat": place["lat"], "lon": place["lon"], "name": place["name"],
                            "entity": e["primary"], "kind": "alias"})
    # A primary prefix that is another entity's alias (CE9 names Antarctica,
    # but calls beginning CE9 are the South Shetland Islands): both records
    # are kept, the alias first, since it is what a call sign means.
    for r in records:
        r["listed_first"] = r["kind"] == "alias" or r["prefix"] not in owner_of_alias
    return records


def prefix_order(prefix):
    # The district digits in the order operators count them: 1 to 9, then 0.
    return prefix.replace("0", ":")


def ordered(records):
    """Prefix order, as far as two rules allow: a prefix stands before every
    longer prefix that begins with it (so a typed prefix lists its own
    record first), and a place's own record before the aliases of that
    place (so the country lookup, listing a place once under its first
    record, shows DL Germany rather than DA Germany)."""
    own_record = {}
    for r in records:
        if r["kind"] != "alias":
            own_record.setdefault(place_of(r), r)
    by_prefix = {}
    for r in records:
        by_prefix.setdefault(r["prefix"], []).append(r)
    after = {id(r): [] for r in records}  # record -> records that must follow it
    waiting = {id(r): 0 for r in records}

    def must_precede(first, then):
        after[id(first)].append(then)
        waiting[id(then)] += 1

    for r in records:
        for n in range(1, len(r["prefix"])):
            for shorter in by_prefix.get(r["prefix"][:n], []):
                must_precede(shorter, r)
        for twin in by_prefix[r["prefix"]]:
            if twin["listed_first"] and not r["listed_first"]:
                must_precede(twin, r)
        own = own_record.get(place_of(r))
        # An alias that begins the place's own prefix (9M before 9M2 West
        # Malaysia) stays before it: the first rule wins.
        if own is not None and own is not r and not own["prefix"].startswith(r["prefix"]):
            must_precede(own, r)

    def key(r):
        return (prefix_order(r["prefix"]), not r["listed_first"], r["entity"], r["name"])

    ready = [(key(r), id(r), r) for r in records if waiting[id(r)] == 0]
    heapq.heapify(ready)
    out = []
    while ready:
        _, _, r = heapq.heappop(ready)
        out.append(r)
        for then in after[id(r)]:
            waiting[id(then)] -= 1
            if waiting[id(then)] == 0:
                heapq.heappush(ready, (key(then), id(then), then))
    if len(out) != len(records):
        stuck = sorted(r["prefix"] for r in records if waiting[id(r)] > 0)
        raise SystemExit(f"no order keeps both rules for: {' '.join(stuck[:20])}")
    return out


def range_records(entities):
    by_primary = {e["primary"]: e for e in entities}
    out = []
    for text, name, position in BLOCKS:
        if len(text) != 7 or text[3] != "-":
            raise SystemExit(f"bad range text {text}")
        if isinstance(position, tuple):
            lat, lon = position
        else:
            if position not in by_primary:
                raise SystemExit(f"{text}: no entity {position} in cty.csv")
            lat, lon = by_primary[position]["lat"], by_primary[position]["lon"]
        out.append({"prefix": text, "lat": lat, "lon": lon, "name": name})
    return out


def write(path, records):
    if len(records) > MAX_RECORDS:
        raise SystemExit(f"{path}: {len(records)} records, the loader keeps {MAX_RECORDS}")
    with open(path, "w", encoding="ascii", newline="") as f:
        f.writelines(record_line(r) for r in records)
    print(f"{os.path.normpath(path)}: {len(records)} records")


def check_aliases(lookup, out_dir, entities, records):
    """Runs the program's prefix lookup on every alias; prints how many list
    a record of their own entity first.  Returns the number that do not."""
    aliases = [(alias, e) for e in entities for alias in e["aliases"]]
    request = "".join(alias + "\n" for alias, _ in aliases)
    try:
        answer = subprocess.run([lookup, out_dir], input=request, capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as err:
        raise SystemExit(f"cannot run {lookup}: {err}\n(build it: cmake --build build --target atlas_lookup)")
    first_lines = answer.stdout.splitlines()
    if len(first_lines) != len(aliases):
        raise SystemExit(f"{lookup}: {len(first_lines)} answers for {len(aliases)} aliases")
    owners = {}
    for r in records:
        owners.setdefault((r["prefix"], r["name"]), set()).add(r["entity"])
    failures = []
    for (alias, e), line in zip(aliases, first_lines):
        prefix, _, name = line.partition("\t")
        if e["primary"] not in owners.get((prefix, name), set()):
            failures.append(f"  {alias} ({e['name']}) lists {prefix or 'nothing'} {name} first")
    found = len(aliases) - len(failures)
    print(f"aliases finding their own entity through the prefix lookup: {found} of {len(aliases)}")
    for line in failures:
        print(line)
    return len(failures)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cty", default="/usr/share/hamradio-files/cty.csv")
    parser.add_argument("--out", default=os.path.join(root, "data"))
    parser.add_argument("--lookup", default=os.path.join(root, "build", "tools", "atlas", "atlas_lookup"))
    parser.add_argument("--no-check", action="store_true", help="write the files without the alias check")
    args = parser.parse_args()
    entities = read_cty(args.cty)
    records = ordered(atlas_records(entities))
    write(os.path.join(args.out, "QUORIX.ATL"), records)
    write(os.path.join(args.out, "PREFIX.ATL"), range_records(entities))
    if not args.no_check and check_aliases(args.lookup, args.out, entities, records):
        sys.exit(1)


if __name__ == "__main__":
    main()
