#include "arena/ArenaMatchRules.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace arena {

namespace {

// The part of `v` along `onto`; none along a vector of no length.
glm::vec3 Project(glm::vec3 v, glm::vec3 onto) {
    const float squared = glm::dot(onto, onto);
    if (squared < 1e-12f) return glm::vec3(0.0f);
    return onto * (glm::dot(v, onto) / squared);
}

} // namespace

int ArenaMatchRules::SpawnRotationStep(int participants) { return participants > 0 ? 360 / participants : 0; }

bool ArenaMatchRules::IsLowerHalf(int rank, int participants) { return rank >= participants / 2; }

int ArenaMatchRules::HalveBits(int bits) {
    int half = bits / 2;
    // An odd count halves to n.5: keep the even neighbour.
    if (bits % 2 != 0 && half % 2 != 0) half += bits > 0 ? 1 : -1;
    return half;
}

int ArenaMatchRules::StartingXp(int levelXp) { return levelXp < 1 ? XP_FLOOR : levelXp; }

ArenaMatchRules::Payout ArenaMatchRules::EndOfMatch(int bitEarned, int xpGained, int rankPlayer, int participants,
                                                    int xpNeed, int currentXp) {
    Payout payout{bitEarned, xpGained};
    payout.xp = std::min(payout.xp, xpNeed - currentXp);
    if (IsLowerHalf(rankPlayer, participants)) {
        payout.xp -= LOWER_HALF_XP;
        payout.bits = HalveBits(payout.bits);
    }
    if (payout.xp <= 0) payout.xp = XP_FLOOR;
    return payout;
}

glm::vec3 ArenaMatchRules::ClashPush(glm::vec3 normal, glm::vec3 otherVelocity, float factor) {
    // The velocity's part across the normal (its projection on n x (n x v)) and along it.
    const glm::vec3 across = Project(otherVelocity, glm::cross(normal, glm::cross(normal, otherVelocity)));
    const glm::vec3 along = Project(otherVelocity, normal);
    return (across + along) * factor;
}

} // namespace arena
