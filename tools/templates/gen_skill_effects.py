#!/usr/bin/env python3
"""Writes the skill effects under assets/Vexmar/Prefabs/Fx/: one template for every effect id that a
skill of the sample tables lists (its look and parts follow the effect's kind and phase in the
effect table), on the shared styles of Fx/SkillFxStyles. Effects that can hit carry a trigger
collider on a kinematic body without gravity; the skill effect object adds their hit volume.
End-phase effects placed on the opponent or in the arena have no owner that removes them, so they
carry their own lifetime limit. The wall hit (VX042) is made by hand. Run it from the repository
root after changing it (or the sample tables) and commit the JSON."""
import json
import os

from generated_json import write_json

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
FX = os.path.join(ROOT, "assets", "Vexmar", "Prefabs", "Fx")
DB = os.path.join(ROOT, "assets", "Vexmar", "DB")
GENERATED_BY = "tools/templates/gen_skill_effects.py"
STYLES = "Vexmar/Prefabs/Fx/SkillFxStyles"
HAND_MADE = {"VX042"}

CASTER, OPPONENT, CLASH, ENVIRONMENT = 1, 2, 3, 4
START, END = 1, 2
KIND_COLOURS = {CASTER: "#A040FFFF", OPPONENT: "#FF6E6EFF", CLASH: "#FFE27AFF", ENVIRONMENT: "#9CFF8AFF"}
# Seconds an unowned end-phase effect stays.
END_LIFETIME = 2

STYLE_SHEET = {
    "styleSheet": 1,
    "styles": {
        # Every effect's particles; the kinds override colour and motion.
        "fxParticles": {"ParticleSystem": {"duration": 1.0, "loop": True, "startLifetime": 0.5, "startSpeed": 1.5,
                                           "startSize": 0.25, "emissionRate": 40, "maxParticles": 200}},
        # A part that can hit: a trigger on a kinematic body, so it meets the tops and the walls.
        # It stays clear of the floor: the floor would take the throttle's turns like a wall.
        "fxHitBody": {"Rigidbody": {"isKinematic": True, "useGravity": False},
                      "SphereCollider": {"isTrigger": True, "radius": 0.45, "center": [0, 0.5, 0]}},
        # Homing on the target through the arena's navigation mesh.
        "fxHoming": {"NavMeshAgent": {"speed": 4, "acceleration": 12, "angularSpeed": 360, "radius": 0.2,
                                      "height": 0.5, "stoppingDistance": 0, "baseOffset": 0.1,
                                      "updateRotation": False},
                     "ParticleNavMeshAgent": {"agent": ""}, "ParticleCollideAgent": {}},
        "fxLifetime": {"AutoDestroyParticle": {"timer": END_LIFETIME}},
    },
}


def rows(table):
    with open(os.path.join(DB, table + ".json"), encoding="utf-8") as f:
        return json.load(f)["c"]


def particles(colour, **overrides):
    values = {"startColor": colour}
    values.update(overrides)
    return values


def hit_part(name, position, extra):
    """A moving child with its own trigger body that hands its contacts to the hit volume."""
    part = {"name": name, "transform": {"position": position}, "style": "fxHitBody",
            "SphereCollider": {"radius": 0.3, "center": [0, 0.2, 0]}, "MoveColliderSkill": {},
            "ParticleSystem": particles("#FFFFFFC0", startLifetime=0.3, startSpeed=0.6, startSize=0.2)}
    part.update(extra)
    return part


def caster(n, phase, colour):
    root = {"style": ["fxParticles", "fxHitBody"], "ParticleSystem": particles(colour)}
    children = []
    variant = n % 3 if phase == START else 3
    if variant == 0:
        # A spinning aura whose ring pulses outward once.
        root["AnimateParticle"] = {"isRotate": True, "speed": 1.0}
        root["ColliderSize"] = {"theCollider": "Ring"}
        children.append({"name": "Ring", "transform": {"position": [0, 0.7, 0]}, "BoxCollider": {"isTrigger": True, "size": [0.2, 0.4, 0.4]}})
    elif variant == 1:
        # A blade thrown out and back for the whole skill.
        root["AnimateParticle"] = {"isBoomerang": True, "child": "Blade", "targetDestination": 2.0, "speed": 0.4}
        children.append(hit_part("Blade", [0, 0.3, 0], {}))
    elif variant == 2:
        # A shock wave: the trigger sphere grows to its full reach; the effect goes after the hit.
        root["AnimateParticle"] = {"isEnlargeRadius": True, "theCollider": "", "targetEnlarged": 0.75, "speed": 0.01}
        root["SphereCollider"] = {"center": [0, 0.7, 0]}
        root["DestroyParticleCollision"] = {"afterCollide": 1}
    else:
        # The closing burst: a shell that swells in two axes.
        root["AnimateParticle"] = {"isEnlarged": True, "colliderFx": "Shell"}
        children.append({"name": "Shell", "transform": {},
                         "ParticleSystem": particles(colour, startSpeed=0.4, startSize=0.35, emissionRate=20)})
    return root, children


def opponent(n, phase, colour):
    root = {"style": "fxParticles" if phase == START else ["fxParticles", "fxLifetime"],
            "ParticleSystem": particles(colour, startSpeed=0.8, startSize=0.3)}
    return root, []


def clash(n, phase, colour):
    root = {"style": "fxParticles" if phase == START else ["fxParticles", "fxLifetime"],
            "ParticleSystem": particles(colour, loop=False, duration=0.3, startLifetime=0.3, startSpeed=4,
                                        emissionRate=80, maxParticles=30)}
    return root, []


def environment(n, phase, colour):
    if phase == END:
        return {"style": ["fxParticles", "fxLifetime"], "ParticleSystem": particles(colour, startSpeed=2.5)}, []
    root = {"style": ["fxParticles", "fxHitBody"], "ParticleSystem": particles(colour, startSpeed=2.0)}
    children = []
    if n % 2:
        # A seeker that homes on the target; its spray reports the tops it reaches.
        root["style"] = ["fxParticles", "fxHitBody", "fxHoming"]
        children.append({"name": "Spray", "transform": {"position": [0, 0.3, 0]}, "CollisionParticle": {},
                         "ParticleSystem": particles(colour, collides=True, startLifetime=0.4, startSpeed=3,
                                                     startSize=0.15)})
    else:
        # A wave pushed forward once that goes out before the skill ends. The wave switches
        # itself off, not the effect: a switched-off effect would stop its own removal.
        children.append(hit_part("Wave", [0, 0.3, 0], {
            "AnimateParticle": {"isMoveCollider": True, "child": "Wave", "targetDestination": 3.0, "speed": 0.6,
                                "disableAfterAnimate": True, "disableTimer": 1.5}}))
    return root, children


KINDS = {CASTER: caster, OPPONENT: opponent, CLASH: clash, ENVIRONMENT: environment}


def skill_effect(row, n):
    """`n` counts the effects of the same kind and phase, so that their variants take turns."""
    kind, phase = row["t"], row["p"]
    root, children = KINDS[kind](n, phase, KIND_COLOURS[kind])
    body = {"name": row["id"], "transform": {}}
    body.update(root)
    if children:
        body["children"] = children
    return {"template": 1, "include": [STYLES], "root": body}


def listed_effects():
    listed = []
    for skill in rows("skill_headers"):
        for vfx_id in filter(None, skill.get("s", "").split(",")):
            if vfx_id not in listed:
                listed.append(vfx_id)
    return listed


if __name__ == "__main__":
    write_json(os.path.join(FX, "SkillFxStyles.json"), STYLE_SHEET, GENERATED_BY)
    effects = {row["id"]: row for row in rows("vfxs")}
    turns = {}
    for vfx_id in listed_effects():
        if vfx_id in HAND_MADE or vfx_id not in effects:
            continue
        row = effects[vfx_id]
        n = turns.get((row["t"], row["p"]), 0)
        turns[(row["t"], row["p"])] = n + 1
        write_json(os.path.join(FX, vfx_id + ".json"), skill_effect(row, n), GENERATED_BY)
