// Built into both builds: a developer's has the debug tools, a player's (ZB_DEBUG_TOOLS off)
// has none of them: no panel, no key that opens one, no hub and its menus, no inspector's send.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "core/ZBCommand.h"
#include "engine/app/Application.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/TypeRegistry.h"
#include "menus/ZBDebugPanel.h"

namespace {

constexpr bool kTools = ZB_DEBUG_TOOLS;

TEST(DebugToolsBuild, TheDeveloperMenusAndTheInspectorsSendAreInADevelopersBuildOnly) {
    for (const char* type : {"ZBUIDebugMenu", "ZBUIDebugSaveState", "ZBUIDebugLoadState", "ZBUIDebugGoToLevel",
                             "ZBUIDebugConfirm", "ZBUIOptimizationPanel", "ZBUINotificationMenu", "ZBEventSystemEditor"})
        EXPECT_EQ(engine::TypeRegistry::IsComponentType(type), kTools) << type;
    // The scenes' inspector stays a known type, so a level loads in either build.
    EXPECT_TRUE(engine::TypeRegistry::IsComponentType("ZBDebugPawn"));
    ZBCommand command;
    std::string error;
    const std::vector<std::string> words = {"debug-send", "0", "1", "2", "3"};
    EXPECT_EQ(ZBCommand::Parse(words, command, error), kTools) << error;
}

TEST(DebugToolsBuild, ThePanelIsMadeAndItsKeyWorksInADevelopersBuildOnly) {
    const std::filesystem::path prefs = std::filesystem::path(testing::TempDir()) / "zb_debugtools_build";
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    engine::Prefs::SetDirectory(prefs.string());
    engine::DebugGui::Reset();
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    EXPECT_EQ(ZBDebugPanel::Of(ZBAppContext::Current()) != nullptr, kTools);
    engine::Application::RunFrame(1.0f / 30.0f);
    engine::Application::SetFrameStartHook([] { engine::Input::KeyDown(engine::KeyCode::F1); });
    engine::Application::RunFrame(1.0f / 30.0f);
    engine::Application::SetFrameStartHook(nullptr);
    EXPECT_EQ(engine::DebugGui::IsOpen(), kTools);
    engine::Application::End();
    engine::Input::Reset();
    engine::DebugGui::Reset();
    engine::Prefs::SetDirectory("");
    std::filesystem::remove_all(prefs);
}

}  // namespace
