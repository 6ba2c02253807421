#!/usr/bin/env python3
"""Writes the Torqa detail screen and the companion, codex and trail selections under
assets/Vexmar/Prefabs/UI/: "ManageTorqaInfo", "SelectGCT", "SelectVovozuv", "SelectCodex" with its
cell "CodexList", and "SelectTrail". Rerun after changing it and commit the JSON. The look follows
the screen style sheet of gen_screen_templates.py; the middle of the detail and companion screens
stays clear, where the 3D view shows the top or the companion."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_collection_templates.py"
PANEL, DARK, CLEAR_MENU = "#1F2636E8", "#101420D0", "#141A2660"
GREEN, RED = "#2E7D32FF", "#C62828FF"


def box(name, pos=(0, 0), size=(100, 100), color=None, anchor=None, active=True, children=None, **extra):
    node = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    if anchor:
        node["rect"]["anchor"] = anchor
    if color:
        node["Image"] = {"color": color}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    node.update(extra)
    return node


def caption(name, text, pos, size, active=True, **extra):
    node = label(name, text, pos, size, **extra)
    if not active:
        node["active"] = False
    return node


def sprite_button(name, text, pos, size, call, sprite="button_5", active=True, font=22):
    b = button(name, text, pos, size, call=call, active=active)
    b.setdefault("Button", {})
    b["Image"] = {"sprite": sprite, "type": "SLICED"}
    b["children"][0]["Text"]["fontSize"] = font
    return b


def state_box(name, text, pos, size, color, active=True, font=22):
    """A coloured plate with a caption: the equipped state, the not-enough state and the like."""
    return box(name, pos, size, color=color, active=active,
               children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": text, "fontSize": font}}])


def screen(name, cls, refs, children, color=CLEAR_MENU):
    return template({"name": name, "rect": {"anchor": "stretch"}, "Image": {"color": color}, "active": False,
                     cls: refs, "children": children})


# ---- the Torqa detail

STATS = [("healthAttrib", "HP"), ("attackAttrib", "ATTACK"), ("defenseAttrib", "ARMOR"), ("speedAttrib", "SPEED"),
         ("weightAttrib", "WEIGHT"), ("chargeAttrib", "CHARGE")]


def stat_bar(field, title, y):
    at = "Stats/" + field
    return box(field, (0, y), (380, 40), UIHorizontalBar={"horizontalBar": at + "/Bar/Fill", "labelValue": at + "/Value"},
               children=[caption("Name", title, (-125, 0), (130, 36), style="small", alignment="MIDDLE_LEFT"),
                         box("Bar", (40, 0), (170, 16), color="#2A3142FF", children=[
                             {"name": "Fill", "rect": {"anchor": "stretch"},
                              "Image": {"color": "#4FC3F7FF", "type": "FILLED", "fillMethod": "HORIZONTAL",
                                        "fillAmount": 0.6}}]),
                         caption("Value", "0", (160, 0), (70, 36), fontSize=20, alignment="MIDDLE_RIGHT")])


def skill_row(i):
    at = "Skills/Skill[%d]/" % i
    return box("Skill", (0, 120 - 120 * i), (400, 110), color=PANEL, **{
        "Button": {"onClick": [{"target": at.rstrip("/"), "call": "SkillInfo.ToggleDescription"}]},
        "SkillInfo": {"manageTorqaInfo": "", "skillName": at + "Name", "skillDescription": at + "Description/Text",
                      "lockedText": at + "Locked", "coolDown": at + "CoolDown", "skillIcon": at + "Icon",
                      "lockIcon": at + "Lock", "descriptionBox": at + "Description", "skillCount": i + 1},
        "children": [
            box("Icon", (-150, 0), (84, 84), Image={"sprite": "SH001"}),
            box("Lock", (-150, 0), (40, 40), color=DARK, active=False,
                children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "LOCK", "fontSize": 12}}]),
            caption("Name", "SKILL", (40, 22), (290, 36), fontStyle="BOLD", alignment="MIDDLE_LEFT"),
            caption("CoolDown", "CD: 0s", (40, -18), (290, 30), style="small", alignment="MIDDLE_LEFT"),
            caption("Locked", "", (40, -18), (290, 30), style="small", color="#FFB74DFF", alignment="MIDDLE_RIGHT"),
            box("Description", (0, -110), (400, 110), color="#0B0F18F0", active=False, children=[
                caption("Text", "", (0, 0), (380, 100), style="small", fontSize=17)]),
        ]})


def manage_torqa_info():
    refs = {"lblTorqaName": "Name", "skillInfos": ["Skills/Skill[%d]" % i for i in range(3)],
            "nextBtn": "Next", "prevBtn": "Prev", "equipButton": "NormalButtons/ButtonEquip/Equip",
            "goToEvolvedTorqaButton": "NormalButtons/ButtonEquip/GoToEvolved",
            "goToShopButton": "NormalButtons/ButtonEquip/Shop", "evolveButton": "EvoPart/Evolve",
            "lockIcon": ["LockMark"], "lblEquip": "NormalButtons/ButtonEquip/Equip/Label",
            "lblEquipped": "NormalButtons/ButtonEquip/Equipped", "lblLocked": "NormalButtons/ButtonEquip/Locked",
            "evoPartFrame": "EvoPart", "skillDescriptionBox": ["Skills/Skill[%d]/Description" % i for i in range(3)],
            "lblEvoRequiment": "EvoPart/Count", "evoPartIcon": "EvoPart/Icon", "buttonEquip": "NormalButtons/ButtonEquip",
            "animatorMenu": "", "goToBattleButton": "NormalButtons/Battle", "fullEvolvedIcon": "FullyEvolved",
            "evolvedIcon": "Evolved", "isNotTutorialButton": "NormalButtons", "isTutorialButton": "TutorialButtons",
            "rankIcon": "Rank"}
    refs.update({field: "Stats/" + field for field, _t in STATS})
    return screen("ManageTorqaInfo", "UiManageTorqaInfo", refs, [
        anchored(caption("Name", "TORQA", (0, -118), (640, 56), style="title", supportRichText=False), "top"),
        anchored(box("Rank", (-360, -114), (64, 64), Image={"sprite": "button_k_glow"}), "top"),
        box("LockMark", (0, 150), (160, 44), color=DARK, active=False,
            children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "LOCKED", "fontSize": 20}}]),
        anchored(box("Stats", (30, 30), (400, 290), color=PANEL, children=[
            stat_bar(field, title, 120 - 48 * i) for i, (field, title) in enumerate(STATS)]), "left"),
        anchored(box("Skills", (-30, 10), (400, 360), children=[skill_row(i) for i in range(3)]), "right"),
        # The rotate control lies over the preview in the middle.
        box("Rotate", (0, 0), (360, 320), Image={"color": "#FFFFFF00"},
            Button={"onClick": [{"target": "", "call": "UiManageTorqaInfo.RotateTorqa"}]}),
        sprite_button("Prev", "<", (-170, 20), (64, 96), None, font=36),
        sprite_button("Next", ">", (170, 20), (64, 96), None, font=36),
        anchored(box("EvoPart", (30, 30), (400, 110), color=PANEL, children=[
            box("Icon", (-150, 0), (80, 80), Image={"sprite": "IM201"},
                Button={"onClick": [{"target": "", "call": "UiManageTorqaInfo.ShowPartToolTips"}]}),
            caption("Title", "EVOLUTION PART", (10, 24), (200, 30), style="small"),
            caption("Count", "0/125", (10, -14), (200, 40), fontSize=28, fontStyle="BOLD"),
            sprite_button("Evolve", "EVOLVE", (135, 0), (110, 56), "UiManageTorqaInfo.EvolveButton", font=18),
        ]), "bottom-left"),
        anchored(state_box("FullyEvolved", "FULLY EVOLVED", (30, 55), (400, 60), "#6D4C41FF", active=False),
                 "bottom-left"),
        anchored(state_box("Evolved", "EVOLVED FORM OWNED", (30, 150), (400, 40), "#4527A0FF", active=False, font=18),
                 "bottom-left"),
        anchored(box("NormalButtons", (-30, 30), (700, 80), children=[
            box("ButtonEquip", (-60, 0), (300, 70), active=False, children=[
                sprite_button("Equip", "EQUIP", (0, 0), (260, 64), "UiManageTorqaInfo.EquipTorqa"),
                caption("Equipped", "EQUIPPED", (0, 0), (260, 64), fontStyle="BOLD", color="#66BB6AFF", active=False),
                caption("Locked", "LOCKED", (0, 44), (200, 28), style="small", color="#FFB74DFF", active=False),
                sprite_button("GoToEvolved", "EQUIP EVOLVED", (0, 0), (260, 64), "UiManageTorqaInfo.EquipUpgradedTorqa",
                              active=False, font=20),
                sprite_button("Shop", "GET IT", (0, 0), (260, 64), "UiManageTorqaInfo.GoToShop", active=False),
            ]),
            button("Battle", "BATTLE", (200, 0), (180, 64), call="UiManageTorqaInfo.GoToBattle"),
        ]), "bottom-right"),
        anchored(box("TutorialButtons", (-30, 30), (700, 80), active=False, children=[
            button("Choose", "CHOOSE", (110, 0), (220, 64), call="UiManageTorqaInfo.TutorialEquipTorqa"),
            button("Back", "BACK", (-130, 0), (200, 64), call="UiManageTorqaInfo.TutorialBackToTorqaSelect",
                   style="buttonGrey"),
        ]), "bottom-right"),
    ])


def with_animator(tpl, state):
    tpl["root"]["Animator"] = {"states": [{"name": state, "length": 0.3}]}
    return tpl


# ---- the hub

def select_gct():
    cards = [("Vovozuv", "COMPANION", "UISelectGCT.OpenVovozuvMenu"), ("Codex", "CODEX", "UISelectGCT.OpenCodexMenu"),
             ("Trail", "TRAIL", "UISelectGCT.OpenTrailMenu")]
    children = [anchored(caption("Title", "COMPANION, CODEX AND TRAIL", (0, -130), (1000, 70), style="title"), "top")]
    for i, (name, text, call) in enumerate(cards):
        card = button(name, text, (-360 + 360 * i, -20), (300, 340), call=call)
        card["Image"] = {"color": "#2D3A57FF"}
        card["children"][0]["Text"]["fontSize"] = 30
        children.append(card)
    return screen("SelectGCT", "UISelectGCT", {}, children, color="#141A26FF")


# ---- the companion and trail panels share their level and cost block

def level_panel(prefix, material_sprite, with_bit):
    """The right-hand panel: name, description, material count and the equip, assemble and upgrade
    buttons (each state a control or a plate of its own), the shop and the last-level sign."""
    def bit_label(name):
        return caption(name, "0", (0, -22), (120, 22), style="small", fontSize=15)

    def cost_button(name, text, call, plate=False, bit_name=None, active=False):
        kids = [bit_label(bit_name)] if with_bit and bit_name else []
        if plate:
            node = state_box(name, text, (0, -140), (300, 64), "#5A606CFF", font=20, active=active)
        else:
            node = sprite_button(name, text, (0, -140), (300, 64), call, font=20, active=active)
        node["children"][0]["rect"] = {"anchor": "stretch", "offsetMin": [0, 14] if kids else [0, 0]}
        node["children"] += kids
        return node

    children = [
        caption("Name", "NAME", (0, 190), (400, 50), fontSize=32, fontStyle="BOLD"),
        caption("Desc", "", (0, 130), (400, 70), style="small"),
        box("Item", (0, 40), (300, 80), color="#2A3142FF", children=[
            box("Icon", (-100, 0), (64, 64), Image={"sprite": material_sprite},
                Button={"onClick": [{"target": "", "call": prefix + ".ShowPartToolTips"}]}),
            caption("Quantity", "0/0", (40, 0), (180, 50), fontSize=30, fontStyle="BOLD"),
        ]),
        state_box("FullyUpgrade", "MAX LEVEL", (0, 40), (300, 80), "#6D4C41FF", active=False),
        sprite_button("EquipOn", "EQUIP", (0, -60), (300, 64), prefix + (".EquipVovozuv" if not with_bit else ".EquipTrail"),
                      active=False),
        equipped_plate((0, -60), prefix + (".UnequipVovozuv" if not with_bit else ".unequipTrail")),
    ]
    if with_bit:
        children += [cost_button("AssembleOff", "NOT ENOUGH ORBS", None, plate=True, bit_name="Bit", active=True),
                     cost_button("AssembleOn", "ASSEMBLE", prefix + ".AssembleOrb", bit_name="Bit"),
                     cost_button("UpgradeOff", "NOT ENOUGH ORBS", None, plate=True, bit_name="Bit"),
                     cost_button("UpgradeOn", "UPGRADE", prefix + ".AssembleOrb", bit_name="Bit")]
    else:
        children += [cost_button("AssembleOff", "NOT ENOUGH SPHERES", None, plate=True, active=True),
                     cost_button("AssembleOn", "ASSEMBLE", prefix + ".AssembleSphere"),
                     cost_button("UpgradeOff", "NOT ENOUGH SPHERES", None, plate=True),
                     cost_button("UpgradeOn", "UPGRADE", prefix + ".AssembleSphere")]
    children.append(button("Shop", "SHOP", (0, -220), (300, 56), call=prefix + ".ShowShopMenu", style="buttonGrey"))
    return anchored(box("Panel", (-30, -20), (440, 520), color=PANEL, children=children), "right")


def equipped_plate(pos, unequip_call, size=(300, 64)):
    """The equipped state: a plate with its caption and, on its right, the unequip button."""
    plate = state_box("EquipOff", "EQUIPPED", pos, size, GREEN, active=False)
    plate["children"][0]["rect"] = {"anchor": "stretch", "offsetMax": [-130, 0]}
    unequip = button("Unequip", "UNEQUIP", (-66, 0), (120, 48), call=unequip_call, style="buttonGrey", anchor="right")
    unequip["children"][0]["Text"]["fontSize"] = 16
    plate["children"].append(unequip)
    return plate


def browse_buttons(prefix):
    return [sprite_button("Prev", "<", (-560, -20), (64, 96), prefix + ".Prev", font=36),
            sprite_button("Next", ">", (120, -20), (64, 96), prefix + ".Next", font=36)]


def select_vovozuv():
    p = "Panel/"
    refs = {"labelName": p + "Name", "labelSkillName": "Skill/Name", "labelSkillDesc": "Skill/Desc",
            "labelVovozuvInfo": p + "Desc", "skillIcon": "Skill/Icon", "sphereIcon": p + "Item/Icon",
            "labelSphereQuantity": p + "Item/Quantity", "shopButton": p + "Shop", "equipButtonOff": p + "EquipOff",
            "equipButtonOn": p + "EquipOn", "assembleButtonOff": p + "AssembleOff", "assembleButtonOn": p + "AssembleOn",
            "upgradeButtonOff": p + "UpgradeOff", "upgradeButtonOn": p + "UpgradeOn", "item": p + "Item",
            "fullyUpgrade": p + "FullyUpgrade",
            # One look per companion header, in table order.
            "vovozuvMatsBody": [{"color": c} for c in ([0.5, 0.87, 0.92, 1], [0.62, 0.66, 0.74, 1],
                                                       [0.51, 0.78, 0.52, 1], [0.58, 0.46, 0.80, 1])],
            "vovozuvMatsEye": [{"color": [0.15, 0.2, 0.22, 1]} for _ in range(4)]}
    children = [anchored(caption("Title", "COMPANION", (0, -130), (600, 60), style="title"), "top"),
                anchored(box("Skill", (30, 30), (420, 130), color=PANEL, children=[
                    box("Icon", (-140, 0), (84, 84), Image={"sprite": "SH040"}),
                    caption("Name", "SKILL", (50, 30), (280, 36), fontStyle="BOLD", alignment="MIDDLE_LEFT"),
                    caption("Desc", "", (50, -18), (280, 60), style="small", fontSize=16, alignment="UPPER_LEFT"),
                ]), "bottom-left"),
                level_panel("UISelectVovozuv", "IM093", False)]
    children += browse_buttons("UISelectVovozuv")
    return screen("SelectVovozuv", "UISelectVovozuv", refs, children)


def select_trail():
    p = "Panel/"
    refs = {"labelName": p + "Name", "labelDesc": p + "Desc", "trailIcon": "Preview/Icon", "orbIcon": p + "Item/Icon",
            "labelOrbQuantity": p + "Item/Quantity", "labelBitQuantityAssembleOff": p + "AssembleOff/Bit",
            "labelBitQuantityAssembleOn": p + "AssembleOn/Bit", "labelBitQuantityUpgradeOn": p + "UpgradeOn/Bit",
            "labelBitQuantityUpgradeOff": p + "UpgradeOff/Bit", "shopButton": p + "Shop",
            "equipButtonOff": p + "EquipOff", "equipButtonOn": p + "EquipOn", "assembleButtonOff": p + "AssembleOff",
            "assembleButtonOn": p + "AssembleOn", "upgradeButtonOff": p + "UpgradeOff", "upgradeButtonOn": p + "UpgradeOn",
            "item": p + "Item", "fullyUpgrade": p + "FullyUpgrade", "fxUpgraded": "Preview/Upgraded"}
    children = [anchored(caption("Title", "TRAIL", (0, -130), (600, 60), style="title"), "top"),
                box("Preview", (-220, -20), (300, 300), children=[
                    box("Icon", (0, 0), (200, 200), Image={"sprite": "TR001"}),
                    state_box("Upgraded", "UPGRADED!", (0, -130), (240, 50), "#F9A825FF", active=False)]),
                level_panel("UISelectTrail", "IM097", True)]
    children += browse_buttons("UISelectTrail")
    return screen("SelectTrail", "UISelectTrail", refs, children, color="#141A26F0")


# ---- the codex strip and its cell

CELL = 180


def codex_cell():
    return template(box("CodexList", (0, 0), (CELL, CELL), color="#2D3A57FF", **{
        "LayoutElement": {"preferredWidth": CELL, "preferredHeight": CELL},
        "TriggerArea2D": {"size": [40, 40]},
        "Button": {"onClick": [{"target": "", "call": "CodexList.ClickCodex"}]},
        "CodexList": {"iconCodex": "Icon", "lockIcon": "Lock", "equippedIcon": "Equipped", "triggerArea": ""},
        "children": [
            {"name": "Icon", "rect": {"anchor": "stretch", "offsetMin": [16, 16], "offsetMax": [-16, -16]},
             "Image": {"sprite": "CD001", "preserveAspect": True}},
            box("Lock", (0, 0), (90, 34), color=DARK,
                children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "LOCKED", "fontSize": 16}}]),
            box("Equipped", (0, -8), (120, 30), color=GREEN, anchor="top", active=False,
                children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": "EQUIPPED", "fontSize": 15}}]),
        ]}))


def select_codex():
    refs = {"labelName": "Info/Name", "labelDesc": "Info/Desc", "containerCodex": "Strip/Content",
            "equipButtonOff": "Info/EquipOff", "equipButtonOn": "Info/EquipOn", "shopButtonOn": "Info/Shop",
            "scrollRectCodex": "Strip", "scrollRectCodexRectTransform": "Strip", "horizontalLayoutGroub": "Strip/Content",
            "centerTrigger": "Strip/Center"}
    return screen("SelectCodex", "UISelectCodex", refs, [
        anchored(caption("Title", "CODEX", (0, -130), (600, 60), style="title"), "top"),
        {"name": "Strip", "rect": {"anchor": "stretch-middle", "pos": [0, 40], "size": [-80, 240]},
         "Image": {"color": "#0E131DFF"}, "RectMask2D": {}, "ScrollRect": {"content": "Strip/Content", "vertical": False},
         "children": [
             {"name": "Content", "rect": {"anchor": "stretch-left", "pivot": [0, 0.5]},
              "HorizontalLayoutGroup": {"spacing": 40, "childAlignment": "MIDDLE_LEFT", "childControlWidth": False,
                                        "childControlHeight": False, "childForceExpandWidth": False,
                                        "childForceExpandHeight": False},
              "ContentSizeFitter": {"horizontalFit": "PREFERRED_SIZE"}},
             box("Center", (0, 0), (20, 200), TriggerArea2D={}),
         ]},
        box("Info", (0, -200), (900, 200), color=PANEL, children=[
            caption("Name", "CODEX", (-180, 50), (500, 50), fontSize=30, fontStyle="BOLD"),
            caption("Desc", "Slide a codex to the middle to see what it grants.", (-180, -20), (500, 80), style="small"),
            button("EquipOn", "EQUIP", (250, 0), (300, 64), call="UISelectCodex.Equip", active=False),
            equipped_plate((250, 0), "UISelectCodex.Unequip", size=(360, 64)),
            button("Shop", "SHOP", (250, 0), (300, 64), call="UISelectCodex.ShowShopMenu", active=False),
        ]),
    ], color="#141A26F0")


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("ManageTorqaInfo", with_animator(manage_torqa_info(), "OpenManageTorqaInfo"))
    write("SelectGCT", select_gct())
    write("SelectVovozuv", select_vovozuv())
    write("SelectCodex", select_codex())
    write("CodexList", codex_cell())
    write("SelectTrail", select_trail())
