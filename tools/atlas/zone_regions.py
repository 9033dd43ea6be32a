"""Regions that cty.csv's zone overrides pin far from an entity's centre,
outside Antarctica (antarctica.py) and Russia (russian_regions.py): ITU
zone 16 is the south of South America, so LU1X[16] is in Patagonia, not
at Buenos Aires.

Each by the cty.csv primary prefix and the zone pair (the entity's own
zone where the override gives one alone); the region stands at its largest
city.  Latitude north-positive, longitude EAST-positive (turned
west-positive for the atlas file).
"""
OTHER_ZONE_REGIONS = {
    "LU": {(13, 16): ("Patagonia", "Argentina", -45.86, -67.48)},  # Comodoro Rivadavia: LU#V, W, X, Y
    "CE": {(12, 16): ("South", "Chile", -41.47, -72.94)},        # Puerto Montt: CE7 and its series
}


def zone_region_of(primary, cq, itu):
    """(lat, lon west-positive, name) of another entity's zone region, or None."""
    place = OTHER_ZONE_REGIONS.get(primary, {}).get((cq, itu))
    if place is None:
        return None
    region, country, lat, lon_east = place
    return (lat, -lon_east, f"{region}, {country}")
