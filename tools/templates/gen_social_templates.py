#!/usr/bin/env python3
"""Writes the social side's templates under assets/Vexmar/Prefabs/UI/: the social screen
("SocialMenu") and its player row ("ListSocial"), the profile popup ("PlayerInfo") with its avatar
chooser, the rename popup ("RenamePopup") and the feedback widget ("Feedback") that home nests.
Rerun after changing it and commit the JSON."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from gen_workshop_templates import box
from gen_title_templates import NICKNAME_LIMIT
from generated_json import LABELS, write_json

GENERATED_BY = "tools/templates/gen_social_templates.py"


def call(method, target=""):
    return {"onClick": [{"target": target, "call": method}]}


def text_field(name, pos, size, placeholder, limit, path, multi_line=False):
    align = "UPPER_LEFT" if multi_line else "MIDDLE_LEFT"
    return {"name": name, "rect": {"pos": list(pos), "size": list(size)}, "Image": {"color": "#F2F4F8FF"},
            "InputField": {"characterLimit": limit, "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
                           "lineType": "MULTI_LINE_NEWLINE" if multi_line else "SINGLE_LINE"},
            "children": [
                {"name": "Placeholder", "rect": {"anchor": "stretch", "offsetMin": [12, 8], "offsetMax": [-12, -8]},
                 "Text": {"text": placeholder, "fontSize": 24, "fontStyle": "ITALIC", "color": "#8C8C8CFF",
                          "alignment": align}},
                {"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [12, 8], "offsetMax": [-12, -8]},
                 "Text": {"text": "", "fontSize": 24, "color": "#202020FF", "alignment": align, "supportRichText": False,
                          "horizontalOverflow": "WRAP" if multi_line else "OVERFLOW"}}]}


# ---- rename popup

def rename_popup():
    field = text_field("Field", (0, 10), (460, 56), "New name", NICKNAME_LIMIT, "Frame/Field")
    field["InputField"]["onValueChanged"] = [{"target": "", "call": "UIRenamePopup.ValueChangeCheck"}]
    error = label("Error", "", (0, -50), (540, 50), style="small", color="#FF6B5AFF")
    frame = {"name": "Frame", "style": "popupFrame", "rect": {"size": [620, 380]}, "children": [
        anchored(label("Title", "CHANGE YOUR NAME", (0, -45), (540, 60), style="title", fontSize=34), "top"),
        label("Hint", "Uses one rename ticket. Four characters or more.", (0, 72), (560, 36), style="small"),
        field, error,
        button("Submit", "RENAME", (0, -125), call="UIRenamePopup.SubmitName", active=False),
        anchored(button("Close", "X", (-40, -40), (56, 56), call="UIRenamePopup.Hide", style="buttonGrey"), "top-right"),
    ]}
    refs = {"nameInputField": "Frame/Field", "submitNameButton": "Frame/Submit", "errorMessage": "Frame/Error",
            "animator": ""}
    return template({"name": "RenamePopup", "rect": {"anchor": "stretch"}, "active": False, "UIRenamePopup": refs,
                     "Animator": {"states": [{"name": "OpenRenamePopUp", "length": 0.2},
                                             {"name": "CloseRenamePopUp", "length": 0.2}]},
                     "children": [frame]})


# ---- feedback widget (home nests it; its form and thank-you panel move under the canvas)

FEEDBACK_LIMIT = 500


def feedback():
    robot = {"name": "Robot", "rect": {"pos": [0, 0], "size": [96, 96]}, "Image": {"sprite": "frame_gct_empty"},
             "Button": {}, "children": [label("Mark", "?", (0, 0), (96, 96), style="title", fontSize=44)]}
    balloon = {"name": "Balloon", "rect": {"pos": [155, 40], "size": [200, 64]}, "Image": {"color": "#F2F4F8FF"},
               "children": [label("Text", "Tell us what you think!", (0, 0), (190, 60), style="small",
                                  color="#202020FF")]}
    form_frame = {"name": "Frame", "style": "popupFrame", "rect": {"anchor": "stretch"}, "CanvasGroup": {}, "children": [
        anchored(label("Title", "FEEDBACK", (0, -45), (560, 60), style="title", fontSize=34), "top"),
        text_field("Field", (0, 10), (580, 240), "Write to us here", FEEDBACK_LIMIT, "Form/Frame/Field", multi_line=True),
        button("Submit", "SEND", (0, -180)),
        anchored(button("Close", "X", (-40, -40), (56, 56), style="buttonGrey"), "top-right"),
    ]}
    form = {"name": "Form", "rect": {"size": [677, 476]}, "active": False, "children": [form_frame]}
    thanks_frame = {"name": "Frame", "style": "popupFrame", "rect": {"anchor": "stretch"}, "CanvasGroup": {}, "children": [
        anchored(label("Title", "THANK YOU", (0, -45), (420, 60), style="title", fontSize=34), "top"),
        label("Text", "Your message is on its way to the team.", (0, 20), (420, 90), style="label"),
        button("OK", "OK", (0, -120)),
    ]}
    thanks = {"name": "Thanks", "rect": {"size": [484, 375]}, "active": False, "children": [thanks_frame]}
    refs = {"btnVovozuv": "Robot", "balloonFeedback": "Balloon", "btnSubmit": "Form/Frame/Submit",
            "btnOK": "Thanks/Frame/OK", "btnClose": "Form/Frame/Close", "contentFeedback": "Form/Frame/Field",
            "menuFeedback": "Form", "frameMenuFeedBack": "Form/Frame", "popupFeedback": "Thanks",
            "framePopUpFeedBack": "Thanks/Frame"}
    return template({"name": "Feedback", "rect": {"size": [96, 96]}, "UiFeedback": refs,
                     "children": [balloon, robot, form, thanks]})


# ---- social screen and its player row

UI = "Vexmar/Prefabs/UI/"
PANEL_COLOR, ROW_COLOR, GOLD, MUTED = "#1F2636FF", "#2D3A57FF", "#FFC857FF", "#B8C2D6FF"
# The tab buttons, in the screen's tab order, and where each sits in the tab column.
SOCIAL_TABS = [("Friends", "FRIENDS"), ("Requests", "REQUESTS"), ("Search", "FIND PLAYERS")]
TAB_X_ON, TAB_X_OFF = -10.5, -30.5
AVATARS = 12


def text(name, value, pos, size, style="label", **extra):
    """A text that is not filled from a label key (the code writes it)."""
    return {"name": name, "style": style, "rect": {"pos": list(pos), "size": list(size)}, "Text": dict(text=value, **extra)}


def row_button(name, caption, x, width=126, call=None, style="button"):
    b = button(name, caption, (x, 0), (width, 52), call=call, style=style)
    b["children"][0]["Text"]["fontSize"] = 18
    if "Button" not in b:
        b["Button"] = {}
    return b


def social_row():
    """One other player: avatar, nickname, last login, and the buttons of the row's kind."""
    refs = {"IsFriendList": "Friend", "IsApplicationList": "Application", "IsBlackList": "Blacklisted",
            "IsSearchedList": "Searched", "isAlreadySentFriendRequest": "Sent",
            "addFriendBtn": "Searched/Add", "acceptFriendBtn": "Application/Accept", "rejectFriendBtn": "Application/Reject",
            "removeFriendBtn": "Friend/Remove", "playerInfoBtn": "Avatar", "playerInfoInvisibleBtn": "InfoArea",
            "chatBtn": "Friend/Message", "lblPlayerName": "Name", "lastLoginLbl": "LastLogin", "avatar": "Avatar"}
    group = lambda name, children, active=True: box(name, size=(840, 88), active=active, children=children)
    return template(box("ListSocial", size=(840, 88), color=ROW_COLOR, ListSocial=refs, SocialFriendList={}, children=[
        box("InfoArea", anchor="stretch", offsetMin=[0, 0], offsetMax=[0, 0], color="#00000000", Button={}),
        box("Avatar", pos=(-370, 0), size=(68, 68), Image={"sprite": "a1"}, Button={}),
        text("Name", "", (-165, 14), (330, 36), fontSize=24, fontStyle="BOLD", alignment="MIDDLE_LEFT",
             supportRichText=False),
        dict(text("LastLogin", "", (-165, -18), (330, 28), style="small", alignment="MIDDLE_LEFT"), active=False),
        group("Friend", [row_button("Message", "MESSAGE", 80), row_button("Remove", "REMOVE", 215, style="buttonGrey"),
                         row_button("Block", "BLOCK", 350, call="ListSocial.ClickBlackListPlayer", style="buttonGrey")],
              active=False),
        group("Application", [row_button("Accept", "ACCEPT", 215), row_button("Reject", "REJECT", 350, style="buttonGrey")],
              active=False),
        group("Blacklisted", [text("Label", "BLOCKED", (300, 0), (220, 40), style="small", fontStyle="BOLD")], active=False),
        group("Searched", [row_button("Add", "ADD FRIEND", 320, width=190)], active=False),
        group("Sent", [text("Label", "REQUEST SENT", (320, 0), (220, 40), style="small", fontStyle="BOLD", color=GOLD)],
              active=False),
    ]))


def search_field():
    field = {"name": "Field", "rect": {"pos": [-90, 0], "size": [600, 60]}, "Image": {"color": "#F2F4F8FF"},
             "InputField": {"characterLimit": NICKNAME_LIMIT, "textComponent": "Panel/Viewer/SearchInput/Field/Text",
                            "placeholder": "Panel/Viewer/SearchInput/Field/Placeholder", "lineType": "SINGLE_LINE"},
             "children": [
                 {"name": "Placeholder", "rect": {"anchor": "stretch", "offsetMin": [14, 8], "offsetMax": [-14, -8]},
                  "Text": {"text": LABELS["lbl_enter_player_name"], "fontSize": 24, "fontStyle": "ITALIC",
                           "color": "#8C8C8CFF", "alignment": "MIDDLE_LEFT"}},
                 {"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [14, 8], "offsetMax": [-14, -8]},
                  "Text": {"text": "", "fontSize": 24, "color": "#202020FF", "alignment": "MIDDLE_LEFT",
                           "supportRichText": False}}]}
    return box("SearchInput", anchor="top", pos=(0, -100), size=(860, 64), active=False, children=[
        field, button("SearchButton", "SEARCH", (320, 0), (200, 60))])


def social_menu():
    tabs = []
    for i, (name, caption) in enumerate(SOCIAL_TABS):
        y = 150 - 95 * i
        tabs.append(box("Glow%d" % i, anchor="right", pos=(0, y), size=(250, 78), color="#FFC85740", active=i == 0))
        tabs.append(anchored(button(name, caption, (TAB_X_ON if i == 0 else TAB_X_OFF, y), (220, 64)), "right"))
    tabs.append(anchored(button("Blacklist", "BLACKLIST", (TAB_X_OFF, -150), (220, 64), call="UiSocialMenu.ShowBlackList",
                                style="buttonGrey"), "right"))
    titles = [("FriendTitle", "FRIENDS", True), ("RequestTitle", "FRIEND REQUESTS", False),
              ("BlacklistTitle", "BLACKLIST", False), ("SearchTitle", "FIND PLAYERS", False)]
    not_found = {"name": "NotFound", "style": "label", "active": False,
                 "rect": {"pos": [0, -40], "size": [820, 60]}, "Text": {"text": LABELS["lbl_player_not_found"]}}
    viewer = box("Viewer", anchor="stretch", offsetMin=[0, 0], offsetMax=[0, 0], SocialListContainer={
        "listContainer": "Panel/Viewer/List/Content", "notFoundLabel": "Panel/Viewer/NotFound", "notFoundLabelKey": "lbl_player_not_found",
        "listView": "Panel/Viewer/List", "listTopInListMode": -75, "listTopInSearchMode": -175,
        "searchInput": "Panel/Viewer/SearchInput"}, children=[
        search_field(),
        dict(text("Hint", "A search needs four characters or more.", (0, -155), (820, 30), style="small",
                  color="#FF8A65FF"), active=False, rect={"anchor": "top", "pos": [0, -152], "size": [820, 30]}),
        dict(box("List", anchor="stretch", offsetMin=[20, 20], offsetMax=[-20, -75]), RectMask2D={},
             ScrollRect={"content": "Panel/Viewer/List/Content", "horizontal": False},
             children=[{"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
                        "VerticalLayoutGroup": {"spacing": 8, "childForceExpandHeight": False, "childControlHeight": False,
                                                "childForceExpandWidth": False, "childControlWidth": False,
                                                "childAlignment": "UPPER_CENTER", "padding": {"top": 4, "bottom": 4}},
                        "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}]),
        not_found,
    ])
    panel = box("Panel", pos=(150, -50), size=(900, 520), color=PANEL_COLOR, children=[
        anchored(dict(text(n, caption, (0, -38), (860, 50), style="title", fontSize=32), active=on), "top")
        for n, caption, on in titles] + [
        viewer,
        text("EmptyList", LABELS["lbl_have_no_friend"], (0, -60), (820, 60), style="label", color=MUTED),
        box("ScrollBar", anchor="right", pos=(-8, -80), size=(6, 300), color="#3C4A6EFF", active=False),
    ])
    confirm_buttons = lambda confirm_caption, confirm_call: [
        button("Confirm", confirm_caption, (-125, -125), (220, 60), call="UiSocialMenu." + confirm_call),
        button("Cancel", "CANCEL", (125, -125), (220, 60), call="UiSocialMenu.ClosePopUp", style="buttonGrey")]
    question = lambda value: text("Question", value, (0, -40), (500, 70), style="label")
    popup_panel = box("Panel", size=(580, 400), CanvasGroup={}, children=[
        {"name": "Back", "style": "popupFrame", "rect": {"anchor": "stretch"}},
        box("Avatar", pos=(0, 115), size=(110, 110), Image={"sprite": "a1"}),
        text("Name", "", (0, 35), (520, 44), style="title", fontSize=30),
        box("Remove", size=(580, 400), children=[question("Remove this player from your friends?")] +
            confirm_buttons("REMOVE", "RemoveFriend")),
        box("Block", size=(580, 400), active=False,
            children=[question("Blacklist this player? They can no longer reach you.")] +
            confirm_buttons("BLACKLIST", "BlackListPlayer")),
        dict(text("Removed", "Removed from your friends.", (0, -40), (500, 60), color=GOLD), active=False),
        dict(text("Blacklisted", "The player is on your blacklist now.", (0, -40), (500, 60), color=GOLD), active=False),
        button("Okay", "OK", (0, -125), (220, 60), call="UiSocialMenu.ClosePopUp", active=False),
    ])
    popup = {"name": "PopUp", "rect": {"anchor": "stretch"}, "active": False, "children": [popup_panel]}
    refs = {"inputFieldComponent": "Panel/Viewer/SearchInput/Field", "searchBtn": "Panel/Viewer/SearchInput/SearchButton",
            "friendBtnTab": "Tabs/Friends", "applicationBtnTab": "Tabs/Requests", "searchBtnTab": "Tabs/Search",
            "glowButton": ["Tabs/Glow%d" % i for i in range(3)], "leftButton": ["Tabs/" + t[0] for t in SOCIAL_TABS],
            "lblFriendList": "Panel/FriendTitle", "lblApplicationList": "Panel/RequestTitle",
            "lblBlackList": "Panel/BlacklistTitle", "lblSearchPlayer": "Panel/SearchTitle", "labelEmptyList": "Panel/EmptyList",
            "labelContain4Char": "Panel/Viewer/Hint", "labelEnterPlayerName": "Panel/Viewer/SearchInput/Field/Placeholder",
            "scrollViewList": "Panel/Viewer/List", "scrollBarSearchPlayer": "Panel/ScrollBar", "viewer": "Panel/Viewer",
            "listSocialPrefab": "RowPrefab", "popUp": "PopUp", "removePopUp": "PopUp/Panel",
            "isRemoveFriend": "PopUp/Panel/Remove", "isBlackList": "PopUp/Panel/Block", "lblPlayerName": "PopUp/Panel/Name",
            "avatarIconPopUp": "PopUp/Panel/Avatar", "okayButton": "PopUp/Panel/Okay",
            "lblRemoved": ["PopUp/Panel/Removed", "PopUp/Panel/Blacklisted"]}
    return template({"name": "SocialMenu", "style": "menu", "active": False, "UiSocialMenu": refs, "children": [
        box("Tabs", pos=(-480, -50), size=(260, 420), children=tabs),
        panel,
        {"template": UI + "ListSocial", "name": "RowPrefab", "active": False},
        popup,
    ]})


# ---- profile popup

def stat_row(name, caption, y, value_color="#FFFFFFFF"):
    return box(name, pos=(0, y), size=(540, 44), children=[
        text("Caption", caption, (-150, 0), (220, 40), style="small", alignment="MIDDLE_LEFT"),
        text("Value", "0", (110, 0), (200, 40), fontSize=26, fontStyle="BOLD", alignment="MIDDLE_LEFT", color=value_color)])


def gct_slot(name, caption, x, call):
    return box(name, pos=(x, 10), size=(96, 96), Image={"sprite": "frame_gct_empty"},
               Button={"onClick": [{"target": "", "call": "UiPlayerInfo." + call}]}, children=[
        box("Add", anchor="top-right", pos=(6, 6), size=(34, 34), Image={"sprite": "symbol_add"}, active=False),
        text("Caption", caption, (0, -68), (160, 28), style="small")])


def avatar_chooser():
    cells = []
    for n in range(1, AVATARS + 1):
        col, row = (n - 1) % 6, (n - 1) // 6
        cells.append(box("Avatar%d" % n, pos=(-275 + 110 * col, 60 - 120 * row), size=(100, 100),
                         Image={"sprite": "a%d" % n}, AvatarList={"uiPlayerInfo": "", "intAvatar": n},
                         Button={"onClick": [{"target": "ChooseAvatar/Avatar%d" % n, "call": "AvatarList.ChooseAvatar"}]}))
    return box("ChooseAvatar", size=(760, 420), active=False, CanvasGroup={}, children=[
        {"name": "Back", "style": "popupFrame", "rect": {"anchor": "stretch"}},
        anchored(text("Title", "CHOOSE YOUR AVATAR", (0, -45), (600, 56), style="title", fontSize=32), "top"),
        anchored(button("Close", "X", (-40, -40), (56, 56), call="UiPlayerInfo.CloseChooseAvatar", style="buttonGrey"),
                 "top-right")] + cells)


def player_info():
    frame = box("Frame", size=(940, 560), CanvasGroup={}, children=[
        {"name": "Back", "style": "popupFrame", "rect": {"anchor": "stretch"}},
        anchored(text("Title", "PROFILE", (0, -40), (600, 50), style="title", fontSize=32), "top"),
        anchored(button("Close", "X", (-40, -40), (56, 56), call="UiPlayerInfo.Hide", style="buttonGrey"), "top-right"),
        box("Avatar", pos=(-310, 105), size=(170, 170), Image={"sprite": "a1_bg"},
            Button={"onClick": [{"target": "", "call": "UiPlayerInfo.OpenChooseAvatar"}]}),
        text("Name", "", (-310, -5), (280, 40), fontSize=28, fontStyle="BOLD", supportRichText=False),
        box("TorqaBackground", pos=(-310, -135), size=(240, 160), Image={"sprite": "bg_GH001"},
            Button={"onClick": [{"target": "", "call": "UiPlayerInfo.GoToTorqaList"}]},
            children=[box("TorqaIcon", size=(120, 120), Image={"sprite": "GD001"})]),
        text("TorqaName", "", (-310, -235), (280, 32), style="small", fontStyle="BOLD"),
        box("Stats", pos=(150, 90), size=(560, 190), color=ROW_COLOR, children=[
            stat_row("WinRate", "WIN RATE", 66), stat_row("Matches", "MATCHES", 22), stat_row("Rank", "RANK", -22),
            stat_row("Rating", "RATING", -66, value_color=GOLD),
            box("TierIcon", pos=(230, -66), size=(48, 48), Image={"sprite": "tier_bronze"})]),
        box("Equipment", pos=(150, -90), size=(560, 150), color=ROW_COLOR, children=[
            gct_slot("Companion", "COMPANION", -180, "GoToVovozuv"), gct_slot("Codex", "CODEX", 0, "GoToCodex"),
            gct_slot("Trail", "TRAIL", 180, "GoToTrail")]),
        button("AddFriend", "ADD FRIEND", (150, -210), (260, 60), call="UiPlayerInfo.AddFriend", active=False),
        button("Message", "MESSAGE", (150, -210), (260, 60), call="UiPlayerInfo.SendMessage", active=False),
        dict(text("RequestSent", "FRIEND REQUEST SENT", (150, -210), (320, 40), fontStyle="BOLD", color=GOLD), active=False),
        button("Rename", "RENAME", (150, -210), (260, 60), call="UiPlayerInfo.OpenRenamePopUp", active=False),
    ])
    refs = {"dimmerBack": "DimmerBack", "frame": "Frame", "chooseAvatar": "ChooseAvatar", "buttonChooseAvatar": "Frame/Avatar",
            "addFriendButton": "Frame/AddFriend", "messagesButton": "Frame/Message", "friendRequestedSend": "Frame/RequestSent",
            "renameButton": "Frame/Rename", "lblPlayerName": "Frame/Name", "lblTorqaName": "Frame/TorqaName",
            "lblPvpWinRateValue": "Frame/Stats/WinRate/Value", "lblPvpMatchValue": "Frame/Stats/Matches/Value",
            "lblPvpRankValue": "Frame/Stats/Rank/Value", "lblPvpRatingValue": "Frame/Stats/Rating/Value",
            "avatar": "Frame/Avatar", "rankIcon": "Frame/Stats/TierIcon", "torqaIcon": "Frame/TorqaBackground/TorqaIcon",
            "backgroundTorqa": "Frame/TorqaBackground", "vovozuvIcon": "Frame/Equipment/Companion",
            "codexIcon": "Frame/Equipment/Codex", "trailIcon": "Frame/Equipment/Trail", "emptyGCT": "frame_gct_empty",
            "addIconGCT": ["Frame/Equipment/%s/Add" % n for n in ("Companion", "Codex", "Trail")]}
    return template({"name": "PlayerInfo", "rect": {"anchor": "stretch"}, "active": False, "UiPlayerInfo": refs, "children": [
        {"name": "DimmerBack", "rect": {"anchor": "stretch"}, "Image": {"color": "#00000064"}},
        frame, avatar_chooser()]})


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("SocialMenu", social_menu())
    write("ListSocial", social_row())
    write("PlayerInfo", player_info())
    write("RenamePopup", rename_popup())
    write("Feedback", feedback())
