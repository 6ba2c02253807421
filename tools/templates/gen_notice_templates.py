#!/usr/bin/env python3
"""Writes the templates of the main game's notices under assets/Vexmar/Prefabs/UI/: the "new"
badge ("NotificationChild"), the broadcast banner ("Broadcast") and the player's broadcast popup
("PublicBroadcast"), and gives gen_title_templates.py the header's toast bar (`toast_bar`).
Rerun after changing it (and gen_title_templates.py after changing the toast bar) and commit the
JSON."""
import os

from gen_screen_templates import OUT, button, label, popup, template
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_notice_templates.py"


def text(name, rect, size, **extra):
    t = {"text": "", "fontSize": size, "alignment": "MIDDLE_LEFT"}
    t.update(extra)
    return {"name": name, "style": "label", "rect": rect, "Text": t}


def toast_bar():
    """The header's toast bar: an empty holder under the top bar and its toast, hidden until a
    notice shows. Paths are from the header's root."""
    base = "Notification/Frame/"
    refs = {
        "frame": base[:-1], "frameRectTransform": base[:-1], "icon": base + "Icon",
        "oneRow": base + "OneRow", "twoRow": base + "TwoRow",
        "titleOnRowOneLine": base + "OneRow/Title", "titleOnRowTwoLine": base + "OneRow/Title2",
        "titleTwoRow": base + "TwoRow/Title", "subtitleTwoRow": base + "TwoRow/Subtitle", "sold": base + "Sold",
    }
    texts = {"anchor": "stretch", "offsetMin": [72, 4], "offsetMax": [-16, -4]}
    frame = {"name": "Frame", "active": False, "rect": {"size": [540, 60]},
             "Image": {"color": "#22304AF5", "raycastTarget": False}, "CanvasGroup": {"blocksRaycasts": False},
             "children": [
                 {"name": "Accent", "rect": {"anchor": "stretch-left", "pos": [3, 0], "size": [6, 0]},
                  "Image": {"color": "#36D1FFFF", "raycastTarget": False}},
                 {"name": "Icon", "rect": {"anchor": "left", "pos": [20, 0], "size": [30, 30]},
                  "Image": {"sprite": "symbol_mail", "raycastTarget": False}},
                 {"name": "OneRow", "rect": dict(texts), "children": [
                     text("Title", {"anchor": "stretch"}, 22),
                     dict(text("Title2", {"anchor": "stretch"}, 18), active=False)]},
                 {"name": "TwoRow", "active": False, "rect": dict(texts), "children": [
                     text("Title", {"anchor": "stretch", "offsetMin": [0, 26]}, 16, color="#FFD24CFF", fontStyle="BOLD"),
                     text("Subtitle", {"anchor": "stretch", "offsetMax": [0, -24]}, 21,
                          supportRichText=False)]},
                 dict(text("Sold", dict(texts), 22, color="#FFD24CFF"), active=False),
             ]}
    # Over the header's lower edge (the bar's pivot is its own bottom edge), so that popups, which
    # are drawn over the header, leave it in sight.
    return {"name": "Notification", "rect": {"anchor": "bottom", "pos": [0, -36], "size": [540, 60]},
            "UiNotification": refs, "children": [frame]}


def notification_child():
    return template({"name": "NotificationChild", "rect": {"anchor": "stretch"},
                     "Image": {"color": "#FF3B30FF", "raycastTarget": False}, "NotificationChild": {},
                     "children": [{"name": "Mark", "style": "label", "rect": {"anchor": "stretch"},
                                   "Text": {"text": "!", "fontSize": 20, "fontStyle": "BOLD"}}]})


def broadcast():
    """The banner fills the screen so that its local position is the offset the screens give it;
    the strip sits below the header's toast bar and clips the text sliding across it."""
    strip = {"name": "Strip", "active": False,
             "rect": {"anchor": "top", "pivot": [1, 0.5], "pos": [460, -196], "size": [920, 40]},
             "Image": {"color": "#0B0F18C8", "raycastTarget": False}, "RectMask2D": {},
             "children": [
                 {"name": "Message", "rect": {"anchor": "right", "pivot": [0, 0.5], "pos": [0, 0], "size": [10, 36]},
                  "Text": {"text": "", "fontSize": 22, "color": "#FFE9A8FF", "alignment": "MIDDLE_LEFT",
                           "supportRichText": False, "horizontalOverflow": "OVERFLOW"},
                  "ContentSizeFitter": {"horizontalFit": "PREFERRED_SIZE"}}]}
    return template({"name": "Broadcast", "rect": {"anchor": "stretch"}, "active": False,
                     "UiBroadcast": {"message": "Strip/Message", "rectMessage": "Strip/Message",
                                     "container": "Strip", "rect": ""},
                     "children": [strip]})


def public_broadcast():
    field = {"name": "Field", "rect": {"pos": [0, -8], "size": [540, 60]}, "Image": {"color": "#F2F4F8FF"},
             "InputField": {"textComponent": "Frame/Field/Text", "placeholder": "Frame/Field/Placeholder"},
             "children": [
                 {"name": "Placeholder", "rect": {"anchor": "stretch", "offsetMin": [14, 0], "offsetMax": [-14, 0]},
                  "Text": {"text": "Write your message", "fontSize": 22, "fontStyle": "ITALIC", "color": "#8C8C8CFF",
                           "alignment": "MIDDLE_LEFT"}},
                 {"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [14, 0], "offsetMax": [-14, 0]},
                  "Text": {"text": "", "fontSize": 22, "color": "#202020FF", "alignment": "MIDDLE_LEFT",
                           "supportRichText": False, "horizontalOverflow": "OVERFLOW"}}]}
    send = button("Send", "SEND", (0, -112))
    send["Button"] = {"onClick": [{"target": "", "call": "UiPublicBroadcast.SendBroadcast"}]}
    return popup("PublicBroadcast", "UiPublicBroadcast", "BROADCAST",
                 refs={"inputField": "Frame/Field", "frame": "Frame", "sendButton": "Frame/Send"},
                 children=[label("Hint", "Every player sees your message.", (0, 58), (540, 36), style="small"),
                           field, send],
                 size=(640, 360))


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("NotificationChild", notification_child())
    write("Broadcast", broadcast())
    write("PublicBroadcast", public_broadcast())
