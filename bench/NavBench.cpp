// Cost of moving 100 navigation agents on a baked mesh (a 40 x 40 floor with walls and pillars),
// one frame of 1/60 s. Agents that arrive get a new seeded destination. Run from a release build:
// build/release/bench/NavBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/StandardSystems.h"

namespace {

using namespace engine;

// Builds a floor with obstacles out of box colliders, bakes a navigation mesh, and times 100
// agents walking on it. The blocks have to stand before `NavMesh::Build`, and the agents are added
// once the mesh exists. Start points and destinations come from the engine's one random generator,
// through `Somewhere`.
void Block(glm::vec3 at, glm::vec3 size) {
    Ref<GameObject> go = GameObject::Create("Block");
    go->GetTransform().localPosition = at;
    go->AddComponent<BoxCollider>()->size = size;
}

// The floor reaches 20 units each way, so 18 keeps points 2 units from its edge. Braces evaluate
// left to right, so x is drawn before z.
glm::vec3 Somewhere(Random& random) { return {random.Range(-18.0f, 18.0f), 0.0f, random.Range(-18.0f, 18.0f)}; }

void BM_HundredAgentsMoving(benchmark::State& state) {
    EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "vexmar-bench").string();
    options.seed = 1;
    options.echoLevel = LogLevel::ERROR;
    options.frameClock = std::make_unique<ManualFrameClock>();
    Engine engine(std::move(options), InstallStandardSystems);
    // Centred at -0.5 and 1 high, so the floor's top lies at y = 0, the height `Somewhere`
    // returns.
    Block({0, -0.5f, 0}, {40, 1, 40});
    for (int i = -2; i <= 2; ++i) {
        // Walls are 4 wide at a spacing of 7, which leaves gaps of 3: the one at x = 0 ends at 2
        // and the next begins at 5.
        Block({float(i) * 7.0f, 1, 4}, {4, 2, 0.5f});
        Block({float(i) * 7.0f + 3.0f, 1, -6}, {1, 2, 1});
    }
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    if (!NavMesh::Build(settings)) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    Random& random = engine.GetRandom();
    std::vector<Ref<NavMeshAgent>> agents;
    for (int i = 0; i < 100; ++i) {
        Ref<GameObject> go = GameObject::Create("Agent" + std::to_string(i));
        go->GetTransform().localPosition = Somewhere(random);
        Ref<NavMeshAgent> agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        agent->SetDestination(Somewhere(random));
        agents.push_back(agent);
    }
    NavigationSystem& nav = *engine.GetSystem<NavigationSystem>();
    for (auto _ : state) {
        for (const Ref<NavMeshAgent>& agent : agents) {
            // A pending path is ruled out first, so its distance isn't taken for an arrival. New
            // destinations are set inside the timed loop and count towards the cost.
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) agent->SetDestination(Somewhere(random));
        }
        nav.Update(1.0f / 60.0f);
    }
    int onMesh = 0;
    for (const Ref<NavMeshAgent>& agent : agents) onMesh += agent->IsOnNavMesh() ? 1 : 0;
    // A value of 100 means that all the agents were on the mesh at the end.
    state.counters["agents on mesh"] = onMesh;
}

BENCHMARK(BM_HundredAgentsMoving)->Unit(benchmark::kMicrosecond);

} // namespace
