#!/usr/bin/env python3
"""Writes the home screen's templates and the popups it leads to under assets/Vexmar/Prefabs/UI/:
"Home", "SettingsPopup", "RewardPopUp", "ItemInfo" and "HelpPopUp". Rerun after changing it and
commit the JSON. The look follows the screen style sheet of gen_screen_templates.py."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_home_templates.py"
LANGUAGES = ["English", "Bahasa Indonesia", "日本語", "한국어", "繁體中文", "ภาษาไทย", "简体中文", "Tagalog",
             "Tiếng Việt", "Português (Brasil)", "हिन्दी"]
# The help pages, by help state: what each screen's page tells.
HELP_PAGES = [
    ("None", ""),
    ("Home", "Tap BATTLE to fight, TORQA to manage your tops and WORKSHOP to build items. QUICK BATTLE starts a "
             "random stage or a shadow battle in one tap."),
    ("Workshop", "Use blueprints and materials to build items, convert spare parts and augment your gear."),
    ("Torqapedia", "Every Torqa you own, by rank. Tap one to see its stats and skills."),
    ("Preview", "Turn the Torqa with a swipe. Equip it, evolve it or change its companion, codex and trail."),
    ("Shop", "Buy Bits, Crystals, potions and elite packs. Recommended offers change every day."),
    ("Achievement", "Complete goals to earn rewards. Claim them here once they are done."),
    ("SelectMode", "Choose player versus environment stages or player versus player battles."),
    ("Daily", "Log in every day and finish the daily missions for rewards."),
    ("Leaderboard", "The best shadow-battle players of the season and your own place."),
    ("SelectPveMode", "Arcade stages follow a map; the gauntlet sends waves of enemies."),
    ("SelectPvpMode", "Shadow battles match you against other players' tops."),
    ("PveStageSelection", "Pick an unlocked stage. Each stage costs energy and drops the rewards it lists."),
    ("Social", "Add friends, chat and inspect other players."),
    ("Shadow", "Your rating rises with every win. Season rewards follow your final rating."),
    ("SelectGCT", "Choose the companion, codex and trail that go with your Torqa."),
    ("SelectVovozuv", "Companions fight beside your Torqa and lend it their skills."),
    ("SelectCodex", "A codex adds a bonus to your Torqa's stats."),
    ("SelectTrail", "A trail changes the light your Torqa leaves behind."),
]


def rect(node, anchor=None, pos=None, size=None, **extra):
    r = node.setdefault("rect", {})
    if anchor:
        r["anchor"] = anchor
    if pos is not None:
        r["pos"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    r.update(extra)
    return node


def panel(name, color, anchor=None, pos=None, size=None, children=None, active=True, **extra):
    node = {"name": name, "Image": {"color": color}}
    rect(node, anchor, pos, size)
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    node.update(extra)
    return node


def toggle(name, text, pos, size=(150, 48), on=False, group=None, path=""):
    """A toggle of a settings row at `path` from the root: its check lights while on."""
    node = {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": "#3A404CFF"},
            "Toggle": {"isOn": on, "graphic": path + "/Check"},
            "children": [{"name": "Check", "rect": {"anchor": "stretch"}, "Image": {"color": "#3C78D8FF"}},
                         {"name": "Label", "style": "buttonLabel", "Text": {"text": text, "fontSize": 20}}]}
    if group:
        node["Toggle"]["group"] = group
    return node


def popup_frame(name, cls, title, refs, children, size, close):
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": list(size)},
             "children": [anchored(label("Title", title, (0, -45), (size[0] - 120, 60), style="title", fontSize=34), "top")]
             + children}
    if close:
        frame["children"].append(button("Close", "X", (-40, -40), (56, 56), call=cls + close, style="buttonGrey",
                                        anchor="top-right"))
    return {"name": name, "rect": {"anchor": "stretch"}, "active": False, cls: refs, "children": [frame]}


# ---- home

BOTTOM_BUTTONS = [("Battle", "BATTLE", "ShowBattleMenu"), ("Torqa", "TORQA", "ShowManageTorqaList"),
                  ("Workshop", "WORKSHOP", "ShowWorkshopMenu"), ("Shop", "SHOP", "ShowShopMenu"),
                  ("Daily", "DAILY", "ShowDailyMenu"), ("Social", "SOCIAL", "ShowSocialMenu"),
                  ("Achievement", "GOALS", "ShowAchievment")]
# The badge parent of each button that carries one.
BADGES = {"Workshop": "notificationWorkshopParent", "Torqa": "notificationTorqapediaParent",
          "Shop": "notificationShopParent", "Social": "notificationSocialParent",
          "Achievement": "notificationAchievementParent", "Daily": "notificationActivityBoxParent"}
MENU_BUTTONS = [("Mailbox", "MAIL", None), ("Chat", "CHAT", "ShowChatPopUp"), ("News", "NEWS", "OpenNews"),
                ("Redeem", "VOUCHER", "ShowRedeemPopUp")]
SUB_MENUS = [
    # name, toggle text, toggle y, entries (name, text, call)
    ("Activity", "EVENTS", 150, [("Daily", "DAILY", "ShowDailyMenu"), ("Achievement", "GOALS", "ShowAchievment"),
                                 ("Store", "STORE GOALS", "ShowGoogleAchievement")]),
    ("Rank", "RANK", 70, [("Leaderboard", "LEADERBOARD", "ShowLeaderBoard"), ("Gct", "GEAR", "ShowMenuGCT"),
                          ("Companion", "COMPANION", "OpenVovozuvMenu")]),
    ("ContactUs", "CONTACT", -10, [("Contact", "CONTACT US", "ClickContactUs"), ("SocialPage", "OUR PAGE", "OpenSocialPage"),
                                   ("Channel", "VIDEOS", "GoToYoutube"), ("Privacy", "PRIVACY", "OpenPrivacyPolicy")]),
]


def badge(name):
    return panel(name, "#00000000", anchor="top-right", pos=(-14, -14), size=(28, 28))


def home():
    refs = {
        "lblTorqaName": "TorqaName", "labelGoogleAchievement": "SubActivity/Store/Label",
        "labelVovozuvBaloon": "CrossPromotion/Balloon/Text",
        "singleRewardedAdsItemName": "RewardAds/Name", "singleRewardedAdsIcon": "RewardAds/Icon",
        "labelToggleRank": "ToggleRank/Label", "labelToggleRateUs": "ToggleContactUs/Label",
        "labelToggleActivity": "ToggleActivity/Label", "toggleRank": "ToggleRank", "toggleRateUs": "ToggleContactUs",
        "toggleActivity": "ToggleActivity", "renderTexture": "TorqaView",
        "btnGoogleAchievement": "SubActivity/Store", "btnContactUs": "SubContactUs/Contact",
        "btnPrivacyPolicy": "SubContactUs/Privacy", "btnMailbox": "MenuSlot/MenuGroup/Mailbox",
        "crossPromotButton": "CrossPromotion/Button", "selectVovozuvButton": "SubRank/Companion",
        "torqaShopButton": "TorqaShop", "redeemButton": "MenuSlot/MenuGroup/Redeem",
        "highFramerateToggle": "HDMode/Toggle", "hdModeFrame": "HDMode", "animatorHDMode": "HDMode",
        "cpVideo": "CPVideo", "animatorCpVideo": "CPVideo", "cpMenu": "CPMenu",
        "rewardAdsBox": "RewardAds", "freeCrystal": "FreeCrystal", "containerBottomButton": "BottomButtons",
        "bottomButton": ["BottomButtons/" + b[0] for b in BOTTOM_BUTTONS],
        "buttonAnimate": ["MenuSlot/MenuGroup"], "pointBroadcast": "PointBroadcast",
        "containerRank": "SubRank", "containerContactUs": "SubContactUs", "containerActivity": "SubActivity",
        "quickBattleUI": "QuickBattle", "QuickBattleMode": ["QuickBattle/PvE", "QuickBattle/PvP"],
        "QuickBattleNotEnoughEnergy": "QuickBattle/NotEnoughEnergy",
        "notificationInboxParent": "MenuSlot/MenuGroup/Mailbox/Badge",
        "notificationRankParent": "ToggleRank/Badge", "notificationActivityParent": "ToggleActivity/Badge",
    }
    for name, ref in BADGES.items():
        refs[ref] = "BottomButtons/%s/Badge" % name

    bottom = []
    width, gap = 164, 12
    start = -(len(BOTTOM_BUTTONS) - 1) * (width + gap) / 2
    for i, (name, text, call) in enumerate(BOTTOM_BUTTONS):
        b = button(name, text, (start + i * (width + gap), 0), (width, 64), call="UiHome." + call)
        if name in BADGES:
            b["children"].append(badge("Badge"))
        bottom.append(b)

    group = [button("Toggle", "≡", (30, 0), (60, 140), call="UiHome.ToggleMenuButton", style="buttonGrey",
                    anchor="left")]
    for i, (name, text, call) in enumerate(MENU_BUTTONS):
        b = button(name, text, (-12, 105 - i * 70), (160, 58), call="UiHome." + call if call else None,
                   anchor="right")
        if name == "Mailbox":
            b["Button"] = {}
            b["children"].append(badge("Badge"))
        group.append(b)

    children = [
        # The 3D view's picture shows once the view's camera is bound (it stays clear before).
        {"name": "TorqaView", "rect": {"pos": [-80, 35], "size": [420, 420]}, "RawImage": {"color": "#FFFFFF00"},
         "Button": {"onClick": [{"target": "", "call": "UiHome.RotateTorqa"}]}},
        rect(label("TorqaName", "", (0, 0), (420, 44), style="title", fontSize=30), pos=(-80, -205)),
        button("Evolve", "DETAILS", (200, -205), (150, 44), call="UiHome.EvolveButton", style="buttonGrey"),
        {"name": "PointBroadcast", "rect": {"anchor": "top", "pos": [0, -120], "size": [0, 0]}},
        rect({"name": "BottomButtons", "children": bottom}, anchor="stretch-bottom", pos=(0, 50), size=(0, 80)),
        # Left column: cross-promotion, rewarded advert, free Crystals.
        panel("CrossPromotion", "#00000000", anchor="left", pos=(100, 150), size=(160, 170), active=False, children=[
            button("Button", "GAMES", (0, -30), (120, 100)),
            panel("Balloon", "#FFFFFFE6", pos=(0, 55), size=(190, 56), children=[
                {"name": "Text", "style": "small", "rect": {"anchor": "stretch"},
                 "Text": {"text": "", "color": "#1F2636FF", "fontSize": 16}}]),
        ]),
        panel("RewardAds", "#2D3A57FF", anchor="left", pos=(110, -10), size=(190, 130), active=False, children=[
            {"name": "Icon", "rect": {"pos": [-55, 15], "size": [64, 64]}, "Image": {}},
            rect(label("Name", "", (30, 15), (110, 64), style="small", alignment="MIDDLE_LEFT"), pos=(30, 15)),
            button("Watch", "WATCH", (0, -40), (160, 40), call="UiHome.WatchAdsSingleRewardedAds"),
        ]),
        button("FreeCrystal", "FREE CRYSTALS", (110, -120), (190, 54), call="UiHome.WatchAdsFreeCrystal",
               active=False, anchor="left"),
        button("TorqaShop", "TORQA SHOP", (110, -185), (190, 54), call="UiHome.ShowTorqaShop", anchor="left"),
        # The latest chat lines, below the left column (the box's template is gen_chat_templates.py's).
        {"template": "Vexmar/Prefabs/UI/PublicChatBox", "name": "PublicChatBox",
         "rect": {"anchor": "left", "pos": [20, -69]}},
        # Right column: the sliding menu group, the sub-menu toggles, the HD toggle, quick battle.
        rect({"name": "MenuSlot", "children": [
            rect({"name": "MenuGroup", "Image": {"color": "#1F2636E6"}, "children": group},
                 pos=(478, -30.50998), size=(250, 290), pivot=[0, 0.5])]},
             anchor="right", pos=(0, 170), size=(1076, 300), pivot=[1, 0.5]),
    ]
    for name, text, y, _ in SUB_MENUS:
        t = {"name": "Toggle" + name, "rect": {"anchor": "right", "pos": [-270, y], "size": [110, 64]},
             "Image": {"color": "#FFFFFFFF"},
             "Button": {"onClick": [{"target": "", "call": "UiHome.ToggleButton" + name}]},
             "children": [{"name": "Fill", "rect": {"anchor": "stretch", "offsetMin": [3, 3], "offsetMax": [-3, -3]},
                           "Image": {"color": "#3C78D8FF"}},
                          {"name": "Label", "style": "buttonLabel", "Text": {"text": text, "fontSize": 20}},
                          badge("Badge")]}
        children.append(t)
    children.append(panel("HDMode", "#1F2636E6", anchor="right", pos=(-140, 250), size=(240, 56),
                          Animator={"states": [{"name": "ShowHDModeToggle", "length": 0.2},
                                               {"name": "HideHDModeToggle", "length": 0.2}],
                                    "defaultState": "ShowHDModeToggle"},
                          children=[toggle("Toggle", "60 FPS", (0, 0), (220, 44), path="HDMode/Toggle")]))
    children[-1]["children"][0]["Toggle"]["onValueChanged"] = [{"target": "", "call": "UiHome.SetFramerateSettings"}]
    children.append(panel("QuickBattle", "#2D3A57FF", anchor="bottom-right", pos=(-20, 110), size=(290, 150),
                          active=False, children=[
        {"name": "PvE", "children": [label("Mode", "QUICK STAGE", (0, 45), (270, 40), fontStyle="BOLD")]},
        {"name": "PvP", "active": False, "children": [label("Mode", "QUICK SHADOW BATTLE", (0, 45), (270, 40),
                                                             fontStyle="BOLD")]},
        button("Switch", "⇄", (-105, -25), (60, 60), call="UiHome.ChangeModeQuickBattle", style="buttonGrey"),
        button("Start", "FIGHT", (35, -25), (190, 60), call="UiHome.QuickBattle"),
        rect(label("NotEnoughEnergy", "Not enough energy", (0, -68), (270, 26), style="small", color="#FF6B6BFF"),
             pos=(0, -66)),
    ]))
    children[-1]["children"][-1]["active"] = False
    for name, text, y, entries in SUB_MENUS:
        rows = []
        for i, (entry, entry_text, call) in enumerate(entries):
            rows.append(button(entry, entry_text, (0, 40 * (len(entries) - 1) - i * 80), (220, 60),
                               call="UiHome." + call))
        sub = panel("Sub" + name, "#1F2636F0", anchor="right", pos=(200, -60), size=(250, 320), active=False,
                    children=rows, CanvasGroup={})
        sub["rect"]["pivot"] = [0.5, 0.5]   # slides by its centre: open at its x, closed at 200
        children.append(sub)
    children.append({"template": "Vexmar/Prefabs/UI/CPVideo", "name": "CPVideo", "CPVideo": {"home": ""},
                     "Animator": {"states": [{"name": "ShowCPVideo", "length": 0.25},
                                             {"name": "HideCPVideo", "length": 0.25}]}})
    children.append({"template": "Vexmar/Prefabs/UI/CPMenu", "name": "CPMenu"})
    # The feedback robot, written by gen_social_templates.py.
    children.append({"template": "Vexmar/Prefabs/UI/Feedback", "name": "Feedback",
                     "rect": {"anchor": "left", "pos": [70, 40]}})
    return template({"name": "Home", "style": "menu", "active": False, "UiHome": refs, "children": children})


# ---- settings

def slider(name, pos):
    path = "Frame/Main/" + name
    return {"name": name, "rect": {"pos": list(pos), "size": [340, 24]}, "Image": {"color": "#3A404CFF"},
            "Slider": {"value": 1, "fillRect": path + "/Fill", "handleRect": path + "/Handle"},
            "children": [{"name": "Fill", "rect": {"anchor": "stretch"}, "Image": {"color": "#3C78D8FF"}},
                         {"name": "Handle", "rect": {"size": [26, 14]}, "Image": {"color": "#FFFFFFFF"}}]}


def small_button(name, text, x, call, style, active=True):
    b = button(name, text, (x, 0), (150, 54), call=call, style=style, active=active)
    b["children"][0]["Text"]["fontSize"] = 18
    return b


def settings_popup():
    refs = {"frame": "Frame", "frameLanguage": "Frame/Language", "settingFrame": "Frame/Main",
            "creditPopUp": "Frame/Credits", "languagePopup": "Frame/Language", "restartPopup": "Frame/Restart",
            "bgmSlider": "Frame/Main/Music", "sfxSlider": "Frame/Main/Sound",
            "graphicLow": "Frame/Main/Graphics/Low", "graphicMed": "Frame/Main/Graphics/Medium",
            "graphicHigh": "Frame/Main/Graphics/High", "vibOn": "Frame/Main/Vibration/On",
            "vibOff": "Frame/Main/Vibration/Off", "highFramerateOn": "Frame/Main/FrameRate/On",
            "highFramerateOff": "Frame/Main/FrameRate/Off", "btnBindAccountOn": "Frame/Main/Account/Bind",
            "btnBindAccountOff": "Frame/Main/Account/Bound",
            "languageButton": ["Frame/Language/Grid/L%d" % i for i in range(len(LANGUAGES))],
            "languageLabel": ["Frame/Language/Grid/L%d/Label" % i for i in range(len(LANGUAGES))],
            "privacyPolicyButton": "Frame/Main/Privacy"}

    def row_label(text, y):
        return rect(label("Label" + text.replace(" ", ""), text, (-230, y), (220, 40), alignment="MIDDLE_LEFT"),
                    pos=(-250, y))

    def group(name, y, options):
        node = {"name": name, "rect": {"pos": [110, y], "size": [480, 50]}, "ToggleGroup": {}, "children": []}
        w = 480 / len(options)
        for i, (option, text) in enumerate(options):
            node["children"].append(toggle(option, text, (-240 + w * (i + 0.5), 0), (w - 10, 46),
                                           group="Frame/Main/" + name, path="Frame/Main/%s/%s" % (name, option)))
        return node

    main = {"name": "Main", "rect": {"anchor": "stretch"}, "children": [
        row_label("MUSIC", 130), slider("Music", (110, 130)),
        row_label("SOUND", 75), slider("Sound", (110, 75)),
        row_label("GRAPHICS", 15), group("Graphics", 15, [("Low", "LOW"), ("Medium", "MEDIUM"), ("High", "HIGH")]),
        row_label("VIBRATION", -45), group("Vibration", -45, [("On", "ON"), ("Off", "OFF")]),
        row_label("FRAME RATE", -105), group("FrameRate", -105, [("Off", "30 FPS"), ("On", "60 FPS")]),
        {"name": "Account", "rect": {"pos": [0, -185], "size": [800, 60]}, "children": [
            small_button("Bind", "BIND ACCOUNT", -320, "UiSettingsPopup.BindAccount", "button"),
            small_button("Bound", "ACCOUNT BOUND", -320, None, "buttonGrey", active=False),
            small_button("Language", "LANGUAGE", -160, "UiSettingsPopup.ShowSelectLanguage", "button"),
            small_button("Credits", "CREDITS", 0, "UiSettingsPopup.ShowCredit", "buttonGrey"),
            small_button("Logout", "LOG OUT", 160, "UiSettingsPopup.Logout", "buttonGrey"),
            small_button("Exit", "EXIT GAME", 320, "UiSettingsPopup.ExitGame", "buttonGrey"),
        ]},
        button("Privacy", "PRIVACY", (-300, 190), (130, 44), call="UiSettingsPopup.OpenPrivacyPolicy",
               style="buttonGrey", active=False),
    ]}
    for i, row in enumerate(main["children"]):
        if row.get("name", "").startswith("Label"):
            row["rect"]["pos"] = [-270, row["rect"]["pos"][1]]
    grid = {"name": "Grid", "rect": {"anchor": "stretch", "offsetMin": [40, 40], "offsetMax": [-40, -100]},
            "children": []}
    for i, name in enumerate(LANGUAGES):
        col, line = i % 3, i // 3
        grid["children"].append(button("L%d" % i, name, (-230 + col * 230, 110 - line * 70), (210, 56),
                                       call="UiSettingsPopup.SelectLanguage"))
        grid["children"][-1]["Button"]["onClick"][0]["arg"] = i
        grid["children"][-1]["children"][0]["Text"]["fontSize"] = 20
    language = {"name": "Language", "rect": {"anchor": "stretch"}, "active": False, "Image": {"color": "#1F2636FF"},
                "CanvasGroup": {}, "children": [
                    anchored(label("Title", "LANGUAGE", (0, -45), (640, 60), style="title", fontSize=34), "top"),
                    grid,
                    button("Back", "BACK", (-40, 40), (140, 50), call="UiSettingsPopup.CloseSelectLanguage",
                           style="buttonGrey", anchor="bottom-right")]}
    credits = {"name": "Credits", "rect": {"anchor": "stretch"}, "active": False, "Image": {"color": "#1F2636FF"},
               "children": [
                   anchored(label("Title", "CREDITS", (0, -45), (640, 60), style="title", fontSize=34), "top"),
                   label("Text", "Vexmar\n\nGame design, code, art and sound by the Vexmar team.\n"
                         "Thanks to every player who tested the early builds.", (0, 10), (640, 260)),
                   button("Back", "BACK", (-40, 40), (140, 50), call="UiSettingsPopup.CloseCredit",
                          style="buttonGrey", anchor="bottom-right")]}
    restart = {"name": "Restart", "rect": {"size": [560, 260]}, "active": False, "Image": {"color": "#141A26FF"},
               "CanvasGroup": {}, "children": [
                   label("Text", "The new language is used from the next start.\nRestart the game now?", (0, 40),
                         (500, 120)),
                   button("Restart", "RESTART", (0, -70), (220, 60), call="UiSettingsPopup.RestartGame")]}
    return template(popup_frame("SettingsPopup", "UiSettingsPopup", "SETTINGS", refs,
                                [main, language, credits, restart], (860, 520), ".Hide"))


# ---- reward, item information and help

def row_button(name, text, x, call, style):
    b = button(name, text, (x, -84), (66, 32), call=call, style=style)
    b["Button"]["onClick"][0]["target"] = "Frame/List/Content/Row"
    b["children"][0]["Text"]["fontSize"] = 18
    return b


def reward_row():
    """The row copied for each received item; hidden itself."""
    base = "Frame/List/Content/Row/"
    return {"name": "Row", "active": False, "rect": {"size": [150, 210]}, "Image": {"color": "#2D3A57FF"},
            "LayoutElement": {"preferredWidth": 150, "preferredHeight": 210},
            "UnpackListWorkshop": {"iconItem": base + "Icon", "labelItemName": base + "Name",
                                   "labelItemDesc": base + "Description", "labelItemQuantity": base + "Quantity",
                                   "backgroundFrame": base + "Frame"},
            "children": [
                {"name": "Frame", "rect": {"pos": [0, 45], "size": [104, 104]}, "Image": {"color": "#FFFFFF40"}},
                {"name": "Icon", "rect": {"pos": [0, 45], "size": [88, 88]}, "Image": {}},
                rect(label("Quantity", "", (30, 10), (70, 30), fontSize=22, fontStyle="BOLD", alignment="MIDDLE_RIGHT"),
                     pos=(30, 12)),
                rect(label("Name", "", (0, -22), (140, 30), fontSize=18), pos=(0, -22)),
                rect(label("Description", "", (0, -48), (140, 24), style="small", fontSize=13), pos=(0, -48)),
                row_button("GetMore", "GET", -36, "UnpackListWorkshop.GetMore", "buttonGrey"),
                row_button("Use", "USE", 36, "UnpackListWorkshop.UseItem", "button"),
            ]}


def reward_popup():
    refs = {"frame": "Frame", "closeButton": "Frame/Close", "containerItemUnpack": "Frame/List/Content",
            "sizeFitter": "Frame/List/Content", "rowTemplate": "Frame/List/Content/Row"}
    content = {"name": "Content", "rect": {"anchor": "stretch"},
               "HorizontalLayoutGroup": {"spacing": 16, "childAlignment": "MIDDLE_CENTER",
                                         "childForceExpandWidth": False, "childForceExpandHeight": False},
               "ContentSizeFitter": {"horizontalFit": "PREFERRED_SIZE", "enabled": False},
               "children": [reward_row()]}
    scroll = {"name": "List", "rect": {"size": [700, 230], "pos": [0, 0]},
              "ScrollRect": {"content": "Frame/List/Content", "vertical": False}, "RectMask2D": {},
              "children": [content]}
    ok = button("Ok", "OK", (0, 45), (200, 56), call="UiRewardPopup.Hide", anchor="bottom")
    return template(popup_frame("RewardPopUp", "UiRewardPopup", "REWARDS", refs, [scroll, ok], (780, 440), ".Hide"))


def item_info():
    refs = {"iconItem": "Frame/Icon", "labelItemName": "Frame/Name", "labelItemDesc": "Frame/Description",
            "labelItemOwned": "Frame/Owned"}
    children = [
        {"name": "Icon", "rect": {"pos": [-220, 10], "size": [160, 160]}, "Image": {}},
        rect(label("Name", "", (80, 70), (420, 44), style="title", fontSize=28, alignment="MIDDLE_LEFT"), pos=(80, 70)),
        rect(label("Description", "", (80, -10), (420, 110), style="small", alignment="UPPER_LEFT"), pos=(80, -10)),
        rect(label("Owned", "", (-220, -100), (200, 36), fontSize=20), pos=(-220, -100)),
        button("Find", "GET MORE", (150, -120), (220, 56), call="UiItemInfo.GetItem"),
    ]
    return template(popup_frame("ItemInfo", "UiItemInfo", "ITEM", refs, children, (700, 400), ".ForceHide"))


def help_popup():
    pages = []
    for state, (name, text) in enumerate(HELP_PAGES):
        pages.append({"name": name, "rect": {"anchor": "stretch"}, "active": False,
                      "children": [label("Text", text, (0, 0), (680, 260))]})
    refs = {"container": "Frame/Pages", "menu": ["Frame/Pages/" + name for name, _ in HELP_PAGES]}
    container = {"name": "Pages", "rect": {"anchor": "stretch", "offsetMin": [40, 40], "offsetMax": [-40, -100]},
                 "children": pages}
    return template(popup_frame("HelpPopUp", "UiHelp", "HELP", refs, [container], (800, 460), ".Hide"))


if __name__ == "__main__":
    def put(name, data):
        write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)

    put("Home", home())
    put("SettingsPopup", settings_popup())
    put("RewardPopUp", reward_popup())
    put("ItemInfo", item_info())
    put("HelpPopUp", help_popup())
