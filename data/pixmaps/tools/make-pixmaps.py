#!/usr/bin/env python3
"""Draws every pixmap of the GUI programs into data/pixmaps/ as XPM files.

Run it after changing a drawing and commit the .pm files it writes: the build
does not run it.  All pictures share one palette and one look: a dark 1-pixel
outline, flat light fills, and one accent colour per meaning (blue for the
service, green for going on, amber for held, red for stopped, yellow for
attention).

    python3 data/pixmaps/tools/make-pixmaps.py [output-folder]
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xpmdraw import Canvas, arc_points, greyed, shifted, to_xpm  # noqa: E402

# ---- palette ----
INK = "#27303B"        # outlines and glyphs
PAPER = "#FFFFFF"
PAPER_BACK = "#DDE3EB"  # sheets seen behind others
TEXT = "#8391A3"       # lines of text on a page
BODY = "#C6D0DC"       # a printer's light body
BODY_SHADE = "#9AA7B8"
DEVICE = "#4D5765"     # a physical printer's dark body
DEVICE_LIGHT = "#727E8E"
STEEL = "#5F86B3"      # servers
STEEL_LIGHT = "#A9C3E0"
BLUE = "#2F78D0"
BLUE_LIGHT = "#A7C8F0"
GREEN = "#2E9A4B"
GREEN_LIGHT = "#8ED69C"
RED = "#D2382F"
AMBER = "#EE8A12"
YELLOW = "#F5C518"
GOLD = "#E5AE16"
BROWN = "#9A6A36"
STRAW = "#E7C25A"
WHITE = "#FFFFFF"


# =====================================================================
# Shared pieces (k: pixels per unit of a 16-pixel design grid)
# =====================================================================

def text_lines(c, x0, x1, ys, thickness=1):
    for y in ys:
        c.rect(x0, y, x1, y + thickness, fill=TEXT)


def page(c, x0, y0, x1, y1, fold, lines=(), line_x=(0, 0), fill=PAPER, line_width=1.0):
    """A sheet with its top right corner folded over."""
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)],
              fill=fill, outline=INK, line_width=line_width)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)],
              fill=PAPER_BACK, outline=INK, line_width=line_width)
    if lines:
        text_lines(c, line_x[0], line_x[1], lines, max(1, int(line_width)))


def printer(c, k, body=BODY, light=GREEN, page_in=True, page_out=True, w=1.0, dx=0, dy=0):
    """A printer on the 16-unit grid: paper going in at the top, out at the front."""
    def u(v):
        return v * k
    if page_in:
        c.rect(u(4) + dx, u(1) + dy, u(12) + dx, u(7) + dy, fill=PAPER, outline=INK, line_width=w)
    c.rect(u(1) + dx, u(6) + dy, u(15) + dx, u(13) + dy, fill=body, outline=INK, line_width=w,
           radius=k * 0.8)
    # the shaded lower half and the paper slot
    c.rect(u(1) + w + dx, u(10) + dy, u(15) - w + dx, u(13) - w + dy,
           fill=BODY_SHADE if body == BODY else DEVICE_LIGHT)
    c.rect(u(3) + dx, u(10) + dy, u(13) + dx, u(10) + max(1, k // 2) + dy, fill=INK)
    if page_out:
        c.rect(u(4) + dx, u(10) + dy, u(12) + dx, u(15) + dy, fill=PAPER, outline=INK, line_width=w)
        if k >= 2:
            text_lines(c, u(5) + dx, u(11) + dx, [u(12) + dy, u(13) + dy + (1 if k == 2 else 0)])
    if light:
        c.rect(u(12) + dx, u(7.5) + dy, u(13.5) + dx, u(8.5) + dy, fill=light,
               outline=INK if k >= 3 else None, line_width=1)


def server_tower(c, k, top=1, w=1.0):
    def u(v):
        return v * k
    c.rect(u(4), u(top), u(12), u(15), fill=STEEL, outline=INK, line_width=w, radius=k * 0.7)
    # two drive bays and a power light
    for bay in (top + 2, top + 4):
        c.rect(u(5.5), u(bay), u(10.5), u(bay + 1), fill=STEEL_LIGHT, outline=INK if k >= 2 else None)
    c.rect(u(6), u(12), u(7.5), u(13.5), fill=GREEN_LIGHT, outline=INK if k >= 2 else None)
    c.rect(u(8.5), u(12.5), u(10.5), u(13), fill=INK)


def letter_a(c, cx, cy, height, width, upside_down=False, colour=INK):
    """The page image of the orientation pictures: a capital A."""
    half = height / 2
    sign = -1 if upside_down else 1
    apex = (cx, cy - sign * half)
    left, right = (cx - width / 2, cy + sign * half), (cx + width / 2, cy + sign * half)
    stroke = max(1.6, height / 7)
    c.stroke([left, apex, right], colour, stroke)
    bar_y = cy + sign * half * 0.28
    c.stroke([(cx - width * 0.28, bar_y), (cx + width * 0.28, bar_y)], colour, stroke * 0.9)


TINY_A = ["..X..", ".X.X.", ".XXX.", "X...X", "X...X"]
TINY_A_DOWN = list(reversed(TINY_A))


def mini_page(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, fill=PAPER, outline=TEXT)
    c.bitmap(int((x0 + x1) / 2) - 2, int((y0 + y1) / 2) - 2, TINY_A, INK)


def dashed_rect(c, x0, y0, x1, y1, colour):
    for x in range(x0, x1):
        for y in (y0, y1 - 1):
            if (x - x0) % 4 < 2:
                c.pixel(x, y, colour)
    for y in range(y0, y1):
        for x in (x0, x1 - 1):
            if (y - y0) % 4 < 2:
                c.pixel(x, y, colour)


# =====================================================================
# State badges, drawn on a 9 x 9 grid (s: the size drawn, for the tool bar's
# larger copies); laid over the west edge of 16-pixel and the south-east
# corner of 32-pixel object pictures
# =====================================================================

BADGE = 9


def badge_stop(c, x=0, y=0, s=BADGE):
    f = s / BADGE
    pts = [(2.6, 0), (6.4, 0), (9, 2.6), (9, 6.4), (6.4, 9), (2.6, 9), (0, 6.4), (0, 2.6)]
    c.polygon([(x + px * f, y + py * f) for px, py in pts], fill=RED, outline=INK)
    c.rect(x + 2 * f, y + 4 * f, x + 7 * f, y + 5 * f, fill=WHITE)


def badge_held(c, x=0, y=0, s=BADGE):
    f = s / BADGE
    c.circle(x + 4.5 * f, y + 4.5 * f, 4.5 * f, fill=AMBER, outline=INK)
    c.rect(x + 3 * f, y + 2 * f, x + 4 * f, y + 7 * f, fill=WHITE)
    c.rect(x + 5 * f, y + 2 * f, x + 6 * f, y + 7 * f, fill=WHITE)


CAUTION_INK = ["....X....", "...X.X...", "...X.X...", "..X.X.X..", "..X.X.X..", ".X..X..X.",
               ".X.....X.", "X...X...X", "XXXXXXXXX"]
CAUTION_FILL = [".........", "....X....", "....X....", "...X.X...", "...X.X...", "..XX.XX..",
                "..XXXXX..", ".XXX.XXX.", "........."]


def badge_caution(c, x=0, y=0):
    """Drawn pixel by pixel: at this size a rendered triangle loses its mark."""
    c.bitmap(x, y, CAUTION_FILL, YELLOW)
    c.bitmap(x, y, CAUTION_INK, INK)


def badge_busy(c, x=0, y=0, s=BADGE):
    f = s / BADGE
    c.circle(x + 4.5 * f, y + 4.5 * f, 4.5 * f, fill=BLUE, outline=INK)
    c.polygon([(x + 3.3 * f, y + 2.1 * f), (x + 7.1 * f, y + 4.5 * f), (x + 3.3 * f, y + 6.9 * f)],
              fill=WHITE)


def badge_tick(c, x=0, y=0, s=BADGE):
    f = s / BADGE
    c.circle(x + 4.5 * f, y + 4.5 * f, 4.5 * f, fill=GREEN, outline=INK)
    c.stroke([(x + 2.3 * f, y + 4.6 * f), (x + 3.9 * f, y + 6.2 * f), (x + 6.8 * f, y + 3 * f)],
             WHITE, 1.4 * f)


def badge_forbidden(c, x=0, y=0, s=BADGE):
    f = s / BADGE
    c.circle(x + 4.5 * f, y + 4.5 * f, 4.5 * f, fill=WHITE, outline=INK)
    c.circle(x + 4.5 * f, y + 4.5 * f, 3.6 * f, outline=RED, line_width=1.3 * f)
    c.stroke([(x + 2.1 * f, y + 6.9 * f), (x + 6.9 * f, y + 2.1 * f)], RED, 1.3 * f)


# =====================================================================
# Object pictures (16-unit grid, k = 1, 2, 3)
# =====================================================================

def draw_lprint(c, k):
    printer(c, k, BODY, w=1.0 if k < 3 else 2.0)


def draw_device(c, k):
    printer(c, k, DEVICE, page_out=False, w=1.0 if k < 3 else 2.0)


def draw_queue(c, k):
    def u(v):
        return v * k
    for i in range(3):
        c.rect(u(2 + 2 * i), u(1 + 2 * i), u(10 + 2 * i), u(12), fill=PAPER if i == 2 else PAPER_BACK,
               outline=INK)
        if k >= 2:
            text_lines(c, u(3.5 + 2 * i), u(8.5 + 2 * i), [u(3 + 2 * i) + 1])
    c.rect(u(1), u(10), u(15), u(15), fill=BLUE, outline=INK, radius=k * 0.5)
    c.rect(u(3), u(11.5), u(13), u(12.5), fill=BLUE_LIGHT)


def draw_server(c, k):
    server_tower(c, k)


def draw_superv(c, k):
    def u(v):
        return v * k
    server_tower(c, k, top=5)
    c.polygon([(u(3.5), u(4.5)), (u(3.5), u(0.5)), (u(5.8), u(2.5)), (u(8), u(0)),
               (u(10.2), u(2.5)), (u(12.5), u(0.5)), (u(12.5), u(4.5))], fill=GOLD, outline=INK)


def draw_job(c, k):
    def u(v):
        return v * k
    w = 1.0 if k < 3 else 2.0
    c.rect(u(5), u(1), u(14), u(12), fill=PAPER_BACK, outline=INK, line_width=w)
    ys = [u(8), u(10), u(12)] if k == 1 else [u(y) for y in (8, 9.5, 11, 12.5)]
    page(c, u(2), u(3), u(11), u(15), u(3), ys, (u(4), u(9)), line_width=w)
    c.rect(u(4), u(5), u(7), u(6.5), fill=BLUE)


def draw_doc(c, k):
    def u(v):
        return v * k
    w = 1.0 if k < 3 else 2.0
    ys = [u(6), u(8), u(10), u(12)] if k == 1 else [u(y) for y in (6, 7.5, 9, 10.5, 12)]
    page(c, u(3), u(1), u(13), u(15), u(3.5), ys, (u(5), u(11)), line_width=w)


def draw_submit(c, k=1):
    printer(c, 1, BODY, page_in=False, page_out=False, dy=2)
    c.rect(4, 0, 12, 10, fill=PAPER, outline=INK)
    c.polygon([(6, 2), (10, 2), (10, 4.5), (12, 4.5), (8, 8.5), (4, 4.5), (6, 4.5)], fill=BLUE,
              outline=INK)
    c.rect(3, 12, 13, 13, fill=INK)


# =====================================================================
# Tool bar buttons (24 x 24)
# =====================================================================

def tb_printer(c, dx=0, dy=0):
    c.rect(7 + dx, 2 + dy, 17 + dx, 9 + dy, fill=PAPER, outline=INK)
    c.rect(2 + dx, 8 + dy, 22 + dx, 17 + dy, fill=BODY, outline=INK, radius=1.5)
    c.rect(3 + dx, 13 + dy, 21 + dx, 16 + dy, fill=BODY_SHADE)
    c.rect(5 + dx, 13 + dy, 19 + dx, 14 + dy, fill=INK)
    c.rect(17 + dx, 10 + dy, 19 + dx, 11 + dy, fill=GREEN)


def tb_open(c):
    page(c, 3, 2, 16, 21, 4, [9, 11, 13, 15, 17], (5, 12))
    c.stroke([(17.2, 16.2), (21.5, 20.5)], INK, 3.2)
    c.circle(14, 13, 5.5, fill=BLUE_LIGHT, outline=INK, line_width=1.6)


def tb_print(c):
    tb_printer(c)
    c.rect(7, 13, 17, 22, fill=PAPER, outline=INK)
    text_lines(c, 9, 15, [16, 18])


def tb_pause(c):
    c.rect(6, 4, 10.5, 20, fill=BLUE, outline=INK, radius=1)
    c.rect(13.5, 4, 18, 20, fill=BLUE, outline=INK, radius=1)


def tb_resume(c):
    c.polygon([(7, 3.5), (20, 12), (7, 20.5)], fill=GREEN, outline=INK)


def tb_promote(c):
    for y in (14, 18):
        c.rect(4, y, 20, y + 3, fill=PAPER_BACK, outline=INK, radius=0.5)
    c.polygon([(12, 1.5), (19.5, 8.5), (15, 8.5), (15, 13), (9, 13), (9, 8.5), (4.5, 8.5)],
              fill=GREEN, outline=INK)


def tb_disable(c):
    tb_printer(c, dy=-1)
    badge_forbidden(c, 11, 11, 13)


def tb_enable(c):
    tb_printer(c, dy=-1)
    badge_tick(c, 11, 11, 13)


def plug(c, x, y):
    """A plug facing right, its body's left edge at x, centred on y."""
    c.rect(x, y - 4, x + 6, y + 4, fill=DEVICE_LIGHT, outline=INK, radius=1)
    c.rect(x + 6, y - 3, x + 9, y - 1.5, fill=BODY_SHADE, outline=INK)
    c.rect(x + 6, y + 1.5, x + 9, y + 3, fill=BODY_SHADE, outline=INK)


def socket(c, x, y):
    """A socket facing left, its open side at x."""
    c.rect(x, y - 4, x + 6, y + 4, fill=DEVICE_LIGHT, outline=INK, radius=1)
    c.rect(x, y - 2.5, x + 1.5, y - 1.5, fill=INK)
    c.rect(x, y + 1.5, x + 1.5, y + 2.5, fill=INK)


def tb_disconn(c):
    c.stroke([(0.5, 12), (3, 12)], INK, 2)
    plug(c, 2.5, 12)
    socket(c, 15, 12)
    c.stroke([(21, 12), (23.5, 12)], INK, 2)
    c.stroke([(12.5, 3), (11, 6), (13.5, 6.5), (12, 9)], RED, 1.3)
    c.stroke([(12.5, 15), (11, 18), (13.5, 18.5), (12, 21)], RED, 1.3)


def tb_connect(c):
    c.stroke([(0.5, 12), (6, 12)], INK, 2)
    plug(c, 5.5, 12)
    socket(c, 12, 12)
    c.stroke([(18, 12), (23.5, 12)], INK, 2)


def tb_clean(c):
    for i, y in enumerate((12, 16, 20)):
        c.rect(2 + i * 2, y, 12 + i * 2, y + 3, fill=PAPER_BACK, outline=INK, radius=0.5)
    c.stroke([(21.5, 1.5), (15, 10)], INK, 3)
    c.stroke([(21.5, 1.5), (15, 10)], BROWN, 1.4)
    c.polygon([(12.5, 8.5), (17.5, 12), (15.5, 20.5), (8.5, 15.5)], fill=STRAW, outline=INK)
    c.stroke([(11.5, 13), (14.5, 15.5)], BROWN, 1)
    c.rect(13, 8.5, 17, 11, fill=BROWN)


def tb_delete(c):
    for a, b in (((6, 6), (18, 18)), ((18, 6), (6, 18))):
        c.stroke([a, b], INK, 5.6)
    for a, b in (((6, 6), (18, 18)), ((18, 6), (6, 18))):
        c.stroke([a, b], RED, 3.4)


def tb_icons(c):
    for x in (4, 13):
        for y in (4, 13):
            c.rect(x, y, x + 7, y + 7, fill=BLUE_LIGHT, outline=INK)


def tb_tree(c):
    c.rect(6, 8, 7, 19, fill=INK)
    c.rect(6, 11, 12, 12, fill=INK)
    c.rect(6, 18, 12, 19, fill=INK)
    c.rect(3, 3, 10, 9, fill=BLUE, outline=INK)
    c.rect(11, 8.5, 20, 14.5, fill=BLUE_LIGHT, outline=INK)
    c.rect(11, 15.5, 20, 21.5, fill=BLUE_LIGHT, outline=INK)


def tb_details(c):
    for y in (4, 9, 14, 19):
        c.rect(3, y, 7, y + 3, fill=BLUE, outline=INK)
        c.rect(9, y + 1, 21, y + 2, fill=INK)


def tb_refresh(c):
    start, end, r = -20, 245, 7
    arc = arc_points(12, 12.5, r, start, end)
    c.stroke(arc, INK, 4.6)
    c.stroke(arc, GREEN, 2.4)
    # the arrow head at the arc's end, pointing on clockwise
    a = math.radians(end)
    ex, ey = 12 + r * math.cos(a), 12.5 + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)      # direction of travel
    nx, ny = math.cos(a), math.sin(a)       # outward
    c.polygon([(ex + 6 * tx, ey + 6 * ty), (ex + 4.8 * nx, ey + 4.8 * ny),
               (ex - 4.8 * nx, ey - 4.8 * ny)], fill=GREEN, outline=INK)


QUESTION = [".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", "..XX..", "......", "..XX..",
            "..XX.."]


def tb_help(c):
    c.circle(12, 12, 10, fill=BLUE, outline=INK)
    c.bitmap(9, 7, QUESTION, WHITE)


TOOLBAR = [("open", tb_open), ("print", tb_print), ("pause", tb_pause), ("resume", tb_resume),
           ("promote", tb_promote), ("disable", tb_disable), ("enable", tb_enable),
           ("disconn", tb_disconn), ("connect", tb_connect), ("clean", tb_clean),
           ("delete", tb_delete), ("icons", tb_icons), ("tree", tb_tree),
           ("details", tb_details), ("refresh", tb_refresh), ("help", tb_help)]


# =====================================================================
# Setting pictures (32 x 32)
# =====================================================================

def portrait(c, upside_down=False):
    c.rect(7, 2, 25, 30, fill=PAPER, outline=INK)
    letter_a(c, 16, 16, 14, 10, upside_down)


def landscape(c, upside_down=False):
    c.rect(2, 7, 30, 25, fill=PAPER, outline=INK)
    letter_a(c, 16, 16, 12, 10, upside_down)


def draw_2up(c):
    c.rect(7, 2, 25, 30, fill=PAPER, outline=INK)
    mini_page(c, 10, 5, 22, 15)
    mini_page(c, 10, 17, 22, 27)


def draw_4up(c):
    c.rect(7, 2, 25, 30, fill=PAPER, outline=INK)
    for x in (9, 17):
        for y in (4, 17):
            mini_page(c, x, y, x + 7, y + 11)


def sides(c, back, back_upside_down=False):
    """Front side on the left, back side on the right."""
    c.rect(2, 4, 15, 28, fill=PAPER, outline=INK)
    letter_a(c, 8.5, 16, 10, 7)
    if back:
        c.rect(17, 4, 30, 28, fill=PAPER, outline=INK)
        letter_a(c, 23.5, 16, 10, 7, back_upside_down)
    else:
        c.rect(17, 4, 30, 28, fill=PAPER_BACK, outline=TEXT)


def draw_empty(c):
    dashed_rect(c, 2, 4, 15, 28, TEXT)
    dashed_rect(c, 17, 4, 30, 28, TEXT)


SETTINGS = [("1up.m", lambda c: portrait(c)), ("2up.m", draw_2up), ("4up.m", draw_4up),
            ("landscape.m", lambda c: landscape(c)),
            ("portflip.m", lambda c: portrait(c, True)),
            ("landflip.m", lambda c: landscape(c, True)),
            ("empty.m", draw_empty), ("simplex.m", lambda c: sides(c, False)),
            ("duplex.m", lambda c: sides(c, True)),
            ("tumble.m", lambda c: sides(c, True, True))]


# =====================================================================
# Window icons (48 x 48) and the about picture
# =====================================================================

def draw_spoolvw(c):
    # a list window behind a printer
    c.rect(16, 2, 46, 32, fill=PAPER, outline=INK, line_width=2)
    c.rect(18, 4, 44, 9, fill=BLUE)
    for y in (12, 17, 22, 27):
        c.rect(20, y, 23, y + 3, fill=STEEL_LIGHT, outline=INK)
        c.rect(25, y + 1, 42, y + 2, fill=TEXT)
    c.rect(8, 19, 28, 27, fill=PAPER, outline=INK, line_width=2)
    c.rect(2, 25, 34, 41, fill=BODY, outline=INK, line_width=2, radius=2)
    c.rect(4, 34, 32, 39, fill=BODY_SHADE)
    c.rect(6, 34, 30, 35.5, fill=INK)
    c.rect(8, 34, 28, 46, fill=PAPER, outline=INK, line_width=2)
    text_lines(c, 11, 25, [38, 41])
    c.rect(27, 28, 30, 31, fill=GREEN, outline=INK)


FONT = {
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "N": ["X...X", "XX..X", "XX..X", "X.X.X", "X..XX", "X..XX", "X...X"],
}


def draw_tv(c):
    # pages fanned behind the printer
    for i, (x, y) in enumerate(((40, 2), (52, 6), (64, 10))):
        c.rect(x, y, x + 56, y + 44, fill=PAPER_BACK if i < 2 else PAPER, outline=INK, line_width=2)
    text_lines(c, 72, 112, [18, 23, 28, 33], 2)
    # the printer
    c.rect(14, 36, 146, 78, fill=BODY, outline=INK, line_width=2, radius=5)
    c.rect(16, 60, 144, 76, fill=BODY_SHADE)
    c.rect(24, 60, 136, 63, fill=INK)
    c.rect(118, 44, 134, 50, fill=DEVICE, outline=INK)
    c.rect(110, 45, 114, 49, fill=GREEN, outline=INK)
    # the printed page coming out, with the picture's letter
    c.rect(40, 60, 120, 92, fill=PAPER, outline=INK, line_width=2)
    letter_a(c, 60, 76, 18, 14)
    text_lines(c, 74, 112, [70, 75, 80, 85], 2)
    # the product name
    name = "TAVELIN"
    scale, advance = 3, 18
    x = (160 - (len(name) * advance - 3)) // 2
    for ch in name:
        c.bitmap(x, 97, FONT[ch], BLUE, scale)
        x += advance


# =====================================================================
# The whole set
# =====================================================================

def picture(width, height, draw, *args):
    c = Canvas(width, height)
    draw(c, *args)
    return c.pixels()


def all_pictures():
    """(file name, pixels) of every picture, in the order of the contact sheet."""
    out = []
    for base, draw in TOOLBAR:
        normal = picture(24, 24, draw)
        out.append((base + ".s.pm", normal))
        out.append((base + "-s.s.pm", shifted(normal, 1, 1)))
        out.append((base + "-i.s.pm", greyed(normal)))
    objects = [("server", draw_server), ("superv", draw_superv), ("queue", draw_queue),
               ("lprint", draw_lprint), ("device", draw_device), ("job", draw_job),
               ("doc", draw_doc)]
    for base, draw in objects:
        out.append((base + ".t.pm", picture(16, 16, draw, 1)))
        out.append((base + ".m.pm", picture(32, 32, draw, 2)))
    out.append(("submit.t.pm", picture(16, 16, draw_submit)))
    out.append(("lprint.l.pm", picture(48, 48, draw_lprint, 3)))
    out.append(("job-s.l.pm", picture(48, 48, draw_job, 3)))
    out.append(("spoolvw.l.pm", picture(48, 48, draw_spoolvw)))
    out.append(("folder-clsd.s.pm", picture(7, 7, lambda c: c.bitmap(0, 0, [
        "...X...", "...X...", "...X...", "XXXXXXX", "...X...", "...X...", "...X..."], INK))))
    out.append(("folder-open.s.pm", picture(7, 7, lambda c: c.bitmap(0, 3, ["XXXXXXX"], INK))))
    out.append(("idle.s.pm", picture(16, 16, lambda c: None)))
    for name, draw in (("stop.t.pm", badge_stop), ("held.t.pm", badge_held),
                       ("caut.t.pm", badge_caution), ("busy.t.pm", badge_busy),
                       ("dflt.t.pm", badge_tick)):
        out.append((name, picture(BADGE, BADGE, draw)))
    for name, draw in SETTINGS:
        out.append((name + ".pm", picture(32, 32, draw)))
    out.append(("tv.pm", picture(160, 120, draw_tv)))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    pictures = all_pictures()
    for name, pixels in pictures:
        with open(os.path.join(folder, name), "w") as f:
            f.write(to_xpm(pixels, name))
    print("wrote %d pictures into %s" % (len(pictures), folder))


if __name__ == "__main__":
    main()
