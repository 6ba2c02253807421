"""Translations of the sample labels, one module a language folder (DB_id -> id.py).

Each module's LABELS maps every label key of the English folder to its text in that language;
"{0}"-style placeholders, colour tags and backslash-n pairs stay as in English.
"""
