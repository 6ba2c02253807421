#pragma once
#include <string>

namespace engine::realtime {

/// Where and how a `RealtimeClient` connects.
struct ConfigData {
    std::string host;          // the address to dial: IPv4 or IPv6 text, no names
    int port = 9933;
    std::string zone;          // sent in the handshake and used by logins that name no zone
    bool useTls = false;
    /// With TLS: the name the server's certificate must carry (the server list's host name);
    /// empty: the certificate must carry `host` as an IP entry. Certificates are always checked.
    std::string tlsHostName;
    /// With TLS: certificates trusted besides the system's, as a PEM file or PEM text.
    std::string caFile;
    std::string caPem;
    /// Logs each message kind and command at debug level (never parameters).
    bool debug = false;
};

} // namespace engine::realtime
