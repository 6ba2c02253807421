/*
 * Keeps news entries in fields whose short names double as their JSON keys, and offers readable
 * accessors that return references into the record.
 */
#pragma once
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// One news entry. "ed" and "idd" are the server's.
struct P_News : P_Inspector {
    std::string id;
    std::string t;
    std::string c;
    std::string pb;
    std::string ed;
    bool idd = false;

    const std::string& ID() const { return id; }
    const std::string& Title() const { return t; }
    const std::string& Content() const { return c; }
    const std::string& PublishDate() const { return pb; }
    P_INSPECTOR_DECLARE()
};
// A field left out of this list is left out of the JSON text too.
ENGINE_FIELDS(P_News, id, t, c, pb, ed, idd)

struct P_Newss : P_Inspector {
    std::vector<P_News> c;
    const std::vector<P_News>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Newss, c)
