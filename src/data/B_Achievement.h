/*
 * Holds achievement rows and their list as plain data, read through accessors that copy no text or
 * list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// An achievement, loaded as a table and also sent by the server. "idgc" is read by nothing.
struct B_Achievement : P_Inspector {
    std::string id;
    std::string n;
    int tid = 0;
    int q = 0;
    std::string d;
    std::string r;
    std::string idgp;
    std::string idgc;

    // The text accessors return references into the record, valid only while it lives.
    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Type() const { return tid; }
    int Quantity() const { return q; }
    const std::string& Description() const { return d; }
    const std::string& Rewards() const { return r; }
    const std::string& GooglePlayID() const { return idgp; }
    P_INSPECTOR_DECLARE()
};
// Lists idgc as well, though it has no accessor.
ENGINE_FIELDS(B_Achievement, id, n, tid, q, d, r, idgp, idgc)

struct B_Achievements : P_Inspector {
    // Rows are shared, so a holder keeps its row alive after the list is replaced.
    std::vector<std::shared_ptr<B_Achievement>> c;
    const std::vector<std::shared_ptr<B_Achievement>>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_Achievements, c)
