#!/usr/bin/env python3
"""Writes the progress screens' templates under assets/Vexmar/Prefabs/UI/: the achievement screen
"Achievement" and its row "AchievementList", the daily menu "DailyMenu" with its mission row
"MissionList" and its login-reward day "DailyRewardsList", and the leaderboard "LeaderBoard" with
its ladder row "ListLeaderboard", the hall of fame, the rank system and the season-reward popup.
Rerun after changing it and commit the JSON. The look follows the screen style sheet of
gen_screen_templates.py."""
import os

from gen_screen_templates import OUT, anchored, button, label, template
from gen_workshop_templates import badge_anchor, box, text
from generated_json import write_json

GENERATED_BY = "tools/templates/gen_progress_templates.py"
UI = "Vexmar/Prefabs/UI/"
REWARD_CELL = UI + "WorkshopItemCell"
PANEL_COLOR, ROW_COLOR, LINE_COLOR = "#1F2636FF", "#2D3A57FF", "#3C4A6EFF"
GREEN, GOLD = "#4CAF50FF", "#FFC857FF"
# Places of the hall of fame: the gold, silver and bronze blocks hold one each, the bottom block
# the rest.
HALL_PLACES = 10
# The rating tiers the rank system lists: sprite, name, rating range.
TIERS = [("tier_bronze", "Bronze", "500 - 1099"), ("tier_bronze_elite", "Bronze Elite", "1100 - 1699"),
         ("tier_silver", "Silver", "1700 - 2299"), ("tier_silver_elite", "Silver Elite", "2300 - 2899"),
         ("tier_gold", "Gold", "2900 - 3499"), ("tier_gold_elite", "Gold Elite", "3500 - 3999"),
         ("tier_diamond", "Diamond", "4000 and above")]


def scroll_list(name, rect, spacing=10, layout="VerticalLayoutGroup", padding=None, parent=""):
    """A masked, vertically scrolling list whose "Content" grows with its rows; `parent` is the
    path of the object that holds it, from the template's root."""
    group = {"spacing": spacing, "childForceExpandHeight": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childControlWidth": False, "childAlignment": "UPPER_CENTER"}
    if padding:
        group["padding"] = padding
    content = {"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
               layout: group, "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}
    return dict(box(name, **rect), RectMask2D={}, ScrollRect={"content": parent + name + "/Content", "horizontal": False},
                children=[content])


def claim_area(row_class, claim_call):
    """The three states of a row's claim area: claimable, claimed, not yet reached."""
    claim = button("Claim", "CLAIM", (-110, 0), (170, 56), call=row_class + "." + claim_call, anchor="right", active=False)
    claimed = box("Claimed", anchor="right", pos=(-110, 0), size=(170, 56), color="#3A4256FF", active=False,
                  children=[text("Label", "CLAIMED", (0, 0), (170, 56), style="small", fontStyle="BOLD")])
    not_ready = box("NotReady", anchor="right", pos=(-110, 0), size=(170, 56), color="#262F45FF",
                    children=[text("Label", "IN PROGRESS", (0, 0), (170, 56), style="small")])
    return [claim, claimed, not_ready]


def reward_strip(pos):
    """The row's reward cells, side by side and a little smaller than in the workshop."""
    strip = box("Rewards", anchor="right", pos=pos, size=(360, 110), pivot=[1, 0.5],
                HorizontalLayoutGroup={"spacing": 8, "childAlignment": "MIDDLE_RIGHT", "childForceExpandWidth": False,
                                       "childControlWidth": False, "childForceExpandHeight": False,
                                       "childControlHeight": False})
    strip["rect"]["scale"] = [0.8, 0.8, 1]
    return strip


# ---- achievements

def achievement_row():
    refs = {"lblAchievementName": "Name", "lblAchievementDesc": "Description", "lblAchievementCounter": "Counter",
            "rewardsContainer": "Rewards", "claimButton": "Claim", "claimedButton": "Claimed",
            "notReadyClaimed": "NotReady", "itemListPrefab": REWARD_CELL}
    return template(box("AchievementList", size=(1160, 120), color=ROW_COLOR, AchievementList=refs, children=[
        anchored(text("Name", "ACHIEVEMENT", (30, 30), (520, 36), fontSize=24, fontStyle="BOLD",
                      alignment="MIDDLE_LEFT"), "left"),
        anchored(text("Description", "", (30, -4), (520, 32), style="small", alignment="MIDDLE_LEFT"), "left"),
        anchored(text("Counter", "", (30, -36), (520, 30), fontSize=20, alignment="MIDDLE_LEFT"), "left"),
        reward_strip((-320, 0)),
    ] + claim_area("AchievementList", "ClaimAchievement")))


def achievement():
    refs = {"containerAchievement": "List/Content", "scrollView": "List"}
    return template({"name": "Achievement", "style": "menu", "active": False, "UiAchievement": refs, "children": [
        anchored(label("Title", "ACHIEVEMENTS", (0, -130), (1000, 60), style="title"), "top"),
        scroll_list("List", {"anchor": "stretch", "offsetMin": [40, 20], "offsetMax": [-40, -200]},
                    padding={"top": 4, "bottom": 4}),
    ]})


# ---- the daily menu

DAILY_TABS = [("Mission", "MISSIONS", "ShowTabDailyMission"), ("Reward", "LOGIN", "ShowTabDailyReward"),
              ("News", "NEWS", "ShowTabNews")]


def daily_left_buttons():
    buttons = []
    for i, (name, caption, call) in enumerate(DAILY_TABS):
        b = button(name, caption, (-30.5, 120 - 95 * i), (220, 80), call="UiDailyMenu." + call, anchor="left")
        b["children"].insert(0, box("Glow", size=(232, 92), color="#FFD54F60", active=False))
        # The button sticks out past the screen's left edge: its caption centres on what shows.
        b["children"][-1]["rect"] = {"anchor": "stretch", "offsetMin": [30, 0], "offsetMax": [0, 0]}
        buttons.append(b)
    return box("LeftButtons", anchor="stretch-left", size=(220, 0), pos=(0, -40), children=buttons)


def mission_row():
    refs = {"lineDefault": "LineDefault", "lineX": "LineX", "lblMissionName": "Name", "lblMissionCounter": "Counter",
            "rewardsContainer": "Rewards", "claimButton": "Claim", "claimedButton": "Claimed",
            "notReadyClaimed": "NotReady", "itemListPrefab": REWARD_CELL}
    return template(box("MissionList", size=(960, 110), color=ROW_COLOR, MissionList=refs, children=[
        anchored(text("Name", "MISSION", (26, 18), (420, 36), fontSize=22, fontStyle="BOLD", alignment="MIDDLE_LEFT"),
                 "left"),
        anchored(text("Counter", "", (26, -22), (420, 30), fontSize=20, alignment="MIDDLE_LEFT"), "left"),
        reward_strip((-310, 0)),
        box("LineDefault", anchor="stretch-bottom", pos=(0, 1), size=(-20, 2), color=LINE_COLOR),
        box("LineX", anchor="stretch-bottom", pos=(0, 1), size=(-60, 2), color=LINE_COLOR, active=False),
    ] + claim_area("MissionList", "ClaimMission")))


def daily_reward_day():
    refs = {"rewardIcon": "Icon", "checkmark": "Check", "count": "Day/Number", "rewardQuantity": "Quantity"}
    return template(box("DailyRewardsList", size=(120, 170), color=ROW_COLOR, DailyRewardsList=refs, **{
        "Button": {"onClick": [{"target": "", "call": "DailyRewardsList.OnClick"}]},
        "children": [
            box("Day", anchor="top", pos=(0, -20), size=(120, 36), children=[
                text("Caption", "DAY", (-14, 0), (50, 32), style="small", alignment="MIDDLE_RIGHT"),
                text("Number", "1", (30, 0), (34, 32), fontSize=24, fontStyle="BOLD", alignment="MIDDLE_LEFT")]),
            box("Icon", pos=(0, -4), size=(76, 76), Image={}),
            text("Quantity", "", (0, -64), (120, 30), fontSize=22, fontStyle="BOLD"),
            # Reached days keep the checkmark; the cell takes it off the days to come.
            box("Check", pos=(32, -30), size=(30, 30),
                Image={"sprite": "sample_check", "color": GREEN}),
        ]}))


def news_tab():
    """The news tab's references and rows, written by the mail screens' generator (imported here:
    it imports the screen generator)."""
    import gen_mail_templates
    return gen_mail_templates.news_tab_refs(), gen_mail_templates.news_tab_children()


def daily_menu():
    refs = {"dailyLeftButtons": "LeftButtons", "tabDailyMission": "TabDailyMission", "tabDailyReward": "TabDailyReward",
            "scrollDailyMission": "TabDailyMission/List", "scrollDailyReward": "TabDailyReward/Days",
            "lblDailyMission": "Titles/Mission", "lblDailyReward": "Titles/Reward", "lblNews": "Titles/News",
            "lblEvent": "Titles/Event", "uiNews": "News", "containerDailyRewards": "TabDailyReward/Days/Content",
            "glowButton": ["LeftButtons/%s/Glow" % name for name, _, _ in DAILY_TABS],
            "leftButton": ["LeftButtons/%s" % name for name, _, _ in DAILY_TABS],
            "labelNoNews": "News/NoNews", "containerMission": "TabDailyMission/List/Content",
            "popUpRewardDailyMission": "TabDailyMission/RewardPopUp"}
    titles = box("Titles", anchor="top", pos=(110, -130), size=(900, 60), children=[
        text("Mission", "DAILY MISSIONS", (0, 0), (900, 60), style="title"),
        dict(text("Reward", "LOGIN REWARDS", (0, 0), (900, 60), style="title"), active=False),
        dict(text("News", "NEWS", (0, 0), (900, 60), style="title"), active=False),
        dict(text("Event", "EVENTS", (0, 0), (900, 60), style="title"), active=False)])
    panel = {"anchor": "stretch", "offsetMin": [240, 20], "offsetMax": [-40, -200]}
    mission_tab = box("TabDailyMission", color=PANEL_COLOR, children=[
        scroll_list("List", {"anchor": "stretch", "offsetMin": [10, 10], "offsetMax": [-10, -10]},
                    padding={"top": 6, "bottom": 6}, parent="TabDailyMission/"),
        box("RewardPopUp", size=(500, 260), color=PANEL_COLOR, active=False,
            children=[text("Text", "Mission reward", (0, 0), (460, 60), style="title", fontSize=28)])], **panel)
    days = dict(box("Days", anchor="stretch", offsetMin=[10, 10], offsetMax=[-10, -50]), RectMask2D={},
                ScrollRect={"content": "TabDailyReward/Days/Content", "horizontal": False},
                children=[{"name": "Content", "rect": {"anchor": "stretch-top", "pivot": [0.5, 1], "size": [0, 0]},
                           "GridLayoutGroup": {"cellSize": [120, 170], "spacing": [12, 12],
                                               "padding": {"left": 16, "top": 40}},
                           "ContentSizeFitter": {"verticalFit": "PREFERRED_SIZE"}}])
    reward_tab = box("TabDailyReward", color=PANEL_COLOR, active=False, children=[
        anchored(text("Hint", "Log in every day to collect each day's reward.", (0, -24), (900, 30), style="small"),
                 "top"),
        days], **panel)
    news_refs, news_rows = news_tab()
    news = box("News", color=PANEL_COLOR, active=False, UiNews=dict(news_refs, loadWebView="News/Open"),
               children=news_rows + [
        text("Caption", "Latest news", (0, 190), (600, 50), style="title", fontSize=30),
        dict(text("NoNews", "There is no news yet.", (0, 40), (600, 40), style="small"), active=False),
        dict(button("Open", "READ", (0, -190)),
             WebViewBtn={"m_panelTemplate": UI + "WebViewPanel", "m_panelParent": "News"},
             Button={"onClick": [{"target": "News/Open", "call": "WebViewBtn.ShowPanel"}]})], **panel)
    return template({"name": "DailyMenu", "style": "menu", "active": False, "UiDailyMenu": refs,
                     "children": [titles, daily_left_buttons(), mission_tab, reward_tab, news]})


# ---- the leaderboard

def ladder_row():
    refs = {"labelNumberCount": "Number", "avatarIcon": "Avatar", "labelName": "Name", "labelRating": "Rating",
            "rankIcon": "TierIcon", "labelRankValue": "Tier", "labelWin": "Win", "labelLose": "Lose",
            "isPlayerLine": "PlayerLine", "bottomLine": "BottomLine"}
    return template(box("ListLeaderboard", size=(860, 64), color=ROW_COLOR, ListLeaderboard=refs, **{
        "Button": {"onClick": [{"target": "", "call": "ListLeaderboard.ClickPlayerInfo"}]},
        "children": [
            box("PlayerLine", anchor="stretch", offsetMin=[0, 0], offsetMax=[0, 0], color="#3C78D860", active=False),
            text("Number", "1", (-380, 0), (70, 40), fontSize=26, fontStyle="BOLD"),
            box("Avatar", pos=(-160, 0), size=(52, 52), Image={"sprite": "a1"}),
            text("Name", "", (30, 0), (260, 40), alignment="MIDDLE_LEFT", supportRichText=False),
            text("Rating", "0", (215, 0), (100, 40), fontSize=24, fontStyle="BOLD", color=GOLD),
            box("TierIcon", pos=(285, 0), size=(44, 44), Image={"sprite": "tier_bronze"}),
            text("Tier", "", (368, 0), (116, 40), style="small", alignment="MIDDLE_LEFT"),
            dict(text("Win", "0", (0, 0), (10, 10), style="small"), active=False),
            dict(text("Lose", "0", (0, 0), (10, 10), style="small"), active=False),
            box("BottomLine", anchor="stretch-bottom", pos=(0, 1), size=(-20, 2), color=GOLD, active=False),
        ]}))


def fade_block(name, pos, size, color, children):
    return box(name, pos=pos, size=size, color=color, CanvasGroup={}, children=children)


def hall_of_fame():
    medals = [("Gold", "#C9A227FF", (-300, 20)), ("Silver", "#9EA7B3FF", (0, 20)), ("Bronze", "#A8683AFF", (300, 20))]
    blocks = []
    for place, (name, colour, pos) in enumerate(medals, start=1):
        blocks.append(fade_block(name, pos, (270, 200), colour, [
            text("Place", str(place), (0, 66), (80, 50), style="title", fontSize=40),
            text("Name", "-", (0, 6), (250, 40), fontSize=24, fontStyle="BOLD", supportRichText=False),
            text("Rating", "", (0, -44), (250, 36), fontSize=22, color="#141A26FF")]))
    rest = []
    for place in range(4, HALL_PLACES + 1):
        column, row = divmod(place - 4, 4)
        x, y = -210 + column * 420, 66 - row * 40
        rest += [text("Place%d" % place, "%d." % place, (x - 150, y), (50, 36), style="small", alignment="MIDDLE_RIGHT"),
                 text("Name%d" % place, "-", (x - 10, y), (220, 36), alignment="MIDDLE_LEFT", supportRichText=False),
                 text("Rating%d" % place, "", (x + 150, y), (90, 36), color=GOLD, alignment="MIDDLE_RIGHT")]
    rest.append(button("Rewards", "SEASON REWARDS", (0, -92), (280, 50), call="UIHallOfFame.ShowReward"))
    bottom = fade_block("Bottom", (0, -210), (900, 240), PANEL_COLOR, rest)
    header = fade_block("Header", (0, 200), (900, 70), ROW_COLOR,
                        [text("Title", "HALL OF FAME", (0, 0), (600, 60), style="title", fontSize=34)])
    close = button("Close", "X", (410, 200), (56, 56), call="UIHallOfFame.Hide", style="buttonGrey")
    names = ["%s/Name" % m for m, _, _ in medals] + ["Bottom/Name%d" % p for p in range(4, HALL_PLACES + 1)]
    ratings = ["%s/Rating" % m for m, _, _ in medals] + ["Bottom/Rating%d" % p for p in range(4, HALL_PLACES + 1)]
    refs = {"namePlayer": names, "rankPlayer": ratings, "close": "Close", "header": "Header", "gold": "Gold",
            "silver": "Silver", "bronze": "Bronze", "bottom": "Bottom"}
    return template({"name": "HallOfFame", "rect": {"anchor": "stretch"}, "active": False, "UIHallOfFame": refs,
                     "children": [header] + blocks + [bottom, close]})


def rank_system():
    rows = []
    for i, (sprite, name, span) in enumerate(TIERS):
        y = 150 - i * 52
        rows += [box("Icon%d" % i, pos=(-230, y), size=(44, 44), Image={"sprite": sprite}),
                 text("Tier%d" % i, name, (-60, y), (260, 40), fontSize=24, fontStyle="BOLD", alignment="MIDDLE_LEFT"),
                 text("Range%d" % i, span, (200, y), (240, 40), color=GOLD, alignment="MIDDLE_RIGHT")]
    close = button("Close", "X", (-40, -40), (56, 56), call="UIRankSystem.Hide", style="buttonGrey", anchor="top-right")
    frame = box("Frame", size=(640, 520), color=PANEL_COLOR, CanvasGroup={}, children=[
        anchored(text("Title", "RANK SYSTEM", (0, -40), (500, 56), style="title", fontSize=34), "top"),
        anchored(text("Hint", "Win shadow battles to raise your rating.", (0, 40), (560, 30), style="small"),
                 "bottom")] + rows + [close])
    return template({"name": "RankSystem", "rect": {"anchor": "stretch"}, "active": False,
                     "UIRankSystem": {"frame": "Frame", "close": "Frame/Close"}, "children": [frame]})


def leaderboard():
    headings = [("Position", "#", -380), ("Player", "PLAYER", 0), ("Rating", "RATING", 215), ("Tier", "TIER", 350)]
    head = box("Headings", pos=(150, 0), size=(860, 36), children=[
        dict(text(name, caption, (x, 0), (160, 32), style="small", fontStyle="BOLD"), CanvasGroup={})
        for name, caption, x in headings])
    buttons = [("HallOfFame", "HALL OF FAME", "OpenHallOfFame"), ("RankSystem", "RANK SYSTEM", "OpenRankSystem"),
               ("SeasonRewards", "SEASON REWARDS", "OpenShadowFightRewards")]
    side = box("Side", pos=(-470, -60), size=(280, 420), color=PANEL_COLOR, children=[
        text("Caption", "YOUR RATING", (0, 175), (260, 30), style="small"),
        box("TierIcon", pos=(-70, 120), size=(64, 64), Image={"sprite": "tier_bronze"}),
        text("Rating", "0", (40, 120), (140, 50), style="title", fontSize=36, color=GOLD),
        text("Next", "Season rewards go out when the ladder resets.", (0, 50), (250, 60), style="small", fontSize=15)] +
        [button(name, caption, (0, -10 - 70 * i), (260, 56), call="UiLeaderBoard." + call)
         for i, (name, caption, call) in enumerate(buttons)])
    refs = {"uIShadowFightRewards": "ShadowFightReward", "uIRankSystem": "RankSystem", "uIHallOfFame": "HallOfFame",
            "gradientWhite": "Gradient", "labelRectTransform": ["Headings/%s" % h[0] for h in headings],
            "containerListLeaderboard": "List/Content", "labelValueRankPlayer": "Side/Rating",
            "iconRankPlayer": "Side/TierIcon", "labelTimer": "Timer", "ScrollViewLeaderboard": "List"}
    gradient = box("Gradient", pos=(150, -178), size=(900, 330), color="#FFFFFF12")
    ladder = scroll_list("List", {"pos": (150, -178), "size": (880, 309)}, spacing=6, padding={"top": 4, "bottom": 4})
    return template({"name": "LeaderBoard", "style": "menu", "active": False, "UiLeaderBoard": refs, "children": [
        anchored(label("Title", "LEADERBOARD", (150, -130), (860, 60), style="title"), "top"),
        anchored(text("Season", "The ladder of this shadow-battle season", (150, -175), (860, 30), style="small"), "top"),
        anchored(text("Timer", "", (150, -225), (860, 40), fontSize=26, fontStyle="BOLD", color=GOLD), "top"),
        side, gradient, head, ladder, {"template": UI + "HallOfFame", "name": "HallOfFame"},
        {"template": UI + "RankSystem", "name": "RankSystem"},
        {"template": UI + "ShadowFightReward", "name": "ShadowFightReward"}]})


def write(name, data):
    write_json(os.path.join(OUT, name + ".json"), data, GENERATED_BY)


if __name__ == "__main__":
    write("Achievement", achievement())
    write("AchievementList", achievement_row())
    write("DailyMenu", daily_menu())
    write("MissionList", mission_row())
    write("DailyRewardsList", daily_reward_day())
    write("HallOfFame", hall_of_fame())
    write("RankSystem", rank_system())
    write("LeaderBoard", leaderboard())
    write("ListLeaderboard", ladder_row())
