"""The regions of Asiatic Russia (and the Urals) told by a call sign.

In call areas 8, 9 and 0 the first letter of the suffix names the region
(the federal subject) where the station is registered: UA0ZZ is in
Kamchatka, UA9MA in Omsk.  The letters are those of the Russian call-sign
rules (the order of the Ministry of Telecom and Mass Communications of
12 January 2012, No. 4, on forming call signs), where a region may have
several letters; cty.csv's zone overrides for these prefixes agree with
them.  Areas 8 and 9 share one table.

Each region stands at its capital: latitude north-positive, longitude
EAST-positive as the maps give it (the maker turns it west-positive for
the atlas file).  Letters without a region here keep the entity's record.
"""

_AREAS_8_AND_9 = {
    "A": ("Chelyabinsk", 55.16, 61.40),
    "B": ("Chelyabinsk", 55.16, 61.40),
    "C": ("Sverdlovsk", 56.84, 60.61),
    "D": ("Sverdlovsk", 56.84, 60.61),
    "F": ("Perm", 58.01, 56.23),
    "G": ("Perm", 58.01, 56.23),
    "H": ("Tomsk", 56.49, 84.95),
    "I": ("Tomsk", 56.49, 84.95),
    "J": ("Khanty-Mansi", 61.00, 69.02),
    "K": ("Yamalo-Nenets", 66.53, 66.60),
    "L": ("Tyumen", 57.15, 65.53),
    "M": ("Omsk", 54.99, 73.37),
    "N": ("Omsk", 54.99, 73.37),
    "O": ("Novosibirsk", 55.03, 82.92),
    "P": ("Novosibirsk", 55.03, 82.92),
    "Q": ("Kurgan", 55.44, 65.34),
    "R": ("Kurgan", 55.44, 65.34),
    "S": ("Orenburg", 51.77, 55.10),
    "T": ("Orenburg", 51.77, 55.10),
    "U": ("Kemerovo", 55.35, 86.09),
    "V": ("Kemerovo", 55.35, 86.09),
    "W": ("Bashkortostan", 54.74, 55.97),
    "X": ("Komi", 61.67, 50.84),
    "Y": ("Altai Krai", 53.35, 83.78),
    "Z": ("Altai Republic", 51.96, 85.96),
}

_AREA_0 = {
    "A": ("Krasnoyarsk", 56.01, 92.87),
    "B": ("Krasnoyarsk", 56.01, 92.87),
    "H": ("Krasnoyarsk", 56.01, 92.87),
    "C": ("Khabarovsk", 48.48, 135.08),
    "D": ("Jewish Autonomous Oblast", 48.79, 132.92),
    "E": ("Sakhalin", 46.96, 142.73),
    "F": ("Sakhalin", 46.96, 142.73),
    "I": ("Magadan", 59.56, 150.80),
    "J": ("Amur", 50.27, 127.54),
    "K": ("Chukotka", 64.73, 177.51),
    "L": ("Primorsky", 43.12, 131.89),
    "M": ("Primorsky", 43.12, 131.89),
    "N": ("Primorsky", 43.12, 131.89),
    "O": ("Buryatia", 51.83, 107.58),
    "Q": ("Sakha (Yakutia)", 62.03, 129.73),
    "R": ("Irkutsk", 52.29, 104.28),
    "S": ("Irkutsk", 52.29, 104.28),
    "T": ("Irkutsk", 52.29, 104.28),
    "U": ("Zabaykalsky", 52.03, 113.50),
    "V": ("Zabaykalsky", 52.03, 113.50),
    "W": ("Khakassia", 53.72, 91.43),
    "X": ("Kamchatka", 53.02, 158.65),
    "Z": ("Kamchatka", 53.02, 158.65),
    "Y": ("Tuva", 51.72, 94.45),
}

REGIONS_BY_DIGIT = {"8": _AREAS_8_AND_9, "9": _AREAS_8_AND_9, "0": _AREA_0}

# The two Russian entities of cty.csv whose prefixes carry these letters.
RUSSIAN_ENTITIES = ("UA", "UA9")


def region_record(letter_prefix, digit, letter):
    """(prefix, lat, lon west-positive, name) of the region a prefix such as
    "UA0Z" stands for, or None when its letter names no region."""
    region = REGIONS_BY_DIGIT.get(digit, {}).get(letter)
    if region is None:
        return None
    name, lat, lon_east = region
    return (letter_prefix, lat, -lon_east, name + ", Russia")
