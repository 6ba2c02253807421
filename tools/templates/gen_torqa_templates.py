#!/usr/bin/env python3
"""Writes the Torqa collection's templates: the 3D view behind the menus (UI/Torqa3DView) with its
cameras, top holder, convert stage, companion preview and the battle stage it carries, the stand-by
top model (Torqa/GD999), the Torqa list screen (UI/ManageTorqaList), its cell (UI/TorqaListItem)
and the convert result screen (UI/Convert). Run it from the repository root after changing it and
commit the JSON. The screens follow the style sheet of gen_screen_templates.py; the 3D parts reuse
the battle's tops and effects from gen_battle_templates.py."""
import math
import os

from gen_battle_templates import ARENAS, VIEW_HEIGHT, material, particles, torqa
from gen_screen_templates import LABELS, OUT, anchored, button, label, template
from generated_json import write_json

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
PREFABS = os.path.join(ROOT, "assets", "Vexmar", "Prefabs")
GENERATED_BY = "tools/templates/gen_torqa_templates.py"

RANK_LINE_COLOURS = {"colorKilo": "#8FD3FFFF", "colorMega": "#C77DFFFF", "colorGiga": "#FFC857FF"}


def node(name, position=(0, 0, 0), active=True, rotation=None, scale=None, **components):
    n = {"name": name, "transform": {"position": list(position)}}
    if rotation:
        n["transform"]["rotation"] = list(rotation)
    if scale is not None:
        n["transform"]["scale"] = scale
    if not active:
        n["active"] = False
    n.update(components)
    return n


# ---- the 3D view

def burst(name, colour, speed, position=(0, 0, 0)):
    """A one-shot effect of the convert stage, played by the view."""
    return node(name, position, ParticleSystem=dict(particles(0.8, speed, 0.2, colour, 140, loop=False, duration=0.6,
                                                              count=120), playOnAwake=False))


def torqa_3d_view():
    """The 3D view: the menu side (home, arena, convert and render-texture cameras, the holders
    of the previews, the preview lines, the home pedestal that the screen loader switches on) and
    its battle stage. The convert stage sits one view height below its parent, so that its local
    places put it between the convert camera and the top holder."""
    camera = {"backgroundColor": [0.08, 0.1, 0.16, 1]}
    # The arena camera and its render-texture twin frame the whole ring from above the view's side.
    arena_shot = dict(position=(0, -VIEW_HEIGHT + 13, -17), rotation=(38, 0, 0))
    stage = "Battle/"
    fx = {}
    for i, spec in enumerate(ARENAS):
        at = stage + "Arenas/" + spec[0] + "/"
        fx["arena%dDestroyedFx" % (i + 1)] = [at + "Wreck1", at + "Wreck2"]
    lines = []
    for i in range(6):
        a = math.radians(60 * i)
        lines.append(node("Line", (round(1.4 * math.cos(a), 4), 0.05, round(1.4 * math.sin(a), 4)),
                          ParticleSystem=particles(1.2, 0.8, 0.06, "#8FD3FFFF", 10)))
    companion = "VovozuvContainer/VovozuvPreviewHome/"
    view = {"torqaContainer": "TorqaContainer", "vovozuvContainer": "VovozuvContainer",
            "trailContainer": "TrailContainer", "convertTorqaContainer": "ConvertStage/ConvertTorqaContainer",
            "cameraArena": "ArenaCamera", "home": "HomeCamera", "mainCamera": stage + "CameraRig/MainCamera",
            "renderTextureTorqa": "RenderTextureTorqa", "renderTextureArena": "RenderTextureArena",
            "vovozuvPreviewHome": "VovozuvContainer/VovozuvPreviewHome", "vovozuvBody": companion + "Body",
            "vovozuvEye": companion + "Eye", "vovozuvCircle": companion + "Circle",
            "fxVovozuvPreview": companion + "Fx", "preview": "Preview", "mainCameraObject": "ConvertCamera",
            "theCamera": "ConvertCamera", "converVfx": ["ConvertStage/ConvertFx", "ConvertStage/ConvertSparks"],
            "evoVfx": ["ConvertStage/EvoFx", "ConvertStage/EvoSparks"], "homeFx": "Pedestal/HomeFx",
            "fxPreviewLine": ["Preview/Line[%d]" % i for i in range(6)], "animatorMainCamera": stage + "CameraRig",
            "centerPoint": stage + "Center", "destroyTorqaFx": stage + "DeathFx",
            "targetTorqaPosition": stage + "TargetFollower/TargetTorqaPosition",
            "targetFollower": stage + "TargetFollower", "indicatorPlayer": stage + "IndicatorPlayer",
            "indicatorEnemy": stage + "IndicatorEnemy", "arena": [stage + "Arenas/" + spec[0] for spec in ARENAS],
            "firstObjectInit": ["Pedestal"]}
    view.update(RANK_LINE_COLOURS)
    view.update(fx)
    return {
        "template": 1,
        "root": {
            "name": "Torqa3DView", "transform": {"position": [0, VIEW_HEIGHT, 0]}, "Torqa3DView": view,
            "children": [
                node("HomeCamera", (0, 1.6, -6), Camera=dict(camera, depth=1)),
                node("ArenaCamera", Camera=dict(camera, depth=2), **arena_shot),
                # The convert and companion stages' camera; the presentations place it.
                node("ConvertCamera", (0.18, 1.4, 9), rotation=(0, 180, 0), active=False,
                     Camera=dict(camera, depth=3, fieldOfView=36)),
                node("Preview", active=False, children=[node("Light", (0, 4, -3), rotation=(50, 0, 0),
                                                             Light={"intensity": 0.6})] + lines),
                node("RenderTextureTorqa", (0, 1.2, -4), Camera=dict(camera, enabled=False)),
                node("RenderTextureArena", Camera=dict(camera, enabled=False), **arena_shot),
                node("TorqaContainer"),
                node("VovozuvContainer", (1.6, 0.4, 0), children=[node("VovozuvPreviewHome", active=False, children=[
                    node("Body", scale=0.3, MeshFilter={"mesh": "sphere"}, MeshRenderer=material("#80DEEAFF")),
                    node("Eye", (0, 0.04, 0.13), scale=0.1, MeshFilter={"mesh": "sphere"},
                         MeshRenderer=material("#263238FF")),
                    node("Circle", (0, -0.25, 0), scale=[0.5, 0.03, 0.5], MeshFilter={"mesh": "cylinder"},
                         MeshRenderer=material("#80DEEAFF")),
                    node("Fx", ParticleSystem=particles(0.8, 0.3, 0.05, "#80DEEAA0", 12)),
                ])]),
                node("TrailContainer", (0, 0.5, 0)),
                node("ConvertStage", (0, -VIEW_HEIGHT, 0), children=[
                    node("ConvertTorqaContainer", (-0.01, VIEW_HEIGHT + 0.85, 0)),
                    burst("ConvertFx", "#4FC3F7FF", 2.5, (0, VIEW_HEIGHT + 0.9, 4)),
                    burst("ConvertSparks", "#FFFFFFFF", 4.0, (0, VIEW_HEIGHT + 0.9, 4)),
                    burst("EvoFx", "#C77DFFFF", 2.5, (0, VIEW_HEIGHT + 0.9, 4)),
                    burst("EvoSparks", "#FFC857FF", 4.0, (0, VIEW_HEIGHT + 0.9, 4)),
                ]),
                node("Pedestal", active=False, children=[
                    node("Plate", MeshFilter={"mesh": "cylinder"}, MeshRenderer=material("#3D4D6BFF"),
                         transform={"position": [0, -0.6, 0], "scale": [6, 0.2, 6]}),
                    node("HomeFx", (0, -0.45, 0), ParticleSystem=particles(1.0, 0.5, 0.08, "#8FD3FF80", 16)),
                ]),
                # Its battle camera draws beneath the menu cameras, which the battle view switches off.
                # The rig's animator plays the enter-battle move (no curves: its state and timing).
                {"template": "Vexmar/Prefabs/Battle/BattleStage", "name": "Battle", "transform": {},
                 "overrides": {"CameraRig": {"Animator": {
                     "enabled": False, "states": [{"name": "Idle", "loop": True},
                                                  {"name": "CameraEnterBattle", "length": 4, "next": "Idle"}]}}}},
            ],
        },
    }


def standby_torqa():
    """The stand-by top, shown for any detail id that has no model: a plain grey top."""
    model = torqa({"id": "GD999", "rk": 1}, 0)
    body = model["root"]["children"][0]["children"][0]
    body["MeshRenderer"] = material("#9EA7B3FF")
    return model


# ---- the Torqa list

CELL_SIZE = (176, 206)
FILTERS = [("All", "ALL", "allToggle", "ClickAllBtn"), ("Kilo", "KILO", "kiloToggle", "ClickKiloBtn"),
           ("Mega", "MEGA", "megaToggle", "ClickMegaBtn"), ("Giga", "GIGA", "gigaToggle", "ClickGigaBtn"),
           ("Owned", "OWNED", "toggleOwned", "ClickOwnedBtn")]


def list_cell():
    w, h = CELL_SIZE
    at = "FrameTorqa/"
    mark = {"rect": {"size": [34, 34]}, "active": False}
    return template({
        "name": "TorqaListItem", "rect": {"size": [w, h]}, "Image": {"color": "#00000001"}, "Button": {},
        "TorqaListItem": {"lblTorqaName": at + "Name", "torqaIcon": at + "Icon", "lockIcon": at + "Lock",
                          "button": "", "frame": at + "Frame", "notification": at + "Notification",
                          "indicatorEquip": at + "Equipped", "frameTorqa": "FrameTorqa",
                          "fxArrowTutorial": "ArrowTutorial", "newTorqaIcon": at + "New"},
        "children": [
            {"name": "FrameTorqa", "rect": {"anchor": "stretch"}, "children": [
                {"name": "Frame", "rect": {"anchor": "stretch"}, "Image": {"sprite": "box_kilo", "type": "SLICED"}},
                {"name": "Icon", "rect": {"pos": [0, 18], "size": [120, 120]}, "Image": {"sprite": "GD001"}},
                {"name": "Name", "style": "label", "rect": {"anchor": "bottom", "pos": [0, 10], "size": [w - 16, 34]},
                 "Text": {"text": "TORQA", "fontSize": 19, "fontStyle": "BOLD", "supportRichText": False}},
                dict(mark, name="Lock", rect={"pos": [0, 18], "size": [120, 30]}, Image={"color": "#101420D0"},
                     active=True, children=[
                         {"name": "Label", "style": "buttonLabel", "Text": {"text": "LOCKED", "fontSize": 16}}]),
                dict(mark, name="Equipped", rect={"anchor": "top-left", "pos": [10, -10], "size": [34, 34]},
                     Image={"color": "#2E7D32FF"}, children=[
                         {"name": "Label", "style": "buttonLabel", "Text": {"text": "E", "fontSize": 18}}]),
                dict(mark, name="New", rect={"anchor": "top", "pos": [0, -8], "size": [64, 26]},
                     Image={"color": "#E53935FF"}, children=[
                         {"name": "Label", "style": "buttonLabel", "Text": {"text": "NEW", "fontSize": 15}}]),
                {"name": "Notification", "rect": {"anchor": "top-right", "pos": [-4, -4], "size": [24, 24]}},
            ]},
            # The arrow's template; the tutorial shows a copy on the icon.
            {"name": "ArrowTutorial", "active": False, "rect": {"size": [0.1, 0.1]}, "Image": {"color": "#FFD54FFF"}},
        ],
    })


def manage_torqa_list():
    toggles = []
    for i, (name, text, _field, call) in enumerate(FILTERS):
        toggles.append({"name": name, "rect": {"pos": [-300 + 150 * i, 0], "size": [140, 48]},
                        "Image": {"color": "#2A3142FF"},
                        "Toggle": {"isOn": name == "Owned", "graphic": "Filters/%s/Check" % name, "group": "Filters"},
                        "children": [{"name": "Check", "rect": {"anchor": "stretch"}, "Image": {"color": "#3C78D8FF"}},
                                     {"name": "Label", "style": "buttonLabel", "Text": {"text": text, "fontSize": 20}}]})
    refs = {"torqaListScrollRect": "List", "torqaList": "List", "containerTorqas": "List/Content",
            "lblHaveTorqa": "Caption"}
    refs.update({field: "Filters/" + name for name, _t, field, _c in FILTERS})
    return template({
        "name": "ManageTorqaList", "style": "menu", "active": False, "UiManageTorqaList": refs,
        "children": [
            anchored(label("Title", "TORQAPEDIA", (40, -140), (250, 48), style="title", fontSize=30,
                           alignment="MIDDLE_LEFT"), "top-left"),
            {"name": "Filters", "rect": {"anchor": "top", "pos": [40, -140], "size": [740, 48]}, "ToggleGroup": {},
             "children": toggles},
            anchored(label("Caption", "0 OF 0", (-40, -140), (170, 48), fontSize=24, fontStyle="BOLD",
                           alignment="MIDDLE_RIGHT"), "top-right"),
            {"name": "List", "rect": {"anchor": "stretch", "offsetMin": [40, 24], "offsetMax": [-40, -180]},
             "RectMask2D": {}, "ScrollRect": {"content": "List/Content", "horizontal": False},
             "children": [{"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1]},
                           "GridLayoutGroup": {"cellSize": list(CELL_SIZE), "spacing": [18, 18],
                                               "padding": {"top": 8, "bottom": 8},
                                               "childAlignment": "UPPER_CENTER", "constraint": "FIXED_COLUMN_COUNT",
                                               "constraintCount": 6},
                           "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}]},
        ],
    })


# ---- the convert result

def convert():
    refs = {"item": "Item", "glow": "Glow", "buildButton": "Build", "lblNamePlayer": "Player/Name",
            "avatarPlayer": "Player/Avatar", "backButton": "Back", "itemIcon": "Item",
            "frameGetItem": "FrameGetItem", "frameGetTorqa": "FrameGetTorqa", "itemGetIcon": "FrameGetItem/Icon",
            "lblItemValueGet": "FrameGetItem/Value", "vovozuv": "FrameGetTorqa/Vovozuv",
            "lblGetTorqa": "FrameGetTorqa/Text", "lblGetItem": "FrameGetItem/Text",
            "convertedPartName": "FrameGetItem/PartName"}
    def frame():
        return {"style": "popupFrame", "rect": {"anchor": "bottom", "pos": [0, 40], "size": [760, 220], "scale": [0, 0, 1]}}
    return template({
        "name": "Convert", "rect": {"anchor": "stretch"}, "active": False, "UiConvert": refs,
        "children": [
            {"name": "Player", "rect": {"anchor": "top-left", "pos": [40, -30], "size": [420, 80]}, "children": [
                {"name": "Avatar", "rect": {"anchor": "left", "size": [72, 72]}, "Image": {"sprite": "a1"}},
                {"name": "Name", "style": "label", "rect": {"anchor": "left", "pos": [90, 0], "size": [320, 50]},
                 "Text": {"text": "", "fontSize": 26, "fontStyle": "BOLD", "alignment": "MIDDLE_LEFT",
                          "supportRichText": False}},
            ]},
            {"name": "Glow", "rect": {"pos": [0, 60], "size": [240, 240]}, "Image": {"color": "#8FD3FF22"}},
            {"name": "Item", "rect": {"pos": [0, 60], "size": [180, 180]}, "Image": {"sprite": "GD001"}},
            button("Build", "BUILD", (0, -120), (220, 60), active=False),
            button("Back", "BACK", (60, -40), (160, 56), call="UiConvert.BackButton", style="buttonGrey",
                   active=False, anchor="top-left"),
            dict(frame(), name="FrameGetTorqa", children=[
                {"name": "Text", "style": "label", "rect": {"pos": [0, 40], "size": [700, 90]},
                 "Text": {"text": LABELS["lbl_not_yet_implemented"], "fontSize": 30, "fontStyle": "BOLD"}},
                {"name": "Vovozuv", "active": False, "rect": {"anchor": "top-right", "pos": [-20, -20], "size": [40, 40]},
                 "Image": {"color": "#FFC857FF"}},
                button("Continue", "OK", (0, -60), (220, 56), call="UiConvert.BackButton"),
            ]),
            # A build can bring an item beside its top: the item's frame stands on the right.
            {"name": "FrameGetItem", "style": "popupFrame", "active": False,
             "rect": {"anchor": "right", "pos": [-30, 80], "size": [420, 330], "scale": [0, 0, 1]}, "children": [
                {"name": "Icon", "rect": {"anchor": "top", "pos": [0, -16], "size": [110, 110]},
                 "Image": {"sprite": "GD001"}},
                {"name": "Value", "style": "label", "rect": {"anchor": "top", "pos": [0, -128], "size": [200, 30]},
                 "Text": {"text": "", "fontSize": 24, "fontStyle": "BOLD"}},
                {"name": "Text", "style": "label", "rect": {"pos": [0, -15], "size": [390, 56]},
                 "Text": {"text": "", "fontSize": 18}},
                {"name": "PartName", "style": "small", "rect": {"pos": [0, -58], "size": [390, 26]},
                 "Text": {"text": ""}},
                anchored(button("Use", "USE", (-95, 18), (170, 52), call="UiConvert.UseItem"), "bottom"),
                anchored(button("Continue", "OK", (95, 18), (170, 52), call="UiConvert.BackButton", style="buttonGrey"),
                         "bottom"),
            ]},
        ],
    })


def write(folder, name, data):
    write_json(os.path.join(PREFABS, folder, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("UI", "Torqa3DView", torqa_3d_view())
    write("Torqa", "GD999", standby_torqa())
    write("UI", "TorqaListItem", list_cell())
    write("UI", "ManageTorqaList", manage_torqa_list())
    write("UI", "Convert", convert())
