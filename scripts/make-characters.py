#!/usr/bin/env python3
"""Draws Ombrel's shipped characters and writes them as character files (docs/character-format.md).

    scripts/make-characters.py            writes data/characters/Pip.ACS and data/characters/Orbit.ACS

Every picture is built here from a pose (eyes, mouth, arms, props); nothing is read from elsewhere.
"""
import math
import os
import sys

# The drawing is made on a 160 x 180 grid, centred in a wider picture so raised arms have room.
W, H = 184, 180
MARGIN = 12


def pose(**changes):
    base = dict(dy=0, tilt=0, eyes="open", look=(0, 0), mouth="closed", left=0, right=0, prop=None,
                step=0, brows=None, glow=1.0, squash=1.0)
    base.update(changes)
    return base


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'<g transform="translate({MARGIN},0)">\n{body}\n</g>\n</svg>')


# ---------------------------------------------------------------------------------------------------------
# Pip: a round little bird, flat colours with a bold ink outline.

INK = "#2b2d42"
PIP_BODY = "#ffc145"
PIP_BELLY = "#fff3d6"
PIP_BEAK = "#ff7a3d"
PIP_WING = "#f5a524"


def pip_eye(x, y, p):
    lx, ly = p["look"]
    state = p["eyes"]
    if state == "closed":
        return f'<path d="M{x-13},{y+2} Q{x},{y+10} {x+13},{y+2}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    if state == "happy":
        return f'<path d="M{x-12},{y+6} Q{x},{y-10} {x+12},{y+6}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    rx, ry, pr = (16, 21, 5.5) if state == "wide" else (14, 17, 7.5)
    out = [f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" stroke="{INK}" stroke-width="3"/>',
           f'<circle cx="{x+lx*5}" cy="{y+ly*6+2}" r="{pr}" fill="{INK}"/>',
           f'<circle cx="{x+lx*5+2.5}" cy="{y+ly*6-2}" r="2.6" fill="#ffffff"/>']
    if state == "half":
        out.append(f'<path d="M{x-rx-1},{y+1} A{rx+1},{ry+1} 0 0 1 {x+rx+1},{y+1} Z" fill="{PIP_BODY}" stroke="{INK}" stroke-width="3"/>')
    return "\n".join(out)


def pip_beak(p):
    gap = {"closed": 0, "small": 5, "open": 10, "round": 8, "smile": 0}[p["mouth"]]
    half = {"round": 6}.get(p["mouth"], 10)
    out = []
    if gap:
        out.append(f'<ellipse cx="80" cy="{106+gap/2}" rx="{half-1}" ry="{gap/2+3}" fill="#8c1c2c" stroke="{INK}" stroke-width="2.5"/>')
        out.append(f'<ellipse cx="80" cy="{108+gap/2}" rx="{half/2}" ry="{gap/4+1}" fill="#ff8fa3"/>')
    out.append(f'<path d="M{80-half-2},{108+gap} Q80,{118+gap} {80+half+2},{108+gap} Q80,{110+gap-3} {80-half-2},{108+gap} Z" '
               f'fill="#e8612c" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append(f'<path d="M67,101 Q80,92 93,101 Q88,110 80,112 Q72,110 67,101 Z" fill="{PIP_BEAK}" stroke="{INK}" '
               f'stroke-width="3" stroke-linejoin="round"/>')
    out.append('<path d="M73,100 Q80,96 86,99" fill="none" stroke="#ffd0a8" stroke-width="2" stroke-linecap="round"/>')
    return "\n".join(out)


def pip_wing(side, angle):
    # side -1 left, 1 right; angle raises the wing outwards and up.
    px, py = 80 + side * 44, 96
    rot = angle if side < 0 else -angle
    return (f'<g transform="rotate({rot} {px} {py})">'
            f'<path d="M{px},{py-4} C{px+side*20},{py+2} {px+side*20},{py+34} {px+side*6},{py+44} '
            f'C{px-side*4},{py+36} {px-side*8},{py+14} {px},{py-4} Z" fill="{PIP_WING}" stroke="{INK}" stroke-width="3.2" stroke-linejoin="round"/>'
            f'<path d="M{px+side*6},{py+12} Q{px+side*12},{py+24} {px+side*6},{py+34}" fill="none" stroke="#d9851a" stroke-width="2" stroke-linecap="round"/>'
            f'</g>')


def pip_props(p):
    prop, s = p["prop"], p["step"]
    out = []
    if prop == "book":
        flip = s % 4
        out.append('<g transform="translate(0,2)">')
        out.append(f'<path d="M46,126 L80,132 L114,126 L114,156 L80,162 L46,156 Z" fill="#3d6ee8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
        out.append(f'<path d="M49,124 L80,129 L80,157 L49,152 Z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
        out.append(f'<path d="M111,124 L80,129 L80,157 L111,152 Z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
        for i in range(4):
            out.append(f'<path d="M54,{133+i*5} L75,{136+i*5}" stroke="#9aa3b5" stroke-width="1.6"/>')
            out.append(f'<path d="M85,{136+i*5} L{106-(3 if i == 3 else 0)},{133+i*5}" stroke="#9aa3b5" stroke-width="1.6"/>')
        if flip in (1, 2):
            tip = 100 - flip * 14
            out.append(f'<path d="M80,129 Q{tip},{118+flip*3} {tip-4},{124} L{tip-2},{150} Q{tip+6},{147} 80,157 Z" fill="#f4f6fb" stroke="{INK}" stroke-width="2"/>')
        out.append('</g>')
    elif prop == "thought":
        dots = [(112, 52, 4), (122, 40, 6)]
        for i, (x, y, r) in enumerate(dots[: min(s + 1, 2)]):
            out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>')
        if s >= 2:
            out.append(f'<path d="M118,24 C112,10 128,2 136,9 C142,0 158,4 155,16 C162,22 156,34 146,32 C140,40 124,38 122,31 C112,32 110,24 118,24 Z" '
                       f'fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>')
            dotsShown = min(s - 1, 3)
            for i in range(dotsShown):
                out.append(f'<circle cx="{126+i*9}" cy="20" r="2.6" fill="{INK}"/>')
    elif prop == "bulb":
        out.append(f'<g transform="translate(132,22)">')
        for a in range(0, 360, 45):
            r = math.radians(a)
            out.append(f'<path d="M{math.cos(r)*16:.1f},{math.sin(r)*16:.1f} L{math.cos(r)*22:.1f},{math.sin(r)*22:.1f}" stroke="#ffb400" stroke-width="2.5" stroke-linecap="round"/>')
        out.append(f'<circle cx="0" cy="-1" r="11" fill="#fff176" stroke="{INK}" stroke-width="2.5"/>')
        out.append(f'<rect x="-5" y="9" width="10" height="7" rx="2" fill="#9aa3b5" stroke="{INK}" stroke-width="2"/></g>')
    elif prop == "exclaim":
        out.append(f'<g transform="translate(136,{26-s*2})"><path d="M-4,-18 L4,-18 L2,6 L-2,6 Z" fill="#ff4d6d" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>'
                   f'<circle cx="0" cy="13" r="3.6" fill="#ff4d6d" stroke="{INK}" stroke-width="2"/></g>')
    elif prop == "confetti":
        out.append(confetti(s))
    elif prop == "zzz":
        for i in range(min(s + 1, 3)):
            size = 9 + i * 3
            x, y = 112 + i * 13, 50 - i * 15
            out.append(f'<path d="M{x},{y} l{size},0 l-{size},{size} l{size},0" fill="none" stroke="#5c7cfa" stroke-width="2.6" stroke-linejoin="round" stroke-linecap="round"/>')
    elif prop == "sparkle":
        for i, (x, y) in enumerate([(24, 40), (138, 50), (130, 20)]):
            k = 1.0 if (s + i) % 2 == 0 else 0.6
            out.append(star(x, y, 7 * k, "#ffd43b"))
    elif prop == "note":
        out.append(f'<g transform="translate(130,{34-s*3})"><path d="M0,0 L0,-18 L10,-21 L10,-4" fill="none" stroke="{INK}" stroke-width="2.4"/>'
                   f'<ellipse cx="-3" cy="1" rx="4.5" ry="3.4" fill="{INK}"/><ellipse cx="7" cy="-3" rx="4.5" ry="3.4" fill="{INK}"/></g>')
    return "\n".join(out)


def star(x, y, r, colour):
    points = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        rr = r if i % 2 == 0 else r * 0.38
        points.append(f"{x+math.cos(a)*rr:.1f},{y+math.sin(a)*rr:.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{colour}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'


def confetti(step):
    colours = ["#ff4d6d", "#4dabf7", "#51cf66", "#ffd43b", "#cc5de8", "#ff922b"]
    out = []
    for i in range(16):
        x = (i * 37 + 11) % 150 + 5
        y = ((i * 53) % 70) + step * 9 - 10
        if y > 100:
            continue
        rot = (i * 47 + step * 40) % 360
        out.append(f'<rect x="{x}" y="{y}" width="7" height="4" rx="1" fill="{colours[i % len(colours)]}" '
                   f'transform="rotate({rot} {x+3.5} {y+2})"/>')
    return "\n".join(out)


def pip(p):
    dy, tilt = p["dy"], p["tilt"]
    # No soft shadow underneath: without a compositor, half-transparent pixels come out black.
    parts = []
    parts.append(f'<g transform="translate(0,{dy}) rotate({tilt} 80 165)">')
    # feet
    for x in (64, 96):
        parts.append(f'<path d="M{x-9},166 Q{x},156 {x+9},166 Z" fill="{PIP_BEAK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    parts.append(pip_wing(-1, p["left"]) if p["left"] > 60 else "")
    parts.append(pip_wing(1, p["right"]) if p["right"] > 60 else "")
    # tuft
    parts.append(f'<path d="M76,54 C70,36 78,28 82,26 C80,36 84,44 84,54 Z" fill="{PIP_WING}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    parts.append(f'<path d="M84,54 C88,40 98,36 102,38 C96,44 92,50 90,56 Z" fill="{PIP_WING}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    parts.append(f'<ellipse cx="80" cy="110" rx="56" ry="{58*p["squash"]:.1f}" fill="{PIP_BODY}" stroke="{INK}" stroke-width="3.5"/>')
    parts.append(f'<ellipse cx="80" cy="{128}" rx="36" ry="33" fill="{PIP_BELLY}"/>')
    parts.append('<path d="M40,78 Q52,60 72,58" fill="none" stroke="#ffe08a" stroke-width="5" stroke-linecap="round"/>')
    parts.append(f'<ellipse cx="44" cy="106" rx="9" ry="5.5" fill="#ff8fa3" fill-opacity="0.65"/>')
    parts.append(f'<ellipse cx="116" cy="106" rx="9" ry="5.5" fill="#ff8fa3" fill-opacity="0.65"/>')
    parts.append(pip_eye(60, 82, p))
    parts.append(pip_eye(100, 82, p))
    if p["brows"] == "raised":
        parts.append(f'<path d="M48,56 Q60,48 72,56 M88,56 Q100,48 112,56" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    elif p["brows"] == "think":
        parts.append(f'<path d="M48,60 L72,62 M88,58 Q100,50 112,56" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    parts.append(pip_beak(p))
    parts.append(pip_wing(-1, p["left"]) if p["left"] <= 60 else "")
    parts.append(pip_wing(1, p["right"]) if p["right"] <= 60 else "")
    parts.append("</g>")
    parts.append(pip_props(p))
    return svg("\n".join(x for x in parts if x))


# ---------------------------------------------------------------------------------------------------------
# Orbit: a hovering robot, shaded metal and a glowing face screen.

EDGE = "#3b4a5e"
GLOW = "#5cf2ff"
ORBIT_DEFS = f"""<defs>
<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4f7fb"/><stop offset="0.55" stop-color="#c9d3de"/><stop offset="1" stop-color="#8e9cae"/></linearGradient>
<linearGradient id="side" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#aebccb"/><stop offset="0.5" stop-color="#eef3f8"/><stop offset="1" stop-color="#93a2b4"/></linearGradient>
<linearGradient id="screen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#243049"/><stop offset="1" stop-color="#0b1020"/></linearGradient>
<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{GLOW}" stop-opacity="0.55"/><stop offset="1" stop-color="{GLOW}" stop-opacity="0"/></radialGradient>
<radialGradient id="bulb" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#ffb26b"/><stop offset="1" stop-color="#ff6b2c"/></radialGradient>
<radialGradient id="bulbBlue" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#8ff7ff"/><stop offset="1" stop-color="#19b3d1"/></radialGradient>
<linearGradient id="flame" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3b0"/><stop offset="0.5" stop-color="#ffb347"/><stop offset="1" stop-color="#ff6b2c"/></linearGradient>
</defs>"""


def orbit_eye(x, y, p):
    lx, ly = p["look"]
    x, y = x + lx * 5, y + ly * 4
    state = p["eyes"]
    if state == "closed":
        return f'<rect x="{x-8}" y="{y+1}" width="16" height="3.5" rx="1.7" fill="{GLOW}"/>'
    if state == "happy":
        return f'<path d="M{x-8},{y+5} Q{x},{y-7} {x+8},{y+5}" fill="none" stroke="{GLOW}" stroke-width="3.5" stroke-linecap="round"/>'
    if state == "wide":
        return (f'<circle cx="{x}" cy="{y}" r="13" fill="url(#halo)"/>'
                f'<circle cx="{x}" cy="{y}" r="8.5" fill="none" stroke="{GLOW}" stroke-width="3.5"/>'
                f'<circle cx="{x}" cy="{y}" r="2.5" fill="{GLOW}"/>')
    h = 8 if state == "half" else 17
    return (f'<circle cx="{x}" cy="{y}" r="14" fill="url(#halo)"/>'
            f'<rect x="{x-6}" y="{y-h/2+ (4 if state == "half" else 0)}" width="12" height="{h}" rx="6" fill="{GLOW}"/>'
            f'<rect x="{x-3}" y="{y-h/2+ (5 if state == "half" else 2)}" width="3" height="{max(h/3, 2)}" rx="1.5" fill="#e6fdff"/>')


def orbit_mouth(p):
    m = p["mouth"]
    if m == "closed":
        return f'<rect x="72" y="86" width="16" height="3.5" rx="1.7" fill="{GLOW}"/>'
    if m == "smile":
        return f'<path d="M70,84 Q80,93 90,84" fill="none" stroke="{GLOW}" stroke-width="3.5" stroke-linecap="round"/>'
    if m == "small":
        return f'<rect x="73" y="84" width="14" height="7" rx="3.5" fill="none" stroke="{GLOW}" stroke-width="3"/>'
    if m == "open":
        return (f'<rect x="69" y="81" width="22" height="12" rx="6" fill="#0e3440" stroke="{GLOW}" stroke-width="3"/>'
                + "".join(f'<rect x="{73+i*4}" y="{84+abs(i-1.5)*1.5:.1f}" width="2" height="{6-abs(i-1.5)*2:.1f}" fill="{GLOW}"/>' for i in range(4)))
    return f'<circle cx="80" cy="87" r="5.5" fill="#0e3440" stroke="{GLOW}" stroke-width="3"/>'


def orbit_arm(side, angle):
    px, py = 80 + side * 30, 120
    rot = angle if side < 0 else -angle
    return (f'<g transform="rotate({rot} {px} {py})">'
            f'<rect x="{px-6}" y="{py-4}" width="12" height="30" rx="6" fill="url(#side)" stroke="{EDGE}" stroke-width="2.5"/>'
            f'<circle cx="{px}" cy="{py+30}" r="8" fill="url(#metal)" stroke="{EDGE}" stroke-width="2.5"/>'
            f'<circle cx="{px}" cy="{py}" r="5.5" fill="#ff8a3d" stroke="{EDGE}" stroke-width="2"/></g>')


def orbit_props(p):
    prop, s = p["prop"], p["step"]
    out = []
    if prop == "book":
        # a reading tablet with scrolling lines
        out.append(f'<g transform="rotate(-6 80 138)"><rect x="54" y="122" width="52" height="36" rx="5" fill="#1f2a3d" stroke="{EDGE}" stroke-width="2.5"/>'
                   f'<rect x="58" y="126" width="44" height="28" rx="2.5" fill="#0b1020"/>')
        for i in range(5):
            y = 129 + ((i * 6 - s * 2) % 26)
            w = [34, 28, 38, 22, 30][i]
            out.append(f'<rect x="62" y="{y}" width="{w}" height="2.4" rx="1.2" fill="{GLOW}" fill-opacity="0.75"/>')
        out.append('</g>')
    elif prop == "thought":
        for i, (x, y, r) in enumerate([(124, 40, 3.5), (132, 30, 5)][: min(s + 1, 2)]):
            out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e9f6ff" stroke="{EDGE}" stroke-width="2"/>')
        if s >= 2:
            out.append(f'<rect x="118" y="2" width="40" height="24" rx="12" fill="#e9f6ff" stroke="{EDGE}" stroke-width="2"/>')
            out.append(gear(138, 14, 7, s * 15))
    elif prop == "bulb":
        out.append(f'<g transform="translate(136,18)"><circle r="15" fill="url(#halo)"/>'
                   f'<circle r="9" fill="#fff59d" stroke="{EDGE}" stroke-width="2"/><rect x="-4" y="8" width="8" height="6" rx="1.5" fill="#9aa8b8" stroke="{EDGE}" stroke-width="1.5"/></g>')
    elif prop == "exclaim":
        out.append(f'<g transform="translate(134,{28-s*2})"><rect x="-3.5" y="-18" width="7" height="20" rx="3" fill="#ff5c7a" stroke="{EDGE}" stroke-width="2"/>'
                   f'<circle cx="0" cy="9" r="4" fill="#ff5c7a" stroke="{EDGE}" stroke-width="2"/></g>')
    elif prop == "confetti":
        out.append(confetti(s))
    elif prop == "zzz":
        for i in range(min(s + 1, 3)):
            x, y = 116 + i * 12, 44 - i * 13
            out.append(f'<text x="{x}" y="{y}" font-family="sans-serif" font-weight="bold" font-size="{12+i*3}" fill="#7aa7ff" stroke="{EDGE}" stroke-width="0.8">z</text>')
    elif prop == "sparkle":
        for i, (x, y) in enumerate([(22, 36), (140, 52), (130, 22)]):
            k = 1.0 if (s + i) % 2 == 0 else 0.6
            out.append(star(x, y, 7 * k, "#9ff3ff"))
    elif prop == "scan":
        y = 50 + (s % 6) * 8
        out.append(f'<rect x="42" y="{y}" width="76" height="3" rx="1.5" fill="{GLOW}" fill-opacity="0.55"/>')
    return "\n".join(out)


def gear(x, y, r, rot):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45 + rot)
        teeth.append(f'<rect x="{x-2}" y="{y-r-3}" width="4" height="5" fill="#7b8ba0" transform="rotate({i*45+rot} {x} {y})"/>')
    return "".join(teeth) + f'<circle cx="{x}" cy="{y}" r="{r}" fill="#9aa8b8" stroke="{EDGE}" stroke-width="1.5"/><circle cx="{x}" cy="{y}" r="2.5" fill="#e9f6ff"/>'


def orbit(p):
    dy, tilt, s = p["dy"], p["tilt"], p["step"]
    flame = 10 + (s % 3) * 3
    antenna = "url(#bulb)" if p["prop"] in ("thought", "exclaim", "bulb") else "url(#bulbBlue)"
    parts = [ORBIT_DEFS]
    parts.append(f'<g transform="translate(0,{dy}) rotate({tilt} 80 140)">')
    parts.append(f'<path d="M72,152 L88,152 L84,{152+flame} Q80,{156+flame} 76,{152+flame} Z" fill="url(#flame)"/>')
    if p["left"] > 60:
        parts.append(orbit_arm(-1, p["left"]))
    if p["right"] > 60:
        parts.append(orbit_arm(1, p["right"]))
    parts.append(f'<rect x="52" y="106" width="56" height="48" rx="22" fill="url(#metal)" stroke="{EDGE}" stroke-width="2.5"/>')
    parts.append(f'<path d="M60,116 Q66,110 76,110" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>')
    parts.append(f'<circle cx="80" cy="131" r="7" fill="#0b1020" stroke="{EDGE}" stroke-width="2"/>')
    parts.append(f'<circle cx="80" cy="131" r="4" fill="{GLOW}" fill-opacity="{0.5 + 0.5 * p["glow"]:.2f}"/>')
    parts.append(f'<rect x="72" y="98" width="16" height="10" rx="3" fill="#8e9cae" stroke="{EDGE}" stroke-width="2"/>')
    # antenna
    parts.append(f'<path d="M80,36 Q{80 + tilt * 0.3:.1f},26 80,18" fill="none" stroke="{EDGE}" stroke-width="3"/>')
    parts.append(f'<circle cx="80" cy="14" r="{6 + (1.5 if p["prop"] == "exclaim" else 0)}" fill="{antenna}" stroke="{EDGE}" stroke-width="2"/>')
    # ears and head
    for x in (26, 134):
        parts.append(f'<rect x="{x-6}" y="58" width="12" height="24" rx="5" fill="#ff8a3d" stroke="{EDGE}" stroke-width="2.5"/>')
    parts.append(f'<rect x="28" y="34" width="104" height="72" rx="26" fill="url(#metal)" stroke="{EDGE}" stroke-width="2.5"/>')
    parts.append(f'<rect x="38" y="44" width="84" height="52" rx="18" fill="url(#screen)" stroke="#1b2333" stroke-width="2"/>')
    parts.append('<path d="M46,58 Q48,48 60,48 L84,48" fill="none" stroke="#ffffff" stroke-opacity="0.18" stroke-width="4" stroke-linecap="round"/>')
    parts.append(orbit_eye(63, 68, p))
    parts.append(orbit_eye(97, 68, p))
    if p["brows"] == "raised":
        parts.append(f'<path d="M55,53 L71,51 M89,51 L105,53" stroke="{GLOW}" stroke-width="2.5" stroke-linecap="round"/>')
    elif p["brows"] == "think":
        parts.append(f'<path d="M55,55 L71,55 M89,50 L105,54" stroke="{GLOW}" stroke-width="2.5" stroke-linecap="round"/>')
    parts.append(orbit_mouth(p))
    if p["left"] <= 60:
        parts.append(orbit_arm(-1, p["left"]))
    if p["right"] <= 60:
        parts.append(orbit_arm(1, p["right"]))
    parts.append("</g>")
    parts.append(orbit_props(p))
    return svg("\n".join(parts))


# ---------------------------------------------------------------------------------------------------------
# The animations both characters share: lists of (pose, duration ms, extra frame values).

def animations(kind):
    bird = kind == "bird"
    rest = pose(mouth="smile") if not bird else pose()
    a = {}
    # Short, because the program plays it after every stop and it holds the queue while it lasts.
    a["RestPose"] = [(rest, 100, "")]
    a["Blink"] = [(pose(eyes="half"), 60, ""), (pose(eyes="closed"), 90, ""), (pose(eyes="half"), 60, "")]
    a["Greet"] = ([(pose(dy=-2, squash=0.97), 90, "sound=hello")]
                  + [(pose(dy=-8 if i % 2 == 0 else -3, eyes="happy", mouth="open", left=70 + 20 * (i % 2), right=70 + 20 * (i % 2),
                           prop="sparkle", step=i), 140, "") for i in range(6)]
                  + [(pose(eyes="happy", mouth="smile"), 240, "")])
    a["Wave"] = ([(pose(right=90, mouth="smile"), 120, "sound=swish")]
                 + [(pose(right=150 if i % 2 == 0 else 120, eyes="happy" if i > 1 else "open", mouth="smile", tilt=-3), 150, "")
                    for i in range(8)]
                 + [(pose(right=80, mouth="smile"), 150, "")])
    a["Read"] = ([(pose(left=35, right=35, look=(0, 1), prop="book", step=0), 250, "")]
                 + [(pose(left=35, right=35, look=((i % 3) - 1, 1), prop="book", step=i,
                          eyes="half" if i == 5 else "open"), 220, "sound=page" if i in (1, 5) else "")
                    for i in range(1, 9)]
                 + [(pose(left=35, right=35, look=(0, 1), prop="book", step=0), 250, "")])
    a["Think"] = ([(pose(look=(1, -1), brows="think", right=110, tilt=4, prop="thought", step=i), 260, "")
                   for i in range(5)]
                  + [(pose(look=(1, -1), brows="raised", eyes="wide", right=150, prop="bulb", mouth="round"), 420, "sound=idea"),
                     (pose(eyes="happy", mouth="smile", right=90), 260, "")])
    a["Explain"] = [(pose(left=80 + (i % 2) * 25, right=60 + ((i + 1) % 2) * 30, mouth=["small", "open", "round", "small"][i % 4],
                          tilt=(-3 if i % 2 else 3), brows="raised" if i in (2, 3) else None), 190, "")
                    for i in range(10)] + [(pose(mouth="smile"), 200, "")]
    a["Surprised"] = [(pose(eyes="wide", dy=-4, squash=1.03, mouth="round"), 80, "sound=pop"),
                      (pose(eyes="wide", dy=-14, mouth="round", left=120, right=120, brows="raised", prop="exclaim", step=0), 140, ""),
                      (pose(eyes="wide", dy=-16, mouth="round", left=130, right=130, brows="raised", prop="exclaim", step=1), 300, ""),
                      (pose(eyes="wide", dy=-6, mouth="round", left=90, right=90, brows="raised", prop="exclaim", step=2), 300, ""),
                      (pose(eyes="open", dy=0, mouth="small", brows="raised"), 400, "")]
    a["Congratulate"] = ([(pose(dy=-4, eyes="happy", mouth="open", left=100, right=100), 120, "sound=cheer")]
                         + [(pose(dy=-12 if i % 2 == 0 else -2, eyes="happy", mouth="open" if i % 2 == 0 else "smile",
                                  left=150 if i % 2 == 0 else 125, right=150 if i % 2 == 0 else 125, prop="confetti", step=i), 150,
                             "sound=tada" if i == 4 else "") for i in range(12)]
                         + [(pose(eyes="happy", mouth="smile"), 300, "")])
    smile = "smile"
    a["SpeakClosed"] = [(pose(mouth="closed"), 200, "")]
    a["SpeakSmall"] = [(pose(mouth="small"), 200, "")]
    a["SpeakOpen"] = [(pose(mouth="open"), 200, "")]
    a["SpeakRound"] = [(pose(mouth="round"), 200, "")]
    a["IdleLookAround"] = [(pose(look=(-1, 0), mouth=smile), 600, ""), (pose(look=(-1, 0), eyes="closed"), 90, ""),
                           (pose(look=(1, 0), mouth=smile), 700, ""), (pose(look=(1, -1), mouth=smile, tilt=-3), 500, ""),
                           (pose(look=(0, 0), mouth=smile), 200, "")]
    a["IdleStretch"] = [(pose(left=120, right=120, eyes="closed", mouth="round", dy=-4, squash=1.02), 400, "sound=yawn"),
                        (pose(left=160, right=160, eyes="closed", mouth="open", dy=-8, squash=1.04), 700, ""),
                        (pose(left=100, right=100, eyes="half", mouth="small", dy=-2), 300, ""),
                        (pose(eyes="open", mouth=smile), 200, "")]
    if bird:
        a["IdleHop"] = [(pose(squash=0.94, dy=3), 120, ""), (pose(dy=-16, left=80, right=80, eyes="happy"), 160, "sound=hop"),
                        (pose(dy=-20, left=90, right=90, eyes="happy"), 120, ""), (pose(squash=0.94, dy=3), 120, ""),
                        (pose(dy=-10, left=75, right=75, eyes="happy", tilt=5), 140, ""), (pose(dy=0), 200, "")]
        a["IdleSing"] = [(pose(eyes="closed", mouth="round" if i % 2 else "small", prop="note", step=i, tilt=(-3 if i % 2 else 3)), 240,
                          "sound=tweet" if i % 2 == 0 else "") for i in range(6)]
    else:
        a["IdleScan"] = [(pose(look=(-1, 0), prop="scan", step=i, tilt=-2 + i * 0.8), 150, "sound=beep" if i == 0 else "")
                         for i in range(6)] + [(pose(look=(1, 0), prop="scan", step=i), 150, "") for i in range(6)]
        a["IdleHover"] = [(pose(dy=round(-6 * math.sin(i * math.pi / 5)), step=i, glow=(i % 3) / 2, mouth=smile), 130, "")
                          for i in range(10)]
    a["IdleDoze"] = ([(pose(eyes="half", mouth=smile), 400, "")]
                     + [(pose(eyes="closed", mouth="small" if i % 2 else "closed", prop="zzz", step=i, tilt=3, dy=1), 450,
                         "") for i in range(4)]
                     + [(pose(eyes="wide", brows="raised"), 300, "sound=pop"), (pose(mouth=smile), 200, "")])
    if not bird:
        # The robot's rest face smiles; its frames keep the smile unless the pose says otherwise.
        for frames in a.values():
            for frame in frames:
                if frame[0]["mouth"] == "closed" and frame is not a["SpeakClosed"][0]:
                    frame[0]["mouth"] = "smile"
    return a


SOUNDS = {
    "bird": [("hello", 900, 1500, 120, 30), ("swish", 300, 900, 160, 18, "noise"), ("page", 400, 200, 90, 14, "noise"),
             ("idea", 700, 1400, 220, 28), ("pop", 300, 900, 70, 32), ("cheer", 600, 1200, 180, 28),
             ("tada", 900, 1800, 300, 26), ("yawn", 500, 250, 380, 18), ("hop", 500, 1100, 90, 24),
             ("tweet", 1800, 2600, 110, 22)],
    "robot": [("hello", 520, 1040, 160, 26), ("swish", 200, 800, 160, 16, "noise"), ("page", 1200, 1200, 40, 16),
              ("idea", 880, 1760, 200, 24), ("pop", 600, 1200, 60, 30), ("cheer", 440, 880, 180, 26),
              ("tada", 660, 1320, 300, 24), ("yawn", 300, 150, 380, 18), ("beep", 1320, 1320, 80, 20)],
}


# How each kind of character sounds: Pip a bright, quick voice; Orbit a low, even, synthetic one.
VOICES = {
    "bird": "voice name=en-us variant=f2 pitch=80 range=80 rate=190",
    "robot": "voice name=en variant=klatt2 pitch=30 range=8 rate=150",
}


def write(path, name, draw, kind, comment):
    lines = ["ombrel-character 1", f"# {comment}", "# Drawn by scripts/make-characters.py; edit that script, not this file.",
             f"name {name}", f"size {W} {H}", VOICES[kind]]
    for sound in SOUNDS[kind]:
        lines.append("sound " + " ".join(str(x) for x in sound))
    for anim, frames in animations(kind).items():
        lines.append("")
        lines.append(f"animation {anim}")
        for i, (p, ms, extra) in enumerate(frames):
            values = [f"frame {ms}"]
            if i == len(frames) - 1:
                values.append("next=rest")
            if extra:
                values.append(extra)
            lines.append(" ".join(values))
            lines.append(draw(p))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "data", "characters")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "Pip.ACS"), "Pip", pip, "bird", "Pip, a round little songbird.")
    write(os.path.join(out, "Orbit.ACS"), "Orbit", orbit, "robot", "Orbit, a small hovering robot.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
