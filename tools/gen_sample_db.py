#!/usr/bin/env python3
"""Writes the sample data tables of the main game: assets/Vexmar/DB/ (English) and the ten
other language folders, each an index "dbs.txt" and one JSON file per table. The labels of the
other languages come from tools/sample_labels/ (one module a folder); every folder has every
label.

The tables are what the app and its tests run on until the maker's own tables are dropped in.
Run from the repository root: tools/gen_sample_db.py (it rewrites the folders it owns).
"""
import importlib
import json
import os
import re
import sys

sys.dont_write_bytecode = True   # the helper modules it imports leave no caches in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Vexmar")

# The language folders by stored language index; "DB" is English.
LANGUAGE_FOLDERS = ["DB", "DB_id", "DB_jp", "DB_kr", "DB_zh_yue", "DB_th", "DB_zh_cmn_hans", "DB_ph", "DB_vn",
                    "DB_pt_br", "DB_hi"]

# Sound rows of B_Audios by kind ("t"): music, menu sounds, battle hits, skill sounds. The audio
# generator (tools/gen_audio.py) makes a clip for each under the folder of its kind.
AUDIO_MUSIC = ["BGMGigaLoop", "BGMGigaStart", "BGMKilo", "BGMMega", "gameplay", "menu", "startscreen"]
AUDIO_MENU = ["back_button", "button", "buy_coin", "enemy_strike", "gameplay", "hero_strike", "lose_torqa", "menu",
              "menu_button", "negative_button", "play_button", "upgrade", "upgrade_torqa", "win_torqa", "hit_1",
              "hit_2", "hit_3", "evolve_torqa", "convert_torqa"]
AUDIO_HITS = ["hit_1", "hit_2", "hit_3"]
# The skill sound played for an effect whose own sound is missing.
FALLBACK_SKILL_SFX = "SFXS999"

# --- small kind tables -------------------------------------------------------------------------

AUDIO_TYPES = [(1, "Music"), (2, "Menu"), (3, "Hit"), (4, "Skill")]
ERROR_TYPES = [(1, "Network"), (2, "Server"), (3, "Validation"), (4, "Inventory")]
# Where a skill effect shows, and when: at the start of the skill or after its duration.
VFX_TYPES = [(1, "Caster"), (2, "Opponent"), (3, "Clash"), (4, "Environment")]
VFX_PHASES = [(1, "Start"), (2, "End")]
ACHIEVEMENT_TYPES = [
    (1, "Daily login"), (2, "Clear boss stage"), (3, "Clear normal stage"), (4, "Acquire Kilo Torqa"),
    (5, "Acquire Mega Torqa"), (6, "Acquire Giga Torqa"), (7, "Reach bronze tier"), (8, "Reach silver tier"),
    (9, "Reach gold tier"), (10, "Acquire Torqa"), (11, "Defeat players"), (12, "Defeat enemies"),
]
ENTITIES = [(1, "Player"), (2, "Enemy"), (3, "Obstacle"), (4, "Companion")]
SHOP_TYPES = [
    (1, "Recommend"), (2, "Special"), (3, "Bit"), (4, "Elite shop"), (5, "Potion"), (6, "Augmentation chip"),
    (7, "Event"), (8, "Battle shop"), (9, "Torqa shop"),
]
STAGE_TYPES = [(1, "Arcade"), (2, "Gauntlet"), (3, "Elite arcade"), (4, "Elite gauntlet")]
SKILL_ACTIONS = [(1, "Instant"), (2, "Channel"), (3, "Passive"), (4, "Toggle")]
SKILL_EFFECTS = [
    (1, "Damage"), (2, "Heal"), (3, "Buff"), (4, "Debuff"), (5, "Stun"), (6, "Swap"), (7, "Summon"),
    (8, "Ghost"), (9, "Disable"), (10, "Dash"),
]
ITEM_EFFECT_TYPES = [(1, "Convert"), (2, "Unpack"), (3, "Heal"), (4, "Boost"), (5, "Grant skill")]
ITEM_TYPES = [
    (1, "Consumable"), (2, "Part"), (3, "Currency"), (4, "Energy"), (5, "Equipment"), (6, "Blueprint"),
    (7, "Usable"), (8, "Torqa data"), (9, "Augmented chip"), (10, "Pack"), (11, "PVP currency"),
    (12, "Tools item"), (13, "Vovozuv"), (14, "Trail"), (15, "Codex"),
]
RANKS = [(1, "Kilo", "#8FD3FF"), (2, "Mega", "#C77DFF"), (3, "Giga", "#FFC857")]
TARGETS = [(1, "Self", "self"), (2, "Enemy", "enemy"), (3, "Everyone", "all")]
SKILL_RANGES = [(1, "Melee", 2), (2, "Short", 5), (3, "Long", 10), (4, "Arena", 30)]

# --- Torqa ------------------------------------------------------------------------------------

FAMILIES = [
    ("Vortex", "A wind top that wins by outlasting its foe."),
    ("Cinder", "Burns on every clash and never cools."),
    ("Glacier", "Heavy and cold; slows whatever it touches."),
    ("Tempest", "Storms across the ring in bursts."),
    ("Quake", "Shakes the ground with each landing."),
    ("Nova", "Gathers light, then releases it all at once."),
    ("Thorn", "Covered in spikes that punish attackers."),
    ("Volt", "Charges faster than any other top."),
    ("Abyss", "Drags its enemies towards the centre."),
    ("Aegis", "A shield on a spindle."),
    ("Zephyr", "Light as air and twice as quick."),
    ("Onyx", "Dense stone that shrugs off blows."),
    ("Solaris", "Spins hot enough to scorch the arena."),
]
RANK_NAMES = {1: "Kilo", 2: "Mega", 3: "Giga"}


def torqa_id(family, rank):
    return "GD%03d" % (3 * (family - 1) + rank)


def family_skill(family, k):
    return "SH%03d" % (3 * (family - 1) + k)


SKILL_WORDS = [
    ("Gust", "Slams the enemy with a blast of wind.\\nDeals damage on contact."),
    ("Ember", "Sets the enemy alight.\\nBurns for a few seconds."),
    ("Frost", "Chills the enemy.\\nLowers its speed."),
    ("Surge", "Dashes forward at high speed."),
    ("Tremor", "Stuns every top nearby."),
    ("Flare", "Blinds the enemy and lowers its attack."),
    ("Barb", "Returns part of the damage taken."),
    ("Spark", "Fills the charge bar faster."),
    ("Pull", "Draws the enemy closer."),
    ("Ward", "Raises armour for a short time."),
    ("Drift", "Becomes a ghost and slips through attacks."),
    ("Bulwark", "Cannot be pushed for a short time."),
    ("Blaze", "Heals a little on every hit."),
]

# --- items ------------------------------------------------------------------------------------


def item(iid, name, kind, rank, desc, price):
    return {"id": iid, "n": name, "t": kind, "rk": rank, "d": desc, "sp": price}


def build_items():
    items = [
        item("IM001", "Bit", 3, 1, "The everyday currency of the workshop and the shop.", 0),
        item("IM002", "Energy", 4, 1, "Entering a stage costs energy.", 0),
        item("IM003", "Random Blueprint", 6, 1, "Builds a random Kilo Torqa when combined with Torqa data.", 50),
        item("IM049", "Blueprint Fragment", 6, 1, "Twenty-five fragments make one random blueprint.", 2),
        item("IM050", "Torqa Data", 8, 1, "Raw battle data; combine it with a blueprint.", 20),
        item("IM087", "Crystal", 3, 2, "The rare currency.", 0),
        item("IM174", "Battle Token", 11, 1, "Earned in shadow battles; spent in the battle shop.", 0),
        item("IM175", "Rename Ticket", 12, 1, "Changes your name once.", 0),
        item("IM176", "Broadcast Horn", 12, 1, "Sends one message to every player online.", 0),
    ]
    for k, (family, _) in enumerate(FAMILIES, start=1):
        items.append(item("IM%03d" % (3 + k), "Blueprint: " + family, 6, 1,
                          "Builds a Kilo %s when combined with Torqa data." % family, 80))
    for k, (family, _) in enumerate(FAMILIES, start=1):
        items.append(item("IM%03d" % (50 + k), family + " Data", 8, 1,
                          "Battle data of %s; converts into its blueprint." % family, 30))
    potions = [
        ("IM040", "Small Health Potion", 1), ("IM041", "Health Potion", 2), ("IM042", "Large Health Potion", 3),
        ("IM043", "Small Armour Potion", 1), ("IM044", "Armour Potion", 2), ("IM045", "Large Armour Potion", 3),
        ("IM046", "Swift Potion", 1), ("IM047", "Fury Potion", 2), ("IM048", "Titan Potion", 3),
    ]
    for iid, name, rank in potions:
        items.append(item(iid, name, 1, rank, "Drink it in battle; one use.", 10 * rank))
    chips = [
        ("IM064", "Chip: Attack I", 1), ("IM065", "Chip: Attack II", 2), ("IM066", "Chip: Attack III", 3),
        ("IM067", "Chip: Armour I", 1), ("IM068", "Chip: Armour II", 2), ("IM069", "Chip: Speed I", 1),
        ("IM070", "Chip: Speed II", 2), ("IM071", "Chip: Charge I", 1), ("IM072", "Chip: Charge II", 2),
    ]
    for iid, name, rank in chips:
        items.append(item(iid, name, 9, rank, "An augmentation chip for one slot.", 25 * rank))
    for n, rank in enumerate([1, 1, 2, 2, 3, 3]):
        items.append(item("IM%03d" % (73 + n), "Spindle Mk.%d" % (n + 1), 5, rank, "Equipment for the workshop.", 40))
    usables = [("IM079", "Experience Scroll", 1), ("IM080", "Greater Experience Scroll", 2),
               ("IM081", "Master Experience Scroll", 3), ("IM082", "Lucky Coin", 1), ("IM083", "Golden Coin", 2)]
    for iid, name, rank in usables:
        items.append(item(iid, name, 7, rank, "Use it from the inventory.", 15 * rank))
    for n, amount in enumerate([500, 1200, 2500, 6000, 15000]):
        items.append(item("IM%03d" % (88 + n), "Bit Pack %d" % amount, 10, min(3, 1 + n // 2),
                          "Opens into %d Bits." % amount, 0))
    for n, name in enumerate(["Breeze Sphere", "Ember Sphere", "Frost Sphere", "Storm Sphere"]):
        items.append(item("IM%03d" % (93 + n), name, 13, 1 + n % 3, "Upgrades a companion robot.", 30))
    for n, name in enumerate(["Comet Orb", "Aurora Orb", "Nebula Orb"]):
        items.append(item("IM%03d" % (97 + n), name, 14, 1 + n, "Upgrades a trail.", 30))
    for n, (name, rank) in enumerate([("Starter Pack", 1), ("Champion Pack", 2)]):
        items.append(item("IM127" if n == 0 else "IM130", name, 10, rank, "A bundle of useful items.", 0))
    for n, (name, rank) in enumerate([("Energy Pack S", 1), ("Energy Pack M", 2), ("Energy Pack L", 3)]):
        items.append(item("IM%03d" % (131 + n), name, 10, rank, "Restores energy when opened.", 0))
    picture_packs = [
        "Arcade Bundle", "Brawler Kit", "Crystal Cache", "Defender Kit", "Fire Starter", "Gauntlet Bundle",
        "Hero Supplies", "Iron Mixer", "Master Forge", "Potion Sack", "Racer Crate", "Relic Box",
        "Rift Chest", "Season Stash",
    ]
    for n, name in enumerate(picture_packs):
        items.append(item("IM%03d" % (160 + n), name, 10, 1 + n % 3, "A themed bundle.", 0))
    items.append(item("IM191", "Party Pack", 10, 2, "A festive bundle.", 0))
    items.append(item("IM192", "Navigator Pack", 10, 3, "An explorer's bundle.", 0))
    for n, name in enumerate(["Codex of Gales", "Codex of Embers", "Codex of Frost", "Codex of Stone",
                              "Codex of Light", "Codex of Thorns", "Codex of Storms", "Codex of Depths"]):
        items.append(item("IM%03d" % (177 + n), name, 15, 1 + n % 3, "Grants its skill to the equipped Torqa.", 60))
    for k, (family, _) in enumerate(FAMILIES, start=1):
        for rank in (1, 2, 3):
            items.append(item("IM%03d" % (200 + 3 * (k - 1) + rank - 1), "%s Part (%s)" % (family, RANK_NAMES[rank]),
                              2, rank, "Evolves %s." % family, 5 * rank))
    # Placeholders the sprite look-up falls back to.
    items += [
        item("IM993", "Unknown Item", 0, 1, "An item this version does not know.", 0),
        item("IM994", "Usable", 7, 3, "A usable item.", 0),
        item("IM995", "Usable", 7, 2, "A usable item.", 0),
        item("IM996", "Usable", 7, 1, "A usable item.", 0),
        item("IM997", "Pack", 10, 3, "A pack.", 0),
        item("IM998", "Pack", 10, 2, "A pack.", 0),
        item("IM999", "Pack", 10, 1, "A pack.", 0),
    ]
    ids = [i["id"] for i in items]
    assert len(ids) == len(set(ids)), "duplicate item ids"
    return items


# --- labels -----------------------------------------------------------------------------------

SERVER_ERRORS = [
    "The server could not handle the request.", "Your session has expired. Please log in again.",
    "That item could not be found.", "You do not have enough of that item.", "Not enough Bits.",
    "Not enough Crystals.", "Not enough energy.", "That Torqa is already owned.", "That stage is locked.",
    "That slot is locked.", "The mail could not be found.", "That player could not be found.",
    "Your friend list is full.", "That name is not allowed.", "The shop item is no longer on sale.",
    "You are already in a battle.", "The battle has already ended.", "The voucher is not valid.",
    "Please update the game to continue.", "The server is under maintenance.",
]

LABELS = {
    "lbl_42c": "The name {0} is already taken.",
    "lbl_49a": "{0} is yours! Tap Equip to take it into battle.",
    "lbl_525a": "Well fought, {0}! Your first victory.",
    "lbl_achievement_unlocked": "Achievement unlocked!",
    "lbl_all": "All",
    "lbl_already_have_torqa": "You already have this Torqa.",
    "lbl_authenticating": "Authenticating...",
    "lbl_backtogameselection": "Back to game selection",
    "lbl_battle_result_error": "The battle result could not be read.",
    "lbl_battles": "Battles",
    "lbl_bind_fail_guest": "A guest account cannot be linked.",
    "lbl_bind_fail_msg": "Your account could not be linked. Please try again.",
    "lbl_bind_fail_title": "Link failed",
    "lbl_bind_success_msg": "Your account is now linked.",
    "lbl_bind_success_title": "Link complete",
    "lbl_bronze": "Bronze",
    "lbl_bronze_elite": "Bronze Elite",
    "lbl_buy_shop_failed": "The purchase failed.",
    "lbl_check_connection": "Please check your internet connection.",
    "lbl_check_our_game": "Check out our other games!",
    "lbl_choose_avatar_failed": "The avatar could not be changed.",
    "lbl_choose_torqa_failed": "The Torqa could not be chosen.",
    "lbl_claim": "Claim",
    "lbl_claim_mail_failed": "The attachment could not be claimed.",
    "lbl_cleared": "Cleared",
    "lbl_collect": "Collect",
    "lbl_complete": "Complete",
    "lbl_conn_error": "Connection error",
    "lbl_connecting_to_server": "Connecting to server...",
    "lbl_day": "Day",
    "lbl_day_simple": "d",
    "lbl_days_ago": "days ago",
    "lbl_default": "Default",
    "lbl_defeated": "Defeated",
    "lbl_delete_mail_failed": "The mail could not be deleted.",
    "lbl_delete_with_attach": "This mail still has an attachment.\\nDelete it anyway?",
    "lbl_diamond": "Diamond",
    "lbl_disc": "Disconnected",
    "lbl_dual_login": "Your account was logged in on another device.",
    "lbl_earn": "Earn",
    "lbl_energy_full_notif": "Your energy is full. Time to battle!",
    "lbl_energy_used": "-{0} energy",
    "lbl_enter_player_name": "Enter a player name",
    "lbl_equip_process_failed": "The equipment could not be changed.",
    "lbl_error_claim_achievement": "The achievement could not be claimed.",
    "lbl_error_claim_mission": "The mission could not be claimed.",
    "lbl_error_occured": "An error occurred.",
    "lbl_evo_to_giga": "Evolve to Giga to unlock",
    "lbl_evo_to_mega": "Evolve to Mega to unlock",
    "lbl_exit_game": "Do you want to exit the game?",
    "lbl_float_armor_down": "Armour down",
    "lbl_float_armor_up": "Armour up",
    "lbl_float_atack_up": "Attack up",
    "lbl_float_attack_down": "Attack down",
    "lbl_float_damage_in": "Damage",
    "lbl_float_damage_out": "Hit",
    "lbl_float_dot": "Burn",
    "lbl_float_heal": "Heal",
    "lbl_float_hot": "Regen",
    "lbl_float_muted": "Muted",
    "lbl_float_override": "Slowed",
    "lbl_float_speed_up": "Speed up",
    "lbl_float_stun": "Stunned",
    "lbl_float_swap": "Swap",
    "lbl_friend_req_send": "Friend request sent to {0}.",
    "lbl_friendlist": "Friends",
    "lbl_get_more_bit": "Get more Bits",
    "lbl_get_more_crystal": "Get more Crystals",
    "lbl_get_more_token": "Get more battle tokens",
    "lbl_get_torqa": "You built {0}!",
    "lbl_go": "Go",
    "lbl_gold": "Gold",
    "lbl_gold_elite": "Gold Elite",
    "lbl_googlesb": "Sign in with Google",
    "lbl_have_no_application": "No friend requests yet.",
    "lbl_have_no_friend": "You have no friends yet.",
    "lbl_hour_simple": "h",
    "lbl_hr": "hr",
    "lbl_insert_materials": "Insert the materials",
    "lbl_item_quantity": "x{0}",
    "lbl_joined": "joined",
    "lbl_kicked": "You were disconnected by the server.",
    "lbl_kill": "Kill",
    "lbl_killed": "Killed",
    "lbl_killed_by": "Killed by",
    "lbl_lang_ads_launch": "The advert starts in {0}",
    "lbl_last_login": "Last login",
    "lbl_leaderboard_reset_in": "Resets in",
    "lbl_left": "left",
    "lbl_loading": "Loading",
    "lbl_locked": "Locked",
    "lbl_lose": "Defeat",
    "lbl_mail_deleted": "Mail deleted.",
    "lbl_mail_sended": "Mail sent.",
    "lbl_min_ago": "min ago",
    "lbl_minutes_simple": "m",
    "lbl_mission_unlocked": "Mission complete!",
    "lbl_name_used": "That name is already in use.",
    "lbl_new_friend_request": "New friend request from {0}",
    "lbl_no": "No",
    "lbl_no_recipient": "Please choose a recipient.",
    "lbl_no_subject": "Please enter a subject.",
    "lbl_not_enough_bit": "Not enough Bits.",
    "lbl_not_enough_crystal": "Not enough Crystals.",
    "lbl_not_enough_token": "Not enough battle tokens.",
    "lbl_not_equip_aug": "You have not equipped an augmentation chip.",
    "lbl_not_equip_potion": "You have not equipped a potion.",
    "lbl_not_equip_potion_aug": "You have not equipped a potion or a chip.",
    "lbl_not_yet_implemented": "Coming soon.",
    "lbl_of": "of",
    "lbl_offline": "Offline",
    "lbl_okay": "Okay",
    "lbl_online": "Online",
    "lbl_player_not_found": "No player named {0} was found.",
    "lbl_open_augslot_failed": "The slot could not be opened.",
    "lbl_owned": "Owned",
    "lbl_participant": "Players ",
    "lbl_preparing_tutorial": "Preparing the tutorial...",
    "lbl_quit": "Quit",
    "lbl_quit_game": "Quit game",
    "lbl_rank": "Rank",
    "lbl_reach": "Reach",
    "lbl_ready": "Ready",
    "lbl_recently_offline": "Recently offline",
    "lbl_recently_online": "Recently online",
    "lbl_rediziv_all_rights_reserved": "All rights reserved.",
    "lbl_removed_from_friendlist": "{0} was removed from your friends.",
    "lbl_restart_game": "Please restart the game.",
    "lbl_retry": "Retry",
    "lbl_retrying": "Retrying... ({0})",
    "lbl_retrying_title": "Reconnecting...",
    "lbl_same_name": "That is already your name.",
    "lbl_season": "Season",
    "lbl_seconds_simple": "s",
    "lbl_select_attach": "Select an attachment",
    "lbl_select_recipient": "Select a recipient",
    "lbl_send_mail_failed": "The mail could not be sent.",
    "lbl_set": "Set",
    "lbl_silver": "Silver",
    "lbl_silver_elite": "Silver Elite",
    "lbl_social_accept_failed": "The request could not be accepted.",
    "lbl_social_accepted": "{0} accepted your friend request.",
    "lbl_social_add_failed": "The friend request could not be sent.",
    "lbl_social_application_failed": "The friend requests could not be loaded.",
    "lbl_social_inspect_failed": "The profile could not be loaded.",
    "lbl_social_reject_failed": "The request could not be declined.",
    "lbl_social_rejected": "{0} declined your friend request.",
    "lbl_social_remove_failed": "The friend could not be removed.",
    "lbl_social_search_failed": "No player found.",
    "lbl_sold": "Sold",
    "lbl_system": "Vexmar",
    "lbl_time_out": "The connection timed out.",
    "lbl_torqa_evolved": "{0} evolved to <color={1}>{2}</color>!",
    "lbl_total_mail": "Mail {0}",
    "lbl_unable_connect": "Unable to connect to the server.",
    "lbl_unlock_giga_rank": "Unlocks at Giga rank",
    "lbl_unlock_in_": "Unlocks in",
    "lbl_unlock_mega_rank": "Unlocks at Mega rank",
    "lbl_update_version": "A new version is available. Please update the game.",
    "lbl_use_item_battle_failed": "The item could not be used.",
    "lbl_victory": "Victory",
    "lbl_videoads_end_failed": "The reward could not be given.",
    "lbl_videoads_start_failed": "The video could not be started.",
    "lbl_warning": "Warning",
    "lbl_yes": "Yes",
    "lbl_yesterday": "Yesterday",
    "lbl_you_got_mail": "You got mail!",
    "lbl_you_got_message": "You got a message!",
    # Texts of the account, login-mode, server, cross-promotion and web-view screens.
    "lbl_log_in": "Log in",
    "lbl_register": "Register",
    "lbl_forgot_password": "Forgot password",
    "lbl_change_password": "Change password",
    "lbl_email": "E-mail",
    "lbl_password": "Password",
    "lbl_name": "Name",
    "lbl_confirm_password": "Confirm password",
    "lbl_phone_optional": "Phone (optional)",
    "lbl_old_password": "Old password",
    "lbl_new_password": "New password",
    "lbl_confirm_new_password": "Confirm new password",
    "lbl_sign_in": "Sign in",
    "lbl_register_store": "Register with the store",
    "lbl_change": "Change",
    "lbl_back": "Back",
    "lbl_send": "Send",
    "lbl_play_as_guest": "Play as guest",
    "lbl_choose_login_mode": "How do you want to play?",
    "lbl_use_my_account": "Use my account",
    "lbl_sign_in_store": "Sign in with the store",
    "lbl_more_games": "More games",
    "lbl_close": "Close",
    "lbl_get": "Get",
    "lbl_play_now": "Play now",
    "lbl_select_server": "SELECT SERVER",
    "lbl_getting_servers": "Getting servers...",
    # The stage map's rank lock, with the rank's name as {0}.
    "lbl_stage_rank_locked": "Own a {0} Torqa to open these stages.",
}

TIPS = [
    "Potions can turn a losing battle around.", "Elite stages drop rarer parts.",
    "Each Torqa has three ranks: Kilo, Mega and Giga.", "Energy comes back by itself over time.",
    "Gauntlets send enemies in waves.", "Augmentation chips boost one stat each.",
    "Companion robots cast their own skills.", "Codexes grant an extra skill.",
    "Shadow battles move your rating.", "Trails follow your Torqa around the ring.",
    "Heavier tops push lighter ones out.", "A full charge bar hits hardest.",
    "Blueprints and Torqa data build new Torqa.", "Parts evolve a Torqa to the next rank.",
    "Check the daily login rewards every day.", "Daily missions give Bits and Crystals.",
    "Friends can send you mail with items.", "The battle shop takes battle tokens.",
    "The top ten of the season are remembered in the hall of fame.",
]
SKINS = ["Classic", "Neon", "Chrome", "Ember", "Frost"]

def english_labels():
    """Every label key after row 0 with its English text, in row order."""
    rows = [("lbl_server_error_%02d" % n, text) for n, text in enumerate(SERVER_ERRORS, start=1)]
    rows += [(key, LABELS[key]) for key in sorted(LABELS)]
    rows += [("lbl_loading_%d" % k, tip) for k, tip in enumerate(TIPS, start=1)]
    rows += [("lbl_skin_%d" % k, skin) for k, skin in enumerate(SKINS, start=1)]
    return rows


def markers(text):
    """What a translation must keep: placeholders, colour tags and line breaks."""
    return sorted(re.findall(r"\{\d+\}|</?color[^>]*>|\\n", text))


def label_rows(folder):
    english = english_labels()
    if folder == "DB":
        texts = dict(english)
    else:
        texts = importlib.import_module("sample_labels." + folder[len("DB_"):]).LABELS
        missing = [key for key, _ in english if key not in texts]
        extra = sorted(set(texts) - set(key for key, _ in english))
        assert not missing and not extra, "%s: missing %s, unknown %s" % (folder, missing, extra)
        for key, text in english:
            assert markers(texts[key]) == markers(text), "%s: %s changes %s" % (folder, key, markers(text))
    rows = [{"n": "lbl_none", "co": ""}]
    rows += [{"n": key, "co": texts[key]} for key, _ in english]
    return rows


# --- tables -----------------------------------------------------------------------------------


def id_name(rows):
    return [{"id": i, "n": n} for i, n in rows]


def build_tables(labels):
    t = {}
    t["B_AudioTypes"] = id_name(AUDIO_TYPES)
    audios = ([(name, 1) for name in AUDIO_MUSIC] + [(name, 2) for name in AUDIO_MENU] +
              [(name, 3) for name in AUDIO_HITS] + [(FALLBACK_SKILL_SFX, 4)])
    t["B_Audios"] = [{"id": "AU%03d" % (n + 1), "n": name, "t": kind} for n, (name, kind) in enumerate(audios)]
    t["B_ErrorTypes"] = id_name(ERROR_TYPES)
    t["B_UIs"] = labels
    t["B_VfxTypes"] = id_name(VFX_TYPES)
    t["B_VfxPhases"] = id_name(VFX_PHASES)
    t["B_AchievementTypes"] = id_name(ACHIEVEMENT_TYPES)
    t["B_Entities"] = id_name(ENTITIES)
    t["B_ItemTypes"] = [{"id": i, "n": n, "c": "type_%d" % i} for i, n in ITEM_TYPES]
    t["B_Ranks"] = [{"id": i, "n": n, "c": c} for i, n, c in RANKS]
    t["B_ShopTypes"] = id_name(SHOP_TYPES)
    t["B_StageTypes"] = id_name(STAGE_TYPES)
    t["B_Targets"] = [{"id": i, "n": n, "c": c} for i, n, c in TARGETS]
    t["B_SkillActions"] = id_name(SKILL_ACTIONS)
    t["B_SkillEffects"] = id_name(SKILL_EFFECTS)
    t["B_SkillRanges"] = [{"id": i, "n": n, "di": d} for i, n, d in SKILL_RANGES]
    t["B_ItemEffectTypes"] = id_name(ITEM_EFFECT_TYPES)

    items = build_items()
    t["B_Items"] = items

    # Skills: three per family, companion and codex skills, and the basic attack every Torqa has.
    skills, details, vfxs = [], [], []
    detail_no = 0

    def add_skill(sid, name, desc, action, cooldown, effects, vfx_ids):
        nonlocal detail_no
        skills.append({"id": sid, "a": action, "n": name, "d": desc, "s": ",".join(vfx_ids), "cd": cooldown})
        for step, (effect, target, rng) in enumerate(effects):
            detail_no += 1
            details.append({"id": "SD%03d" % detail_no, "h": sid, "e": effect, "ta": target,
                            "de": 250 * step, "ra": rng})

    for k, (family, _) in enumerate(FAMILIES, start=1):
        word, desc = SKILL_WORDS[k - 1]
        for n, suffix in enumerate(["", " II", " Burst"], start=1):
            sid = family_skill(k, n)
            effect = [1, 4, 5, 10, 5, 4, 3, 3, 6, 3, 8, 9, 2][k - 1] if n > 1 else 1
            add_skill(sid, word + suffix, desc, 1 + (n - 1) % 2, 6 + 2 * n,
                      [(effect, 2, min(4, n)), (1, 2, 1)] if n == 3 else [(effect, 2 if effect != 3 else 1, n)],
                      ["VX%03d" % int(sid[2:])])
    for n, name in enumerate(["Orbit Strike", "Guardian Pulse", "Repair Beam"], start=40):
        add_skill("SH%03d" % n, name, "A companion robot's skill.", 1, 12, [(1 if n != 42 else 2, 2 if n != 42 else 1, 3)],
                  ["VX%03d" % n])
    add_skill("SH043", "Basic Attack", "A plain clash.", 1, 0, [(1, 2, 1)], ["VX043"])
    codex_skills = ["Gale Wall", "Ember Heart", "Frost Shell", "Stone Skin", "Radiance", "Thorn Mail",
                    "Storm Call", "Deep Pull"]
    for n, name in enumerate(codex_skills, start=44):
        add_skill("SH%03d" % n, name, "Granted by a codex.\\nCannot be removed in battle.", 3, 15,
                  [(3, 1, 1)], ["VX%03d" % n])
    for n in range(1, 53):
        if n == 42:
            vfxs.append({"id": "VX042", "n": "vfx_wall_hit", "t": 3, "p": 1, "lp": "0,0.5,0", "ls": "1,1,1",
                         "sn": "hit_wall"})
            continue
        vfxs.append({"id": "VX%03d" % n, "n": "vfx_skill_%03d" % n, "t": 1 + n % 4, "p": 2 if n % 3 == 2 else 1,
                     "lp": "0,%.1f,0" % (0.2 * (n % 5)), "ls": "1,1,1", "sn": "skill_%03d" % n})
    vfxs.append({"id": "VX999", "n": "vfx_default", "t": 3, "p": 1, "lp": "0,0,0", "ls": "1,1,1", "sn": ""})
    # The skill-sound cache's fallback entry: loading this id caches the fallback sound.
    vfxs.append({"id": FALLBACK_SKILL_SFX, "n": "sfx_fallback", "t": 3, "p": 1, "lp": "0,0,0", "ls": "1,1,1",
                 "sn": FALLBACK_SKILL_SFX})
    t["B_Vfxs"] = vfxs
    t["B_SkillHeaders"] = skills
    t["B_SkillDetails"] = details

    headers, torqas, evos = [], [], []
    for k, (family, desc) in enumerate(FAMILIES, start=1):
        headers.append({"id": "GH%03d" % k, "n": family, "d": desc, "b": "bg_GH%03d" % k})
        for rank in (1, 2, 3):
            s = ",".join(family_skill(k, n) for n in range(1, rank + 1))
            torqas.append({
                "id": torqa_id(k, rank), "h": "GH%03d" % k, "rk": rank,
                "hp": 800 + 400 * rank + 37 * k, "atk": 60 + 30 * rank + 3 * k, "amr": 20 + 10 * rank + (k % 4) * 2,
                "mspd": 8 + rank + k % 3, "wt": 10 + 3 * rank + k % 5, "cr": 5 + rank + k % 2, "s": s,
            })
        evo = {"gh": "GH%03d" % k, "kid": torqa_id(k, 1), "mid": torqa_id(k, 2), "gid": torqa_id(k, 3),
               "kp": "IM%03d" % (200 + 3 * (k - 1)), "mp": "IM%03d" % (201 + 3 * (k - 1)),
               "gp": "IM%03d" % (202 + 3 * (k - 1))}
        if k == 1:
            del evo["kp"]  # a row without a Kilo part reads as ""
        evos.append(evo)
    t["B_TorqaHeaders"] = headers
    t["B_TorqaDetails"] = torqas
    t["B_TorqaEvos"] = evos

    stages, drop_headers, drop_details = [], [], []
    costs = {1: 5, 2: 8, 3: 12}
    layout = [(1, 4), (2, 2), (3, 2), (4, 1)]   # (stage kind, stages of that kind per rank)
    number = 0
    for rank in (1, 2, 3):
        normal_ids = {}   # the arcade and gauntlet stages of this rank, in order: the elite ones hang off them
        for kind, count in layout:
            previous = "-1"   # the first stage of a kind is open from the start
            for n in range(count):
                number += 1
                sid = "SE%03d" % number
                normal_ids.setdefault(kind, []).append(sid)
                if kind >= 3:   # an elite stage opens with its normal stage: "<stage>;-1"
                    previous = normal_ids[kind - 2][n] + ";-1"
                waves = 1 if kind in (1, 3) else 3
                families = [(number + w * 4) % 13 + 1 for w in range(waves)]
                enemy_rank = min(3, rank + (1 if kind >= 3 and rank < 3 else 0))
                eids = ";".join(torqa_id(f, enemy_rank) for f in families)
                stage_name = "%s %s %d" % (RANK_NAMES[rank], STAGE_TYPES[kind - 1][1], n + 1)
                stages.append({"id": sid, "n": stage_name, "rk": rank, "t": kind, "w": waves, "de": 3 if waves > 1 else 0,
                               "eids": eids, "did": number, "ct": costs[rank] + (4 if kind >= 3 else 0),
                               "u": previous, "haw": ""})
                previous = sid
                drop_headers.append({"id": number, "sid": sid, "min": 1, "max": 2 + (kind >= 3)})
                drops = [("IM001", 100 * rank * (2 if kind >= 3 else 1))]
                drops.append(("IM%03d" % (200 + 3 * (families[0] - 1) + rank - 1), 1 + (kind >= 3)))
                drops.append(("IM%03d" % (40 + 3 * ((number - 1) % 3) + rank - 1), 1))
                if kind >= 3:
                    drops.append(("IM087", 2 * rank))
                if kind in (2, 4):
                    drops.append(("IM%03d" % (50 + families[-1]), 1))
                for iid, q in drops:
                    drop_details.append({"id": len(drop_details) + 1, "hid": number, "iid": iid, "q": q, "r": 100})
    stages.append({"id": "SE999", "n": "Tutorial", "rk": 1, "t": 1, "w": 1, "de": 0, "eids": torqa_id(12, 1),
                   "did": 999, "ct": 0, "u": "", "haw": ""})
    drop_headers.append({"id": 999, "sid": "SE999", "min": 1, "max": 1})
    drop_details.append({"id": len(drop_details) + 1, "hid": 999, "iid": "IM015", "q": 1, "r": 100})
    t["B_Stages"] = stages
    t["B_StageDropHeaders"] = drop_headers
    t["B_StageDropDetails"] = drop_details

    converts, effects = [], []
    for k, (family, _) in enumerate(FAMILIES, start=1):
        cid = "CV%03d" % k
        converts.append({"id": cid, "fid": "IM%03d" % (50 + k), "tid": "IM%03d,IM003" % (3 + k)})
        effects.append({"id": len(effects) + 1, "iid": "IM%03d" % (50 + k), "t": 1, "f": cid})
    converts.append({"id": "CV014", "fid": "IM049", "tid": "IM003"})
    effects.append({"id": len(effects) + 1, "iid": "IM049", "t": 1, "f": "CV014"})
    for n, amount in enumerate([500, 1200, 2500, 6000, 15000]):
        effects.append({"id": len(effects) + 1, "iid": "IM%03d" % (88 + n), "t": 2, "f": "IM001,%d" % amount})
    for n, amount in enumerate([20, 50, 100]):
        effects.append({"id": len(effects) + 1, "iid": "IM%03d" % (131 + n), "t": 2, "f": "IM002,%d" % amount})
    effects.append({"id": len(effects) + 1, "iid": "IM127", "t": 2, "f": "IM001,1000;IM041,3;IM003,1"})
    effects.append({"id": len(effects) + 1, "iid": "IM130", "t": 2, "f": "IM087,50;IM044,3;IM049,10"})
    for n in range(8):
        # A codex item's effect names the codex it unlocks (the codex itself grants the skill).
        effects.append({"id": len(effects) + 1, "iid": "IM%03d" % (177 + n), "t": 5, "f": "CD%03d" % (n + 1)})
    for iid in ("IM040", "IM041", "IM042"):
        effects.append({"id": len(effects) + 1, "iid": iid, "t": 3, "f": str(200 * int(iid[-1:]) + 200)})
    t["B_Converts"] = converts
    t["B_ItemEffects"] = effects

    collection_tables(t, items, codex_skills)

    achievements = []
    plan = [(1, 7), (3, 10), (2, 5), (4, 5), (5, 3), (6, 1), (7, 1), (8, 1), (9, 1), (10, 20), (11, 10), (12, 50)]
    for n, (kind, target) in enumerate(plan, start=1):
        achievements.append({"id": "AC%03d" % n, "n": ACHIEVEMENT_TYPES[kind - 1][1], "tid": kind, "q": target,
                             "d": "%s (%d)." % (ACHIEVEMENT_TYPES[kind - 1][1], target),
                             "r": "IM001,%d;IM087,%d" % (200 * n, n), "idgp": "CgkIvexmar%03d" % n, "idgc": ""})
    t["B_Achievements"] = achievements
    return t


def collection_tables(t, items, codex_skills):
    """The companions (four, five levels each, upgraded with the spheres IM093-IM096), the trails
    (three, five levels, upgraded with the orbs IM097-IM099 and Bit) and the eight codexes
    "CD001".."CD008" (the codex items' effects name them)."""
    vovo_headers, vovo_details = [], []
    robots = [("Breeze", "Circles its Torqa and strikes nearby enemies."),
              ("Guardian", "Shields its Torqa now and then."),
              ("Medic", "Repairs its Torqa during battle."),
              ("Storm", "Calls lightning on the enemy.")]
    for n, (name, desc) in enumerate(robots, start=1):
        gid = "VV%03d" % n
        vovo_headers.append({"id": gid, "n": name, "d": desc, "spid": "IM%03d" % (92 + n)})
        for level in range(1, 6):
            vovo_details.append({"id": "VD%03d" % (len(vovo_details) + 1), "gid": gid, "l": level,
                                 "gsid": "SH%03d" % (40 + (n - 1) % 3), "uq": 5 * level})
    t["B_VovozuvHeaders"] = vovo_headers
    t["B_VovozuvDetails"] = vovo_details

    trail_headers, trail_details = [], []
    for n, name in enumerate(["Comet", "Aurora", "Nebula"], start=1):
        tid = "TR%03d" % n
        trail_headers.append({"id": tid, "n": name, "d": "A %s trail behind your Torqa." % name.lower(),
                              "oid": "IM%03d" % (96 + n)})
        for level in range(1, 6):
            trail_details.append({"id": "TD%03d" % (len(trail_details) + 1), "tid": tid, "l": level,
                                  "te": "trail_%s_%d" % (name.lower(), level),
                                  "mu": "IM%03d,%d;IM001,%d" % (96 + n, 3 * level, 500 * level)})
    t["B_TrailHeaders"] = trail_headers
    t["B_TrailDetails"] = trail_details

    t["B_Codexes"] = [{"id": "CD%03d" % (n + 1), "n": items_by_id(items)["IM%03d" % (177 + n)]["n"],
                       "e": "grant_skill:SH%03d" % (44 + n), "d": "Grants %s." % codex_skills[n]}
                      for n in range(8)]


def items_by_id(items):
    return {i["id"]: i for i in items}


FILES = [
    ("audio_types.json", "B_AudioTypes"), ("audios.json", "B_Audios"), ("error_types.json", "B_ErrorTypes"),
    ("uis.json", "B_UIs"), ("vfx_types.json", "B_VfxTypes"), ("vfx_phases.json", "B_VfxPhases"),
    ("vfxs.json", "B_Vfxs"), ("achievement_types.json", "B_AchievementTypes"), ("entities.json", "B_Entities"),
    ("item_types.json", "B_ItemTypes"), ("ranks.json", "B_Ranks"), ("shop_types.json", "B_ShopTypes"),
    ("stage_types.json", "B_StageTypes"), ("targets.json", "B_Targets"), ("achievements.json", "B_Achievements"),
    ("items.json", "B_Items"), ("skill_actions.json", "B_SkillActions"), ("skill_effects.json", "B_SkillEffects"),
    ("skill_ranges.json", "B_SkillRanges"), ("skill_details.json", "B_SkillDetails"),
    ("skill_headers.json", "B_SkillHeaders"), ("torqa_headers.json", "B_TorqaHeaders"),
    ("torqa_details.json", "B_TorqaDetails"), ("stage_drop_details.json", "B_StageDropDetails"),
    ("stage_drop_headers.json", "B_StageDropHeaders"), ("stages.json", "B_Stages"),
    ("item_effect_types.json", "B_ItemEffectTypes"), ("item_effects.json", "B_ItemEffects"),
    ("torqa_evos.json", "B_TorqaEvos"), ("vovozuv_headers.json", "B_VovozuvHeaders"),
    ("vovozuv_details.json", "B_VovozuvDetails"), ("trail_headers.json", "B_TrailHeaders"),
    ("trail_details.json", "B_TrailDetails"), ("codexes.json", "B_Codexes"), ("converts.json", "B_Converts"),
]


def skill_sounds():
    """The sound names the effect rows give, in row order, each once."""
    names = []
    for row in build_tables(label_rows("DB"))["B_Vfxs"]:
        if row["sn"] and row["sn"] not in names:
            names.append(row["sn"])
    return names


def write_folder(name):
    folder = os.path.join(ROOT, name)
    os.makedirs(folder, exist_ok=True)
    tables = build_tables(label_rows(name))
    assert len(FILES) == 35 and set(t for _, t in FILES) == set(tables), "every table type has one file"
    with open(os.path.join(folder, "dbs.txt"), "w", encoding="utf-8", newline="\n") as out:
        for file_name, type_name in FILES:
            out.write("%s|%s\n" % (file_name, type_name))
    for file_name, type_name in FILES:
        rows = tables[type_name]
        with open(os.path.join(folder, file_name), "w", encoding="utf-8", newline="\n") as out:
            out.write('{"c": [\n')
            out.write(",\n".join(json.dumps(row, ensure_ascii=False) for row in rows))
            out.write("\n]}\n")


def main():
    for name in LANGUAGE_FOLDERS:
        write_folder(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
