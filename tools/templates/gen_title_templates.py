#!/usr/bin/env python3
"""Writes the title screen's and the top bar's templates under assets/Vexmar/Prefabs/UI/
("TitleScreen", "Header"), with the language picker and the terms panel of the one and the
energy-pack chooser, got-energy and no-pack popups of the other, and the nickname entry and text
popup ("Nickname", "TextPopUp") that other screens nest. Rerun after changing it and
commit the JSON."""
import os

from gen_notice_templates import toast_bar
from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_title_templates.py"
TERMS_URL = "https://localhost:8443/terms"

# Language picker: (value of UIManager::Language, the language's own name).
LANGUAGES = [
    (0, "English"), (1, "Bahasa Indonesia"), (2, "日本語"), (3, "한국어"), (4, "繁體中文"), (5, "ภาษาไทย"),
    (6, "简体中文"), (7, "Tagalog"), (8, "Tiếng Việt"), (9, "Português (Brasil)"), (10, "हिन्दी"),
]


def call(target, method, arg=None):
    c = {"target": target, "call": method}
    if arg is not None:
        c["arg"] = arg
    return c


def on_click(node, *calls):
    node.setdefault("Button", {})["onClick"] = list(calls)
    return node


def image(name, pos, size, color, anchor=None, **extra):
    node = {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": color}}
    node["Image"].update(extra)
    if anchor:
        node["rect"]["anchor"] = anchor
    return node


def inactive(node):
    node["active"] = False
    return node


# ---- title screen

def language_picker():
    buttons = []
    for i, (value, name) in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        b = button("Language[%d]" % value, name, (-270 + col * 270, 120 - row * 80), (250, 64), style="buttonGrey")
        b["name"] = "Language"
        b["children"][0]["Text"]["fontSize"] = 22
        buttons.append(on_click(b, call("", "UiTitleScreen.PlaySFXBtnOK"), call("", "UiTitleScreen.SelectLanguage", value)))
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [880, 520]}, "children": [
        anchored(label("Title", "CHOOSE YOUR LANGUAGE", (0, -50), (800, 60), style="title", fontSize=34), "top"),
        {"name": "Buttons", "rect": {"anchor": "stretch", "offsetMin": [0, 0], "offsetMax": [0, -70]},
         "children": buttons},
    ]}
    return inactive({"name": "LanguageDimmer", "rect": {"anchor": "stretch"}, "Image": {"color": "#000000B0"},
                     "children": [frame]})


def terms_panel():
    page = {"name": "Page", "rect": {"pos": [0, 0], "size": [780, 280]}, "Image": {"color": "#0B0F18FF"},
            "WebViewPanel": {"m_url": TERMS_URL, "m_viewArea": "Eula/Frame/Page/ViewArea"},
            "children": [
                {"name": "ViewArea", "rect": {"anchor": "stretch", "offsetMin": [8, 8], "offsetMax": [-8, -8]}},
                label("Text", "The terms of service open here once the page has loaded.", (0, 0), (700, 120),
                      style="small"),
            ]}
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [860, 520]}, "children": [
        anchored(label("Title", "TERMS OF SERVICE", (0, -45), (760, 60), style="title", fontSize=34), "top"),
        page,
        button("AgreeWaiting", "AGREE", (140, -200), style="buttonGrey"),
        on_click(button("Agree", "AGREE", (140, -200), active=False),
                 call("", "UiTitleScreen.PlaySFXBtnOK"), call("", "UiTitleScreen.Agree")),
        on_click(button("Disagree", "DISAGREE", (-140, -200), style="buttonGrey"),
                 call("", "UiTitleScreen.PlaySFXBtnBack"), call("", "UiTitleScreen.Disagree")),
    ]}
    # Hidden at creation: the end of the screen load accepts the terms itself (docs/decisions.md).
    return inactive({"name": "Eula", "rect": {"anchor": "stretch"}, "Image": {"color": "#000000A0"}, "children": [frame]})


def title_screen():
    refs = {"loadingBarFill": "Bar/Fill", "eula": "Eula", "frameEula": "Eula/Frame", "backGroundWebView": "Eula/Frame/Page",
            "webView": "Eula/Frame/Page", "loadedButton": "Eula/Frame/Agree", "unloadedButton": "Eula/Frame/AgreeWaiting",
            "versionLabel": "Version", "topLabel": "TopLabel", "dimmerLanguage": "LanguageDimmer",
            "languageFrame": "LanguageDimmer/Frame"}
    return template({
        "name": "TitleScreen", "style": "menu", "active": False, "UiTitleScreen": refs,
        "children": [
            label("Logo", "VEXMAR", (0, 90), (900, 160), style="title", fontSize=110, characterSpacing=20),
            label("Subtitle", "SPINNING TOP BATTLES", (0, -5), (900, 50), style="small", fontSize=26),
            anchored(label("TopLabel", "", (0, -60), (1100, 50)), "top"),
            {"name": "Bar", "rect": {"anchor": "bottom", "pos": [0, 120], "size": [760, 22]},
             "Image": {"color": "#2B3346FF"},
             "children": [{"name": "Fill", "style": "fill", "Image": {
                 "color": "#00D8FFFF", "type": "FILLED", "fillMethod": "HORIZONTAL", "fillOrigin": 0, "fillAmount": 0}}]},
            anchored(label("lbl_rediziv_all_rights_reserved", None, (0, 60), (1100, 40), style="small"), "bottom"),
            anchored(label("Version", "", (-130, 30), (240, 34), style="small", alignment="MIDDLE_RIGHT"), "bottom-right"),
            terms_panel(),
            language_picker(),
        ],
    })


# ---- top bar

def counter(name, x, tint, text, width=150, plus=None):
    amount_width = width - 44 - (44 if plus else 8)
    children = [image("Icon", (8, 0), (32, 32), tint, anchor="left"),
                {"name": "Amount", "style": "label", "rect": {"anchor": "left", "pos": [44, 0], "size": [amount_width, 40]},
                 "Text": {"text": text, "fontSize": 22, "alignment": "MIDDLE_LEFT"}}]
    if plus:
        children.append(on_click(button("Plus", "+", (-6, 0), (32, 32), anchor="right"), call("", plus)))
    return {"name": name, "rect": {"anchor": "top", "pos": [x, -30], "size": [width, 44]}, "Image": {"color": "#0B0F18C0"},
            "children": children}


def popup_frame(name, title, children, size=(760, 460), close=None):
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": list(size)}, "children": [
        anchored(label("Title", title, (0, -45), (size[0] - 120, 60), style="title", fontSize=34), "top")] + children}
    if close:
        frame["children"].append(on_click(button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
                                          call("", close)))
    # The popups wait inside the bar while closed and are moved under the canvas to open.
    return inactive({"name": name, "rect": {"anchor": "stretch"}, "children": [frame]})


def energy_row():
    path = "EnergyPopUp/Frame/RowTemplate"
    row = {"name": "RowTemplate", "active": False, "rect": {"pos": [0, 0], "size": [120, 120]},
           "Image": {"color": "#2D3A57FF"}, "Button": {"onClick": [call(path, "ItemList.ClickItem")]},
           "ItemList": {"icon": path + "/Icon", "amountLbl": path + "/Amount", "selectedImg": path + "/Selected",
                        "alreadySelectedChecklist": path + "/Check", "fxTutorial": path + "/Glow"},
           "children": [
               inactive(image("Selected", (0, 0), (0, 0), "#36D1FF60", anchor="stretch")),
               image("Icon", (0, 12), (76, 76), "#FFFFFFFF"),
               {"name": "Amount", "style": "label", "rect": {"anchor": "bottom-right", "pos": [-8, 4], "size": [60, 24]},
                "Text": {"text": "1", "fontSize": 20, "alignment": "MIDDLE_RIGHT"}},
               inactive(image("Check", (-16, -16), (24, 24), "#00C853FF", anchor="top-right")),
               inactive(image("Glow", (0, 0), (0, 0), "#FFD24C40", anchor="stretch")),
           ]}
    return row


def energy_popups():
    chooser = popup_frame("EnergyPopUp", "ENERGY PACKS", [
        {"name": "List", "rect": {"pos": [0, 55], "size": [640, 130]},
         "HorizontalLayoutGroup": {"spacing": 16, "childAlignment": "MIDDLE_CENTER", "childForceExpandWidth": False,
                                   "childForceExpandHeight": False, "childControlWidth": False,
                                   "childControlHeight": False}},
        energy_row(),
        label("PackName", "", (0, -30), (640, 40), fontStyle="BOLD"),
        label("PackDesc", "", (0, -80), (640, 50), style="small", fontSize=20),
        button("UseOff", "USE", (0, -170), style="buttonGrey"),
        inactive(on_click(button("UseOn", "USE", (0, -170)), call("", "UiHeader.UnpackEnergy"))),
    ], close="UiHeader.ClosePopUpEnergyPopUp")
    got = popup_frame("GotEnergyPopUp", "ENERGY RESTORED", [
        inactive({"name": "Refill", "rect": {"pos": [0, 20], "size": [400, 120]}, "children": [
            image("Icon", (-70, 0), (72, 72), "#FFD24CFF"),
            label("Filled", "0", (56, 0), (160, 80), style="title", fontSize=56, alignment="MIDDLE_LEFT"),
        ]}),
        inactive(label("Full", "YOUR ENERGY IS FULL", (0, 20), (600, 60), style="title", fontSize=30)),
        on_click(button("Ok", "OK", (0, -160)), call("", "UiHeader.ClosePopUpGotEnergyPopUp")),
    ], size=(600, 420))
    none = popup_frame("DontHaveEnergyPackPopup", "NO ENERGY PACK", [
        label("Text", "You have no energy pack. Find out where to get one.", (0, 20), (560, 120)),
        on_click(button("Find", "FIND", (0, -150)), call("", "UiHeader.ClickFindItem")),
    ], size=(640, 420), close="UiHeader.CloseDontHaveEnergyPopUp")
    return [chooser, got, none]


def header():
    refs = {
        "lblPlayerName": "Bar/PlayerName", "lblAmountEnergy": "Bar/Energy/Amount", "lblAmountBit": "Bar/Bit/Amount",
        "lblAmountCrystal": "Bar/Crystal/Amount", "lblLatency": "Bar/Latency", "lblTimer": "Bar/Energy/Timer/Text",
        "labelTimeServer": "Bar/Clock", "labelServerName": "Bar/ServerName",
        "labelEnergyPackName": "EnergyPopUp/Frame/PackName", "labelEnergyPackDesc": "EnergyPopUp/Frame/PackDesc",
        "labelEnergyFilled": "GotEnergyPopUp/Frame/Refill/Filled",
        "iconAvatar": "Bar/Avatar", "iconRank": "Bar/Avatar/Rank", "iconTorqaEquipped": "Bar/EquippedSlot/Frame/Icon",
        "signal": "Bar/Signal", "batteryImage": "Bar/Battery/Fill",
        "settingsButton": "Bar/Settings", "backButton": "Bar/Back", "noSignal": "Bar/Signal/NoSignal",
        "signalFx": "Bar/Signal/Fx", "timerObject": "Bar/Energy/Timer", "plusEnergyButton": "Bar/Energy/Plus",
        "infiniteIcon": "Bar/Energy/Infinite", "equippedTorqaFrame": "Bar/EquippedSlot/Frame",
        "energyPopUp": "EnergyPopUp", "gotEnergyPopUp": "GotEnergyPopUp",
        "DontHaveEnergyPackPopup": "DontHaveEnergyPackPopup", "energyRefill": "GotEnergyPopUp/Frame/Refill",
        "energyFull": "GotEnergyPopUp/Frame/Full", "containerEnergy": "EnergyPopUp/Frame/List",
        "buttonOn": "EnergyPopUp/Frame/UseOn", "buttonOff": "EnergyPopUp/Frame/UseOff",
        "fxGotEnergy": "Bar/Energy/Fx", "fxGotCrystal": "Bar/Crystal/Fx", "fxGotGotBit": "Bar/Bit/Fx",
        "uiNotification": "Notification", "itemEnergy": "EnergyPopUp/Frame/RowTemplate",
    }

    def reward_fx():
        return inactive(image("Fx", (0, 0), (16, 16), "#FFFFFF50", anchor="stretch"))

    # Left to right: avatar, name and server, the equipped Torqa, the three counters, signal,
    # latency and battery over the clock, help, then settings or back.
    bit = counter("Bit", -175, "#36D1FFFF", "0", width=170, plus="UiHeader.BuyBit")
    crystal = counter("Crystal", -9, "#C77DFFFF", "0")
    energy = counter("Energy", 160, "#FFD24CFF", "0/100", width=176, plus="UiHeader.ShowChooseEnergy")
    energy["children"][1]["Text"]["fontSize"] = 20   # "120/100" fits beside the plus button
    for c in (bit, crystal, energy):
        c["children"].append(reward_fx())
    energy["children"] += [
        inactive(image("Infinite", (-6, 0), (32, 32), "#FFD24CFF", anchor="right")),
        inactive({"name": "Timer", "rect": {"anchor": "bottom", "pos": [0, -12], "size": [150, 18]},
                  "Image": {"color": "#0B0F18C0"},
                  "children": [{"name": "Text", "style": "small", "rect": {"anchor": "stretch"},
                                "Text": {"text": "", "fontSize": 14}}]}),
    ]
    avatar = on_click({"name": "Avatar", "rect": {"anchor": "left", "pos": [16, 0], "size": [68, 68]},
                       "Image": {"color": "#3A4A6AFF"},
                       "children": [image("Rank", (-4, 4), (30, 30), "#FFFFFFFF", anchor="bottom-right")]},
                      call("", "UiHeader.ShowPlayerInfo"))
    equipped = {"name": "EquippedSlot", "rect": {"anchor": "left", "pos": [330, 0], "size": [70, 70]}, "children": [
        inactive(on_click({"name": "Frame", "rect": {"anchor": "left", "pos": [-25.7, -6], "size": [70, 70]},
                           "Image": {"color": "#2D3A57FF"},
                           "children": [image("Icon", (0, 0), (60, 60), "#FFFFFFFF")]},
                          call("", "UiHeader.GoToTorqaList")))]}
    signal = {"name": "Signal", "rect": {"anchor": "right", "pos": [-360, 16], "size": [28, 28]},
              "Image": {"color": "#00FF00FF"},
              "children": [inactive(image("NoSignal", (0, 0), (28, 28), "#FF0000FF")),
                           {"name": "Fx", "rect": {"anchor": "stretch"},
                            "ParticleSystem": {"loop": True, "playOnAwake": True, "startLifetime": 1, "startSize": 4}}]}
    battery = {"name": "Battery", "rect": {"anchor": "right", "pos": [-272, 16], "size": [36, 18]},
               "Image": {"color": "#5A606CFF"},
               "children": [{"name": "Fill", "rect": {"anchor": "stretch", "offsetMin": [2, 2], "offsetMax": [-2, -2]},
                             "Image": {"color": "#00A0FFFF", "type": "FILLED", "fillMethod": "HORIZONTAL",
                                       "fillOrigin": 0, "fillAmount": 1}}]}
    return template({
        "name": "Header", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 90]}, "active": False,
        "UiHeader": refs,
        "children": [
            {"name": "Bar", "style": "fill", "Image": {"color": "#0E1422E6"}, "children": [
                avatar,
                {"name": "PlayerName", "style": "label", "rect": {"anchor": "left", "pos": [96, 14], "size": [220, 36]},
                 "Text": {"text": "PLAYER", "alignment": "MIDDLE_LEFT", "supportRichText": False}},
                {"name": "ServerName", "style": "small", "rect": {"anchor": "left", "pos": [96, -18], "size": [220, 28]},
                 "Text": {"text": "", "alignment": "MIDDLE_LEFT"}},
                equipped, bit, crystal, energy, signal,
                {"name": "Latency", "style": "small", "rect": {"anchor": "right", "pos": [-312, 16], "size": [46, 24]},
                 "Text": {"text": "0", "fontSize": 16}},
                battery,
                {"name": "Clock", "style": "small", "rect": {"anchor": "right", "pos": [-272, -20], "size": [120, 26]},
                 "Text": {"text": "", "fontSize": 18}},
                on_click(button("Help", "?", (-202, 0), (56, 56), style="buttonGrey", anchor="right"),
                         call("", "UiHeader.OpenHelp")),
                on_click(button("Settings", "SETTINGS", (-20, 0), (170, 56), style="buttonGrey", anchor="right"),
                         call("", "UiHeader.ShowSettingMenu")),
                on_click(button("Back", "BACK", (-20, 0), (170, 56), style="buttonGrey", anchor="right", active=False),
                         call("", "UiHeader.ClickBackButton")),
            ]},
            toast_bar(),
        ] + energy_popups(),
    })


# ---- nickname entry and text popup (parts that other screens' templates nest)

NICKNAME_LIMIT = 12


def nickname():
    field = {"name": "Field", "rect": {"pos": [0, 20], "size": [460, 56]}, "Image": {"color": "#F2F4F8FF"},
             "InputField": {"characterLimit": NICKNAME_LIMIT, "textComponent": "Frame/Field/Text",
                            "placeholder": "Frame/Field/Placeholder"},
             "children": [
                 {"name": "Placeholder", "rect": {"anchor": "stretch", "offsetMin": [12, 0], "offsetMax": [-12, 0]},
                  "Text": {"text": "Your name", "fontSize": 24, "fontStyle": "ITALIC", "color": "#8C8C8CFF",
                           "alignment": "MIDDLE_LEFT"}},
                 {"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [12, 0], "offsetMax": [-12, 0]},
                  "Text": {"text": "", "fontSize": 24, "color": "#202020FF", "alignment": "MIDDLE_LEFT",
                           "supportRichText": False, "horizontalOverflow": "OVERFLOW"}}]}
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [620, 360]}, "children": [
        anchored(label("Title", "CHOOSE YOUR NAME", (0, -45), (540, 60), style="title", fontSize=34), "top"),
        field,
        on_click(button("Register", "REGISTER", (0, -110)), call("", "UiNickname.ClickRegister")),
    ]}
    return template({"name": "Nickname", "rect": {"anchor": "stretch"}, "active": False,
                     "UiNickname": {"nickname": "Frame/Field", "registerBtn": "Frame/Register"}, "children": [frame]})


def text_popup():
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [760, 460]}, "children": [
        {"name": "Text", "style": "label", "rect": {"anchor": "stretch", "offsetMin": [40, 40], "offsetMax": [-40, -40]},
         "Text": {"text": "", "alignment": "UPPER_LEFT"}}]}
    return template({"name": "TextPopUp", "rect": {"anchor": "stretch"}, "active": False,
                     "UiTextPopUp": {"lblText": "Frame/Text"}, "children": [frame]})


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("TitleScreen", title_screen())
    write("Header", header())
    write("Nickname", nickname())
    write("TextPopUp", text_popup())
