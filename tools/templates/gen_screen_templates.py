#!/usr/bin/env python3
"""Writes the screen manager's templates under assets/Vexmar/Prefabs/UI/: the manager's own
object, the first page (message popup, update popup; the title screen is gen_title_templates.py's), every screen of the start-up
load that has no template yet (the tutorial is gen_tutorial_templates.py's; the home screen and its popups are written by
gen_home_templates.py, the mode menus, the stage map and the shadow-battle lobby by
gen_battle_select_templates.py). Rerun after changing it and commit the JSON.

A text named after a label key carries `UiTextAutoSetup` (which fills it from the loaded language
when it first starts) and keeps the English label as its template text."""
import os

from generated_json import LABELS, write_json

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Vexmar", "Prefabs", "UI")
GENERATED_BY = "tools/templates/gen_screen_templates.py"
STYLE_SHEET = "Vexmar/Prefabs/UI/ScreenStyles"
SPINNER = ["loading_torqa_%d" % i for i in range(1, 7)]

STYLES = {
    "styleSheet": 1,
    "styles": {
        "label": {"Text": {"fontSize": 24, "color": "#E8ECF4FF", "alignment": "MIDDLE_CENTER"}},
        "title": {"Text": {"fontSize": 40, "fontStyle": "BOLD", "color": "#FFFFFFFF", "alignment": "MIDDLE_CENTER"}},
        "small": {"Text": {"fontSize": 18, "color": "#B8C2D6FF", "alignment": "MIDDLE_CENTER"}},
        "button": {"Image": {"color": "#3C78D8FF"}, "Button": {}},
        "buttonGrey": {"Image": {"color": "#5A606CFF"}, "Button": {}},
        "buttonLabel": {"rect": {"anchor": "stretch"},
                        "Text": {"fontSize": 24, "fontStyle": "BOLD", "alignment": "MIDDLE_CENTER", "color": "#FFFFFFFF"}},
        "menu": {"rect": {"anchor": "stretch"}, "Image": {"color": "#141A26FF"}},
        "popupFrame": {"Image": {"color": "#1F2636F8"}, "CanvasGroup": {}},
        "fill": {"rect": {"anchor": "stretch"}},
    },
}


def label(name, text, pos, size, style="label", **extra):
    """A text; one named after a label key shows that label in the loaded language."""
    keyed = name.startswith("lbl_")
    t = {"text": LABELS[name] if keyed else text}
    t.update(extra)
    out = {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)}, "Text": t}
    if keyed:
        out["UiTextAutoSetup"] = {}
    return out


def anchored(node, anchor):
    node["rect"]["anchor"] = anchor
    return node


def button(name, text, pos, size=(220, 60), call=None, style="button", active=True, anchor=None):
    b = {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)},
         "children": [{"name": "Label", "style": "buttonLabel", "Text": {"text": text}}]}
    if anchor:
        b["rect"]["anchor"] = anchor
    if call:
        b["Button"] = {"onClick": [{"target": "", "call": call}]}
    if not active:
        b["active"] = False
    return b


def template(root):
    return {"template": 1, "include": [STYLE_SHEET], "root": root}


def popup(name, cls, title, refs=None, children=None, size=(760, 460), close=".Hide"):
    """A popup: a framed panel in the middle of the screen, with its title and a close button."""
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": list(size)},
             "children": [anchored(label("Title", title, (0, -45), (size[0] - 120, 60), style="title", fontSize=34), "top")]
             + (children or [])}
    if close:
        frame["children"].append(button("Close", "X", (-40, -40), (56, 56), call=cls + close, style="buttonGrey",
                                        anchor="top-right"))
    return template({"name": name, "rect": {"anchor": "stretch"}, "active": False, cls: refs or {}, "children": [frame]})


# ---- the manager's own object and the first page

def ui_manager():
    return {"template": 1, "root": {
        "name": "UIManager", "transform": {},
        "UIManager": {
            "canvas": "Canvas", "directionalLight": "Directional Light",
            "torqaRenderTextureSizes": [[512, 512], [768, 768], [1024, 1024]],
            "arenaRenderTextureSizes": [[640, 360], [960, 540], [1280, 720]],
            "hexColorKilo": "#00FFFF1E", "hexColorMega": "#5d10ac", "hexColorGiga": "#ffc600",
            "onlineColor": "#00C853FF", "offlineColor": "#8C8C8CFF",
            "goodSignal": "#00FF00FF", "middleSignal": "#FFC600FF", "badSignal": "#FF0000FF",
        },
        "children": [
            {"name": "Canvas", "rect": {"anchor": "stretch"},
             "Canvas": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
            {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]}, "Light": {"intensity": 1}},
        ],
    }}


def message_popup():
    refs = {
        "frame": "Frame", "frameHaveTitle": "Frame/Message/HaveTitle", "frameDontHaveTitle": "Frame/Message/DontHaveTitle",
        "lblMessageTitle": "Frame/Message/HaveTitle/TitleBar/Title",
        "lblMessageHaveTitle": "Frame/Message/HaveTitle/Text", "lblMessageDontHaveTitle": "Frame/Message/DontHaveTitle/Text",
        "lblYes": "Frame/Buttons/Yes/Label", "lblNo": "Frame/Buttons/No/Label", "lblLoading": "Frame/Loading/Text",
        "buttons": "Frame/Buttons", "loading": "Frame/Loading", "loadingIcon": "Frame/Loading/Icon",
        "messageFrame": "Frame/Message", "buttonYes": "Frame/Buttons/Yes", "buttonNo": "Frame/Buttons/No",
        "buttonClose": "Frame/Close",
    }
    message = {"name": "Message", "style": "fill", "children": [
        {"name": "HaveTitle", "style": "fill", "children": [
            {"name": "TitleBar", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 80]},
             "Image": {"color": "#2D3A57FF"},
             "children": [{"name": "Title", "style": "title", "rect": {"anchor": "stretch", "offsetMin": [90, 0], "offsetMax": [-90, 0]},
                           "Text": {"text": "MESSAGE", "fontSize": 32}}]},
            {"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [40, 110], "offsetMax": [-40, -100]},
             "Text": {"text": "The message shows here."}},
        ]},
        {"name": "DontHaveTitle", "style": "fill", "active": False, "children": [
            {"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [40, 110], "offsetMax": [-40, -40]},
             "Text": {"text": "The message shows here."}},
        ]},
    ]}
    loading = {"name": "Loading", "style": "fill", "active": False, "children": [
        {"name": "Icon", "rect": {"pos": [0, 40], "size": [96, 96]}, "Image": {"sprite": SPINNER[0]}},
        label("Text", "", (0, -60), (600, 60)),
    ]}
    buttons = {"name": "Buttons", "rect": {"anchor": "stretch-bottom", "pos": [0, 60], "size": [0, 80]}, "children": [
        button("Yes", "YES", (130, 0), call="UiMessagePopup.YesButton"),
        button("No", "NO", (-130, 0), call="UiMessagePopup.NoButton", style="buttonGrey"),
    ]}
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [760, 440]}, "children": [
        message, loading, buttons,
        button("Close", "X", (-40, -40), (56, 56), call="UiMessagePopup.BackButton", style="buttonGrey", anchor="top-right",
               active=False),
    ]}
    return template({"name": "MessagePopUp", "rect": {"anchor": "stretch"}, "active": False,
                     "UiMessagePopup": refs, "children": [frame]})


def update_popup():
    return popup("UpdatePopup", "UiUpdatePopup", "UPDATE AVAILABLE", close=None, refs={
        "btnUpdate": "Frame/Update", "currVersionText": "Frame/Current", "latestVersionText": "Frame/Latest"},
        children=[
            label("Text", "A newer version of the game is out. Update it to keep playing online.", (0, 70), (640, 100)),
            label("CurrentCaption", "Installed", (-160, -10), (260, 36), style="small"),
            label("Current", "VER", (-160, -50), (260, 44), fontStyle="BOLD"),
            label("LatestCaption", "Latest", (160, -10), (260, 36), style="small"),
            label("Latest", "VER", (160, -50), (260, 44), fontStyle="BOLD", color="#00D8FFFF"),
            button("Update", "UPDATE", (0, -150), (280, 64)),
        ])


# ---- the screens of the start-up load

def dimmer():
    return template({"name": "Dimmer", "rect": {"anchor": "stretch"}, "active": False, "Image": {"color": "#000000B4"}})


def particle_background():
    def side(name, x, tint):
        return {"name": name, "rect": {"pos": [x, 0], "size": [420, 420]}, "children": [
            {"name": "Background", "style": "fill", "Image": {"color": tint}},
            {"name": "TorqaIcon", "rect": {"size": [260, 260]}, "Image": {}},
            {"name": "Avatar", "rect": {"anchor": "bottom", "pos": [0, 70], "size": [110, 110]}, "Image": {}},
        ]}
    return template({
        "name": "ParticleBackground", "rect": {"anchor": "stretch"}, "active": False,
        "UIBackground": {
            "background": "Background", "pvpBackground": "Versus",
            "backgroundTorqaPlayer": "Versus/Player/Background", "backgroundTorqaEnemy": "Versus/Enemy/Background",
            "torqaIconPlayer": "Versus/Player/TorqaIcon", "torqaIconEnemy": "Versus/Enemy/TorqaIcon",
            "avatarPlayer": "Versus/Player/Avatar", "avatarEnemy": "Versus/Enemy/Avatar",
        },
        "children": [
            {"name": "Background", "style": "fill", "Image": {"color": [0.2, 0.2, 0.2, 1], "raycastTarget": False}},
            {"name": "Glow", "rect": {"anchor": "stretch-bottom", "pivot": [0.5, 0], "size": [0, 4]},
             "Image": {"color": "#00FFFFFF", "raycastTarget": False}},
            {"name": "Particles", "style": "fill", "ParticleSystem": {"loop": True, "startLifetime": 4, "emissionRate": 12}},
            {"name": "Versus", "style": "fill", "active": False, "children": [
                side("Player", -330, "#2D4F8CFF"), side("Enemy", 330, "#8C2D3AFF"),
                label("Vs", "VS", (0, 0), (200, 120), style="title", fontSize=80),
            ]},
        ],
    })




def loading():
    return template({
        "name": "Loading", "style": "menu", "active": False, "UiLoading": {"lblTipsDesc": "Tip/Text"},
        "Image": {"color": "#0E1422FF"},
        "children": [
            label("Title", "LOADING", (0, 60), (800, 90), style="title", fontSize=56),
            {"name": "Spinner", "rect": {"pos": [0, -50], "size": [90, 90]}, "Image": {"sprite": SPINNER[0]},
             "SpriteAnimator": {"frames": SPINNER, "framesPerSecond": 30, "loop": True, "ease": "IN_QUAD"}},
            {"name": "Tip", "rect": {"anchor": "stretch-bottom", "pos": [0, 90], "size": [-240, 110]},
             "Image": {"color": "#1F2636D0"},
             "children": [label("Caption", "TIP", (0, 30), (300, 30), style="small"),
                          {"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [30, 10], "offsetMax": [-30, -40]},
                           "Text": {"text": "Charge your Torqa before you strike.", "fontSize": 24}}]},
        ],
    })


def loading_process():
    return template({
        "name": "LoadingProcess", "rect": {"anchor": "stretch"}, "active": False,
        "Image": {"color": "#00000070"},
        "UiLoadingProcess": {"loadingIcon": "Icon", "text": "Text"},
        "children": [
            {"name": "Icon", "rect": {"pos": [0, 20], "size": [80, 80]}, "Image": {"sprite": SPINNER[0]},
             "SpriteAnimator": {"frames": SPINNER, "framesPerSecond": 30, "loop": True, "ease": "IN_QUAD"}},
            {"name": "Text", "rect": {"pos": [0, -50], "size": [600, 50]},
             "children": [{"name": "Label", "style": "label", "rect": {"anchor": "stretch"}, "Text": {"text": "Loading"}}]},
        ],
    })


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("ScreenStyles", STYLES)
    write("UIManager", ui_manager())
    write("MessagePopUp", message_popup())
    write("UpdatePopup", update_popup())
    write("Dimmer", dimmer())
    write("ParticleBackground", particle_background())
    write("Loading", loading())
    write("LoadingProcess", loading_process())
