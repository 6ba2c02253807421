#!/usr/bin/env python3
"""Writes the arena's templates under assets/Rondix/Prefabs/ (tops, arenas, obstacle sets, weather,
the ring, power-ups and every effect, the name canvas and every screen with its row templates), the arena's sprites in assets/sprites/manifest.json, the list
of its sound clips (assets/Rondix/Audio/clips.json) and its reminder texts. Rerun it from the
repository root after changing it and commit what it writes."""
import json
import math
import os

from generated_json import write_json

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(REPO, "assets")
PREFABS = os.path.join(ASSETS, "Rondix", "Prefabs")
GENERATED_BY = "tools/templates/gen_rondix_templates.py"

FAMILY_COUNT = 17
# One colour per top family (GH001 ...), for the tops and their effects.
FAMILY_COLOURS = [
    "#FF6A3D", "#3DA5FF", "#B8F2E6", "#9C7A54", "#FFE14D", "#A8E6FF", "#5BD16B", "#FF9E3D", "#FF5A5A",
    "#8C8CA8", "#5B4B8A", "#E08CFF", "#3E8E41", "#FFD1F0", "#7FD1C4", "#C9A227", "#F2F2F2",
]
SKIN_COUNT = 15
RANK_ICONS = 7
ARENAS = 5
OBSTACLE_SETS = 3
WEATHERS = {1: ("Clear", "#FFF6C8", 4, 0.2), 2: ("Rain", "#9FC7FF", 80, 0.08),
            3: ("Storm", "#C3B8FF", 120, 0.1), 4: ("Fog", "#D8DCE0", 12, 1.5)}


def write(path, data):
    write_json(os.path.join(ASSETS, path + ".json"), data, GENERATED_BY)


def template(root, include=None):
    t = {"template": 1}
    if include:
        t["include"] = include
    t["root"] = root
    return t


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


def torqa_id(n):
    return "GD%03d" % n


def family_tops():
    """(family id, Kilo id, Giga id) of every family."""
    return [("GH%03d" % (k + 1), torqa_id(3 * k + 1), torqa_id(3 * k + 3)) for k in range(FAMILY_COUNT)]


# --- scene content --------------------------------------------------------------------------------

def top(tid, colour, giga):
    scale = 1.15 if giga else 1.0
    model = {"name": "Model", "transform": {"scale": [1.6 * scale, 1.0 * scale, 1.6 * scale]},
             "MeshFilter": {"mesh": "top"}, "MeshRenderer": {"material": {"color": rgba(colour)}}}
    if giga:
        model["children"] = [{"name": "Crown", "transform": {"position": [0, 0.55, 0], "scale": [0.5, 0.2, 0.5]},
                              "MeshFilter": {"mesh": "cylinder"},
                              "MeshRenderer": {"material": {"color": rgba("#FFC94D")}}}]
    # The skin layer is the second child; the player's top shows it for a skin other than DEFAULT.
    skin = {"name": "Skin", "active": False,
            "transform": {"scale": [1.62 * scale, 1.02 * scale, 1.62 * scale]},
            "MeshFilter": {"mesh": "top"}, "MeshRenderer": {"material": {"texture": "custom_00"}}}
    # Frictionless on a frictionless floor: under the arena's gravity of 400 any friction would
    # hold a top still. Drag 10 gives a top pushed by its speed of 30 a top speed of 3 m/s, about
    # what the joystick gives the player's top; bounciness 0.6 lets clashing tops part.
    return template({
        "name": tid, "tag": "torqa", "transform": {},
        "Rigidbody": {"mass": 1, "drag": 10, "angularDrag": 0.5, "useGravity": True,
                      "collisionDetectionMode": "CONTINUOUS"},
        "SphereCollider": {"radius": round(0.8 * scale, 3), "bounciness": 0.6, "friction": 0},
        "Torqa_Rondix": {"torqaType": "Player", "id": tid},
        "children": [model, skin],
    })


def arena(n):
    floor_colours = ["#5E6B7A", "#7A5E4E", "#4E6B5A", "#6B4E6E", "#4E5E7A"]
    rim = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        rim.append({"name": "Rim", "transform": {"position": [round(21 * math.cos(a), 3), 0.3, round(21 * math.sin(a), 3)],
                                                  "rotation": [0, round(-math.degrees(a), 2), 0],
                                                  "scale": [0.8, 0.8, 5.6]},
                    "MeshFilter": {"mesh": "box"},
                    "MeshRenderer": {"material": {"color": rgba("#2B2F36")}}})
    return template({
        "name": "AR%03d" % n, "transform": {},
        "Arena": {"mesh": "Floor"},
        "children": [{"name": "Floor", "transform": {"position": [0, -0.25, 0], "scale": [42, 0.5, 42]},
                      "MeshFilter": {"mesh": "cylinder"},
                      "MeshRenderer": {"material": {"color": rgba(floor_colours[(n - 1) % 5])}},
                      "BoxCollider": {"friction": 0}}] + rim,
    })


def obstacle_set(n):
    name = "Obstacle_%03d" % n
    pillars = []
    count = 2 + n
    for i in range(count):
        a = 2 * math.pi * (i + 0.5 * n) / count
        r = 7 + 2 * (i % 2)
        pillars.append({"name": "Pillar", "transform": {"position": [round(r * math.cos(a), 3), 0.75, round(r * math.sin(a), 3)],
                                                         "scale": [1.5, 1.5, 1.5]},
                        "MeshFilter": {"mesh": "box" if n != 2 else "cylinder"},
                        "MeshRenderer": {"material": {"color": rgba("#8A8F99")}},
                        "BoxCollider": {"bounciness": 0.8, "friction": 0}})
    return template({
        "name": name, "transform": {},
        # The match plays the set's "_spawn" state when it shows the set.
        "Animator": {"states": [{"name": name + "_spawn", "length": 1.0}]},
        "children": pillars,
    })


def particles(colour, lifetime, speed, size, rate, loop, duration=1.0, max_particles=60):
    return {"duration": duration, "loop": loop, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
            "startColor": colour, "emissionRate": rate, "maxParticles": max_particles}


def burst(name, colour, child=True, size=0.4):
    root = {"name": name, "transform": {},
            "ParticleSystem": particles(colour, 0.5, 4, size, 80, False, 0.25, 40),
            "AutoDestroyParticleRondix": {}}
    if child:
        root["children"] = [{"name": "Sparks", "transform": {},
                             "ParticleSystem": particles("#FFFFFFFF", 0.3, 7, 0.15, 60, False, 0.2, 20)}]
    return template(root)


def weather(n):
    name, colour, rate, size = WEATHERS[n]
    return template({"name": "VFX_WEATHER_%03d" % n, "transform": {"position": [0, 12, 0]},
                     "ParticleSystem": particles(colour + "C0", 2.5, 6 if n in (2, 3) else 0.5, size,
                                                 rate, True, 5.0, 300)})


# The ring's scale across over the seconds of its "DeathRing" state: whole for 10 s, then four
# shrinks with pauses between them, and a last one that leaves no room for any top.
RING_RADIUS = 19
RING_SCHEDULE = [(10, 1.0), (20, 0.75), (30, 0.75), (40, 0.5), (50, 0.5), (60, 0.3), (68, 0.3), (78, 0.1),
                 (85, 0.1), (90, 0.05)]


def ring_events():
    """A three-second countdown before each shrink, its end as the shrink starts, and the end of
    the shrinking with the last point."""
    events = []
    for (t, scale), (_, following) in zip(RING_SCHEDULE, RING_SCHEDULE[1:]):
        if following >= scale:
            continue
        events += [{"time": t - 3 + k, "function": "ShowWillShrink", "argument": str(3 - k)} for k in range(3)]
        events.append({"time": t, "function": "DisableWillShrink"})
    events.append({"time": RING_SCHEDULE[-1][0], "function": "ShowEndGame"})
    return events


def death_ring():
    bounds = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        bounds.append({"name": "Bound", "tag": "Bound",
                       "transform": {"position": [round(RING_RADIUS * math.cos(a), 3), 0.5, round(RING_RADIUS * math.sin(a), 3)],
                                     "rotation": [0, round(-math.degrees(a), 2), 0], "scale": [0.6, 1.2, 5.2]},
                       "BoxCollider": {"friction": 0},
                       "MeshFilter": {"mesh": "box"},
                       "MeshRenderer": {"material": {"color": rgba("#FF3B3B", 0.8)}}})
    # A kinematic body of 24 overlapping segments (every one tagged "Bound"); the ring's own
    # schedule scales it across while its animator plays "DeathRing", whose events drive the
    # HUD's countdown.
    return template({
        "name": "VFX_DEATHRING", "transform": {},
        "Rigidbody": {"isKinematic": True, "useGravity": False},
        "DeathRing": {"shrinkSchedule": [{"time": t, "scale": v} for t, v in RING_SCHEDULE]},
        "Animator": {"states": [{"name": "Idle", "loop": True},
                                {"name": "DeathRing", "length": RING_SCHEDULE[-1][0], "events": ring_events()}]},
        "children": bounds,
    })


def power_up(n):
    kinds = {1: ("SPEED", 1.5, "#4DD2FF", "cone"), 2: ("SIZE", 0.3, "#FFB84D", "sphere")}
    kind, value, colour, mesh = kinds[n]
    name = "POWERUP_%03d" % n
    return template({
        "name": name, "tag": "PowerUp", "transform": {},
        "SphereCollider": {"radius": 1.0, "isTrigger": True},
        "PowerUp": {"type": kind, "value": value, "time": 10},
        "children": [{"name": "Model", "transform": {"scale": [0.9, 0.9, 0.9]}, "MeshFilter": {"mesh": mesh},
                      "MeshRenderer": {"material": {"color": rgba(colour)}}},
                     {"name": "Glow", "transform": {},
                      "ParticleSystem": particles(colour + "A0", 1.0, 0.6, 0.3, 8, True, 2.0, 12)}],
    })


def torqa_canvas():
    return template({
        "name": "TorqaCanvas", "rect": {"size": [240, 48]},
        "TorqaCanvas": {"labelPlayerName": "Name", "height": 1.7},
        "children": [{"name": "Name", "rect": {"anchor": "stretch"},
                      "Text": {"text": "Player", "fontSize": 26, "fontStyle": "BOLD", "alignment": "MIDDLE_CENTER",
                               "supportRichText": False, "horizontalOverflow": "OVERFLOW"}}],
    })


# --- screens --------------------------------------------------------------------------------------

STYLES = "Rondix/Prefabs/UI/RondixStyles"
STYLE_SHEET = {
    "styleSheet": 1,
    "styles": {
        "screen": {"rect": {"anchor": "stretch"}},
        "backdrop": {"rect": {"anchor": "stretch"}, "Image": {"color": "#141A26F0"}},
        "dim": {"rect": {"anchor": "stretch"}, "Image": {"color": "#000000B0"}},
        "panel": {"Image": {"color": "#243049FF"}},
        "title": {"Text": {"fontSize": 46, "fontStyle": "BOLD", "color": "#FFFFFFFF", "alignment": "MIDDLE_CENTER"}},
        "label": {"Text": {"fontSize": 30, "color": "#E8ECF4FF", "alignment": "MIDDLE_CENTER"}},
        "value": {"Text": {"fontSize": 34, "fontStyle": "BOLD", "color": "#FFD24CFF", "alignment": "MIDDLE_LEFT"}},
        "button": {"Image": {"color": "#3C78D8FF"}, "Button": {}},
        "buttonLabel": {"rect": {"anchor": "stretch"},
                        "Text": {"fontSize": 30, "fontStyle": "BOLD", "alignment": "MIDDLE_CENTER", "color": "#FFFFFFFF"}},
    },
}


def auto_label(key, text, pos, size, style="label", **extra):
    """A label that shows the text of the label key it is named after."""
    t = {"text": text}
    t.update(extra)
    return {"name": key, "style": style, "rect": {"pos": list(pos), "size": list(size)}, "Text": t, "UIAutoText": {}}


def label(name, text, pos, size, style="label", anchor=None, **extra):
    rect = {"pos": list(pos), "size": list(size)}
    if anchor:
        rect["anchor"] = anchor
    t = {"text": text}
    t.update(extra)
    return {"name": name, "style": style, "rect": rect, "Text": t}


def button(name, key, text, pos, size=(300, 90), colour=None, call=None, anchor=None):
    rect = {"pos": list(pos), "size": list(size)}
    if anchor:
        rect["anchor"] = anchor
    b = {"name": name, "style": "button", "rect": rect,
         "children": [{"name": key, "style": "buttonLabel", "Text": {"text": text}, "UIAutoText": {}}]}
    if colour:
        b["Image"] = {"color": colour}
    if call:
        b["Button"] = {"onClick": [{"target": "", "call": call}]}
    return b


def icon(name, sprite, pos, size=(56, 56), anchor=None):
    rect = {"pos": list(pos), "size": list(size)}
    if anchor:
        rect["anchor"] = anchor
    return {"name": name, "rect": rect, "Image": {"sprite": sprite, "preserveAspect": True}}


def screen(name, component, fields, children, backdrop=True, active=True):
    root = {"name": name, "style": "screen", "children": ([{"name": "Backdrop", "style": "backdrop"}] if backdrop else []) + children}
    root[component] = fields
    if not active:
        root["active"] = False
    return template(root, STYLES)


def home():
    top = {"name": "Top", "rect": {"anchor": "stretch-top", "pos": [0, 0], "size": [0, 260]}, "style": "panel",
           "children": [
               {"name": "PlayerName", "rect": {"anchor": "top-left", "pos": [30, -30], "size": [400, 60]},
                "Image": {"color": "#FFFFFF22"},
                "InputField": {"text": "Torqa Player", "characterLimit": 16, "contentType": "STANDARD",
                               "textComponent": "Top/PlayerName/Text"},
                "children": [{"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [12, 0], "offsetMax": [-12, 0]},
                              "Text": {"text": "Torqa Player", "fontSize": 30, "color": "#FFFFFFFF",
                                       "alignment": "MIDDLE_LEFT", "supportRichText": False}}]},
               {"name": "lbl_level", "style": "label", "rect": {"anchor": "top-left", "pos": [30, -110], "size": [120, 44]},
                "Text": {"text": "Level", "alignment": "MIDDLE_LEFT"}, "UIAutoText": {}},
               label("CurrentLevel", "1", (150, -110), (80, 44), "value", "top-left"),
               {"name": "BossIcon", "active": False, "rect": {"anchor": "top-left", "pos": [240, -110], "size": [120, 44]},
                "Image": {"color": "#FF3B3BFF"}, "children": [label("Text", "BOSS", (0, 0), (120, 44), "label")]},
               {"name": "BossIconNext", "active": False, "rect": {"anchor": "top-left", "pos": [240, -110], "size": [180, 44]},
                "Image": {"color": "#FF8A3BFF"}, "children": [label("Text", "BOSS NEXT", (0, 0), (180, 44), "label")]},
               {"name": "XpBar", "rect": {"anchor": "top-left", "pos": [30, -180], "size": [560, 34]},
                "Image": {"color": "#FFFFFF30"},
                "children": [{"name": "Fill", "rect": {"anchor": "stretch"},
                              "Image": {"color": "#5BD16BFF", "type": "FILLED", "fillMethod": "HORIZONTAL", "fillAmount": 0}},
                             {"name": "Progress", "rect": {"anchor": "stretch"},
                              "Text": {"text": "0/100", "fontSize": 24, "color": "#FFFFFFFF", "alignment": "MIDDLE_CENTER"}}]},
               label("NextLevel", "2", (610, -175), (90, 44), "value", "top-left"),
               icon("BitIcon", "IM001", (-240, -30), anchor="top-right"),
               label("Bit", "1000", (-30, -30), (200, 56), "value", "top-right"),
               icon("CrystalIcon", "IM087", (-240, -100), anchor="top-right"),
               label("Crystal", "1000", (-30, -100), (200, 56), "value", "top-right"),
           ]}
    left = {"name": "Left", "rect": {"anchor": "left", "pos": [110, 0], "size": [200, 420]}, "children": [
        button("Rewards", "lbl_rewards", "Rewards", (0, 120), (190, 110), "#7A4DD8FF"),
        {"name": "RewardNotif", "active": False, "rect": {"pos": [80, 165], "size": [30, 30]}, "Image": {"color": "#FF3B3BFF"}},
        button("Tops", "lbl_torqa_menu", "Tops", (0, -20), (190, 110), "#D88A3CFF"),
        {"name": "ShopNotif", "active": False, "rect": {"pos": [80, 25], "size": [30, 30]}, "Image": {"color": "#FF3B3BFF"}},
    ]}
    right = {"name": "Right", "rect": {"anchor": "right", "pos": [-110, 0], "size": [200, 520]}, "children": [
        button("Music", "lbl_music", "Music", (0, 180), (170, 90), "#4D8AD8FF"),
        button("Sound", "lbl_sound", "Sound", (0, 75), (170, 90), "#4D8AD8FF"),
        button("Vibrate", "lbl_vibrate", "Vibrate", (0, -30), (170, 90), "#4D8AD8FF"),
        button("Exit", "lbl_leave", "Leave", (0, -135), (170, 90), "#8A8F99FF"),
    ]}
    bottom = {"name": "Bottom", "rect": {"anchor": "bottom", "pos": [0, 200], "size": [460, 160]}, "children": [
        button("Play", "lbl_play", "PLAY", (0, 0), (420, 140), "#2FB45AFF"),
    ]}
    popup = {"name": "BackToSelectGamePopup", "active": False, "style": "screen",
             "Animator": {"states": [{"name": "leavemenuShow", "length": 0.25}, {"name": "leavemenuHide", "length": 0.25}]},
             "children": [{"name": "Dim", "style": "dim"},
                          {"name": "Frame", "style": "panel", "rect": {"size": [600, 340]}, "children": [
                              auto_label("lbl_back_to_game_selection", "Back to the game selection?", (0, 70), (540, 120),
                                         "label"),
                              button("Yes", "lbl_yes", "Yes", (-140, -90), (240, 90), "#2FB45AFF"),
                              button("No", "lbl_no", "No", (140, -90), (240, 90), "#D84D4DFF")]}]}
    refs = {
        "currentPlayerLevel": "Top/CurrentLevel", "nextPlayerLevel": "Top/NextLevel", "labelBit": "Top/Bit",
        "labelCrystal": "Top/Crystal", "labelXpProgess": "Top/XpBar/Progress", "labelPlayerName": "Top/PlayerName",
        "fillPlayerLevel": "Top/XpBar/Fill", "buttonPlay": "Bottom/Play", "buttonRewardMenu": "Left/Rewards",
        "buttonTorqaMenu": "Left/Tops", "buttonGoToSelectGame": "Right/Exit",
        "buttonCloseGoToSelectGame": "BackToSelectGamePopup/Frame/No",
        "buttonBackToSelectGame": "BackToSelectGamePopup/Frame/Yes", "buttonBgm": "Right/Music",
        "buttonSfx": "Right/Sound", "buttonVibrate": "Right/Vibrate", "left": "Left", "right": "Right",
        "bottom": "Bottom", "bossIcon": "Top/BossIcon", "bossIconNext": "Top/BossIconNext",
        "shopNotif": "Left/ShopNotif", "rewardNotif": "Left/RewardNotif",
        "backToSelectGamePopup": "BackToSelectGamePopup", "animator": "",
    }
    root = {"name": "Home", "style": "screen",
            "Animator": {"states": [{"name": "homeShow", "length": 0.5}, {"name": "homeHide", "length": 0.5}]},
            "UIHomeMenu": refs,
            # The home lets the menu scene's turning top show through its middle.
            "children": [{"name": "Backdrop", "rect": {"anchor": "stretch"}, "Image": {"color": "#141A2660"}},
                         top, left, right, bottom, popup]}
    return template(root, STYLES)


def simple_screen(name, component, key, text, fields=None, extra=None, backdrop=True):
    children = [auto_label(key, text, (0, 420), (640, 90), "title")] + (extra or [])
    return screen(name, component, fields or {}, children, backdrop)


# Sprites of the reward rows' claim buttons: locked, claimable and claimed, and day 7's larger ones.
CLAIM_SPRITES = {"locked": "rondix_btn_grey", "can": "rondix_btn_green", "claimed": "rondix_btn_orange"}
CLAIM_SPRITES_DAY7 = {"locked": "rondix_btn_grey_big", "can": "rondix_btn_green_big", "claimed": "rondix_btn_orange_big"}
CHECK_SPRITE = "rondix_check"


def question_popup(name, component, question_key, question):
    """A popup with a question and two answers; the screen binds them."""
    return screen(name, component, {"yesButton": "Frame/Yes", "noButton": "Frame/No", "animator": ""}, [
        {"name": "Dim", "style": "dim"},
        {"name": "Frame", "style": "panel", "rect": {"size": [600, 340]}, "children": [
            auto_label(question_key, question, (0, 70), (540, 120)),
            button("Yes", "lbl_yes", "Yes", (-140, -90), (240, 90), "#2FB45AFF"),
            button("No", "lbl_no", "No", (140, -90), (240, 90), "#D84D4DFF")]}], backdrop=False)


def animated(t, *states):
    t["root"]["Animator"] = {"states": [{"name": n, "length": l} for n, l in states]}
    return t


def top_list(prefix, row_h, width):
    """Four rows of the live top list, each a frame holding a rank label and a name."""
    rows = []
    for i in range(4):
        rows.append({"name": "Row", "rect": {"pos": [0, 90 - i * (row_h + 8)], "size": [width, row_h]},
                     "Image": {"color": "#00000080"}, "children": [
                         label("Rank", "#%d" % (i + 1), (-width / 2 + 40, 0), (70, row_h), "value",
                               alignment="MIDDLE_CENTER"),
                         label("Name", "Player", (30, 0), (width - 120, row_h), "label", supportRichText=False,
                               alignment="MIDDLE_LEFT")]})
    refs = {"leaderboardNames": [prefix + "Row[%d]/Name" % i for i in range(4)],
            "leaderboardRank": [prefix + "Row[%d]/Rank" % i for i in range(4)],
            "leaderboardFrame": [prefix + "Row[%d]" % i for i in range(4)]}
    return rows, refs


def bar(name, pos, size, colour, text=None):
    children = [{"name": "Fill", "rect": {"anchor": "stretch"},
                 "Image": {"color": colour, "type": "FILLED", "fillMethod": "HORIZONTAL", "fillAmount": 0}}]
    if text is not None:
        children.append({"name": "Progress", "rect": {"anchor": "stretch"},
                         "Text": {"text": text, "fontSize": 24, "color": "#FFFFFFFF", "alignment": "MIDDLE_CENTER"}})
    return {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": "#FFFFFF30"},
            "children": children}


def matchmaking():
    t = screen("Matchmaking", "UIMatchmaking", {
        "labelRound": "Round", "labelParticipantTotal": "ParticipantTotal", "labelParticipantJoined": "ParticipantJoined",
        "labelCountDown": "CountDown", "iconRank": "Rank", "animator": "",
        "rankIcons": ["rondix_rank_%d" % i for i in range(RANK_ICONS)]}, [
        auto_label("lbl_matchmaking", "Finding rivals", (0, 460), (640, 90), "title"),
        label("Round", "Season 1", (0, 360), (640, 70), "title", fontSize=40),
        icon("Rank", "rondix_rank_0", (0, 190), (220, 220)),
        label("ParticipantTotal", "Participants 0/4", (0, -10), (640, 70), "title", fontSize=40),
        label("ParticipantJoined", "", (0, -90), (640, 60), "label"),
        label("CountDown", "", (0, -260), (640, 140), "title", fontSize=96, color="#FFD24CFF"),
    ])
    return animated(t, ("matchmakingShow", 0.25), ("matchmakingHide", 0.25))


def gameplay():
    rows, refs = top_list("TopList/", 44, 300)
    top = {"name": "Top", "rect": {"anchor": "stretch-top", "size": [0, 150]}, "Image": {"color": "#00000070"},
           "children": [
               icon("TorqaIcon", "GD001", (80, -75), (110, 110), "top-left"),
               {"name": "SpinPower", "rect": {"anchor": "top-left", "pos": [250, -50], "size": [270, 30]},
                "Image": {"color": "#FFFFFF30"},
                "children": [{"name": "Fill", "rect": {"anchor": "stretch"},
                              "Image": {"color": "#FF6A3DFF", "type": "FILLED", "fillMethod": "HORIZONTAL",
                                        "fillAmount": 1}}]},
               label("Left", "Left: 0", (250, -105), (180, 44), "label", "top-left", alignment="MIDDLE_LEFT"),
               label("Kill", "Kill: 0", (430, -105), (180, 44), "label", "top-left", alignment="MIDDLE_LEFT"),
               {"name": "Pause", "style": "button", "rect": {"anchor": "top-right", "pos": [-70, -75], "size": [100, 100]},
                "Image": {"color": "#8A8F99FF"},
                "children": [{"name": "Text", "style": "buttonLabel", "Text": {"text": "II", "fontSize": 44}}]}]}
    # Along the left edge under the top bar, clear of the arena's middle.
    top_list_group = {"name": "TopList", "rect": {"anchor": "top-left", "pos": [20, -200], "size": [300, 240]},
                      "children": rows}
    killed = label("Killed", "Knocked out\nPlayer", (0, 220), (640, 140), "title", supportRichText=False,
                   color="#FF5A5AFF")
    killed["active"] = False
    shrink = {"name": "WillShrink", "active": False, "rect": {"pos": [0, 380], "size": [420, 150]},
              "Animator": {"states": [{"name": "DeathRingShrink", "length": 1.0}]},
              "children": [auto_label("lbl_ring_shrinks", "The ring shrinks in", (0, 40), (420, 60)),
                           label("Count", "3", (0, -30), (200, 90), "title", fontSize=72, color="#FFD24CFF")]}
    fields = {"labelKillCount": "Top/Kill", "labelLeftCount": "Top/Left", "labelKilled": "Killed",
              "fillSpinPower": "Top/SpinPower/Fill", "torqaIcon": "Top/TorqaIcon", "pauseButton": "Top/Pause",
              "animator": "", "labelWillShrinkParent": "WillShrink", "labelWillShrink": "WillShrink/Count",
              "willShrinkAnimator": "WillShrink"}
    fields.update(refs)
    t = screen("Gameplay", "UIGameplayMenu", fields, [top, top_list_group, killed, shrink], backdrop=False)
    return animated(t, ("Killed", 1.5))


def claim_amount(name, text, pos, colour, size=(420, 96)):
    """A button whose label is a claim amount the screen writes."""
    return {"name": name, "style": "button", "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": colour},
            "children": [{"name": "Amount", "style": "buttonLabel", "Text": {"text": text}}]}


def result():
    rows, refs = top_list("TopList/", 50, 560)
    level = {"name": "Level", "rect": {"pos": [0, 250], "size": [640, 120]}, "children": [
        label("CurrentLevel", "1", (-290, 20), (70, 50), "value", alignment="MIDDLE_CENTER"),
        bar("XpBar", (0, 20), (460, 30), "#5BD16BFF", "0/100"),
        label("NextLevel", "2", (290, 20), (70, 50), "value", alignment="MIDDLE_CENTER"),
        label("XpGained", "+0", (0, -30), (200, 44), "value", alignment="MIDDLE_CENTER"),
        {"name": "BossIcon", "active": False, "rect": {"pos": [-200, -30], "size": [120, 40]},
         "Image": {"color": "#FF3B3BFF"}, "children": [label("Text", "BOSS", (0, 0), (120, 40), "label")]},
        {"name": "BossIconNext", "active": False, "rect": {"pos": [200, -30], "size": [180, 40]},
         "Image": {"color": "#FF8A3BFF"}, "children": [label("Text", "BOSS NEXT", (0, 0), (180, 40), "label")]}]}
    end = {"name": "EndGame", "active": False, "rect": {"pos": [0, -400], "size": [640, 330]}, "children": [
        claim_amount("Ads3x", "Claim 150", (0, 110), "#7A4DD8FF"),
        claim_amount("Ads5x", "Claim 250", (0, 110), "#D88A3CFF"),
        {"name": "AdsTag", "rect": {"pos": [250, 150], "size": [90, 40]}, "Image": {"color": "#FFD24CFF"},
         "children": [label("Text", "AD", (0, 0), (90, 40), "label", color="#141A26FF")]},
        claim_amount("NoThanks", "Claim 50", (-110, 0), "#2FB45AFF", (200, 84)),
        button("Retry", "lbl_play_again", "Play again", (110, 0), (200, 84), "#3C78D8FF", "UIResult.Retry")]}
    skip = button("Skip", "lbl_skip", "Skip to the end", (0, -510), (360, 96), "#8A8F99FF")
    fields = {"labelKillCount": "Kills", "labelKilledBy": "KilledBy", "labelRank": "Rank",
              "labelCurrentLevel": "Level/CurrentLevel", "labelNextLevel": "Level/NextLevel", "labelBit": "Bit",
              "labelCrystal": "Crystal", "labelBitEarned": "BitEarned", "labelXpGained": "Level/XpGained",
              "labelXpProgess": "Level/XpBar/Progress", "labelNoAds": "EndGame/NoThanks/Amount",
              "labelAds3x": "EndGame/Ads3x/Amount", "labelAds5x": "EndGame/Ads5x/Amount", "adsButton3x": "EndGame/Ads3x",
              "adsButton5x": "EndGame/Ads5x", "noThanksButton": "EndGame/NoThanks", "skipButton": "Skip",
              "fillPlayerLevel": "Level/XpBar/Fill", "animator": "", "endGameUI": "EndGame",
              "bossIcon": "Level/BossIcon", "bossIconNext": "Level/BossIconNext"}
    fields.update(refs)
    t = screen("Result", "UIResult", fields, [
        auto_label("lbl_result", "Result", (0, 560), (640, 80), "title"),
        label("Rank", "#1", (0, 470), (300, 110), "title", fontSize=96, color="#FFD24CFF"),
        label("KilledBy", "", (0, 370), (640, 90), "label"),
        level,
        label("Kills", "Kill: 0", (-160, 160), (300, 50), "label"),
        label("BitEarned", "Earn 0", (160, 160), (300, 50), "label"),
        {"name": "TopList", "rect": {"pos": [0, -20], "size": [560, 240]}, "children": rows},
        icon("BitIcon", "IM001", (-200, -200)), label("Bit", "1000", (-80, -200), (160, 50), "value"),
        icon("CrystalIcon", "IM087", (80, -200)), label("Crystal", "1000", (200, -200), (160, 50), "value"),
        end, skip])
    return animated(t, ("resultShow", 0.5), ("resultendShow", 0.5), ("resultHide", 0.5))


def claim_button(sprite, pos, size):
    return {"name": "Claim", "style": "button", "rect": {"pos": list(pos), "size": list(size)},
            "Image": {"sprite": sprite, "type": "SLICED"},
            "children": [{"name": "lbl_claim", "style": "buttonLabel", "Text": {"text": "Claim", "fontSize": 24},
                          "UIAutoText": {}}]}


def claimed_mark(pos, size):
    """Over a claimed row's button: a check and "Claimed" in place of its label."""
    return {"name": "Claimed", "active": False, "rect": {"pos": list(pos), "size": list(size)},
            "Image": {"sprite": CLAIM_SPRITES["claimed"], "type": "SLICED", "raycastTarget": False},
            "children": [icon("Check", CHECK_SPRITE, (-size[0] / 2 + 22, 0), (30, 30)),
                         {"name": "lbl_claimed", "rect": {"anchor": "stretch", "offsetMin": [30, 0]},
                          "style": "buttonLabel", "Text": {"text": "Claimed", "fontSize": 22}, "UIAutoText": {}}]}


def reward_row(name, component):
    fields = {"labelName": "Name", "labelRewardQuantity": "Quantity", "lableComplete": "Complete", "button": "Claim",
              "buttonImage": "Claim", "iconItem": "Icon", "lockedSprite": CLAIM_SPRITES["locked"],
              "canClaimedSprite": CLAIM_SPRITES["can"], "claimedSprite": CLAIM_SPRITES["claimed"], "coinIcon": "IM001",
              "gemIcon": "IM087", "claimedIcon": "Claimed"}
    return template({"name": name, "rect": {"size": [600, 110]}, "Image": {"color": "#2E3B57FF"}, component: fields,
                     "LayoutElement": {"preferredHeight": 110},
                     "children": [
                         label("Name", "Quest", (-90, 22), (380, 44), "label", supportRichText=False,
                               alignment="MIDDLE_LEFT"),
                         label("Complete", "Complete: 0/1", (-90, -24), (380, 40), "label", fontSize=24,
                               alignment="MIDDLE_LEFT", color="#B8C2D8FF"),
                         icon("Icon", "IM001", (150, 16), (48, 48)),
                         label("Quantity", "0x", (150, -28), (90, 36), "value", fontSize=24, alignment="MIDDLE_CENTER"),
                         claim_button(CLAIM_SPRITES["locked"], (230, 0), (120, 70)),
                         claimed_mark((230, 0), (120, 70))]}, STYLES)


def login_day(i):
    day7 = i == 6
    sprites = CLAIM_SPRITES_DAY7 if day7 else CLAIM_SPRITES
    x, y = (0, -310) if day7 else (-200 + (i % 3) * 200, 260 - (i // 3) * 250)
    w = 580 if day7 else 180
    # References are paths from the screen's root.
    at = "DailyLogin/Day[%d]/" % i
    return {"name": "Day", "rect": {"pos": [x, y], "size": [w, 230]}, "Image": {"color": "#2E3B57FF"},
            "ListDailyLogin": {"rewardsIcon": at + "Icon", "labelValue": at + "Value", "buttonImage": at + "Claim",
                               "buttonsClaim": at + "Claim", "claimedIcon": at + "Claimed", "coinIcon": "IM001",
                               "gemIcon": "IM087"},
            "children": [label("Label", "Day %d" % (i + 1), (0, 85), (w, 44), "label"),
                         icon("Icon", "IM001", (0, 25), (64, 64)),
                         label("Value", "0x", (0, -25), (w, 40), "value", alignment="MIDDLE_CENTER"),
                         claim_button(sprites["locked"], (0, -80), (min(w - 20, 200), 56)),
                         claimed_mark((0, -80), (min(w - 20, 200), 56))]}


def scroll_list(name, layout):
    return {"name": "List", "rect": {"anchor": "stretch", "offsetMin": [20, 20], "offsetMax": [-20, -20]},
            "RectMask2D": {}, "ScrollRect": {"content": name + "/List/Content", "horizontal": False},
            "children": [{"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1]},
                          **layout, "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}]}


def rewards():
    def list_panel(name, component, fields, active):
        p = {"name": name, "rect": {"pos": [0, -40], "size": [660, 900]}, "style": "panel", component: fields,
             "children": [scroll_list(name, {"VerticalLayoutGroup": {"spacing": 10, "childForceExpandHeight": False,
                                                                     "childControlHeight": False}})]}
        if not active:
            p["active"] = False
        return p

    def tab(name, key, text, x):
        b = button(name, key, text, (x, 470), (200, 80), "#3A4766FF")
        b["children"][0]["Text"]["fontSize"] = 24
        b["children"] += [{"name": "Selected", "active": False, "rect": {"anchor": "stretch"},
                           "Image": {"color": "#3C78D8FF", "raycastTarget": False},
                           "children": [{"name": "Text", "style": "buttonLabel", "Text": {"text": text, "fontSize": 24}}]},
                          {"name": "Notif", "active": False,
                           "rect": {"anchor": "top-right", "pos": [-10, -10], "size": [28, 28]},
                           "Image": {"color": "#FF3B3BFF", "raycastTarget": False}}]
        return b

    login = {"name": "DailyLogin", "active": False, "rect": {"pos": [0, -40], "size": [660, 900]}, "style": "panel",
             "DailyLoginUI": {"listDailyLogin": ["DailyLogin/Day[%d]" % i for i in range(7)],
                              "labelDay": ["DailyLogin/Day[%d]/Label" % i for i in range(7)],
                              "lockedSprite": CLAIM_SPRITES["locked"], "canClaimedSprite": CLAIM_SPRITES["can"],
                              "claimedSprite": CLAIM_SPRITES["claimed"], "lockedSpriteDay7": CLAIM_SPRITES_DAY7["locked"],
                              "canClaimedSpriteDay7": CLAIM_SPRITES_DAY7["can"],
                              "claimedSpriteDay7": CLAIM_SPRITES_DAY7["claimed"]},
             "children": [login_day(i) for i in range(7)]}
    confetti = [{"name": "Confetti", "rect": {"pos": [x, 560], "size": [10, 10]},
                 "ParticleSystem": dict(particles(c, 1.2, 6, 0.4, 120, False, 0.3, 80), playOnAwake=False)}
                for x, c in ((-220, "#FFD24CFF"), (0, "#5BD16BFF"), (220, "#FF6A3DFF"))]
    t = screen("Rewards", "UIReward", {
        "achievementUI": "Achievements", "dailyQuestUI": "DailyQuests", "dailyLoginUI": "DailyLogin",
        "tabAchievementButton": "Tabs/Achievement", "tabDailyQuestButton": "Tabs/DailyQuest",
        "tabDailyLoginButton": "Tabs/DailyLogin", "backButton": "Back",
        "tabAchievementButtonSelected": "Tabs/Achievement/Selected",
        "tabDailyQuestButtonSelected": "Tabs/DailyQuest/Selected",
        "tabDailyLoginButtonSelected": "Tabs/DailyLogin/Selected",
        "notifAchievementButtonSelected": "Tabs/Achievement/Notif",
        "notifDailyQuestButtonSelected": "Tabs/DailyQuest/Notif", "notifDailyLoginButtonSelected": "Tabs/DailyLogin/Notif",
        "confetti": ["Confetti[%d]" % i for i in range(3)], "anim": ""}, [
        auto_label("lbl_rewards", "Rewards", (0, 570), (640, 90), "title"),
        {"name": "Tabs", "rect": {"anchor": "stretch"}, "children": [
            tab("Achievement", "lbl_achievements", "Achievements", -220),
            tab("DailyQuest", "lbl_daily_quest", "Quests", 0),
            tab("DailyLogin", "lbl_daily_login", "Login", 220)]},
        list_panel("Achievements", "AchievementUI", {"achievementRowTemplate": "Rondix/Prefabs/UI/ListAchievement",
                                                     "parentList": "Achievements/List/Content"}, False),
        list_panel("DailyQuests", "DailyQuestUI", {"dailyQuestRowTemplate": "Rondix/Prefabs/UI/ListDailyQuest",
                                                   "parentList": "DailyQuests/List/Content"}, True),
        login,
        button("Back", "lbl_back", "Back", (0, -560), (300, 90), "#8A8F99FF")] + confetti)
    return animated(t, ("rewardsShow", 0.25), ("rewardsHide", 0.25))


def looks(*names):
    """The button looks of a row, each filling it, only the first shown."""
    colours = {"Unselect": "#2E3B57FF", "Owned": "#2F6B4AFF", "Selected": "#3C78D8FF"}
    return [{"name": n, "active": i == 0, "rect": {"anchor": "stretch"},
             "Image": {"color": colours[n], "raycastTarget": False}} for i, n in enumerate(names)]


def torqa_row():
    return template({"name": "TorqaRow", "rect": {"size": [190, 230]}, "UITorqaList": {
        "labelTorqaName": "Name", "labelPrice": "Price", "torqaIcon": "Icon", "itemIcon": "Currency", "button": "",
        "unselect": "Unselect", "selected": "Selected", "alreadyOwned": "Owned", "equipped": "Equipped",
        "fullyUpgraded": "FullyUpgraded"},
        "Image": {"color": "#00000001"}, "Button": {},
        "children": looks("Unselect", "Owned", "Selected") + [
            icon("Icon", "GD001", (0, 40), (120, 120)),
            label("Name", "Top LV1", (0, -45), (186, 36), "label", fontSize=22, supportRichText=False),
            icon("Currency", "IM001", (-45, -85), (34, 34)),
            label("Price", "0", (40, -85), (110, 36), "value", fontSize=24),
            {"name": "FullyUpgraded", "active": False, "rect": {"pos": [0, -85], "size": [170, 34]},
             "Image": {"color": "#FFD24CFF", "raycastTarget": False},
             "children": [auto_label("lbl_max", "MAX", (0, 0), (170, 34), "label", fontSize=22, color="#141A26FF")]},
            {"name": "Equipped", "active": False, "rect": {"anchor": "top-right", "pos": [-22, -22], "size": [36, 36]},
             "Image": {"sprite": CHECK_SPRITE, "raycastTarget": False}}]}, STYLES)


def skin_row():
    return template({"name": "SkinRow", "rect": {"size": [190, 230]}, "UISkinList": {
        "labelSkinName": "Name", "torqaIcon": "Icon", "button": "", "selected": "Selected", "equipped": "Equipped"},
        "Image": {"color": "#2E3B57FF"}, "Button": {},
        "children": [
            {"name": "Selected", "active": False, "rect": {"anchor": "stretch"},
             "Image": {"color": "#3C78D8FF", "raycastTarget": False}},
            {"name": "Icon", "rect": {"pos": [0, 30], "size": [140, 140]},
             "RawImage": {"textureSprite": "custom_00", "raycastTarget": False}},
            label("Name", "Default", (0, -80), (186, 50), "label", fontSize=22),
            {"name": "Equipped", "active": False, "rect": {"anchor": "top-right", "pos": [-22, -22], "size": [36, 36]},
             "Image": {"sprite": CHECK_SPRITE, "raycastTarget": False}}]}, STYLES)


def torqa_menu():
    def page(name, active, extra):
        """A tab's page: its grid of rows, and what else the page shows."""
        grid = {"name": "Grid", "rect": {"pos": [0, 110], "size": [660, 560]}, "style": "panel",
                "children": [scroll_list(name + "/Grid", {"GridLayoutGroup": {"cellSize": [190, 230], "spacing": [12, 12]}})]}
        p = {"name": name, "rect": {"anchor": "stretch"}, "children": [grid] + extra}
        if not active:
            p["active"] = False
        return p

    def price_button(name, key, text, colour, currency):
        b = button(name, key, text, (-160, -330), (300, 100), colour)
        b["children"][0]["rect"] = {"anchor": "stretch", "offsetMin": [0, 40], "offsetMax": [0, 0]}
        b["children"] += [icon("Currency", currency, (-40, -22), (34, 34)),
                          label("Price", "0", (50, -22), (120, 40), "value", fontSize=26)]
        return b

    def hidden(b):
        # Shown by the selection; a menu opened alone shows the buy state.
        b["active"] = False
        return b

    def overlay(name, key, text):
        return {"name": name, "active": False, "rect": {"pos": [-160, -330], "size": [300, 100]},
                "Image": {"color": "#4A4F5CF0"},
                "children": [auto_label(key, text, (0, 20), (290, 44), "label", fontSize=24),
                             label("Price", "0", (0, -22), (200, 40), "value", fontSize=26, color="#FF8A8AFF",
                                   alignment="MIDDLE_CENTER")]}

    detail = [
        label("TorqaName", "Top", (0, -220), (640, 60), "title", fontSize=40, supportRichText=False),
        price_button("Buy", "lbl_buy", "Buy", "#2FB45AFF", "IM001"),
        overlay("NotEnoughBuy", "lbl_not_enough_bit", "Not enough bits"),
        hidden(price_button("Upgrade", "lbl_upgrade", "Upgrade", "#7A4DD8FF", "IM087")),
        overlay("NotEnoughUpgrade", "lbl_not_enough_crystal", "Not enough crystals"),
        {"name": "FullUpgrade", "active": False, "rect": {"pos": [-160, -330], "size": [300, 100]},
         "Image": {"color": "#FFD24CFF"},
         "children": [auto_label("lbl_fully_upgraded", "Fully upgraded", (0, 0), (290, 60), "label", color="#141A26FF")]},
        button("Equip", "lbl_equip", "Equip", (160, -330), (300, 100), "#3C78D8FF"),
        {"name": "DisabledEquip", "active": False, "rect": {"pos": [160, -330], "size": [300, 100]},
         "Image": {"color": "#4A4F5CFF"},
         "children": [auto_label("lbl_equip", "Equip", (0, 0), (290, 60), "label", color="#8A8F99FF")]},
        hidden(button("Equipped", "lbl_equipped", "Equipped", (160, -330), (300, 100), "#2F6B4AFF")),
        # The free offers sit in a row of their own under buying and upgrading: the screen shows
        # both whenever a video is ready, and each grants only what its action allows.
        hidden(button("FreeTorqa", "lbl_free_torqa", "Free top (video)", (-160, -445), (300, 80), "#D88A3CFF")),
        hidden(button("FreeUpgrade", "lbl_free_upgrade", "Free upgrade (video)", (160, -445), (300, 80), "#D88A3CFF")),
    ]
    # The top's details belong to the top tab's page.
    tab = "TorqaTab/"
    fields = {
        "closeButton": "Close", "buyButton": tab + "Buy", "upgradeButton": tab + "Upgrade",
        "freeTorqaButton": tab + "FreeTorqa", "freeUpgradeButton": tab + "FreeUpgrade", "equip": tab + "Equip",
        "uquipped": tab + "Equipped", "notEnoughBuyButton": tab + "NotEnoughBuy",
        "notEnoughUpgradeButton": tab + "NotEnoughUpgrade", "fullUpgradeButton": tab + "FullUpgrade",
        "disabledEquip": tab + "DisabledEquip", "labelCoinRequiment": tab + "Buy/Price",
        "labelCrystalRequiment": tab + "Upgrade/Price", "labelCoinRequimentNotEnough": tab + "NotEnoughBuy/Price",
        "labelCrystalRequimentNotEnough": tab + "NotEnoughUpgrade/Price", "labelTorqaName": tab + "TorqaName"}
    fields.update({
        "torqaRowTemplate": "Rondix/Prefabs/UI/TorqaRow", "skinRowTemplate": "Rondix/Prefabs/UI/SkinRow",
        "listTorqaParent": "TorqaTab/Grid/List/Content", "listSkinParent": "SkinTab/Grid/List/Content", "animator": "",
        "labelBit": "Bit", "labelCrystal": "Crystal", "torqaTabButton": "TorqaTabButton",
        "skinTabButton": "SkinTabButton", "torqaTab": "TorqaTab", "skinTab": "SkinTab"})
    t = screen("TorqaMenu", "UITorqaMenu", fields, [
        auto_label("lbl_torqa_menu", "Tops", (0, 570), (640, 90), "title"),
        icon("BitIcon", "IM001", (-200, 490)), label("Bit", "1000", (-80, 490), (160, 50), "value"),
        icon("CrystalIcon", "IM087", (80, 490)), label("Crystal", "1000", (200, 490), (160, 50), "value"),
        button("SkinTabButton", "lbl_skins", "Skins", (200, 420), (220, 70), "#3A4766FF"),
        hidden(button("TorqaTabButton", "lbl_torqa_list", "Tops", (200, 420), (220, 70), "#3A4766FF")),
        page("TorqaTab", True, detail), page("SkinTab", False, []),
        button("Close", "lbl_back", "Back", (-200, 420), (220, 70), "#8A8F99FF")])
    return animated(t, ("torqamenuShow", 0.5), ("torqamenuHide", 0.5))


def cp_video():
    """The cross-promotion player: the app's title over the video, a way to its store page and a close."""
    return template({
        "name": "CPVideo", "rect": {"anchor": "bottom", "pos": [0, 420], "size": [640, 460]}, "style": "panel",
        "CPVideo_Rondix": {"gameTitle": "Title"},
        "children": [
            label("Title", "", (0, 190), (600, 60), "title", fontSize=34, supportRichText=False),
            {"name": "Video", "rect": {"pos": [0, 10], "size": [600, 280]}, "Image": {"color": "#000000FF"}},
            button("Open", "lbl_get_it", "Get it", (-120, -180), (220, 70), "#2FB45AFF", "CPVideo_Rondix.Clicked"),
            button("Close", "lbl_close", "Close", (120, -180), (220, 70), "#8A8F99FF", "CPVideo_Rondix.Stop")]}, STYLES)


def balances(y):
    return [icon("BitIcon", "IM001", (-200, y)), label("Bit", "1000", (-80, y), (160, 50), "value"),
            icon("CrystalIcon", "IM087", (80, y)), label("Crystal", "1000", (200, y), (160, 50), "value")]


def banner():
    def panel(name, key, text, sprite):
        return {"name": name, "active": False, "rect": {"anchor": "stretch"}, "children": [
            icon("Icon", sprite, (-230, 0), (72, 72)),
            auto_label(key, text, (50, 0), (460, 80))]}
    return template({
        # Just below the home's top panel, so the balances stay readable.
        "name": "InGameNotification", "rect": {"anchor": "top", "pos": [0, -290], "size": [640, 110]},
        "Image": {"color": "#5B3FA8F2"},
        "Animator": {"states": [{"name": "NotifShow", "length": 0.4}]},
        "InGameNotification": {"notifDailyQuest": "DailyQuest", "notifAchievement": "Achievement",
                               "notifNewSkin": "NewSkin", "anim": "", "iconNotifAchievement": "Achievement/Icon"},
        "children": [panel("DailyQuest", "lbl_notif_daily_quest", "A daily quest is complete!", "rondix_icon_quest"),
                     panel("Achievement", "lbl_notif_achievement", "An achievement is unlocked!", "rondix_icon_achievement"),
                     panel("NewSkin", "lbl_notif_new_skin", "A new skin is unlocked!", "rondix_icon_skin")],
    }, STYLES)


def loading():
    return template({
        "name": "Loading", "style": "screen", "Image": {"color": "#0E1320FF"},
        "UILoading": {"labelLoading": "Label", "fillBar": "Bar/Fill", "animator": ""},
        "Animator": {"states": [{"name": "loadingIdle", "loop": True}, {"name": "loadingHide", "length": 0.5}]},
        "children": [
            label("Title", "RONDIX", (0, 200), (640, 120), "title", fontSize=84),
            label("Label", "LOADING", (0, -120), (640, 60), "label", supportRichText=False),
            {"name": "Bar", "rect": {"pos": [0, -200], "size": [560, 30]}, "Image": {"color": "#FFFFFF30"},
             "children": [{"name": "Fill", "rect": {"anchor": "stretch"},
                           "Image": {"color": "#FFD24CFF", "type": "FILLED", "fillMethod": "HORIZONTAL", "fillAmount": 0}}]},
        ]}, STYLES)


# --- sprites, clips and reminder texts -------------------------------------------------------------

def update_manifest():
    path = os.path.join(ASSETS, "sprites", "manifest.json")
    with open(path) as f:
        manifest = json.load(f)
    ours = []
    for _, kilo, giga in family_tops():
        ours += [{"name": kilo, "arenaSheet": "tp1", "size": [128, 128]},
                 {"name": giga, "arenaSheet": "tp1", "size": [128, 128]}]
    ours += [{"name": "IM001", "arenaSheet": "tp1", "size": [64, 64]},
             {"name": "IM087", "arenaSheet": "tp1", "size": [64, 64]}]
    ours += [{"name": "rondix_rank_%d" % i, "arenaSheet": "tp2", "size": [96, 96]} for i in range(RANK_ICONS)]
    ours += [{"name": n, "arenaSheet": "tp2", "size": [72, 72]}
             for n in ("rondix_icon_quest", "rondix_icon_achievement", "rondix_icon_skin")]
    ours += [{"name": n, "arenaSheet": "tp2", "size": [192, 64]} for n in CLAIM_SPRITES.values()]
    ours += [{"name": n, "arenaSheet": "tp2", "size": [256, 64]} for n in CLAIM_SPRITES_DAY7.values()]
    ours += [{"name": CHECK_SPRITE, "arenaSheet": "tp2", "size": [48, 48]}]
    ours += [{"name": "custom_%02d" % i, "arenaSheet": "skin", "size": [256, 256]} for i in range(SKIN_COUNT)]
    # The arena's entries name their sheet under "arenaSheet" (the main game's catalogue reads
    # "sheet"). A name both games use is one entry with both keys, where the sprite generator put
    # it: only its "arenaSheet" is ours to rewrite; what else it holds and where it stands is kept.
    wanted = {e["name"]: e for e in ours}
    merged = []
    for entry in manifest["sprites"]:
        if not isinstance(entry, dict) or "arenaSheet" not in entry and entry.get("name") not in wanted:
            merged.append(entry)
            continue
        mine = wanted.pop(entry.get("name"), None)
        if mine is not None:
            entry["arenaSheet"] = mine["arenaSheet"]
            entry.setdefault("size", mine["size"])
            merged.append(entry)
        elif "sheet" in entry:
            del entry["arenaSheet"]
            merged.append(entry)
    manifest["sprites"] = merged + [e for e in ours if e["name"] in wanted]
    with open(path, "w", newline="\n") as f:
        f.write('{\n  "sprites": [\n')
        f.write(",\n".join("    " + json.dumps(e) for e in manifest["sprites"]))
        f.write("\n  ]\n}\n")


CLIPS = {
    "music": [
        {"path": "Audio/Rondix/BGM/rondix_arena_1", "sound": "upbeat arena loop, about 60 s"},
        {"path": "Audio/Rondix/BGM/rondix_arena_2", "sound": "driving arena loop in another key, about 60 s"},
    ],
    # In the order of AudioManager_Rondix::SFX_CLIP.
    "effects": [
        {"path": "Audio/Rondix/SFX/rondix_button_yes", "sound": "bright short click"},
        {"path": "Audio/Rondix/SFX/rondix_button_no", "sound": "low short click"},
        {"path": "Audio/Rondix/SFX/rondix_clash", "sound": "metallic clang of two tops"},
        {"path": "Audio/Rondix/SFX/rondix_win", "sound": "short victory fanfare"},
        {"path": "Audio/Rondix/SFX/rondix_lose", "sound": "short falling tune"},
        {"path": "Audio/Rondix/SFX/rondix_spawn", "sound": "whoosh with a pop"},
        {"path": "Audio/Rondix/SFX/rondix_spinning", "sound": "steady spinning hum, loopable"},
        {"path": "Audio/Rondix/SFX/rondix_explode", "sound": "small burst"},
        {"path": "Audio/Rondix/SFX/rondix_coin", "sound": "coin chime"},
        {"path": "Audio/Rondix/SFX/rondix_countdown", "sound": "three beeps and a higher one"},
    ],
}

REMINDERS = {"pushNotificationProperty": {
    "t": ["The arena is waiting", "Your top misses you", "A new day, a new quest", "Rivals are spinning",
          "Claim your daily reward", "Spin to the top", "One more match?"],
    "b": ["Jump back in and be the last top standing.", "Your daily login reward is ready to claim.",
          "Fresh daily quests are waiting for you.", "Bots have taken over the ring. Show them who rules!",
          "Come back and grow your collection of tops.", "A new skin may be waiting for you.",
          "Beat your best placement today."]}}


def main():
    write("Rondix/Prefabs/UI/RondixStyles", STYLE_SHEET)
    for k, (family, kilo, giga) in enumerate(family_tops()):
        colour = FAMILY_COLOURS[k]
        write("Rondix/Prefabs/Torqa/" + kilo, top(kilo, colour, False))
        write("Rondix/Prefabs/Torqa/" + giga, top(giga, colour, True))
        write("Rondix/Prefabs/VFX/VFX_CLASH_" + family, burst("VFX_CLASH_" + family, colour + "FF"))
        write("Rondix/Prefabs/VFX/VFX_TRAIL_" + family,
              template({"name": "VFX_TRAIL_" + family, "transform": {},
                        "ParticleSystem": particles(colour + "B0", 0.6, 0.2, 0.5, 30, True, 1.0, 30)}))
        write("Rondix/Prefabs/VFX/VFX_MAX_" + family,
              template({"name": "VFX_MAX_" + family, "transform": {},
                        "ParticleSystem": particles(colour + "E0", 0.8, 1.5, 0.35, 40, True, 1.0, 40)}))
    write("Rondix/Prefabs/VFX/VFX_SPAWN", burst("VFX_SPAWN", "#FFFFFFFF", size=0.6))
    write("Rondix/Prefabs/VFX/VFX_DEATH", burst("VFX_DEATH", "#FF5A3DFF", size=0.7))
    write("Rondix/Prefabs/VFX/VFX_DEATHRING", death_ring())
    for n in WEATHERS:
        write("Rondix/Prefabs/VFX/VFX_WEATHER_%03d" % n, weather(n))
    for n in range(1, ARENAS + 1):
        write("Rondix/Prefabs/Arena/AR%03d" % n, arena(n))
    for n in range(1, OBSTACLE_SETS + 1):
        write("Rondix/Prefabs/Obstacle/Obstacle_%03d" % n, obstacle_set(n))
    for n in (1, 2):
        write("Rondix/Prefabs/PowerUp/POWERUP_%03d" % n, power_up(n))
        write("Rondix/Prefabs/PowerUp/POWERUP_%03d_GET" % n, burst("POWERUP_%03d_GET" % n, "#FFE14DFF"))
    write("Rondix/Prefabs/Gameplay/TorqaCanvas", torqa_canvas())

    write("Rondix/Prefabs/UI/Loading", loading())
    write("Rondix/Prefabs/UI/InGameNotification", banner())
    write("Rondix/Prefabs/UI/Home", home())
    write("Rondix/Prefabs/UI/Matchmaking", matchmaking())
    write("Rondix/Prefabs/UI/Gameplay", gameplay())
    write("Rondix/Prefabs/UI/Result", result())
    write("Rondix/Prefabs/UI/Settings", simple_screen("Settings", "UISettings", "lbl_settings", "Settings"))
    write("Rondix/Prefabs/UI/TorqaMenu", torqa_menu())
    write("Rondix/Prefabs/UI/TorqaRow", torqa_row())
    write("Rondix/Prefabs/UI/SkinRow", skin_row())
    write("Rondix/Prefabs/UI/Rewards", rewards())
    write("Rondix/Prefabs/UI/CPVideo", cp_video())
    write("Rondix/Prefabs/UI/ListDailyQuest", reward_row("ListDailyQuest", "ListDailyQuest"))
    write("Rondix/Prefabs/UI/ListAchievement", reward_row("ListAchievement", "ListAchievement"))
    write("Rondix/Prefabs/UI/Leave", animated(question_popup("Leave", "UILeave", "lbl_leave_question", "Quit the game?"),
                                              ("leavemenuShow", 0.25), ("leavemenuHide", 0.25)))
    write("Rondix/Prefabs/UI/Pause", animated(question_popup("Pause", "UIPause", "lbl_pause_question", "Continue the match?"),
                                              ("leavemenuShow", 0.25), ("leavemenuHide", 0.25)))

    write("Rondix/Audio/clips", CLIPS)
    write("Rondix/Notifications/PushNotificationMessages", REMINDERS)
    update_manifest()


if __name__ == "__main__":
    main()
