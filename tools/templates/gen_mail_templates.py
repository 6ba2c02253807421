#!/usr/bin/env python3
"""Writes the templates of the mailbox, the news and the voucher popup under
assets/Vexmar/Prefabs/UI/: "Mailbox" (inbox and compose tabs with their inner popups) and its rows
("InboxItem", "InboxAttachment", "ItemSelectRecipient", "ItemSelectedAttachment"), "NewsPopup"
with its row "NewsPopUpList", the daily menu's news row "NewsList", and "RedeemPopup". Rerun after
changing it and commit the JSON.

Texts that show what other players or outside services wrote (mail sender, subject and body,
friends' names, news titles, the voucher service's answers) have rich text off."""
import os

from gen_screen_templates import OUT, button, label, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_mail_templates.py"
UI = "Vexmar/Prefabs/UI/"

PANEL = "#1F2636F8"
PANE = "#141A26FF"
ROW = "#26304AFF"
ROW_ACTIVE = "#3C78D8FF"
ACCENT = "#FFD24CFF"


def node(name, pos=(0, 0), size=(100, 100), anchor=None, active=True, **components):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    if anchor:
        n["rect"]["anchor"] = anchor
    if not active:
        n["active"] = False
    n.update(components)
    return n


def text(name, value, pos, size, font=22, align="MIDDLE_LEFT", color="#E8ECF4FF", plain=False, anchor=None, **extra):
    t = {"text": value, "fontSize": font, "alignment": align, "color": color}
    if plain:
        t["supportRichText"] = False
    t.update(extra)
    return node(name, pos, size, anchor=anchor, Text=t)


def image(name, pos, size, color="#FFFFFFFF", sprite=None, raycastTarget=True, **extra):
    i = {"color": color}
    if not raycastTarget:
        i["raycastTarget"] = False
    if sprite:
        i["sprite"] = sprite
    return node(name, pos, size, Image=i, **extra)


def calls(*pairs):
    """A button's stored calls: (target path, "Type.Method"[, arg]) each."""
    out = []
    for p in pairs:
        c = {"target": p[0], "call": p[1]}
        if len(p) > 2:
            c["arg"] = p[2]
        out.append(c)
    return {"onClick": out}


def with_calls(b, *pairs):
    b["Button"] = calls(*pairs)
    return b


def rows(name, pos, size, layout="VerticalLayoutGroup", **layout_fields):
    fields = {"spacing": 8, "childForceExpandHeight": False, "childControlHeight": False,
              "childForceExpandWidth": False, "childControlWidth": False}
    if layout == "GridLayoutGroup":
        fields = {}
    fields.update(layout_fields)
    return node(name, pos, size, **{layout: fields})


def input_field(path, name, pos, size, placeholder, multiline=False):
    align = "UPPER_LEFT" if multiline else "MIDDLE_LEFT"
    field = {"textComponent": path + "/Text", "placeholder": path + "/Placeholder"}
    if multiline:
        field["lineType"] = "MULTI_LINE_NEWLINE"
    inner = {"anchor": "stretch", "offsetMin": [14, 8], "offsetMax": [-14, -8]}
    return node(name, pos, size, Image={"color": "#F2F4F8FF"}, InputField=field, children=[
        {"name": "Placeholder", "rect": dict(inner),
         "Text": {"text": placeholder, "fontSize": 22, "fontStyle": "ITALIC", "color": "#8C8C8CFF", "alignment": align}},
        {"name": "Text", "rect": dict(inner),
         "Text": {"text": "", "fontSize": 22, "color": "#202020FF", "alignment": align, "supportRichText": False}}])


def inner_popup(name, title, size, children, active=False):
    """A popup over the mailbox: a full-screen holder (the dimmer goes in first) and its panel."""
    panel = node("Panel", size=size, Image={"color": PANEL},
                 children=[text("Title", title, (0, -36), (size[0] - 120, 50), font=30, align="MIDDLE_CENTER",
                                anchor="top", fontStyle="BOLD")] + children)
    return {"name": name, "rect": {"anchor": "stretch"}, "active": active, "ObjectActivator": {}, "children": [panel]}


def nested(name, template_name):
    return {"template": UI + template_name, "name": name}


# ---- mailbox rows

def inbox_item():
    return template(node("InboxItem", size=(420, 84), Image={"color": ROW}, Button={},
                         InboxItem={"senderText": "Sender", "subjectText": "Subject", "iconNew": "New",
                                    "bgActive": "Active", "bgInactive": "Inactive", "button": ""},
                         children=[
                             node("Inactive", size=(420, 84), Image={"color": ROW, "raycastTarget": False}),
                             node("Active", size=(420, 84), active=False,
                                  Image={"color": ROW_ACTIVE, "raycastTarget": False}),
                             text("Sender", "", (-30, 18), (330, 32), font=22, plain=True, fontStyle="BOLD"),
                             text("Subject", "", (-30, -18), (330, 30), font=19, plain=True, color="#B8C2D6FF"),
                             node("New", (170, 18), (60, 26), Image={"color": "#FF3B30FF", "raycastTarget": False},
                                  children=[text("Label", "NEW", (0, 0), (60, 26), font=15, align="MIDDLE_CENTER",
                                                 fontStyle="BOLD")]),
                         ]))


def inbox_attachment():
    return template(node("InboxAttachment", size=(120, 140), Image={"color": ROW, "raycastTarget": False},
                         InboxAttachment={"imgItem": "Icon", "itemNameText": "Name", "itemQuantityText": "Quantity"},
                         children=[
                             image("Icon", (0, 18), (80, 80), raycastTarget=False),
                             text("Quantity", "", (30, -14), (50, 26), font=18, align="MIDDLE_RIGHT", color=ACCENT,
                                  fontStyle="BOLD"),
                             text("Name", "", (0, -50), (116, 32), font=15, align="MIDDLE_CENTER"),
                         ]))


def item_select_recipient():
    return template(node("ItemSelectRecipient", size=(520, 80), Image={"color": ROW, "raycastTarget": False},
                         ItemSelectRecipient={"imgRecipient": "Avatar", "txtNickname": "Nickname"},
                         children=[
                             node("Avatar", (-210, 0), (64, 64), Image={"color": "#FFFFFFFF"}, Button={}),
                             text("Nickname", "", (40, 0), (400, 40), font=24, plain=True),
                         ]))


def item_selected_attachment():
    return template(node("ItemSelectedAttachment", size=(110, 110), Image={"color": ROW}, Button={},
                         ItemSelectedAttachment={"imgItem": "Icon", "txtItemQuantity": "Quantity", "button": ""},
                         children=[
                             image("Icon", (0, 6), (76, 76), raycastTarget=False),
                             text("Quantity", "", (22, -38), (60, 26), font=18, align="MIDDLE_RIGHT", color=ACCENT,
                                  fontStyle="BOLD"),
                         ]))


# ---- mailbox

def tab(name, title, pos, checked):
    b = button(name, title, pos, (200, 56), style="buttonGrey")
    b["children"].append(node("Check", (0, -25), (200, 6), active=checked,
                              Image={"color": ACCENT, "raycastTarget": False}))
    return b


def inbox_menu():
    base = "Frame/Inbox/"
    read = node("Read", (230, 30), (600, 400), Image={"color": PANE, "raycastTarget": False}, children=[
        text("Sender", "", (-120, 170), (330, 34), font=24, plain=True, fontStyle="BOLD"),
        text("Time", "", (160, 170), (260, 30), font=17, align="MIDDLE_RIGHT", color="#B8C2D6FF"),
        text("Subject", "", (0, 128), (560, 34), font=22, plain=True, color=ACCENT),
        image("Line", (0, 104), (560, 2), color="#3A4560FF", raycastTarget=False),
        text("Content", "", (0, 10), (560, 180), font=20, align="UPPER_LEFT", plain=True),
        rows("Items", (0, -125), (560, 140), layout="HorizontalLayoutGroup", spacing=10,
             childAlignment="MIDDLE_LEFT"),
    ])
    delete = with_calls(button("Delete", "DELETE", (240, -215), (180, 50), style="buttonGrey"),
                        ("", "UiMailbox.OpenDeleteMail"), ("DeleteConfirm", "ObjectActivator.Activate"))
    claim = button("Claim", "CLAIM", (430, -215), (180, 50))
    return node("Inbox", (0, -40), (1080, 500), children=[
        node("List", (-300, 30), (440, 400), Image={"color": PANE, "raycastTarget": False},
             children=[rows("Rows", (0, 0), (420, 380), childAlignment="UPPER_CENTER")]),
        text("Total", "Mail 0/60", (-440, -215), (160, 40), font=20),
        button("Prev", "<", (-270, -215), (56, 48), style="buttonGrey", active=False),
        text("Page", "1 of 1", (-190, -215), (100, 40), font=20, align="MIDDLE_CENTER"),
        button("Next", ">", (-110, -215), (56, 48), style="buttonGrey", active=False),
        read, delete, claim,
        button("ClaimAll", "CLAIM ALL", (50, -215), (170, 50), active=False),
        button("DeleteAll", "DELETE ALL", (50, -215), (170, 50), style="buttonGrey", active=False),
    ]), {
        "menuInbox": base[:-1], "inboxParent": base + "List/Rows", "itemsParent": base + "Read/Items",
        "senderText": base + "Read/Sender", "subjectText": base + "Read/Subject", "timestampText": base + "Read/Time",
        "contentText": base + "Read/Content", "lineTop": base + "Read/Line", "totalMailText": base + "Total",
        "totalPageText": base + "Page", "btnNextPage": base + "Next", "btnPrevPage": base + "Prev",
        "btnClaim": base + "Claim", "btnDelete": base + "Delete", "btnClaimAll": base + "ClaimAll",
        "btnDeleteAll": base + "DeleteAll",
    }


def slot(name, pos):
    b = node(name, pos, (150, 150), Image={"color": ROW}, Button={}, children=[
        image("Icon", (0, 14), (90, 90), raycastTarget=False, sprite="symbol_add"),
        text("Label", "Select an attachment", (0, -55), (146, 40), font=14, align="MIDDLE_CENTER")])
    return b


def compose_menu():
    base = "Frame/Compose/"
    send = button("Send", "", (400, -215), (240, 56))
    send["children"] = [
        text("On", "SEND (150 CRYSTAL)", (0, 0), (240, 56), font=20, align="MIDDLE_CENTER", fontStyle="BOLD"),
        text("Off", "SEND", (0, 0), (240, 56), font=22, align="MIDDLE_CENTER", fontStyle="BOLD"),
    ]
    send["children"][0]["active"] = False
    recipient = node("Recipient", (-300, 170), (440, 100), Image={"color": ROW}, Button={}, children=[
        image("Avatar", (-170, 0), (80, 80), raycastTarget=False),
        text("Name", "Select a recipient", (50, 10), (320, 40), font=24, plain=True),
        text("Hint", "Tap to choose a friend", (50, -24), (320, 30), font=16, color="#B8C2D6FF")])
    return node("Compose", (0, -40), (1080, 500), active=False, children=[
        recipient,
        input_field(base + "Subject", "Subject", (250, 170), (540, 64), "Subject (30 characters)"),
        input_field(base + "Body", "Body", (250, -20), (540, 280), "Your message (500 characters)", multiline=True),
        text("AttachTitle", "Attach up to two items", (-300, 70), (440, 36), font=20, align="MIDDLE_CENTER"),
        slot("Slot1", (-390, -40)), slot("Slot2", (-210, -40)),
        text("Cost", "A mail with items costs 150 Crystal.", (-300, -150), (440, 30), font=16,
             align="MIDDLE_CENTER", color="#B8C2D6FF"),
        send,
    ]), {
        "menuCompose": base[:-1], "btnRecipient": base + "Recipient", "imgToUser": base + "Recipient/Avatar",
        "toNickname": base + "Recipient/Name", "changeRecipientButton": base + "Recipient/Hint",
        "ifSubject": base + "Subject", "ifContent": base + "Body",
        "btnAttach1": base + "Slot1", "imgAttach1": base + "Slot1/Icon", "labelItemAttach1": base + "Slot1/Label",
        "btnAttach2": base + "Slot2", "imgAttach2": base + "Slot2/Icon", "labelItemAttach2": base + "Slot2/Label",
        "btnSend": base + "Send", "buttonSentOn": base + "Send/On", "buttonSentOff": base + "Send/Off",
    }


def mailbox():
    inbox, inbox_refs = inbox_menu()
    compose, compose_refs = compose_menu()
    frame = node("Frame", size=(1120, 640), style="popupFrame", children=[
        text("Title", "MAILBOX", (0, -40), (600, 56), font=34, align="MIDDLE_CENTER", anchor="top", fontStyle="BOLD"),
        tab("TabInbox", "INBOX", (-430, 215), True),
        tab("TabCompose", "COMPOSE", (-220, 215), False),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
        text("NoMail", "Your mailbox is empty.", (0, -40), (600, 60), font=26, align="MIDDLE_CENTER"),
        inbox, compose,
    ])
    frame["children"][4]["active"] = False
    delete_confirm = inner_popup("DeleteConfirm", "DELETE MAIL", (520, 260), [
        text("Question", "Delete this mail?", (0, 10), (460, 50), font=24, align="MIDDLE_CENTER"),
        with_calls(button("Yes", "DELETE", (-110, -80), (190, 56)), ("", "UiMailbox.DeleteMail"),
                   ("", "UiMailbox.HideDeleteMail")),
        with_calls(button("No", "CANCEL", (110, -80), (190, 56), style="buttonGrey"), ("", "UiMailbox.HideDeleteMail")),
    ])
    send_confirm = inner_popup("SendConfirm", "SEND MAIL", (520, 260), [
        text("Question", "Send this mail?", (0, 10), (460, 50), font=24, align="MIDDLE_CENTER"),
        button("Yes", "SEND", (-110, -80), (190, 56)),
        with_calls(button("No", "CANCEL", (110, -80), (190, 56), style="buttonGrey"),
                   ("", "UiMailbox.ClosePopUpSendConfirm")),
    ])
    recipients = inner_popup("RecipientPopup", "CHOOSE A FRIEND", (620, 520), [
        node("List", (0, -20), (560, 380), Image={"color": PANE, "raycastTarget": False}, RectMask2D={},
             children=[rows("Rows", (0, 0), (540, 360), childAlignment="UPPER_CENTER")]),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
    ])
    attach = inner_popup("AttachPopup", "CHOOSE AN ITEM", (760, 540), [
        node("List", (0, -10), (700, 360), Image={"color": PANE, "raycastTarget": False}, RectMask2D={},
             children=[node("Rows", (0, 0), (680, 340), GridLayoutGroup={
                 "cellSize": [110, 110], "spacing": [12, 12], "constraint": "FIXED_COLUMN_COUNT", "constraintCount": 5,
                 "childAlignment": "UPPER_CENTER"})]),
        button("Remove", "REMOVE ITEM", (0, -225), (240, 54), style="buttonGrey"),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
    ])
    quantity = inner_popup("QuantityPopup", "HOW MANY?", (600, 460), [
        image("Icon", (-190, 80), (110, 110), raycastTarget=False),
        text("Name", "", (70, 115), (360, 40), font=24, fontStyle="BOLD"),
        text("Description", "", (70, 55), (360, 70), font=17, align="UPPER_LEFT", color="#B8C2D6FF"),
        text("Owned", "", (0, -20), (500, 34), font=20, align="MIDDLE_CENTER"),
        button("Min", "-", (-120, -90), (70, 60), style="buttonGrey"),
        text("Value", "1", (0, -90), (140, 60), font=30, align="MIDDLE_CENTER", fontStyle="BOLD"),
        button("Max", "+", (120, -90), (70, 60), style="buttonGrey"),
        button("Attach", "ATTACH", (0, -175), (240, 56)),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
    ])
    prefabs = node("Prefabs", active=False, children=[
        nested("InboxItem", "InboxItem"), nested("InboxAttachment", "InboxAttachment"),
        nested("ItemSelectRecipient", "ItemSelectRecipient"),
        nested("ItemSelectedAttachment", "ItemSelectedAttachment")])
    refs = {
        "frame": "Frame", "tabInbox": "Frame/TabInbox", "checkmarkInbox": "Frame/TabInbox/Check",
        "tabCompose": "Frame/TabCompose", "checkmarkCompose": "Frame/TabCompose/Check", "btnClose": "Frame/Close",
        "labelHaveNoMail": "Frame/NoMail", "popUpDeleteMail": "DeleteConfirm",
        "popupSendConfirm": "SendConfirm", "btnSendConfirm": "SendConfirm/Panel/Yes",
        "popupRecipient": "RecipientPopup", "recipientParent": "RecipientPopup/Panel/List/Rows",
        "btnCloseRecipient": "RecipientPopup/Panel/Close",
        "popupAttach": "AttachPopup", "attachParent": "AttachPopup/Panel/List/Rows",
        "btnRemove": "AttachPopup/Panel/Remove", "btnCloseAttach": "AttachPopup/Panel/Close",
        "popupQuantity": "QuantityPopup", "imgItemQ": "QuantityPopup/Panel/Icon",
        "txtItemNameQ": "QuantityPopup/Panel/Name", "txtItemDescQ": "QuantityPopup/Panel/Description",
        "txtValueOwnedQ": "QuantityPopup/Panel/Owned", "txtValueAttachQ": "QuantityPopup/Panel/Value",
        "btnMin": "QuantityPopup/Panel/Min", "btnMax": "QuantityPopup/Panel/Max",
        "btnAttachQ": "QuantityPopup/Panel/Attach", "btnCloseQ": "QuantityPopup/Panel/Close",
        "inboxItemPrefab": "Prefabs/InboxItem", "inboxAttachmentPrefab": "Prefabs/InboxAttachment",
        "isrPrefab": "Prefabs/ItemSelectRecipient", "isaPrefab": "Prefabs/ItemSelectedAttachment",
    }
    refs.update(inbox_refs)
    refs.update(compose_refs)
    return template({"name": "Mailbox", "rect": {"anchor": "stretch"}, "active": False, "UiMailbox": refs,
                     "children": [frame, delete_confirm, send_confirm, recipients, attach, quantity, prefabs]})


# ---- news

def news_popup_row():
    return template(node("NewsPopUpList", size=(380, 86), Image={"color": ROW}, Button=calls(("", "NewsPopUpList.OpenNews")),
                         NewsPopUpList={"selected": "Selected", "title": "Title", "date": "Date"},
                         children=[
                             node("Selected", size=(380, 86), active=False,
                                  Image={"color": ROW_ACTIVE, "raycastTarget": False}),
                             text("Title", "", (0, 14), (350, 40), font=21, plain=True, fontStyle="BOLD",
                                  verticalOverflow="TRUNCATE"),
                             text("Date", "", (0, -24), (350, 28), font=16, color="#B8C2D6FF"),
                         ]))


def news_tab_row():
    return template(node("NewsList", size=(900, 80), Image={"color": ROW}, Button=calls(("", "NewsList.OpenNews")),
                         NewsList={"title": "Title", "subTitle": "SubTitle", "date": "Date"},
                         children=[
                             text("Title", "", (-120, 12), (620, 40), font=24, plain=True, fontStyle="BOLD"),
                             text("SubTitle", "Tap to read", (-120, -22), (620, 28), font=16, color="#B8C2D6FF"),
                             text("Date", "", (300, 0), (260, 40), font=18, align="MIDDLE_RIGHT", color=ACCENT),
                         ]))


def news_tab_refs():
    """What the daily menu's news tab (its "News" node) holds of the news: the rows container and
    the row template. Paths are from the daily menu's root."""
    return {"dailyMenu": "", "tabNews": "News", "containerNews": "News/List/Rows", "newsListPrefab": "News/Prefabs/NewsList"}


def news_tab_children():
    return [node("List", (0, 0), (940, 300), Image={"color": PANE, "raycastTarget": False}, RectMask2D={},
                 children=[rows("Rows", (0, 0), (920, 280), childAlignment="UPPER_CENTER")]),
            node("Prefabs", active=False, children=[nested("NewsList", "NewsList")])]


def news_popup():
    page = node("Page", (190, -30), (620, 480), Image={"color": "#F2F4F8FF", "raycastTarget": False}, children=[
        node("View", anchor="stretch"),
        text("Hint", "The page opens here.", (0, 0), (560, 40), font=20, align="MIDDLE_CENTER", color="#5A606CFF")])
    frame = node("Frame", size=(1120, 620), style="popupFrame", children=[
        text("Title", "NEWS", (-330, -40), (400, 56), font=34, align="MIDDLE_CENTER", anchor="top", fontStyle="BOLD"),
        text("ItemTitle", "", (190, 270), (560, 40), font=24, align="MIDDLE_CENTER", plain=True, fontStyle="BOLD"),
        node("List", (-330, -30), (400, 480), Image={"color": PANE, "raycastTarget": False}, RectMask2D={},
             children=[rows("Rows", (0, 0), (390, 470), childAlignment="UPPER_CENTER")]),
        page,
        with_calls(button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
                   ("", "UiNewsPopup.Hide")),
    ])
    no_news = node("NoNews", size=(640, 300), style="popupFrame", active=False, children=[
        text("Title", "NEWS", (0, -40), (400, 56), font=34, align="MIDDLE_CENTER", anchor="top", fontStyle="BOLD"),
        text("Text", "There is no news right now.", (0, 0), (560, 50), font=24, align="MIDDLE_CENTER"),
        with_calls(button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
                   ("", "UiNewsPopup.Hide")),
    ])
    refs = {"frameNoNews": "NoNews", "frameRectTransform": "Frame", "backGroundWebView": "Frame/Page",
            "webView": "WebView", "labelTitle": "Frame/ItemTitle", "newsListPrefab": "Prefabs/NewsPopUpList",
            "containerNews": "Frame/List/Rows"}
    return template({"name": "NewsPopup", "rect": {"anchor": "stretch"}, "active": False, "UiNewsPopup": refs,
                     "children": [frame, no_news,
                                  node("WebView", WebViewPanel={"m_url": "", "m_viewArea": "Frame/Page/View"}),
                                  node("Prefabs", active=False, children=[nested("NewsPopUpList", "NewsPopUpList")])]})


# ---- voucher

def redeem_popup():
    field = input_field("Frame/Code", "Code", (0, 15), (560, 70), "Your voucher code")
    field["InputField"]["onEndEdit"] = [{"target": "", "call": "UiRedeemPopup.VoucherCodeFormatter"}]
    frame = node("Frame", size=(720, 420), style="popupFrame", children=[
        text("Title", "REDEEM A VOUCHER", (0, -45), (600, 56), font=32, align="MIDDLE_CENTER", anchor="top",
             fontStyle="BOLD"),
        text("Hint", "Type the code of your voucher. Its reward arrives in your mailbox.", (0, 85), (620, 40),
             font=18, align="MIDDLE_CENTER", color="#B8C2D6FF"),
        field,
        text("Error", "", (0, -60), (620, 50), font=19, align="MIDDLE_CENTER", color="#FF8A80FF", plain=True),
        with_calls(button("Redeem", "REDEEM", (0, -140), (260, 60), active=False), ("", "UiRedeemPopup.RedeemVoucher")),
        button("Close", "X", (-40, -40), (56, 56), style="buttonGrey", anchor="top-right"),
    ])
    refs = {"frame": "Frame", "voucherInputField": "Frame/Code", "redeemButtonOn": "Frame/Redeem",
            "errorMessage": "Frame/Error", "animator": "", "btnClose": "Frame/Close"}
    return template({"name": "RedeemPopup", "rect": {"anchor": "stretch"}, "active": False, "UiRedeemPopup": refs,
                     "Animator": {"states": [{"name": "OpenRedeemPopUp", "length": 0.3},
                                             {"name": "CloseRedeemPopUp", "length": 0.2}]},
                     "children": [frame]})


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("InboxItem", inbox_item())
    write("InboxAttachment", inbox_attachment())
    write("ItemSelectRecipient", item_select_recipient())
    write("ItemSelectedAttachment", item_selected_attachment())
    write("Mailbox", mailbox())
    write("NewsPopUpList", news_popup_row())
    write("NewsList", news_tab_row())
    write("NewsPopup", news_popup())
    write("RedeemPopup", redeem_popup())
