"""What the early levels teach: the level that first shows each special kind, and the tutorial texts."""

from . import hexgrid

# Kind group -> the level that introduces it (white fish come after the three tutorials); none before it.
TUTORIAL_KINDS = {"GreyFish": 13, "Trapped": 25, "DoubleFish": 31, "WhiteTrapped": 41}

TUTORIAL_TEXTS = {
    1: ["Touch where you want to go", "Free all Candies to win"],
    2: ["Match same Piñatas to pop!", "Use less shots: get more stars"],
    3: ["Need two or more to pop!"],
    4: ["Swap for a better color!"],
    5: ["Pop above to drop below!"],
    6: ["Bounce to reach more"],
    7: ["Hold down to see above"],
    12: ["Tap to swap in"],
    13: ["No Pop Piñata won't pop"],
    15: ["Conie slashes through!"],
    18: ["Karl Boom explodes!"],
    25: ["Candied Piñatas give extra ammo!"],
    31: ["Double Piñata zaps the row!"],
}


def first_level_with(group, kind):
    """Whether a cell kind belongs to a kind group of TUTORIAL_KINDS."""
    if group == "Trapped":
        return kind in hexgrid.TRAPPED
    return kind == group
