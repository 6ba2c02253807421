#pragma once
// Turns the set of touching collider pairs of each physics step into enter, stay and exit events
// in a fixed order. Colliders are named by the world's registration numbers, never by pointer.
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

namespace engine::detail {

/// Two colliders by registration number, lower first.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};
inline PairKey MakePairKey(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

enum class ContactPhase : std::uint8_t { ENTER, STAY, EXIT };

struct ContactEvent {
    PairKey key;
    ContactPhase phase = ContactPhase::ENTER;
    bool trigger = false;
};

class ContactTracker {
public:
    /// The pair touches in the step being collected (repeats are fine).
    void Touch(PairKey key, bool trigger);
    /// A collider left the world: its pairs end with an exit at the next EndStep.
    void Forget(std::uint64_t seq);
    /// Events of the step against the one before, ordered by pair; for one pair an exit comes
    /// before an enter (a pair that turned from trigger to solid or back).
    std::vector<ContactEvent> EndStep();
    /// Whether the pair touched in the last finished step.
    bool IsTouching(PairKey key) const { return previous.count(key) != 0; }
    std::size_t PairCount() const { return previous.size(); }

private:
    std::map<PairKey, bool> previous;   // pair -> trigger
    std::map<PairKey, bool> current;
    std::vector<ContactEvent> ended;
};

} // namespace engine::detail
