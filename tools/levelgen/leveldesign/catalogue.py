"""The 184 levels in the game's order: each file name with the design its name suggests.

A design names a silhouette from shapes.py with its parameters, and optionally a mood ("hard" or "easy"; by
default every seventh level from 10 on is hard and the next one a breather), a colouring ("clumps", "bands"
that keep a shape's stripes in one colour, "mixed" for single bubbles), specials to stress (focus), a fixed
palette, goal count or row count. Levels with a file in handmade/ are drawn by hand instead.
"""

from dataclasses import dataclass, field

from .curve import default_mood

PREFIX = "testLevel_"


@dataclass
class Design:
    shape: str
    params: dict = field(default_factory=dict)
    mood: str = None
    colouring: str = "clumps"
    focus: tuple = ()
    palette: tuple = None
    goals: int = None
    rows: int = None


def D(shape, mood=None, colouring="clumps", focus=(), palette=None, goals=None, rows=None, **params):
    return Design(shape, params, mood, colouring, tuple(focus), palette, goals, rows)


HAND = None  # drawn in handmade/<name>.txt

LEVELS = [
    ("NewTutorial1", HAND),
    ("NewTutorial2", HAND),
    ("NewTutorial3", HAND),
    ("NewTutorial4", HAND),
    ("NewTutorial5", HAND),
    ("Dragon", HAND),
    ("DiamondNecklace", HAND),
    ("TripleSnakeBaby", D("waves", colouring="bands", amplitude=0.12, frequency=1.0, band_width=0.34)),
    # Extra Ammo arrives free: a party of hexes on a tight shot count.
    ("HexaParty2", D("hexes", radius=1, spacing=4, rows=9)),
    ("TheyAlwaysCrackInTheEnd3", D("block", colouring="clumps", rows=8)),
    ("TriLoad", D("triangles", count=3, depth=1.0, fill=0.3)),
    # Rainbow: grapes of single mixed colours, where a shot that takes any colour shines.
    ("MermaidGrapes2", D("blobs", colouring="mixed", count=3, size=0.2, palette=("Purple", "Green", "Blue", "Red"))),
    ("TriBlockers1", HAND),
    ("BigSmallHexes2", D("hexes", radius=2, spacing=5)),
    # Conie: the goal sleeps inside a tall pod of mixed colours; a cone slashes straight up to it.
    ("SleepyPods1", D("columns", colouring="mixed", count=2, width=4, goals=1, rows=11)),
    ("SleepytimeTheatre1", D("frame", wall=2)),
    ("Vines3", D("strands", count=4)),
    # Karl Boom: the goal is buried in a mixed pyramid; one blast frees it.
    ("Azteca2", D("steps", colouring="mixed", levels=4, goals=1)),
    ("SleepyVines1", D("spikes", count=3, wavy=0.06)),
    ("SpiralClusters", D("spiral", turns=1.5, arm=0.45, rows=12)),
    # Triple Swap arrives free: one colour more than the ramp, so a third choice counts.
    ("WavyGravy2", D("waves", colouring="bands", amplitude=0.1, frequency=1.5, band_width=0.2)),
    ("TheWavyLadder2", D("ladder", wavy=1.0, rails=(1, 8), rung=3, rows=13)),
    ("Bubblegrid", D("checker", colouring="bands", size=2)),
    ("TheSquiggler2", D("zigzag", colouring="bands", amplitude=0.15, teeth=2, band_width=0.22)),
    # Candied pinatas line the side stripes, where shots bank off the walls.
    ("Sidelines3", D("vstripes", colouring="bands", focus=("trapped",), width=3, gap=1)),
    ("HeartMonitor3", D("zigzag", colouring="bands", amplitude=0.25, teeth=4, band_width=0.25, rows=14)),
    ("Binary1", D("vstripes", colouring="bands", width=1, gap=1, rows=12)),
    ("TempleOfTrash2", D("steps", levels=5, focus=("grey",), rows=12)),
    ("FractalFrak1", D("noise", density=0.6)),
    ("Matchmaker3", D("checker", colouring="bands", size=1)),
    # Double pinatas sit in the widest rows of the diamonds, so one touch sweeps a lot; with one goal and the
    # ramp's rows they swept it in a few shots at any shot count.
    ("DiamondTrail3", D("diamonds", focus=("double",), count=2, goals=2, rows=15)),
    ("DoubleEdgesAngles2", D("diagonal", focus=("double",), colouring="bands", width=2.0, slope=1.0, cross=True)),
    ("DoubleDecisions", D("columns", focus=("double",), count=2, width=4)),
    ("Trap-a-zoids2", D("steps", focus=("trapped",), levels=3, inverted=True, rows=13)),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("TheWedge3", D("triangles", count=1, depth=1.0, fill=0.2, goals=2)),
    # One goal more than the ramp gives, and a taller field: with less, a few shots won it at any shot count.
    ("Swords", D("spikes", count=3, base=2, goals=2, rows=14)),
    ("CaveOfDespair3", D("frame", mood="hard", focus=("grey",), wall=3)),
    ("Tentacles3", D("spikes", count=4, wavy=0.08)),
    ("FrootyFlakes3", D("rays", count=2, arms=6)),
    ("Drilla", D("spiral", turns=2.5, arm=0.4)),
    # White fish arrive: behind the bars of a cage, with candied pinatas.
    ("SleepyTraps", D("frame", focus=("white", "trapped"), wall=2, bars=3)),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("LavaFlows", D("waves", colouring="bands", palette=("Red", "Orange", "Yellow"), amplitude=0.15, frequency=1.0,
                    goals=3)),
    ("StarController", D("rays", count=1, arms=5, reach=0.45)),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("Pinwheels", D("spiral", turns=1.0, arm=0.3, goals=3)),
    ("LaughingAndBlasting", D("face", eyes=2)),
    ("Chandelier", D("strands", count=3, drops=True)),
    ("Butterfly", D("wings", pairs=1)),
    ("Vultures", D("wings", pairs=2, body=False)),
    ("BigRings", D("rings", count=1, thickness=0.1)),
    ("Cutters", D("diagonal", colouring="bands", width=1.5, slope=1.6, gap=1.0)),
    ("Spinners", D("rays", count=2, arms=4)),
    ("Thicket", D("noise", density=0.7, smooth=2)),
    ("Colorsinwaves", D("waves", colouring="bands", amplitude=0.06, frequency=2.0, band_width=0.12)),
    ("Cage", D("frame", focus=("grey",), wall=1, bars=2)),
    ("RedRain", D("strands", palette=("Red",), count=5)),
    ("SeaFoam", D("noise", density=0.5, smooth=3, palette=("Blue", "Green"))),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("Bubblegum", D("blobs", count=5, size=0.16, palette=("Purple", "Red"), goals=3)),
    ("Zeez", D("zigzag", colouring="bands", amplitude=0.2, teeth=3, band_width=0.3, holes=0.3)),
    ("Jellybot", D("face", eyes=2, mouth=False)),
    ("Klingon", D("triangles", count=1, pointing="up", depth=1.0)),
    ("Clowning", D("face", eyes=2, palette=("Red", "Yellow"))),
    ("Wedges", D("triangles", count=3, depth=0.8)),
    ("FullEagle", D("wings", pairs=1)),
    ("Texas", D("steps", levels=3)),
    ("Hourglass", D("hourglass", waist=0.1)),
    ("Lattice", D("lattice", period=4.0, width=1.2)),
    ("Forgotten", D("noise", density=0.45, smooth=2)),
    ("Erosion", D("noise", density=0.65, smooth=4, focus=("grey",))),
    ("Virus", D("blobs", count=6, size=0.12, focus=("trapped",))),
    ("Splinter", D("diagonal", colouring="bands", width=1.0, slope=2.0, gap=0.8)),
    ("Getseasier", D("block", mood="easy", band_rows=2)),
    ("Eggyweggs", D("blobs", count=4, size=0.2)),
    ("Arcane", D("rings", count=2, thickness=0.15)),
    ("Messyweb", D("lattice", period=3.0, width=1.0)),
    ("Candycrush", D("checker", focus=("trapped",), size=2, bricks=True)),
    ("Timekeeper", D("hourglass", waist=0.14)),
    ("DoublezagSix", D("zigzag", focus=("double",), colouring="bands", amplitude=0.12, teeth=6, band_width=0.15)),
    ("Skin2", D("hstripes", colouring="bands", width=2)),
    ("Shield", D("diamonds", count=1, holes=True)),
    ("Squareteeth", D("spikes", count=5, base=3)),
    ("Crackbird", D("wings", pairs=1, focus=("grey",))),
    ("DreamTheatre", D("frame", wall=2, bars=4)),
    ("BinaryStar", D("rays", count=2, arms=5)),
    ("FractalNoise", D("noise", density=0.55, smooth=3)),
    ("Swordplay", D("diagonal", colouring="bands", width=1.5, slope=1.2, gap=1.5, cross=True)),
    ("LavaFlower", D("rays", count=1, arms=7, reach=0.45, palette=("Red", "Orange"))),
    ("ButterBird", D("wings", pairs=1, palette=("Yellow",))),
    ("Viral", D("blobs", count=7, size=0.11, focus=("trapped",))),
    ("LatticeWork", D("lattice", period=5.0, width=1.5)),
    ("Corrosion", D("noise", density=0.6, smooth=4, focus=("grey",))),
    ("DiamondMine", D("diamonds", count=3)),
    ("Elevator", D("columns", count=2, width=3)),
    ("Caches", D("hexes", radius=1, spacing=3)),
    ("Entanglement", D("lattice", period=3.5, width=1.2, focus=("white",))),
    ("Native", D("zigzag", colouring="bands", amplitude=0.18, teeth=4, band_width=0.18)),
    ("Divider", D("columns", count=1, width=3)),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("Swarm", D("noise", density=0.4, smooth=2, focus=("white",), goals=3)),
    ("Electrolytes", D("blobs", count=6, size=0.13, bar=True)),
    ("Samurai", D("diagonal", colouring="bands", width=2.5, slope=0.6, cross=True)),
    ("Propellerheads", D("rays", count=2, arms=3)),
    ("Brickhouse", D("checker", colouring="bands", size=2, bricks=True)),
    ("PrettyRig", D("ladder", rails=(1, 9), rung=4)),
    ("Bursts", D("rays", count=3, arms=6, reach=0.25)),
    ("Colony", D("hexes", radius=1, spacing=3, focus=("trapped",))),
    ("Antlers", D("spikes", count=2, wavy=0.12)),
    ("Fabric", D("checker", colouring="bands", size=1, bricks=True)),
    ("BigBite", D("block", band_rows=3)),
    ("Combs", D("combs", teeth=5)),
    ("LilyPads", D("blobs", count=5, size=0.17, palette=("Green",))),
    ("Arthurian", D("rings", count=1, thickness=0.2)),
    ("Greek", D("meander", period=4)),
    ("Evileye", D("face", eyes=1)),
    ("Interleaved", D("combs", teeth=4, islands=True)),
    ("MadLadder", D("ladder", rails=(0, 9), rung=2, wavy=1.5)),
    ("HiddenDiamonds", D("diamonds", count=2, holes=True, focus=("grey",))),
    ("Arrowheads", D("triangles", count=3, pointing="up", depth=0.6)),
    ("WrathofGrapes", D("blobs", mood="hard", colouring="mixed", count=4, size=0.2, palette=("Purple", "Green"))),
    ("DawnRazor", D("diagonal", colouring="bands", width=1.0, slope=0.8, gap=1.0)),
    ("TriColumn", D("columns", count=3, width=2)),
    ("Squiggly", D("waves", colouring="bands", amplitude=0.12, frequency=3.0, band_width=0.15)),
    ("Interwave", D("waves", colouring="bands", amplitude=0.15, frequency=2.0, band_width=0.12, holes=0.25)),
    ("WhichWay", D("cross", width=0.1)),
    ("Lockbox", D("frame", focus=("grey",), wall=2)),
    ("Inout", D("rings", count=2, thickness=0.2)),
    ("LiteBrite", D("checker", colouring="mixed", size=1)),
    ("MajorX", D("cross", width=0.14, frame=True)),
    ("Purediag", D("diagonal", colouring="bands", width=2.0, slope=1.0)),
    ("Microscopic", D("hexes", radius=1, spacing=3, offset_rows=False)),
    ("Nodules", D("blobs", count=7, size=0.15)),
    ("Pillar", D("columns", count=1, width=5, taper=0.4)),
    ("DiamondBelt", D("diamonds", count=3, holes=True)),
    ("CutTheFat", D("hstripes", colouring="bands", width=3, gap=1)),
    ("Antennae", D("spikes", count=2, base=3)),
    ("DNA", D("helix", turns=2.0)),
    ("Worms", D("waves", colouring="bands", amplitude=0.2, frequency=1.0, band_width=0.1, holes=0.4)),
    ("EasyPeas", D("blobs", mood="easy", count=3, size=0.2, palette=("Green",))),
    ("Ribbons", D("waves", colouring="bands", amplitude=0.1, frequency=1.0, band_width=0.1)),
    # One goal more than the ramp gives: with fewer, a few shots won it at any shot count.
    ("Punchy", D("blobs", count=2, size=0.25, goals=4)),
    ("UpAndAway", D("blobs", count=4, size=0.15, bar=True)),
    ("FineMesh", D("lattice", period=2.5, width=1.0)),
    ("BasketWeave", D("checker", colouring="bands", size=3, bricks=True)),
    ("BigBang", D("rays", count=1, arms=9, reach=0.5)),
    ("SpinOut", D("spiral", turns=3.0, arm=0.35)),
    ("Bombs", D("blobs", count=5, size=0.14, focus=("double",))),
    ("WaspNest", D("hexes", radius=1, spacing=3, focus=("white",), palette=("Yellow",))),
    ("HotPocket", D("frame", wall=3, palette=("Red", "Orange"), rows=26)),
    ("Juice", D("waves", colouring="bands", palette=("Orange", "Yellow"), amplitude=0.05, band_width=0.25)),
    ("Zorro", D("zigzag", colouring="bands", amplitude=0.3, teeth=1, band_width=0.35)),
    ("SeeStars", D("rays", count=3, arms=5, reach=0.22)),
    ("TheCrutch", D("columns", count=2, width=2, taper=0.5)),
    ("Peanuts", D("blobs", count=6, size=0.13, bar=True, palette=("Orange",))),
    ("DoNot", D("cross", mood="hard", width=0.16, frame=True, focus=("grey",))),
    ("Planes", D("wings", pairs=2)),
    ("Rgb", D("vstripes", colouring="bands", palette=("Red", "Green", "Blue"), width=3, gap=1)),
    ("StarWars", D("rays", count=2, arms=5, reach=0.3)),
    ("Halloween", D("face", eyes=2, palette=("Orange", "Purple"))),
    ("FrootLoops", D("rings", count=3, thickness=0.25)),
    ("IBM", D("hstripes", colouring="bands", width=1, gap=1)),
    ("Path", D("zigzag", amplitude=0.3, teeth=2, band_width=0.2, holes=0.5)),
    ("Queen", D("triangles", count=5, pointing="up", depth=0.5)),
    ("Buster", D("block", mood="hard", colouring="mixed")),
    ("Chad", D("face", eyes=2, mouth=True)),
    ("Bleeding", D("strands", mood="hard", palette=("Red",), count=4)),
    ("Checkpoint", D("checker", colouring="bands", size=2)),
    ("DoubleDiags", D("diagonal", focus=("double",), colouring="bands", width=1.5, slope=1.0, gap=1.0, cross=True)),
    ("Leaves", D("wings", pairs=2, body=True, palette=("Green", "Yellow"))),
    ("DoubleTrapped", D("frame", focus=("trapped", "white"), wall=2, bars=2)),
    ("Guero", D("face", eyes=2, palette=("Yellow",))),
    ("WeirdScience", D("helix", turns=3.0)),
    ("TwoByThree", D("hexes", radius=1, spacing=5)),
    ("Spikes", D("spikes", count=6, base=2)),
    ("WorkToSlide", D("diagonal", colouring="bands", width=3.0, slope=0.5)),
    ("HairBeads", D("spikes", count=4, beads=True)),
    ("TriangleGrid", D("triangles", count=4, depth=0.5, fill=0.6)),
    ("GooBalls", D("blobs", count=6, size=0.15, palette=("Green", "Purple"))),
    ("Barbells", D("blobs", count=6, size=0.12, bar=True)),
    ("SquishyFace", D("face", eyes=2)),
    ("CombFilter", D("combs", teeth=6, islands=False, rows=22)),
    ("Sandwich", D("hstripes", colouring="bands", width=4, gap=0)),
    ("ToxicRain", D("strands", palette=("Green", "Purple"), count=6)),
    ("Butterflies", D("wings", pairs=2)),
    ("Fireworks", D("rays", count=3, arms=8, reach=0.25, rows=28)),
    ("Hangy", D("strands", count=3, drops=False)),
    ("HeartPunch", D("heart", mood="hard", rows=24)),
]

NAMES = [PREFIX + short for short, _ in LEVELS]


def mood_of(number):
    """The level's mood; after a hard level comes a breather unless the design insists otherwise."""
    design = LEVELS[number - 1][1]
    if design and design.mood:
        return design.mood
    if number > 1 and mood_of(number - 1) == "hard":
        return "easy"
    return default_mood(number)


def mood_problems():
    """A hard level must be followed by a breather."""
    return [f"level {number} is hard straight after hard level {number - 1}"
            for number in range(2, len(LEVELS) + 1) if mood_of(number) == "hard" and mood_of(number - 1) == "hard"]


def design_of(number):
    design = LEVELS[number - 1][1]
    if design is None:
        return None
    return Design(design.shape, design.params, mood_of(number), design.colouring, design.focus, design.palette,
                  design.goals, design.rows)
