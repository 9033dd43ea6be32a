#!/usr/bin/env python3
"""Writes data/QUORIX.ATL and data/PREFIX.ATL from the amateur-radio country
file cty.csv (Debian package hamradio-files) and the hand-written tables
beside this script, then checks the written atlas with the program's own
prefix lookup.  Run it only when the data is to be regenerated:

    tools/atlas/make_atlas.py [--cty /usr/share/hamradio-files/cty.csv] [--out data]
                              [--lookup build/tools/atlas/atlas_lookup | --no-check]

QUORIX.ATL holds one record per entity of cty.csv (its primary prefix as an
operator types it, where that is a prefix of the entity's own), the call
areas of the large countries, the regions of Asiatic Russia and the
sectors of Antarctica, and one record per alias prefix of every entity:
the alias takes its entity's position and name, or the call area's (region's,
sector's) record where the alias says one (KA6 is California, UA0Z
Kamchatka, LU1Z[73] the Antarctic Peninsula).  After them, one record per
exact call of the country file, "=" and the call (=3Y0J Bouvet), and the
pattern records of the suffix-length rules (=KG4?? Guantanamo Bay), which
the lookup matches against a whole call only.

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
--target atlas_lookup`) on every alias and every exact call and prints how
many find their own entity as the first place listed, and which do not.
"""
import argparse
import heapq
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import antarctica  # noqa: E402
from call_areas import CALL_AREAS, area_prefix_for  # noqa: E402
from call_rules import EXTRA_ENTITIES, SUFFIX_RULES  # noqa: E402
from prefix_blocks import BLOCKS  # noqa: E402
from russian_regions import RUSSIAN_ENTITIES, REGIONS_BY_DIGIT, region_record  # noqa: E402
from zone_regions import zone_region_of  # noqa: E402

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


def zone_overrides(item):
    """The CQ and ITU zones an alias or exact call gives itself ("(19)[35]"),
    None where it keeps the entity's."""
    cq = re.search(r"\((\d+)\)", item)
    itu = re.search(r"\[(\d+)\]", item)
    return (int(cq.group(1)) if cq else None, int(itu.group(1)) if itu else None)


# The marks a call may carry after a stroke that leave its place as it is.
PORTABLE_MARKS = {"P", "M", "MM", "AM", "QRP", "A"}


def without_portable_marks(call):
    parts = call.split("/")
    kept = [parts[0]] + [p for p in parts[1:] if p and p not in PORTABLE_MARKS and not (len(p) == 1 and p.isdigit())]
    return "/".join(kept)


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
            aliases, zones, exact = [], {}, []
            for item in fields[9].rstrip(";").split():
                if item.startswith("="):
                    exact.append((bare_alias(item[1:]), zone_overrides(item)))
                    continue
                alias = bare_alias(item)
                if alias and alias not in aliases:
                    aliases.append(alias)
                    zones[alias] = zone_overrides(item)
            entities.append({
                "primary": fields[0],
                "name": fields[1],
                "lat": fields[6],
                "lon": fields[7],  # west-positive in cty.csv
                "cq": int(fields[4]),
                "itu": int(fields[5]),
                "aliases": aliases,
                "zones": zones,
                "exact": exact,
            })
    for primary, name, lat, lon, prefixes in EXTRA_ENTITIES:
        entities.append({"primary": primary, "name": name, "lat": lat, "lon": lon, "cq": None, "itu": None,
                         "aliases": list(prefixes), "zones": {}, "exact": []})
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


def alias_owners(entities):
    owner_of_alias = {}
    for e in entities:
        for alias in e["aliases"]:
            if alias in owner_of_alias:
                raise SystemExit(f"alias {alias} for both {owner_of_alias[alias]} and {e['name']}")
            owner_of_alias[alias] = e["primary"]
    return owner_of_alias


def own_prefix(e, owner_of_alias):
    """The entity's typed primary prefix, when it is a prefix of its own:
    the longest listed prefix that begins it is the entity's, or none does.
    "3Y/b" Bouvet gives "3YB", a call of Antarctica's 3Y (Bouvet has exact
    calls only), and "VP8/g" gives "VP8G", which is a Falklands call."""
    prefix = typed_prefix(e["primary"])
    for n in range(len(prefix), 0, -1):
        owner = owner_of_alias.get(prefix[:n])
        if owner is not None:
            return prefix if owner == e["primary"] else None
    return prefix


_RUSSIAN_SERIES = re.compile(r"^([0-9]?[A-Z]+)([089])$")
_RUSSIAN_REGION = re.compile(r"^([0-9]?[A-Z]+)([089])([A-Z])$")


def russian_region_prefixes(e, owner_of_alias):
    """Every region prefix of a Russian entity: its own four-character
    aliases (UA0Z) and, for each series and district digit it lists (RA0,
    R9), the letters of the region table that no other entity lists."""
    out = [a for a in e["aliases"] if _RUSSIAN_REGION.match(a)]
    for alias in e["aliases"]:
        m = _RUSSIAN_SERIES.match(alias)
        if not m:
            continue
        for letter in REGIONS_BY_DIGIT[m.group(2)]:
            prefix = alias + letter
            if prefix not in owner_of_alias and prefix not in out:
                out.append(prefix)
    return out


def place_record(prefix, place, e, kind):
    lat, lon, name = place
    return {"prefix": prefix, "lat": lat, "lon": lon, "name": name, "entity": e["primary"], "kind": kind}


def antarctic_place(e, zones):
    """The sector of Antarctica, or the region of another entity, that an
    alias's or exact call's zone overrides name; None for none."""
    if e["primary"] == antarctica.ANTARCTICA:
        return antarctica.sector_of(*zones)
    if zones == (None, None):
        return None
    return zone_region_of(e["primary"], zones[0] or e["cq"], zones[1] or e["itu"])


def exact_calls(entities):
    """call -> (entity, zones) for every exact call of the country file.  A
    call listed for two entities (a Shetland call also under Scotland) is
    kept for the one marked "*", the smaller area inside the other."""
    chosen = {}
    for e in entities:
        for call, zones in e["exact"]:
            if call in chosen and not e["primary"].startswith("*"):
                continue
            chosen[call] = (e, zones)
    return chosen


def exact_records(entities, places):
    records = []
    for call, (e, zones) in sorted(exact_calls(entities).items()):
        place = (antarctica.base_of(without_portable_marks(call)) if e["primary"] == antarctica.ANTARCTICA else None)
        place = place or antarctic_place(e, zones) or russian_region_of_call(e, call, zones, places)
        place = place or places[(e["primary"], None)]
        records.append(place_record("=" + call, place, e, "exact"))
    for pattern, primary, area in SUFFIX_RULES:
        e = next(x for x in entities if x["primary"] == primary)
        records.append(place_record("=" + pattern, places[(primary, area)], e, "exact"))
    return records


def russian_region_of_call(e, call, zones, places):
    """A Russian station's region, told by its own call (=UA9P is in
    Novosibirsk), unless the call carries a stroke or stands in the Arctic
    zone 40 (the drifting ice stations)."""
    m = _RUSSIAN_REGION.match(call[:4]) or _RUSSIAN_REGION.match(call[:3])
    if e["primary"] not in RUSSIAN_ENTITIES or "/" in call or zones[0] == 40 or not m:
        return None
    return places.get((e["primary"], m.group(0)))


def atlas_records(entities):
    """Every prefix record, each with the entity it belongs to and its kind;
    and the places by (entity, area prefix or None) for the exact records."""
    owner_of_alias = alias_owners(entities)
    missing = set(CALL_AREAS) - {e["primary"] for e in entities}
    if missing:
        raise SystemExit(f"call areas for unknown entities: {sorted(missing)}")

    records = []
    places = {}
    seen_primary = {}
    for e in entities:
        entity_place = (e["lat"], e["lon"], e["name"])
        places[(e["primary"], None)] = entity_place
        written = set()
        prefix = own_prefix(e, owner_of_alias)
        own = None
        if prefix is not None:
            if prefix in seen_primary:
                raise SystemExit(f"typed prefix {prefix} for both {seen_primary[prefix]} and {e['name']}")
            seen_primary[prefix] = e["name"]
            own = place_record(prefix, entity_place, e, "entity")
            records.append(own)
            written.add(prefix)
        areas = {}
        for area_prefix, lat, lon, name in CALL_AREAS.get(e["primary"], []):
            area = place_record(area_prefix, (lat, lon, name), e, "area")
            areas[area_prefix] = area
            places[(e["primary"], area_prefix)] = (lat, lon, name)
            records.append(area)
            written.add(area_prefix)
        regions = {}
        if e["primary"] in RUSSIAN_ENTITIES:
            for region_prefix in russian_region_prefixes(e, owner_of_alias):
                m = _RUSSIAN_REGION.match(region_prefix)
                found = region_record(region_prefix, m.group(2), m.group(3))
                if found is None or region_prefix in written:
                    continue
                _, lat, lon, name = found
                regions[region_prefix] = (lat, lon, name)
                places[(e["primary"], region_prefix)] = (lat, lon, name)
        for alias in e["aliases"] + [p for p in regions if p not in e["aliases"]]:
            if alias in written:
                continue
            written.add(alias)
            if alias in regions:
                # The UA series is the one operators know: it stands for the region.
                kind = "area" if alias.startswith("UA") else "alias"
                records.append(place_record(alias, regions[alias], e, kind))
                continue
            area = areas.get(area_prefix_for(e["primary"], alias))
            if area is not None:
                place = (area["lat"], area["lon"], area["name"])
            else:
                place = antarctic_place(e, e["zones"].get(alias, (None, None))) or entity_place
            records.append(place_record(alias, place, e, "alias"))
    return records, places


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
        own = own_record.get(place_of(r))
        # An alias that begins the place's own prefix (9M before 9M2 West
        # Malaysia) stays before it: the first rule wins.
        if own is not None and own is not r and not own["prefix"].startswith(r["prefix"]):
            must_precede(own, r)

    def key(r):
        return (prefix_order(r["prefix"]), r["entity"], r["name"])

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


def check_lookup(lookup, out_dir, entities, records):
    """Runs the program's prefix lookup on every alias and every exact call;
    prints how many list a record of their own entity first.  Returns the
    number that do not."""
    texts = [(alias, e) for e in entities for alias in e["aliases"]]
    calls = exact_calls(entities)
    texts += [(call, e) for call, (e, _) in sorted(calls.items())]
    request = "".join(text + "\n" for text, _ in texts)
    try:
        answer = subprocess.run([lookup, out_dir], input=request, capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as err:
        raise SystemExit(f"cannot run {lookup}: {err}\n(build it: cmake --build build --target atlas_lookup)")
    first_lines = answer.stdout.splitlines()
    if len(first_lines) != len(texts):
        raise SystemExit(f"{lookup}: {len(first_lines)} answers for {len(texts)} texts")
    owners = {}
    for r in records:
        owners.setdefault((r["prefix"].lstrip("="), r["name"]), set()).add(r["entity"])
    failures = {"alias": [], "exact call": []}
    calls_first = []
    for (text, e), line in zip(texts, first_lines):
        prefix, _, name = line.partition("\t")
        if e["primary"] in owners.get((prefix, name), set()):
            continue
        if text in calls and calls[text][0] is not e:
            # An alias that is also another entity's exact call (EF6 the
            # prefix is Balearic, EF6 the station Spanish): the call wins.
            calls_first.append(f"  {text} ({e['name']}) is the exact call of {calls[text][0]['name']}")
            continue
        kind = "exact call" if text in calls else "alias"
        failures[kind].append(f"  {text} ({e['name']}) lists {prefix or 'nothing'} {name} first")
    aliases = sum(len(e["aliases"]) for e in entities)
    listed = sum(len(e["exact"]) for e in entities)
    print(f"aliases finding their own entity through the prefix lookup: "
          f"{aliases - len(failures['alias']) - len(calls_first)} of {aliases}, "
          f"{len(calls_first)} more being another entity's exact call:")
    for line in calls_first:
        print(line)
    print(f"exact calls of the country file: {listed} listed, {len(calls)} distinct, "
          f"{len(calls) - len(failures['exact call'])} finding their own entity through the prefix lookup")
    for kind in failures:
        for line in failures[kind]:
            print(line)
    return len(failures["alias"]) + len(failures["exact call"])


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
    prefix_records, places = atlas_records(entities)
    owners = alias_owners(entities)
    dropped = [typed_prefix(e["primary"]) for e in entities if own_prefix(e, owners) is None]
    print(f"entities without a record under their primary prefix: {len(dropped)}: {' '.join(dropped)}")
    records = ordered(prefix_records) + exact_records(entities, places)
    write(os.path.join(args.out, "QUORIX.ATL"), records)
    write(os.path.join(args.out, "PREFIX.ATL"), range_records(entities))
    if not args.no_check and check_lookup(args.lookup, args.out, entities, records):
        sys.exit(1)


if __name__ == "__main__":
    main()
