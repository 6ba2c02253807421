#!/usr/bin/env python3
"""Writes the workshop's templates under assets/Vexmar/Prefabs/UI/: the screen "WorkshopMenu", its
inventory row "WorkshopItemRow", the item cell of its choose lists "WorkshopItemCell" and its
got-item row "WorkshopGotItemRow". Rerun after changing it and commit the JSON. The look follows
the screen style sheet of gen_screen_templates.py."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_workshop_templates.py"
UI = "Vexmar/Prefabs/UI/"
ROW, CELL, GOT_ROW = "WorkshopItemRow", "WorkshopItemCell", "WorkshopGotItemRow"

# The left tab buttons, in tab order: name, text, opener, badge anchor of the tab.
TABS = [("Inventory", "INVENTORY", "OpenInventory", None), ("Convert", "CONVERT", "OpenConvert", "notificationTabConvert"),
        ("Build", "BUILD", "OpenBuild", "notificationTabBuild"),
        ("Augmentation", "AUGMENT", "OpenAugmentation", None)]
# The filter toggles, left to right: name, text, toggle field, chosen-label field, badge anchor.
FILTERS = [("All", "ALL", "toggleAll", "labelToggleAllOn", None),
           ("Potion", "POTIONS", "togglePotion", "labelTogglePotionOn", "notificationPotion"),
           ("Torqa", "PARTS", "toggleTorqa", "labelToggleTorqaOn", "notificationTorqa"),
           ("Augmented", "CHIPS", "toggleAugmented", "labelToggleAugmentedOn", "notificationAugmented"),
           ("Blueprint", "PRINTS", "toggleBlueprint", "labelToggleBlueprintOn", "notificationBlueprint"),
           ("Pack", "PACKS", "togglePack", "labelTogglePackOn", "notificationPack"),
           ("Tools", "TOOLS", None, "labelToggleToolsOn", None)]
# The workshop popups' panels: name, field, title, inside the shared frame or alone.
PANELS = [("Sell", "sellPopUp", "SELL", True), ("YouGot", "youGotPopUp", "YOU GOT", True),
          ("Unpack", "unpackPopUp", "OPEN THE PACK?", True), ("Sold", "soldPopUp", "SOLD", False),
          ("HaveRandomBlueprint", "haveRandomBlueprintPopUp", "CHOOSE A BLUEPRINT", True),
          ("HaveTorqaData", "haveTorqaDataPopUp", "CHOOSE TORQA DATA", True),
          ("HaveAugmented", "haveAugmentedPopUp", "CHOOSE A CHIP", True),
          ("HavePotion", "havePotionPopUp", "CHOOSE A POTION", True),
          ("DontHaveRandomBlueprint", "dontHaveRandomBlueprintPopUp", "NO BLUEPRINTS", True),
          ("DontHaveTorqaData", "dontHaveTorqaDataPopUp", "NO TORQA DATA", True),
          ("DontHaveAugmented", "dontHaveAugmentedPopUp", "NO CHIPS", True),
          ("DontHavePotion", "dontHavePotionPopUp", "NO POTIONS", True),
          ("GotConvert", "gotConvertPopUp", "CONVERTED", True),
          ("UnlockAugmentedSlot", "unlockAugmentedSlot", "UNLOCK THE SLOT?", True)]
# The panels' lines until the item actions fill them in.
PANEL_TEXT = {"DontHaveRandomBlueprint": "You have no blueprints to convert.",
              "DontHaveTorqaData": "You have no Torqa data to convert.",
              "DontHaveAugmented": "You have no augmentation chips yet.",
              "DontHavePotion": "You have no potions yet.",
              "UnlockAugmentedSlot": "Unlock the next chip slot for"}
PANEL_COLOR, ROW_COLOR, SLOT_COLOR = "#1F2636FF", "#2D3A57FF", "#262F45FF"


def box(name, pos=None, size=None, anchor=None, color=None, active=True, children=None, **extra):
    node = {"name": name, "rect": {}}
    if anchor:
        node["rect"]["anchor"] = anchor
    if pos is not None:
        node["rect"]["pos"] = list(pos)
    if size is not None:
        node["rect"]["size"] = list(size)
    if color:
        node["Image"] = {"color": color}
    for key in ("offsetMin", "offsetMax", "pivot"):
        if key in extra:
            node["rect"][key] = extra.pop(key)
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    node.update(extra)
    return node


def badge_anchor(name):
    """An empty object that carries a "new" badge; the badge manager puts it under the anchor."""
    return box(name, pos=(-8, -8), size=(26, 26), anchor="top-right")


def text(name, value, pos, size, **extra):
    return label(name, value, pos, size, **extra)


def on_click(node, *calls):
    """The node's button runs the calls in order: (method, arg) pairs on the workshop, or
    (target, method, arg) triples."""
    out = []
    for c in calls:
        target, call, arg = ("", c[0], c[1]) if len(c) == 2 else c
        entry = {"target": target, "call": call}
        if arg is not None:
            entry["arg"] = arg
        out.append(entry)
    node["Button"] = {"onClick": out}
    return node


def ws(method, arg=None):
    """A call of the workshop (the template's root)."""
    return ("UiWorkshopMenu." + method, arg)


def pair(name, caption, pos, size, calls, off_caption=None, anchor=None):
    """A button in its usable look (name + "On", running `calls`) and its disabled look (+ "Off")."""
    on = on_click(button(name + "On", caption, pos, size, anchor=anchor), *calls)
    off = button(name + "Off", off_caption or caption, pos, size, style="buttonGrey", anchor=anchor, active=False)
    return [on, off]


def cell_list(name, pos, size):
    """A choose list: a masked container whose content lays its cells out in a grid."""
    content = {"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
               "GridLayoutGroup": {"cellSize": [110, 110], "spacing": [10, 10], "padding": {"left": 8, "top": 8}},
               "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}
    return {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": "#141A27FF"},
            "RectMask2D": {}, "children": [content]}


# ---- the inventory row, the item cell and the got-item row

def item_row():
    return template(box(ROW, size=(124, 150), color=ROW_COLOR, **{
        "Button": {"onClick": [{"target": "", "call": "ItemListWorkshop.ShowDescription"},
                               {"target": "", "call": "ItemListWorkshop.PlaySfx"}]},
        "ItemListWorkshop": {"labelName": "Name", "button": "", "icon": "Icon", "amountLbl": "Amount",
                             "selectedImg": "Selected", "notification": "Badge", "borderObject": "Border"},
        "children": [
            box("Border", size=(124, 150), color="#FFFFFF30", active=False),
            box("Selected", size=(124, 150), color="#3C78D860", active=False),
            box("Icon", pos=(0, 18), size=(88, 88), Image={}),
            text("Amount", "", (28, -22), (50, 26), fontSize=18, fontStyle="BOLD", alignment="MIDDLE_RIGHT"),
            text("Name", "", (0, -52), (118, 36), style="small", fontSize=13),
            badge_anchor("Badge"),
        ]}))


def item_cell():
    return template(box(CELL, size=(110, 110), color=ROW_COLOR, **{
        "Button": {"onClick": [{"target": "", "call": "ItemList.ClickItem"}]},
        "ItemList": {"icon": "Icon", "amountLbl": "Amount", "selectedImg": "Selected",
                     "alreadySelectedChecklist": "Check", "fxTutorial": "Glow"},
        "children": [
            box("Glow", size=(118, 118), color="#FFD54F50", active=False),
            box("Selected", size=(110, 110), color="#3C78D860", active=False),
            box("Icon", pos=(0, 8), size=(80, 80), Image={}),
            text("Amount", "", (28, -38), (56, 26), fontSize=18, fontStyle="BOLD", alignment="MIDDLE_RIGHT"),
            box("Check", pos=(-36, 36), size=(28, 28), color="#4CAF50FF", active=False),
        ]}))


def got_item_row():
    small_button = [("GetMore", "GET", -36, "UnpackListWorkshop.GetMore", "buttonGrey"),
                    ("Use", "USE", 36, "UnpackListWorkshop.UseItem", "button")]
    buttons = []
    for name, caption, x, call, style in small_button:
        b = button(name, caption, (x, -84), (66, 32), call=call, style=style)
        b["children"][0]["Text"]["fontSize"] = 18
        buttons.append(b)
    return template(box(GOT_ROW, size=(150, 210), color=ROW_COLOR, **{
        "LayoutElement": {"preferredWidth": 150, "preferredHeight": 210},
        "UnpackListWorkshop": {"iconItem": "Icon", "labelItemName": "Name", "labelItemDesc": "Description",
                               "labelItemQuantity": "Quantity", "backgroundFrame": "Frame"},
        "children": [
            box("Frame", pos=(0, 45), size=(104, 104), Image={"sprite": "frame 2", "type": "SLICED"}),
            # A row without an item keeps this: the picture of an item this version does not know.
            box("Icon", pos=(0, 45), size=(88, 88), Image={"sprite": "IM993"}),
            text("Quantity", "", (30, 12), (70, 30), fontSize=22, fontStyle="BOLD", alignment="MIDDLE_RIGHT"),
            text("Name", "", (0, -22), (140, 30), fontSize=18),
            text("Description", "", (0, -48), (140, 24), style="small", fontSize=13),
        ] + buttons}))


# ---- the screen

def left_buttons():
    buttons = []
    for i, (name, caption, call, badge) in enumerate(TABS):
        b = button(name, caption, (-30.5, 150 - 95 * i), (220, 80), call="UiWorkshopMenu." + call, anchor="left")
        b["children"].insert(0, box("Glow", size=(232, 92), color="#FFD54F60", active=False))
        # The button sticks out past the screen's left edge: its caption centres on what shows.
        b["children"][-1]["rect"] = {"anchor": "stretch", "offsetMin": [30, 0], "offsetMax": [0, 0]}
        if badge:
            b["children"].append(badge_anchor("Badge"))
        buttons.append(b)
    return box("LeftButtons", anchor="stretch-left", size=(220, 0), pos=(0, 0),
               Animator={"states": [{"name": "WorkshopLeftButton", "length": 0.3}]}, children=buttons)


def filter_bar():
    toggles = []
    for i, (name, caption, _, chosen, _) in enumerate(FILTERS):
        path = "InventoryTab/Filters/Bar/" + name
        toggles.append({"name": name, "rect": {"anchor": "left", "pos": [6 + 96 * i, 0], "size": [90, 44]},
                        "Image": {"color": "#3A404CFF"},
                        "Toggle": {"isOn": i == 0, "graphic": path + "/Check", "group": "InventoryTab/Filters/Bar",
                                   "onValueChanged": [{"target": "", "call": "UiWorkshopMenu.OnFilterToggled"}]},
                        "children": [box("Check", anchor="stretch-bottom", size=(0, 6), pos=(0, 3), color="#FFD54FFF"),
                                     {"name": "Label", "style": "buttonLabel", "Text": {"text": caption, "fontSize": 16}},
                                     {"name": "LabelOn", "style": "buttonLabel", "active": False,
                                      "Text": {"text": caption, "fontSize": 16, "color": "#FFD54FFF"}}]})
    bar = box("Bar", anchor="stretch", color="#00000000", ToggleGroup={}, children=toggles)
    return box("Filters", anchor="top-left", pos=(0, 0), size=(680, 56), color="#181E2CFF",
               children=[box("Off", anchor="stretch", color="#181E2CFF"), bar])


def filter_badges():
    anchors = []
    for i, (name, _, _, _, badge) in enumerate(FILTERS):
        if badge:
            anchors.append(box(badge, anchor="left", pos=(6 + 96 * i + 78, 16), size=(26, 26)))
    return box("InventoryNotification", anchor="top-left", pos=(0, 0), size=(680, 56), children=anchors)


def right_frame():
    slot_left, slot_right = (-85, 50), (85, 50)
    actions = [button("Use", "USE", slot_left, (150, 56), call="UiWorkshopMenu.ClickUse", anchor="bottom"),
               button("Build", "BUILD", slot_left, (150, 56), call="UiWorkshopMenu.BuildBlueprint", anchor="bottom",
                      active=False),
               button("Unpack", "OPEN", slot_left, (150, 56), call="UiWorkshopMenu.OpenUnpack", anchor="bottom",
                      active=False),
               button("UseTools", "USE", slot_left, (150, 56), call="UiWorkshopMenu.UseToolsItem", anchor="bottom",
                      active=False),
               button("UpdateGame", "UPDATE", (0, 50), (220, 56), call="UiWorkshopMenu.UpdateGame", anchor="bottom",
                      active=False),
               button("Sell", "SELL", slot_right, (150, 56), call="UiWorkshopMenu.OpenSellItem", style="buttonGrey",
                      anchor="bottom"),
               button("Find", "FIND", (-48, -30), (80, 40), call="UiWorkshopMenu.FindItem", style="buttonGrey",
                      anchor="top-right")]
    actions[-1]["children"][0]["Text"]["fontSize"] = 16
    actions[1]["children"].append(box("TutorialArrow", pos=(0, 56), size=(40, 40), color="#FFD54FFF", active=False))
    frame = box("Frame", anchor="stretch", color=PANEL_COLOR, children=[
        box("Icon", anchor="top", pos=(0, -20), size=(150, 150), Image={"preserveAspect": True}),
        anchored(text("Name", "", (0, -175), (330, 64), style="title", fontSize=24), "top"),
        anchored(text("Amount", "", (0, -242), (330, 30), fontSize=22), "top"),
        anchored(text("Description", "", (0, -280), (320, 130), style="small", alignment="UPPER_CENTER"), "top"),
    ] + actions)
    return box("RightFrame", anchor="stretch-right", size=(350, 0), pos=(0, 0), active=False, children=[frame])


def inventory_tab():
    content = {"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
               "GridLayoutGroup": {"cellSize": [124, 150], "spacing": [12, 12], "padding": {"left": 6, "top": 8}},
               "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}
    scroll = {"name": "ContainerItem", "rect": {"anchor": "stretch-left", "pivot": [0, 0.5], "size": [680, -66],
                                                "pos": [0, -33]},
              "active": False, "ScrollRect": {"content": "InventoryTab/ContainerItem/Content", "horizontal": False},
              "RectMask2D": {}, "children": [content]}
    empty = [anchored(text("HaveNoItem", "You have no items here yet.", (40, -280), (600, 40), style="small"), "top-left"),
             anchored(text("HaveNoItemBlueprint", "You have no blueprints yet. Convert Torqa data to get one.",
                           (40, -280), (600, 40), style="small"), "top-left"),
             box("VovozuvEmpty", anchor="right", pos=(-175, 0), size=(200, 200), Image={"sprite": "VV001", "preserveAspect": True})]
    for node in empty:
        node["active"] = False
    just = [anchored(text("JustBlueprint", "BLUEPRINTS", (0, 0), (680, 56), style="title", fontSize=28), "top-left"),
            anchored(text("JustTools", "TOOLS", (0, 0), (680, 56), style="title", fontSize=28), "top-left")]
    for node in just:
        node["active"] = False
    return box("InventoryTab", anchor="stretch", offsetMin=[230, 20], offsetMax=[-20, -100], **{
        "Animator": {"states": [{"name": "WorkshopInventoryShow", "length": 0.25}]},
        "children": [filter_bar(), filter_badges(), scroll] + empty + just + [right_frame()]})


def slot(name, x, y, caption):
    return box(name, anchor="top", pos=(x, y), size=(120, 150), color=SLOT_COLOR, children=[
        box("Icon", pos=(0, 14), size=(90, 90), Image={"sprite": "symbol_add"}),
        text("Name", caption, (0, -54), (118, 38), style="small", fontSize=13)])


def convert_tab():
    # Slots hang from their top edge: the blueprint slot's middle is 265 below the tab's top, the
    # Torqa data slot's 485, and the lines meet half-way between them.
    blueprint = on_click(slot("BlueprintSlot", -330, -190, "BLUEPRINT"), ws("OpenChooseRandomBlueprint"))
    blueprint["children"] += [text("Value", "0/1", (0, -88), (116, 26), fontSize=18, fontStyle="BOLD"),
                              badge_anchor("Badge")]
    data = on_click(slot("TorqaDataSlot", -330, -410, "TORQA DATA"), ws("OpenChooseTorqaData"))
    data["children"] += [text("Value", "0", (0, -88), (116, 26), fontSize=18, fontStyle="BOLD"), badge_anchor("Badge")]
    line = "#FFD54FFF"
    lines = [box("LineBlueprint1", anchor="top", pos=(-217, -262), size=(106, 6), color=line, active=False),
             box("LineBlueprint2", anchor="top", pos=(-165, -265), size=(6, 110), color=line, active=False),
             box("LineTorqaData1", anchor="top", pos=(-217, -482), size=(106, 6), color=line, active=False),
             box("LineTorqaData2", anchor="top", pos=(-165, -375), size=(6, 110), color=line, active=False),
             box("LineMiddle", anchor="top", pos=(-98, -372), size=(140, 6), color=line, active=False)]
    result = box("Result", anchor="top", pos=(170, -225), size=(400, 300), color=SLOT_COLOR, children=[
        anchored(text("Caption", "RESULT", (0, -10), (380, 28), style="small", fontSize=16), "top"),
        box("Icon", pos=(0, 55), size=(100, 100), Image={"sprite": "symbol_add", "preserveAspect": True}),
        text("Name", "", (0, -22), (380, 34), style="title", fontSize=22),
        text("Description", "", (0, -75), (370, 50), style="small", fontSize=14),
        text("ConvertedName", "", (0, -22), (380, 34), fontSize=20),
        text("ConvertedDescription", "", (0, -75), (370, 50), style="small", fontSize=14)])
    buttons = pair("Convert", "CONVERT", (170, -540), (240, 56), [ws("ConvertTorqaData")], anchor="top")
    buttons[0]["active"] = False
    buttons[1]["active"] = True
    on_click(buttons[1], ws("ConvertOffButton"))
    return box("ConvertTab", anchor="stretch", offsetMin=[230, 20], offsetMax=[-20, -100], active=False, **{
        "Animator": {"states": [{"name": "WorkshopConvertMiddle", "length": 0.3},
                                {"name": "WorkshopSelectRandomBlueprint", "length": 0.3},
                                {"name": "WorkshopSelectTorqaData", "length": 0.3}]},
        "children": [anchored(text("Title", "CONVERT", (0, -40), (600, 50), style="title", fontSize=30), "top"),
                     anchored(text("Hint", "A random blueprint and Torqa data make an item; 25 fragments make a "
                                   "random blueprint.", (0, -88), (900, 30), style="small"), "top"),
                     blueprint, data] + lines + [result] + buttons})


def chip_slot(i):
    node = on_click(slot("Chip%d" % (i + 1), -320 + 160 * i, -110, ""), ws("OpenChooseAugmented", i))
    # Shown with the icon off while the slot is locked.
    node["children"] += [box("Lock", pos=(0, 14), size=(90, 90), color="#3A404CFF", active=False, children=[
                             box("Shackle", pos=(0, 14), size=(34, 26), color="#8A93A6FF"),
                             box("Body", pos=(0, -10), size=(50, 36), color="#8A93A6FF")]),
                         box("Fx", size=(136, 166), color="#FFD54F70", active=False)]
    return node


def augmentation_tab():
    chips = [chip_slot(i) for i in range(5)]
    potions = [on_click(slot("Potion%d" % (i + 1), -80 + 160 * i, -380, ""), ws("OpenChoosePotion", i)) for i in range(2)]
    equipped = {"icons": ["AugmentationTab/Potion%d/Icon" % (i + 1) for i in range(2)],
                "labels": ["AugmentationTab/Potion%d/Name" % (i + 1) for i in range(2)]}
    quick = on_click(button("QuickEquip", "QUICK EQUIP", (270, -427), (220, 56), style="buttonGrey", anchor="top"),
                     ("ItemEquipPopUp/Frame", "UiManageItemEquipPopUp.Init", None),
                     ("ItemEquipPopUp/Frame", "UiManageItemEquipPopUp.Show", None))
    return box("AugmentationTab", anchor="stretch", offsetMin=[230, 20], offsetMax=[-20, -100], active=False, **{
        "ItemEquipped": equipped,
        "children": [anchored(text("ChipsTitle", "AUGMENTATION CHIPS", (0, -30), (600, 50), style="title",
                                   fontSize=28), "top")] + chips
                    + [anchored(text("PotionsTitle", "POTIONS", (0, -305), (600, 50), style="title", fontSize=28), "top")]
                    + potions + [quick]})


def item_equip_popup():
    """The potion popup: the first three table potions, at most two chosen, then equipped."""
    panel = "ItemEquipPopUp/Frame/Panel/"
    frame = box("Frame", anchor="stretch", color="#000000A0", active=False, **{
        "UiManageItemEquipPopUp": {"workshop": "", "equipOn": panel + "EquipOn", "equipOff": panel + "EquipOff",
                                   "itemListTemplate": "Templates/ItemCell", "itemsContainer": panel + "Cells",
                                   "clickedItemName": panel + "Name", "clickeditemDesc": panel + "Description",
                                   "frame": "ItemEquipPopUp/Frame"},
        "children": [box("Panel", size=(720, 420), style="popupFrame", children=[anchored(text("Title", "CHOOSE TWO POTIONS", (0, -40), (600, 50), style="title", fontSize=30), "top"),
                     {"name": "Cells", "rect": {"pos": [0, 40], "size": [420, 130]},
                      "HorizontalLayoutGroup": {"spacing": 24, "childAlignment": "MIDDLE_CENTER",
                                                "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                "childControlWidth": False, "childControlHeight": False}},
                     text("Name", "", (0, -50), (600, 34), style="title", fontSize=22),
                     text("Description", "", (0, -95), (600, 50), style="small", fontSize=15)]
                    + pair("Equip", "EQUIP", (0, 45), (200, 56), [("ItemEquipPopUp/Frame", "UiManageItemEquipPopUp.Equip", None)],
                           anchor="bottom")
                    + [on_click(button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
                                ("ItemEquipPopUp/Frame", "UiManageItemEquipPopUp.Hide", None))])]})
    return box("ItemEquipPopUp", anchor="stretch", children=[frame])


def choose_panel(children, kind):
    """The right-hand side of a choose popup: the highlighted item's name and description and the
    choose buttons."""
    return box("Info", pos=(190, -20), size=(300, 320), children=[
        text("Name", "", (0, 110), (290, 40), style="title", fontSize=22),
        text("Description", "", (0, 40), (290, 90), style="small", fontSize=14)] + children)


def popup_panel(name, caption, inside):
    children = [anchored(text("Title", caption, (0, -40), (600, 50), style="title", fontSize=30), "top")]
    if name in PANEL_TEXT:
        children.append(text("Text", PANEL_TEXT[name], (0, 40), (600, 60)))
    if name == "Sell":
        children += [box("Icon", pos=(-220, 30), size=(130, 130), Image={"preserveAspect": True}),
                     text("Name", "", (90, 95), (420, 36), style="title", fontSize=22),
                     text("Description", "", (90, 45), (420, 60), style="small", fontSize=14),
                     text("Owned", "", (90, 5), (420, 28), fontSize=18),
                     on_click(button("Minus", "-", (10, -40), (56, 56), style="buttonGrey"), ws("SubstractSellQuantity")),
                     text("Quantity", "1", (80, -40), (80, 40), fontSize=26, fontStyle="BOLD"),
                     on_click(button("Plus", "+", (150, -40), (56, 56), style="buttonGrey"), ws("AddSellQuantity")),
                     box("BitIcon", pos=(40, -95), size=(32, 32), Image={"sprite": "icon_bit"}),
                     text("Price", "0", (120, -95), (140, 36), fontSize=24, fontStyle="BOLD", alignment="MIDDLE_LEFT"),
                     on_click(button("Confirm", "SELL", (0, 40), (200, 56), anchor="bottom"), ws("SellItem"))]
    if name == "Unpack":
        children += [box("Icon", pos=(0, 40), size=(120, 120), Image={}),
                     text("ItemName", "", (0, -45), (600, 40), style="title", fontSize=24),
                     on_click(button("Open", "OPEN", (0, 45), (200, 56), anchor="bottom"), ws("Unpack"), ws("ClosePopUp"))]
    if name == "YouGot":
        children.append({"name": "List", "rect": {"size": [660, 230], "pos": [0, -10]},
                         "HorizontalLayoutGroup": {"spacing": 16, "childAlignment": "MIDDLE_CENTER",
                                                   "childForceExpandWidth": False, "childForceExpandHeight": False},
                         "children": [{"template": UI + GOT_ROW, "name": "Row", "active": False}]})
    if name in ("HaveRandomBlueprint", "HaveTorqaData"):
        select = "SelectRandomBlueprint" if name == "HaveRandomBlueprint" else "SelectTorqaData"
        children += [cell_list("Container", (-170, -35), (340, 280)),
                     choose_panel(pair("Choose", "CHOOSE", (0, -110), (200, 56), [ws(select), ws("ClosePopUp")]), name)]
    if name in ("HaveAugmented", "HavePotion"):
        chip = name == "HaveAugmented"
        equip = pair("Equip", "EQUIP", (0, -75), (200, 52),
                     [ws("SelectAugmentedChip" if chip else "SelectEquipPotion"), ws("SetAugmented" if chip else "SetPotion"),
                      ws("ClosePopUp")])
        empty = on_click(button("Empty", "EMPTY SLOT", (0, -135), (200, 48), style="buttonGrey"),
                         ws("EmptySlotAugmentedChip" if chip else "EmptySlotPotion"), ws("SetAugmented" if chip else "SetPotion"),
                         ws("ClosePopUp"))
        right = box("Right", anchor="stretch", children=equip + [empty])
        remove = box("Remove", anchor="stretch", active=False, children=[
            on_click(button("RemoveButton", "REMOVE", (0, -100), (200, 56)),
                     ws("EmptySlotAugmentedChip" if chip else "EmptySlotPotion"), ws("SetAugmented" if chip else "SetPotion"),
                     ws("ClosePopUp"))])
        children += [cell_list("Container", (-170, -35), (340, 280)), choose_panel([right, remove], name)]
    finds = {"DontHaveRandomBlueprint": "FindBlueprint", "DontHaveTorqaData": "FindTorqaData",
             "DontHaveAugmented": "FindAugmented", "DontHavePotion": "FindPotion"}
    if name in finds:
        children.append(on_click(button("Find", "FIND", (0, 45), (200, 56), anchor="bottom"), ws(finds[name])))
    if name == "GotConvert":
        children += [box("Icon", pos=(0, 45), size=(120, 120), Image={"preserveAspect": True}),
                     text("Name", "", (0, -40), (600, 36), style="title", fontSize=24),
                     text("Quantity", "", (0, -80), (200, 32), fontSize=22, fontStyle="BOLD"),
                     button("Okay", "OK", (0, 45), (200, 56), call="UiWorkshopMenu.ClosePopUp", anchor="bottom",
                            active=False),
                     on_click(button("Build", "BUILD", (0, 45), (200, 56), anchor="bottom", active=False),
                              ws("ClosePopUp"), ws("OpenBuild"))]
    if name == "UnlockAugmentedSlot":
        children += [box("BitIcon", pos=(-60, -30), size=(40, 40), Image={"sprite": "icon_bit"}),
                     text("Price", "", (30, -30), (160, 40), fontSize=28, fontStyle="BOLD", alignment="MIDDLE_LEFT"),
                     on_click(button("Unlock", "UNLOCK", (0, 45), (200, 56), anchor="bottom"),
                              ws("ClosePopUp"), ws("UnlockAugmentedSlot"))]
    children.append(button("Close", "X", (-40, -40), (56, 56), call="UiWorkshopMenu.ClosePopUp", style="buttonGrey",
                           anchor="top-right"))
    if inside:
        return box(name, anchor="stretch", active=False, children=children)
    return box(name, size=(420, 160), color="#1F2636F8", active=False, children=children)


def popup_frame():
    inside = [popup_panel(name, caption, True) for name, _, caption, framed in PANELS if framed]
    alone = [popup_panel(name, caption, False) for name, _, caption, framed in PANELS if not framed]
    frame = box("Frame", size=(720, 420), style="popupFrame", children=inside)
    return box("WorkshopPopUp", anchor="stretch", active=False, **{
        "Animator": {"states": [{"name": "OpenWorkshopPopup", "length": 0.3}, {"name": "CloseWorkshopPopup", "length": 0.2}]},
        "children": [frame] + alone})


def action_refs():
    """The references of the item actions, the convert tab and the augmentation tab."""
    pop, conv, aug = "WorkshopPopUp/Frame/", "ConvertTab/", "AugmentationTab/"
    refs = {
        "sellImgIcon": pop + "Sell/Icon", "lblNameSellItem": pop + "Sell/Name", "lblDescSellItem": pop + "Sell/Description",
        "lblDescSellQuantity": pop + "Sell/Quantity", "lblSellPrice": pop + "Sell/Price", "lblSellValue": pop + "Sell/Owned",
        "addSellButton": pop + "Sell/Plus", "subSellButton": pop + "Sell/Minus",
        "unpackGetItemTemplate": pop + "YouGot/List/Row", "containerItemUnpack": pop + "YouGot/List",
        "itemListTemplate": "Templates/ItemCell", "itemListTemplateNoEvent": "Templates/ItemCellNoEvent",
        "containerRandomBlueprint": pop + "HaveRandomBlueprint/Container/Content",
        "containerTorqaData": pop + "HaveTorqaData/Container/Content",
        "iconRandomBlueprint": conv + "BlueprintSlot/Icon", "iconTorqaData": conv + "TorqaDataSlot/Icon",
        "lblValueRandomBlueprint": conv + "BlueprintSlot/Value", "lblValueTorqaData": conv + "TorqaDataSlot/Value",
        "lineBlueprint": [conv + "LineBlueprint1", conv + "LineBlueprint2"],
        "lineTorqaData": [conv + "LineTorqaData1", conv + "LineTorqaData2"], "lineMiddle": conv + "LineMiddle",
        "convertMenuAnimator": "ConvertTab", "convertButtonOn": conv + "ConvertOn", "convertButtonOff": conv + "ConvertOff",
        "convertGetIcon": conv + "Result/Icon", "getConvertName": conv + "Result/Name",
        "getConvertDesc": conv + "Result/Description", "lblConvertedItemName": conv + "Result/ConvertedName",
        "lblConvertedItemDesc": conv + "Result/ConvertedDescription",
        "itemIconGetConvert": pop + "GotConvert/Icon", "lblItemGetConvert": pop + "GotConvert/Name",
        "lblQuantityItemGetConvert": pop + "GotConvert/Quantity",
        "augmentedIcon": [aug + "Chip%d/Icon" % (i + 1) for i in range(5)],
        "nameAugmentedChip": [aug + "Chip%d/Name" % (i + 1) for i in range(5)],
        "LockIconAugmented": [aug + "Chip%d/Lock" % (i + 1) for i in range(5)],
        "fxUnlockAugmented": [aug + "Chip%d/Fx" % (i + 1) for i in range(5)],
        "potionEquippedIcon": [aug + "Potion%d/Icon" % (i + 1) for i in range(2)],
        "potionEquippedName": [aug + "Potion%d/Name" % (i + 1) for i in range(2)],
        "labelPriceSlot": pop + "UnlockAugmentedSlot/Price", "itemEquippedScrpt": "AugmentationTab",
    }
    # The four choose popups: (panel, info and container fields, label fields, choose button fields).
    choose = [("HaveRandomBlueprint", "buttonRandomBlueprintPopUp", "containerRandomBlueprintPopUp",
               "lblRandomBlueprintName", "lblRandomBlueprintDesc", "Choose", "convertRandomBlueprintbutton"),
              ("HaveTorqaData", "buttonTorqaDataPopUp", "containerTorqaDataPopUp", "lblTorqaDataName",
               "lblTorqaDataDesc", "Choose", "convertTorqaDatabutton"),
              ("HaveAugmented", "buttonAugmentedPopUp", "containerAugmentedPopUp", "lblAugmentedName",
               "lblAugmentedDesc", "Right/Equip", "augmentedPopUpTorqaDatabutton"),
              ("HavePotion", "buttonPotionPopUp", "containerPotionPopUp", "lblPotionSelectedname",
               "lblPotionSelectedDesc", "Right/Equip", "equipButtonPotion")]
    for panel, info, container, name, desc, button_path, button_field in choose:
        refs[info] = pop + panel + "/Info"
        refs[container] = pop + panel + "/Container"
        refs[name] = pop + panel + "/Info/Name"
        refs[desc] = pop + panel + "/Info/Description"
        refs[button_field + "On"] = pop + panel + "/Info/" + button_path + "On"
        refs[button_field + "Off"] = pop + panel + "/Info/" + button_path + "Off"
    refs["containerAugmented"] = pop + "HaveAugmented/Container/Content"
    refs["containerPotion"] = pop + "HavePotion/Container/Content"
    refs["buttonRightAugmented"] = pop + "HaveAugmented/Info/Right"
    refs["removeAugmentedPopUp"] = pop + "HaveAugmented/Info/Remove"
    refs["buttonRightPotion"] = pop + "HavePotion/Info/Right"
    refs["removePotionPopUp"] = pop + "HavePotion/Info/Remove"
    return refs


def workshop_menu():
    refs = {
        "leftButton": ["LeftButtons/" + name for name, _, _, _ in TABS],
        "glowButton": ["LeftButtons/%s/Glow" % name for name, _, _, _ in TABS],
        "leftButtonAnimator": "LeftButtons", "leftButtonTransform": "LeftButtons",
        "inventoryTab": "InventoryTab", "convertTab": "ConvertTab", "buildTab": "BuildTab",
        "augmentationTab": "AugmentationTab", "inventoryAnimator": "InventoryTab",
        "containerItem": "InventoryTab/ContainerItem", "container": "InventoryTab/ContainerItem/Content",
        "itemsListTemplate": "Templates/ItemRow", "inventoryNotification": "InventoryTab/InventoryNotification",
        "toggleInventory": "InventoryTab/Filters", "inventoryToggleOff": "InventoryTab/Filters/Off",
        "inventoryToggleOn": "InventoryTab/Filters/Bar", "inventoryToggleJustBlueprint": "InventoryTab/JustBlueprint",
        "inventoryToggleJustTools": "InventoryTab/JustTools",
        "haveNoItem": "InventoryTab/HaveNoItem", "haveNoItemBlueprint": "InventoryTab/HaveNoItemBlueprint",
        "vovozuvEmptyInventory": "InventoryTab/VovozuvEmpty",
        "itemRightFrame": "InventoryTab/RightFrame", "frameItem": "InventoryTab/RightFrame/Frame",
        "itemName": "InventoryTab/RightFrame/Frame/Name", "itemDescription": "InventoryTab/RightFrame/Frame/Description",
        "amountLabel": "InventoryTab/RightFrame/Frame/Amount", "itemIcon": "InventoryTab/RightFrame/Frame/Icon",
        "useButton": "InventoryTab/RightFrame/Frame/Use", "buildButton": "InventoryTab/RightFrame/Frame/Build",
        "unpackButton": "InventoryTab/RightFrame/Frame/Unpack", "sellButton": "InventoryTab/RightFrame/Frame/Sell",
        "useToolsButton": "InventoryTab/RightFrame/Frame/UseTools",
        "updateGameButton": "InventoryTab/RightFrame/Frame/UpdateGame",
        "fxArrowBuldButtonTutorial": "InventoryTab/RightFrame/Frame/Build/TutorialArrow",
        "vfxItemList": "VfxItemList",
        "workshopPopUp": "WorkshopPopUp", "frameWorkshopPopUp": "WorkshopPopUp/Frame",
        "workshopPopupAnimator": "WorkshopPopUp",
        "unpackIcon": "WorkshopPopUp/Frame/Unpack/Icon", "unpackName": "WorkshopPopUp/Frame/Unpack/ItemName",
        "okayButtonGetConvert": "WorkshopPopUp/Frame/GotConvert/Okay",
        "buildButtonGetConvert": "WorkshopPopUp/Frame/GotConvert/Build",
        "emptyButtonAugmented": "WorkshopPopUp/Frame/HaveAugmented/Info/Right/Empty",
        "emptyButtonPotion": "WorkshopPopUp/Frame/HavePotion/Info/Right/Empty",
        "notificationTabConvert": "LeftButtons/Convert/Badge", "notificationTabBuild": "LeftButtons/Build/Badge",
        "buttonNotificationTabConvert": "LeftButtons/Convert", "buttonNotificationTabBuild": "LeftButtons/Build",
        "notificationConvertBlueprint": "ConvertTab/BlueprintSlot/Badge",
        "notificationConvertTorqaData": "ConvertTab/TorqaDataSlot/Badge",
    }
    refs.update(action_refs())
    for name, _, toggle, chosen, badge in FILTERS:
        path = "InventoryTab/Filters/Bar/" + name
        if toggle:
            refs[toggle] = path
        refs[chosen] = path + "/LabelOn"
        if badge:
            refs[badge] = "InventoryTab/InventoryNotification/" + badge
            refs["toggleNotification" + toggle[len("toggle"):]] = path
    for name, field, _, framed in PANELS:
        refs[field] = ("WorkshopPopUp/Frame/" if framed else "WorkshopPopUp/") + name
    # The highlight is a hundredth of its size: the selection effect is scaled up on a row.
    vfx = box("VfxItemList", size=(1, 1), active=False,
              children=[box("Highlight", pos=(0, 0.47), size=(1.7, 2.05), color="#FFD54F40")])
    templates = box("Templates", active=False, children=[
        {"template": UI + ROW, "name": "ItemRow", "active": False},
        {"template": UI + CELL, "name": "ItemCell", "active": False},
        {"template": UI + CELL, "name": "ItemCellNoEvent", "active": False}])
    return template({"name": "WorkshopMenu", "style": "menu", "active": False, "UiWorkshopMenu": refs, "children": [
        left_buttons(), inventory_tab(), convert_tab(), box("BuildTab", anchor="stretch", active=False),
        augmentation_tab(), vfx, templates, popup_frame(), item_equip_popup()]})


if __name__ == "__main__":
    def put(name, data):
        write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)

    put(ROW, item_row())
    put(CELL, item_cell())
    put(GOT_ROW, got_item_row())
    put("WorkshopMenu", workshop_menu())
