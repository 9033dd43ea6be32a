#!/usr/bin/env python3
"""Writes data/QUORIX.ATL and data/PREFIX.ATL from the amateur-radio country
file cty.csv (Debian package hamradio-files) and the hand-written tables
beside this script.  Run it only when the data is to be regenerated:

    tools/atlas/make_atlas.py [--cty /usr/share/hamradio-files/cty.csv] [--out data]

QUORIX.ATL: one record per entity of cty.csv, in the file's order, with the
call areas of the large countries inserted right after their country.
PREFIX.ATL: the call-sign series blocks of prefix_blocks.py.

Records are `prefix,lat,lon,name` with CR LF line ends; longitudes are
west-positive, as cty.csv has them already.  A name holding a comma is put
in double quotes.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from call_areas import CALL_AREAS  # noqa: E402
from prefix_blocks import BLOCKS  # noqa: E402

MAX_RECORDS = 500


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
            entities.append({
                "primary": fields[0],
                "name": fields[1],
                "lat": fields[6],
                "lon": fields[7],  # west-positive in cty.csv
            })
    return entities


def number_text(value):
    if isinstance(value, str):
        return value
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def record(prefix, lat, lon, name):
    if '"' in name or "\r" in name or "\n" in name:
        raise SystemExit(f"name not writable: {name!r}")
    if "," in name:
        name = f'"{name}"'
    return f"{prefix},{number_text(lat)},{number_text(lon)},{name}\r\n"


def atlas_records(entities):
    out = []
    seen = {}
    for e in entities:
        prefix = typed_prefix(e["primary"])
        if prefix in seen:
            raise SystemExit(f"typed prefix {prefix} for both {seen[prefix]} and {e['name']}")
        seen[prefix] = e["name"]
        out.append(record(prefix, e["lat"], e["lon"], e["name"]))
        for area_prefix, lat, lon, name in CALL_AREAS.get(e["primary"], []):
            out.append(record(area_prefix, lat, lon, name))
    missing = set(CALL_AREAS) - {e["primary"] for e in entities}
    if missing:
        raise SystemExit(f"call areas for unknown entities: {sorted(missing)}")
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
        out.append(record(text, lat, lon, name))
    return out


def write(path, records):
    if len(records) > MAX_RECORDS:
        raise SystemExit(f"{path}: {len(records)} records, the loader keeps {MAX_RECORDS}")
    with open(path, "w", encoding="ascii", newline="") as f:
        f.writelines(records)
    print(f"{os.path.normpath(path)}: {len(records)} records")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cty", default="/usr/share/hamradio-files/cty.csv")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data"))
    args = parser.parse_args()
    entities = read_cty(args.cty)
    write(os.path.join(args.out, "QUORIX.ATL"), atlas_records(entities))
    write(os.path.join(args.out, "PREFIX.ATL"), range_records(entities))


if __name__ == "__main__":
    main()
