/*
 * Keeps one process-wide list of modules per tracker interface and passes each call on to the
 * matching list. Modules have to be registered before Initialize if they are to see the session's
 * opening events, which are sent through this same facade. Each event is first stamped with values
 * from Utils::Session, and Reset empties the lists and the session together.
 */
#include "packages/analytics/Analytics.h"

#include <vector>

#include "packages/analytics/Utils/Session.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"

namespace game::Analytics {

namespace {

struct Lists {
    // The shared pointers keep a module alive until Reset, and one module may stand in several
    // lists.
    std::vector<std::shared_ptr<Modules::IUserIdTracker>> UserIdTrackers;
    std::vector<std::shared_ptr<Modules::IUserPropsTracker>> UserPropsTrackers;
    std::vector<std::shared_ptr<Modules::IScreensTracker>> ScreensTrackers;
    std::vector<std::shared_ptr<Modules::IEventsTracker>> EventsTrackers;
    std::vector<std::shared_ptr<Modules::INotificationsTracker>> NotificationsTrackers;
    std::vector<std::shared_ptr<Modules::IPurchaseTracker>> PurchaseTrackers;
    std::vector<std::shared_ptr<Modules::IProductViewTracker>> ProductViewTrackers;
};

Lists& Registry() {
    // Built on the first call, so registering does not depend on the order in which static objects
    // are initialized.
    static Lists lists;
    return lists;
}

}  // namespace

void Analytics::Initialize() {
    Utils::Session::Initialize();
}

void Analytics::AddUserIdTracker(std::shared_ptr<Modules::IUserIdTracker> tracker) {
    Registry().UserIdTrackers.push_back(std::move(tracker));
}
void Analytics::AddUserPropsTracker(std::shared_ptr<Modules::IUserPropsTracker> tracker) {
    Registry().UserPropsTrackers.push_back(std::move(tracker));
}
void Analytics::AddScreensTracker(std::shared_ptr<Modules::IScreensTracker> tracker) {
    Registry().ScreensTrackers.push_back(std::move(tracker));
}
void Analytics::AddEventsTracker(std::shared_ptr<Modules::IEventsTracker> tracker) {
    Registry().EventsTrackers.push_back(std::move(tracker));
}
void Analytics::AddNotificationsTracker(std::shared_ptr<Modules::INotificationsTracker> tracker) {
    Registry().NotificationsTrackers.push_back(std::move(tracker));
}
void Analytics::AddPurchaseTracker(std::shared_ptr<Modules::IPurchaseTracker> tracker) {
    Registry().PurchaseTrackers.push_back(std::move(tracker));
}
void Analytics::AddProductViewTracker(std::shared_ptr<Modules::IProductViewTracker> tracker) {
    Registry().ProductViewTrackers.push_back(std::move(tracker));
}

void Analytics::SetUserId(const std::string& userId) {
    // Looping over a copy lets a module register another one during the call without invalidating
    // the iterators; the newcomer misses this delivery.
    const auto trackers = Registry().UserIdTrackers;
    for (const auto& tracker : trackers) {
        tracker->SetUserId(userId);
    }
}

void Analytics::SetUserProperty(const std::string& name, const engine::JsonValue& value) {
    const auto trackers = Registry().UserPropsTrackers;
    for (const auto& tracker : trackers) {
        tracker->SetUserProperty(name, value);
    }
}

void Analytics::SetUserPropertiesBulk(const EventParameters& userProps) {
    // With two modules, both get the first property before either gets the second.
    for (const auto& [name, value] : userProps) {
        SetUserProperty(name, value);
    }
}

void Analytics::TrackEvent(const std::string& category, const std::string& action,
                           std::optional<EventParameters> parameters,
                           const std::optional<EventParameters>& options) {
    // The named table is an lvalue, so the call below picks the overload taking a reference
    // instead of calling this one again. The caller's own table stays unchanged.
    EventParameters table = parameters ? std::move(*parameters) : EventParameters{};
    TrackEvent(category, action, table, options);
}

void Analytics::TrackEvent(const std::string& category, const std::string& action,
                           EventParameters& parameters, const std::optional<EventParameters>& options) {
    // A value the caller already stored under either name is overwritten.
    parameters.insert_or_assign("session_number", std::to_string(Utils::Session::GetSessionNumber()));
    parameters.insert_or_assign("retention_day", std::to_string(Utils::Session::GetRetentionDay()));
    // The copy also keeps the modules alive if one of them calls Reset during the delivery.
    const auto trackers = Registry().EventsTrackers;
    for (const auto& tracker : trackers) {
        tracker->TrackEvent(category, action, parameters, options);
    }
}

Analytics::Counts Analytics::RegisteredCounts() {
    const Lists& lists = Registry();
    // Filled by position: the order must match the members of Counts, and as they share one type
    // the compiler would not notice a swap.
    return Counts{lists.UserIdTrackers.size(),        lists.UserPropsTrackers.size(),
                  lists.ScreensTrackers.size(),       lists.EventsTrackers.size(),
                  lists.NotificationsTrackers.size(), lists.PurchaseTrackers.size(),
                  lists.ProductViewTrackers.size()};
}

void Analytics::FlushPendingSaves() {
    // Without a current runtime there is nothing to flush and the call does nothing.
    if (OrbexSdk::Core::OrbexRuntime* runtime = OrbexSdk::Core::OrbexRuntime::TryCurrent()) {
        runtime->FlushPendingSaves();
    }
}

void Analytics::Reset() {
    Registry() = Lists{};
    Utils::Session::Reset();
}

}  // namespace game::Analytics
