#pragma once
// Runs our code and its baseline beside each other in one benchmark: batches of each, taken in
// turn, so both see the same machine load. Reports the median time of one call of each
// ("ours_ns", "baseline_ns") and their ratio ("ratio", ours over baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

template <class Ours, class Baseline>
void CompareBeside(benchmark::State& state, int batch, Ours&& ours, Baseline&& baseline) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> oursNs, baselineNs;
    auto timeBatch = [batch](auto& fn) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) fn();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / batch;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        // Alternate which goes first, so neither always runs on warm caches.
        if (oursFirst) {
            oursNs.push_back(timeBatch(ours));
            baselineNs.push_back(timeBatch(baseline));
        } else {
            baselineNs.push_back(timeBatch(baseline));
            oursNs.push_back(timeBatch(ours));
        }
        oursFirst = !oursFirst;
    }
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double o = median(oursNs);
    const double b = median(baselineNs);
    state.counters["ours_ns"] = o;
    state.counters["baseline_ns"] = b;
    state.counters["ratio"] = b > 0.0 ? o / b : 0.0;
}

} // namespace bench
