"""Call areas of the large countries, with a representative position each.

Each group belongs to the entity named by its key (the cty.csv primary
prefix); the entity's aliases with a district digit take these records
(area_prefix_for below).  Positions are degrees,
latitude north-positive, longitude WEST-positive as the atlas file wants.
A multi-state area stands at the middle of its population, a one-state area
near its main city.
"""
import re

_US_AREAS = [
    # digit, lat, lon (W+), region
    ("1", 42.7, 71.8, "New England"),
    ("2", 41.6, 74.6, "New York-New Jersey"),
    ("3", 40.3, 77.0, "Pennsylvania-Maryland"),
    ("4", 34.5, 83.0, "Southeast"),
    ("5", 32.8, 96.8, "South Central"),
    ("6", 36.5, 119.5, "California"),
    ("7", 42.5, 114.5, "Northwest"),
    ("8", 40.8, 82.5, "Ohio-Michigan"),
    ("9", 41.5, 88.5, "Illinois-Indiana"),
    ("0", 41.5, 96.0, "Midwest"),
]


def _us(letter):
    return [(letter + d, lat, lon, region + ", USA") for d, lat, lon, region in _US_AREAS]


CALL_AREAS = {
    # W first: it is the letter an operator most often types for the USA.
    "K": _us("W") + _us("K") + _us("N"),
    "VE": [
        ("VE1", 44.9, 63.3, "Nova Scotia, Canada"),
        ("VE2", 46.5, 72.0, "Quebec, Canada"),
        ("VE3", 44.5, 79.5, "Ontario, Canada"),
        ("VE4", 50.0, 97.5, "Manitoba, Canada"),
        ("VE5", 51.5, 106.0, "Saskatchewan, Canada"),
        ("VE6", 52.5, 113.8, "Alberta, Canada"),
        ("VE7", 49.8, 123.0, "British Columbia, Canada"),
        ("VE8", 62.5, 114.4, "Northwest Territories, Canada"),
        ("VE9", 46.3, 66.2, "New Brunswick, Canada"),
        ("VO1", 48.0, 55.5, "Newfoundland, Canada"),
        ("VO2", 53.3, 60.4, "Labrador, Canada"),
        ("VY0", 63.7, 68.5, "Nunavut, Canada"),
        ("VY1", 60.7, 135.0, "Yukon, Canada"),
        ("VY2", 46.3, 63.2, "Prince Edward Island, Canada"),
    ],
    # European Russia; 2 is Kaliningrad (its own entity), 5 and 7 are unused.
    "UA": [
        ("UA1", 59.9, -30.3, "North-West, Russia"),
        ("UA3", 55.7, -37.6, "Central, Russia"),
        ("UA4", 53.2, -50.1, "Volga, Russia"),
        ("UA6", 45.0, -39.0, "South, Russia"),
    ],
    # Asiatic Russia: the UA9 entity record itself stands in western Siberia.
    "UA9": [
        ("UA0", 56.0, -118.0, "Siberia-Far East, Russia"),
    ],
    "JA": [
        ("JA1", 35.7, -139.7, "Kanto, Japan"),
        ("JA2", 35.0, -137.0, "Tokai, Japan"),
        ("JA3", 34.7, -135.5, "Kinki, Japan"),
        ("JA4", 34.8, -133.0, "Chugoku, Japan"),
        ("JA5", 33.7, -133.5, "Shikoku, Japan"),
        ("JA6", 32.8, -130.7, "Kyushu, Japan"),
        ("JA7", 38.9, -140.7, "Tohoku, Japan"),
        ("JA8", 43.1, -142.0, "Hokkaido, Japan"),
        ("JA9", 36.6, -136.7, "Hokuriku, Japan"),
        ("JA0", 37.2, -138.5, "Shinetsu, Japan"),
    ],
    # VK0 and VK9 are the island entities, which have their own records.
    "VK": [
        ("VK1", -35.3, -149.1, "Capital Territory, Australia"),
        ("VK2", -33.5, -150.5, "New South Wales, Australia"),
        ("VK3", -37.5, -145.0, "Victoria, Australia"),
        ("VK4", -25.0, -150.0, "Queensland, Australia"),
        ("VK5", -34.5, -138.6, "South Australia, Australia"),
        ("VK6", -31.5, -116.5, "Western Australia, Australia"),
        ("VK7", -42.0, -146.8, "Tasmania, Australia"),
        ("VK8", -14.0, -132.0, "Northern Territory, Australia"),
    ],
    # PY0 is the island entities.
    "PY": [
        ("PY1", -22.5, 43.0, "Rio de Janeiro, Brazil"),
        ("PY2", -23.0, 47.5, "Sao Paulo, Brazil"),
        ("PY3", -30.0, 52.5, "Rio Grande do Sul, Brazil"),
        ("PY4", -19.0, 44.5, "Minas Gerais, Brazil"),
        ("PY5", -26.0, 50.5, "Parana-Santa Catarina, Brazil"),
        ("PY6", -12.5, 40.0, "Bahia, Brazil"),
        ("PY7", -7.5, 37.0, "Northeast, Brazil"),
        ("PY8", -3.0, 55.0, "North, Brazil"),
        ("PY9", -15.5, 53.0, "Centre-West, Brazil"),
    ],
    "BY": [
        ("BY1", 39.9, -116.4, "Beijing, China"),
        ("BY2", 43.9, -125.3, "Northeast, China"),
        ("BY3", 38.8, -114.5, "North, China"),
        ("BY4", 33.5, -119.0, "East, China"),
        ("BY5", 27.5, -118.5, "Southeast, China"),
        ("BY6", 32.0, -114.5, "Central, China"),
        ("BY7", 24.0, -112.0, "South, China"),
        ("BY8", 28.5, -105.0, "Southwest, China"),
        ("BY9", 36.0, -104.0, "Northwest, China"),
        ("BY0", 37.0, -88.0, "Xinjiang-Tibet, China"),
    ],
    "ZL": [
        ("ZL1", -37.0, -175.0, "Auckland-North, New Zealand"),
        ("ZL2", -40.0, -175.8, "Wellington-Central, New Zealand"),
        ("ZL3", -43.0, -172.0, "Canterbury, New Zealand"),
        ("ZL4", -45.5, -169.8, "Otago-Southland, New Zealand"),
    ],
    "ZS": [
        ("ZS1", -33.9, -18.8, "Western Cape, South Africa"),
        ("ZS2", -33.5, -25.8, "Eastern Cape, South Africa"),
        ("ZS3", -28.7, -23.5, "Northern Cape, South Africa"),
        ("ZS4", -29.0, -26.5, "Free State, South Africa"),
        ("ZS5", -29.5, -30.6, "KwaZulu-Natal, South Africa"),
        ("ZS6", -25.8, -28.2, "Gauteng-North, South Africa"),
    ],
}


# Which call area an alias prefix of these entities stands for.  An alias is
# its series (the letters, with a leading digit: "KA", "7J"), the district
# digit and perhaps more letters ("RA9", "UA9P", "VA3").  The area is the
# record of the group's own series with that digit: series VE for any
# Canadian series but the two that number their own areas (VO1 Newfoundland,
# VY0 Nunavut ...).  Brazil's other series (PP, PQ, PR ...) number other
# states with the same digits, so only the PY series and those that follow
# it (PU, ZV-ZZ) take an area.  A digit without an area in the group (UA9
# inside Asiatic Russia, UA9F Perm inside European Russia) keeps the
# entity's own record.
AREA_SERIES = {
    "K": "W", "VE": "VE", "UA": "UA", "UA9": "UA", "JA": "JA", "VK": "VK",
    "PY": "PY", "BY": "BY", "ZL": "ZL", "ZS": "ZS",
}
SERIES_OF_THEIR_OWN = {
    "VE": {"VO": ("CH", "CY", "VD", "VO", "XJ", "XN"), "VY": ("CI", "CZ", "VF", "VY", "XK", "XO")},
}
ONLY_SERIES = {
    "PY": ("PY", "PU", "ZV", "ZW", "ZX", "ZY", "ZZ"),
}

_ALIAS = re.compile(r"^([0-9]?[A-Z]+)([0-9])")


def area_prefix_for(primary, alias):
    """The call-area record prefix (e.g. "W6") an alias of entity `primary`
    stands for, or None when the entity's own record is the better place."""
    if primary not in AREA_SERIES:
        return None
    m = _ALIAS.match(alias)
    if not m:
        return None
    series, digit = m.group(1), m.group(2)
    if primary in ONLY_SERIES and series not in ONLY_SERIES[primary]:
        return None
    area_series = AREA_SERIES[primary]
    for own, members in SERIES_OF_THEIR_OWN.get(primary, {}).items():
        if series in members:
            area_series = own
    prefix = area_series + digit
    if any(p == prefix for p, _, _, _ in CALL_AREAS[primary]):
        return prefix
    return None
