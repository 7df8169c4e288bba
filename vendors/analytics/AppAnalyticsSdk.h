#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "vendors/analytics/AnalyticsSimulationSettings.h"
#include "vendors/analytics/Parameter.h"

namespace vendors::analytics {

// The app-analytics SDK, simulated. One is current at a time (constructing one makes it current;
// destroying it restores the previous one). The app-instance id is kept in "analytics-simulation.json"
// in the data folder; every user id, user property and event is appended to "analytics-events.jsonl"
// there, one JSON object per line. Tasks still waiting when it is destroyed end as cancelled.
class AppAnalyticsSdk {
public:
    // dataFolder: empty uses the application's persistent data path.
    explicit AppAnalyticsSdk(AnalyticsSimulationSettings settings = {}, std::string dataFolder = {});
    ~AppAnalyticsSdk();
    AppAnalyticsSdk(const AppAnalyticsSdk&) = delete;
    AppAnalyticsSdk& operator=(const AppAnalyticsSdk&) = delete;

    static AppAnalyticsSdk* Current();
    AnalyticsSimulationSettings& Settings();

    // Answers the settings' status after the answer delay (within the call when it is 0).
    engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // Creates the default app, which starts fetching its instance id (it takes the answer delay); events
    // before it are dropped with a warning.
    void CreateDefaultApp();
    bool HasDefaultApp() const;

    // Answers once the default app's fetch has ended (at once when it has). Fails with AnalyticsError when
    // the settings say so, or, after the answer delay, before the default app exists.
    engine::Task<std::string> GetAppInstanceIdAsync();

    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});

    std::string EventsFilePath() const;

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
    AppAnalyticsSdk* _previous = nullptr;
};

}  // namespace vendors::analytics
