#!/usr/bin/env python3
"""Writes the arena's sample data tables: assets/Rondix/DB/ (English) and assets/Rondix/DB_id/
(Indonesian labels), each an index "dbs.txt" and one JSON file per table.

The tables are what the arena and its tests run on until the maker's own tables are dropped in.
Run from the repository root: tools/gen_rondix_db.py (it rewrites the folders it owns).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Rondix")

LEVELS = 30
FAMILIES = [
    ("Blaze", "A fiery top that never cools down."), ("Tide", "Rolls in like the sea."),
    ("Gale", "Light, quick and hard to pin down."), ("Boulder", "Heavy enough to shrug off any clash."),
    ("Volt", "Crackles with every spin."), ("Frost", "Leaves a trail of ice behind it."),
    ("Viper", "Strikes before you see it coming."), ("Comet", "Falls on its rivals from above."),
    ("Ember", "Small, warm and stubborn."), ("Titan", "The arena trembles when it spins."),
    ("Shade", "Hard to follow in the dark."), ("Prism", "Splits the light into colours."),
    ("Thorn", "Sharp edges all around."), ("Nova", "Bursts with sudden power."),
    ("Drift", "Glides across the floor."), ("Rune", "Carved with old signs."),
    ("Zenith", "The highest point of every spin."),
]
BOT_NAMES = [
    "Ace", "Blitz", "Cobalt", "Dash", "Echo", "Fury", "Glint", "Havoc", "Ion", "Jolt", "Karma", "Lynx",
    "Maverick", "Nitro", "Onyx", "Pulse", "Quake", "Riptide", "Sable", "Turbo", "Umbra", "Vortex", "Whirl",
    "Xeno", "Yonder", "Zephyr", "Axle", "Bolt", "Cyclone", "Dynamo", "Eddy", "Flick", "Gyro", "Hurricane",
    "Inferno", "Jet", "Kite", "Loop", "Meteor", "Nimbus",
]

# Every label the arena's code and its screen templates look up.
LABELS = {
    "lbl_participant": "Participants:",
    "lbl_joined": "joined the arena",
    "lbl_season": "Season",
    "lbl_ready": "Ready",
    "lbl_set": "Set",
    "lbl_go": "Go",
    "lbl_left": "Left",
    "lbl_kill": "Kill",
    "lbl_killed": "Knocked out",
    "lbl_killed_by": "Knocked out by",
    "lbl_earn": "Earned",
    "lbl_claim": "Claim",
    "lbl_complete": "Complete",
    "lbl_day": "Day",
    "lbl_default": "Default",
    "lbl_unlock_in_": "Unlocks in ",
    "lbl_play": "PLAY",
    "lbl_level": "Level",
    "lbl_next_level": "Next",
    "lbl_rewards": "Rewards",
    "lbl_torqa_menu": "Tops",
    "lbl_settings": "Settings",
    "lbl_music": "Music",
    "lbl_sound": "Sound",
    "lbl_vibrate": "Vibrate",
    "lbl_back_to_game_selection": "Back to the game selection?",
    "lbl_yes": "Yes",
    "lbl_no": "No",
    "lbl_matchmaking": "Finding rivals",
    "lbl_gameplay": "Last top standing",
    "lbl_result": "Result",
    "lbl_pause": "Paused",
    "lbl_pause_question": "Continue the match?",
    "lbl_leave": "Leave",
    "lbl_leave_question": "Quit the game?",
    "lbl_achievements": "Achievements",
    "lbl_daily_quest": "Daily quests",
    "lbl_daily_login": "Daily login",
    "lbl_notif_daily_quest": "A daily quest is complete!",
    "lbl_notif_achievement": "An achievement is unlocked!",
    "lbl_notif_new_skin": "A new skin is unlocked!",
    "lbl_skin_1": "Fire", "lbl_skin_2": "Cheetah", "lbl_skin_3": "Water", "lbl_skin_4": "Gold",
    "lbl_skin_5": "Snake", "lbl_skin_6": "Crystal", "lbl_skin_7": "Dark", "lbl_skin_8": "Blood",
    "lbl_skin_9": "Thunder", "lbl_skin_10": "Gods", "lbl_skin_11": "Vibe", "lbl_skin_12": "Orb",
    "lbl_skin_13": "Prototype", "lbl_skin_14": "Retro",
    "lbl_play_again": "Play again",
    "lbl_skip": "Skip to the end",
    "lbl_ring_shrinks": "The ring shrinks in",
    "lbl_buy": "Buy",
    "lbl_upgrade": "Upgrade",
    "lbl_equip": "Equip",
    "lbl_equipped": "Equipped",
    "lbl_free_torqa": "Free top (video)",
    "lbl_free_upgrade": "Free upgrade (video)",
    "lbl_not_enough_bit": "Not enough bits",
    "lbl_not_enough_crystal": "Not enough crystals",
    "lbl_fully_upgraded": "Fully upgraded",
    "lbl_max": "MAX",
    "lbl_skins": "Skins",
    "lbl_torqa_list": "Tops",
    "lbl_back": "Back",
    "lbl_get_it": "Get it",
    "lbl_close": "Close",
    "lbl_claimed": "Claimed",
}
LABELS_ID = {
    "lbl_participant": "Peserta:", "lbl_joined": "masuk arena", "lbl_season": "Musim", "lbl_ready": "Siap",
    "lbl_set": "Bersiap", "lbl_go": "Mulai", "lbl_left": "Tersisa", "lbl_kill": "Kalahkan",
    "lbl_killed": "Tersingkir", "lbl_killed_by": "Disingkirkan oleh", "lbl_earn": "Didapat", "lbl_claim": "Ambil",
    "lbl_complete": "Selesai", "lbl_day": "Hari", "lbl_play": "MAIN", "lbl_level": "Level",
    "lbl_rewards": "Hadiah", "lbl_settings": "Pengaturan", "lbl_yes": "Ya", "lbl_no": "Tidak",
    "lbl_back_to_game_selection": "Kembali ke pilihan permainan?", "lbl_daily_quest": "Misi harian",
    "lbl_daily_login": "Login harian", "lbl_achievements": "Pencapaian",
    "lbl_notif_daily_quest": "Misi harian selesai!", "lbl_notif_achievement": "Pencapaian terbuka!",
    "lbl_notif_new_skin": "Skin baru terbuka!",
    "lbl_play_again": "Main lagi", "lbl_skip": "Lewati ke akhir", "lbl_ring_shrinks": "Cincin menyempit dalam",
    "lbl_buy": "Beli", "lbl_upgrade": "Tingkatkan", "lbl_equip": "Pakai", "lbl_equipped": "Dipakai",
    "lbl_free_torqa": "Gasing gratis (video)", "lbl_free_upgrade": "Peningkatan gratis (video)",
    "lbl_not_enough_bit": "Bit tidak cukup", "lbl_not_enough_crystal": "Kristal tidak cukup",
    "lbl_fully_upgraded": "Sudah maksimal", "lbl_skins": "Skin", "lbl_torqa_list": "Gasing", "lbl_back": "Kembali",
    "lbl_get_it": "Dapatkan", "lbl_close": "Tutup", "lbl_claimed": "Diambil",
}


def torqa_id(n):
    return "GD%03d" % n


def stages():
    rows = []
    for s in range(1, LEVELS + 1):
        rows.append({
            "s": s,
            "e": min(3 + (s - 1) // 3, 9),           # 4 to 10 participants
            "ar": 1 + (s - 1) // 6,                   # arenas AR001 to AR005
            "am": 1 + (s - 1) % 8,                    # every ambient in turn
            "w": 1 + ((s - 1) // 2) % 4,              # every weather in turn
            "o": 1 + ((s - 1) // 5) % 3,              # obstacle sets 1 to 3
            "sz": 1,
            "m": round(1.0 + 0.02 * (s - 1), 2),
            "xg": 20 + 2 * s,
            "xn": 100 + 20 * (s - 1),
            "b": 50 + 5 * s,
        })
    return rows


def tops():
    headers, details, evos = [], [], []
    for k, (name, desc) in enumerate(FAMILIES):
        header = "GH%03d" % (k + 1)
        headers.append({"id": header, "n": name, "d": desc, "b": "bg_" + header})
        kilo, giga = torqa_id(3 * k + 1), torqa_id(3 * k + 3)
        price = 0 if k == 0 else 400 + 200 * k
        for tid, rank, p, boost in ((kilo, 1, price, 0), (giga, 3, max(price, 300) * 2, 40)):
            details.append({"id": tid, "h": header, "rk": rank, "hp": 100 + boost, "atk": 20 + boost // 2,
                            "amr": 10 + boost // 4, "mspd": 30 + k, "wt": 50 + 3 * k, "cr": 5, "s": "", "p": p})
        evos.append({"gh": header, "kid": kilo, "gid": giga})
    return headers, details, evos


def achievements():
    rows = []
    plans = [
        (1, "Loyal spinner", "Claim %d daily login rewards", [3, 7, 14]),
        (2, "Rising star", "Reach level %d", [5, 10, 20]),
        (3, "Top hunter", "Knock out %d tops", [10, 50, 200]),
        (4, "Collector", "Own %d tops", [2, 5, 10]),
        (5, "Engineer", "Upgrade %d tops", [1, 3, 6]),
        (6, "Full power", "Reach full spin power %d times", [5, 25, 100]),
        (7, "Dedicated", "Complete %d daily quests", [5, 20, 60]),
    ]
    for t, name, desc, targets in plans:
        for i, q in enumerate(targets):
            reward = ("CRYSTAL;%d" % (10 * (i + 1))) if i == len(targets) - 1 else ("BIT;%d" % (200 * (i + 1)))
            rows.append({"type": t, "id": "ACH%d%02d" % (t, i + 1), "name": "%s %s" % (name, "I" * (i + 1)),
                         "value": q, "reward": reward})
    return rows


def daily_quests():
    names = {1: ("Knock out %d tops", [3, 5]), 2: ("Win %d matches", [1, 2]),
             3: ("Reach full spin power %d times", [2, 4]), 4: ("Gain %d experience", [50, 120]),
             5: ("Play %d matches", [3, 5]), 6: ("Collect %d bits", [300, 600])}
    rows = []
    for day in range(1, 32):
        for slot in range(3):
            t = 1 + (day + 2 * slot) % 6
            desc, targets = names[t]
            q = targets[(day + slot) % 2]
            reward = "CRYSTAL;5" if slot == 2 else "BIT;%d" % (100 + 50 * slot)
            rows.append({"date": day, "type": t, "id": "DQ%02d%d" % (day, slot + 1), "name": desc % q,
                         "value": q, "reward": reward})
    return rows


def daily_logins():
    rewards = ["BIT;100", "BIT;150", "CRYSTAL;5", "BIT;250", "BIT;300", "CRYSTAL;10", "CRYSTAL;25"]
    return [{"day": d, "id": "DL%d" % d, "name": "Day %d" % d, "reward": r} for d, r in enumerate(rewards, 1)]


INDEX = [
    ("labels.json", "B_UIs_Rondix"), ("stages.json", "B_Stages_Rondix"), ("ranks.json", "B_Ranks_Rondix"),
    # Families and ranks come before the forms: the prepared tops take them from the tables loaded so far.
    ("torqa_headers.json", "B_TorqaHeaders_Rondix"), ("torqa_details.json", "B_TorqaDetails_Rondix"),
    ("torqa_evos.json", "B_TorqaEvos_Rondix"), ("achievements.json", "B_Achievements_Rondix"),
    ("daily_quests.json", "B_DailyQuests"), ("daily_logins.json", "B_DailyLogins"), ("players.json", "B_Players"),
]


def write_folder(name, labels):
    folder = os.path.join(ROOT, name)
    os.makedirs(folder, exist_ok=True)
    headers, details, evos = tops()
    tables = {
        "B_UIs_Rondix": [{"n": k, "co": v} for k, v in labels.items()],
        "B_Stages_Rondix": stages(),
        "B_Ranks_Rondix": [{"id": 1, "n": "Kilo", "c": "#8FD3FF"}, {"id": 2, "n": "Mega", "c": "#C58CFF"},
                           {"id": 3, "n": "Giga", "c": "#FFC94D"}],
        "B_TorqaHeaders_Rondix": headers,
        "B_TorqaDetails_Rondix": details,
        "B_TorqaEvos_Rondix": evos,
        "B_Achievements_Rondix": achievements(),
        "B_DailyQuests": daily_quests(),
        "B_DailyLogins": daily_logins(),
        "B_Players": [{"p": n, "g": ""} for n in BOT_NAMES],
    }
    with open(os.path.join(folder, "dbs.txt"), "w", newline="\n") as f:
        for file_name, type_name in INDEX:
            f.write("%s|%s\n" % (file_name, type_name))
    for file_name, type_name in INDEX:
        with open(os.path.join(folder, file_name), "w", newline="\n") as f:
            f.write('{"c": [\n')
            f.write(",\n".join(json.dumps(row, ensure_ascii=False) for row in tables[type_name]))
            f.write("\n]}\n")


def main():
    write_folder("DB", LABELS)
    write_folder("DB_id", dict(LABELS, **LABELS_ID))


if __name__ == "__main__":
    main()
