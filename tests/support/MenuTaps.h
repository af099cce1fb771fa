#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZBMapLevelList.h"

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

// The main menu's Map tab, or null when no menu is up.
inline ZBMapLevelList* MapList() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    return menu ? dynamic_cast<ZBMapLevelList*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map)) : nullptr;
}

}  // namespace zbtest::menu
