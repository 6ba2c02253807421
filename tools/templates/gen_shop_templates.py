#!/usr/bin/env python3
"""Writes the shop's templates under assets/Vexmar/Prefabs/UI/: the screen "ShopMenu" (tabs, the
three containers, the buy popup and the purchased popups) with its entry cells "ShopItemRecommend",
"ShopItemHorizontal", "ShopItemVertical" and the pack-content cell "ShopUnpackItem"; the Torqa shop
"TorqaShop" with its row "TorqaShopRow"; the rewarded-advert popup "RewardedAdsPopup" with its row
"RewardedAdsRow"; the item-source popup "NavigationPopup"; and the rate-us popup "RateUsPopUp".
Rerun after changing it and commit the JSON. The look follows the screen style sheet of
gen_screen_templates.py."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_shop_templates.py"
UI = "Vexmar/Prefabs/UI/"
PANEL, CELL, CELL_DARK, GOLD = "#1F2636FF", "#2D3A57FF", "#232B40FF", "#FFD54FFF"

# The left tab buttons by tab index: name, caption, opener (None: the index has no tab).
TABS = [("Recommend", "RECOMMEND", "ShowRecommend"), ("Unused", "", None), ("Bit", "BIT", "ShowBit"),
        ("Elite", "ELITE", "ShowEliteShop"), ("Potion", "POTIONS", "ShowPotionShop"),
        ("Augmented", "CHIPS", "ShowAugChip"), ("BattleShop", "BATTLE SHOP", "ShowBattleShop")]
# The item-source frames: name, caption, button call, whether it names the item.
SOURCES = [("Arcade", "ARCADE STAGES", "GoToArcade", None), ("Gauntlet", "GAUNTLET STAGES", "GoToGauntlet", None),
           ("RecommendShop", "RECOMMENDED", "GoToRecommendShop", ("recommendItemName", "recommendItemDesc")),
           ("EliteShop", "ELITE SHOP", "GoToEliteShop", ("EliteItemName", "EliteItemDesc")),
           ("ShadowFight", "SHADOW BATTLE", "GoToShadowBattle", None),
           ("PotionShop", "POTION SHOP", "GoToPotionShop", ("potionItemName", "potionItemDesc")),
           ("AugmentedShop", "CHIP SHOP", "GoToAugmentedChipShop", ("augmentedItemName", "augmentedItemDesc")),
           ("BattleShop", "BATTLE SHOP", "GoToBattleShop", ("BattleShopItemName", "BattleShopItemDesc"))]
STAGE_ICONS = {"Arcade": "pve_adventure", "Gauntlet": "pve", "ShadowFight": "pvp_shadow"}
SOURCE_FIELDS = {"Arcade": "arcadeFrame", "Gauntlet": "gauntletFrame", "RecommendShop": "recommendShopFrame",
                 "EliteShop": "eliteShopFrame", "ShadowFight": "shadowFightFrame", "PotionShop": "potionShopFrame",
                 "AugmentedShop": "augmentedShopFrame", "BattleShop": "battleShopFrame"}


def box(name, pos=None, size=None, anchor=None, color=None, active=True, children=None, **extra):
    node = {"name": name, "rect": {}}
    if anchor:
        node["rect"]["anchor"] = anchor
    if pos is not None:
        node["rect"]["pos"] = list(pos)
    if size is not None:
        node["rect"]["size"] = list(size)
    for key in ("offsetMin", "offsetMax", "pivot"):
        if key in extra:
            node["rect"][key] = extra.pop(key)
    if color:
        node["Image"] = {"color": color}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    node.update(extra)
    return node


def icon(name, pos, size, sprite="IM993"):
    """An icon; until the screen sets it, the picture of an item this version does not know."""
    return box(name, pos=pos, size=size, Image={"sprite": sprite, "preserveAspect": True})


def text(name, value, pos, size, **extra):
    return label(name, value, pos, size, **extra)


def small_button(name, caption, pos, size, call, style="button", anchor=None, active=True, font=20):
    b = button(name, caption, pos, size, call=call, style=style, anchor=anchor, active=active)
    b["children"][0]["Text"]["fontSize"] = font
    return b


def price_bar(pos, size, with_update):
    """The buy bar of a cell: the currency icon and the price; an update button over it for an
    item this version lacks."""
    nodes = [box("BuyFrom", pos=pos, size=size, color="#3C78D8FF", children=[
        icon("CurrencyIcon", (-size[0] / 2 + 24, 0), (34, 34)),
        text("Price", "", (14, 0), (size[0] - 56, size[1]), fontSize=22, fontStyle="BOLD")])]
    if with_update:
        nodes.append(small_button("UpdateGame", "UPDATE", pos, size, "ShopList.UpdateGame", active=False))
    return nodes


def cell_refs(extra=None):
    refs = {"itemIcon": "Icon", "lblPriceFromItem": "BuyFrom/Price", "lblItemName": "Name", "button": "",
            "buttonBuyItemFrom": "BuyFrom", "buttonUpdateGame": "UpdateGame", "buyFromIcon": "BuyFrom/CurrencyIcon",
            "notification": "Badge", "fx": "Shine"}
    refs.update(extra or {})
    return refs


def shine(size):
    return box("Shine", size=size, color="#FFD54F30", active=False)


def badge_anchor():
    return box("Badge", pos=(-10, -10), size=(26, 26), anchor="top-right")


# ---- entry cells

def vertical_cell():
    size = (210, 270)
    return template(box("ShopItemVertical", size=size, color=CELL, Button={}, ShopList=cell_refs(
        {"lblDescription": "Description"}), children=[
        shine(size), icon("Icon", (0, 50), (110, 110)),
        text("Name", "", (0, -24), (196, 30), fontSize=18, fontStyle="BOLD"),
        text("Description", "", (0, -62), (196, 44), style="small", fontSize=13),
    ] + price_bar((0, -110), (170, 40), True) + [badge_anchor()]))


def horizontal_cell():
    size = (230, 320)
    return template(box("ShopItemHorizontal", size=size, color=CELL, Button={}, ShopList=cell_refs(
        {"lblDescription": "Description"}), LayoutElement={"preferredWidth": size[0], "preferredHeight": size[1]},
        children=[shine(size), icon("Icon", (0, 60), (140, 140)),
                  text("Name", "", (0, -34), (216, 34), fontSize=20, fontStyle="BOLD"),
                  text("Description", "", (0, -74), (216, 40), style="small", fontSize=13)]
        + price_bar((0, -124), (190, 44), True) + [badge_anchor()]))


def recommend_cell():
    size = (470, 230)
    refs = cell_refs({"lblDescription": "Description", "imageBgRecommend": "Background",
                      "containerUnpackItems": "Contents", "unpackItemsPrefab": UI + "ShopUnpackItem"})
    contents = {"name": "Contents", "rect": {"pos": [70, -18], "size": [300, 70]},
                "HorizontalLayoutGroup": {"spacing": 6, "childAlignment": "MIDDLE_LEFT",
                                          "childForceExpandWidth": False, "childForceExpandHeight": False}}
    return template(box("ShopItemRecommend", size=size, color=CELL_DARK, Button={}, ShopList=refs, children=[
        box("Background", anchor="left", pos=(10, 0), size=(150, 210), Image={"sprite": "pack", "preserveAspect": True}),
        shine(size), icon("Icon", (-155, 10), (120, 120)),
        anchored(text("Name", "", (70, -28), (300, 34), fontSize=22, fontStyle="BOLD", alignment="MIDDLE_LEFT"), "top"),
        anchored(text("Description", "", (70, -66), (300, 40), style="small", fontSize=14, alignment="UPPER_LEFT"), "top"),
        contents,
    ] + price_bar((125, -82), (180, 44), True) + [badge_anchor()]))


def unpack_cell():
    return template(box("ShopUnpackItem", size=(64, 70), color="#3A4660FF", LayoutElement={
        "preferredWidth": 64, "preferredHeight": 70},
        Button={"onClick": [{"target": "", "call": "ShopUnpackItems.ItemInfo"}]},
        ShopUnpackItems={"iconItem": "Icon", "labelQuantity": "Quantity"}, children=[
            icon("Icon", (0, 6), (52, 52)),
            text("Quantity", "", (14, -24), (44, 22), fontSize=15, fontStyle="BOLD", alignment="MIDDLE_RIGHT")]))


# ---- the shop

def left_area():
    slots = []
    for i, (name, caption, call) in enumerate(TABS):
        y = 200 - 80 * (i if i == 0 else i - 1)
        b = button("Button", caption, (-30.5, 0), (240, 72), call="UiShopMenu." + call if call else None, anchor="left")
        b["rect"]["pivot"] = [0, 0.5]
        b["children"].insert(0, box("Glow", size=(252, 84), color="#FFD54F60", active=False))
        b["children"][-1]["rect"] = {"anchor": "stretch", "offsetMin": [36, 0], "offsetMax": [0, 0]}
        b["children"][-1]["Text"]["fontSize"] = 20
        if name == "Elite":
            b["children"].append(box("Badge", pos=(-10, -10), size=(26, 26), anchor="top-right"))
        slots.append(box(name, anchor="left", pos=(-5, y), size=(230, 72), pivot=[0, 0.5], active=call is not None,
                         children=[b]))
    buttons = box("LeftButtons", anchor="stretch", offsetMin=[0, 0], offsetMax=[0, 0], pivot=[0, 0.5], children=slots)
    ads = small_button("RewardedAds", "FREE REWARDS", (10, 16), (210, 64), "UiShopMenu.OpenRewardedAdsPopUp",
                       anchor="bottom-left", font=20)
    ads["children"].insert(0, icon("Icon", (-78, 0), (40, 40), "IM087"))
    ads["children"][-1]["rect"] = {"anchor": "stretch", "offsetMin": [40, 0], "offsetMax": [0, 0]}
    return [box("LeftArea", anchor="stretch-left", size=(230, 0), offsetMin=[0, 90], offsetMax=[230, -100],
                children=[buttons]), ads]


def containers():
    def scroll(name, horizontal, layout, active):
        content = {"name": "Content", "rect": {"anchor": "stretch-left" if horizontal else "stretch-top",
                                               "pivot": [0, 0.5] if horizontal else [0.5, 1], "size": [0, 0]}}
        content.update(layout)
        content["ContentSizeFitter"] = {"horizontalFit": "PREFERRED_SIZE"} if horizontal else {"verticalFit": "PREFERRED_SIZE"}
        return box(name, anchor="stretch", active=active, ScrollRect={
            "content": "Tabs/%s/Content" % name, "horizontal": horizontal, "vertical": not horizontal},
            RectMask2D={}, children=[content])
    grid = lambda cell, columns: {"GridLayoutGroup": {"cellSize": list(cell), "spacing": [16, 16],
                                                      "padding": {"left": 10, "top": 10, "bottom": 10},
                                                      "constraint": "FIXED_COLUMN_COUNT", "constraintCount": columns}}
    row = {"HorizontalLayoutGroup": {"spacing": 20, "padding": {"left": 10, "right": 10},
                                     "childAlignment": "MIDDLE_LEFT", "childForceExpandWidth": False,
                                     "childForceExpandHeight": False}}
    empty = text("EmptyRecommend", "Nothing is on offer right now. Come back soon!", (0, 0), (700, 60), style="small",
                 fontSize=22)
    return box("Tabs", anchor="stretch", offsetMin=[250, 20], offsetMax=[-20, -150], children=[
        scroll("Recommend", False, grid((470, 230), 2), True),
        scroll("Horizontal", True, row, False),
        scroll("Vertical", False, grid((210, 270), 4), False),
        empty])


def token_counter():
    return box("BattleToken", anchor="top-right", pos=(-150, -120), size=(240, 46), color="#00000060", children=[
        icon("Icon", (-94, 0), (38, 38), "IM174"),
        text("Value", "0", (0, 0), (120, 40), fontSize=24, fontStyle="BOLD"),
        small_button("Info", "?", (96, 0), (38, 38), "UiShopMenu.ShowBattleTokenInfo", style="buttonGrey", font=22)])


def popup_frame(name, size, children):
    return box("Frame", size=size, style="popupFrame", children=[
        anchored(text("Title", name, (0, -40), (size[0] - 120, 50), style="title", fontSize=30), "top")] + children)


def buy_popup():
    quantity = box("ChangeValue", pos=(110, -20), size=(260, 56), children=[
        small_button("Minus", "-", (-100, 0), (56, 56), "UiShopMenu.MinBuy", style="buttonGrey", font=32),
        box("QuantityBack", size=(120, 50), color="#00000060"),
        small_button("Plus", "+", (100, 0), (56, 56), "UiShopMenu.MaxBuy", style="buttonGrey", font=32)])
    frame = popup_frame("BUY", (680, 480), [
        box("ItemBack", pos=(-190, 40), size=(180, 180), color=CELL),
        icon("ItemIcon", (-190, 40), (150, 150)),
        text("ItemName", "", (110, 110), (380, 40), fontSize=26, fontStyle="BOLD"),
        text("ItemDescription", "", (110, 55), (380, 60), style="small", fontSize=16),
        text("Owned", "OWNED: 0", (-190, -80), (200, 30), style="small", fontSize=18),
        quantity,
        text("ValueBuy", "1", (110, -20), (110, 44), fontSize=28, fontStyle="BOLD"),
        box("PriceBack", pos=(110, -90), size=(200, 50), color="#00000060", children=[
            icon("CurrencyIcon", (-70, 0), (38, 38)),
            text("Price", "0", (20, 0), (140, 44), fontSize=26, fontStyle="BOLD")]),
        small_button("Buy", "BUY", (0, 40), (240, 60), "UiShopMenu.BuyItem", anchor="bottom", font=26),
        small_button("Close", "X", (-40, -40), (56, 56), "UiShopMenu.CloseBuyPopUp", style="buttonGrey",
                     anchor="top-right", font=26)])
    return box("BuyPopUp", anchor="stretch", active=False, children=[frame])


def purchased_popup():
    frame = popup_frame("YOU GOT", (600, 420), [
        box("ItemBack", pos=(0, 50), size=(160, 160), color=CELL),
        icon("ItemGet", (0, 50), (130, 130)),
        text("ItemName", "", (0, -55), (520, 40), fontSize=26, fontStyle="BOLD"),
        text("Quantity", "", (0, -95), (300, 34), fontSize=22),
        small_button("Unpack", "OPEN IN WORKSHOP", (-150, 45), (250, 56), "UiShopMenu.GoToWorkshop", anchor="bottom",
                     active=False),
        small_button("Equip", "EQUIP IN WORKSHOP", (-150, 45), (250, 56), "UiShopMenu.GoToWorkshop", anchor="bottom",
                     active=False),
        small_button("Okay", "OK", (150, 45), (200, 56), "UiShopMenu.ClosePurchasedPopUp", style="buttonGrey",
                     anchor="bottom")])
    return box("PurchasedPopUp", anchor="stretch", active=False, children=[frame])


def purchased_codex_popup():
    frame = popup_frame("NEW CODEX", (600, 420), [
        box("ItemBack", pos=(0, 50), size=(160, 160), color=CELL),
        icon("CodexIcon", (0, 50), (130, 130)),
        text("CodexName", "", (0, -60), (520, 40), fontSize=26, fontStyle="BOLD"),
        small_button("GoToCodex", "EQUIP A CODEX", (-140, 45), (240, 56), "UiShopMenu.GoToCodexMenu", anchor="bottom"),
        small_button("Okay", "OK", (150, 45), (200, 56), "UiShopMenu.ClosePurchasedCodexPopUp", style="buttonGrey",
                     anchor="bottom")])
    return box("PurchasedCodexPopUp", anchor="stretch", active=False, children=[frame])


def shop_menu():
    refs = {
        "shopLeftButtons": "LeftArea/LeftButtons",
        "leftBtnRectTransform": ["LeftArea/LeftButtons/%s" % name for name, _, _ in TABS],
        "leftButton": ["LeftArea/LeftButtons/%s/Button" % name for name, _, _ in TABS],
        "glowButton": ["LeftArea/LeftButtons/%s/Button/Glow" % name for name, _, _ in TABS],
        "notificationElite": "LeftArea/LeftButtons/Elite/Button/Badge",
        "rewardedAdsPopUpButton": "RewardedAds",
        "labelEmptyRecommendItem": "Tabs/EmptyRecommend",
        "horizontalContainer": "Tabs/Horizontal", "verticalContainer": "Tabs/Vertical",
        "recommendContainer": "Tabs/Recommend",
        "shopHorizontalPrefab": UI + "ShopItemHorizontal", "shopVerticalPrefab": UI + "ShopItemVertical",
        "shopRecommendPrefab": UI + "ShopItemRecommend",
        "labelValueBattleToken": "BattleToken/Value",
        "buyPopUp": "BuyPopUp", "buyPopUpFrame": "BuyPopUp/Frame",
        "popUpBuyFromIcon": "BuyPopUp/Frame/PriceBack/CurrencyIcon", "popUpItemIcon": "BuyPopUp/Frame/ItemIcon",
        "popUpOwned": "BuyPopUp/Frame/Owned", "popUpValueBuy": "BuyPopUp/Frame/ValueBuy",
        "popUpPrice": "BuyPopUp/Frame/PriceBack/Price", "popUpItemName": "BuyPopUp/Frame/ItemName",
        "popUpItemDescription": "BuyPopUp/Frame/ItemDescription", "changeValue": "BuyPopUp/Frame/ChangeValue",
        "purchasedPopUp": "PurchasedPopUp", "framePurchasedPopUp": "PurchasedPopUp/Frame",
        "labelItemName": "PurchasedPopUp/Frame/ItemName", "labelItemQuantity": "PurchasedPopUp/Frame/Quantity",
        "itemGet": "PurchasedPopUp/Frame/ItemGet", "buttonUnpack": "PurchasedPopUp/Frame/Unpack",
        "buttonEquip": "PurchasedPopUp/Frame/Equip",
        "purchasedCodexPopUp": "PurchasedCodexPopUp", "framePurchasedCodexPopUp": "PurchasedCodexPopUp/Frame",
        "labelCodexName": "PurchasedCodexPopUp/Frame/CodexName", "codexIcon": "PurchasedCodexPopUp/Frame/CodexIcon",
    }
    title = anchored(text("Title", "SHOP", (260, -100), (400, 50), style="title", fontSize=34, alignment="MIDDLE_LEFT"),
                     "top-left")
    return template(box("ShopMenu", anchor="stretch", active=False, style="menu", UiShopMenu=refs, children=[
        title, token_counter()] + left_area() + [containers(), buy_popup(), purchased_popup(),
                                                 purchased_codex_popup()]))


# ---- the Torqa shop

def torqa_row():
    return template(box("TorqaShopRow", size=(200, 280), color=CELL, LayoutElement={
        "preferredWidth": 200, "preferredHeight": 280},
        TorqaShopList={"iconTorqa": "Info/Icon", "labelTorqaName": "Name", "labelPrice": "Buy/Price",
                       "buttonBuyIcon": "Buy", "buttonBuy": "Buy", "iconFromItem": "Buy/CurrencyIcon"}, children=[
            box("Info", pos=(0, 40), size=(180, 180), color="#00000040",
                Button={"onClick": [{"target": "", "call": "TorqaShopList.ShowTorqaInfo"}]},
                children=[icon("Icon", (0, 0), (160, 160))]),
            text("Name", "", (0, -74), (190, 32), fontSize=20, fontStyle="BOLD"),
            box("Buy", pos=(0, -116), size=(170, 44), Image={"sprite": "button_5", "type": "SLICED"},
                Button={"onClick": [{"target": "", "call": "TorqaShopList.BuyItem"}]}, children=[
                    icon("CurrencyIcon", (-60, 0), (32, 32)),
                    text("Price", "", (14, 0), (130, 40), fontSize=22, fontStyle="BOLD")])]))


def torqa_shop():
    tabs = []
    for i, (name, caption, call) in enumerate([("Kilo", "KILO", "ShowKiloTorqa"), ("Mega", "MEGA", "ShowMegaTorqa"),
                                               ("Giga", "GIGA", "ShowGigaTorqa")]):
        tabs.append(box(name, anchor="top", pos=(-170 + 170 * i, -100), size=(160, 50),
                        Image={"sprite": "button_7", "type": "SLICED"},
                        Button={"onClick": [{"target": "", "call": "UITorqaShop." + call}]},
                        children=[{"name": "Label", "style": "buttonLabel", "Text": {"text": caption}}]))
    rows = {"name": "Rows", "rect": {"pos": [0, -50], "size": [920, 300]},
            "HorizontalLayoutGroup": {"spacing": 20, "childAlignment": "MIDDLE_CENTER",
                                      "childForceExpandWidth": False, "childForceExpandHeight": False}}
    frame = box("Frame", size=(980, 560), Image={"sprite": "frame 3", "type": "SLICED"}, CanvasGroup={}, children=[
        box("Background", pos=(0, -50), size=(940, 320), Image={"color": "#FFFFFF50", "preserveAspect": False}),
        anchored(text("Title", "TORQA SHOP", (0, -45), (600, 56), style="title", fontSize=34), "top")] + tabs + [
        rows,
        text("Hint", "Unlock the rank below to buy its Mega or Giga for a quarter less.", (0, -240), (900, 30),
             style="small", fontSize=16),
        small_button("Close", "X", (-40, -40), (56, 56), "UITorqaShop.HideMenu", style="buttonGrey",
                     anchor="top-right", font=26)])
    refs = {"frameBackground": "Frame", "kiloToggle": "Frame/Kilo", "megaToggle": "Frame/Mega",
            "gigaToggle": "Frame/Giga", "kiloOn": "button_5", "megaOn": "button_5", "gigaOn": "button_5",
            "kiloOff": "button_7", "megaOff": "button_7", "gigaOff": "button_7",
            "torqaShopPrefab": UI + "TorqaShopRow", "container": "Frame/Rows", "background": "Frame/Background"}
    return template(box("TorqaShop", anchor="stretch", active=False, UITorqaShop=refs, children=[frame]))


# ---- the rewarded-advert popup

def rewarded_row():
    return template(box("RewardedAdsRow", size=(210, 300), color=CELL, LayoutElement={
        "preferredWidth": 210, "preferredHeight": 300},
        RewardedAdsList={"iconItem": "Icon", "labelItemName": "Name", "labelItemDesc": "Description",
                         "labelItemQuantity": "Quantity"}, children=[
            icon("Icon", (0, 70), (110, 110)),
            text("Quantity", "", (60, 26), (70, 30), fontSize=22, fontStyle="BOLD", alignment="MIDDLE_RIGHT"),
            text("Name", "", (0, -10), (196, 32), fontSize=20, fontStyle="BOLD"),
            text("Description", "", (0, -54), (196, 50), style="small", fontSize=13),
            small_button("Watch", "WATCH", (0, -114), (170, 48), "RewardedAdsList.WatchAds", font=22)]))


def rewarded_popup():
    rows = {"name": "Rows", "rect": {"pos": [0, -30], "size": [720, 310]},
            "HorizontalLayoutGroup": {"spacing": 20, "childAlignment": "MIDDLE_CENTER",
                                      "childForceExpandWidth": False, "childForceExpandHeight": False}}
    close = small_button("Close", "X", (-40, -40), (56, 56), "UIRewardedAds.ForceHide", style="buttonGrey",
                         anchor="top-right", font=26)
    close["Button"]["onClick"].append({"target": "", "call": "UIRewardedAds.PlayBackSFXButton"})
    frame = popup_frame("FREE REWARDS", (780, 480), [
        anchored(text("Hint", "Watch a short video to get one of these.", (0, -85), (700, 30), style="small"), "top"),
        rows, close])
    return template(box("RewardedAdsPopup", anchor="stretch", active=False,
                        UIRewardedAds={"adsListPreefab": UI + "RewardedAdsRow", "parentListAds": "Frame/Rows"},
                        children=[frame]))


# ---- the item-source popup

def navigation_popup():
    frames = []
    refs = {}
    for name, caption, call, labels in SOURCES:
        children = [text("Caption", caption, (0, 62), (200, 30), fontSize=18, fontStyle="BOLD")]
        if labels:
            children += [text("ItemName", "", (0, 26), (196, 28), fontSize=15),
                         text("ItemDesc", "", (0, -10), (196, 40), style="small", fontSize=12)]
            refs[labels[0]] = "Frame/Sources/%s/ItemName" % name
            refs[labels[1]] = "Frame/Sources/%s/ItemDesc" % name
        else:
            children.append(icon("Icon", (0, 8), (70, 70), STAGE_ICONS.get(name, "symbol_coin")))
        children.append(small_button("GoTo", "GO", (0, -62), (140, 40), "UINavigationPopUp." + call, font=20))
        frames.append(box(name, size=(210, 180), color=CELL, children=children))
        refs[SOURCE_FIELDS[name]] = "Frame/Sources/" + name
    sources = {"name": "Sources", "rect": {"pos": [0, -40], "size": [900, 380]},
               "GridLayoutGroup": {"cellSize": [210, 180], "spacing": [12, 12], "childAlignment": "MIDDLE_CENTER",
                                   "constraint": "FIXED_COLUMN_COUNT", "constraintCount": 4},
               "children": frames}
    frame = popup_frame("WHERE TO GET IT", (960, 520), [
        sources, small_button("Close", "X", (-40, -40), (56, 56), "UINavigationPopUp.ForceHide", style="buttonGrey",
                              anchor="top-right", font=26)])
    return template(box("NavigationPopup", anchor="stretch", active=False, UINavigationPopUp=refs, children=[frame]))


# ---- the rate-us popup

def rate_us_popup():
    stars = box("Stars", pos=(0, -20), size=(360, 60), children=[
        text("Glyphs", "\u2605\u2605\u2605\u2605\u2605", (0, 0), (360, 64), fontSize=54, color=GOLD)])
    frame = popup_frame("RATE US", (640, 400), [
        text("Text", "Enjoying Vexmar? Tell other players in the store.", (0, 70), (560, 60)),
        stars,
        small_button("Rate", "RATE NOW", (-130, 50), (220, 60), "UiRateUsPopup.OkayButton", anchor="bottom", font=24),
        small_button("Later", "LATER", (130, 50), (220, 60), "UiRateUsPopup.NotNowButton", style="buttonGrey",
                     anchor="bottom", font=24)])
    return template(box("RateUsPopUp", anchor="stretch", active=False, UiRateUsPopup={"unansweredMark": "Frame/Stars"},
                        children=[frame]))


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("ShopMenu", shop_menu())
    write("ShopItemVertical", vertical_cell())
    write("ShopItemHorizontal", horizontal_cell())
    write("ShopItemRecommend", recommend_cell())
    write("ShopUnpackItem", unpack_cell())
    write("TorqaShop", torqa_shop())
    write("TorqaShopRow", torqa_row())
    write("RewardedAdsPopup", rewarded_popup())
    write("RewardedAdsRow", rewarded_row())
    write("NavigationPopup", navigation_popup())
    write("RateUsPopUp", rate_us_popup())
