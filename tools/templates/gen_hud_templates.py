#!/usr/bin/env python3
"""Writes the battle screens' templates under assets/Vexmar/Prefabs/UI/: the HUD "GameplayUi", its
buff icon "BuffIcon", the pause popup "PausePopup", the quit question "QuitPopUp", the result
"WinLosePopUp" and the energy popup "NotEnoughtEnergyPopUp". Rerun after changing it and commit the
JSON. The look follows the screen style sheet of gen_screen_templates.py; screens are laid out for
the 1280 x 720 landscape canvas."""
import os

from gen_battle_select_templates import node
from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_hud_templates.py"
UI = "Vexmar/Prefabs/UI/"
PANEL, DARK, ROW = "#1F2636F0", "#10141CC8", "#2D3A57FF"
WHITE, GOLD = "#FFFFFFFF", "#FFE27AFF"


def text(name, value, pos, size, font=22, color=WHITE, align="MIDDLE_CENTER", anchor=None, active=True, **extra):
    t = {"text": value, "fontSize": font, "color": color, "alignment": align}
    t.update(extra)
    out = node(name, pos, size, anchor=anchor, active=active, Text=t)
    return out


def image(name, pos, size, color=WHITE, sprite=None, anchor=None, active=True, raycast=False, **extra):
    img = {"color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    img.update(extra)
    return node(name, pos, size, anchor=anchor, active=active, Image=img)


def click(cls, method, arg=None):
    c = {"target": "", "call": cls + "." + method}
    if arg is not None:
        c["arg"] = arg
    return {"onClick": [c]}


def small_button(name, caption, pos, size, call, style="button", anchor=None, active=True, font=20):
    b = button(name, caption, pos, size, call=call, style=style, active=active, anchor=anchor)
    b["children"][0]["Text"]["fontSize"] = font
    return b


def animated(name, states, pos, size, caption, color=GOLD, font=48, active=False, anchor=None):
    """A sign that plays one of `states` and hides itself when it has played."""
    return node(name, pos, size, anchor=anchor, active=active,
                Animator={"states": [{"name": s, "length": 1.5, "events": [{"time": 1.5, "function": "Deactivate"}]}
                                     for s in states]},
                ObjectActivator={},
                children=[text("Label", caption, (0, 0), (0, 0), font=font, color=color, anchor="stretch",
                               fontStyle="BOLD")])


# ---- the buff icon

def buff_icon():
    return template(node("BuffIcon", size=(44, 44), color="#00000080",
                         LayoutElement={"preferredWidth": 44, "preferredHeight": 44},
                         BuffList={"icon": "Icon", "labelCoundown": "Countdown"},
                         children=[image("Icon", (0, 0), (0, 0), anchor="stretch", enabled=False),
                                   text("Countdown", "", (0, -2), (44, 18), font=14, anchor="bottom",
                                        fontStyle="BOLD")]))


# ---- the HUD

def stat_bar(side, anchor, x):
    """One top's bars: health over its trailing bar, the HP number, the charge and its percentage."""
    path = "Header/" + side + "Stat"
    fill = {"type": "FILLED", "fillMethod": "HORIZONTAL", "raycastTarget": False}
    health_origin = 0 if side == "Player" else 1
    return node(side + "Stat", (x, -20), (400, 54), anchor=anchor, color=DARK,
                TorqaStatUI={"health": path + "/Health", "healthEffect": path + "/Trail", "charge": path + "/Charge",
                             "lblHP": path + "/Hp", "lblCP": path + "/ChargeText"},
                children=[
                    node("Trail", (0, -6), (-12, 24), anchor="stretch-top",
                         Image=dict(fill, color="#FFFFFFB0", fillOrigin=health_origin)),
                    node("Health", (0, -6), (-12, 24), anchor="stretch-top",
                         Image=dict(fill, color="#4FC3F7FF" if side == "Player" else "#FF7043FF",
                                    fillOrigin=health_origin)),
                    text("Hp", "-", (0, -6), (-24, 24), font=18, anchor="stretch-top", fontStyle="BOLD"),
                    node("Charge", (0, 6), (-12, 12), anchor="stretch-bottom",
                         Image=dict(fill, color="#FFFF00FF", fillOrigin=health_origin)),
                    text("ChargeText", "100%", (-8, 20), (80, 18), font=13, anchor="bottom-right", align="MIDDLE_RIGHT"),
                ])


def header():
    side = []
    for name, anchor, sx, codex_x in (("Player", "top-left", 1, 96), ("Enemy", "top-right", -1, -96)):
        low = name.lower()
        side += [
            # The top's icon sits under the outer end of its bar, the name and the buffs beside it,
            # clear of the pause and camera buttons in the corner.
            image(name + "Icon", (sx * 100, -80), (60, 60), color=WHITE, anchor=anchor, enabled=False),
            stat_bar(name, anchor, sx * 100),
            text(name + "Name", name.upper(), (sx * 170, -82), (330, 26), font=20, anchor=anchor,
                 align="MIDDLE_LEFT" if sx > 0 else "MIDDLE_RIGHT", fontStyle="BOLD"),
            node(name + "Buffs", (sx * 170, -112), (330, 44), anchor=anchor,
                 HorizontalLayoutGroup={"spacing": 6, "childAlignment": "MIDDLE_LEFT" if sx > 0 else "MIDDLE_RIGHT",
                                        "childControlWidth": False, "childControlHeight": False,
                                        "childForceExpandWidth": False, "childForceExpandHeight": False}),
            node("Codex" + name, (sx * codex_x, -170), (160, 40), anchor=anchor, color="#5D10ACD0", active=False,
                 Animator={"states": [{"name": "codexTriggerGameplayUI", "length": 1.5}]},
                 children=[image("Icon", (-60, 0), (32, 32), enabled=False),
                           text("Label", "CODEX", (16, 0), (110, 30), font=18, color=GOLD, fontStyle="BOLD")]),
        ]
        del low
    timer = node("Timer", (0, -20), (130, 64), anchor="top", children=[
        node("Normal", (0, 0), (0, 0), anchor="stretch", color=DARK,
             children=[text("Label", "90", (0, 0), (0, 0), font=38, anchor="stretch", fontStyle="BOLD")]),
        node("TimeOut", (0, 0), (0, 0), anchor="stretch", color="#C0392BD0", active=False,
             Animator={"states": [{"name": "TimeOutCountdown", "length": 1, "loop": True}]},
             children=[text("Label", "", (0, 0), (0, 0), font=38, anchor="stretch", fontStyle="BOLD")]),
    ])
    status = node("Status", (0, -98), (200, 28), anchor="top", children=[
        image("Signal", (-70, 0), (24, 22)),
        text("NoSignal", "X", (-70, 0), (24, 22), font=20, color="#FF0000FF", active=False, fontStyle="BOLD"),
        text("Latency", "", (-20, 0), (70, 24), font=16, align="MIDDLE_LEFT"),
        node("SignalFx", (-70, 0), (24, 22), ParticleSystem={"startColor": "#00FF00FF", "playOnAwake": False}),
        node("Battery", (60, 0), (44, 20), color="#FFFFFF60", children=[
            node("Fill", (0, 0), (-4, -4), anchor="stretch",
                 Image={"color": "#00A0FFFF", "type": "FILLED", "fillMethod": "HORIZONTAL", "raycastTarget": False}),
        ]),
    ])
    pause = small_button("Pause", "II", (-18, -20), (56, 56), "UiGameplay.Pause", style="buttonGrey", anchor="top-right",
                         font=24)
    return node("Header", (0, 0), (0, 0), anchor="stretch", children=side + [timer, status, pause])


def skill_slot(i, pos):
    path = "Skills/Skill%d" % i
    return node("Skill%d" % i, pos, (90, 90), anchor="center", color="#2A3850E0",
                SkillButton={"skillIcon": path + "/Icon", "lockIconSkill": path + "/Lock",
                             "skillCoolDown": path + "/Cooldown", "frontSkill": path + "/Front",
                             "skillJoystick": path + "/Drag"},
                children=[
                    node("Front", (0, 0), (96, 96), color="#FFFFFF30", Image={"color": "#FFFFFF30", "raycastTarget": False}),
                    image("Icon", (0, 0), (72, 72), sprite="circle_mega"),
                    node("Drag", (0, 0), (0, 0), anchor="stretch", color="#00000001",
                         Joystick={"handleRange": 0.6, "deadZone": 0.2}),
                    node("Lock", (0, 0), (0, 0), anchor="stretch", color="#000000B0", active=False,
                         children=[text("Label", "LOCKED", (0, 0), (0, 0), font=14, anchor="stretch", color="#B8C2D6FF")]),
                    text("Cooldown", "", (0, 0), (0, 0), font=26, anchor="stretch", active=False, fontStyle="BOLD"),
                    node("Mute", (0, 0), (0, 0), anchor="stretch", color="#80000090", active=False),
                ])


def gameplay():
    skills = [skill_slot(0, (-279.7, 5)), skill_slot(1, (-264.9, 93.8)), skill_slot(2, (-203.5, 160.2)),
              skill_slot(3, (-115, 186))]
    potions = []
    for i, y in enumerate((470, 370)):
        path = "Items/Potion%d" % i
        potions.append(node("Potion%d" % i, (70, y), (84, 84), anchor="bottom-left", color=ROW, active=False,
                            Button=click("UiGameplay", "UsePotion", i),
                            children=[image("Icon", (0, 0), (64, 64), enabled=False),
                                      text("Count", "", (26, -28), (40, 22), font=16, align="MIDDLE_RIGHT",
                                           fontStyle="BOLD"),
                                      text("Cooldown", "", (0, 0), (0, 0), font=30, anchor="stretch", active=False,
                                           fontStyle="BOLD"),
                                      image("Hint", (0, 0), (96, 96), color="#FF525260", active=False)]))
        del path
    refs = {
        "buttonFirstSkill": "Skills/Skill0", "buttonSecondSkill": "Skills/Skill1", "buttonThirdSkill": "Skills/Skill2",
        "buttonVovozuvSkil": "Skills/Skill3", "buttonBasicAttack": "BasicAttack/Button",
        "headerUI": "Header", "basicAttackUI": "BasicAttack", "skillUI": "Skills", "ItemUI": "Items",
        "frontMenu": "FrontMenu", "popUpLabel": "PopUpLabel",
        "lblPlayerName": "Header/PlayerName", "lblEnemyName": "Header/EnemyName",
        "playerIcon": "Header/PlayerIcon", "enemyIcon": "Header/EnemyIcon",
        "joystick": "LeftJoystick", "leftJoystick": "LeftJoystick", "arrowJoystick": "LeftJoystick/Arrow",
        "skillButtons": ["Skills/Skill%d" % i for i in range(4)],
        "skillJoystick": ["Skills/Skill%d/Drag" % i for i in range(4)],
        "muteSkill": ["Skills/Skill%d/Mute" % i for i in range(4)] + ["BasicAttack/Button/Mute"],
        "basicAttackButton": "BasicAttack/Button", "basicAttackIcon": "BasicAttack/Button/Icon",
        "basicAttackCollDownLabel": "BasicAttack/Button/Cooldown", "frontBasicAttack": "BasicAttack/Button/Front",
        "potionButton": ["Items/Potion0", "Items/Potion1"],
        "equippedPotionIcon": ["Items/Potion0/Icon", "Items/Potion1/Icon"],
        "potionCooldwn": ["Items/Potion0/Cooldown", "Items/Potion1/Cooldown"],
        "labelpotionValue": ["Items/Potion0/Count", "Items/Potion1/Count"],
        "usePotionIndicator": ["Items/Potion0/Hint", "Items/Potion1/Hint"],
        "potionName": "ItemUsed/Name", "ItemUsedAnimation": "ItemUsed",
        "playerStat": "Header/PlayerStat", "enemyStat": "Header/EnemyStat",
        "playerBuffContainer": "Header/PlayerBuffs", "enemyBuffContainer": "Header/EnemyBuffs",
        "buffListTemplate": UI + "BuffIcon",
        "signBattleMode": "Signs/Start", "signGauntletModePhase1": "Signs/Wave1",
        "signGauntletModePhase2": "Signs/Wave2", "signGauntletModePhase3": "Signs/Wave3",
        "signGauntletModePhaseWarning": "Signs/FinalWave",
        "lblTimerGameplay": "Header/Timer/Normal/Label", "normalTimerUI": "Header/Timer/Normal",
        "timoutUI": "Header/Timer/TimeOut", "anim": "Header/Timer/TimeOut",
        "signal": "Header/Status/Signal", "noSignal": "Header/Status/NoSignal", "lblLatency": "Header/Status/Latency",
        "signalFx": "Header/Status/SignalFx", "batteryFill": "Header/Status/Battery/Fill",
        "codexAnimatorPlayer": "Header/CodexPlayer", "codexAnimatorEnemy": "Header/CodexEnemy",
        "codexIconPlayer": "Header/CodexPlayer/Icon", "codexIconEnemy": "Header/CodexEnemy/Icon",
        "battleLogFrame": "Log", "battleLog": "Log/Text",
        "DyngFx": "DyngFx", "pauseButton": "Header/Pause",
    }
    signs = node("Signs", (0, 60), (600, 100), anchor="center", children=[
        animated("Start", ["SignBattleStart"], (0, 0), (600, 100), "BATTLE START"),
        animated("Wave1", ["SignGauntletPhase1"], (0, 0), (600, 100), "WAVE 1"),
        animated("Wave2", ["SignGauntletPhase2"], (0, 0), (600, 100), "WAVE 2"),
        animated("Wave3", ["SignGauntletPhase3"], (0, 0), (600, 100), "WAVE 3"),
        animated("FinalWave", ["SignGauntletPhaseFinal"], (0, 0), (600, 100), "FINAL WAVE", color="#FF5252FF"),
    ])
    basic = node("BasicAttack", (-214 + 263.98, 150), (0, 0), anchor="bottom-right", children=[
        node("Button", (-263.98, 0), (150, 150), anchor="center", color="#C62828E0",
             Button=click("UiGameplay", "UseBasicAttack"),
             children=[node("Front", (0, 0), (160, 160), Image={"color": "#FFFFFF30", "raycastTarget": False}),
                       image("Icon", (0, 0), (100, 100), sprite="SH043"),
                       text("Caption", "ATTACK", (0, -88), (150, 22), font=15, color="#B8C2D6FF"),
                       text("Cooldown", "", (0, 0), (0, 0), font=30, anchor="stretch", fontStyle="BOLD"),
                       node("Mute", (0, 0), (0, 0), anchor="stretch", color="#80000090", active=False)]),
    ])
    # The skill arc turns around the basic attack's centre: its origin sits there.
    skill_group = node("Skills", (-214, 150), (0, 0), anchor="bottom-right", children=skills)
    joystick = node("LeftJoystick", (210, 190), (220, 220), anchor="bottom-left", color="#FFFFFF26",
                    Joystick={"handle": "LeftJoystick/Handle", "horizontalAxis": "HorizontalTorqaKey",
                              "verticalAxis": "VerticalTorqaKey"},
                    children=[image("Arrow", (0, 0), (24, 170), color="#FFE27A70"),
                              image("Handle", (0, 0), (90, 90), color="#FFFFFF90")])
    front = node("FrontMenu", (0, 0), (0, 0), anchor="stretch", children=[
        small_button("Camera", "CAM", (-18, -96), (56, 56), "UiGameplay.ChangeCamera", style="buttonGrey",
                     anchor="top-right", font=16),
    ])
    item_used = node("ItemUsed", (0, -210), (420, 44), anchor="top", color=DARK, active=False, children=[
        text("Caption", "ITEM USED:", (-80, 0), (160, 40), font=18, color=GOLD, align="MIDDLE_RIGHT"),
        text("Name", "", (90, 0), (220, 40), font=18, align="MIDDLE_LEFT"),
    ])
    log = node("Log", (20, 0), (340, 200), anchor="left", color=DARK, active=False, children=[
        text("Text", "", (0, 0), (-16, -16), font=14, anchor="stretch", align="LOWER_LEFT"),
    ])
    pop_label = text("PopUpLabel", "", (0, 130), (600, 40), font=24, color=GOLD, anchor="center", active=False)
    dying = node("DyngFx", (0, 0), (0, 0), anchor="stretch", active=False,
                 Image={"color": "#FF000030", "raycastTarget": False})
    children = [dying, signs, header(), front, joystick, skill_group, basic,
                node("Items", (0, 0), (0, 0), anchor="stretch", children=potions), item_used, pop_label, log]
    return template(node("GameplayUi", anchor="stretch", active=False, UiGameplay=refs, children=children))


# ---- the popups

def frame(size, children, color=PANEL):
    return node("Frame", (0, 0), size, color=color, CanvasGroup={}, children=children)


def popup_root(name, cls, refs, children):
    return template(node(name, anchor="stretch", active=False, **{cls: refs, "children": children}))


def slider(name, caption, y):
    path = "Frame/" + name
    return node(name, (60, y), (360, 24), color="#3A404CFF",
                Slider={"value": 1, "fillRect": path + "/Fill", "handleRect": path + "/Handle"},
                children=[node("Fill", (0, 0), (0, 0), anchor="stretch", color="#3C78D8FF"),
                          node("Handle", (0, 0), (28, 28), color=WHITE),
                          text("Caption", caption, (-250, 0), (140, 30), font=22, align="MIDDLE_RIGHT")])


def toggle(name, caption, x, on):
    path = "Frame/Graphics/" + name
    return node(name, (x, 0), (130, 52), color="#3A404CFF",
                Toggle={"isOn": on, "graphic": path + "/Check", "group": "Frame/Graphics"},
                children=[node("Check", (0, 0), (0, 0), anchor="stretch", color="#3C78D8FF",
                               Image={"color": "#3C78D8FF", "raycastTarget": False}),
                          text("Label", caption, (0, 0), (0, 0), font=20, anchor="stretch", fontStyle="BOLD")])


def pause_popup():
    refs = {"framePause": "Frame", "bgmSlider": "Frame/Music", "sfxSlider": "Frame/Sound",
            "graphicLow": "Frame/Graphics/Low", "graphicMed": "Frame/Graphics/Medium",
            "graphicHigh": "Frame/Graphics/High"}
    graphics = node("Graphics", (60, -60), (420, 52), ToggleGroup={"allowSwitchOff": False}, children=[
        toggle("Low", "LOW", -140, False), toggle("Medium", "MEDIUM", 0, True), toggle("High", "HIGH", 140, False),
        text("Caption", "GRAPHICS", (-290, 0), (140, 30), font=22, align="MIDDLE_RIGHT"),
    ])
    body = frame((700, 470), [
        anchored(label("Title", "PAUSED", (0, -45), (500, 60), style="title", fontSize=36), "top"),
        slider("Music", "MUSIC", 95), slider("Sound", "EFFECTS", 30), graphics,
        button("Quit", "QUIT", (-150, -170), (240, 64), call="UiPause.Quit", style="buttonGrey"),
        button("Resume", "RESUME", (150, -170), (240, 64), call="UiPause.Hide"),
    ])
    return popup_root("PausePopup", "UiPause", refs, [body])


def quit_popup():
    body = frame((620, 320), [
        anchored(label("Title", "LEAVE THE BATTLE?", (0, -45), (560, 60), style="title", fontSize=32), "top"),
        label("Text", "The battle ends and counts as lost.", (0, 10), (540, 40), style="small", fontSize=20),
        button("No", "NO", (-140, -95), (220, 64), call="UiQuit.No", style="buttonGrey"),
        button("Yes", "YES", (140, -95), (220, 64), call="UiQuit.Yes"),
    ])
    return popup_root("QuitPopUp", "UiQuit", {"frameQuit": "Frame"}, [body])


def energy_popup():
    body = frame((680, 420), [
        anchored(label("Title", "NOT ENOUGH ENERGY", (0, -45), (600, 60), style="title", fontSize=32), "top"),
        image("EnergyIcon", (-250, 70), (56, 56), sprite="icon_energy"),
        label("Energy", "You need more energy to enter this stage.", (30, 70), (440, 60), style="small", fontSize=18),
        node("Ads", (0, -20), (560, 70), color=ROW, active=False, children=[
            label("Caption", "Watch a video for free energy", (-90, 0), (340, 50), fontSize=18),
            small_button("Watch", "WATCH", (180, 0), (160, 52), "UiNotEnoughtEnergyPopUp.watch"),
        ]),
        button("Quit", "HOME", (-140, -130), (220, 64), call="UiNotEnoughtEnergyPopUp.Quit", style="buttonGrey"),
        button("Shop", "SHOP", (140, -130), (220, 64), call="UiNotEnoughtEnergyPopUp.GoToShop"),
        button("Close", "X", (-40, -40), (56, 56), call="UiNotEnoughtEnergyPopUp.Hide", style="buttonGrey",
               anchor="top-right"),
    ])
    return popup_root("NotEnoughtEnergyPopUp", "UiNotEnoughtEnergyPopUp", {"frame": "Frame", "adsFrame": "Frame/Ads"},
                      [body])


FIGURES = [("Time", "labelTimeFinishStage", "BATTLE TIME"), ("Highest", "labelHighestdamage", "HIGHEST HIT"),
           ("DamageOut", "labelDamageOutPut", "DAMAGE DEALT"), ("DamageTaken", "labelDamageTaken", "DAMAGE TAKEN"),
           ("HealthLeft", "labelHealthLeft", "HEALTH LEFT")]


def figures():
    rows = []
    for i, (name, _, caption) in enumerate(FIGURES):
        rows.append(node(name, (0, 100 - i * 44), (420, 40), color="#26304AFF", children=[
            text("Caption", caption, (-90, 0), (220, 36), font=18, color="#B8C2D6FF", align="MIDDLE_LEFT"),
            text("Value", "0", (120, 0), (160, 36), font=22, align="MIDDLE_RIGHT", fontStyle="BOLD")]))
    return node("Figures", (-250, -30), (440, 240), children=rows)


def result_popup():
    R = "Panel/"
    refs = {field: R + "Figures/" + name + "/Value" for name, field, _ in FIGURES}
    refs.update({
        "winPopup": R + "Win", "losePopup": R + "Lose", "winButtons": R + "Win/Buttons", "loseButtons": R + "Lose/Buttons",
        "isNotPVPWInFrame": R + "Stage", "ratingFrame": R + "Rating", "labelPlayerName": R + "PlayerName",
        "torqaName": [R + "Win/Title", R + "Lose/Title"],
        "rewardsContainer": R + "Win/Rewards", "ItemListTemplate": UI + "StageRewardList",
        "rewardText": R + "Win/RewardText", "labelValueBattleToken": R + "Rating/Token/Value",
        "ratingIsWin": R + "Rating/Get", "labelRatingDetuctObject": R + "Rating/Detuct",
        "labelRatingName": R + "Rating/TierName", "labelRatingGet": R + "Rating/Get/Value",
        "labelRatingDetuct": R + "Rating/Detuct/Value", "labelRatingValue": R + "Rating/Value",
        "tierIcon": R + "Rating/TierIcon", "rankChangeFx": "RankChange", "fxUpRank1": "RankChange/Up1",
        "fxUpRank2": "RankChange/Up2", "fxDownRank1": "RankChange/Down1", "fxDownRank2": "RankChange/Down2",
        "tierChange": "RankChange/Tier",
        "quitButton": R + "Back", "loseQuitButton": R + "Lose/Buttons/Quit", "loseRetryButton": R + "Lose/Buttons/Retry",
        "loseContinuerButton": R + "Lose/Buttons/Continue", "loseContinueAfterAdsButton": R + "Lose/Buttons/ContinueAds",
        "winRetryButton": R + "Win/Buttons/Retry", "winContinueButton": R + "Win/Buttons/Continue",
        "winContinueAfterAdsButton": R + "Win/Buttons/ContinueAds", "doubleRewardsButton": R + "Win/Buttons/Double",
        "freeCrystalButton": R + "FreeCrystal", "rewardBox": R + "FreeCrystal/Box",
        "shareUI": "Share", "animatorShareUI": "Share", "shareButtonWin": R + "Win/Buttons/Share",
        "shareButtonLose": R + "Lose/Buttons/Share",
    })
    cls = "UiWinLosePopUp"
    win = node("Win", (0, 0), (0, 0), anchor="stretch", active=False, children=[
        text("Title", "VICTORY", (0, -40), (900, 60), font=40, color=GOLD, anchor="top", fontStyle="BOLD"),
        text("RewardsCaption", "REWARDS", (224, 80), (400, 30), font=20, color="#B8C2D6FF", anchor="center"),
        node("Rewards", (224, 12), (500, 70), anchor="center",
             HorizontalLayoutGroup={"spacing": 15, "childAlignment": "MIDDLE_CENTER", "childControlWidth": False,
                                    "childControlHeight": False, "childForceExpandWidth": False,
                                    "childForceExpandHeight": False}),
        text("RewardText", "NEW", (-20, 57), (80, 24), font=16, color=GOLD, anchor="center", active=False),
        node("Buttons", (0, 60), (1000, 80), anchor="bottom", children=[
            small_button("Share", "SHARE", (-400, 0), (150, 60), cls + ".DoShare", style="buttonGrey"),
            small_button("Double", "x2 REWARDS", (-210, 0), (190, 60), cls + ".DoDoubleRewards", active=False),
            small_button("Retry", "RETRY", (0, 0), (190, 60), cls + ".RetryButton", style="buttonGrey"),
            small_button("Continue", "CONTINUE", (220, 0), (220, 64), cls + ".ContinueButton", font=22),
            small_button("ContinueAds", "CONTINUE", (220, 0), (220, 64), cls + ".ContinueButton", font=22, active=False),
        ]),
    ])
    lose = node("Lose", (0, 0), (0, 0), anchor="stretch", active=False, children=[
        text("Title", "DEFEAT", (0, -40), (900, 60), font=40, color="#FF7043FF", anchor="top", fontStyle="BOLD"),
        node("Buttons", (0, 60), (1000, 80), anchor="bottom", children=[
            small_button("Share", "SHARE", (-400, 0), (150, 60), cls + ".DoShare", style="buttonGrey"),
            small_button("Quit", "QUIT", (-100, 0), (200, 64), cls + ".QuitGame", style="buttonGrey", font=22),
            small_button("Retry", "RETRY", (140, 0), (200, 64), cls + ".RetryButton", font=22),
            small_button("Continue", "CONTINUE", (380, 0), (200, 64), cls + ".QuitGame", active=False),
            small_button("ContinueAds", "CONTINUE", (380, 0), (200, 64), cls + ".QuitGame", active=False),
        ]),
    ])
    stage = node("Stage", (224, -100), (460, 50), anchor="center", color="#26304AFF", children=[
        text("Caption", "STAGE RESULT", (0, 0), (440, 40), font=20, color="#B8C2D6FF")])
    rating = node("Rating", (224, -40), (460, 250), anchor="center", color="#26304AFF", active=False, children=[
        image("TierIcon", (-160, 60), (80, 80), enabled=False),
        text("TierName", "", (40, 85), (300, 34), font=22, color=GOLD, align="MIDDLE_LEFT", fontStyle="BOLD"),
        text("Value", "", (40, 45), (300, 40), font=32, align="MIDDLE_LEFT", fontStyle="BOLD"),
        node("Get", (0, -20), (420, 36), children=[
            text("Caption", "RATING", (-100, 0), (200, 34), font=18, color="#B8C2D6FF", align="MIDDLE_LEFT"),
            text("Value", "", (110, 0), (180, 34), font=24, color="#4CAF50FF", align="MIDDLE_RIGHT")]),
        node("Detuct", (0, -20), (420, 36), active=False, children=[
            text("Caption", "RATING", (-100, 0), (200, 34), font=18, color="#B8C2D6FF", align="MIDDLE_LEFT"),
            text("Value", "", (110, 0), (180, 34), font=24, color="#FF5252FF", align="MIDDLE_RIGHT")]),
        node("Token", (0, -70), (420, 40), Button=click(cls, "ShowTokenDesc"), children=[
            image("Icon", (-170, 0), (36, 36), sprite="IM174"),
            text("Caption", "BATTLE TOKENS", (-20, 0), (220, 34), font=18, color="#B8C2D6FF", align="MIDDLE_LEFT"),
            text("Value", "x 0", (150, 0), (110, 34), font=22, align="MIDDLE_RIGHT")]),
    ])
    crystal = node("FreeCrystal", (-40, -40), (220, 60), anchor="top-right", active=False,
                   Button=click(cls, "WatchAdsFreeCrystal"),
                   children=[node("Box", (0, 0), (0, 0), anchor="stretch", color="#00838FE0", children=[
                       text("Label", "FREE CRYSTAL", (0, 0), (0, 0), font=18, anchor="stretch", fontStyle="BOLD")])])
    panel = node("Panel", (0, 0), (1180, 640), color=PANEL, children=[
        win, lose, text("PlayerName", "", (-250, 150), (440, 36), font=24, anchor="center", fontStyle="BOLD"),
        figures(), stage, rating, crystal,
        small_button("Back", "<", (40, -40), (56, 56), cls + ".BackButton", style="buttonGrey", anchor="top-left",
                     font=26),
    ])
    rank_fx = node("RankChange", (0, 0), (0, 0), anchor="stretch", color="#000000A0", active=False, children=[
        image("Tier", (0, 40), (160, 160), enabled=False),
        text("Up1", "RANK UP!", (0, -90), (600, 60), font=40, color=GOLD, active=False, fontStyle="BOLD"),
        text("Up2", "NEW TIER", (0, -150), (600, 50), font=30, color=GOLD, active=False),
        text("Down1", "RANK DOWN", (0, -90), (600, 60), font=40, color="#FF7043FF", active=False, fontStyle="BOLD"),
        text("Down2", "NEW TIER", (0, -150), (600, 50), font=30, color="#FF7043FF", active=False),
    ])
    # The overlay's share button starts the screenshot share.
    share = node("Share", (0, 0), (0, 0), anchor="stretch", color="#000000C0", active=False,
                 Animator={"states": [{"name": "DoShare", "length": 0.3}, {"name": "SuccesShare", "length": 1}]},
                 children=[label("Caption", "Share your result", (0, 60), (600, 60), style="title", fontSize=32),
                           button("ShareNow", "SHARE", (0, -40), (240, 64), call=cls + ".OnSuccessShared")])
    return popup_root("WinLosePopUp", cls, refs, [node("Dim", (0, 0), (0, 0), anchor="stretch", color="#00000060"),
                                                  panel, rank_fx, share])


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("BuffIcon", buff_icon())
    write("GameplayUi", gameplay())
    write("PausePopup", pause_popup())
    write("QuitPopUp", quit_popup())
    write("NotEnoughtEnergyPopUp", energy_popup())
    write("WinLosePopUp", result_popup())
