"""The thirty places: what stands round each level's spot, built from a few procedural parts.

Every part is one or more solid pieces, each drawn as its MeshShape and hit as a collider of
the same shape (a box drawn is a BoxCollider of the same box, a ball a SphereCollider), so
what a bullet visibly strikes is what it strikes in the kit.

A level's layout is laid round its spot in the frame the generator gives (bearings from the
view direction, distances from the spot) and keeps the scene's promises: no piece stands in
the line from the eye to any enemy's body or head, nor to the plain wall or the "Metal"
tank, and nothing but those two stands nearer the spot than MIN_REACH.
"""

import math
import random

import fight_spots

# The themes are the level data's (assets/levels.json): each names, beside its colours, the
# styles its place is built in ("place": skyline, flanks, streets, relief, props, perch,
# cover), from the tables below. A new theme built from these styles needs no code here.

FLOOR = 3.2        # storey height of every building
MIN_REACH = 20.0   # nothing but the wall and the tank nearer the spot than this
CLEARANCE = 0.35   # the lines of the scene's promises keep this far from every piece
NPC_EYE = 0.6      # an enemy's eyes above its body's centre
WALK_ON_GROUND = 3.5  # the length of an enemy's beat on the ground
WALK_ON_PERCH = 2.0   # on a roof or a container
KNEE = 0.7            # an enemy's knees below its body's centre
COVER_HEIGHT = 0.6    # cover in front of an enemy: its legs hidden, its body in plain view,
                      # crouching as well
COVER_ROOM = 0.15     # what the lines to the body's centre keep clear of such cover
STEP_ROOM = 0.1       # what a walking enemy keeps clear of by its body and knees


def r(value):
    return round(value, 2)


# ---------------------------------------------------------------------------------------
# Pieces: solid shapes with their colliders

class Piece:
    """One solid shape: a box (centre, size, yaw/pitch/roll in degrees) or a ball."""

    def __init__(self, name, centre, size, colour, surface, rotation=(0, 0, 0), ball=False,
                 tag=None):
        self.name, self.centre, self.size = name, centre, size
        self.colour, self.surface, self.rotation = colour, surface, rotation
        self.ball, self.tag = ball, tag

    def obj(self):
        shape = {"class": "MeshShape", "shape": "sphere" if self.ball else "box",
                 "colour": self.colour, "surface": self.surface}
        collider = {"class": "SphereCollider", "radius": 0.5} if self.ball else \
            {"class": "BoxCollider"}
        o = {"name": self.name}
        if self.tag:
            o["tag"] = self.tag
        o["position"] = [r(v) for v in self.centre]
        if any(self.rotation):
            o["rotation"] = [r(v) for v in self.rotation]
        o["scale"] = [r(v) for v in self.size]
        o["components"] = [shape, collider]
        return o

    # Segment tests in the piece's own frame, grown by the clearance.
    def blocks(self, a, b, margin):
        # Far from the line's whole length: no need to look closer.
        if not segment_ball(a, b, self.centre, self.bounding_radius() + margin):
            return False
        if self.ball:
            return segment_ball(a, b, self.centre, self.size[0] / 2 + margin)
        la, lb = self.to_local(a), self.to_local(b)
        half = [s / 2 + margin for s in self.size]
        return segment_box(la, lb, half)

    def to_local(self, p):
        x, y, z = (p[i] - self.centre[i] for i in range(3))
        rx, ry, rz = (math.radians(v) for v in self.rotation)
        # The engine turns by yaw * pitch * roll; undone here in the opposite order.
        x, z = x * math.cos(-ry) + z * math.sin(-ry), -x * math.sin(-ry) + z * math.cos(-ry)
        y, z = y * math.cos(-rx) - z * math.sin(-rx), y * math.sin(-rx) + z * math.cos(-rx)
        x, y = x * math.cos(-rz) - y * math.sin(-rz), x * math.sin(-rz) + y * math.cos(-rz)
        return (x, y, z)

    def reach(self, origin):
        return math.dist((self.centre[0], self.centre[2]), (origin[0], origin[2]))

    def bounding_radius(self):
        return math.sqrt(sum((s / 2) ** 2 for s in self.size))


def segment_ball(a, b, c, radius):
    d = [b[i] - a[i] for i in range(3)]
    f = [a[i] - c[i] for i in range(3)]
    dd = sum(v * v for v in d)
    t = max(0.0, min(1.0, -sum(f[i] * d[i] for i in range(3)) / dd)) if dd else 0.0
    closest = [a[i] + d[i] * t - c[i] for i in range(3)]
    return sum(v * v for v in closest) < radius * radius


def segment_box(a, b, half):
    t0, t1 = 0.0, 1.0
    for i in range(3):
        d = b[i] - a[i]
        if abs(d) < 1e-9:
            if abs(a[i]) > half[i]:
                return False
            continue
        u0, u1 = (-half[i] - a[i]) / d, (half[i] - a[i]) / d
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


# ---------------------------------------------------------------------------------------
# Parts: a part is a list of pieces placed at a point, turned by a yaw

class Builder:
    def __init__(self, ground, palette, rng):
        self.ground, self.p, self.rng = ground, palette, rng

    def at(self, origin, yaw, local):
        """A point of a part's own frame (x right, y up from the ground, z ahead)."""
        s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        x, y, z = local
        return (origin[0] + x * c + z * s, self.ground + y, origin[2] - x * s + z * c)

    def box(self, name, origin, yaw, local, size, colour, surface, tilt=(0, 0)):
        return Piece(name, self.at(origin, yaw, local), size, colour, surface,
                     (tilt[0], yaw, tilt[1]))

    def ball(self, name, origin, yaw, local, diameter, colour, surface, tag=None):
        return Piece(name, self.at(origin, yaw, local), (diameter,) * 3, colour, surface,
                     ball=True, tag=tag)

    # -- buildings
    def house(self, o, yaw, w, d, floors, roof="pitched", balcony=True, front_parapet=True):
        p, rng = self.p, self.rng
        h = floors * FLOOR
        wall = rng.choice(p["wall"])
        out = [self.box("House", o, yaw, (0, h / 2, 0), (w, h, d), wall, "windows")]
        if roof == "pitched":
            rise = min(w, d) * 0.28
            slope = math.degrees(math.atan2(rise, d / 2))
            run = math.hypot(d / 2, rise)
            for side in (-1, 1):
                out.append(self.box("Roof", o, yaw, (0, h + rise / 2, side * d / 4),
                                    (w + 0.4, 0.25, run + 0.3), p["roof"], "wood",
                                    (side * slope, 0)))
            out.append(self.box("Chimney", o, yaw, (w * 0.3, h + rise + 0.2, d * 0.1),
                                (0.7, 1.6, 0.7), p["stone"], "brick"))
        else:
            if front_parapet:
                out.append(self.box("Parapet", o, yaw, (0, h + 0.25, -d / 2 + 0.15),
                                    (w, 0.5, 0.3), wall, "plaster"))
            out.append(self.box("Parapet", o, yaw, (0, h + 0.25, d / 2 - 0.15), (w, 0.5, 0.3),
                                wall, "plaster"))
        # The door and, a floor up, a balcony, on the face towards the spot.
        out.append(self.box("Door", o, yaw, (-w * 0.2, 1.1, -d / 2 - 0.06), (1.2, 2.2, 0.12),
                            p["accent"], "wood"))
        if balcony and floors >= 2:
            out.append(self.box("Balcony", o, yaw, (w * 0.15, FLOOR + 0.1, -d / 2 - 0.6),
                                (2.6, 0.2, 1.2), p["stone"], "concrete"))
            out.append(self.box("Railing", o, yaw, (w * 0.15, FLOOR + 0.65, -d / 2 - 1.15),
                                (2.6, 0.9, 0.08), p["accent"], "metal"))
        return out

    def tower(self, o, yaw, height, top=3.0, open_front=False):
        p = self.p
        out = []
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(self.box("Leg", o, yaw, (sx * top * 0.4, height / 2, sz * top * 0.4),
                                    (0.3, height, 0.3), p["wood"], "wood"))
        out.append(self.box("Deck", o, yaw, (0, height + 0.15, 0), (top, 0.3, top), p["wood"],
                            "wood"))
        for sx, sz, wx, wz in ((0, -1, top, 0.1), (0, 1, top, 0.1), (-1, 0, 0.1, top),
                               (1, 0, 0.1, top)):
            if open_front and sz == -1:
                continue  # the side that faces the spot, so the lookout is seen whole
            out.append(self.box("Rail", o, yaw, (sx * top / 2, height + 0.8, sz * top / 2),
                                (wx, 1.0, wz), p["wood"], "wood"))
        out.append(self.box("Cap", o, yaw, (0, height + 2.6, 0), (top + 0.6, 0.25, top + 0.6),
                            p["roof"], "metal"))
        return out

    def church(self, o, yaw):
        p = self.p
        h = 22
        return [self.box("Tower", o, yaw, (0, h / 2, 0), (5, h, 5), p["stone"], "stone"),
                self.box("Belfry", o, yaw, (0, h - 3, -2.52), (2, 2.6, 0.1), "#1a1a1a", "plain"),
                self.box("Spire", o, yaw, (0, h + 1.6, 0), (3.6, 3.6, 3.6), p["roof"], "wood",
                         (45, 0)),
                self.box("Nave", o, yaw, (0, 4.5, 9), (8, 9, 13), p["stone"], "stone")]

    def block(self, o, yaw, w, d, floors):
        """A tower block of the city: tall, flat-roofed, windows lit at night."""
        p = self.p
        h = floors * FLOOR
        out = [self.box("Block", o, yaw, (0, h / 2, 0), (w, h, d), self.rng.choice(p["wall"]),
                        "windows"),
               self.box("WaterTank", o, yaw, (w * 0.2, h + 1.5, 0), (2.4, 3, 2.4), p["metal"],
                        "metal")]
        if "neon" in p and self.rng.random() < 0.6:
            out.append(self.box("Billboard", o, yaw, (0, h * 0.6, -d / 2 - 0.3), (w * 0.6, 3, 0.2),
                                self.rng.choice([p["neon"], p["accent"]]), "glow"))
        return out

    # -- cover and props
    def crate(self, o, yaw, size=1.2):
        return [self.box("Crate", o, yaw, (0, size / 2, 0), (size, size, size), self.p["wood"],
                         "wood")]

    def sandbags(self, o, yaw, length=3.0):
        return [self.box("Sandbags", o, yaw, (0, 0.4, 0), (length, 0.8, 0.7), "#a89468", "sand"),
                self.box("Sandbags", o, yaw, (0, 0.95, 0), (length - 0.4, 0.3, 0.55), "#9a8660",
                         "sand")]

    def low_sandbags(self, o, yaw, length):
        """Cover that hides a standing enemy's knees and a crouching one's legs."""
        low = COVER_HEIGHT - 0.15
        return [self.box("Sandbags", o, yaw, (0, low / 2, 0), (length, low, 0.7), "#a89468",
                         "sand"),
                self.box("Sandbags", o, yaw, (0, low + 0.075, 0), (length - 0.4, 0.15, 0.55),
                         "#9a8660", "sand")]

    def wall(self, o, yaw, length, height=2.2):
        return [self.box("Wall", o, yaw, (0, height / 2, 0), (length, height, 0.5),
                         self.rng.choice(self.p["wall"]), "brick")]

    def fence(self, o, yaw, length):
        p = self.p
        out = []
        posts = max(2, int(length / 3) + 1)
        for k in range(posts):
            x = -length / 2 + length * k / (posts - 1)
            out.append(self.box("Post", o, yaw, (x, 0.9, 0), (0.15, 1.8, 0.15), p["metal"],
                                "metal"))
        for y in (0.5, 1.5):
            out.append(self.box("FenceRail", o, yaw, (0, y, 0), (length, 0.08, 0.06), p["metal"],
                                "metal"))
        return out

    def tank(self, o, yaw, diameter=5.0):
        p = self.p
        out = [self.ball("FuelTank", o, yaw, (0, diameter / 2 + 1.2, 0), diameter, "#9aa4aa",
                         "metal", tag="Metal")]
        for sx in (-1, 1):
            out.append(self.box("TankLeg", o, yaw, (sx * diameter * 0.3, 0.9, 0),
                                (0.4, 1.8, 0.4), p["metal"], "metal"))
        return out

    def truck(self, o, yaw):
        p = self.p
        body = self.rng.choice(p["wall"])
        out = [self.box("Chassis", o, yaw, (0, 0.9, 0), (2.4, 0.5, 7.0), "#2a2a2a", "metal"),
               self.box("Cab", o, yaw, (0, 2.0, 2.6), (2.4, 1.8, 1.8), body, "metal"),
               self.box("Load", o, yaw, (0, 2.2, -0.9), (2.5, 2.2, 4.6), p["accent"], "metal")]
        for sx in (-1, 1):
            for z in (-2.4, 2.4):
                out.append(self.box("Wheel", o, yaw, (sx * 1.1, 0.5, z), (0.4, 1.0, 1.0),
                                    "#151515", "plain"))
        return out

    def car(self, o, yaw):
        colour = self.rng.choice(["#8a1e1e", "#2a3a5a", "#c8c8c0", "#3a3a3a", "#5a6a3a"])
        return [self.box("CarBody", o, yaw, (0, 0.65, 0), (1.8, 0.8, 4.2), colour, "metal"),
                self.box("CarTop", o, yaw, (0, 1.3, -0.2), (1.6, 0.6, 2.2), "#1c2024", "metal")]

    def container(self, o, yaw, stack=1):
        p = self.p
        out = []
        for k in range(stack):
            colour = self.rng.choice([p["accent"], p["metal"], "#c87a20", "#2a7a5a"])
            out.append(self.box("Container", o, yaw, (0, 1.3 + 2.6 * k, 0), (2.44, 2.6, 6.1),
                                colour, "metal"))
        return out

    def crane(self, o, yaw, height=26):
        p = self.p
        out = []
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(self.box("CraneLeg", o, yaw, (sx * 3, height / 2, sz * 3),
                                    (0.6, height, 0.6), "#c89a20", "metal"))
        out.append(self.box("CraneBeam", o, yaw, (0, height + 0.6, -8), (1.4, 1.2, 30),
                            "#c89a20", "metal"))
        out.append(self.box("CraneCab", o, yaw, (0, height - 1.2, -2), (2.4, 2.2, 2.6),
                            p["accent"], "metal"))
        return out

    def ship(self, o, yaw):
        p = self.p
        return [self.box("Hull", o, yaw, (0, 2.5, 0), (12, 7, 60), p["hull"], "metal"),
                self.box("Deckhouse", o, yaw, (0, 8.5, 18), (9, 5, 8), p["hull"], "windows"),
                self.box("Funnel", o, yaw, (0, 12.5, 20), (2.5, 4, 2.5), p["accent"], "metal")]

    def tree(self, o, yaw, height=7.0):
        return [self.box("Trunk", o, yaw, (0, height * 0.3, 0), (0.5, height * 0.6, 0.5),
                         "#5a4028", "wood"),
                self.ball("Crown", o, yaw, (0, height * 0.7, 0), height * 0.55, "#3e6a2c",
                          "grass")]

    def pine(self, o, yaw, height=11.0):
        green = self.p.get("pine", "#2a4a28")
        out = [self.box("Trunk", o, yaw, (0, height * 0.25, 0), (0.45, height * 0.5, 0.45),
                        "#4a3422", "wood")]
        for k, share in enumerate((0.42, 0.62, 0.8)):
            size = height * (0.42 - 0.11 * k)
            out.append(self.box("Needles", o, yaw + 45 * k, (0, height * share, 0),
                                (size, height * 0.24, size), green, "grass"))
        return out

    def palm(self, o, yaw, height=8.0):
        out = [self.box("PalmTrunk", o, yaw, (0, height / 2, 0), (0.4, height, 0.4), "#7a6040",
                        "wood")]
        for k in range(4):
            out.append(self.box("Frond", o, yaw + 45 + 90 * k, (0, height + 0.1, 0),
                                (0.9, 0.12, 5.0), "#4a7a34", "grass", (12, 0)))
        return out

    def rock(self, o, yaw, size=2.5):
        tilt = (self.rng.uniform(-15, 15), self.rng.uniform(-15, 15))
        return [self.box("Rock", o, yaw, (0, size * 0.35, 0),
                         (size, size * 0.8, size * 0.9), self.p["stone"], "stone", tilt)]

    def hut(self, o, yaw, w=6.0, d=4.0):
        p = self.p
        return [self.box("Hut", o, yaw, (0, 1.4, 0), (w, 2.8, d), self.rng.choice(p["wall"]),
                         "wood"),
                self.box("HutRoof", o, yaw, (0, 2.95, 0), (w + 0.6, 0.3, d + 0.6), p["roof"],
                         "snow" if "snow" in p else "metal"),
                self.box("Door", o, yaw, (0, 1.0, -d / 2 - 0.05), (1.0, 2.0, 0.1), "#1c1c1c",
                         "wood")]

    def radar(self, o, yaw):
        p = self.p
        return [self.box("RadarMast", o, yaw, (0, 4, 0), (0.6, 8, 0.6), p["metal"], "metal"),
                self.box("RadarDish", o, yaw, (0, 8.8, 0), (5, 3, 0.3), "#c8ccd0", "metal",
                         (-20, 0))]

    def chimney(self, o, yaw, height=30):
        return [self.box("Stack", o, yaw, (0, height / 2, 0), (2.4, height, 2.4), "#5a3a2a",
                         "brick")]

    def pipes(self, o, yaw, length=14.0):
        p = self.p
        out = [self.box("PipeRack", o, yaw, (0, 2.5, 0), (length, 0.3, 1.6), p["metal"], "metal")]
        for x in (-length / 2 + 0.3, length / 2 - 0.3):
            out.append(self.box("RackLeg", o, yaw, (x, 1.25, 0), (0.3, 2.5, 0.3), p["metal"],
                                "metal"))
        for z in (-0.45, 0.0, 0.45):
            out.append(self.box("Pipe", o, yaw, (0, 2.85, z), (length, 0.38, 0.38), "#8a8a86",
                                "metal"))
        return out

    def lamp(self, o, yaw):
        return [self.box("LampPost", o, yaw, (0, 2.5, 0), (0.15, 5, 0.15), "#303438", "metal"),
                self.box("Lamp", o, yaw, (0, 5.05, 0.3), (0.5, 0.2, 0.8), "#ffd890", "glow")]

    def hill(self, o, radius, height, colour, surface):
        """Relief: a wide, low cap of a great ball sunk in the ground."""
        big = (radius * radius + height * height) / (2 * height)
        centre = (o[0], self.ground + height - big, o[2])
        return [Piece("Hill", centre, (2 * big,) * 3, colour, surface, ball=True)]

    def ridge(self, o, yaw, length, height, colour, surface):
        return [self.box("Ridge", o, yaw, (0, 0, 0), (length, height * 2, height * 2.2), colour,
                         surface, (45, 0))]


# ---------------------------------------------------------------------------------------
# Layouts

class Frame:
    """The level's spot and view, as the generator places things round it."""

    def __init__(self, facing, ground, eye_height):
        self.facing, self.ground, self.eye_height = facing, ground, eye_height

    def around(self, bearing, distance):
        yaw = math.radians(self.facing + bearing)
        return (math.sin(yaw) * distance, self.ground, math.cos(yaw) * distance)

    def yaw_towards_spot(self, point):
        return math.degrees(math.atan2(-point[0], -point[2])) + 180


def skyline_town(b, f, o, yaw, k, count, rng, bearing, dist):
    if k == count // 2:
        return [b.church(o, yaw)]
    return [b.house(o, yaw, rng.uniform(8, 12), rng.uniform(7, 9), rng.randint(2, 4))]


def skyline_desert(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.house(o, yaw, rng.uniform(8, 14), rng.uniform(7, 10), rng.randint(1, 2),
                    roof="flat", balcony=False) if k % 3 else b.palm(o, yaw)]


def skyline_harbour(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.crane(o, yaw) if k in (1, count - 2) else
            b.ship(o, yaw + 90) if k == count // 2 else
            b.house(o, yaw, rng.uniform(14, 20), 12, rng.randint(2, 3), roof="flat",
                    balcony=False)]


def skyline_forest(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.pine(o, yaw, rng.uniform(10, 15)),
            b.pine(f.around(bearing + 3, dist + 8), yaw, rng.uniform(10, 15))]


def skyline_snow(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.radar(o, yaw) if k == count // 2 else b.hut(o, yaw, 9, 5)]


def skyline_industrial(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.chimney(o, yaw) if k % 3 == 0 else
            b.house(o, yaw, 16, 12, 3, roof="flat", balcony=False)]


def skyline_city(b, f, o, yaw, k, count, rng, bearing, dist):
    return [b.block(o, yaw, rng.uniform(12, 18), rng.uniform(10, 14), rng.randint(6, 12))]


# The far skyline beyond the enemies, one piece (or a few) at each of its bearings.
SKYLINES = {"town": skyline_town, "desert": skyline_desert, "harbour": skyline_harbour,
            "forest": skyline_forest, "snow": skyline_snow, "industrial": skyline_industrial,
            "city": skyline_city}

# What stands at the sides and behind, nearer, outside the field of fire.
FLANKS = {
    "pines": lambda b, o, yaw, rng: b.pine(o, yaw, rng.uniform(9, 13)),
    "huts": lambda b, o, yaw, rng: b.hut(o, yaw),
    "blocks": lambda b, o, yaw, rng: b.block(o, yaw, 12, 12, rng.randint(4, 8)),
    "pitched": lambda b, o, yaw, rng: b.house(o, yaw, rng.uniform(7, 10), rng.uniform(6, 8),
                                              rng.randint(1, 3), roof="pitched"),
    "flat": lambda b, o, yaw, rng: b.house(o, yaw, rng.uniform(7, 10), rng.uniform(6, 8),
                                           rng.randint(1, 3), roof="flat"),
}


def backdrop(b, f, style, rng, hard):
    """What stands beyond the enemies and round the sides: the skyline of the place."""
    parts = []
    count = 9 if hard else 7
    skyline = SKYLINES[style["skyline"]]
    for k in range(count):
        bearing = -80 + 160 * (k + rng.uniform(0.2, 0.8)) / count
        dist = rng.uniform(128, 165)
        o = f.around(bearing, dist)
        yaw = f.yaw_towards_spot(o)
        parts += skyline(b, f, o, yaw, k, count, rng, bearing, dist)
    flank = FLANKS[style["flanks"]]
    for k in range(6):
        side = -1 if k % 2 == 0 else 1
        bearing = side * rng.uniform(100, 170)
        o = f.around(bearing, rng.uniform(32, 60))
        parts.append(flank(b, o, f.yaw_towards_spot(o), rng))
    return parts


# The far terrain: round hills, or long ridges across the view.
RELIEFS = ("hills", "ridges")


def relief(b, f, style, rng, ground):
    """Terrain with relief: far hills and ridges fading into the haze."""
    colour, surface = ground
    parts = []
    for k in range(5):
        bearing = -120 + 60 * k + rng.uniform(-15, 15)
        o = f.around(bearing, rng.uniform(230, 320))
        if style["relief"] == "ridges":
            parts.append(b.ridge(o, f.yaw_towards_spot(o) + 90, rng.uniform(160, 240),
                                 rng.uniform(22, 40), colour, surface))
        else:
            parts.append(b.hill(o, rng.uniform(60, 90), rng.uniform(8, 18), colour, surface))
    return parts


# The buildings among the enemies, one at each of their spots.
STREETS = {
    "town": lambda b, o, yaw, k, rng: b.house(o, yaw, rng.uniform(6, 10), rng.uniform(6, 8),
                                              rng.randint(2, 4)),
    "desert": lambda b, o, yaw, k, rng: b.house(o, yaw, rng.uniform(6, 10), rng.uniform(6, 9),
                                                rng.randint(1, 2), roof="flat", balcony=False),
    "harbour": lambda b, o, yaw, k, rng: b.container(o, yaw + 90, rng.randint(1, 3)),
    "forest": lambda b, o, yaw, k, rng: b.pine(o, yaw, rng.uniform(8, 14)),
    "snow": lambda b, o, yaw, k, rng: b.hut(o, yaw, rng.uniform(6, 9), rng.uniform(4, 5)),
    "industrial": lambda b, o, yaw, k, rng: (
        b.tank(o, yaw, rng.uniform(4, 7)) if k % 3 == 0 else
        b.house(o, yaw, rng.uniform(8, 14), rng.uniform(8, 12), rng.randint(1, 3), roof="flat",
                balcony=False)),
    "city": lambda b, o, yaw, k, rng: b.block(o, yaw, rng.uniform(8, 12), rng.uniform(8, 12),
                                              rng.randint(3, 7)),
}


def streets(b, f, style, rng, hard):
    """Buildings among the enemies, where the lines of fire leave room for them."""
    parts = []
    street = STREETS[style["streets"]]
    for k in range(16 if hard else 12):
        bearing = rng.uniform(-50, 50)
        dist = rng.uniform(45, 112)
        o = f.around(bearing, dist)
        yaw = f.yaw_towards_spot(o) + rng.uniform(-12, 12)
        parts.append(street(b, o, yaw, k, rng))
    return parts


# The cover and clutter a theme's field may hold, by the builder's names for them.
PROPS = ("crate", "wall", "car", "tree", "lamp", "sandbags", "truck", "tank", "palm",
         "container", "pine", "rock", "hut", "fence", "tower", "pipes", "block")


def props(b, f, style, rng, hard):
    """Cover and clutter in the field, where the enemies stand."""
    makers = [getattr(b, name) for name in style["props"]]
    parts = []
    for k in range(26 if hard else 18):
        bearing = rng.uniform(-85, 85)
        dist = rng.uniform(MIN_REACH + 4, 118)
        o = f.around(bearing, dist)
        yaw = f.yaw_towards_spot(o) + rng.choice([0, 90, rng.uniform(-30, 30)])
        make = rng.choice(makers)
        if make == b.wall:
            parts.append(b.wall(o, yaw, rng.uniform(4, 10)))
        elif make == b.fence:
            parts.append(b.fence(o, yaw, rng.uniform(6, 14)))
        elif make == b.container:
            parts.append(b.container(o, yaw, rng.randint(1, 3)))
        elif make == b.tower:
            parts.append(b.tower(o, yaw, rng.uniform(5, 8)))
        elif make == b.block:
            parts.append(b.block(o, yaw, 10, 10, rng.randint(3, 6)))
        elif make == b.hut:
            parts.append(b.hut(o, yaw))
        else:
            parts.append(make(o, yaw))
    return parts


# What raises an enemy: a watchtower, a stack of containers, or a flat roof; and what stands
# a step before one: low sandbags or a crate.
PERCHES = ("tower", "container", "roof")
COVERS = ("sandbags", "crate")


def perches(b, f, style, rng, enemies, level_one):
    """Rooftops and towers under some of the enemies, sandbags and crates before others.

    Returns the parts and, by enemy number, how far each enemy is raised."""
    parts, raised = [], {}
    if level_one:
        return parts, raised
    for j, (x, _, z) in enumerate(enemies):
        dist = math.hypot(x, z)
        yaw = math.degrees(math.atan2(x, z))
        ahead = (x / dist, z / dist)
        if j % 3 == 1 and dist > 35:
            # On a roof, a pace in from its front edge.
            floors = 1 + (j // 3) % 3
            if style["perch"] == "tower":
                height = 5.0 + (j % 2) * 2.0
                o = (x, 0, z)
                part = b.tower((x, 0, z), yaw, height, open_front=True)
                raised[j] = height + 0.3
            elif style["perch"] == "container":
                stack = 1 + (j // 3) % 2
                o = (x + ahead[0] * 1.5, 0, z + ahead[1] * 1.5)
                part = b.container(o, yaw + 90, stack)
                raised[j] = 2.6 * stack
            else:
                depth = 8.0
                o = (x + ahead[0] * (depth / 2 - 1.2), 0, z + ahead[1] * (depth / 2 - 1.2))
                part = b.house(o, yaw, 7.0, depth, floors, roof="flat", balcony=False,
                               front_parapet=False)
                raised[j] = floors * FLOOR
            parts.append(("perch", j, part))
        elif j % 3 == 2:
            # Cover a step in front: it hides the legs, never the body.
            o = (x - ahead[0] * 1.6, 0, z - ahead[1] * 1.6)
            part = b.low_sandbags(o, yaw, 2.4) if style["cover"] == "sandbags" else \
                b.crate(o, yaw, COVER_HEIGHT)
            parts.append(("cover", j, part))
    return parts, raised


def walks(enemies, heights, perch_of, standing, eye, head_rise, level_one):
    """The beat each enemy walks while NPCs fight: a few paces across the line to the spot,
    to one side or the other, kept on its roof or container and clear of every piece.

    Returns, by enemy number, the far end of the walk from where the enemy stands."""
    beats = {}

    def body(at):
        return Piece("Enemy", (at[0], at[1] + 0.1, at[2]), (0.8, 2.0, 0.8), None, None)

    # Where every enemy may stand: its post, and the far end of its beat once chosen.
    posts = [(x, y0 + heights.get(j, 0.0), z) for j, (x, y0, z) in enumerate(enemies)]
    stands = {j: [body(p)] for j, p in enumerate(posts)}

    def apart(j, end):
        """Neither hides the other: the enemy at the end and every other enemy anywhere."""
        mine = body(end)
        for k, others in stands.items():
            if k == j:
                continue
            for other in others:
                seen = other.centre
                if mine.blocks(eye, seen, 0.05) or \
                        mine.blocks(eye, (seen[0], seen[1] + head_rise, seen[2]), 0.05):
                    return False
                if other.blocks(eye, end, 0.05) or \
                        other.blocks(eye, (end[0], end[1] + head_rise, end[2]), 0.05):
                    return False
        return True

    for j, (x, y0, z) in enumerate(enemies):
        part = perch_of.get(j)
        if part is not None and part[0].name == "Leg":
            continue  # a lookout's deck is too small to walk
        length = WALK_ON_PERCH if part is not None else WALK_ON_GROUND
        dist = math.hypot(x, z)
        across = (z / dist, -x / dist)
        y = y0 + heights.get(j, 0.0)
        for side in ((1, -1) if j % 2 == 0 else (-1, 1)):
            for share in (1.0, 0.6):
                way = (across[0] * side * length * share, 0.0, across[1] * side * length * share)
                end = (x + way[0], y, z + way[2])
                # The body along the way, and its knees, meet nothing (its own perch is below
                # the knees); the lines from the eye to the way's end meet nothing either.
                paths = [((x, y, z), end), ((x, y - KNEE, z), (end[0], y - KNEE, end[2]))]
                sights = [(eye, end), (eye, (end[0], end[1] + head_rise, end[2]))]
                if all(not piece.blocks(a, b, STEP_ROOM) for piece in standing
                       for a, b in paths) and \
                        all(not piece.blocks(a, b, CLEARANCE) for piece in standing
                            for a, b in sights) and apart(j, end):
                    beats[j] = tuple(r(v) for v in way)
                    stands[j].append(body(end))
                    break
            if j in beats:
                break
    return beats


def build(index, place, hard, facing, ground, eye_height, enemy_slots, wall_centre,
          metal_centre, enemy_centre, head_rise, arrivals_from=None):
    """The pieces of level `index` as scene objects, and the height each enemy is raised by.

    place: the level's place as the level data gives it (its theme's styles, parts' colours
    and ground, and its layout seed); hard: the last and hardest level of its theme's run.
    enemy_slots: every enemy of the level (initial group, then reinforcements) as positions
    relative to the spot, bodies at `enemy_centre`."""
    style = place["place"]
    rng = random.Random(place["seed"])
    b = Builder(ground, place["parts"], rng)
    f = Frame(facing, ground, eye_height)
    eye = (0.0, eye_height, 0.0)

    perch_parts, raised = perches(b, f, style, rng, enemy_slots, index == 0)

    def lines(heights):
        out = [(eye, wall_centre), (eye, metal_centre)]
        for j, (x, y0, z) in enumerate(enemy_slots):
            y = y0 + heights.get(j, 0.0)
            out.append((eye, (x, y, z)))
            out.append((eye, (x, y + head_rise, z)))
            # The enemy's own sight of the player, from its eyes between the two.
            out.append((eye, (x, y + NPC_EYE, z)))
        return out

    def bearing(p):
        return math.atan2(p[0], p[2])

    def clear(part, guarded, margin=CLEARANCE):
        for piece in part:
            reach = piece.reach(eye)
            if reach < MIN_REACH:
                return False
            # Only lines that pass within the piece's reach, seen from above, are looked at.
            grown = piece.bounding_radius() + margin
            half = math.asin(min(1.0, grown / reach))
            at = bearing(piece.centre)
            for a, c in guarded:
                if reach - grown > math.hypot(c[0], c[2]):
                    continue
                off = abs((bearing(c) - at + math.pi) % (2 * math.pi) - math.pi)
                if off > half + 1e-6:
                    continue
                if piece.blocks(a, c, margin):
                    return False
        return True

    # A perch that would stand in another enemy's line is left out, and its enemy stays
    # on the ground; the lines are then those of the enemies as they finally stand.
    kept = list(perch_parts)
    changed = True
    while changed:
        changed = False
        heights = {j: raised[j] for kind, j, _ in kept if kind == "perch"}
        guarded = lines(heights)
        for entry in kept:
            if not clear(entry[2], guarded, COVER_ROOM if entry[0] == "cover" else CLEARANCE):
                kept.remove(entry)
                changed = True
                break
    heights = {j: raised[j] for kind, j, _ in kept if kind == "perch"}
    guarded = lines(heights)
    covered = {j for kind, j, _ in kept if kind == "cover"}
    perch_of = {j: part for kind, j, part in kept if kind == "perch"}
    beats = walks(enemy_slots, heights, perch_of, [piece for _, _, part in kept for piece in part],
                  eye, head_rise, index == 0)
    # Where the enemies walk stays in plain view as where they stand does.
    for j, way in beats.items():
        x, y0, z = enemy_slots[j]
        y = y0 + heights.get(j, 0.0)
        for share in (0.25, 0.5, 0.75, 1.0):
            at = (x + way[0] * share, y, z + way[2] * share)
            guarded += [(eye, at), (eye, (at[0], at[1] + head_rise, at[2]))]

    pieces = []
    for _, _, part in kept:
        pieces += part
    for part in relief(b, f, style, rng, place["ground"]) + backdrop(b, f, style, rng, hard) + \
            streets(b, f, style, rng, hard) + props(b, f, style, rng, hard):
        if clear(part, guarded):
            pieces += part
    fight = fight_plan(place, b, f, eye, enemy_slots, heights, perch_of, pieces, guarded, clear,
                       arrivals_from, lambda j: abs(enemy_slots[j][1] - enemy_centre) < 0.01)
    pieces += fight["pieces"]
    names = {}
    objects = []
    for piece in pieces:
        names[piece.name] = names.get(piece.name, 0) + 1
        piece.name = "%s%d" % (piece.name, names[piece.name])
        objects.append(piece.obj())
    return objects, heights, tuple(place["ground"]), beats, covered, fight


def fight_plan(place, b, f, eye, slots, heights, perch_of, pieces, guarded, clear, arrivals_from,
               on_foot):
    """What the place gives the enemies to fight with: cover beside their posts and, for
    the reinforcements from `arrivals_from` on, their ways in."""
    cover, points = fight_spots.cover_points(b, place["theme"], place["seed"], eye, slots,
                                             heights, perch_of, pieces, guarded, clear,
                                             on_foot, Piece)

    def seen(at):
        head = (at[0], at[1] + fight_spots.HEAD_RISE, at[2])
        return not any(p.blocks(eye, at, 0.05) or p.blocks(eye, head, 0.05)
                       for p in pieces + cover)

    ways_in = {} if arrivals_from is None else fight_spots.entries(
        f, slots, arrivals_from, heights, pieces + cover, seen)
    return {"pieces": cover, "cover_points": points, "entries": ways_in}
