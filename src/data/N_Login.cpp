/*
 * Prints the login record in full for requests and masked for logs.
 */
#include "data/N_Login.h"

#include "engine/io/JsonRecord.h"

namespace server {

std::string N_Login::ToWireJson() const { return engine::ToJson(*this); }

std::string N_Login::ToString() const {
    // Masks a copy, so this record keeps its real values for ToWireJson; an empty field stays
    // empty and so shows as not set.
    N_Login shown = *this;
    for (std::string* secret : {&shown.u, &shown.t, &shown.did})
        if (!secret->empty()) *secret = "***";
    return engine::ToJson(shown);
}

} // namespace server
