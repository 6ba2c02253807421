/*
 * Compares the pairs touching in this step with those of the last one and reports the difference
 * as events. Touch collects into an unsorted list; EndStep sorts and folds it, merges it with the
 * previous list, then swaps the two so the new pairs become the reference. The queries search that
 * previous list and rely on it staying sorted. Forget takes a leaving collider's pairs out of both
 * lists and queues their exits for the next EndStep.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Looks at the key alone, so the trigger flag in a search probe has no effect.
bool KeyLess(const std::pair<PairKey, bool>& a, const std::pair<PairKey, bool>& b) { return a.first < b.first; }

bool Involves(const PairKey& key, std::uint64_t seq) { return key.low == seq || key.high == seq; }

int Rank(ContactPhase p) { return p == ContactPhase::EXIT ? 0 : p == ContactPhase::ENTER ? 1 : 2; }

} // namespace

void ContactTracker::Touch(PairKey key, bool trigger) {
    // Contact points of one pair come in a row: fold the repeat into the last entry.
    if (!current.empty() && current.back().first == key) {
        current.back().second = current.back().second || trigger;
        return;
    }
    current.emplace_back(key, trigger);
}

void ContactTracker::Forget(std::uint64_t seq) {
    // Queue the exits before erasing, since the entry holds the trigger flag they must carry.
    // Erasing keeps the order, so the previous list stays sorted.
    for (const auto& [key, trigger] : previous)
        if (Involves(key, seq)) ended.push_back({key, ContactPhase::EXIT, trigger});
    std::erase_if(previous, [&](const auto& entry) { return Involves(entry.first, seq); });
    std::erase_if(current, [&](const auto& entry) { return Involves(entry.first, seq); });
}

bool ContactTracker::IsTouching(PairKey key) const {
    return std::binary_search(previous.begin(), previous.end(), Pair{key, false}, KeyLess);
}

bool ContactTracker::TouchedAsSolid(PairKey key) const {
    // Finds the first entry not below the key, which may be a different pair, hence the equality
    // test.
    auto it = std::lower_bound(previous.begin(), previous.end(), Pair{key, false}, KeyLess);
    return it != previous.end() && it->first == key && !it->second;
}

const std::vector<ContactEvent>& ContactTracker::EndStep() {
    // One entry a pair: a pair is a trigger pair when any of its contacts involves a trigger.
    std::sort(current.begin(), current.end(), [](const Pair& a, const Pair& b) {
        // Trigger entries sort first within a pair and unique keeps the first, so (3, 7) solid
        // plus (3, 7) trigger leaves the trigger one.
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& a, const Pair& b) { return a.first == b.first; }),
                  current.end());

    events.clear();
    events.insert(events.end(), ended.begin(), ended.end());
    // Queued exits stand at the front in Forget order, so only then does the merged list need
    // another sort.
    const bool sortAfter = !ended.empty();
    ended.clear();
    // Both lists are sorted by pair: one merge gives the events in pair order.
    auto now = current.begin();
    auto before = previous.begin();
    while (now != current.end() || before != previous.end()) {
        if (before == previous.end() || (now != current.end() && now->first < before->first)) {
            events.push_back({now->first, ContactPhase::ENTER, now->second});
            ++now;
        } else if (now == current.end() || before->first < now->first) {
            events.push_back({before->first, ContactPhase::EXIT, before->second});
            ++before;
        } else {
            // The kind of contact changed, so it is no stay: the exit carries the old flag and the
            // enter the new one.
            if (before->second != now->second) {
                events.push_back({now->first, ContactPhase::EXIT, before->second});
                events.push_back({now->first, ContactPhase::ENTER, now->second});
            } else {
                events.push_back({now->first, ContactPhase::STAY, now->second});
            }
            ++now;
            ++before;
        }
    }
    // A pair forgotten and touched again before this step has a queued exit and a fresh enter; the
    // rank puts the exit first.
    if (sortAfter) {
        std::stable_sort(events.begin(), events.end(), [](const ContactEvent& a, const ContactEvent& b) {
            if (a.key != b.key) return a.key < b.key;
            return Rank(a.phase) < Rank(b.phase);
        });
    }
    // Swapping instead of copying lets both vectors keep their storage for later steps.
    previous.swap(current);
    current.clear();
    return events;
}

} // namespace engine::detail
