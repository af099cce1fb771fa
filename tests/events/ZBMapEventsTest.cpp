// What the scripted sequences point at and move on the real world map: its level buttons and
// buildings as targets of the tutorial hand, and the map camera's scripted moves.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "core/ZBAppContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "events/ZBActionsCamera.h"
#include "events/ZBActionsFlow.h"
#include "events/ZBDialogLine.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventSequence.h"
#include "profile/ZBEventTargetInfo.h"
#include "events/ZBEventsSystem.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMainMenuInputsController.h"
#include "world_map/ZBMap3DController.h"

namespace zbtest {
namespace map_events_test {

using T = EventTargetTypes;

// Starts the real game from its start-up scene and hands each test the opened map and the island
// the camera is on. Both are plain pointers into the loaded scene, so they hold only while that
// scene stays loaded.
class MapEvents : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        // The clock is pinned before Begin, so start-up already reads a fixed time and the outcome
        // does not depend on when the tests run.
        ZBTime::PinClock(1'800'000'000'000, 0);
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        ASSERT_TRUE(RunUntil(menu::MapOpened));
        map = menu::Map();
        island = map->GetCurrentBiome();
        ASSERT_NE(island, nullptr);
    }
    void TearDown() override {
        // The application is torn down while the clock is still pinned. The device clock is
        // restored afterwards, or later tests in the same process would keep the fixed time.
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }
    void Settle(int frames) {
        // The condition is never true, so this runs the full number of frames; the result of
        // RunUntil is ignored on purpose.
        RunUntil([] { return false; }, frames);
    }
    // Numbers the steps by their place in the list and starts the sequence: {&glide, &wait,
    // &point} get orders 0, 1 and 2. Numbering continues from what the sequence already holds, so
    // callers pass a fresh one. The steps are not copied and must live as long as the sequence
    // runs.
    static void Play(ZBEventSequence& sequence, const std::string& name, std::initializer_list<ZBAction*> steps) {
        sequence.secuenceName = name;
        for (ZBAction* step : steps) {
            step->order = static_cast<int32_t>(sequence.actions.size());
            sequence.actions.emplace_back(step);
        }
        // Comes after the name and the steps are set and before Start, so the id is built from the
        // finished sequence.
        sequence.RebuildAnalyticsId();
        ZBEventsSystem::Of(ZBAppContext::Current())->Start(sequence);
    }

    ZBMap3DController* map = nullptr;
    ZBMap3DBiome* island = nullptr;
};

// A tutorial glides the map camera to a map object, then points the hand or the pointer at it:
// for each map kind the fingertip, or the pointer's middle, lies where a tap on the map takes
// that very object, and stays on it as the camera moves on.
TEST_F(MapEvents, EachMapTargetTakesTheHandAndThePointerWhereATapPressesIt) {
    // The cases below index three levels and the first statue, chest and bonus directly, so an
    // island without them must stop the test here.
    ASSERT_GE(island->mainLevels3DBtns.size(), 3u);
    ASSERT_FALSE(island->statues.empty());
    ASSERT_FALSE(island->chest3DBtns.empty());
    ASSERT_FALSE(island->bonusesInMap.empty());
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ZB3DMapBonus* bridge = island->bonusesInMap[0].Get();
    // The mini-game target is named by its position in the player's progress list, not on the
    // island. The entry is found by comparing bonus data, and -1 means the profile does not list
    // this bonus.
    int32_t bridgeIdx = -1;
    for (size_t i = 0; i < profile->bonus3DInMapProgress.size(); ++i)
        if (profile->bonus3DInMapProgress[i].assignedBonus3DInMap.Get() == bridge->bonusData.Get())
            bridgeIdx = static_cast<int32_t>(i);
    ASSERT_GE(bridgeIdx, 0);
    const auto* inputs = engine::SceneManager::FindObjectOfType<ZBMainMenuInputsController>();
    ASSERT_NE(inputs, nullptr);

    struct Case {
        T kind;
        ZBMap3DItem* item;  // what the hand must touch
        NearObjectTypeInAction glideTo;
        // Fills in the field that this kind of target needs, such as the level or the chest.
        std::function<void(ZBEventTargetInfo&)> name;
    };
    ZBMap3DLevel* first = island->mainLevels3DBtns[0].Get();
    ZBMap3DLevel* second = island->mainLevels3DBtns[1].Get();
    ZBMap3DLevel* third = island->mainLevels3DBtns[2].Get();
    ZB3DMapStatue* statue = island->statues[0].Get();
    ZBMap3DChest* chest = island->chest3DBtns[0].Get();
    // Each row pairs a target with the object type the camera glides to. Indices count from zero:
    // activeLevelIndex 1 must give the second button, mainLevels3DBtns[1]. The lambdas capture
    // locals by reference, so the table must not outlive this test.
    const std::vector<Case> cases = {
        // A new player has only the first level open.
        {T::Map_LastUnlockedLevel, first, NearObjectTypeInAction::Level, [](ZBEventTargetInfo&) {}},
        {T::Map_MainLevel_IndexOnIsland, second, NearObjectTypeInAction::Level,
         [](ZBEventTargetInfo& i) { i.activeLevelIndex = 1; }},
        {T::Map_Level, third, NearObjectTypeInAction::Level,
         [&](ZBEventTargetInfo& i) { i.targetLevel = third->levelData; }},
        {T::Map_Statue, statue, NearObjectTypeInAction::Statue,
         [&](ZBEventTargetInfo& i) { i.targetStatue = statue->statueData; }},
        {T::Map_Chest, chest, NearObjectTypeInAction::Chest,
         [&](ZBEventTargetInfo& i) { i.targetChest = chest->chestData; }},
        {T::Map_miniGameBtn, bridge, NearObjectTypeInAction::Bonus,
         [&](ZBEventTargetInfo& i) { i.miniGameBtnIdx = bridgeIdx; }},
    };
    // The transform that is shifted by hand below, to see whether the tip follows the camera.
    engine::Transform* rig = map->dragCamera->containerTransform.Get();
    ASSERT_NE(rig, nullptr);
    // Two dialog types over six targets make twelve runs, each with its own sequence; the trace
    // names the run that failed.
    for (const DialogTypes type : {DialogTypes::Hand, DialogTypes::Pointer}) {
        for (const Case& c : cases) {
            const bool hand = type == DialogTypes::Hand;
            SCOPED_TRACE(std::string(hand ? "hand on " : "pointer on ") + std::string(EventTargetTypeName(c.kind)));
            ZBActionMoveCameraToPOI glide;
            glide.typeInAction = c.glideTo;
            // Only level buttons carry level data. For a statue, chest or bonus the cast gives
            // null and the field keeps its default.
            if (auto* button = dynamic_cast<ZBMap3DLevel*>(c.item)) glide.levelData = button->levelData;
            glide.statueData = statue->statueData;
            glide.chestData = chest->chestData;
            glide.bonusData = bridge->bonusData;
            ZBActionWait wait;
            wait.waitSeconds = 1.0f;
            ZBDialogLine point;
            point.line.dialogType = type;
            point.line.dontCatchClicks = true;
            point.line.targetInfo.targetType = c.kind;
            c.name(point.line.targetInfo);
            ZBEventSequence sequence;
            Play(sequence, std::string("Map") + std::string(EventTargetTypeName(c.kind)), {&glide, &wait, &point});

            // Filled in by the wait below. tipOf captures it by reference, so it must not be
            // called before an instance has been found.
            ZBDialogPlayer* dialog = nullptr;
            const auto tipOf = [&] { return hand ? dialog->HandScreenPoint() : dialog->PointerScreenPoint(); };
            ASSERT_TRUE(RunUntil([&] {
                dialog = ZBDialogPlayer::Instance();
                // The order matters: the pointer is tested before tipOf dereferences it, and the
                // point is asked for only while a line is playing.
                return dialog && dialog->isPlayingDialog && tipOf().has_value();
            }, 120));
            // The zero nudge checks the tip where the glide left the camera, the second after a
            // shift of 2 along x and 3 along z. The shift is not undone; the next run glides the
            // camera again.
            for (const engine::Vector3 nudge : {engine::Vector3(), engine::Vector3(2.0f, 0.0f, 3.0f)}) {
                rig->SetLocalPosition(rig->localPosition() + nudge);
                // Gives the dialog two frames to place the tip for the new camera position before
                // it is read.
                Settle(2);
                ASSERT_TRUE(tipOf().has_value());
                const engine::Vector2 tip = *tipOf();
                // Uses the map's own picking. The result is null when nothing lies under the tip,
                // which the failure message reports as "nothing".
                const ZBMap3DItem* hit = inputs->ItemAt(tip);
                EXPECT_EQ(hit, c.item) << tip.x << ", " << tip.y << " hits "
                                       << (hit ? hit->gameObject()->name : std::string("nothing"));
            }
            EXPECT_FALSE(sequence.runtimeInfo.isDone);  // the line waits for the player
            // The line would wait for a player who never taps. Sequence and dialog are both ended
            // before the local steps go out of scope, so the next run does not find the old line
            // still playing.
            sequence.Stop();
            dialog->EndedSecuence();
            Settle(1);
        }
    }
}

// A tutorial's shot of the map camera holds the sequence until the camera has reached the
// level it looks at, and the next shot takes it back to its rest position.
TEST_F(MapEvents, AShotOfTheMapCameraHoldsTheSequenceUntilTheCameraArrives) {
    ZBDragCamera* camera = map->dragCamera.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->normalPosition.Get(), nullptr);
    ASSERT_GE(island->mainLevels3DBtns.size(), 3u);
    ZBMap3DLevel* far = island->mainLevels3DBtns[2].Get();
    const engine::Vector3 offset(0.0f, 0.0f, -20.0f);  // back along the camera's view
    ZBActionDoCameraTween shot;
    shot.tweenType = ZBActionCamRotationTypes::CinematicCamStart;
    // Keeps the shot as the current step until arrival; the checks on actionIdx below depend on
    // it.
    shot.waitForCinematicCamToArriveTarget = true;
    shot.cinematicCamConfig.targetType = TweenTargetTypes::CustomTarget;
    shot.cinematicCamConfig.customTarget.targetType = T::Map_Level;
    shot.cinematicCamConfig.customTarget.targetLevel = far->levelData;
    shot.cinematicCamConfig.targetPos = offset;
    shot.cinematicCamConfig.inTime = 1.0f;
    shot.cinematicCamConfig.useCurves = true;
    // The shot is expected to stay where it arrives: the camera is still OnCinematic afterwards,
    // and the way home starts from there.
    shot.cinematicCamConfig.stopType = StopTweenTypes::DontEnd;
    ZBActionWait after;  // the step the shot holds back
    // Thirty seconds outlasts the frames this test runs, so the index rests at 1 once the shot
    // lets go.
    after.waitSeconds = 30.0f;
    ZBEventSequence sequence;
    Play(sequence, "MapShot", {&shot, &after});

    const engine::Transform* view = camera->menuCamera->transform();
    // The camera should stop 20 units short of the level along its view. With a forward of (0, 0,
    // 1) and a level at (5, 0, 40), the aim is (5, 0, 20).
    const engine::Vector3 aim = far->transform()->position() + view->forward() * offset.z;
    // A shot's last step is the frame before it reports arrival: eased, that is a hair short.
    const float near = 0.02f * engine::Vector3::Distance(view->position(), aim);
    // Ten frames fall well inside the one-second move, so the camera must still be travelling and
    // the sequence must still be on the shot.
    Settle(10);
    EXPECT_EQ(camera->cameraState, ZBCameraStates::TravelToCinematic);
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 0);
    ASSERT_TRUE(RunUntil([&] { return sequence.runtimeInfo.actionIdx == 1; }, 120));
    EXPECT_EQ(camera->cameraState, ZBCameraStates::OnCinematic);
    EXPECT_LT(engine::Vector3::Distance(view->position(), aim), near);
    // Ends the sequence during its long wait, so it is no longer running when the next one starts.
    sequence.Stop();

    // Back to where the camera rests, aimed at the rest point itself.
    ZBActionDoCameraTween back;
    back.tweenType = ZBActionCamRotationTypes::CinematicCamStart;
    back.waitForCinematicCamToArriveTarget = true;
    back.cinematicCamConfig.targetType = TweenTargetTypes::CustomTarget;
    back.cinematicCamConfig.customTarget.targetType = T::Map_Normal_camera_position;
    back.cinematicCamConfig.inTime = 1.0f;
    back.cinematicCamConfig.useCurves = true;
    back.cinematicCamConfig.stopType = StopTweenTypes::DontEnd;
    // Measured from the cinematic position before the return starts; taken after arrival it would
    // be close to zero and the check could not pass.
    const float nearHome = 0.02f * engine::Vector3::Distance(view->position(), camera->normalPosition->position());
    ZBEventSequence home;
    Play(home, "MapShotHome", {&back});
    // The shot is the only step here, so the end of the sequence is itself the sign of arrival.
    ASSERT_TRUE(RunUntil([&] { return home.runtimeInfo.isDone; }, 120));
    EXPECT_LT(engine::Vector3::Distance(view->position(), camera->normalPosition->position()), nearHome);
}

}  // namespace
}  // namespace zbtest
