#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/DnsClient.h"

namespace engine::testing {

/// A resolver that answers from a table, for tests of code that looks names up (NAT64 address
/// choice and the like). Names without an entry fail as unknown. Safe to change while the engine
/// runs: the look-up thread reads the table under a lock.
class ScriptedResolver final : public DnsResolver {
public:
    /// `host` resolves to these addresses (numeric texts, in answer order).
    void Answer(const std::string& host, const std::vector<std::string>& addresses);
    /// `host` fails with `error`.
    void Fail(const std::string& host, const std::string& error);
    /// Names looked up so far, in order.
    std::vector<std::string> Asked() const;

    bool Resolve(const std::string& host, std::vector<IpAddress>& addresses, std::string& error) override;

private:
    struct Entry {
        std::vector<IpAddress> addresses;
        std::string error;
    };
    mutable std::mutex mutex;
    std::map<std::string, Entry> table;
    std::vector<std::string> asked;
};

} // namespace engine::testing
