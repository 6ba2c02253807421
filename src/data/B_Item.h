/*
 * Gives item rows named read accessors over their short member names and keeps them in a table
 * looked up by text id. ENGINE_FIELDS repeats the member names, so renaming one means changing
 * both.
 */
#pragma once
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// An item: "t" is its kind (`ItemType`), "rk" its rank.
struct B_Item {
    std::string id;
    std::string n;
    int t = 0;
    int rk = 0;
    std::string d;
    int sp = 0;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Type() const { return t; }
    int Rank() const { return rk; }
    const std::string& Description() const { return d; }
    int SellPrice() const { return sp; }
};
ENGINE_FIELDS(B_Item, id, n, t, rk, d, sp)

struct B_Items : B_TextIdCollection<B_Item> {};
ENGINE_FIELDS(B_Items, c)
