#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/ZBSceneManager.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiQuery.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZBMap3DController.h"

// Driving the menus as a player does: a tap fed through the input script, frames run until
// something shows, and where an element sits on the screen.
namespace zbtest::menu {

inline void Tap(engine::Vector2 at) {
    engine::InputScript script;
    std::string error;
    const std::string text = "0 press " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n0.04 release " +
                             std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    ASSERT_TRUE(script.Parse(text, "tap", error)) << error;
    engine::Application::SetInputScript(std::move(script));
}

template <class Done>
bool RunUntil(Done done, float frameTime, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) engine::Application::RunFrame(frameTime);
    return done();
}

inline engine::Vector2 CentreOf(const engine::GameObject* element) {
    const engine::Rect r = engine::ui::UiQuery::ScreenRectOf(element);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The main menu's Map tab, the world map, or null when no menu is up.
inline ZBMap3DController* Map() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    return menu ? dynamic_cast<ZBMap3DController*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map)) : nullptr;
}

// The game's start-up has ended on the opened main menu: its scene is the active one, and the
// fade, which takes the taps until it has gone, is over.
inline bool Opened() {
    const ZBUiMenuController* m = ZBUiMenuController::Instance.Get();
    const ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    return m && m->initialized && !ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()) &&
           engine::SceneManager::ActiveScenePath() == ZBSceneManager::SCENE_ID_MAINMENU && (!fade || fade->amount <= 0.0f);
}

// The same, with the world map opened on the Map tab.
inline bool MapOpened() { return Opened() && Map() && Map()->isFullyOpen; }

// The level's button on the map (a failure when there is none).
inline ZBMap3DLevel* Button(const std::string& levelId) {
    ZBMap3DLevel* button = Map() ? Map()->GetLevelButtonById(levelId) : nullptr;
    EXPECT_NE(button, nullptr) << levelId;
    return button;
}

// Where the level's button shows on the screen, in pixels.
inline engine::Vector2 PointOf(const std::string& levelId) {
    const ZBMap3DLevel* button = Button(levelId);
    if (!button) return {};
    const engine::Vector3 at = Map()->ScreenPointOf(*button);
    return {at.x, at.y};
}

}  // namespace zbtest::menu
