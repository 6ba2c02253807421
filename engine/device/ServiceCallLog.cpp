/*
 * Turns service values into text and keeps the calls in arrival order, which the searches by
 * service and call name rely on.
 */
#include "engine/device/ServiceCallLog.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ServiceValueText(const ServiceValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.17g", d);
            // Shortest text that reads back the same value.
            for (int precision = 1; precision <= 17; ++precision) {
                // Seventeen significant digits are enough to restore a double, so the loop ends
                // early for finite values: 0.5 stops at precision 1 as "0.5", 0.25 at precision 2
                // as "0.25".
                char shorter[32];
                std::snprintf(shorter, sizeof shorter, "%.*g", precision, d);
                if (std::strtod(shorter, nullptr) == d) return shorter;
            }
            // NaN gets here, since it never equals itself at any precision.
            return buffer;
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

void ServiceCallLog::Add(std::string service, std::string call, std::vector<std::string> args) {
    calls.push_back({std::move(service), std::move(call), std::move(args)});
}

std::vector<ServiceCall> ServiceCallLog::CallsTo(std::string_view service) const {
    std::vector<ServiceCall> out;
    for (const ServiceCall& c : calls)
        if (c.service == service) out.push_back(c);
    return out;
}

std::size_t ServiceCallLog::Count(std::string_view service, std::string_view call) const {
    std::size_t n = 0;
    for (const ServiceCall& c : calls) n += (c.service == service && c.call == call) ? 1 : 0;
    return n;
}

// Searches from the newest call back. The pointer leads into the `calls` vector, so a later Add or
// Clear can leave it dangling; use it at once or copy the entry.
const ServiceCall* ServiceCallLog::Last(std::string_view service, std::string_view call) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->service == service && it->call == call) return &*it;
    return nullptr;
}

} // namespace engine
