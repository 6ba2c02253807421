#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

namespace engine::detail {

void ContactTracker::Touch(PairKey key, bool trigger) {
    auto [it, inserted] = current.emplace(key, trigger);
    // One pair is a trigger pair when any of its contacts involves a trigger.
    if (!inserted) it->second = it->second || trigger;
}

void ContactTracker::Forget(std::uint64_t seq) {
    for (auto it = previous.begin(); it != previous.end();) {
        if (it->first.low == seq || it->first.high == seq) {
            ended.push_back({it->first, ContactPhase::EXIT, it->second});
            it = previous.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(current, [&](const auto& entry) { return entry.first.low == seq || entry.first.high == seq; });
}

std::vector<ContactEvent> ContactTracker::EndStep() {
    std::vector<ContactEvent> events = std::move(ended);
    ended.clear();
    for (const auto& [key, trigger] : current) {
        auto it = previous.find(key);
        if (it == previous.end()) {
            events.push_back({key, ContactPhase::ENTER, trigger});
        } else if (it->second != trigger) {
            events.push_back({key, ContactPhase::EXIT, it->second});
            events.push_back({key, ContactPhase::ENTER, trigger});
        } else {
            events.push_back({key, ContactPhase::STAY, trigger});
        }
    }
    for (const auto& [key, trigger] : previous) {
        if (!current.count(key)) events.push_back({key, ContactPhase::EXIT, trigger});
    }
    auto rank = [](ContactPhase p) { return p == ContactPhase::EXIT ? 0 : p == ContactPhase::ENTER ? 1 : 2; };
    std::stable_sort(events.begin(), events.end(), [&](const ContactEvent& a, const ContactEvent& b) {
        if (a.key != b.key) return a.key < b.key;
        return rank(a.phase) < rank(b.phase);
    });
    previous = std::move(current);
    current.clear();
    return events;
}

} // namespace engine::detail
