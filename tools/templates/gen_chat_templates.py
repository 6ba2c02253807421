#!/usr/bin/env python3
"""Writes the chat templates under assets/Vexmar/Prefabs/UI/: the chat popup "SocialChatPopUp"
(public and private chat, the friend column, the input) with its rows "ItemListChat" (a message)
and "FriendListChatItem" (a friend), and the public chat box "PublicChatBox" that home shows.
Rerun after changing it and commit the JSON.

Every text that shows what players wrote (names, lines, the box's lines) has rich text off, so a
name such as "<color=red>x</color>" shows as typed."""
import os

from gen_screen_templates import OUT, button, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_chat_templates.py"
UI = "Vexmar/Prefabs/UI/"

PANE = "#141A26FF"
ROW = "#26304AFF"
ACCENT = "#3C78D8FF"
SELF_BUBBLE = "#2F5FA8FF"
OTHER_BUBBLE = "#333B4FFF"
MUTED = "#B8C2D6FF"
# UTF-16 units a chat line may hold: two lines of a message row in the narrower private view.
MESSAGE_LIMIT = 100
# The box's three line colours: the player's private lines, public lines, private lines to the player.
PLAYER_COLOR = "#8CE99AFF"
PUBLIC_COLOR = "#E8ECF4FF"
WHISPER_COLOR = "#F7A8E0FF"


def node(name, pos=(0, 0), size=(100, 100), anchor=None, active=True, children=None, **components):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    if anchor:
        n["rect"]["anchor"] = anchor
    if not active:
        n["active"] = False
    n.update(components)
    if children:
        n["children"] = children
    return n


def stretched(name, offset_min=(0, 0), offset_max=(0, 0), active=True, children=None, **components):
    """An object filling its parent less the given insets (lower-left and upper-right offsets)."""
    n = {"name": name, "rect": {"anchor": "stretch", "offsetMin": list(offset_min), "offsetMax": list(offset_max)}}
    if not active:
        n["active"] = False
    n.update(components)
    if children:
        n["children"] = children
    return n


def text_of(value, font=20, align="MIDDLE_LEFT", color="#E8ECF4FF", plain=False, **extra):
    t = {"text": value, "fontSize": font, "alignment": align, "color": color}
    if plain:
        t["supportRichText"] = False
    t.update(extra)
    return t


def panel(color, raycast=False):
    image = {"color": color}
    if not raycast:
        image["raycastTarget"] = False
    return image


# ---- rows

def message_side(name, self_side):
    """One side of a message row: avatar (the profile button), name and time above the bubble."""
    # The avatar sits at the row's own edge: the right for the player's lines, the left for others'
    # (an edge anchor puts the avatar's own edge there).
    avatar_x, near, far = (-12, "right", 150) if self_side else (12, "left", 150)
    inner = (90, far) if not self_side else (far, 90)
    align = "MIDDLE_RIGHT" if self_side else "MIDDLE_LEFT"
    time_align = "MIDDLE_LEFT" if self_side else "MIDDLE_RIGHT"
    return stretched(name, active=not self_side, children=[
        node("Avatar", (avatar_x, 0), (64, 64), anchor=near, Image={"color": "#FFFFFFFF", "sprite": "a1"}, Button={}),
        stretched("Name", (inner[0], 62), (-inner[1], -4),
                  Text=text_of("", 19, align, plain=True, fontStyle="BOLD")),
        stretched("Date", (inner[0], 62), (-inner[1], -4), Text=text_of("", 16, time_align, MUTED)),
        stretched("Bubble", (inner[0], 4), (-inner[1], -36), Image=panel(SELF_BUBBLE if self_side else OTHER_BUBBLE),
                  children=[stretched("Message", (14, 2), (-14, -2), Text=text_of("", 19, align, plain=True))]),
    ])


def item_list_chat():
    refs = {"selfContainer": "Self", "nameSelfLabel": "Self/Name", "msgSelfLabel": "Self/Bubble/Message",
            "selfAvatar": "Self/Avatar", "dateLabelPlayer": "Self/Date", "selfBtn": "Self/Avatar",
            "otherContainer": "Other", "nameOtherLabel": "Other/Name", "msgOtherLabel": "Other/Bubble/Message",
            "otherAvatar": "Other/Avatar", "dateLabelOther": "Other/Date", "otherBtn": "Other/Avatar"}
    return template(node("ItemListChat", size=(780, 96), ItemListChat=refs,
                         children=[message_side("Self", True), message_side("Other", False)]))


def friend_list_chat_item():
    refs = {"playerName": "Name", "rank": "Rank", "status": "Status", "unreadMsg": "Unread/Count",
            "activeIndicator": "Selected", "unreadContainer": "Unread", "button": "", "avatar": "Avatar"}
    return template(node("FriendListChatItem", size=(220, 84), Image={"color": ROW}, Button={},
                         FriendListChatItem=refs, children=[
                             stretched("Selected", active=False, Image=panel(ACCENT)),
                             node("Avatar", (8, 0), (56, 56), anchor="left", Image=panel("#FFFFFFFF") | {"sprite": "a1"}),
                             stretched("Name", (72, 52), (-8, -4), Text=text_of("", 18, plain=True, fontStyle="BOLD")),
                             stretched("Rank", (72, 28), (-8, -32), Text=text_of("", 15, color=MUTED)),
                             stretched("Status", (72, 4), (-8, -56), Text=text_of("", 15, color="#8C8C8CFF")),
                             node("Unread", (-16, -16), (30, 30), anchor="top-right", active=False,
                                  Image=panel("#FF3B30FF"), children=[
                                      stretched("Count", Text=text_of("0", 15, "MIDDLE_CENTER", fontStyle="BOLD"))]),
                         ]))


# ---- the popup

def tab(name, text, path):
    """One of the two chat toggles; its "On" image shows while its chat is open."""
    return node(name, (-85 if name == "Public" else 85, 0), (164, 50), Image={"color": "#3A404CFF"},
                Toggle={"isOn": name == "Public", "group": path},
                children=[stretched("On", active=name == "Public", Image=panel(ACCENT)),
                          stretched("Label", Text=text_of(text, 22, "MIDDLE_CENTER", fontStyle="BOLD"))])


def scroll_view(path, content_layout, scrollbar=False):
    """The parts of a masked, vertically scrolling view at `path` (from the root) whose "Content"
    grows with its rows, with a scrollbar at its right edge when asked."""
    view = {"content": path + "/Viewport/Content", "viewport": path + "/Viewport", "horizontal": False}
    content = {"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
               "VerticalLayoutGroup": content_layout, "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}
    children = [stretched("Viewport", (0, 0), (-16, 0) if scrollbar else (0, 0), Image=panel(PANE), RectMask2D={},
                          children=[content])]
    if scrollbar:
        view["verticalScrollbar"] = path + "/Scrollbar"
        children.append({"name": "Scrollbar", "rect": {"anchor": "stretch-right", "pivot": [1, 0.5], "size": [14, 0]},
                         "Image": {"color": "#0E131DFF"},
                         "Scrollbar": {"direction": "BOTTOM_TO_TOP", "handleRect": path + "/Scrollbar/Handle"},
                         "children": [stretched("Handle", Image={"color": "#5A606CFF"})]})
    return {"ScrollRect": view, "children": children}


def social_chat_popup():
    body = "Frame/Body/"
    messages = stretched("ChatView", **scroll_view(body + "ChatView", {
        "spacing": 6, "padding": {"left": 12, "right": 12, "top": 10, "bottom": 10}, "childAlignment": "UPPER_CENTER", "childControlWidth": True,
        "childForceExpandWidth": True, "childControlHeight": False, "childForceExpandHeight": False}, scrollbar=True))
    friends = node("Friends", (0, 0), (232, 430), anchor="left", active=False,
                   ChatFriendsList={"friendListChatItemPrefab": "Prefabs/FriendListChatItem",
                                    "listContainer": body + "Friends/Viewport/Content"},
                   **scroll_view(body + "Friends", {
                       "spacing": 6, "padding": {"left": 6, "right": 6, "top": 6, "bottom": 6}, "childAlignment": "UPPER_CENTER",
                       "childControlWidth": False, "childForceExpandWidth": False, "childControlHeight": False,
                       "childForceExpandHeight": False}))

    field = {"textComponent": "Frame/Input/Text", "placeholder": "Frame/Input/Placeholder",
             "characterLimit": MESSAGE_LIMIT}
    inner = ((16, 8), (-16, -8))
    message_input = node("Input", (-95, -285), (850, 60), Image={"color": "#F2F4F8FF"}, InputField=field, children=[
        stretched("Placeholder", *inner, Text=text_of("Say something...", 22, color="#8C8C8CFF", fontStyle="ITALIC")),
        stretched("Text", *inner, Text=text_of("", 22, color="#202020FF", plain=True)),
    ])
    title = node("TitleBar", (0, -40), (620, 56), anchor="top", children=[
        stretched("Title", Text=text_of("All", 34, "MIDDLE_CENTER", "#FFFFFFFF", plain=True, fontStyle="BOLD"))])
    frame = node("Frame", size=(1120, 660), style="popupFrame", children=[
        title,
        node("Tabs", (-360, 225), (340, 52), ToggleGroup={"allowSwitchOff": False},
             children=[tab("Public", "ALL", "Frame/Tabs"), tab("Private", "FRIENDS", "Frame/Tabs")]),
        node("Body", (0, -20), (1060, 430), children=[friends, messages]),
        message_input,
        button("Send", "SEND", (455, -285), (170, 60)),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
    ])
    prefabs = node("Prefabs", active=False, children=[
        {"template": UI + "ItemListChat", "name": "ItemListChat"},
        {"template": UI + "FriendListChatItem", "name": "FriendListChatItem"}])
    refs = {"closeBtn": "Frame/Close", "sendBtn": "Frame/Send", "messageInput": "Frame/Input",
            "publicChatToggle": "Frame/Tabs/Public", "privateChatToggle": "Frame/Tabs/Private",
            "publicToggleOn": "Frame/Tabs/Public/On", "privateToggleOn": "Frame/Tabs/Private/On",
            "chatWithName": "Frame/TitleBar/Title", "chatViewRectTrans": body + "ChatView",
            "publicChatContainer": body + "ChatView/Viewport/Content", "itemListChatPrefab": "Prefabs/ItemListChat",
            "scroll": body + "ChatView/Scrollbar", "chatFriendsList": body + "Friends"}
    return template({"name": "SocialChatPopUp", "rect": {"anchor": "stretch"}, "active": False,
                     "UiSocialChatPopUp": refs, "children": [frame, prefabs]})


# ---- the public chat box

LINE_HEIGHT = 26
BOX_WIDTH = 450


def public_chat_box():
    """Six lines, the newest at the bottom; line 0 stays empty (the box draws lines 5 to 1), so the
    backing covers the five lines below it."""
    lines = []
    for i in range(6):
        y = (2.5 - i) * LINE_HEIGHT
        lines.append(node("Line%d" % i, (0, y), (BOX_WIDTH - 16, LINE_HEIGHT), active=False,
                          Text=text_of("", 15, plain=True, horizontalOverflow="OVERFLOW")))
    backing = node("Full", (0, -LINE_HEIGHT / 2), (BOX_WIDTH, 5 * LINE_HEIGHT + 8), active=False,
                   Image=panel("#0E1422B0"))
    refs = {"chatsView": ["Line%d" % i for i in range(6)], "fullChatContainer": "Full",
            "playerChatColor": PLAYER_COLOR, "otherPlayerPublicChatColor": PUBLIC_COLOR,
            "otherPlayerWispherChatColor": WHISPER_COLOR}
    return template(node("PublicChatBox", size=(BOX_WIDTH, 6 * LINE_HEIGHT), PublicChatBox=refs,
                         children=[backing] + lines))


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("ItemListChat", item_list_chat())
    write("FriendListChatItem", friend_list_chat_item())
    write("SocialChatPopUp", social_chat_popup())
    write("PublicChatBox", public_chat_box())
