#!/usr/bin/env python3
"""Draws the small images compiled into the graphical programs.

The pictures are simple geometric shapes drawn with anti-aliasing by
supersampling, written as PNG (and the program icon as ICO), with nothing but
the standard library. Run it from the repository root after changing a
shape; the results are committed under resources/.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SS = 4  # supersampling factor per axis


class Canvas:
    def __init__(self, size):
        self.size = size
        n = size * SS
        self.n = n
        self.px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def fill(self, inside, colour):
        n = self.n
        for y in range(n):
            fy = (y + 0.5) / n
            row = self.px[y]
            for x in range(n):
                if inside((x + 0.5) / n, fy):
                    row[x] = colour

    def pixels(self):
        out = []
        s = SS * SS
        for y in range(self.size):
            row = []
            for x in range(self.size):
                r = g = b = a = 0
                for dy in range(SS):
                    for dx in range(SS):
                        pr, pg, pb, pa = self.px[y * SS + dy][x * SS + dx]
                        r += pr * pa
                        g += pg * pa
                        b += pb * pa
                        a += pa
                if a:
                    row.append((r // a, g // a, b // a, a // s))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


BLUE = (32, 96, 176, 255)
DARK = (20, 40, 72, 255)
LIGHT = (230, 238, 248, 255)
PIN = (150, 160, 176, 255)
FOLDER = (232, 176, 56, 255)
FOLDER_DARK = (200, 140, 32, 255)
GREY = (96, 104, 116, 255)


def chip(size):
    c = Canvas(size)
    for i in range(4):
        p = 0.26 + i * 0.16
        c.fill(rect(p - 0.035, 0.06, p + 0.035, 0.94), PIN)
        c.fill(rect(0.06, p - 0.035, 0.94, p + 0.035), PIN)
    c.fill(rounded_rect(0.16, 0.16, 0.84, 0.84, 0.08), DARK)
    c.fill(rounded_rect(0.22, 0.22, 0.78, 0.78, 0.05), BLUE)
    # a stylised arrow into the chip: something is written to it
    c.fill(line(0.34, 0.5, 0.64, 0.5, 0.07), LIGHT)
    c.fill(line(0.54, 0.4, 0.65, 0.5, 0.07), LIGHT)
    c.fill(line(0.54, 0.6, 0.65, 0.5, 0.07), LIGHT)
    return c


def folder(size):
    c = Canvas(size)
    c.fill(rounded_rect(0.08, 0.2, 0.46, 0.36, 0.04), FOLDER_DARK)
    c.fill(rounded_rect(0.08, 0.28, 0.92, 0.82, 0.05), FOLDER)
    return c


MENU_ICON = (192, 196, 204, 255)


def edit(size):
    """A pencil."""
    c = Canvas(size)
    c.fill(line(0.3, 0.7, 0.76, 0.24, 0.16), MENU_ICON)
    c.fill(lambda x, y: x >= 0.14 and y <= 0.86 and (x - 0.14) + (0.86 - y) <= 0.2, MENU_ICON)
    return c


def menu_insert(size):
    """A plus beside a row: something goes in here."""
    c = Canvas(size)
    c.fill(line(0.5, 0.18, 0.5, 0.82, 0.1), MENU_ICON)
    c.fill(line(0.18, 0.5, 0.82, 0.5, 0.1), MENU_ICON)
    return c


def menu_arrow(size, up):
    c = Canvas(size)
    tip, base = (0.18, 0.58) if up else (0.82, 0.42)
    c.fill(line(0.5, tip, 0.5, 0.86 if up else 0.14, 0.1), MENU_ICON)
    c.fill(line(0.5, tip, 0.24, base, 0.1), MENU_ICON)
    c.fill(line(0.5, tip, 0.76, base, 0.1), MENU_ICON)
    return c


def command_images(img):
    """The pictures of the command list's row menu."""
    (img / "edit.png").write_bytes(png_bytes(edit(32).pixels()))
    (img / "menu_insert.png").write_bytes(png_bytes(menu_insert(32).pixels()))
    (img / "menu_arrow_up.png").write_bytes(png_bytes(menu_arrow(32, True).pixels()))
    (img / "menu_arrow_down.png").write_bytes(png_bytes(menu_arrow(32, False).pixels()))


def eye(size, closed):
    c = Canvas(size)
    if closed:
        c.fill(line(0.14, 0.46, 0.5, 0.62, 0.07), GREY)
        c.fill(line(0.5, 0.62, 0.86, 0.46, 0.07), GREY)
        for x0, x1 in ((0.28, 0.22), (0.5, 0.5), (0.72, 0.78)):
            c.fill(line(x0, 0.6, x1, 0.74, 0.06), GREY)
    else:
        outer = ellipse(0.5, 0.5, 0.4, 0.24)
        inner = ellipse(0.5, 0.5, 0.33, 0.18)
        c.fill(lambda x, y: outer(x, y) and not inner(x, y), GREY)
        c.fill(disc(0.5, 0.5, 0.12), GREY)
    return c


WHITE = (236, 240, 244, 255)
RED = (210, 64, 56, 255)
GREEN = (72, 176, 96, 255)


def arc(cx, cy, r0, r1, a0, a1):
    """Part of a ring between the angles a0 and a1 (degrees, counter-clockwise from +x, y up)."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r0 * r0 <= d2 <= r1 * r1:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= a <= a1
    return inside


def triangle(p0, p1, p2):
    def side(a, b, x, y):
        return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])

    def inside(x, y):
        d0, d1, d2 = side(p0, p1, x, y), side(p1, p2, x, y), side(p2, p0, x, y)
        return (d0 >= 0 and d1 >= 0 and d2 >= 0) or (d0 <= 0 and d1 <= 0 and d2 <= 0)
    return inside


def command(size):
    """A console window with a prompt: one command of a list."""
    c = Canvas(size)
    c.fill(rounded_rect(0.08, 0.14, 0.92, 0.86, 0.08), DARK)
    c.fill(rect(0.08, 0.14, 0.92, 0.26), BLUE)
    c.fill(line(0.22, 0.42, 0.36, 0.54, 0.07), GREEN)
    c.fill(line(0.22, 0.66, 0.36, 0.54, 0.07), GREEN)
    c.fill(rect(0.44, 0.64, 0.70, 0.70), LIGHT)
    return c


def binary(size):
    """A page of bits: an image file."""
    c = Canvas(size)
    c.fill(lambda x, y: rect(0.2, 0.08, 0.8, 0.92)(x, y) and not (x > 0.62 and y < 0.08 + (x - 0.62)), LIGHT)
    c.fill(triangle((0.62, 0.08), (0.62, 0.26), (0.8, 0.26)), PIN)
    for row, bits in enumerate(("1011", "0110", "1101")):
        y = 0.38 + row * 0.17
        for col, bit in enumerate(bits):
            x = 0.3 + col * 0.11
            if bit == "1":
                c.fill(rect(x, y, x + 0.035, y + 0.1), BLUE)
            else:
                c.fill(ring(x + 0.03, y + 0.05, 0.02, 0.045), BLUE)
    return c


def list_settings(size):
    """Three list lines with a dot each: the row's menu."""
    c = Canvas(size)
    for y in (0.28, 0.5, 0.72):
        c.fill(disc(0.2, y, 0.06), WHITE)
        c.fill(line(0.36, y, 0.84, y, 0.09), WHITE)
    return c


def refresh(size):
    """A circular arrow: read again."""
    c = Canvas(size)
    c.fill(arc(0.5, 0.5, 0.24, 0.33, 40, 330), WHITE)
    c.fill(triangle((0.62, 0.14), (0.9, 0.36), (0.58, 0.46)), WHITE)
    return c


def dock_close(size):
    c = Canvas(size)
    c.fill(line(0.24, 0.24, 0.76, 0.76, 0.09), WHITE)
    c.fill(line(0.76, 0.24, 0.24, 0.76, 0.09), WHITE)
    return c


def trash(size):
    """A bin with a lid: delete."""
    c = Canvas(size)
    c.fill(rounded_rect(0.4, 0.1, 0.6, 0.2, 0.03), WHITE)
    c.fill(rounded_rect(0.16, 0.18, 0.84, 0.27, 0.03), WHITE)
    body = lambda x, y: 0.26 <= y <= 0.9 and abs(x - 0.5) <= 0.28 - (y - 0.26) * 0.08
    c.fill(body, WHITE)
    for x in (0.38, 0.5, 0.62):
        c.fill(line(x, 0.38, x, 0.8, 0.05), GREY)
    return c


PALE = (227, 231, 237, 255)
CYAN = (76, 202, 255, 255)


def help_mark(size):
    """A question mark in a ring: the help button of the editor's pages."""
    c = Canvas(size)
    c.fill(ring(0.5, 0.5, 0.38, 0.46), PALE)
    hook = ring(0.5, 0.38, 0.09, 0.17)
    c.fill(lambda x, y: hook(x, y) and not (x < 0.5 and y > 0.38), PALE)
    c.fill(line(0.585, 0.43, 0.5, 0.52, 0.08), PALE)
    c.fill(line(0.5, 0.52, 0.5, 0.6, 0.08), PALE)
    c.fill(disc(0.5, 0.72, 0.055), PALE)
    return c


def float_mark(size):
    """Two overlapping windows: make a dock float or dock it again."""
    c = Canvas(size)
    back = rect(0.34, 0.14, 0.86, 0.62)
    back_in = rect(0.41, 0.21, 0.79, 0.55)
    c.fill(lambda x, y: back(x, y) and not back_in(x, y), PALE)
    c.fill(rect(0.14, 0.38, 0.66, 0.86), (96, 98, 102, 255))
    front = rect(0.14, 0.38, 0.66, 0.86)
    front_in = rect(0.21, 0.45, 0.59, 0.79)
    c.fill(lambda x, y: front(x, y) and not front_in(x, y), PALE)
    return c


# Indicators (check boxes, radio buttons) on the dark panels: every outline
# stands at least 3:1 from the darkest panels' ground (#3A3939 and darker),
# and every mark at least 3:1 from the fill it lies on, so a state shows at a
# glance; a disabled indicator is dimmer but keeps both.
OUTLINE = (176, 180, 188, 255)
DIM = (134, 136, 140, 255)
TICK = (32, 32, 32, 255)


def check_box(size, checked, enabled=True):
    """A rounded box: an outline when clear, filled with a dark tick when ticked."""
    c = Canvas(size)
    outer = rounded_rect(0.1, 0.1, 0.9, 0.9, 0.14)
    inner = rounded_rect(0.17, 0.17, 0.83, 0.83, 0.09)
    if checked:
        c.fill(outer, CYAN if enabled else DIM)
        c.fill(line(0.28, 0.52, 0.44, 0.68, 0.11), TICK)
        c.fill(line(0.44, 0.68, 0.74, 0.34, 0.11), TICK)
    else:
        c.fill(lambda x, y: outer(x, y) and not inner(x, y), OUTLINE if enabled else DIM)
    return c


def check_box_images(img):
    """The check box indicators of the dark style sheets."""
    for checked in (False, True):
        for enabled in (True, False):
            name = "checkbox_" + ("checked" if checked else "unchecked") + ("" if enabled else "_disabled")
            (img / (name + ".png")).write_bytes(png_bytes(check_box(40, checked, enabled).pixels()))


def down_arrow(size):
    c = Canvas(size)
    c.fill(line(0.26, 0.38, 0.5, 0.64, 0.1), PALE)
    c.fill(line(0.5, 0.64, 0.74, 0.38, 0.1), PALE)
    return c


def layers(size):
    """Stacked parts of an image: the image editor's program icon."""
    c = Canvas(size)
    c.fill(rounded_rect(0.1, 0.06, 0.9, 0.94, 0.08), DARK)
    for i, colour in enumerate(((20, 154, 196, 255), BLUE, (20, 154, 196, 255), LIGHT)):
        top = 0.14 + i * 0.2
        c.fill(rounded_rect(0.2, top, 0.8, top + 0.14, 0.03), colour)
    return c


def add_mark(size):
    """A plus in a disc: the serial table's "Add New" row."""
    c = Canvas(size)
    c.fill(disc(0.5, 0.5, 0.44), CYAN)
    c.fill(line(0.5, 0.27, 0.5, 0.73, 0.1), (255, 255, 255, 255))
    c.fill(line(0.27, 0.5, 0.73, 0.5, 0.1), (255, 255, 255, 255))
    return c


def production_table_images(img):
    """The pictures of the production view's serial table and settings dialog."""
    (img / "add.png").write_bytes(png_bytes(add_mark(32).pixels()))


def radio(size, checked, enabled):
    """A radio button's ring, filled with a dot when chosen; dim when disabled.

    The chosen ring is cyan and the dot large, so a chosen button stands out
    from the pale ring of the others even at a glance on a dark panel."""
    c = Canvas(size)
    edge = (CYAN if checked else OUTLINE) if enabled else DIM
    c.fill(ring(0.5, 0.5, 0.34, 0.44), edge)
    if checked:
        c.fill(disc(0.5, 0.5, 0.22), CYAN if enabled else DIM)
    return c


def radio_images(img):
    """The radio button indicators of the dark style sheets."""
    for checked in (False, True):
        for enabled in (True, False):
            name = "radio_" + ("checked" if checked else "unchecked") + ("" if enabled else "_disabled")
            (img / (name + ".png")).write_bytes(png_bytes(radio(48, checked, enabled).pixels()))


def png_bytes(pixels):
    h = len(pixels)
    w = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_bytes(images):
    """ICO with 32-bit BMP entries (readable by every ICO reader)."""
    entries = []
    blobs = []
    for pixels in images:
        size = len(pixels)
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        xor = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
        mask_row = ((size + 31) // 32) * 4
        mask = b"\x00" * (mask_row * size)
        blobs.append(header + xor + mask)
    offset = 6 + 16 * len(images)
    for pixels, blob in zip(images, blobs):
        size = len(pixels)
        entries.append(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset))
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "resources")
    (root / "icon").mkdir(parents=True, exist_ok=True)
    (root / "img").mkdir(parents=True, exist_ok=True)
    command_images(root / "img")
    (root / "icon" / "mfg_icon.ico").write_bytes(ico_bytes([chip(32).pixels(), chip(64).pixels()]))
    (root / "img" / "logo.png").write_bytes(png_bytes(chip(128).pixels()))
    (root / "img" / "folder.png").write_bytes(png_bytes(folder(32).pixels()))
    (root / "img" / "passwd_eye.png").write_bytes(png_bytes(eye(32, False).pixels()))
    (root / "img" / "passwd_eye_close.png").write_bytes(png_bytes(eye(32, True).pixels()))
    for name, draw in (("cmd_icon", command), ("binary", binary), ("list_settings", list_settings),
                       ("refresh", refresh), ("trash", trash)):
        (root / "img" / (name + ".png")).write_bytes(png_bytes(draw(32).pixels()))
    production_table_images(root / "img")
    radio_images(root / "img")
    check_box_images(root / "img")
    (root / "img" / "down_arrow.png").write_bytes(png_bytes(down_arrow(32).pixels()))
    # image editor
    (root / "icon" / "image_helper.ico").write_bytes(ico_bytes([layers(32).pixels(), layers(64).pixels()]))
    (root / "img" / "help.png").write_bytes(png_bytes(help_mark(50).pixels()))
    (root / "img" / "float.png").write_bytes(png_bytes(float_mark(40).pixels()))
    (root / "img" / "editor_checkbox_checked.png").write_bytes(png_bytes(check_box(50, True).pixels()))
    (root / "img" / "editor_checkbox_unchecked.png").write_bytes(png_bytes(check_box(50, False).pixels()))
    (root / "img" / "editor_down_arrow.png").write_bytes(png_bytes(down_arrow(32).pixels()))
    # develop view
    (root / "img" / "dock_close.png").write_bytes(png_bytes(dock_close(32).pixels()))


if __name__ == "__main__":
    main()
