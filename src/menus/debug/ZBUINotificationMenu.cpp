/*
 * Polls four buttons in Update: three pass a delay in seconds to ZBNotifications, and the last
 * closes the menu and brings back the debug hub for the application given to Activate.
 */
#include "menus/debug/ZBUINotificationMenu.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "menus/ZBUIButton.h"
#include "menus/debug/ZBUIDebugMenu.h"
#include "services/ZBNotifications.h"

ZB_REGISTER_COMPONENT(ZBUINotificationMenu);

ZBUINotificationMenu* ZBUINotificationMenu::Get() {
    // Has to be read before GetInstance, which may fill instance; afterwards a new menu would look
    // like an old one.
    const bool made = instance.Get() != nullptr;
    ZBUINotificationMenu* menu = ZBUtils::GetInstance(instance, ASSET_PATH);
    // Made hidden: the hub asked for it and shows it itself.
    if (menu && !made) menu->gameObject()->SetActive(false);
    return menu;
}

void ZBUINotificationMenu::Activate(ZBAppContext* app) {
    app_ = app;
    // Buttons set up at an earlier showing are left alone.
    for (ZBUIButton* b : {statue30sBtn.Get(), statue60sBtn.Get(), statue5minBtn.Get(), back.Get()})
        if (b && !b->initialized()) b->Init();
    gameObject()->SetActive(true);
}

void ZBUINotificationMenu::Deactivate() {
    // Without an application the menu just hides.
    if (app_) ZBUIDebugMenu::ActivateMenu(*app_);
    gameObject()->SetActive(false);
}

void ZBUINotificationMenu::Update() {
    auto clicked = [](const engine::Ref<ZBUIButton>& b) { return b && b->CheckIfClicked(); };
    if (clicked(statue30sBtn)) ZBNotifications::TrackCompleteStatueUnlockTime(30);
    if (clicked(statue60sBtn)) ZBNotifications::TrackCompleteStatueUnlockTime(60);
    if (clicked(statue5minBtn)) ZBNotifications::TrackCompleteStatueUnlockTime(300);
    if (clicked(back)) Deactivate();
}
