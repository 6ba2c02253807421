#!/usr/bin/env python3
"""Writes the hub's template, assets/GameSelection/GameSelection.json: a portrait canvas with the
choice between the two games, the exit question the back key opens, the loading picture of a
switch, the menu animator's two states and the button sound. Rerun after changing it and commit
the JSON."""
import os

from generated_json import write_json

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "GameSelection")
GENERATED_BY = "tools/templates/gen_hub_templates.py"
STYLE_SHEET = "Vexmar/Prefabs/UI/ScreenStyles"


def text(name, value, pos, size, style="label", **extra):
    t = {"text": value}
    t.update(extra)
    return {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)}, "Text": t}


def game_card(name, title, subtitle, pos, tint):
    """One big game button: a tinted card with the game's name and a line about it."""
    return {"name": name, "rect": {"pos": list(pos), "size": [560, 300]}, "Image": {"color": tint}, "Button": {},
            "children": [
                text("Title", title, (0, 40), (520, 110), style="title", fontSize=72, characterSpacing=12),
                text("Subtitle", subtitle, (0, -55), (520, 50), style="label", fontSize=26),
            ]}


def exit_question():
    return {"name": "MenuExit", "active": False, "rect": {"anchor": "stretch"}, "Image": {"color": "#000000B0"},
            "children": [{"name": "Frame", "style": "popupFrame", "rect": {"size": [600, 380]}, "children": [
                text("Title", "EXIT", (0, 120), (520, 60), style="title", fontSize=38),
                text("Question", "Do you want to leave the game?", (0, 25), (520, 90)),
                {"name": "No", "style": "buttonGrey", "rect": {"pos": [-130, -110], "size": [220, 70]},
                 "children": [{"name": "Label", "style": "buttonLabel", "Text": {"text": "NO"}}]},
                {"name": "Yes", "style": "button", "rect": {"pos": [130, -110], "size": [220, 70]},
                 "children": [{"name": "Label", "style": "buttonLabel", "Text": {"text": "YES"}}]},
            ]}]}


def loading():
    """The loading picture of a switch: a strip at the bottom that lets taps through, since a
    second tap may still restart or change the switch."""
    return {"name": "Loading", "active": False, "rect": {"anchor": "stretch-bottom", "pos": [0, 170], "size": [0, 140]},
            "Image": {"color": "#0B0F18E8", "raycastTarget": False},
            "children": [
                {"name": "Spinner", "rect": {"pos": [-150, 0], "size": [96, 96]},
                 "Image": {"sprite": "loading_torqa_1", "raycastTarget": False}},
                text("Text", "LOADING . . .", (60, 0), (360, 60), style="title", fontSize=34),
            ]}


def hub():
    refs = {"buttonVexmar": "MenuGame/Vexmar", "buttonRondix": "MenuGame/Rondix", "buttonNoExit": "MenuExit/Frame/No",
            "buttonYestExit": "MenuExit/Frame/Yes", "loading": "Loading", "animatorMenu": "", "menuGame": "MenuGame",
            "menuExit": "MenuExit", "audioSource": "", "soundButton": "Audio/SFXMenu/button"}
    return {"template": 1, "include": [STYLE_SHEET], "root": {
        "name": "GameSelection", "rect": {"anchor": "stretch"},
        "Canvas": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
        "AudioSource": {"playOnAwake": False},
        "Animator": {"states": [{"name": "LoaderMenuGameToQuit", "length": 0.3},
                                {"name": "LoaderMenuQuitToGame", "length": 0.3}]},
        "GameSelection": refs,
        "children": [
            {"name": "Background", "rect": {"anchor": "stretch"}, "Image": {"color": "#101624FF"}},
            {"name": "MenuGame", "rect": {"anchor": "stretch"}, "children": [
                text("Heading", "CHOOSE YOUR GAME", (0, 470), (680, 80), style="title", fontSize=44),
                game_card("Vexmar", "VEXMAR", "Online spinning-top battles", (0, 160), "#3C78D8FF"),
                game_card("Rondix", "RONDIX", "Offline arena: last top spinning wins", (0, -200), "#D8663CFF"),
            ]},
            exit_question(),
            loading(),
        ],
    }}


if __name__ == "__main__":
    write_json(os.path.join(OUT, "GameSelection.json"), hub(), GENERATED_BY)
