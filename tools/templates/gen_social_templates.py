#!/usr/bin/env python3
"""Writes the social side's templates under assets/Vexmar/Prefabs/UI/: the rename popup
("RenamePopup") and the feedback widget ("Feedback") that home nests. Rerun after changing it and
commit the JSON."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from gen_title_templates import NICKNAME_LIMIT
from generated_json import write_json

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


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("RenamePopup", rename_popup())
    write("Feedback", feedback())
