"""Rules of the call-sign field that prefixes cannot say, written as
pattern records of the atlas: "=" and the call, with "?" standing for one
letter of the suffix.  A pattern matches a whole call (with or without a
portable mark), after the country file's exact calls and before any
prefix.

- KG4 with a two-letter suffix is Guantanamo Bay; a three-letter suffix is
  a call of the US fourth area (the Southeast).
- R1AN and RI1AN with one letter are the Russian Antarctic stations.
- KC4 with AA or US and one letter are the US Antarctic stations; any
  other KC4 call is of the US fourth area.

Each rule: (pattern, the cty.csv primary prefix of its entity, and the
call-area record of the atlas whose place it takes, or None for the
entity's own).

EXTRA_ENTITIES: entities the country file leaves out, with their prefixes:
Kingman Reef, a separate entity next to Palmyra, at its charted position.
"""

SUFFIX_RULES = [
    ("KG4??", "KG4", None),
    ("KG4???", "K", "W4"),
    ("R1AN?", "CE9", None),
    ("RI1AN?", "CE9", None),
    ("KC4AA?", "CE9", None),
    ("KC4US?", "CE9", None),
]

EXTRA_ENTITIES = [
    # primary, name, lat, lon (WEST-positive), prefixes
    ("KH5K", "Kingman Reef", 6.40, 162.40, ["AH5K", "KH5K", "NH5K", "WH5K"]),
]
