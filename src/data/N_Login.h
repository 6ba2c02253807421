#pragma once
#include <string>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

namespace server {

/// The login identity: sent under "j" with the login request and with the account-binding
/// activity. Field names are the JSON keys; strings that are not set stay empty.
struct N_Login : P_Inspector {
    std::string u;       // the account's unique id, also the login user name
    std::string t;       // the account's token
    std::string did;     // device id
    std::string dna;     // device name
    std::string dos;     // operating-system text
    std::string gcmid;   // push-notification id, when one is stored
    int v = 0;           // client protocol version
    std::string f;       // the platform plug-in's login footer

    const std::string& uniqueId() const { return u; }
    void uniqueId(std::string value) { u = std::move(value); }
    const std::string& token() const { return t; }
    void token(std::string value) { t = std::move(value); }
    void deviceId(std::string value) { did = std::move(value); }
    void deviceName(std::string value) { dna = std::move(value); }
    void deviceOS(std::string value) { dos = std::move(value); }
    void GCM_ID(std::string value) { gcmid = std::move(value); }
    void VERSION(int value) { v = value; }
    void FOOTER(std::string value) { f = std::move(value); }

    /// The record's JSON text as it goes on the wire (token included): only for requests.
    std::string ToWireJson() const;
    /// For logs: the JSON text with the unique id, the token and the device id left out.
    P_INSPECTOR_DECLARE()
};

} // namespace server

namespace server {
ENGINE_FIELDS(N_Login, u, t, did, dna, dos, gcmid, v, f)
}
using server::N_Login;
