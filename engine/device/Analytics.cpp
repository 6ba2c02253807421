/*
 * Fans analytics calls out to a list of sinks and provides a sink that writes them down. Each call
 * on Analytics runs through the sinks synchronously, in the order they were added, and does
 * nothing when there are none. RecordingAnalyticsSink turns its arguments into text and adds them
 * to a call log it shares by reference, which must therefore outlive it.
 */
#include "engine/device/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::START: return "Start";
    case ProgressionStatus::COMPLETE: return "Complete";
    case ProgressionStatus::FAIL: return "Fail";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

void Analytics::AddSink(std::unique_ptr<AnalyticsSink> sink) {
    // Dropping null here lets the loops below call every sink unchecked.
    if (sink) sinks.push_back(std::move(sink));
}

void Analytics::Initialize() {
    for (auto& s : sinks) s->Initialize();
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const ServiceValue& value) {
    for (auto& s : sinks) s->LogEvent(name, parameter, value);
}

void Analytics::DesignEvent(const std::string& name, double value) {
    for (auto& s : sinks) s->DesignEvent(name, value);
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& name, std::optional<int> score) {
    for (auto& s : sinks) s->ProgressionEvent(status, name, score);
}

// Needs a current Engine. The callback is captured by copy, so it does not depend on the caller's
// object staying alive.
void Analytics::CheckDependencies(Action<int> onChecked) {
    // The sinks here need nothing installed; the answer still comes later, as it would on a phone.
    Engine::Current()->Post([onChecked] { onChecked(0); });
}

void RecordingAnalyticsSink::Initialize() { calls.Add(name, "Initialize"); }

void RecordingAnalyticsSink::LogEvent(const std::string& event, const std::string& parameter, const ServiceValue& value) {
    calls.Add(name, "LogEvent", {event, parameter, ServiceValueText(value)});
    LogDebug("analytics: " + event);
}

void RecordingAnalyticsSink::DesignEvent(const std::string& event, double value) {
    calls.Add(name, "DesignEvent", {event, ServiceValueText(value)});
    LogDebug("analytics: design event " + event);
}

void RecordingAnalyticsSink::ProgressionEvent(ProgressionStatus status, const std::string& event, std::optional<int> score) {
    // A missing score is recorded as empty text, which keeps it distinct from a score of 0,
    // recorded as "0".
    calls.Add(name, "ProgressionEvent",
              {ProgressionStatusName(status), event, score ? std::to_string(*score) : std::string()});
    LogDebug(std::string("analytics: progression ") + ProgressionStatusName(status) + " " + event);
}

} // namespace engine
