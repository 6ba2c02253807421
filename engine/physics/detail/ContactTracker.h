#pragma once
// Turns the set of touching collider pairs of each physics step into enter, stay and exit events
// in a fixed order. Colliders are named by the world's registration numbers, never by pointer.
// Pairs live in sorted vectors whose storage is kept from step to step, so a step allocates
// nothing once the number of touching pairs has settled.
#include <compare>
#include <cstdint>
#include <utility>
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
    /// before an enter (a pair that turned from trigger to solid or back). The list stays valid
    /// until the next EndStep; Touch and Forget leave it alone.
    const std::vector<ContactEvent>& EndStep();
    /// Whether the pair touched in the last finished step.
    bool IsTouching(PairKey key) const;
    /// Whether the pair touched in the last finished step as two solid colliders.
    bool TouchedAsSolid(PairKey key) const;
    std::size_t PairCount() const { return previous.size(); }

private:
    using Pair = std::pair<PairKey, bool>;   // pair -> trigger
    std::vector<Pair> previous;   // sorted by key, one entry a pair
    std::vector<Pair> current;    // in the order touched, repeats included
    std::vector<ContactEvent> ended;
    std::vector<ContactEvent> events;
};

} // namespace engine::detail
