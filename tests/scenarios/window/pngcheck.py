#!/usr/bin/env python3
"""Checks on the window's screenshots: reads a PNG (and the layout the window wrote beside
it) and says whether the picture shows what it must. Exit status 0 when it does, 1 with the
reason when not. Standard library only."""

import json
import math
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, colour_type = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA is read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return Picture(width, height, channels, rows)


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    def pixel(self, x, y):
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])

    def colours(self, step=4):
        counts = {}
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                c = self.pixel(x, y)
                counts[c] = counts.get(c, 0) + 1
        return counts


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def close(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def blend(colour, background):
    alpha = colour[3] / 255.0
    return tuple(round(colour[i] * alpha + background[i] * (1 - alpha)) for i in range(3))


def covered(items, index, x, y, by_text=True):
    """Whether a later element drawn over (x, y) hides what element `index` drew there (a
    label's letters cover little of its rectangle: `by_text` says whether they count)."""
    for later in items[index + 1:]:
        rx, ry, rw, rh = later["rect"]
        visible = (by_text and "text" in later) or ("colour" in later and later["colour"][3] > 0) or "slider" in later
        if visible and rx <= x < rx + rw and ry <= y < ry + rh:
            return True
    return False


def open_points(items, index):
    """Points inside the element's rectangle that no later shape covers (labels may: their
    letters fill little of their rectangles, so some of the points show the element)."""
    rx, ry, rw, rh = items[index]["rect"]
    points = []
    for fy in (0.5, 0.25, 0.75, 0.12, 0.88):
        for fx in (0.5, 0.25, 0.75, 0.12, 0.88, 0.06, 0.94):
            x, y = rx + rw * fx, ry + rh * fy
            if not covered(items, index, x, y, by_text=False):
                points.append((x, y))
    return points


def check_not_blank(picture):
    counts = picture.colours()
    total = sum(counts.values())
    commonest = max(counts.values())
    if len(counts) < 4 or commonest > 0.97 * total:
        fail(f"the picture is blank ({len(counts)} colours, the commonest covers "
             f"{100 * commonest // total}%)")


def check_panels(picture, layout, least, key="items"):
    """Every plain opaque panel shows its own colour where nothing covers it (`key`: the
    game's elements, or "ads" for what the ads drew over them)."""
    items = layout[key]
    checked = 0
    for index, item in enumerate(items):
        colour = item.get("colour")
        if not colour or colour[3] != 255 or item.get("sprite") not in ("", "panel", "bar", "button", None):
            continue
        if "slider" in item or item.get("turned") or item.get("button") in ("hover", "pressed", "disabled"):
            continue
        rx, ry, rw, rh = item["rect"]
        if rw < 6 or rh < 6 or rx < 0 or ry < 0 or rx + rw > picture.width or ry + rh > picture.height:
            continue
        points = open_points(items, index)
        if not points:
            continue
        if not any(close(picture.pixel(*p), colour, 3) for p in points):
            p = points[0]
            fail(f"{item['path']}: expected {tuple(colour[:3])} in its rectangle, got "
                 f"{picture.pixel(*p)} at {tuple(round(v) for v in p)}")
        checked += 1
    if checked < least:
        fail(f"only {checked} panels could be checked, {least} expected")
    return checked


def check_sprites(picture, layout, name, least):
    """Each live element showing the named sprite drew it: its body has the sprite's colour,
    laid over what is around it."""
    items = layout["items"]
    found = 0
    for index, item in enumerate(items):
        if item.get("sprite") != name or item.get("turned"):
            continue
        rx, ry, rw, rh = item["rect"]
        side = min(rw, rh)
        left, top = rx + (rw - side) / 2, ry + (rh - side) / 2
        body = (left + side * 0.3, top + side * 0.7)
        outside = (left + side * 0.04, top + side * 0.04)
        if covered(items, index, *body, by_text=False):
            continue
        expected = blend(item["colour"], picture.pixel(*outside))
        got = picture.pixel(*body)
        if not close(got, expected, 8):
            fail(f"{item['path']}: the {name} should show {expected} at "
                 f"{tuple(round(v) for v in body)}, got {got}")
        found += 1
    if found < least:
        fail(f"{found} {name} sprites shown, at least {least} expected")
    return found


def check_reddish(picture, fx, fy, fw, fh, least):
    """Enough strongly red pixels (the enemies' uniforms) in a region given in fractions."""
    x0, y0 = int(picture.width * fx), int(picture.height * fy)
    x1, y1 = int(picture.width * (fx + fw)), int(picture.height * (fy + fh))
    count = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = picture.pixel(x, y)
            if r > 60 and r > 1.6 * g and r > 1.6 * b:
                count += 1
    if count < least:
        fail(f"{count} enemy pixels in the middle of the view, at least {least} expected")
    return count


def changed(a, b, x, y):
    pa, pb = a.pixel(x, y), b.pixel(x, y)
    return max(abs(pa[i] - pb[i]) for i in range(3)) > 24


def share_changed(a, b, rect):
    x0, y0, w, h = (int(round(v)) for v in rect)
    total = hits = 0
    for y in range(max(y0, 0), min(y0 + h, a.height)):
        for x in range(max(x0, 0), min(x0 + w, a.width)):
            total += 1
            hits += changed(a, b, x, y)
    return hits / total if total else 0.0


def zones_of(layout, enemy):
    found = {z["zone"]: z["rect"] for z in layout.get("zones", []) if z["enemy"] == enemy}
    if "head" not in found or "body" not in found:
        fail(f"no head and body zones of {enemy} in the layout")
    return found["head"], found["body"]


def check_soldier(with_enemy, without, layout, enemy, above_horizon_only_there):
    """A soldier drawn where its zones are: a head in the head zone, a torso in the upper
    body zone, legs in its lower part; and, above the horizon, nothing drawn elsewhere."""
    head, body = zones_of(layout, enemy)
    bx, by, bw, bh = body
    hx, hy, hw, hh = head
    parts = {
        "head": (hx + hw * 0.25, hy + hh * 0.25, hw * 0.5, hh * 0.5),
        "torso": (bx + bw * 0.25, by + bh * 0.35, bw * 0.5, bh * 0.3),
        "legs": (bx + bw * 0.2, by + bh * 0.82, bw * 0.6, bh * 0.16),
    }
    for name, rect in parts.items():
        share = share_changed(with_enemy, without, rect)
        if share < 0.3:
            fail(f"the {name} of {enemy} is not drawn where its zone is ({share:.0%} drawn)")
        print(f"{name}: {share:.0%} drawn")
    if above_horizon_only_there:
        # The sky above the horizon changes only inside the enemy's zones.
        horizon = with_enemy.height // 2
        x0, y0 = min(bx, hx) - 4, min(by, hy) - 4
        x1, y1 = max(bx + bw, hx + hw) + 4, max(by + bh, hy + hh) + 4
        # Every third pixel each way: anything drawn is larger than that.
        for y in range(0, horizon - 2, 3):
            for x in range(0, with_enemy.width, 3):
                if x0 <= x <= x1 and y0 <= y <= y1:
                    continue
                if changed(with_enemy, without, x, y):
                    fail(f"drawn at {x},{y}, away from the zones of {enemy}")


def aimed_enemy(layout, picture):
    """The enemy whose body is under the crosshair."""
    cx, cy = picture.width / 2, picture.height / 2
    for z in layout.get("zones", []):
        x, y, w, h = z["rect"]
        if z["zone"] == "body" and x <= cx <= x + w and y <= cy <= y + h:
            return z["enemy"]
    fail("no enemy's body under the crosshair")


def check_aimed(with_enemies, without, layout):
    """The crosshair is on a soldier's body, and that body is drawn."""
    cx, cy = with_enemies.width / 2, with_enemies.height / 2
    for z in layout.get("zones", []):
        x, y, w, h = z["rect"]
        if z["zone"] == "body" and x <= cx <= x + w and y <= cy <= y + h:
            share = share_changed(with_enemies, without, (x + w * 0.25, y + h * 0.3, w * 0.5,
                                                          h * 0.4))
            if share < 0.3:
                fail(f"the body of {z['enemy']} under the crosshair is not drawn ({share:.0%})")
            return z["enemy"]
    fail("no enemy's body under the crosshair")


def palette(picture, step=4):
    """Mean colour of the sky (top third) and of the ground (bottom third)."""
    def mean(y0, y1):
        total, n = [0, 0, 0], 0
        for y in range(y0, y1, step):
            for x in range(0, picture.width, step):
                p = picture.pixel(x, y)
                for i in range(3):
                    total[i] += p[i]
                n += 1
        return [t / n for t in total]
    h = picture.height
    return mean(int(h * 0.12), h // 3), mean(2 * h // 3, int(h * 0.95))


def check_palettes(paths, least):
    """Every picture's sky or ground is far from every other's."""
    found = [(path, palette(read_png(path))) for path in paths]
    for i, (a, (sky_a, ground_a)) in enumerate(found):
        for b, (sky_b, ground_b) in found[i + 1:]:
            apart = max(max(abs(sky_a[k] - sky_b[k]) for k in range(3)),
                        max(abs(ground_a[k] - ground_b[k]) for k in range(3)))
            if apart < least:
                fail(f"{a} and {b} share a palette (colours {apart:.0f} apart)")


def structure(picture, step=2):
    """Brightness over the picture's own mean, so that a tint or a dimming cancels out."""
    values = []
    for y in range(0, picture.height, step):
        for x in range(0, picture.width, step):
            r, g, b = picture.pixel(x, y)
            values.append(0.3 * r + 0.59 * g + 0.11 * b)
    mean = sum(values) / len(values) or 1
    return [v / mean for v in values]


def check_beyond_tint(path_a, path_b, least):
    a, b = structure(read_png(path_a)), structure(read_png(path_b))
    apart = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
    if apart < least:
        fail(f"{path_a} and {path_b} differ only as a tint would ({apart:.3f})")
    return apart


def button_rect(layout, path):
    for item in layout["items"] + layout.get("ads", []):
        if item["path"] == path:
            return item["rect"]
    fail(f"no element {path} in the layout")


def item_at(layout, path):
    for index, item in enumerate(layout["items"]):
        if item["path"] == path:
            return index, item
    fail(f"no element {path} in the layout")


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_lit(picture, layout, path, least):
    """Something bright is drawn inside the element's rectangle (its letters, its icon)."""
    _, item = item_at(layout, path)
    rx, ry, rw, rh = item["rect"]
    count = 0
    for y in range(int(ry), int(ry + rh), 2):
        for x in range(int(rx), int(rx + rw), 2):
            if max(picture.pixel(x, y)) >= 100:
                count += 1
    if count < least:
        fail(f"{path}: {count} bright pixels in its rectangle, at least {least} expected")
    return count


def check_covers(picture, layout, front, back):
    """Where the screen `front` lies over the element `back`, the picture shows the front
    screen's own colour: nothing of what is behind shows through."""
    index, item = item_at(layout, front)
    _, behind = item_at(layout, back)
    colour = item.get("colour")
    if not colour:
        fail(f"{front} has no colour of its own")
    fx, fy, fw, fh = item["rect"]
    bx, by, bw, bh = behind["rect"]
    left, top = max(fx, bx), max(fy, by)
    right, bottom = min(fx + fw, bx + bw), min(fy + fh, by + bh)
    points = [(x + 0.5, y + 0.5) for y in range(int(top), int(bottom), 7)
              for x in range(int(left), int(right), 7)
              if not covered(layout["items"], index, x + 0.5, y + 0.5, by_text=False)]
    if not points:
        fail(f"{front} does not lie open over {back}")
    for p in points:
        if not close(picture.pixel(*p), colour, 3):
            fail(f"{back} shows through {front}: {picture.pixel(*p)} at "
                 f"{tuple(round(v) for v in p)}, expected {tuple(colour[:3])}")
    return len(points)


def readable(layout, prefix):
    return [item for item in layout["items"] if item["path"].startswith(prefix + "/")
            and ("text" in item or item.get("button"))]


def check_apart(layout, first, second):
    """No label or control of one screen lies over one of the other, so both read."""
    for a in readable(layout, first):
        for b in readable(layout, second):
            if overlap(a["rect"], b["rect"]):
                fail(f"{a['path']} and {b['path']} overlap")


def check_drawn_after(layout, later, earlier):
    if item_at(layout, later)[0] <= item_at(layout, earlier)[0]:
        fail(f"{later} is drawn under {earlier}")


def banner_rects(layout):
    """Where the two banners sit at their anchors: the banner at the top, the medium
    rectangle at the bottom left (sizes in the 1280 x 720 reference, scaled to the shot)."""
    scale = layout["width"] / 1280
    width, height = layout["width"], layout["height"]
    top = ((width - 320 * scale) / 2, 0, 320 * scale, 50 * scale)
    bottom_left = (0, height - 250 * scale, 300 * scale, 250 * scale)
    return {"top": top, "bottom-left": bottom_left}


def check_banner_room(layout, least):
    """No control of the shot lies under a banner at either anchor."""
    controls = [item for item in layout["items"] if item.get("button")]
    for anchor, rect in banner_rects(layout).items():
        for item in controls:
            if overlap(item["rect"], rect):
                fail(f"{item['path']} lies under the banner at {anchor}")
    if len(controls) < least:
        fail(f"only {len(controls)} controls in the shot, {least} expected")
    return len(controls)


def check_clear_of_ads(layout, least):
    """No text and no control that shows lies under a banner the shot drew, nor under the
    controls hint: what a later shape hides (a screen over a screen) is not looked at."""
    items = layout["items"]
    # The banners lie over everything; the hint over what is drawn before it.
    covers = [(a["path"], a["rect"], len(items)) for a in layout.get("ads", [])
              if a["path"] in ("ad/banner", "ad/mrec", "ad/notice")]
    covers += [(i["path"], i["rect"], n) for n, i in enumerate(items) if i["path"] == "hud/hint"]
    seen = 0
    for index, item in enumerate(items):
        if item["path"].startswith("hud/hint") or not (item.get("text") or item.get("button")):
            continue
        x, y, w, h = item["rect"]
        # Hidden by a later screen, not by the hint, which is what is looked for.
        later = [i for i in items[index + 1:] if not i["path"].startswith("hud/hint")]
        if w <= 0 or h <= 0 or covered([item] + later, 0, x + w / 2, y + h / 2, by_text=False):
            continue
        seen += 1
        for name, rect, drawn_at in covers:
            if index < drawn_at and overlap(item["rect"], rect):
                fail(f"{item['path']} ({item.get('text') or 'a control'}) lies under {name}")
    if len(covers) < least:
        fail(f"only {len(covers)} banners or hints drawn, {least} expected")
    return seen


def check_under_offer(picture, layout, offer):
    """While an offer is open the HUD's own items lie under it as the level's labels do: none
    over the offer's card, its controls or its coin, and each dimmed by the offer's shade."""
    items = layout["items"]
    _, shade = item_at(layout, offer + "/MiddleShade")
    brightest = 255 * (1 - shade["colour"][3] / 255) + 20
    offered = [i for i in items if i["path"] == "Canvas/EnemyCashkill" or
               (i["path"].startswith(offer + "/") and not i["path"].endswith("Shade"))]
    hud = [i for i in items if i["path"].startswith("hud/")]
    if not any("text" in i for i in hud):
        fail("no text of the HUD's column in the shot")
    for item in hud:
        name = f"{item['path']} ({item.get('text', 'a shape')})"
        for other in offered:
            if overlap(item["rect"], other["rect"]):
                fail(f"{name} lies over {other['path']}")
        rx, ry, rw, rh = item["rect"]
        for y in range(int(ry), int(ry + rh)):
            for x in range(int(rx), int(rx + rw)):
                p = picture.pixel(x + 0.5, y + 0.5)
                if max(p) > brightest:
                    fail(f"{name} shows over {offer}'s shade: {p} at {x},{y}, no channel above "
                         f"{brightest:.0f} expected")
    return len(hud)


def check_clear_of_icons(layout, prefix):
    """No text of the screen lies on an icon it does not sit in (a tick, a coin, a picture):
    a label on its own button or a count on its own badge is where it belongs."""
    items = [i for i in layout["items"] if i["path"].startswith(prefix + "/")]
    icons = [i for i in items if i.get("sprite") not in (None, "", "panel", "bar", "button")]
    texts = [i for i in items if i.get("text")]
    for text in texts:
        for icon in icons:
            if text["path"].startswith(icon["path"] + "/"):
                continue
            if overlap(text["rect"], icon["rect"]):
                fail(f"{text['path']} ({text['text']}) lies on {icon['path']}")
    return len(texts)


def check_spaced(layout, gap, first, others):
    """`first` stands at least `gap` pixels clear of each of `others` shown with it, so that
    no two controls read as one."""
    shown = {i["path"]: i["rect"] for i in layout["items"]}
    if first not in shown:
        fail(f"no element {first} in the layout")
    a = shown[first]
    checked = 0
    for path in others:
        if path not in shown:
            continue
        b = shown[path]
        apart = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]), b[1] - (a[1] + a[3]),
                    a[1] - (b[1] + b[3]))
        if apart < gap:
            fail(f"{first} and {path} are {apart:.0f} px apart, at least {gap} expected")
        checked += 1
    if not checked:
        fail(f"none of {', '.join(others)} is shown beside {first}")
    return checked


def check_edged(picture, layout, path, least):
    """A text's letters carry a dark edge: inside its rectangle, beside the letters' own bright
    pixels, enough dark ones, whatever the ground behind it."""
    _, item = item_at(layout, path)
    rx, ry, rw, rh = item["rect"]
    dark = bright = 0
    for y in range(int(ry), int(ry + rh)):
        for x in range(int(rx), int(rx + rw)):
            p = picture.pixel(x, y)
            dark += max(p) < 70
            bright += min(p[0], p[1]) > 180
    if bright < least or dark < least:
        fail(f"{path}: {bright} bright and {dark} dark pixels, at least {least} of each expected")
    return dark


def check_fills(picture, layout, bar, label):
    """A progress bar's fill covers as much of its track as its label's percentage says, in
    the fill's own colour."""
    _, track = item_at(layout, bar)
    _, fill = item_at(layout, bar + "/Fill")
    _, text = item_at(layout, label)
    percent = int("".join(ch for ch in text["text"] if ch.isdigit()) or 0)
    share = fill["rect"][2] / track["rect"][2]
    if abs(share - percent / 100) > 0.02:
        fail(f"{bar}: the fill covers {share:.2f} of the track while {label} reads {percent}%")
    x, y, w, h = fill["rect"]
    if percent > 0 and not close(picture.pixel(x + w / 2, y + h / 2), fill["colour"], 3):
        fail(f"{bar}: the fill is not drawn ({picture.pixel(x + w / 2, y + h / 2)})")
    return percent


def luminance(p):
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]


def pixels_in(picture, rects):
    for x, y, w, h in rects:
        for py in range(max(0, int(y)), min(picture.height, int(y + h) + 1)):
            for px in range(max(0, int(x)), min(picture.width, int(x + w) + 1)):
                yield px, py


def mean_luminance(picture, rects, keep=lambda x, y: True):
    total, n = 0.0, 0
    for x, y, w, h in rects:
        for py in range(max(0, int(y)), min(picture.height, int(y + h) + 1)):
            for px in range(max(0, int(x)), min(picture.width, int(x + w) + 1)):
                if keep(px, py):
                    total += luminance(picture.pixel(px, py))
                    n += 1
    return total / n if n else 0.0, n


def check_contrast(picture, layout, enemy, least, dark=None, lit_share=0.2):
    """The soldier stands out from what is around him: the mean luminance of his head and
    torso against that of a ring round him, one body wide, differs by `least` to 1. With
    `dark`, a soldier lit against a dark ring passes too: the ring's mean below `dark` and the
    brightest `lit_share` of his pixels `least` times as bright as it (dark cloth lit at its
    edges and a face in the lamplight read, though their mean is low). Through the scope the
    reticle's lines and what lies outside the lens are no part of either."""
    head, body = zones_of(layout, enemy)
    bx, by, bw, bh = body
    hx, hy, hw, hh = head
    his = [(hx + hw * 0.25, hy + hh * 0.25, hw * 0.5, hh * 0.5),
           (bx + bw * 0.25, by + bh * 0.1, bw * 0.5, bh * 0.45)]
    x0, y0 = min(bx, hx), min(by, hy)
    x1, y1 = max(bx + bw, hx + hw), max(by + bh, hy + hh)
    gap, width = bw * 0.5, bw
    zones = [z["rect"] for z in layout.get("zones", [])]
    # What the HUD draws (a marker over him, say) is not the world round him.
    hud = [i["rect"] for i in layout.get("items", []) if i.get("path", "").startswith("hud/")]

    # Not the crosshair's (or the reticle's) lines, nor the scope's black beyond its lens.
    cx, cy = picture.width / 2, picture.height / 2
    lens = picture.height * 0.45

    def clear_of_lines(px, py):
        return abs(px - cx) > 3 and abs(py - cy) > 3 and math.hypot(px - cx, py - cy) < lens

    def in_ring(px, py):
        if x0 - gap <= px <= x1 + gap and y0 - gap <= py <= y1 + gap:
            return False
        if not clear_of_lines(px, py):
            return False
        return not any(zx <= px <= zx + zw and zy <= py <= zy + zh for zx, zy, zw, zh in zones + hud)
    ring = [(x0 - gap - width, y0 - gap - width, x1 - x0 + 2 * (gap + width),
             y1 - y0 + 2 * (gap + width))]
    lums = sorted((luminance(picture.pixel(px, py)) for px, py in pixels_in(picture, his)
                   if clear_of_lines(px, py)), reverse=True)
    soldier, n = sum(lums) / max(len(lums), 1), len(lums)
    around, m = mean_luminance(picture, ring, in_ring)
    if n < 4 or m < 4:
        fail(f"{enemy} is too small to measure ({n} pixels of him, {m} round him)")
    ratio = max(soldier, around) / max(min(soldier, around), 0.5)
    top = lums[:max(1, int(len(lums) * lit_share))]
    brightest = sum(top) / len(top)
    lit = brightest / max(around, 0.5)
    print(f"{enemy}: {soldier:.1f} against {around:.1f} round him, {ratio:.2f} to 1; "
          f"his brightest fifth {brightest:.1f}, {lit:.2f} times the ring")
    if ratio >= least or (dark is not None and around < dark and lit >= least):
        return
    fail(f"{enemy} is lost against what is round him: {soldier:.1f} against {around:.1f}, "
         f"{ratio:.2f} to 1" + (f", his brightest fifth {brightest:.1f}" if dark else ""))


def main(argv):
    command = argv[1]
    if command == "not-blank":
        check_not_blank(read_png(argv[2]))
    elif command == "panels":
        n = check_panels(read_png(argv[2]), json.load(open(argv[3])), int(argv[4]))
        print(f"{n} panels show their colours")
    elif command == "ad-panels":
        n = check_panels(read_png(argv[2]), json.load(open(argv[3])), int(argv[4]), "ads")
        print(f"{n} ad panels show their colours")
    elif command == "sprites":
        n = check_sprites(read_png(argv[2]), json.load(open(argv[3])), argv[4], int(argv[5]))
        print(f"{n} {argv[4]} sprites shown")
    elif command == "reddish":
        picture = read_png(argv[2])
        n = check_reddish(picture, *map(float, argv[3:7]), int(argv[7]))
        print(f"{n} enemy pixels")
    elif command == "soldier":  # WITH WITHOUT LAYOUT ENEMY [sky]
        check_soldier(read_png(argv[2]), read_png(argv[3]), json.load(open(argv[4])), argv[5],
                      len(argv) > 6 and argv[6] == "sky")
    elif command == "aimed":  # WITH WITHOUT LAYOUT
        print(check_aimed(read_png(argv[2]), read_png(argv[3]), json.load(open(argv[4]))))
    elif command == "palettes":  # LEAST PICTURE...
        check_palettes(argv[3:], float(argv[2]))
    elif command == "beyond-tint":  # A B LEAST
        print(f"{check_beyond_tint(argv[2], argv[3], float(argv[4])):.3f} apart")
    elif command == "centre":  # the centre of an element, in the picture's pixels
        x, y, w, h = button_rect(json.load(open(argv[2])), argv[3])
        print(f"{int(x + w / 2)} {int(y + h / 2)}")
    elif command == "size":
        picture = read_png(argv[2])
        print(f"{picture.width} {picture.height}")
    elif command == "pixel":
        print(*read_png(argv[2]).pixel(int(argv[3]), int(argv[4])))
    elif command == "lit":
        check_lit(read_png(argv[2]), json.load(open(argv[3])), argv[4], int(argv[5]))
    elif command == "covers":
        check_covers(read_png(argv[2]), json.load(open(argv[3])), argv[4], argv[5])
    elif command == "apart":
        check_apart(json.load(open(argv[2])), argv[3], argv[4])
    elif command == "drawn-after":
        check_drawn_after(json.load(open(argv[2])), argv[3], argv[4])
    elif command == "banner-room":
        n = check_banner_room(json.load(open(argv[2])), int(argv[3]))
        print(f"{n} controls clear of both banners")
    elif command == "clear-of-ads":  # LAYOUT LEAST: LEAST banners or hints are drawn
        n = check_clear_of_ads(json.load(open(argv[2])), int(argv[3]))
        print(f"{n} texts and controls clear of the banners and the hint")
    elif command == "under-offer":  # PICTURE LAYOUT OFFER
        n = check_under_offer(read_png(argv[2]), json.load(open(argv[3])), argv[4])
        print(f"{n} items of the HUD lie under {argv[4]}")
    elif command == "clear-of-icons":  # LAYOUT PREFIX
        n = check_clear_of_icons(json.load(open(argv[2])), argv[3])
        print(f"{n} texts of {argv[3]} clear of its icons")
    elif command == "spaced":  # LAYOUT GAP FIRST OTHER...
        n = check_spaced(json.load(open(argv[2])), float(argv[3]), argv[4], argv[5:])
        print(f"{argv[4]} stands clear of {n} controls")
    elif command == "edged":  # PICTURE LAYOUT PATH LEAST
        n = check_edged(read_png(argv[2]), json.load(open(argv[3])), argv[4], int(argv[5]))
        print(f"{argv[4]}: {n} dark pixels round its letters")
    elif command == "centre-same":  # A B SIZE MOST: the middle of the view left as it was
        a, b = read_png(argv[2]), read_png(argv[3])
        size, most = int(argv[4]), float(argv[5])
        share = share_changed(a, b, (a.width / 2 - size / 2, a.height / 2 - size / 2, size, size))
        if share > most:
            fail(f"{share:.0%} of the {size}px round the crosshair changed")
        print(f"{share:.0%} of the {size}px round the crosshair changed")
    elif command == "fills":
        n = check_fills(read_png(argv[2]), json.load(open(argv[3])), argv[4], argv[5])
        print(f"the bar is filled to {n}%")
    elif command == "centre-changed":  # A B SIZE LEAST: what is drawn under the crosshair
        a, b = read_png(argv[2]), read_png(argv[3])
        size, least = int(argv[4]), float(argv[5])
        share = share_changed(a, b, (a.width / 2 - size / 2, a.height / 2 - size / 2, size, size))
        if share < least:
            fail(f"only {share:.0%} of the {size}px round the crosshair differ")
        print(f"{share:.0%} of the {size}px round the crosshair differ")
    elif command == "contrast":  # PICTURE LAYOUT LEAST: the soldier under the crosshair
        layout = json.load(open(argv[3]))
        picture = read_png(argv[2])
        # [DARK]: or lit, against a ring darker than DARK
        check_contrast(picture, layout, aimed_enemy(layout, picture), float(argv[4]),
                       float(argv[5]) if len(argv) > 5 else None)
    elif command == "field":  # a top-level field of the layout
        print(json.load(open(argv[2]))[argv[3]])
    else:
        fail(f"unknown check {command}")


if __name__ == "__main__":
    main(sys.argv)
