// The sea's mirror on the real menu: on only from the third quality level, set again when the
// settings change the level while the map shows, rendered after the map camera moves, and
// switched by the debug hub.
#include <gtest/gtest.h>

#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/effects/PlanarReflection.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"
#if ZB_DEBUG_TOOLS
#include "menus/ZBUIButton.h"
#include "menus/debug/ZBUIDebugMenu.h"
#endif

namespace zbtest {
namespace {

// Boots the app from the startup scene until the map is open, then keeps plain pointers to the
// live map and its mirror. They are meant for use only between SetUp and TearDown.
class MapReflection : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(1'800'000'000'000, 0);
        engine::QualitySettings::SetNames({"Low", "Medium", "High"});
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        // The pointers below are read from the opened map, so this wait comes first; a fatal
        // failure here also keeps the test body from running.
        ASSERT_TRUE(RunUntil(menu::MapOpened));
        map = menu::Map();
        mirror = map->planarReflection.Get();
        ASSERT_NE(mirror, nullptr);
        ASSERT_NE(mirror->rendererFloor.Get(), nullptr);
    }
    void TearDown() override {
        AccountsFixture::TearDown();
        // Quality settings and the clock are shared by the whole process, so they are put back for
        // whichever test runs next.
        engine::QualitySettings::Reset();
        ZBTime::UseDeviceClock();
    }
    void Settle(int frames) {
        // The condition never holds, so RunUntil spends the whole frame budget; its result says
        // nothing here and is dropped.
        RunUntil([] { return false; }, frames);
    }
    // Looks at the texture set on the floor's renderer, a separate question from whether the
    // mirror is being rendered.
    bool SeaShowsMirror() const {
        engine::MaterialPropertyBlock block;
        mirror->rendererFloor->GetPropertyBlock(block);
        return block.properties.GetTexture("_ReflectionTexture") != nullptr;
    }
    // The map camera moves a little along the chain; true when the mirror was rendered after it.
    bool MoveRendersMirror() {
        engine::Transform* rig = map->dragCamera->containerTransform.Get();
        // Only growth of the counter matters, so one render or several within the two frames both
        // count as following the camera.
        const int before = mirror->renders;
        rig->SetLocalPosition(rig->localPosition() + engine::Vector3(0.0f, 0.0f, 1.0f));
        Settle(2);
        return mirror->renders > before;
    }

    ZBMap3DController* map = nullptr;
    PlanarReflection* mirror = nullptr;
};

TEST_F(MapReflection, TheSeaMirrorsTheIslandsFromTheThirdQualityLevelAndFollowsTheCamera) {
    // The order covers each kind of change: on to off (2, 0), off staying off (0, 1), off to on
    // (1, 2) and off again (2, 0).
    for (const int level : {2, 0, 1, 2, 0}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        engine::QualitySettings::SetQualityLevel(level);
        Settle(2);
        const bool on = level >= 2;
        EXPECT_EQ(map->isUsingPlanarReflection, on);
        EXPECT_EQ(mirror->enabled(), on);
        EXPECT_EQ(MoveRendersMirror(), on);
        EXPECT_EQ(SeaShowsMirror(), on);
        // A camera at rest renders nothing more.
        const int still = mirror->renders;
        Settle(3);
        EXPECT_EQ(mirror->renders, still);
    }
}

#if ZB_DEBUG_TOOLS
TEST_F(MapReflection, TheDebugHubSwitchesTheMirrorOffAndOn) {
    engine::QualitySettings::SetQualityLevel(2);
    Settle(2);
    ASSERT_TRUE(map->isUsingPlanarReflection);
    ZBUIDebugMenu* hub = ZBUIDebugMenu::ActivateMenu(ZBAppContext::Current());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->buttonToggleReflection);
    Settle(1);
    // False comes first because level 2 has just turned the mirror on; the second press must bring
    // it back.
    for (const bool expected : {false, true}) {
        hub->buttonToggleReflection->OnClick();
        Settle(1);
        EXPECT_EQ(map->isUsingPlanarReflection, expected);
        EXPECT_EQ(MoveRendersMirror(), expected);
        EXPECT_EQ(SeaShowsMirror(), expected);
    }
    hub->Deactivate();
}
#endif

}  // namespace
}  // namespace zbtest
