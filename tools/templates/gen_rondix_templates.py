#!/usr/bin/env python3
"""Writes the arena's templates under assets/Rondix/Prefabs/ (tops, arenas, obstacle sets, weather,
the ring, power-ups and every effect, the name canvas, the loading screen, the in-game banner and
the stand-ins of the other screens), the arena's sprites in assets/sprites/manifest.json, the list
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
        button("Exit", "lbl_leave", "Leave", (0, -135), (170, 90), "#8A8F99FF", "UIHomeMenu.GoToSelectGamePopup"),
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
                              button("No", "lbl_no", "No", (140, -90), (240, 90), "#D84D4DFF",
                                     "UIHomeMenu.CloseSelectGamePopup")]}]}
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


def question_popup(name, component, question_key, question):
    return screen(name, component, {}, [
        {"name": "Dim", "style": "dim"},
        {"name": "Frame", "style": "panel", "rect": {"size": [600, 340]}, "children": [
            auto_label(question_key, question, (0, 70), (540, 120)),
            button("Yes", "lbl_yes", "Yes", (-140, -90), (240, 90), "#2FB45AFF"),
            button("No", "lbl_no", "No", (140, -90), (240, 90), "#D84D4DFF")]}], backdrop=False)


def balances(y):
    return [icon("BitIcon", "IM001", (-200, y)), label("Bit", "1000", (-80, y), (160, 50), "value"),
            icon("CrystalIcon", "IM087", (80, y)), label("Crystal", "1000", (200, y), (160, 50), "value")]


def rewards():
    def panel(name, component, key, text, active):
        p = {"name": name, "rect": {"pos": [0, -80], "size": [640, 900]}, "style": "panel",
             component: {}, "children": [auto_label(key, text, (0, 390), (600, 70), "title")]}
        if not active:
            p["active"] = False
        return p
    return screen("Rewards", "UIReward",
                  {"achievementUI": "Achievements", "dailyQuestUI": "DailyQuests", "dailyLoginUI": "DailyLogin"},
                  [auto_label("lbl_rewards", "Rewards", (0, 540), (640, 90), "title"),
                   panel("Achievements", "AchievementUI", "lbl_achievements", "Achievements", False),
                   panel("DailyQuests", "DailyQuestUI", "lbl_daily_quest", "Daily quests", True),
                   panel("DailyLogin", "DailyLoginUI", "lbl_daily_login", "Daily login", False)])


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
    write("Rondix/Prefabs/UI/Matchmaking", simple_screen(
        "Matchmaking", "UIMatchmaking", "lbl_matchmaking", "Finding rivals",
        {"labelParticipantTotal": "ParticipantTotal", "labelParticipantJoined": "ParticipantJoined"},
        [label("ParticipantTotal", "Participants: 0/4", (0, 120), (640, 70), "title", fontSize=40),
         label("ParticipantJoined", "", (0, 30), (640, 60), "label")]))
    write("Rondix/Prefabs/UI/Gameplay", simple_screen("Gameplay", "UIGameplayMenu", "lbl_gameplay", "Last top standing",
                                                      backdrop=False))
    write("Rondix/Prefabs/UI/Result", simple_screen(
        "Result", "UIResult", "lbl_result", "Result",
        {"labelCurrentLevel": "CurrentLevel", "labelNextLevel": "NextLevel", "labelBit": "Bit", "labelCrystal": "Crystal"},
        [label("CurrentLevel", "1", (-100, 250), (120, 60), "value"), label("NextLevel", "2", (100, 250), (120, 60), "value")]
        + balances(150)))
    write("Rondix/Prefabs/UI/Settings", simple_screen("Settings", "UISettings", "lbl_settings", "Settings"))
    write("Rondix/Prefabs/UI/TorqaMenu", simple_screen(
        "TorqaMenu", "UITorqaMenu", "lbl_torqa_menu", "Tops", {"labelBit": "Bit", "labelCrystal": "Crystal"},
        balances(320)))
    write("Rondix/Prefabs/UI/Rewards", rewards())
    write("Rondix/Prefabs/UI/Leave", question_popup("Leave", "UILeave", "lbl_leave_question", "Quit the game?"))
    write("Rondix/Prefabs/UI/Pause", question_popup("Pause", "UIPause", "lbl_pause_question",
                                                    "Continue the match?"))

    write("Rondix/Audio/clips", CLIPS)
    write("Rondix/Notifications/PushNotificationMessages", REMINDERS)
    update_manifest()


if __name__ == "__main__":
    main()
