"""Places within Antarctica, where cty.csv stands the whole entity at the
South Pole.

ZONE_SECTORS: cty.csv gives many Antarctic prefixes and calls a CQ and ITU
zone of their own (LU1Z[73] is on the Antarctic Peninsula, VK0(39)[69] on
the Australian coast of the Indian Ocean).  Each pair of zones names a
sector of the coast, stood at its main permanent base.  A zone given
alone keeps the entity's other zone (CQ 13, ITU 74).

BASES: the permanent bases by the call signs their stations use (a call
with a portable mark, RI1ANC/P, is the station itself), positions from the
bases' published coordinates.

Positions: latitude north-positive, longitude EAST-positive (the maker
turns them west-positive for the atlas file).
"""

ANTARCTICA = "CE9"  # the cty.csv primary prefix of the entity

ZONE_SECTORS = {
    # (CQ zone, ITU zone): (sector, lat, lon east), at the base named
    (13, 73): ("Antarctic Peninsula", -64.24, -56.63),  # Marambio
    (12, 72): ("Ellsworth Land", -79.77, -83.26),       # Union Glacier
    (12, 74): ("Ellsworth Land", -79.77, -83.26),
    (38, 67): ("Queen Maud Land", -70.77, 11.83),       # Novolazarevskaya
    (39, 67): ("Lutzow-Holm Bay", -69.00, 39.58),       # Syowa
    (39, 69): ("Prydz Bay", -69.38, 76.39),             # Progress
    (29, 69): ("Queen Mary Land", -66.55, 93.01),       # Mirny
    (29, 70): ("Wilkes Land", -66.28, 110.53),          # Casey
    (30, 70): ("Adelie Land", -66.66, 140.00),          # Dumont d'Urville
    (30, 71): ("Ross Sea", -77.85, 166.67),             # McMurdo
    (30, 74): ("Ross Sea", -77.85, 166.67),
    (32, 71): ("Marie Byrd Land", -80.02, -119.53),     # Byrd
    (32, 72): ("Marie Byrd Land", -80.02, -119.53),
    (32, 74): ("Marie Byrd Land", -80.02, -119.53),
}

BASES = {
    "KC4AAA": ("Amundsen-Scott Station", -89.99, 139.27),
    "KC4USV": ("McMurdo Station", -77.85, 166.67),
    "RI1ANC": ("Vostok Station", -78.46, 106.84),
    "R1AND": ("Novolazarevskaya Station", -70.77, 11.83),
    "RI1AND": ("Novolazarevskaya Station", -70.77, 11.83),
    "RI1ANL": ("Novolazarevskaya Station", -70.77, 11.83),
    "RI1ANW": ("Novolazarevskaya Station", -70.77, 11.83),
    "R1ANP": ("Progress Station", -69.38, 76.39),
    "RI1ANP": ("Progress Station", -69.38, 76.39),
    "8J1RL": ("Syowa Station", -69.00, 39.58),
    "DP0GVN": ("Neumayer Station", -70.67, -8.27),
    "EM1U": ("Vernadsky Station", -65.25, -64.26),
    "IA0PS": ("Mario Zucchelli Station", -74.69, 164.11),
}


def _record(place):
    name, lat, lon_east = place
    return (lat, -lon_east, name + ", Antarctica")


def sector_of(cq, itu):
    """(lat, lon west-positive, name) of the sector a zone pair names, or
    None when it names none (the entity's own zones: the pole)."""
    place = ZONE_SECTORS.get((cq or 13, itu or 74))
    return _record(place) if place else None


def base_of(call):
    """(lat, lon west-positive, name) of the base a station call is, or None."""
    place = BASES.get(call)
    return _record(place) if place else None
