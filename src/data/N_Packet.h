#pragma once
#include <any>
#include <string>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"
#include "foundation/N_Constants.h"

/// One delivered answer of the game server: what kind, whether it succeeded, and the decoded
/// record. The JSON texts and the raw parameters are emptied before delivery.
struct N_Packet : P_Inspector {
    int status = -1;   // 1 success, 0 failure
    int em = -1;       // error label: a row position of the label table
    int idx = 0;
    std::string msg;
    int _msg = -1;     // the sub-command ("c")
    int ns = 0;        // the number of chip slots an OPEN_SLOT answer reports
    /// The decoded record or array, as its decoder made it (a `std::shared_ptr` to the record).
    std::any obj;
    std::string j;
    std::string j1;
    std::string j2;
    std::string j3;
    /// The answer's parameter object as the game-server client library gave it.
    std::any rawParams;
    N_Constants::REQUEST::CODE code = N_Constants::REQUEST::CODE::NONE;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Packet, status, em, idx, msg, _msg, ns, j, j1, j2, j3, code)
