#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {

enum class ProgressionStatus : std::uint8_t { START, COMPLETE, FAIL };
const char* ProgressionStatusName(ProgressionStatus status);   // "Start", "Complete", "Fail"

/// One analytics service behind `Analytics`.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Initialize() {}
    /// A named event with one parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameter, const ServiceValue& value) = 0;
    /// A design event with a number.
    virtual void DesignEvent(const std::string& name, double value) = 0;
    /// Start, completion or failure of a progression (a stage); `score` for completion and failure.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& name, std::optional<int> score) = 0;
};

/// The analytics front: every event goes to every sink, in the order they were added.
class Analytics {
public:
    void AddSink(std::unique_ptr<AnalyticsSink> sink);
    void ClearSinks() { sinks.clear(); }
    std::size_t SinkCount() const { return sinks.size(); }

    void Initialize();
    void LogEvent(const std::string& name, const std::string& parameter, const ServiceValue& value);
    void DesignEvent(const std::string& name, double value);
    void ProgressionEvent(ProgressionStatus status, const std::string& name, std::optional<int> score = std::nullopt);
    /// Checks that the analytics services can run; `onChecked(status)` gets 0 when they can, at a
    /// later delivery point.
    void CheckDependencies(Action<int> onChecked);

private:
    std::vector<std::unique_ptr<AnalyticsSink>> sinks;
};

/// The desktop's sink: records each event under its own service name and logs the event names.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    RecordingAnalyticsSink(std::string name, ServiceCallLog& calls) : name(std::move(name)), calls(calls) {}
    void Initialize() override;
    void LogEvent(const std::string& event, const std::string& parameter, const ServiceValue& value) override;
    void DesignEvent(const std::string& event, double value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& event, std::optional<int> score) override;

private:
    std::string name;
    ServiceCallLog& calls;
};

} // namespace engine
