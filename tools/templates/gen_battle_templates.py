#!/usr/bin/env python3
"""Writes the battle's templates under assets/Vexmar/Prefabs/: a top for every Torqa of the sample
tables (Torqa/), the clash and crack effects (Fx/), the trails and their menu previews (Trail/),
the companion robots (Vovozuv/), the three arenas (Arena/), the battle manager's object with its
skill manager and vibration (Battle/GameplayManager) and the battle stage of the 3D view with its
camera, arenas, effects, target point and markers (Battle/BattleStage; the 3D view that holds it
is gen_torqa_templates.py's). Run it from the repository root after changing it (or the sample tables) and
commit the JSON."""
import json
import math
import os

from generated_json import write_json

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
PREFABS = os.path.join(ROOT, "assets", "Vexmar", "Prefabs")
DB = os.path.join(ROOT, "assets", "Vexmar", "DB")
GENERATED_BY = "tools/templates/gen_battle_templates.py"

# The solid contact volume of every top; skills shrink it and put these values back.
CAPSULE = {"radius": 0.35, "height": 0.5, "center": [0, 0.25, 0]}
# The floor's surface lies this far below a top's origin, so the capsule rests on it.
FLOOR_TOP = -0.1

FAMILY_COLOURS = ["#4FC3F7FF", "#FF7043FF", "#B3E5FCFF", "#81C784FF", "#FFD54FFF", "#BA68C8FF", "#90A4AEFF",
                  "#F06292FF", "#4DB6ACFF", "#A1887FFF", "#E57373FF", "#7986CBFF", "#DCE775FF"]
RANK_COLOURS = {1: "#B87333FF", 2: "#C8CCD4FF", 3: "#FFC83CFF"}


def rgba(hex_colour):
    """A material colour: "#RRGGBBAA" as four numbers from 0 to 1."""
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in range(0, 8, 2)]


def material(hex_colour):
    return {"material": {"color": rgba(hex_colour)}}


def rows(table):
    with open(os.path.join(DB, table + ".json"), encoding="utf-8") as f:
        return json.load(f)["c"]


def particles(lifetime, speed, size, colour, rate, loop=True, duration=1.0, count=200):
    return {"duration": duration, "loop": loop, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
            "startColor": colour, "emissionRate": rate, "maxParticles": count}


# ---- tops

TORQA_STYLES = {
    "styleSheet": 1,
    "styles": {
        # The battle top on the root: its parts, its dynamic body (the enemy's becomes kinematic
        # when it is activated), the solid capsule, the trigger volume that hears contacts, and
        # the agent (switched on for enemies).
        "torqa": {
            "Torqa": {"model": "", "agent": "", "rigidBody": "", "colliderTorqa": "", "torqaMaterial": "Model/Body",
                      "battleFx": "Aura"},
            "TorqaModel": {"model": "Model"},
            "Rigidbody": {"mass": 10, "drag": 4, "angularDrag": 0.05, "constraints": 4 | 112,
                          "collisionDetectionMode": 1},
            "CapsuleCollider": dict(CAPSULE, friction=0.2, bounciness=0.6),
            "SphereCollider": {"isTrigger": True, "radius": 0.45, "center": [0, 0.4, 0]},
            "NavMeshAgent": {"enabled": False, "speed": 8, "acceleration": 8, "angularSpeed": 360, "radius": 0.35,
                             "height": 0.6, "stoppingDistance": 0, "baseOffset": -FLOOR_TOP, "updateRotation": False},
        },
        "torqaBody": {"MeshFilter": {"mesh": "top"}, "MeshRenderer": material("#FFFFFFFF")},
        "torqaAura": {"ParticleSystem": particles(0.6, 0.6, 0.12, "#FFFFFF80", 12)},
    },
}


def torqa(row, family_index):
    colour = FAMILY_COLOURS[family_index % len(FAMILY_COLOURS)]
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/Torqa/TorqaStyles"],
        "root": {
            "name": row["id"], "tag": "torqa", "transform": {}, "style": "torqa",
            "children": [
                {"name": "Model", "transform": {"position": [0, FLOOR_TOP, 0], "scale": 0.7},
                 "children": [
                     {"name": "Body", "style": "torqaBody", "transform": {},
                      "MeshRenderer": material(colour)},
                 ]},
                # The aura tells the rank.
                {"name": "Aura", "style": "torqaAura", "transform": {"position": [0, 0.1, 0]},
                 "ParticleSystem": {"startColor": RANK_COLOURS.get(row.get("rk", 1), "#FFFFFFFF")[:7] + "A0"}},
            ],
        },
    }


# ---- effects

def effect(name, systems):
    return {"template": 1, "root": {"name": name, "transform": {}, "ParticleSystem": systems}}


EFFECTS = {
    # A top struck another or a wall: a short burst.
    "FXClashNormal": particles(0.3, 4, 0.25, "#FFE27AFF", 80, loop=False, duration=0.2, count=20),
    # The sparks that follow the player's top during a lasting clash.
    "FXClashLoop": particles(0.25, 2.5, 0.18, "#FFB347FF", 40),
    # The first crack: smoke under a top at half health.
    "FXClashLow": particles(0.8, 0.4, 0.25, "#8A8A8ACC", 10),
    # The second crack: red sparks at 30 % health.
    "VX998": particles(0.4, 1.2, 0.12, "#FF4A3AFF", 25),
    # A confirmed basic attack: a white flash on the attacker, removed after 1 s.
    "FXBasicATK": particles(0.25, 3, 0.2, "#FFFFFFFF", 120, loop=False, duration=0.15, count=20),
}

# The skill effect object that every skill result places on the acting top.
PARTICLE_SKILL = {
    "template": 1,
    "root": {"name": "ParticleSkill", "transform": {}, "ParticleSkill": {},
             "ParticleSystem": particles(0.5, 1.5, 0.2, "#B388FFFF", 30)},
}


# ---- trails

TRAIL_COLOURS = {"FXTrailHero": "#4FC3F7FF", "FXTrailEnemy": "#FF5252FF"}
TRAIL_HEADER_COLOURS = ["#FFF176FF", "#69F0AEFF", "#B388FFFF"]


def trail(name, colour):
    return {
        "template": 1,
        "root": {
            "name": name, "transform": {}, "Trail": {"particle": ["Particles"]},
            "children": [{"name": "Particles", "transform": {"position": [0, 0.15, 0]},
                          "ParticleSystem": particles(0.1, 0.15, 0.22, colour, 40)}],
        },
    }


def trail_preview(name, colour):
    return {"template": 1,
            "root": {"name": name + "_p", "transform": {}, "ParticleSystem": particles(1.2, 0.5, 0.2, colour, 25)}}


# ---- companions

COMPANION_COLOURS = ["#80DEEAFF", "#FFE082FF", "#A5D6A7FF", "#EF9A9AFF"]


def companion(header_id, colour):
    return {
        "template": 1,
        "root": {
            "name": header_id, "transform": {},
            "Vovozuv": {"speed": 1, "animatorTorqa": "", "fxVovozuv": "Trail"},
            # The cast plays once and goes back to idling.
            "Animator": {"states": [{"name": "Idle", "loop": True, "length": 1},
                                    {"name": "ClipVovozuvSkill", "length": 0.5, "next": "Idle"}],
                         "defaultState": "Idle"},
            "children": [
                # The particle lifetime follows the companion's level (none at level 1).
                {"name": "Trail", "transform": {"position": [0, 0, -0.15]},
                 "ParticleSystem": particles(0, 0.2, 0.08, colour, 15)},
                {"name": "Body", "transform": {"scale": 0.3}, "MeshFilter": {"mesh": "sphere"},
                 "MeshRenderer": material(colour)},
                {"name": "Eye", "transform": {"position": [0, 0.04, 0.13], "scale": 0.1}, "MeshFilter": {"mesh": "sphere"},
                 "MeshRenderer": material("#263238FF")},
            ],
        },
    }


# ---- arenas

INNER_RADIUS = 6.5   # the wall ring tagged "w"
OUTER_RADIUS = 8.0   # the outer wall that puts an escaped top back at the centre
SEGMENTS = 24
WALL_HEIGHT = 1.0


def ring(name, radius, thickness, height, colour, extra, overlap=1.06):
    """`SEGMENTS` boxes standing round the centre, their inner faces at `radius`."""
    length = 2 * math.pi * (radius + thickness) / SEGMENTS * overlap
    centre = radius + thickness / 2
    segments = []
    for i in range(SEGMENTS):
        angle = 360.0 * i / SEGMENTS
        a = math.radians(angle)
        segment = {"name": name, "transform": {
            "position": [round(centre * math.cos(a), 4), round(FLOOR_TOP + height / 2, 4), round(centre * math.sin(a), 4)],
            "rotation": [0, round(90 - angle, 4), 0], "scale": [round(length, 4), height, thickness]},
            "BoxCollider": {"friction": 0.2, "bounciness": 0.5},
            "MeshFilter": {"mesh": "box"}, "MeshRenderer": material(colour)}
        segment.update(extra)
        segments.append(segment)
    return segments


ARENAS = [
    # (name, floor, wall, outer wall, decoration)
    ("Stadium", "#7A8A99FF", "#3C78D8FF", "#2B3A4AFF", "#D8DEE6FF"),
    ("GhoulPalace", "#5A4B73FF", "#8E44ADFF", "#241C30FF", "#6DDB9BFF"),
    ("AncientColoseum", "#B39D78FF", "#C0864AFF", "#5C4A33FF", "#E8D9B5FF"),
]


def arena(name, floor, wall, outer, decor):
    side = 2 * OUTER_RADIUS + 1.0
    diameter = 2 * OUTER_RADIUS + 0.8
    pillars = []
    for i in range(8):
        a = math.radians(45 * i + 22.5)
        r = OUTER_RADIUS + 1.2
        pillars.append({"name": "Pillar", "transform": {
            "position": [round(r * math.cos(a), 4), 0.9, round(r * math.sin(a), 4)], "scale": [0.5, 1, 0.5]},
            "MeshFilter": {"mesh": "cylinder"}, "MeshRenderer": material(decor)})
    return {
        "template": 1,
        "root": {
            "name": name, "transform": {},
            "children": [
                # The walkable floor: a box whose top is the floor's surface.
                {"name": "Floor", "transform": {"position": [0, FLOOR_TOP - 0.5, 0], "scale": [side, 1, side]},
                 "BoxCollider": {"friction": 0.3}},
                {"name": "Ground", "transform": {"position": [0, FLOOR_TOP - 0.5, 0], "scale": [diameter, 0.5, diameter]},
                 "MeshFilter": {"mesh": "cylinder"}, "MeshRenderer": material(floor)},
                {"name": "Walls", "transform": {}, "children": ring("Wall", INNER_RADIUS, 0.4, WALL_HEIGHT, wall, {"tag": "w"})},
                {"name": "OuterWall", "transform": {},
                 "children": ring("Barrier", OUTER_RADIUS, 0.4, WALL_HEIGHT + 0.3, outer, {"ExternalWallColider": {}})},
                {"name": "Decor", "transform": {}, "children": pillars},
            ],
        },
    }


# ---- the battle stage of the 3D view

# The 3D view stands this far above the arena it shows: its camera views and stages are placed
# relative to it, and the arena (with the tops) lies at the world's origin.
VIEW_HEIGHT = 1000.0
# The camera's parent. Its three views (positions local to it, in MainCamera) look at a point a
# little in front of it; set back by this much, each frames the whole ring with both tops.
CAMERA_RIG_Z = -1.2
WRECK_COLOURS = [("#9A9A9AB0", "#FF7A2AFF"), ("#7E6A9AB0", "#6DFFB0FF"), ("#B0A080B0", "#FFB03AFF")]


def wreck(name, colour, rate, speed):
    """A stage of an arena's destruction: smoke and debris rising from the ring, hidden at first."""
    systems = []
    for i in range(6):
        a = math.radians(60 * i + 15)
        systems.append({"name": "Part", "transform": {
            "position": [round(5.5 * math.cos(a), 4), 0.2, round(5.5 * math.sin(a), 4)]},
            "ParticleSystem": particles(1.4, speed, 0.35, colour, rate)})
    return {"name": name, "active": False, "transform": {}, "children": systems}


def battle_stage():
    """The battle's part of the 3D view, local to the view: the camera on its rig, the arenas one
    view height below, the centre point, the top-destroyed effect, the target point on its
    follower and the two markers."""
    below = [0, -VIEW_HEIGHT, 0]
    arenas = []
    for i, spec in enumerate(ARENAS):
        smoke, fire = WRECK_COLOURS[i]
        arenas.append({"template": "Vexmar/Prefabs/Arena/" + spec[0], "name": spec[0], "active": i == 0,
                       "transform": {"position": below},
                       "children": [wreck("Wreck1", smoke, 8, 0.8), wreck("Wreck2", fire, 14, 1.6)]})
    marker = {"transform": {"scale": [0.25, 0.25, 0.25]}, "active": False, "MeshFilter": {"mesh": "cone"}}
    return {
        "template": 1,
        "root": {
            "name": "BattleStage", "transform": {},
            "children": [
                {"name": "CameraRig", "transform": {"position": [0, 0, CAMERA_RIG_Z]}, "children": [
                    {"name": "MainCamera", "tag": "MainCamera",
                     "transform": {"position": [0, -980, -15.4], "rotation": [50, 0, 0]},
                     "Camera": {"fieldOfView": 36, "nearClipPlane": 0.3, "farClipPlane": 200,
                                "backgroundColor": [0.06, 0.07, 0.1, 1]},
                     "MainCamera": {"cam": "CameraRig/MainCamera", "anim": "CameraRig/MainCamera"},
                     # No curves drive the camera; the shake is its state and timing.
                     "Animator": {"states": [{"name": "Idle", "loop": True},
                                             {"name": "CameraCollide", "length": 0.3, "next": "Idle"}]}},
                ]},
                {"name": "Sun", "transform": {"position": [0, -VIEW_HEIGHT + 12, -6], "rotation": [55, -30, 0]},
                 "Light": {"intensity": 0.85}},
                {"name": "Arenas", "transform": {}, "children": arenas},
                {"name": "Center", "transform": {"position": below}},
                {"name": "DeathFx", "active": False, "transform": {"position": below},
                 "ParticleSystem": particles(0.9, 3.5, 0.4, "#FF5A2AFF", 60, duration=1.2)},
                {"name": "TargetFollower", "transform": {"position": [0, -VIEW_HEIGHT, -4]}, "children": [
                    {"name": "TargetTorqaPosition", "transform": {"position": [0, 0, 2.5]}}]},
                dict(marker, name="IndicatorPlayer", MeshRenderer=material("#4FC3F7FF")),
                dict(marker, name="IndicatorEnemy", MeshRenderer=material("#FF5252FF")),
            ],
        },
    }


GAMEPLAY_MANAGER = {
    "template": 1,
    "root": {
        "name": "GameplayManager", "transform": {},
        "GameplayManager": {"skillManager": "SkillManager", "vibrateController": "VibrateController"},
        "children": [
            {"name": "SkillManager", "transform": {}, "SkillManager": {}},
            {"name": "VibrateController", "transform": {}, "VibrateController": {}},
        ],
    },
}


def write(folder, name, data):
    write_json(os.path.join(PREFABS, folder, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    families = [h["id"] for h in rows("torqa_headers")]
    write("Torqa", "TorqaStyles", TORQA_STYLES)
    for row in rows("torqa_details"):
        family = families.index(row["h"]) if row.get("h") in families else 0
        write("Torqa", row["id"], torqa(row, family))
    for name, systems in EFFECTS.items():
        write("Fx", name, effect(name, systems))
    write("Fx", "ParticleSkill", PARTICLE_SKILL)
    trails = dict(TRAIL_COLOURS)
    for n, header in enumerate(rows("trail_headers")):
        trails[header["id"]] = TRAIL_HEADER_COLOURS[n % len(TRAIL_HEADER_COLOURS)]
    for name, colour in trails.items():
        write("Trail", name, trail(name, colour))
        write("Trail", name + "_p", trail_preview(name, colour))
    for n, header in enumerate(rows("vovozuv_headers")):
        write("Vovozuv", header["id"], companion(header["id"], COMPANION_COLOURS[n % len(COMPANION_COLOURS)]))
    for spec in ARENAS:
        write("Arena", spec[0], arena(*spec))
    write("Battle", "BattleStage", battle_stage())
    write("Battle", "GameplayManager", GAMEPLAY_MANAGER)
