#!/usr/bin/env python3
"""Writes the templates of the road into a battle under assets/Vexmar/Prefabs/UI/: the mode menus
"SelectMode", "SelectPVEMode" and "SelectPVPMode", the stage map "PveStageSelection" with its battle
popup and not-equipped notice, its row "StageList" and drop cell "StageRewardList", the shadow-battle
lobby "ShadowBattle" and the season reward popup "ShadowFightReward" (which the leaderboard carries).
Rerun after changing it and commit the JSON. The look follows the screen style sheet of
gen_screen_templates.py."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_battle_select_templates.py"
UI = "Vexmar/Prefabs/UI/"
# Colours of the road into a battle.
PANEL = "#1F2636F8"
CARD = "#243049FF"
KILO, MEGA, GIGA = "#2FA8C8FF", "#7A3FC0FF", "#D8A020FF"
GREEN, RED = "#3CB371FF", "#C0392BFF"
# An image that code gives its picture: it draws nothing until then.
FILLED = {"color": "white", "enabled": False}


def node(name, pos=None, size=None, anchor=None, color=None, children=None, active=True, **components):
    out = {"name": name, "rect": {}}
    if anchor:
        out["rect"]["anchor"] = anchor
    if pos is not None:
        out["rect"]["pos"] = list(pos)
    if size is not None:
        out["rect"]["size"] = list(size)
    if color:
        out["Image"] = {"color": color}
    if children:
        out["children"] = children
    if not active:
        out["active"] = False
    out.update(components)
    return out


def text(name, value, pos, size, font=24, color="#E8ECF4FF", style="label", align=None, **extra):
    t = {"text": value, "fontSize": font, "color": color}
    if align:
        t["alignment"] = align
    t.update(extra)
    return {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)}, "Text": t}


def call(target_cls, method, arg=None):
    c = {"target": "", "call": target_cls + "." + method}
    if arg is not None:
        c["arg"] = arg
    return {"onClick": [c]}


def screen(name, cls, refs, children, title=None):
    content = []
    if title:
        content.append(anchored(label("Title", title, (0, -120), (1000, 60), style="title", fontSize=36), "top"))
    return template({"name": name, "style": "menu", "active": False, cls: refs, "children": content + children})


# ---- the mode menus

def mode_card(name, caption, sub, pos, size, call_spec, color):
    return node(name, pos, size, color=color, Button=call_spec, children=[
        text("Caption", caption, (0, 30), (size[0] - 40, 70), font=38, style="title"),
        text("Sub", sub, (0, -40), (size[0] - 40, 60), font=22, color="#C8D2E6FF"),
    ])


def select_mode():
    return screen("SelectMode", "UiSelectMode", {"button": ["Pve", "Pvp"]}, [
        mode_card("Pve", "PVE", "Stages and boss gauntlets", (-293, 33), (480, 240),
                  call("UiSelectMode", "ShowSelectPveMode"), "#2D5A8CFF"),
        mode_card("Pvp", "PVP", "Shadow battles against other players", (293, -158), (480, 240),
                  call("UiSelectMode", "ShowSelectPvpMode"), "#8C2D3AFF"),
    ], title="CHOOSE A MODE")


def select_pve_mode():
    return screen("SelectPVEMode", "UiSelectPveMode", {"button": ["Normal", "Boss"]}, [
        mode_card("Normal", "NORMAL", "Arcade stages, one enemy each", (-169, -42), (280, 380),
                  call("UiSelectPveMode", "ShowPveNormalMode"), "#2D5A8CFF"),
        mode_card("Boss", "BOSS", "Gauntlets of several enemies", (125, -42), (280, 380),
                  call("UiSelectPveMode", "ShowPveBossMode"), "#6A3A8CFF"),
    ], title="PLAYER VS ENVIRONMENT")


def select_pvp_mode():
    def card(name, caption, sub, x, calls, color, extra=None):
        c = node(name, (x, 0), (425, 321), color=color, Button=calls, TriggerArea2D={}, children=[
            text("Caption", caption, (0, 40), (380, 70), font=38, style="title"),
            text("Sub", sub, (0, -40), (380, 80), font=22, color="#C8D2E6FF"),
        ] + (extra or []))
        return c
    soon = text("Soon", "COMING SOON", (0, -120), (300, 36), font=20, color="#FFC857FF")
    cards = node("Cards", (0, 0), (1780, 400), anchor="left", children=[
        card("ShadowBattle", "SHADOW BATTLE", "Fight other players' tops for rating", -250,
             call("UiSelectPvpMode", "GoToShadowBattleMode"), "#8C2D3AFF"),
        card("OneVsOne", "1 VS 1", "Live duels", 250, call("UiSelectPvpMode", "PlaySFXBtnNegative"), "#3A404CFF",
             [soon]),
    ])
    cards["rect"]["pivot"] = [0, 0.5]
    scroll = node("Scroll", (0, -40), (0, 440), anchor="stretch-middle",
                  ScrollRect={"content": "Scroll/Viewport/Cards", "viewport": "Scroll/Viewport", "horizontal": True,
                              "vertical": False},
                  children=[node("Viewport", anchor="stretch", RectMask2D={}, children=[cards])])
    center = node("Center", (0, -40), (60, 60), TriggerArea2D={})
    hint = text("Hint", "Swipe to choose a mode", (0, 70), (600, 36), font=20, color="#8C96AAFF")
    hint["rect"]["anchor"] = "bottom"
    return screen("SelectPVPMode", "UiSelectPvpMode", {"triggerArea": "Center"}, [scroll, center, hint],
                  title="PLAYER VS PLAYER")


# ---- the stage map

def half(name, y, active):
    """One half of a stage row: the name, the enemy, the line to the next row and the marks."""
    return node(name, (0, y), (220, 180), active=active, children=[
        node("Line", (110, 0), (220, 8), color="#5A6A8CFF"),
        node("Current", (0, 10), (136, 136), color="#FFC85755", children=[
            node("Vfx", (0, 0), (150, 150), color="#FFC85722", ParticleSystem={"loop": True})]),
        node("Icon", (0, 10), (110, 110), Image=FILLED),
        node("Lock", (40, 50), (44, 44), color="#000000C0", children=[
            text("Mark", "LOCK", (0, 0), (44, 44), font=12, color="#FFFFFFFF")]),
        node("Won", (40, 50), (44, 44), color=GREEN, active=False, children=[
            text("Mark", "WON", (0, 0), (44, 44), font=12, color="#FFFFFFFF")]),
        text("Name", "STAGE", (0, -72), (210, 34), font=18, fontStyle="BOLD"),
    ])


def stage_row():
    refs = {"top": "Top", "bottom": "Bottom"}
    for side, cap in (("Top", "Top"), ("Bottom", "Bottom")):
        refs.update({
            "lblStage" + cap: side + "/Name", "torqaIcon" + cap: side + "/Icon", "line" + cap: side + "/Line",
            "unlocked" + cap: side + "/Won", "lock" + cap: side + "/Lock", "current" + cap: side + "/Current",
            "vfxCurrentStage" + cap: side + "/Current/Vfx",
        })
    return template({"name": "StageList", "rect": {"size": [220, 380]}, "StageList": refs,
                     "Button": {"onClick": [{"target": "", "call": "StageList.ShowPopUp"}]},
                     "Image": {"color": "#00000000"},
                     "LayoutElement": {"preferredWidth": 220, "preferredHeight": 380},
                     "children": [half("Top", 95, True), half("Bottom", -95, False)]})


def reward_cell():
    return template({"name": "StageRewardList", "rect": {"size": [80, 80]}, "Image": {"color": "#2D3A57FF"},
                     "Button": {"onClick": [{"target": "", "call": "StageRewardList.ShowDescription"}]},
                     "StageRewardList": {"icon": "Icon", "lblItemDesc": "Name", "itemQuantity": "Quantity",
                                         "rectTransform": ""},
                     "children": [
                         node("Icon", anchor="stretch", Image=dict(FILLED, raycastTarget=False)),
                         {"name": "Quantity", "style": "label",
                          "rect": {"anchor": "bottom-right", "pos": [-4, 2], "size": [70, 24]},
                          "Text": {"text": "0", "fontSize": 16, "fontStyle": "BOLD", "alignment": "LOWER_RIGHT"}},
                         {"name": "Name", "style": "label", "active": False,
                          "rect": {"anchor": "bottom", "pos": [0, -16], "size": [120, 26]},
                          "Text": {"text": "", "fontSize": 15}},
                     ]})


def rank_tab(name, caption, x, color, method, selected=False):
    return node(name, (x, 0), (200, 56), Button=call("UiPveStageSelection", method), Image={"color": "#00000000"},
                children=[
                    node("Selected", anchor="stretch", color=color, active=selected),
                    node("Normal", anchor="stretch", color="#3A404CFF", active=not selected),
                    {"name": "Label", "style": "buttonLabel", "Text": {"text": caption}},
                ])


def battle_popup():
    skills = [node("Skill%d" % i, (-120 + i * 90, 0), (72, 72), Image=FILLED,
                   Button=call("UiPveStageSelection", "ChangeSkillInfo", i)) for i in range(3)]
    skills.append(node("SkillVfx", (0, 0), (84, 84), color="#FFC85766", Image={"color": "#FFC85766",
                                                                              "raycastTarget": False}))
    info = node("StageInfo", (-150, 10), (760, 470), color=PANEL, CanvasGroup={}, children=[
        node("FrameNormal", anchor="stretch", color="#2FA8C833"),
        node("FrameElite", anchor="stretch", color="#D8A02033", active=False),
        node("Tabs", (0, 200), (400, 52), children=[
            node("Normal", (-100, 0), (190, 48), color="#3A404CFF", Button=call("UiPveStageSelection",
                                                                             "OnClickToggleNormal"),
                 children=[node("Highlight", anchor="stretch", color=KILO),
                           {"name": "Label", "style": "buttonLabel", "Text": {"text": "NORMAL", "fontSize": 20}}]),
            node("Elite", (100, 0), (190, 48), color="#3A404CFF", Button=call("UiPveStageSelection",
                                                                           "OnClickToggleElite"),
                 children=[node("Highlight", anchor="stretch", color=GIGA, active=False),
                           {"name": "Label", "style": "buttonLabel", "Text": {"text": "ELITE", "fontSize": 20}},
                           node("Lock", (80, 14), (30, 30), color="#000000C0", children=[
                               text("Mark", "X", (0, 0), (30, 30), font=14)])]),
        ]),
        node("Enemy", (-250, 40), (220, 260), children=[
            node("Icon", (0, 30), (180, 180), Image=FILLED),
            node("Children", (0, -90), (220, 60), active=False, children=[
                node("Child", (-70 + i * 70, 0), (56, 56), Image=FILLED) for i in range(3)]),
            text("Name", "ENEMY", (0, -125), (240, 36), font=22, fontStyle="BOLD"),
        ]),
        node("Skills", (90, 110), (420, 90), children=skills + [
            node("Prev", (-200, 0), (40, 60), color="#3A404CFF", Button=call("UiPveStageSelection", "prevButton"),
                 children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "<"}}]),
            node("Next", (200, 0), (40, 60), color="#3A404CFF", Button=call("UiPveStageSelection", "nextButton"),
                 children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": ">"}}]),
        ]),
        text("SkillName", "SKILL", (90, 45), (420, 34), font=22, fontStyle="BOLD", color="#FFC857FF"),
        text("SkillDesc", "", (90, -10), (420, 70), font=18, color="#C8D2E6FF"),
        text("DropsCaption", "DROPS", (-290, -150), (120, 30), font=18, color="#8C96AAFF"),
        node("Rewards", (60, -150), (560, 70), HorizontalLayoutGroup={"spacing": 10, "childAlignment": "MIDDLE_LEFT",
                                                                      "childControlWidth": False,
                                                                      "childControlHeight": False}),
        node("RewardDesc", (60, -95), (240, 50), color="#0B0F18E0", active=False, children=[
            text("Text", "Tap a drop to see what it is", (0, 0), (230, 46), font=14)]),
        text("Energy", "", (260, -205), (220, 34), font=20, color="#00FF56FF"),
    ])
    refs_base = "BattlePopUp/Frame/"
    battle = node("Battle", (420, -60), (220, 80), color=GREEN,
                  Button=call("UiPveStageSelection", "ToBattle"), CanvasGroup={},
                  children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "BATTLE", "fontSize": 30}}])
    glow = node("BattleGlow", (420, -60), (240, 100), color="#3CB37140", Image={"color": "#3CB37140",
                                                                               "raycastTarget": False})
    torqapedia = node("Torqapedia", (420, -60), (220, 80), color="#3C78D8FF",
                      Button=call("UiPveStageSelection", "GoToTorqapedia"), active=False,
                      children=[{"name": "Label", "style": "buttonLabel",
                                 "Text": {"text": "CHOOSE A TORQA", "fontSize": 20}}])
    close = button("Close", "X", (200, 215), (52, 52), call="UiPveStageSelection.CloseBattlePopUp",
                   style="buttonGrey")
    popup = node("BattlePopUp", anchor="stretch", active=False, children=[
        node("Frame", (0, -20), (1200, 520), children=[glow, info, battle, torqapedia, close])])
    return popup, refs_base


def not_equip_notice():
    def offer(name, y):
        return node(name, (0, y), (460, 50), color="#2D3A57FF", active=False, children=[
            node("Icon", (-200, 0), (44, 44), Image=FILLED),
            text("Label", "", (30, 0), (380, 44), font=18)])
    return node("NotEquip", anchor="stretch", active=False, children=[
        node("Frame", (0, 0), (700, 380), color=PANEL, children=[
            text("Title", "BEFORE YOU FIGHT", (0, 150), (600, 50), font=30, style="title"),
            text("Text", "", (0, 80), (620, 80), font=22),
            offer("PotionAds", 20), offer("AugmentedAds", -35),
            button("Fight", "FIGHT ANYWAY", (-220, -130), (200, 60), call="UiPveStageSelection.GoToBattle"),
            button("Workshop", "WORKSHOP", (0, -130), (200, 60), call="UiPveStageSelection.GoToAugmentedWorkshop"),
            button("Cancel", "CANCEL", (220, -130), (200, 60), call="UiPveStageSelection.HideNotEquipAugmented",
                   style="buttonGrey"),
        ])])


def stage_selection():
    popup, p = battle_popup()
    info = p + "StageInfo/"
    refs = {
        "stageListTemplate": UI + "StageList", "rewardListTemplate": UI + "StageRewardList",
        "lblNormalMode": "TitleNormal", "lblBossMode": "TitleBoss",
        "disableRankKilo": "Tabs/Kilo/Normal", "disableRankMega": "Tabs/Mega/Normal", "disableRankGiga": "Tabs/Giga/Normal",
        "enableRankKilo": "Tabs/Kilo/Selected", "enableRankMega": "Tabs/Mega/Selected", "enableRankGiga": "Tabs/Giga/Selected",
        "circleRankImage": "Tabs/Badge", "dimmer": "Map/RankLock", "lockText": "Map/lbl_stage_rank_locked/Text",
        "stageScroll": "Map", "StageListContainer": "Map/Viewport/Rows",
        "popUpBattle": "BattlePopUp", "stageInfo": p + "StageInfo", "battleButton": p + "Battle",
        "battleButtonGlow": p + "BattleGlow", "goToTorqapediaButton": p + "Torqapedia",
        "lblTorqaName": info + "Enemy/Name", "torqaIcon": info + "Enemy/Icon",
        "torqaChildContainer": info + "Enemy/Children",
        "iconTorqaChild": [info + "Enemy/Children/Child[%d]" % i for i in range(3)],
        "skillIcon": [info + "Skills/Skill%d" % i for i in range(3)], "buttonSkillVfx": info + "Skills/SkillVfx",
        "nextSkillButton": info + "Skills/Next", "prevSkillButton": info + "Skills/Prev",
        "lblSkillName": info + "SkillName", "lblSkillDesc": info + "SkillDesc", "lblEnergyValue": info + "Energy",
        "rewardContainer": info + "Rewards", "rewardDescBox": info + "RewardDesc",
        "toggleNormal": info + "Tabs/Normal", "toggleElite": info + "Tabs/Elite",
        "toggleNormalHighlight": info + "Tabs/Normal/Highlight", "toggleEliteHighlight": info + "Tabs/Elite/Highlight",
        "lockStageElite": info + "Tabs/Elite/Lock", "frameNormal": info + "FrameNormal",
        "frameElite": info + "FrameElite", "frameNotEquip": "NotEquip", "labelNotEquip": "NotEquip/Frame/Text",
        "framePotionAds": "NotEquip/Frame/PotionAds", "potionAdsIcon": "NotEquip/Frame/PotionAds/Icon",
        "potionAdsLabel": "NotEquip/Frame/PotionAds/Label", "frameAugmentedAds": "NotEquip/Frame/AugmentedAds",
        "AugmentedAdsIcon": "NotEquip/Frame/AugmentedAds/Icon", "AugmentedAdsLabel": "NotEquip/Frame/AugmentedAds/Label",
    }
    titles = [anchored(label("TitleNormal", "NORMAL STAGES", (0, -120), (800, 56), style="title", fontSize=34), "top"),
              anchored(label("TitleBoss", "BOSS STAGES", (0, -120), (800, 56), style="title", fontSize=34), "top")]
    titles[1]["active"] = False
    tabs = node("Tabs", (0, -190), (900, 60), anchor="top", children=[
        node("Badge", (-390, 0), (56, 56), Image={"sprite": "circle_kilo"}),
        rank_tab("Kilo", "KILO", -220, KILO, "SelectKiloRank", True),
        rank_tab("Mega", "MEGA", 0, MEGA, "SelectMegaRank"),
        rank_tab("Giga", "GIGA", 220, GIGA, "SelectGigaRank"),
    ])
    rows = node("Rows", anchor="left", HorizontalLayoutGroup={"spacing": 0, "padding": {"left": 40, "right": 40},
                                                             "childAlignment": "MIDDLE_LEFT",
                                                             "childControlWidth": False, "childControlHeight": False},
                ContentSizeFitter={"horizontalFit": "PREFERRED_SIZE"})
    rows["rect"].update({"anchor": "stretch-left", "pivot": [0, 0.5], "size": [0, 0]})
    # The lock text's element is named after its label; the text under it is formatted by the code.
    lock_text = node("lbl_stage_rank_locked", (0, 0), (900, 80), active=False, children=[
        {"name": "Text", "style": "title", "rect": {"anchor": "stretch"},
         "Text": {"text": "Own a {0} Torqa to open these stages.", "fontSize": 30}}])
    stage_map = node("Map", anchor="stretch", ScrollRect={"content": "Map/Viewport/Rows", "viewport": "Map/Viewport",
                                                         "horizontal": True, "vertical": False},
                     children=[node("Viewport", anchor="stretch", RectMask2D={}, Image={"color": "#00000000"},
                                    children=[rows]),
                               node("RankLock", anchor="stretch", color="#000000A0", active=False),
                               lock_text])
    stage_map["rect"].update({"offsetMin": [0, 30], "offsetMax": [0, -230]})
    return template({"name": "PveStageSelection", "style": "menu", "active": False, "UiPveStageSelection": refs,
                     "children": titles + [tabs, stage_map, popup, not_equip_notice()]})


# ---- the shadow-battle lobby

def card(side, x, color):
    gct = node("Gct", (0, -165), (300, 60), children=[
        node(n, (-90 + i * 90, 0), (52, 52), Image={"sprite": "frame_gct_empty"},
             Button=call("UIShadowBattle", m)) for i, (n, m) in
        enumerate((("Companion", "GoToVovozuv"), ("Codex", "GoToCodex"), ("Trail", "GoToTrail")))])
    if side == "Enemy":
        for b in gct["children"]:
            del b["Button"]
    children = [
        node("Background", (0, 35), (300, 190), Image=FILLED),
        node("Torqa", (0, 35), (170, 170), Image=FILLED),
        node("Avatar", (-125, 160), (64, 64), Image=FILLED),
        text("Name", "PLAYER", (25, 160), (250, 40), font=24, fontStyle="BOLD", align="MIDDLE_LEFT",
             supportRichText=side != "Enemy"),
        text("TorqaName", "", (0, -80), (300, 32), font=20),
        node("TierIcon", (-115, -118), (36, 36), Image=FILLED),
        text("TierLabel", "", (-5, -118), (170, 32), font=18, color="#FFC857FF"),
        text("RankValue", "0", (110, -118), (90, 32), font=20, fontStyle="BOLD"),
        gct,
    ]
    return node(side, (x, 10), (340, 400), color=color, children=children)


def shadow_battle():
    def side_refs(prefix, path, names):
        return {prefix + k: path + v for k, v in names.items()}
    refs = {}
    refs.update(side_refs("player", "Player/", {
        "Avater": "Avatar", "Torqa": "Torqa", "BackgroundTorqa": "Background", "Name": "Name", "TorqaName": "TorqaName",
        "TierIcon": "TierIcon", "TierLabel": "TierLabel", "RankValue": "RankValue",
        "VovozuvIcon": "Gct/Companion", "CodexIcon": "Gct/Codex", "TrailIcon": "Gct/Trail"}))
    refs.update(side_refs("enemy", "EnemySlot/Enemy/", {
        "Avater": "Avatar", "Torqa": "Torqa", "BackrgroundTorqa": "Background", "Name": "Name", "TorqaName": "TorqaName",
        "TierIcon": "TierIcon", "TierLabel": "TierLabel", "RankValue": "RankValue",
        "VovozuvIcon": "Gct/Companion", "CodexIcon": "Gct/Codex", "TrailIcon": "Gct/Trail"}))
    names = ["NOVA", "KIRA", "BLAZE", "ORION", "ZEPHYR", "VEGA", "RIO", "ASTRA"]
    tops = ["VORTEX", "CINDER", "TEMPEST", "GLACIER", "VOLT", "TITAN", "RAPTOR", "ECLIPSE"]
    refs.update({
        "enemyFrame": "EnemySlot/Enemy", "searchFrame": "EnemySlot/Search", "searchName": "EnemySlot/Search/Name",
        "serachTorqaName": "EnemySlot/Search/TorqaName", "randomString": names, "randomStringTorqa": tops,
        "labelWait": "EnemySlot/Wait", "searchingRobot": "EnemySlot/Search/Robot", "vsLabel": "Vs",
        "labelRatingGet": "Stakes/Get", "labelRatingDetuct": "Stakes/Deduct", "refreshPrice": "Buttons/Refresh/Price",
        "fxBack": "FxBack", "fxFront": "FxFront", "battleButtonFrame": "Buttons/Battle",
        "battleButtonActive": "Buttons/Battle/Active", "battleButtonInactive": "Buttons/Battle/Inactive",
        "refreshButton": "Buttons/Refresh", "updateButton": "EnemySlot/Update", "goToTorqaListButton": "Player/ChooseTorqa",
        "emptyGCT": "frame_gct_empty",
    })
    player = card("Player", -360, "#2D4F8CFF")
    player["rect"]["pos"] = [-360, 10]
    player["children"].append(dict(button("ChooseTorqa", "CHOOSE A TORQA", (0, 40), (240, 56),
                                          call="UIShadowBattle.GoToTorqapedia"), active=False))
    enemy = card("Enemy", 0, "#8C2D3AFF")
    enemy["rect"]["pos"] = [0, 0]
    enemy["active"] = False
    search = node("Search", (0, 0), (340, 400), color="#3A2430FF", active=False, children=[
        node("Robot", (0, 60), (160, 160), color="#5A606CFF", children=[
            text("Mark", "SEARCHING", (0, 0), (160, 40), font=18)]),
        text("Name", "", (0, -60), (300, 40), font=26, fontStyle="BOLD", supportRichText=False),
        text("TorqaName", "", (0, -100), (300, 34), font=20, color="#C8D2E6FF"),
    ])
    wait = text("Wait", "Looking for an opponent...", (0, -165), (340, 36), font=20, color="#FFC857FF")
    update = dict(button("Update", "UPDATE THE GAME", (0, -40), (260, 56), call="UIShadowBattle.UpdateGame"),
                  active=False)
    enemy_slot = node("EnemySlot", (360, 10), (340, 400), children=[enemy, search, wait, update])
    battle = node("Battle", (0, 0), (240, 76), children=[
        node("Active", anchor="stretch", color=GREEN, Button=call("UIShadowBattle", "PlayShadowFightButton"),
             children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "FIGHT", "fontSize": 30}}]),
        node("Inactive", anchor="stretch", color="#5A606CFF", active=False,
             children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "FIGHT", "fontSize": 30}}]),
    ])
    refresh = node("Refresh", (-280, 0), (220, 76), color="#3C78D8FF", Button=call("UIShadowBattle", "RefreshOpponent"),
                   children=[{"name": "Label", "style": "buttonLabel", "rect": {"anchor": "stretch", "offsetMin": [0, 22]},
                              "Text": {"text": "REFRESH", "fontSize": 24}},
                             text("Price", "0", (0, -20), (200, 28), font=18, color="#FFC857FF")])
    buttons = node("Buttons", (0, 8), (1000, 80), anchor="bottom", children=[
        refresh, battle,
        button("Shop", "SHOP", (250, 0), (160, 64), call="UIShadowBattle.GoToBattleShop", style="buttonGrey"),
        button("Leaderboard", "RANKING", (430, 0), (180, 64), call="UIShadowBattle.ShowLeaderboard", style="buttonGrey"),
    ])
    stakes = node("Stakes", (0, -80), (220, 90), children=[
        text("GetCaption", "WIN", (-55, 25), (100, 30), font=16, color="#8C96AAFF"),
        text("DeductCaption", "LOSE", (55, 25), (100, 30), font=16, color="#8C96AAFF"),
        text("Get", "+0", (-55, -12), (100, 40), font=28, fontStyle="BOLD", color="#3CE07AFF"),
        text("Deduct", "0", (55, -12), (100, 40), font=28, fontStyle="BOLD", color="#FF6B5AFF"),
    ])
    vs = text("Vs", "VS", (0, 40), (200, 100), font=72, style="title")
    fx_back = node("FxBack", (360, 10), (400, 460), color="#FFC85730", active=False,
                   Image={"color": "#FFC85730", "raycastTarget": False})
    fx_front = node("FxFront", (360, 10), (380, 440), active=False, ParticleSystem={"loop": False})
    return template({"name": "ShadowBattle", "style": "menu", "active": False, "UIShadowBattle": refs,
                     "children": [fx_back, player, enemy_slot, vs, stakes, buttons, fx_front]})


# ---- the season rewards

ROW_CAPTIONS = ["TIER 1", "TIER 2", "TIER 3", "TIER 4", "TIER 11"]
# Icons of a season-reward row; a bracket with more items lists the rest in its text only.
REWARD_ICONS = 4


def season_rewards():
    rows = []
    for i, caption in enumerate(ROW_CAPTIONS):
        # One icon for a bracket of one item, up to REWARD_ICONS side by side for more; the
        # quantity lines stand right of them.
        icons = [node("Icon", (-110 + j * 62, 0), (54, 54), active=False, Image={"sprite": "sample_icon"})
                 for j in range(REWARD_ICONS)]
        single = node("Single", (-110, 0), (60, 60), active=False, Image={"sprite": "sample_icon"})
        info = text("Info", "", (240, 0), (260, 70), font=16, align="MIDDLE_LEFT")
        path = "Frame/Rows/Row[%d]/" % i
        rows.append(node("Row", (0, 150 - i * 82), (760, 74), color="#2D3A57FF",
                         UiShadowFightRewardList={"singleRewardsIcon": path + "Single", "rewardInfo": path + "Info",
                                                  "multipleRewardsIcons": [path + "Icon[%d]" % j
                                                                           for j in range(REWARD_ICONS)]},
                         children=[text("Caption", caption, (-290, 0), (160, 40), font=22, fontStyle="BOLD"),
                                   single] + icons + [info]))
    frame = node("Frame", (0, -20), (860, 600), color=PANEL, CanvasGroup={}, children=[
        text("Title", "SEASON REWARDS", (0, 260), (700, 56), font=34, style="title"),
        text("RankCaption", "Your rating", (-90, 210), (240, 36), font=22, color="#8C96AAFF", align="MIDDLE_RIGHT"),
        text("Rank", "0", (120, 210), (160, 40), font=30, fontStyle="BOLD", color="#FFC857FF", align="MIDDLE_LEFT"),
        node("Rows", (0, -40), (780, 420), ScrollRect={"content": "Frame/Rows", "horizontal": False,
                                                      "vertical": False}, children=rows),
        button("Close", "X", (-40, -40), (56, 56), call="UIShadowFightReward.Hide", style="buttonGrey",
               anchor="top-right"),
    ])
    refs = {"rewardsUI": ["Frame/Rows/Row[%d]" % i for i in range(len(ROW_CAPTIONS))], "frame": "Frame",
            "labelRank": "Frame/Rank", "close": "Frame/Close", "scrollRect": "Frame/Rows"}
    return template({"name": "ShadowFightReward", "rect": {"anchor": "stretch"}, "active": False,
                     "UIShadowFightReward": refs, "children": [frame]})


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("SelectMode", select_mode())
    write("SelectPVEMode", select_pve_mode())
    write("SelectPVPMode", select_pvp_mode())
    write("StageList", stage_row())
    write("StageRewardList", reward_cell())
    write("PveStageSelection", stage_selection())
    write("ShadowBattle", shadow_battle())
    write("ShadowFightReward", season_rewards())
