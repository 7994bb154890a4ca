#!/usr/bin/env bash
# The store's guns on show: each its own silhouette, spanning its stage; a locked gun seen
# dimmed behind a veil with a small padlock at its corner, over neither BUY nor PLAY; PLAY
# stands apart from BUY and from the badge of the gun equipped.
source "$(dirname "$0")/xvfb.bash"
start_display

# store_at NAME GUN [hidden]: the store turned to its GUN-th gun (0 the first), from a fresh
# save; with "hidden", the gun's model a clear picture, for the bare stage behind it.
store_at() {
    {
        echo "start MainMenu"; echo "frames 2"; echo "call GamePlayManager.Shop"; echo "frames 2"
        for _ in $(seq 1 "$2"); do echo "call StoreControler.NEXT"; echo "frames 1"; done
        if [ "${3:-}" = hidden ]; then
            echo "set field StoreControler.GunsModel[$2]:Image.sprite none"
            echo "set field StoreControler.GunsModel[$2]:Image.colour #00000000"
            echo "frames 1"
        fi
    } >"$WORK/$1.script"
    rm -rf "$WORK/save"
    shot "$1" --script "$WORK/$1.script" --frames 1
}

GUNS="0 1 3 5 8 10"
for gun in $GUNS; do
    store_at "gun$gun" "$gun"
    store_at "bare$gun" "$gun" hidden
done

python3 - "$WINDOW_TESTS" "$WORK" $GUNS <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from pngcheck import read_png, changed, overlap, inside

work, guns = sys.argv[2], [int(g) for g in sys.argv[3:]]

def items(name):
    return {i["path"]: i for i in json.load(open(f"{work}/{name}.json"))["items"]}

def silhouette(gun):
    """The pixels the gun covers on its stage: where its shot differs from the bare stage."""
    shot, bare = read_png(f"{work}/gun{gun}.png"), read_png(f"{work}/bare{gun}.png")
    x0, y0, w, h = (int(v) for v in items(f"gun{gun}")[f"Canvas/StorePanel/Showcase/Model{gun:02d}"]["rect"])
    return {(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w) if changed(shot, bare, x, y)}, (x0, y0, w, h)

SLICES = 24
shapes = {}
for gun in guns:
    mask, (x0, y0, w, h) = silhouette(gun)
    if not mask:
        sys.exit(f"FAIL: gun {gun} is not drawn on its stage")
    xs = [x for x, _ in mask]
    span = (max(xs) - min(xs) + 1) / w
    if span < 0.6:
        sys.exit(f"FAIL: gun {gun} spans {span:.0%} of its stage's width, not at least 60%")
    # Its outline along its length: in each of a few slices, how far above and below its
    # middle line it reaches, in shares of its length.
    left, length = min(xs), max(xs) - min(xs) + 1
    middle = sum(y for _, y in mask) / len(mask)
    reach = [[0.0, 0.0] for _ in range(SLICES)]
    for x, y in mask:
        cut = reach[min((x - left) * SLICES // length, SLICES - 1)]
        cut[0] = max(cut[0], (middle - y) / length)
        cut[1] = max(cut[1], (y - middle) / length)
    shapes[gun] = reach

for i, a in enumerate(guns):
    for b in guns[i + 1:]:
        apart = sum(abs(p - q) for ca, cb in zip(shapes[a], shapes[b]) for p, q in zip(ca, cb))
        if apart / SLICES < 0.03:
            sys.exit(f"FAIL: guns {a} and {b} have one outline ({apart / SLICES:.3f} apart)")

# Gun 1 is locked on a fresh save: dimmed, seen through, with a small badge at the corner.
layout = items("gun1")
lock = layout.get("Canvas/StorePanel/Lock")
badge = layout.get("Canvas/StorePanel/Lock/Badge")
if not lock or not badge:
    sys.exit("FAIL: a locked gun shows no lock and badge")
if not 0.3 <= lock["colour"][3] / 255 <= 0.8:
    sys.exit(f"FAIL: the veil over a locked gun is not a dimming one: alpha {lock['colour'][3]}")
model = layout["Canvas/StorePanel/Showcase/Model01"]["rect"]
bx, by, bw, bh = badge["rect"]
if bw > 64 or bh > 64:
    sys.exit(f"FAIL: the padlock badge is {bw:.0f} x {bh:.0f}, not a small one")
if inside(badge["rect"], model[0] + model[2] / 2, model[1] + model[3] / 2):
    sys.exit("FAIL: the padlock sits over the middle of the gun")
for button in ("BuyButton", "PlayButton"):
    other = layout.get(f"Canvas/StorePanel/{button}")
    if other and (overlap(badge["rect"], other["rect"]) or overlap(lock["rect"], other["rect"])):
        sys.exit(f"FAIL: the lock lies over {button}")
picture = read_png(f"{work}/gun1.png")
r, g, b = picture.pixel(int(bx + bw / 2), int(by + 3))
if not (r > 200 and g > 150 and b < 120):
    sys.exit(f"FAIL: the badge is not drawn in gold at its top: {r} {g} {b}")
print("ok")
PY
STORE=Canvas/StorePanel
$CHECK spaced "$WORK/gun0.json" 16 "$STORE/PlayButton" "$STORE/EquippedBadge/Badge"
$CHECK spaced "$WORK/gun1.json" 16 "$STORE/PlayButton" "$STORE/BuyButton"
