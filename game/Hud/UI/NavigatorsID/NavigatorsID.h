#pragma once

namespace game::Core::NavigatorUtils {

// The ids the navigators are bound under, compared as exact texts. As arrays they also name
// bindings: `engine::Id<StackNavigator, NavigatorsID::GameScreensHorizontal>`.
struct NavigatorsID {
    static constexpr char RootScreensVertical[] = "RootVericalStackNavigator";
    // Stack: the load screen of start-up, the rewards and prize screens.
    static constexpr char RootScreensHorizontal[] = "RootHorizontalStackNavigator";
    static constexpr char RootModalsVertical[] = "RootModalVerticalNavigator";
    // Queue: held by the start-up service.
    static constexpr char RootModalsHorizontal[] = "RootModalHorizontalNavigator";
    static constexpr char RootAlertsVertical[] = "AlertVerticalNavigator";
    static constexpr char RootAlertsHorizontal[] = "AlertHorizontalNavigator";
    static constexpr char RootNotificationsVertical[] = "NotificationVerticalNavigator";
    static constexpr char RootNotificationsHorizontal[] = "NotificationHorizontalNavigator";
    static constexpr char OffersVertical[] = "OffersVerticalNavigator";
    // Queue: the offer pop-ups.
    static constexpr char OffersHorizontal[] = "OffersHorizontalNavigator";
    // Stack: the vertical navigator of the gameplay states.
    static constexpr char GameScreensVertical[] = "GameVericalStackNavigator";
    // Stack: the main screen, the header, the currency exchanger and the game screens.
    static constexpr char GameScreensHorizontal[] = "GameHorizontalStackNavigator";
    // Stack: the loading curtain.
    static constexpr char GameHorizontalAlertNavigator[] = "GameHorizontalAlertNavigator";
    // Queue: the location-change and broken-item modals.
    static constexpr char GameHorizontalModalsNavigator[] = "GameHorizontalModalsNavigator";
};

}  // namespace game::Core::NavigatorUtils
