#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/net/IpAddress.h"

namespace engine {

/// Looks a host name up. Called on the look-up thread, one call at a time; it may block.
/// Tests replace the system resolver with one that answers from a table.
class DnsResolver {
public:
    virtual ~DnsResolver() = default;
    /// Every address of `host` in the resolver's order, duplicates removed. False with `error`
    /// set when the name does not resolve or the look-up fails.
    virtual bool Resolve(const std::string& host, std::vector<IpAddress>& addresses, std::string& error) = 0;
};

/// The system's resolver (getaddrinfo, IPv4 and IPv6 answers alike).
std::unique_ptr<DnsResolver> CreateSystemResolver();

/// One look-up in flight or done: done (and its callback called) at a frame's delivery point on
/// the main thread, never earlier than the next frame.
class DnsLookup {
public:
    struct State;
    explicit DnsLookup(std::shared_ptr<State> state);

    const std::string& Host() const;
    bool IsDone() const;
    bool Succeeded() const;
    /// Empty until done and on failure.
    const std::vector<IpAddress>& Addresses() const;
    const std::string& Error() const;
    /// `co_await lookup.Operation()` in a routine.
    const AsyncOperation& Operation() const;

private:
    std::shared_ptr<State> state;
};

/// Host-name look-ups off the main thread. Reached with
/// `Engine::Current()->GetSystem<DnsClient>()`.
class DnsClient final : public EngineSystem {
public:
    DnsClient();
    ~DnsClient() override;
    DnsClient(const DnsClient&) = delete;
    DnsClient& operator=(const DnsClient&) = delete;

    /// Starts a look-up of every address of `host`; `onDone` is called while its owner lives.
    DnsLookup Resolve(std::string host, Action<const DnsLookup&> onDone = {});
    /// Replaces the resolver for look-ups started from now on.
    void SetResolver(std::unique_ptr<DnsResolver> resolver);
    std::size_t InFlight() const;

    void Deliver() override;
    /// Waits (bounded) until every look-up in flight has its answer queued.
    void Settle() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
