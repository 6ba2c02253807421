#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Server.h"

/// The server list that the version-control page answers with: one text of ';'-separated
/// fields, the game server's port in field 1, then one region per group of five fields (name,
/// host name, IPv6 address, IPv4 field, status). `X_Client` fetches it and keeps what it reads.
class ServerList {
public:
    /// Longest pause between two fetches of the list after failures, in seconds.
    static constexpr double RETRY_CAP_SECONDS = 30;

    /// The text split at every ';' (no trimming, no escaping; an empty text is one empty field).
    static std::vector<std::string> Split(const std::string& text);
    /// A whole decimal number from 1 to 65535 making up the whole field; 0 for anything else.
    static int ParsePort(std::string_view field);
    /// Reads the list's fields: false when field 1 is not a port (the outputs are then
    /// untouched); otherwise the port and one record per complete group of five fields, whose
    /// IPv4 is `builtInAddress` when the IPv4 field is not empty. Statuses other than "UP" and
    /// "DOWN" read as maintenance.
    static bool Parse(const std::vector<std::string>& fields, const std::string& builtInAddress, int& port,
                      std::vector<B_Server>& records);
    /// The pause before the next fetch after `failures` failed ones in a row: none at first, then
    /// 1 s, doubling up to `RETRY_CAP_SECONDS`.
    static double RetryDelaySeconds(int failures);
    /// The list's address: `urlConfig` (which ends in "v=") with the client version and an "a="
    /// value made from the local time, so that no cache answers an old list.
    static std::string FetchUrl(const std::string& urlConfig, int version, std::int64_t localMillis);
};
