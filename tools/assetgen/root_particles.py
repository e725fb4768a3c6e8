"""Particle descriptions in the particle-designer property-list key set, gravity mode. Sizes, speeds and gravity are
in points of the 320-wide design (the game scales them to the screen). Each names its texture by file name: a PNG
in the art folder's "Particles/" (found first through the search path), with the HD copy next to the description
at the root as the fallback."""
import os
import plistlib

from raster import write_file

GRAVITY_MODE = 0
SRC_ALPHA, ONE_MINUS_SRC_ALPHA = 770, 771

# name: duration (-1 = endless), texture, count, lifespan, speed, spread (angle variance), gravity y, start size,
# end size, spin (degrees over a life)
EFFECTS = {
    "paperTrail": (-1.0, "particlePaper.png", 40, 0.55, 18, 180, -40, 7, 2, 360),
    "swapParticles": (-1.0, "particleSpark.png", 36, 0.45, 14, 180, 0, 9, 2, 0),
    "divizePop": (0.12, "particlePaper.png", 26, 0.75, 110, 180, -320, 8, 3, 540),
    "candiedDivizePop": (0.12, "particleCandy.png", 30, 0.85, 125, 180, -300, 10, 4, 720),
    "divizePopGoal": (0.18, "particlePaper.png", 70, 1.0, 170, 180, -280, 11, 4, 540),
    "starBurst": (0.12, "particleStar.png", 34, 0.9, 150, 180, -220, 16, 4, 360),
}


def description(name, duration, texture, count, lifespan, speed, spread, gravity_y, start_size, end_size, spin):
    burst = duration > 0
    return {
        "configName": name,
        "emitterType": GRAVITY_MODE,
        "duration": duration,
        "maxParticles": count,
        # A burst lets all its particles out within its duration; a trail keeps `count` alive.
        "emissionRate": count / duration if burst else count / lifespan,
        "particleLifespan": lifespan,
        "particleLifespanVariance": lifespan * 0.3,
        "angle": 90.0,
        "angleVariance": float(spread),
        "speed": float(speed),
        "speedVariance": speed * 0.4,
        "gravityx": 0.0,
        "gravityy": float(gravity_y),
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": 3.0 if burst else 2.0,
        "sourcePositionVariancey": 3.0 if burst else 2.0,
        "startParticleSize": float(start_size),
        "startParticleSizeVariance": start_size * 0.35,
        "finishParticleSize": float(end_size),
        "finishParticleSizeVariance": end_size * 0.3,
        "rotationStart": 0.0,
        "rotationStartVariance": 180.0 if spin else 0.0,
        "rotationEnd": float(spin),
        "rotationEndVariance": spin * 0.5,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.25, "startColorVarianceGreen": 0.25, "startColorVarianceBlue": 0.25,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": SRC_ALPHA,
        "blendFuncDestination": ONE_MINUS_SRC_ALPHA,
        "textureFileName": texture,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
    }


def build(root, options):
    folder = os.path.join(root, "Particles")
    for name, values in EFFECTS.items():
        write_file(os.path.join(folder, name + ".plist"), plistlib.dumps(description(name, *values), sort_keys=True))
    # The HD textures also sit next to the descriptions, for a loader that looks there.
    if options.hd_textures:
        for name in sorted({values[1] for values in EFFECTS.values()}):
            with open(os.path.join(options.hd_textures, name), "rb") as source:
                write_file(os.path.join(folder, name), source.read())
