"""A seeded random furnishing of a DIY place, as a touch script: `sweep_furnish_random.py DUMP SEED`
reads the place as it starts (a dump) and prints a script that opens decorating mode, lets 4 to 7
pieces from the item bar go (some stacked on the one before, some beside the place's stairs,
doors and lifts, the rest over the open floor, the strip scrolled there first) and ends
decorating mode."""
import json
import random
import re
import sys

dump = json.load(open(sys.argv[1]))
rng = random.Random(int(sys.argv[2]))
strip = dump.get("strip") or {"x": 0, "scale": 1}
scale = strip.get("scale") or 1


def walk(n, parent=None):
    yield n, parent
    for c in n.get("children", []):
        yield from walk(c, n)


# Stairs, doors and lifts standing on the strip, by their strip x.
beside = sorted({round((n["world"][0] - strip["x"]) / scale) for n, p in walk(dump["nodes"])
                 if p and p["node"] == "Strip" and n.get("visible")
                 and re.search(r"stair|door|lift|elevator", n["node"], re.I)})
lines = ["wait 1.5", "tap 964 618", "wait 0.6"]
last = None
for k in range(rng.randint(4, 7)):
    slot = rng.randrange(7)
    how = rng.random()
    if last and how < 0.3:
        x, y = last  # stacked on the piece before
    else:
        if beside and how < 0.7:
            at = rng.choice(beside)
            lines += [f"scroll {-(at - 512) * scale:.1f}", "wait 0.5"]
            x = 512 + rng.choice([-1, 1]) * rng.uniform(90, 220)
        else:
            lines += [f"scroll {-rng.uniform(0, 4000):.1f}", "wait 0.5"]
            x = rng.uniform(160, 864)
        y = rng.uniform(130, 320)
    lines += [f"drag {60 + 120 * slot} 65 {x:.1f} {y:.1f} 0.6", "wait 1"]
    last = (x, y)
lines += ["tap 964 618", "wait 1"]
print("\n".join(lines))
