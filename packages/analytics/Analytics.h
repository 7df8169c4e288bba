#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/json/JsonValue.h"
#include "packages/analytics/EventParameters.h"
#include "packages/analytics/Modules/IEventsTracker.h"
#include "packages/analytics/Modules/INotificationsTracker.h"
#include "packages/analytics/Modules/IProductViewTracker.h"
#include "packages/analytics/Modules/IPurchaseTracker.h"
#include "packages/analytics/Modules/IScreensTracker.h"
#include "packages/analytics/Modules/IUserIdTracker.h"
#include "packages/analytics/Modules/IUserPropsTracker.h"

namespace game::Analytics {

// The analytics hub: modules register once and receive every event, user id and user property, in
// registration order (a module registered twice receives everything twice). Nothing is queued: what is
// sent before a module registers never reaches it. A module that fails stops the delivery to the
// modules after it, and the error reaches the caller. Main thread only.
class Analytics {
public:
    // Starts the session bookkeeping (Utils::Session); Utils::Storage must have a store.
    static void Initialize();

    // Adds the module to the list of every module interface it implements.
    template <class M>
    static void RegisterAnalyticsModule(const std::shared_ptr<M>& module) {
        if constexpr (std::is_base_of_v<Modules::IUserIdTracker, M>) {
            AddUserIdTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::IUserPropsTracker, M>) {
            AddUserPropsTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::IScreensTracker, M>) {
            AddScreensTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::IEventsTracker, M>) {
            AddEventsTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::INotificationsTracker, M>) {
            AddNotificationsTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::IPurchaseTracker, M>) {
            AddPurchaseTracker(module);
        }
        if constexpr (std::is_base_of_v<Modules::IProductViewTracker, M>) {
            AddProductViewTracker(module);
        }
    }

    static void SetUserId(const std::string& userId);
    static void SetUserProperty(const std::string& name, const engine::JsonValue& value);
    // One SetUserProperty per entry, in the table's order.
    static void SetUserPropertiesBulk(const EventParameters& userProps);

    // Sets "session_number" and "retention_day" (decimal texts) in the parameters, made when absent, and
    // hands the event to every events tracker.
    static void TrackEvent(const std::string& category, const std::string& action,
                           std::optional<EventParameters> parameters = std::nullopt,
                           const std::optional<EventParameters>& options = std::nullopt);
    // The same on the caller's table, which keeps the two members afterwards.
    static void TrackEvent(const std::string& category, const std::string& action,
                           EventParameters& parameters,
                           const std::optional<EventParameters>& options = std::nullopt);

    // How many modules of each kind are registered: user id, user properties, screens, events,
    // notifications, purchases, product views.
    struct Counts {
        std::size_t UserIdTrackers, UserPropsTrackers, ScreensTrackers, EventsTrackers, NotificationsTrackers,
            PurchaseTrackers, ProductViewTrackers;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    static Counts RegisteredCounts();

    // Writes into the preferences store, now, what the services SDK would write a moment later (its
    // debounced saves: the event queue, user properties, experiment assignments). The app calls it on
    // focus loss and on quit, after the last events are tracked and before it saves the store.
    static void FlushPendingSaves();

    // Forgets every module and the session (the end of the app's analytics service, and tests).
    static void Reset();

private:
    static void AddUserIdTracker(std::shared_ptr<Modules::IUserIdTracker> tracker);
    static void AddUserPropsTracker(std::shared_ptr<Modules::IUserPropsTracker> tracker);
    static void AddScreensTracker(std::shared_ptr<Modules::IScreensTracker> tracker);
    static void AddEventsTracker(std::shared_ptr<Modules::IEventsTracker> tracker);
    static void AddNotificationsTracker(std::shared_ptr<Modules::INotificationsTracker> tracker);
    static void AddPurchaseTracker(std::shared_ptr<Modules::IPurchaseTracker> tracker);
    static void AddProductViewTracker(std::shared_ptr<Modules::IProductViewTracker> tracker);
};

}  // namespace game::Analytics
