#!/usr/bin/env python3
"""Writes the account form and the login-mode chooser templates under assets/Vexmar/Prefabs/UI/.
Rerun after changing it and commit the JSON.

Texts that the player reads are label keys: the text element is named after its key, carries
`UiTextAutoSetup` (which fills it from the loaded language when it first starts) and keeps the
English label as its template text."""
import os

from generated_json import LABELS, write_json

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Vexmar", "Prefabs", "UI")
GENERATED_BY = "tools/templates/gen_platform_templates.py"


def keyed(key, **obj):
    """A text element labelled `key`: named after it, filled from the labels when it starts."""
    text = {"text": LABELS[key]}
    text.update(obj.pop("Text", {}))
    out = {"name": key}
    out.update(obj)
    out["Text"] = text
    out["UiTextAutoSetup"] = {}
    return out


def label(name, text, y, size=(520, 40), **extra):
    t = {"text": text}
    t.update(extra)
    return {"name": name, "style": "label", "rect": {"pos": [0, y], "size": list(size)}, "Text": t}


def field(path, name, placeholder, y, content="STANDARD"):
    full = path + "/" + name
    return {"name": name, "rect": {"pos": [0, y], "size": [440, 48]}, "style": "field",
            "InputField": {"contentType": content, "characterLimit": 64, "textComponent": full + "/Text",
                           "placeholder": full + "/" + placeholder},
            "children": [
                keyed(placeholder, rect={"anchor": "stretch", "offsetMin": [10, 0], "offsetMax": [-10, 0]},
                      Text={"fontSize": 22, "fontStyle": "ITALIC", "color": "#8C8C8CFF", "alignment": "MIDDLE_LEFT"}),
                {"name": "Text", "rect": {"anchor": "stretch", "offsetMin": [10, 0], "offsetMax": [-10, 0]},
                 "Text": {"fontSize": 22, "color": "#202020FF", "alignment": "MIDDLE_LEFT",
                          "horizontalOverflow": "OVERFLOW"}}]}


def button(name, key, pos, call=None, active=True, size=(250, 52)):
    b = {"name": name, "style": "button", "rect": {"pos": list(pos), "size": list(size)},
         "children": [keyed(key, style="buttonLabel")]}
    if call:
        b["Button"] = {"onClick": [{"target": "", "call": call}]}
    if not active:
        b["active"] = False
    return b


STYLES = {
    "styleSheet": 1,
    "styles": {
        "label": {"Text": {"fontSize": 24, "color": "#F2F2F2FF", "alignment": "MIDDLE_CENTER"}},
        # Texts of every language fit their box: scripts with tall lines (Thai, Devanagari) and
        # long translations shrink instead of being cut.
        "title": {"Text": {"fontSize": 34, "fontStyle": "BOLD", "color": "#FFFFFFFF", "alignment": "MIDDLE_CENTER",
                           "resizeTextForBestFit": True, "resizeTextMinSize": 16, "resizeTextMaxSize": 34}},
        "message": {"Text": {"fontSize": 20, "color": "#FFD24CFF", "alignment": "MIDDLE_CENTER", "supportRichText": False}},
        "button": {"Image": {"sprite": "button_5", "type": "SLICED"},
                   "Button": {"transition": "SPRITE_SWAP", "pressedSprite": "button_5_pressed", "disabledSprite": "button_7"}},
        "frame": {"Image": {"sprite": "panel_popup", "type": "SLICED"}},
        "card": {"Image": {"sprite": "panel_card", "type": "SLICED"}},
        "field": {"Image": {"sprite": "field_text", "type": "SLICED"}},
        # Inside the button's face (clear of its rounded ends and the lip below it), on one line
        # that shrinks to fit, so longer words in other languages stay on the button.
        "buttonLabel": {"rect": {"anchor": "stretch", "offsetMin": [14, 8], "offsetMax": [-14, -5]},
                        "Text": {"fontSize": 22, "fontStyle": "BOLD", "alignment": "MIDDLE_CENTER", "color": "#FFFFFFFF",
                                 "horizontalOverflow": "OVERFLOW", "resizeTextForBestFit": True, "resizeTextMinSize": 12,
                                 "resizeTextMaxSize": 22}},
        "page": {"rect": {"anchor": "stretch"}},
        "dim": {"rect": {"anchor": "stretch"}, "Image": {"color": "#000000A0"}},
    },
}


def page(name, title, fields, message, actions, active=True):
    path = "Frame/" + name
    children = [keyed(title, style="title", rect={"anchor": "top", "pos": [0, -40], "size": [520, 50]})]
    y = 150
    for fname, placeholder, content in fields:
        children.append(field(path, fname, placeholder, y, content))
        y -= 60
    children.append({"name": "ErrorMessage", "style": "message", "rect": {"pos": [0, y + 5], "size": [520, 40]},
                     "Text": {"text": ""}})
    children += actions
    p = {"name": name, "style": "page", "children": children}
    if not active:
        p["active"] = False
    return p


def login_popup():
    login = page("Login", "lbl_log_in", [("Email", "lbl_email", "EMAIL_ADDRESS"),
                                         ("Password", "lbl_password", "PASSWORD")],
                 "ErrorMessage", [
                     button("LoginButton", "lbl_log_in", (-130, -40), "UiLogin.Login"),
                     button("ToRegister", "lbl_register", (130, -40), "UiLogin.GoToRegister"),
                     button("ToForget", "lbl_forgot_password", (-130, -105), "UiLogin.GoToForgetPassword"),
                     button("ToChange", "lbl_change_password", (130, -105), "UiLogin.GoToChangePassword"),
                     button("SteamLogin", "lbl_sign_in", (0, -170), active=False),
                 ])
    register = page("Register", "lbl_register", [
        ("Name", "lbl_name", "NAME"), ("Email", "lbl_email", "EMAIL_ADDRESS"), ("Password", "lbl_password", "PASSWORD"),
        ("ConfirmPassword", "lbl_confirm_password", "PASSWORD"), ("Phone", "lbl_phone_optional", "STANDARD")],
        "ErrorMessage", [
            button("RegisterButton", "lbl_register", (-130, -170), "UiLogin.Register"),
            button("Back", "lbl_back", (130, -170), "UiLogin.GoToLogin"),
            button("SteamRegister", "lbl_register_store", (0, -230), active=False),
        ], active=False)
    change = page("ChangePassword", "lbl_change_password", [
        ("Email", "lbl_email", "EMAIL_ADDRESS"), ("OldPassword", "lbl_old_password", "PASSWORD"),
        ("NewPassword", "lbl_new_password", "PASSWORD"), ("ConfirmPassword", "lbl_confirm_new_password", "PASSWORD")],
        "ErrorMessage", [
            button("ChangeButton", "lbl_change", (-130, -110), "UiLogin.ChangePassword"),
            button("Back", "lbl_back", (130, -110), "UiLogin.GoToLogin"),
        ], active=False)
    forget = page("ForgetPassword", "lbl_forgot_password", [("Email", "lbl_email", "EMAIL_ADDRESS")], "ErrorMessage", [
        button("SendButton", "lbl_send", (-130, 30), "UiLogin.ForgetPassword"),
        button("Back", "lbl_back", (130, 30), "UiLogin.GoToLogin"),
    ], active=False)
    refs = {
        "login": "Frame/Login", "email": "Frame/Login/Email", "password": "Frame/Login/Password",
        "errorMessage": "Frame/Login/ErrorMessage", "loginButton": "Frame/Login/LoginButton",
        "register_": "Frame/Register", "nameRegister": "Frame/Register/Name", "emailRegister": "Frame/Register/Email",
        "passwordRegister": "Frame/Register/Password", "confirmPasswordRegister": "Frame/Register/ConfirmPassword",
        "mobilePhoneRegister": "Frame/Register/Phone", "errorMessageRegister": "Frame/Register/ErrorMessage",
        "changePassword": "Frame/ChangePassword", "emailChangePassword": "Frame/ChangePassword/Email",
        "oldPasswordChangePassword": "Frame/ChangePassword/OldPassword",
        "newPasswordChangePassword": "Frame/ChangePassword/NewPassword",
        "confirmPasswordChangePassword": "Frame/ChangePassword/ConfirmPassword",
        "errorMessageChangePassword": "Frame/ChangePassword/ErrorMessage",
        "forgetPassword": "Frame/ForgetPassword", "emailForgetPassword": "Frame/ForgetPassword/Email",
        "errorMessageForgetPassword": "Frame/ForgetPassword/ErrorMessage",
        "guestBtn": "Frame/Guest", "steamLoginButton": "Frame/Login/SteamLogin",
        "steamRegisterButton": "Frame/Register/SteamRegister", "anim": "",
    }
    states = [{"name": s, "length": 0.3} for s in
              ["SteamLogin_login", "SteamLogin_Register", "SteamLogin_ChangePass", "SteamLogin_Forget"]]
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "LoginPopUp", "rect": {"anchor": "stretch"}, "active": False,
            "UiLogin": refs,
            "Animator": {"states": states, "defaultState": "SteamLogin_login"},
            "children": [
                {"name": "Frame", "rect": {"size": [600, 560]}, "style": "frame",
                 "children": [login, register, change, forget,
                              button("Guest", "lbl_play_as_guest", (0, -245), size=(260, 52))]},
            ],
        },
    }


def select_login_mode():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "SelectLoginMode", "rect": {"anchor": "stretch"}, "active": False,
            "UISelectLoginMode": {"frame": "Frame", "guestBtn": "Frame/Guest", "steamButton": "Frame/Steam"},
            "children": [
                {"name": "Frame", "rect": {"size": [560, 360]}, "style": "frame", "CanvasGroup": {},
                 "children": [
                     keyed("lbl_choose_login_mode", style="title",
                           rect={"anchor": "top", "pos": [0, -40], "size": [500, 50]}),
                     button("Account", "lbl_use_my_account", (0, 40), "UISelectLoginMode.UseRedizivAccount",
                            size=(320, 60)),
                     button("Guest", "lbl_play_as_guest", (0, -40), "UISelectLoginMode.UseGuest", size=(320, 60)),
                     button("Steam", "lbl_sign_in_store", (0, -120), active=False, size=(320, 60)),
                 ]},
            ],
        },
    }


def ads_popup():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "AdsPopUp", "rect": {"anchor": "stretch"}, "active": False,
            "UIAdsPopUp": {"labelCountAds": "Frame/Count"},
            "children": [
                {"name": "Dim", "style": "dim"},
                {"name": "Frame", "rect": {"size": [520, 200]}, "style": "frame",
                 "children": [label("Count", "", 0, size=(480, 120), fontSize=30)]},
            ],
        },
    }


def web_view_panel():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "WebViewPanel", "rect": {"anchor": "stretch"},
            "WebViewPanel": {"m_url": "sample.html", "m_viewArea": "Frame/ViewArea"},
            "Animator": {"states": [{"name": "Open", "length": 0.3, "next": "Idle"}, {"name": "Idle", "length": 1, "loop": True},
                                    {"name": "Close", "length": 0.3}],
                         "transitions": [{"trigger": "Close", "to": "Close"}]},
            "children": [
                {"name": "Frame", "rect": {"size": [1000, 600]}, "style": "frame",
                 "children": [
                     {"name": "ViewArea", "rect": {"anchor": "stretch", "offsetMin": [20, 20], "offsetMax": [-20, -80]},
                      "Image": {"color": "#FFFFFFFF"}},
                     button("Close", "lbl_close", (380, 260), "WebViewPanel.ClosePanel", size=(180, 50)),
                 ]},
            ],
        },
    }


def app_object():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "AppObject", "rect": {"size": [520, 120]}, "style": "card",
            "AppObject": {"appIcon": "Icon", "appTitle": "Title", "appDesc": "Description", "anim": ""},
            "Animator": {"states": [{"name": "app_object_fade_in", "length": 0.4},
                                    {"name": "app_object_fade_in_1frame", "length": 0.02},
                                    {"name": "app_object_fade_out", "length": 0.3}]},
            "children": [
                {"name": "Icon", "rect": {"anchor": "left", "pos": [60, 0], "size": [100, 100]}, "RawImage": {}},
                {"name": "Title", "style": "label", "rect": {"anchor": "top-left", "pos": [130, -10], "size": [260, 40]},
                 "Text": {"text": "", "alignment": "MIDDLE_LEFT", "supportRichText": False}},
                {"name": "Description", "style": "label", "rect": {"anchor": "bottom-left", "pos": [130, 10], "size": [260, 60]},
                 "Text": {"text": "", "fontSize": 18, "alignment": "UPPER_LEFT", "supportRichText": False}},
                button("Download", "lbl_get", (-80, 0), None, size=(120, 50)),
            ],
        },
        "_download": True,
    }


def cp_layout(name, size, tile):
    return {"name": name, "rect": {"anchor": "stretch"},
            "Animator": {"states": [{"name": "Enter", "length": 0.3, "next": "Idle"}, {"name": "Idle", "length": 1, "loop": True}]},
            "children": [
                {"name": "Frame", "rect": {"size": list(size)}, "style": "frame",
                 "children": [
                     keyed("lbl_more_games", style="title", rect={"anchor": "top", "pos": [0, -35], "size": [500, 50]}),
                     {"name": "List", "rect": {"anchor": "stretch", "offsetMin": [20, 80], "offsetMax": [-20, -70]},
                      "RectMask2D": {}, "ScrollRect": {"content": name + "/Frame/List/Content", "horizontal": False},
                      "children": [{"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1]},
                                    "VerticalLayoutGroup": {"spacing": 8, "childForceExpandHeight": False,
                                                            "childControlHeight": False},
                                    "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}]},
                     dict(button("Close", "lbl_close", (0, 40), "CPMenu.CloseMenu", size=(200, 50)),
                          rect={"anchor": "bottom", "pos": [0, 40], "size": [200, 50]},
                          Button={"interactable": False, "onClick": [{"target": "", "call": "CPMenu.CloseMenu"}]}),
                 ]},
            ]}


def cp_menu():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "CPMenu", "rect": {"anchor": "stretch"}, "active": False,
            "CPMenu": {
                "landscapeMode": "Landscape", "portraitMode": "Portrait",
                "templateLandscape": "Templates/TileLandscape", "templatePortrait": "Templates/TilePortrait",
                "contentLandscape": "Landscape/Frame/List/Content", "contentPortrait": "Portrait/Frame/List/Content",
                "btnCloseLandscape": "Landscape/Frame/Close", "btnClosePortrait": "Portrait/Frame/Close",
                "loadingObject": "Loading", "menuLandscape": "Landscape", "menuPortrait": "Portrait",
            },
            "children": [
                cp_layout("Landscape", (1000, 600), "TileLandscape"),
                cp_layout("Portrait", (640, 1100), "TilePortrait"),
                {"name": "Loading", "rect": {"size": [300, 60]}, "active": False,
                 "children": [keyed("lbl_loading", style="label", rect={"anchor": "stretch"})]},
                {"name": "Templates", "active": False, "children": [
                    {"template": "Vexmar/Prefabs/UI/AppObject", "name": "TileLandscape"},
                    {"template": "Vexmar/Prefabs/UI/AppObject", "name": "TilePortrait", "rect": {"size": [600, 120]}},
                ]},
            ],
        },
    }


def cp_video():
    return {
        "template": 1,
        "include": ["Vexmar/Prefabs/UI/PlatformStyles"],
        "root": {
            "name": "CPVideo", "rect": {"anchor": "stretch"}, "active": False,
            "CPVideo": {"gameTitle": "Frame/GameTitle", "packageApp": "com.kv.vexmar"},
            "children": [
                {"name": "Frame", "rect": {"size": [900, 560]}, "Image": {"color": "#000000FF"},
                 "children": [
                     {"name": "Video", "rect": {"anchor": "stretch", "offsetMin": [0, 70], "offsetMax": [0, 0]}, "RawImage": {}},
                     {"name": "GameTitle", "style": "label", "rect": {"anchor": "bottom-left", "pos": [200, 35], "size": [380, 50]},
                      "Text": {"text": "", "supportRichText": False}},
                     button("Play", "lbl_play_now", (-130, 35), "CPVideo.Clicked", size=(220, 50)),
                 ]},
            ],
        },
    }


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("PlatformStyles", STYLES)
    write("LoginPopUp", login_popup())
    write("SelectLoginMode", select_login_mode())
    write("AdsPopUp", ads_popup())
    write("WebViewPanel", web_view_panel())
    tile = app_object()
    del tile["_download"]
    tile["root"]["children"][-1]["rect"]["anchor"] = "right"
    tile["root"]["children"][-1]["Button"] = {"onClick": [{"target": "", "call": "AppObject.ClickDownload"}]}
    write("AppObject", tile)
    write("CPMenu", cp_menu())
    video = cp_video()
    video["root"]["children"][0]["children"][-1]["rect"]["anchor"] = "bottom-right"
    write("CPVideo", video)
