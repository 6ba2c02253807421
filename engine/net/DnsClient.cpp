/*
 * Resolves host names on a single worker thread so that the main thread need not wait for the
 * answers. Resolve queues a shared State, the worker asks the resolver stored in it and moves it
 * to the finished list, and Deliver completes it and calls the callback. One mutex guards the
 * queue, the finished list and the counters. The getters read the result fields without a lock,
 * which works because they withhold them until Deliver has marked the operation complete.
 */
#include "engine/net/DnsClient.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

struct DnsLookup::State {
    std::string host;
    std::shared_ptr<DnsResolver> resolver;   // the one in use when the look-up started
    Action<const DnsLookup&> onDone;
    AsyncOperation op;
    // Written on the look-up thread, read on the main thread once delivered.
    bool ok = false;
    std::vector<IpAddress> addresses;
    std::string error;
};

DnsLookup::DnsLookup(std::shared_ptr<State> s) : state(std::move(s)) {}
const std::string& DnsLookup::Host() const { return state->host; }
bool DnsLookup::IsDone() const { return state->op.IsDone(); }
bool DnsLookup::Succeeded() const { return IsDone() && state->ok; }
// Until delivery the worker may still be writing the vector, so callers get a static empty one. A
// reference taken before completion stays on that one and must be fetched again afterwards.
const std::vector<IpAddress>& DnsLookup::Addresses() const {
    static const std::vector<IpAddress> NONE;
    return IsDone() ? state->addresses : NONE;
}
const std::string& DnsLookup::Error() const {
    static const std::string NONE;
    return IsDone() ? state->error : NONE;
}
const AsyncOperation& DnsLookup::Operation() const { return state->op; }

namespace {

constexpr std::size_t MAX_HOST_LENGTH = 253;

// A cheap filter ahead of the resolver, not a full syntax check: ':' and '%' let IPv6 literals
// with a scope pass, while a space or a slash is refused. A name of 253 characters passes, one of
// 254 does not.
bool IsPlausibleHost(const std::string& host) {
    if (host.empty() || host.size() > MAX_HOST_LENGTH) return false;
    return std::all_of(host.begin(), host.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '%';
    });
}

class SystemResolver final : public DnsResolver {
public:
    bool Resolve(const std::string& host, std::vector<IpAddress>& addresses, std::string& error) override {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;   // one entry per address instead of one per socket type
        addrinfo* result = nullptr;
        const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &result);
        if (rc != 0) {
            error = gai_strerror(rc);
            return false;
        }
        for (addrinfo* ai = result; ai; ai = ai->ai_next) {
            IpAddress a;
            if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
                const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
                a.family = AddressFamily::IPV4;
                std::memcpy(a.bytes.data(), &sin->sin_addr, 4);
            } else if (ai->ai_family == AF_INET6 && ai->ai_addrlen >= sizeof(sockaddr_in6)) {
                const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(ai->ai_addr);
                a.family = AddressFamily::IPV6;
                std::memcpy(a.bytes.data(), &sin6->sin6_addr, 16);
                a.scopeId = sin6->sin6_scope_id;
            } else {
                continue;
            }
            if (std::find(addresses.begin(), addresses.end(), a) == addresses.end()) addresses.push_back(a);
        }
        freeaddrinfo(result);
        if (addresses.empty()) {
            error = "no address";
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<DnsResolver> CreateSystemResolver() { return std::make_unique<SystemResolver>(); }

struct DnsClient::Impl {
    std::shared_ptr<DnsResolver> resolver = CreateSystemResolver();
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<DnsLookup::State>> queue;
    std::vector<std::shared_ptr<DnsLookup::State>> finished;
    std::size_t pending = 0;    // queued or being resolved
    std::size_t inFlight = 0;   // not yet delivered
    bool stopping = false;
    std::thread worker;

    void Loop() {
        for (;;) {
            std::shared_ptr<DnsLookup::State> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                // Checked before the queue is used, so look-ups still waiting at shutdown are
                // dropped instead of resolved.
                if (stopping) return;
                job = queue.front();
                queue.pop_front();
            }
            std::vector<IpAddress> addresses;
            std::string error;
            // Runs without the lock, since it may block for long; Resolve, Deliver and InFlight
            // stay usable meanwhile.
            const bool ok = job->resolver->Resolve(job->host, addresses, error);
            {
                std::lock_guard lock(mutex);
                // Must be read before the next line moves the vector away. A resolver that returns
                // true with an empty list counts as failed, with the text "no address" unless it
                // set one of its own.
                job->ok = ok && !addresses.empty();
                job->addresses = ok ? std::move(addresses) : std::vector<IpAddress>{};
                job->error = job->ok ? std::string() : (error.empty() ? std::string("no address") : error);
                finished.push_back(job);
                --pending;
            }
            idle.notify_all();
        }
    }
};

DnsClient::DnsClient() : impl(std::make_unique<Impl>()) {
    impl->worker = std::thread([this] { impl->Loop(); });
}

DnsClient::~DnsClient() {
    {
        // The flag is set under the lock so the worker cannot miss it between testing its wait
        // condition and going to sleep.
        std::lock_guard lock(impl->mutex);
        impl->stopping = true;
    }
    impl->wake.notify_all();
    // A look-up blocked in the resolver finishes first; getaddrinfo has its own time-outs.
    impl->worker.join();
}

DnsLookup DnsClient::Resolve(std::string host, Action<const DnsLookup&> onDone) {
    auto s = std::make_shared<DnsLookup::State>();
    s->host = std::move(host);
    s->onDone = onDone;
    {
        std::lock_guard lock(impl->mutex);
        s->resolver = impl->resolver;
        ++impl->inFlight;
        // Refused names skip the queue and pending, so Settle does not wait for them, but they
        // count in inFlight because Deliver subtracts every finished entry.
        if (!IsPlausibleHost(s->host)) {
            s->error = "not a host name";
            impl->finished.push_back(s);
            return DnsLookup(s);
        }
        ++impl->pending;
        impl->queue.push_back(s);
    }
    impl->wake.notify_one();
    return DnsLookup(s);
}

void DnsClient::SetResolver(std::unique_ptr<DnsResolver> resolver) {
    std::lock_guard lock(impl->mutex);
    // A look-up already started holds its own share of the old resolver, which therefore lives
    // until the last of those is gone. Null restores the system resolver.
    impl->resolver = resolver ? std::shared_ptr<DnsResolver>(std::move(resolver)) : CreateSystemResolver();
}

std::size_t DnsClient::InFlight() const {
    std::lock_guard lock(impl->mutex);
    return impl->inFlight;
}

void DnsClient::Deliver() {
    std::vector<std::shared_ptr<DnsLookup::State>> done;
    {
        std::lock_guard lock(impl->mutex);
        done.swap(impl->finished);
        impl->inFlight -= done.size();
    }
    // The lock is released by now, so a callback may start another look-up without deadlock.
    // Complete comes first so that the callback can read the answer.
    for (const auto& s : done) {
        if (!s->ok) LogWarning("dns: " + s->host + " did not resolve: " + s->error);
        s->op.Complete();
        s->onDone(DnsLookup(s));
    }
}

void DnsClient::Settle() {
    std::unique_lock lock(impl->mutex);
    // After ten seconds it returns even with look-ups pending; their answers are left for a later
    // delivery.
    impl->idle.wait_for(lock, std::chrono::seconds(10), [&] { return impl->pending == 0; });
}

} // namespace engine
