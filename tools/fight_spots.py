"""What the enemies of a place do while NPCs fight: their orders while unaware, the cover
points an alerted soldier runs to, and the way a reinforcement comes in.

All of it is kept apart from the layout itself (places.py): the layout is made first and
stays as it is; what is made here only adds pieces where they leave the layout's promises
whole (no piece in a line from the eye to an enemy's post or beat, nor to the wall and the
tank), and draws from a random stream of its own, so the rest of the place never moves.

Cover is sized for the soldier who uses it, as the kit crouches him (NpcPatrol): ducked, his
head stays under the cover's top in the player's line of sight; peeking, his head and the
centre of his body stand clear above it.
"""

import math
import random

# What the kit's soldier is (NpcPatrol, the enemy template): his body box round his centre,
# his head ball above it, and how far down ducking and peeking take them.
BODY_HALF = 0.6
HEAD_RISE = 0.75
HEAD_RADIUS = 0.18
DUCK_DROP = 1.2
PEEK_DROP = 0.1
HIDE_ROOM = 0.06   # the ducked head's top stays this far under the lines over the cover
SHOW_ROOM = 0.08   # the peeking body's centre and head stay this far over them
COVER_AHEAD = 0.8  # the cover's middle, in front of the point, towards the spot
COVER_DEPTH = 0.5
STEP_ROOM = 0.15   # a run to cover keeps this clear of every piece
SIDEWAYS = (2.6, -2.6, 4.2, -4.2)  # where cover is tried, across the line to the spot
KNEE = 0.5

# Unaware: what a soldier does (NpcPatrol.activity) and how often, on a theme's first level
# and its last; the levels between go from the one to the other.
WATCH_SHARE = (0.08, 0.35)
FACING_AWAY_SHARE = 0.3   # of those who stand about: turned away from the spot
IN_OPEN_SHARE = (0.1, 0.3)  # alerted, they fight where they stand; more on a theme's last
TALK_REACH = 24.0
PATROL_SHARE = 0.7  # of those the place gives a beat: they walk it
# What those who stand about do, by theme, drawn evenly: lean on the quays' rails and the
# city's walls, smoke by the works, keep looking out in the open country.
IDLE = {
    "town": ("look", "lean", "smoke", "look", "stand"),
    "desert": ("look", "look", "stand", "smoke", "lean"),
    "harbour": ("lean", "smoke", "lean", "look", "stand"),
    "forest": ("look", "look", "stand", "look", "smoke"),
    "snow": ("look", "stand", "look", "smoke", "stand"),
    "industrial": ("smoke", "lean", "look", "smoke", "stand"),
    "city": ("smoke", "lean", "look", "stand", "lean"),
}

COVER_LOOKS = {
    "town": ("CoverCrate", "#8a6a44", "wood", 1.4),
    "desert": ("CoverSandbags", "#a89468", "sand", 2.2),
    "harbour": ("CoverCrate", "#6a5a3a", "wood", 1.6),
    "forest": ("CoverLog", "#5a4028", "wood", 2.2),
    "snow": ("CoverSandbags", "#c8c4b8", "sand", 2.2),
    "industrial": ("Barrier", "#9a9890", "concrete", 1.8),
    "city": ("Barrier", "#a8a8a0", "concrete", 1.8),
}


def r(value):
    # As the layout rounds its numbers, so the scene reads the same.
    return round(value, 2)


def stream(seed):
    return random.Random("fight-%s" % seed)


def share_along(run, first_last):
    """A share on a theme's run of levels: run is (place in the run, length of the run)."""
    at, length = run
    t = 0.0 if length <= 1 else at / (length - 1)
    return first_last[0] + (first_last[1] - first_last[0]) * t


# ---------------------------------------------------------------------------------------
# Orders while unaware

def orders(theme, seed, slots, heights, beats, run, hard):
    """By enemy number: its activity, how far it stands turned from facing the spot, and
    whether it fights in the open once alerted."""
    rng = stream(seed)
    posts = [(x, y + heights.get(j, 0.0), z) for j, (x, y, z) in enumerate(slots)]
    watch = share_along(run, WATCH_SHARE)
    in_open = IN_OPEN_SHARE[1] if hard else share_along(run, (IN_OPEN_SHARE[0],
                                                              IN_OPEN_SHARE[1] * 0.6))
    out = {}
    talked = set()
    for j, (x, y, z) in enumerate(posts):
        fields = {}
        roll = rng.random()
        if j in beats and rng.random() < PATROL_SHARE:
            fields["activity"] = "patrol"
        elif roll < watch:
            fields["activity"] = "watch"
        else:
            partner = None if j in talked else nearest_partner(j, posts, talked)
            if partner is not None:
                talked.update((j, partner))
                for a, b in ((j, partner), (partner, j)):
                    out.setdefault(a, {})
                    out[a]["activity"] = "talk"
                    out[a]["turn"] = turn_towards(posts[a], posts[b])
                continue
            fields["activity"] = rng.choice(IDLE.get(theme, IDLE["town"]))
            if rng.random() < FACING_AWAY_SHARE:
                fields["turn"] = r(rng.uniform(140, 220))
            elif fields["activity"] == "lean":
                fields["turn"] = r(rng.choice((-1, 1)) * rng.uniform(60, 100))
        if rng.random() < in_open:
            fields["inOpen"] = True
        out.setdefault(j, {}).update({k: v for k, v in fields.items()
                                      if k not in out.get(j, {})})
    return out


def nearest_partner(j, posts, talked):
    best, best_d = None, TALK_REACH
    for k, p in enumerate(posts):
        if k == j or k in talked or abs(p[1] - posts[j][1]) > 0.3:
            continue
        d = math.dist((p[0], p[2]), (posts[j][0], posts[j][2]))
        if d < best_d:
            best, best_d = k, d
    return best


def turn_towards(at, other):
    """Degrees from facing the spot (the origin) to facing the other post."""
    facing = math.degrees(math.atan2(-at[0], -at[2]))
    want = math.degrees(math.atan2(other[0] - at[0], other[2] - at[2]))
    return r((want - facing + 180) % 360 - 180)


# ---------------------------------------------------------------------------------------
# Cover points

def line_height(eye, target, ahead):
    """The height of the line from the eye to target, `ahead` metres nearer the eye than
    target, measured along the ground."""
    flat = math.hypot(target[0] - eye[0], target[2] - eye[2])
    return target[1] + (eye[1] - target[1]) * ahead / flat


def height_window(eye, point, ground):
    """The lowest and highest top of cover in front of `point` (a body centre) that hides the
    ducked head and shows the peeking one, above `ground`."""
    ducked_top = (point[0], point[1] + HEAD_RISE - DUCK_DROP + HEAD_RADIUS, point[2])
    peek_body = (point[0], point[1] - PEEK_DROP / 2, point[2])
    peek_head = (point[0], point[1] + HEAD_RISE - PEEK_DROP - HEAD_RADIUS, point[2])
    faces = (COVER_AHEAD - COVER_DEPTH / 2, COVER_AHEAD + COVER_DEPTH / 2)
    low = max(line_height(eye, ducked_top, s) for s in faces) + HIDE_ROOM
    high = min(line_height(eye, t, s) for t in (peek_body, peek_head) for s in faces) - SHOW_ROOM
    return low - ground, high - ground


def inside(piece, point, room=0.0):
    local = piece.to_local(point)
    return all(abs(local[i]) <= piece.size[i] / 2 + room for i in range(3))


def cover_points(b, theme, seed, eye, slots, heights, perch_of, pieces, guarded, clear,
                 on_foot, make_piece):
    """Cover beside each post, in plain sight of nobody it would hide. Returns the pieces and
    the points as (body centre, yaw facing the spot, top above its ground). `make_piece` is
    the layout's own maker of a solid piece, so that cover is built as the rest is."""
    rng = stream(seed)
    name, colour, surface, width = COVER_LOOKS.get(theme, COVER_LOOKS["town"])
    made, points = [], []
    standing = list(pieces)
    for j, (x, y0, z) in enumerate(slots):
        part = perch_of.get(j)
        if not on_foot(j) or part is not None and part[0].name == "Leg":
            continue  # a lookout's deck has no room for cover
        raise_by = heights.get(j, 0.0)
        post = (x, y0 + raise_by, z)
        ground = b.ground + raise_by
        dist = math.hypot(x, z)
        towards = (-x / dist, -z / dist)
        across = (-towards[1], towards[0])
        sides = list(SIDEWAYS)
        rng.shuffle(sides)
        for side in sides:
            point = (x + across[0] * side, post[1], z + across[1] * side)
            low, high = height_window(eye, point, ground)
            if low > high:
                continue
            top = (low + high) / 2
            yaw = math.degrees(math.atan2(towards[0], towards[1]))
            centre = (point[0] + towards[0] * COVER_AHEAD, ground + top / 2,
                      point[2] + towards[1] * COVER_AHEAD)
            piece = make_piece(name, centre, (width, top, COVER_DEPTH), colour, surface, (0, yaw, 0))
            if not fits(piece, point, post, ground, part, standing + made):
                continue
            peek_body = (point[0], point[1] - PEEK_DROP / 2, point[2])
            peek_head = (point[0], point[1] + HEAD_RISE - PEEK_DROP, point[2])
            if any(o.blocks(eye, t, 0.1) for o in standing + made for t in (peek_body, peek_head)):
                continue  # something else of the place would hide him as he peeks
            if not clear([piece], guarded, 0.1):
                continue
            made.append(piece)
            points.append((point, yaw, top))
            break
    return made, points


def fits(piece, point, post, ground, perch, others):
    """The cover and the soldier behind it stand on something and in nothing, and the run
    from the post to it is clear."""
    if perch is not None:
        top = perch[0] if perch[0].name != "Container" else \
            max(perch, key=lambda p: p.centre[1])
        for at in (point, piece.centre):
            if not inside(top, (at[0], ground - 0.05, at[2]), -0.3):
                return False
    knee = (point[0], point[1] - KNEE, point[2])
    head = (point[0], point[1] + HEAD_RISE, point[2])
    for other in others:
        if other is perch or (perch is not None and other in perch):
            continue
        if other.blocks(knee, head, 0.35) or other.blocks((post[0], post[1] - KNEE, post[2]),
                                                          knee, STEP_ROOM):
            return False
        if other.blocks(*edge_line(piece), 0.1):
            return False
    return True


def edge_line(piece):
    """The cover's length through its middle, end to end."""
    yaw = math.radians(piece.rotation[1])
    half = piece.size[0] / 2
    c = piece.centre
    dx, dz = math.cos(yaw) * half, -math.sin(yaw) * half
    return (c[0] - dx, c[1], c[2] - dz), (c[0] + dx, c[1], c[2] + dz)


def cover_objects(points):
    """The environment's children for the points: where a soldier crouches, facing out."""
    out = []
    for k, (point, yaw, top) in enumerate(points):
        out.append({"name": "CoverPoint%d" % (k + 1), "position": [r(v) for v in point],
                    "rotation": [0, r(yaw), 0],
                    "components": [{"class": "CoverPoint", "top": r(top)}]})
    return out


# ---------------------------------------------------------------------------------------
# Ways in

ENTRY_BEARINGS = (-95, 95, -110, 110, -125, 125)
ENTRY_DISTANCE = (40, 70)
ENTRY_RUN = 70     # metres a reinforcement runs at most from his way in to his post
LEG_ROOM = 0.75    # a leg of his run keeps this clear of every piece (the kit's walk grid
                   # keeps a body's centre 0.35 m off a solid, plus a cell's half diagonal)
ROUND_ROOM = 1.6   # how far off a piece's corner his run goes round it
BUILDINGS = ("House", "Hut", "Block", "Container")


def entries(f, slots, first, heights, pieces, seen_from_spot):
    """For each reinforcement (enemy numbers from `first`) on the ground: where it comes in,
    from its post, out of the player's view where the place allows (behind a building of
    the place, at its corners), else off to the side beyond the field of fire; with a run
    to the post that goes straight or round the pieces in its way, as the kit's soldiers
    run (the kit finds its own way; this only makes sure there is one)."""
    candidates = hidden_corners(pieces) + [
        f.around(b, d) for b in ENTRY_BEARINGS for d in ENTRY_DISTANCE]
    seen = {}
    out = {}
    for j in range(first, len(slots)):
        if heights.get(j, 0.0) > 0:
            continue  # up on a roof or a container: he is there when he shows
        x, y, z = slots[j]
        post = (x, y, z)
        near = []
        for c in candidates:
            at = (c[0], y, c[2])
            d = math.dist((x, z), (at[0], at[2]))
            if 6 <= d <= ENTRY_RUN and not standing_in(at, pieces):
                if at not in seen:
                    seen[at] = seen_from_spot(at)
                near.append((seen[at], d, at))
        near.sort()
        best, best_score = None, None
        for was_seen, d, at in near:
            penalty = 1000 if was_seen else 0
            if best_score is not None and d + penalty >= best_score:
                continue  # no run from here can be shorter than the straight line
            run = run_length(at, post, pieces)
            if run is None or run > ENTRY_RUN:
                continue
            if best_score is None or run + penalty < best_score:
                best, best_score = at, run + penalty
        if best is not None:
            out[j] = (r(best[0] - x), 0.0, r(best[2] - z))
    return out


def standing_in(at, pieces):
    knee = (at[0], at[1] - KNEE, at[2])
    return any(p.blocks(knee, knee, LEG_ROOM) or p.blocks(at, at, LEG_ROOM) for p in pieces)


def leg_clear(a, b, pieces):
    return not any(p.blocks((a[0], a[1] - KNEE, a[2]), (b[0], b[1] - KNEE, b[2]), LEG_ROOM) or
                   p.blocks(a, b, LEG_ROOM) for p in pieces)


def run_length(at, post, pieces):
    """The length of a run from `at` to `post`: straight, or round the corners of the pieces
    in the way (one or two of them); None when neither is clear."""
    if leg_clear(at, post, pieces):
        return math.dist(at, post)
    lo = [min(at[i], post[i]) - 12 for i in (0, 2)]
    hi = [max(at[i], post[i]) + 12 for i in (0, 2)]
    around = [p for p in pieces if lo[0] <= p.centre[0] <= hi[0] and lo[1] <= p.centre[2] <= hi[1]]
    in_way = [p for p in around if p.blocks((at[0], at[1] - KNEE, at[2]),
                                            (post[0], post[1] - KNEE, post[2]), LEG_ROOM) or
              p.blocks(at, post, LEG_ROOM)]
    corners = [c for p in in_way for c in round_corners(p, at[1])
               if not standing_in(c, around)]
    from_at = {c: leg_clear(at, c, around) for c in corners}
    to_post = {c: leg_clear(c, post, around) for c in corners}
    best = None
    for c in corners:
        if from_at[c] and to_post[c]:
            length = math.dist(at, c) + math.dist(c, post)
            best = length if best is None else min(best, length)
    for c in corners:
        if not from_at[c]:
            continue
        for k in corners:
            if k == c or not to_post[k]:
                continue
            length = math.dist(at, c) + math.dist(c, k) + math.dist(k, post)
            if (best is None or length < best) and leg_clear(c, k, around):
                best = length
    return best


def round_corners(piece, y):
    """Points off the corners of a piece's ground plan, at a body's height."""
    yaw = math.radians(piece.rotation[1])
    hx = (piece.size[0] if not piece.ball else piece.size[0]) / 2 + ROUND_ROOM
    hz = (piece.size[2] if not piece.ball else piece.size[0]) / 2 + ROUND_ROOM
    out = []
    for sx, sz in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        lx, lz = sx * hx, sz * hz
        # The piece turns by yaw about y, as the engine turns it.
        out.append((piece.centre[0] + lx * math.cos(yaw) + lz * math.sin(yaw), y,
                    piece.centre[2] - lx * math.sin(yaw) + lz * math.cos(yaw)))
    return out


def hidden_corners(pieces):
    """Points out of the spot's sight round the place's buildings: just beyond each one's
    far side and off its corners."""
    out = []
    for p in pieces:
        if p.name not in BUILDINGS or p.ball:
            continue
        reach = math.hypot(p.centre[0], p.centre[2])
        if reach < 30 or reach > 110:
            continue
        away = (p.centre[0] / reach, p.centre[2] / reach)
        depth = max(p.size[0], p.size[2]) / 2 + 1.5
        out.append((p.centre[0] + away[0] * depth, 0.0, p.centre[2] + away[1] * depth))
        out += [(c[0], 0.0, c[2]) for c in round_corners(p, 0.0)
                if math.hypot(c[0], c[2]) > reach]  # the corners on the far side
    return out
