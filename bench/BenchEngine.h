#pragma once
// A headless engine for benchmarks: a hand-driven frame clock, a fixed seed, quiet logs.
#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/runtime/StandardSystems.h"

namespace bench {

inline std::unique_ptr<engine::Engine> MakeEngine(engine::ManualFrameClock*& clock) {
    engine::EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "vexmar-bench").string();
    options.seed = 1;
    options.echoLevel = engine::LogLevel::ERROR;
    auto c = std::make_unique<engine::ManualFrameClock>();
    clock = c.get();
    options.frameClock = std::move(c);
    return std::make_unique<engine::Engine>(std::move(options), engine::InstallStandardSystems);
}

} // namespace bench
