#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A value handed to an outside service (an analytics parameter, an event value).
using ServiceValue = std::variant<bool, std::int64_t, double, std::string>;
/// Named values in the order given.
using ServiceParameters = std::vector<std::pair<std::string, ServiceValue>>;
/// The value as text: "true"/"false", decimal numbers, strings unchanged.
std::string ServiceValueText(const ServiceValue& value);

/// One call that reached an outside service, with its arguments as text.
struct ServiceCall {
    std::string service;
    std::string call;
    std::vector<std::string> args;
    friend bool operator==(const ServiceCall&, const ServiceCall&) = default;
};

/// Every call the desktop implementations of the outside services received, in order, so that
/// tests can check what the game asked of them. Kept in memory only: never written to the log,
/// since arguments may hold keys and identifiers. Main thread only.
class ServiceCallLog {
public:
    void Add(std::string service, std::string call, std::vector<std::string> args = {});
    const std::vector<ServiceCall>& Calls() const { return calls; }
    /// The calls of one service, in order.
    std::vector<ServiceCall> CallsTo(std::string_view service) const;
    std::size_t Count(std::string_view service, std::string_view call) const;
    /// The last call of that name, or null.
    const ServiceCall* Last(std::string_view service, std::string_view call) const;
    void Clear() { calls.clear(); }

private:
    std::vector<ServiceCall> calls;
};

} // namespace engine
