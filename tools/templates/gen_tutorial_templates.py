#!/usr/bin/env python3
"""Writes the first-run tutorial's screen "Tutorial" under assets/Vexmar/Prefabs/UI/: its three
panel groups (the name, avatar and starter-Torqa choices; the first battle; the workshop and the
Torqa list), every step panel with the buttons that call the tutorial's operations, the hint marks
and the final panel. Rerun after changing it and commit the JSON.

Panels that lie over a real screen are banners at the top edge (below them the real screen keeps
its taps: the choose lists, the build result, the help page, the Torqa list); the choices of the
first phase and the big moments (the battle start, the victory, the end) are framed in the middle.
A button hides its own panel and shows the next one through `ObjectActivator` calls, then calls
the operation; panels that an operation shows or hides are the manager's fields."""
import os

from gen_screen_templates import OUT, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_tutorial_templates.py"
TM = "TutorialManager."
# The starter rows: Torqa id and the row number the server knows it by ("cg").
STARTERS = [("GD007", 1), ("GD031", 2), ("GD037", 3)]
AVATARS = [1, 2, 3, 4, 5]
BANNER_COLOR, FRAME_COLOR, BACKDROP = "#1F2636F0", "#1F2636FA", "#0B0F18FF"
HINT_COLOR = "#FFC600FF"


def call(method, target="", arg=None):
    c = {"target": target, "call": method}
    if arg is not None:
        c["arg"] = arg
    return c


def hide(path):
    return call("ObjectActivator.Deactivate", path)


def reveal(path):
    return call("ObjectActivator.Activate", path)


def btn(name, text, pos, calls, size=(200, 56), style="button", anchor=None):
    b = {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)},
         "Button": {"onClick": calls},
         "children": [{"name": "Label", "style": "buttonLabel", "Text": {"text": text}}]}
    if anchor:
        b["rect"]["anchor"] = anchor
    return b


def hint(name):
    """A hint mark: a small lit bar at the banner's lower edge, hidden when its choose list opens."""
    return {"name": name, "rect": {"anchor": "bottom", "pos": [0, 6], "size": [120, 8]},
            "Image": {"color": HINT_COLOR, "raycastTarget": False}}


def banner(name, text, buttons, active=False, extra=None):
    """A step panel over a real screen: one line of text and its buttons, at the top edge."""
    children = [{"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [24, 8],
                                                            "offsetMax": [-124 - 220 * len(buttons), -8]},
                 "Text": {"text": text, "fontSize": 22, "alignment": "MIDDLE_LEFT"}}]
    for i, (bname, btext, calls) in enumerate(buttons):
        children.append(btn(bname, btext, (-24 - 100 - 220 * i, 0), calls, anchor="right"))
    frame = {"name": "Frame", "rect": {"anchor": "top", "pos": [0, -62], "size": [1000, 96]},
             "Image": {"color": BANNER_COLOR}, "ObjectActivator": {}, "children": children + (extra or [])}
    node = {"name": name, "rect": {"anchor": "stretch"}, "ObjectActivator": {}, "children": [frame]}
    if not active:
        node["active"] = False
    return node


def framed(name, title, text_node, buttons, size=(760, 420), active=False, children=None, backdrop=True):
    """A step panel in the middle of the screen, over a dimmed backdrop."""
    kids = [{"name": "Title", "style": "title", "rect": {"anchor": "top", "pos": [0, -50], "size": [size[0] - 80, 60]},
             "Text": {"text": title, "fontSize": 34}}]
    if text_node:
        kids.append(text_node)
    kids += children or []
    n = len(buttons)
    for i, (bname, btext, calls, style) in enumerate(buttons):
        kids.append(btn(bname, btext, ((i - (n - 1) / 2) * 240, 50), calls, size=(220, 60), style=style,
                        anchor="bottom"))
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": list(size)}, "children": kids}
    node = {"name": name, "rect": {"anchor": "stretch"}, "ObjectActivator": {}, "children": [frame]}
    if backdrop:
        node["Image"] = {"color": "#000000A0"}
    if not active:
        node["active"] = False
    return node


def body(text, pos=(0, 10), size=(660, 160), name="Text"):
    return {"name": name, "style": "label", "rect": {"pos": list(pos), "size": list(size)},
            "Text": {"text": text, "fontSize": 24}}


# ---- the first phase: name, avatar, starter Torqa

def avatars():
    cells = []
    for i, n in enumerate(AVATARS):
        x = (i - (len(AVATARS) - 1) / 2) * 150
        cells.append({"name": "Avatar%d" % n, "rect": {"pos": [x, 20], "size": [120, 120]},
                      "Image": {"sprite": "a%d" % n},
                      "AvatarListTutorial": {"intAvatar": n, "imgAvatar": "FirstPhase/Avatars/Frame/Avatar%d" % n},
                      "Button": {"onClick": [call("AvatarListTutorial.SelectAvatar", "FirstPhase/Avatars/Frame/Avatar%d" % n)]}})
    return framed("Avatars", "CHOOSE YOUR AVATAR", None,
                  [("Next", "NEXT", [hide("FirstPhase/Avatars"), call(TM + "OnClick44SelectAvatar")], "button")],
                  size=(860, 380), children=cells)


def starter_rows():
    rows = []
    for i, (tid, number) in enumerate(STARTERS):
        path = "FirstPhase/Step48a/Frame/Row%d" % number
        y = 50 - i * 90
        rows.append({"name": "Row%d" % number, "rect": {"pos": [0, y], "size": [780, 80]}, "Image": {"color": "#2D3A57FF"},
                     "TorqaListTutorial": {"id": tid, "intTorqa": number, "lblTorqaName": path + "/Name",
                                           "torqaIcon": path + "/Icon"},
                     "children": [
                         {"name": "Icon", "rect": {"anchor": "left", "pos": [50, 0], "size": [64, 64]},
                          "Image": {"sprite": tid, "raycastTarget": False}},
                         {"name": "Name", "style": "label", "rect": {"anchor": "left", "pos": [130, 0], "size": [230, 60]},
                          "Text": {"text": tid, "alignment": "MIDDLE_LEFT", "fontStyle": "BOLD"}},
                         btn("Preview", "PREVIEW", (-260, 0), [call(TM + "OpenStep48Preview", arg=tid)], size=(170, 56),
                             style="buttonGrey", anchor="right"),
                         btn("Choose", "CHOOSE", (-90, 0), [call("TorqaListTutorial.SelectTorqa", path),
                                                            call(TM + "OnClick48aSelectTorqa")], size=(150, 56),
                             anchor="right"),
                     ]})
    return rows


def first_phase():
    confirm = label("Text", "", (0, 20), (660, 160))
    confirm["Text"]["fontSize"] = 26
    return {"name": "FirstPhase", "rect": {"anchor": "stretch"}, "children": [
        {"name": "Backdrop", "rect": {"anchor": "stretch"}, "Image": {"color": BACKDROP}},
        {"template": "Vexmar/Prefabs/UI/Nickname", "name": "Nickname", "active": True},
        avatars(),
        framed("Step46a", "YOUR FIRST TORQA", body("Every commander starts with one Torqa.\\nPick yours from three.".replace("\\n", "\n")),
               [("Next", "NEXT", [hide("FirstPhase/Step46a"), call(TM + "OnClick47aSelectTorqa")], "button")]),
        framed("Step48a", "CHOOSE YOUR TORQA", None, [], size=(860, 420), children=starter_rows()),
        framed("Step49a", "CONFIRM", confirm,
               [("Back", "BACK", [call(TM + "BackTo48aSelectTorqa")], "buttonGrey"),
                ("Confirm", "CONFIRM", [call(TM + "OnClick49aConfirmationTorqa")], "button")]),
    ]}


# ---- the second phase: the first battle

def second_phase():
    p = "SecondPhase/"
    victory = body("", name="Text")
    return {"name": "SecondPhase", "rect": {"anchor": "stretch"}, "active": False, "children": [
        banner("Step51a", "Time for your first battle. Your Torqa is ready.",
               [("Next", "NEXT", [hide(p + "Step51a"), reveal(p + "Step52a")])], active=True),
        banner("Step52a", "Tap BATTLE to choose how to fight.",
               [("Battle", "BATTLE", [hide(p + "Step52a"), reveal(p + "Step57"), call(TM + "OnClick52aClickBattle")])]),
        banner("Step57", "Fight the arena's own Torqa first: choose PVE.",
               [("Pve", "PVE", [hide(p + "Step57"), reveal(p + "Step59"), call(TM + "OnClick57ClickPVE")])]),
        banner("Step59", "Arcade mode: one enemy a stage.",
               [("Arcade", "ARCADE", [hide(p + "Step59"), reveal(p + "Step510a"), call(TM + "OnClick59ClickBattleMode")])]),
        banner("Step510a", "Pick the training stage.",
               [("Stage", "STAGE", [hide(p + "Step510a"), reveal(p + "Step512a"), call(TM + "OnClick510aSelectStage")])]),
        banner("Step512a", "This one costs no energy. Enter the battle!",
               [("Fight", "FIGHT", [hide(p + "Step512a"), call(TM + "OnClick512aClickBattle")])]),
        framed("TutorialBattle", "READY?", body("Steer with the joystick and ram the enemy.\nCharge your skills and use them."),
               [("Start", "START", [hide(p + "TutorialBattle"), call(TM + "ContinueBattle"), call(TM + "StartBattleTutorial")],
                 "button")], backdrop=False),
        framed("Step525a", "VICTORY", victory,
               [("Continue", "CONTINUE", [hide(p + "Step525a"), call(TM + "OnClickContinueWinTutorial")], "button")]),
    ]}


# ---- the third phase: workshop and Torqa list

def third_phase():
    p = "ThirdPhase/"

    def go(name):
        return hide(p + name)

    def show(name):
        return reveal(p + name)

    skip = ("Skip", "SKIP", [call(TM + "SkipTutorial")])
    step617a = {"name": "Step617a", "rect": {"anchor": "stretch"}, "active": False, "ObjectActivator": {}, "children": [
        {"name": "Frame", "rect": {"anchor": "top", "pos": [0, -62], "size": [1000, 96]}, "Image": {"color": BANNER_COLOR},
         "children": [{"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [24, 8], "offsetMax": [-24, -8]},
                       "Text": {"text": "Choose a blueprint in your inventory and build it.", "fontSize": 22}}]}]}
    step634 = {"name": "Step634", "rect": {"anchor": "stretch"}, "active": False, "ObjectActivator": {}, "children": [
        {"name": "Frame", "rect": {"anchor": "top", "pos": [0, -62], "size": [1000, 96]}, "Image": {"color": BANNER_COLOR},
         "children": [{"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [24, 8], "offsetMax": [-24, -8]},
                       "Text": {"text": "Find the Torqa you built in your collection and tap it.", "fontSize": 22}}]},
        btn("GoToRegalThorn", "FIND IT", (-140, 60), [call(TM + "GoToRectRegalThorn")], size=(220, 60), anchor="bottom-right"),
    ]}
    final = framed("Step641", "YOU ARE READY", body("The arena is yours, commander.\nWin battles, build Torqa and climb the ladder."),
                   [("Play", "PLAY", [call(TM + "OnFinishTutorial")], "button")])
    return {"name": "ThirdPhase", "rect": {"anchor": "stretch"}, "active": False, "children": [
        banner("Step61a", "Let's make your team stronger in the workshop.",
               [("Workshop", "WORKSHOP", [go("Step61a"), call(TM + "OnClick62GoToWorkshop")]), skip], active=True),
        banner("Step65a", "Convert a random blueprint with Torqa data.",
               [("Convert", "CONVERT", [go("Step65a"), show("Step611"), call(TM + "OnClick66OnClickConvert")])]),
        banner("Step611", "Put in your random blueprint.",
               [("Choose", "CHOOSE", [call(TM + "OnClick611OpenChooseBlueprint")])], extra=[hint("HelpRandomBlueprint")]),
        banner("Step6111", "Now the Torqa data.", [("Next", "NEXT", [go("Step6111"), show("Step6112")])]),
        banner("Step6112", "Put in your Torqa data.",
               [("Choose", "CHOOSE", [call(TM + "OnClick6112OpenChooseTorqaData")])], extra=[hint("HelpTorqaData")]),
        banner("Step612a", "Both are in. Convert them!", [("Next", "NEXT", [go("Step612a"), show("Step613")])]),
        banner("Step613", "Tap CONVERT to get your blueprint.", [("Convert", "CONVERT", [call(TM + "OnClick613Convert")])]),
        banner("Step615a", "A new blueprint! Build a Torqa from it.",
               [("Build", "BUILD", [go("Step615a"), show("Step617a"), call(TM + "OnClick616OpenBuild")])]),
        banner("Step615c", "You have a blueprint: build a Torqa from it.",
               [("Build", "BUILD", [go("Step615c"), show("Step617a"), call(TM + "OnClick616OpenBuild")])]),
        banner("Step620a", "Well built! Now power up with chips and potions.",
               [("Next", "NEXT", [hide(p + "Step620a/Frame"), call(TM + "OnBackFromConvertMenu")])]),
        step617a,
        banner("Step20a", "Open the augmentation tab.",
               [("Augment", "AUGMENT", [go("Step20a"), call(TM + "OnClick621OpenAugmented"),
                                        call(TM + "CheckTutorialOnAugmentedTab")])]),
        banner("Step622a", "Chips raise your Torqa's stats in battle.",
               [("Next", "NEXT", [go("Step622a"), show("Step623")])]),
        banner("Step625a", "Your chip is on. Now a potion.", [("Next", "NEXT", [go("Step625a"), show("Step626")])]),
        banner("Step623", "Equip an augmentation chip in the first slot.",
               [("Chip", "CHIP", [call(TM + "OnClick623OpenChooseAugmented")])], extra=[hint("HelpAugmented")]),
        banner("Step624a", "Chip equipped! Potions heal you in battle.",
               [("Next", "NEXT", [go("Step624a"), show("Step626")])]),
        banner("Step626", "Equip a potion in the first slot.",
               [("Potion", "POTION", [call(TM + "OnClick626OpenChoosePotion")])], extra=[hint("HelpPotion")]),
        banner("Step629a", "All set! Open help, or head home.",
               [("Home", "HOME", [go("Step629a"), show("Step631a"), call(TM + "OnClick630OnClickBack")]),
                ("Help", "HELP", [go("Step629a"), call(TM + "OnClick628OpenHelp")])]),
        banner("Step631a", "Your collection holds every Torqa you own.",
               [("Torqa", "TORQA", [show("Step633a"), call(TM + "OnClick632OpenTorqapedia")]), skip]),
        banner("Step633a", "A gift is waiting in your collection.",
               [("Look", "LOOK", [go("Step633a"), show("Step634"), call(TM + "OnClick633a")])]),
        step634,
        banner("Step635a", "There it is! Equip it for your next battles.",
               [("Equip", "EQUIP", [go("Step635a"), show("Step640"), call(TM + "OnClick639EquipTorqa")])]),
        banner("Step640", "Your new Torqa is equipped.", [("Finish", "FINISH", [go("Step640"), call(TM + "ShowFinalTutorial")])]),
        final,
    ]}


def tutorial():
    p1, p2, p3 = "FirstPhase/", "SecondPhase/", "ThirdPhase/"
    refs = {
        "renderTexture": "ArenaView", "theName": "Commander", "suggestName": "Player",
        "firstPhase": "FirstPhase", "secondPhase": "SecondPhase", "thirdPhase": "ThirdPhase",
        "nicknamePanel": p1 + "Nickname", "avatarPanel": p1 + "Avatars",
        "step46a": p1 + "Step46a", "step48a": p1 + "Step48a", "step49a": p1 + "Step49a",
        "label49a": p1 + "Step49a/Frame/Text",
        "torqaListTutorial": [p1 + "Step48a/Frame/Row%d" % n for _, n in STARTERS],
        "step51a": p2 + "Step51a", "tutorialbattle": p2 + "TutorialBattle", "step525a": p2 + "Step525a",
        "label252a": p2 + "Step525a/Frame/Text",
        "goToRegalThornButton": p3 + "Step634/GoToRegalThorn",
        "helpRandomBlueprint": p3 + "Step611/Frame/HelpRandomBlueprint", "helpTorqaData": p3 + "Step6112/Frame/HelpTorqaData",
        "helpAugmented": p3 + "Step623/Frame/HelpAugmented", "helpPotion": p3 + "Step626/Frame/HelpPotion",
        "labelInputName": p1 + "Nickname/Frame/Title",
    }
    for name in ["61a", "65a", "611", "6111", "6112", "612a", "613", "615a", "615c", "620a", "617a", "20a", "622a",
                 "625a", "623", "624a", "626", "629a", "631a", "634", "635a", "641"]:
        refs["step" + name] = p3 + "Step" + name
    return template({
        "name": "Tutorial", "rect": {"anchor": "stretch"}, "active": False, "TutorialManager": refs,
        "children": [
            {"name": "ArenaView", "rect": {"anchor": "stretch"}, "RawImage": {"color": "#FFFFFF00", "raycastTarget": False}},
            first_phase(), second_phase(), third_phase(),
        ],
    })


if __name__ == "__main__":
    write_json(os.path.join(OUT, "Tutorial.json"), tutorial(), GENERATED_BY)
