#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_objects/ZBPushableTileObject.h"
#include "core/ZBTileTypes.h"
#include "level_objects/ZBButtonTrap.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFenceRotate.h"
#include "player/TapTestRig.h"

namespace tap_order_test {

using zbtest::Vector3;

// What a tap meets, from the first test of the tap to the last.
enum class Kind { Demigod, Destructible, Fence, Button, Pushable, BuilderGap, Planks, Ground };

class TapOrderTest : public zbtest::TapRig {
protected:
    // Off the cell's centre, so the pawn standing on a button's tile is not under the pointer.
    static inline const Vector3 kTap{8.6f, 1.0f, 0.6f};

    // Puts every kind from `first` on under the tap point; earlier kinds are absent.
    void Build(Kind first) {
        ZBTileGroup* cell2 = Cell("Cell2");
        ZBTileGroup* cell3 = Cell("Cell3");
        ASSERT_NE(cell2, nullptr);
        ASSERT_NE(cell3, nullptr);
        for (int k = static_cast<int>(first); k <= static_cast<int>(Kind::Ground); ++k) {
            switch (static_cast<Kind>(k)) {
                case Kind::Demigod:
                    PlaceOf(ZBPawnType::PawnBomber, kTap);
                    break;
                case Kind::Destructible: {
                    engine::GameObject* go = Keep(Box("Barrel", kTap + Vector3(0, 0.5f, 0), Vector3(0.6f, 1, 0.6f),
                                                      ZBLayer::PhysicsObject, false));
                    auto* destructible = go->AddComponent<ZBDestructibleObject>();
                    destructible->thisTarget = go->AddComponent<ZBTarget>();
                    break;
                }
                case Kind::Fence: {
                    engine::GameObject* go = Keep(
                        Box("Fence", kTap + Vector3(0, 0.4f, 0), Vector3(0.8f, 0.8f, 0.8f), ZBLayer::Ground, true));
                    go->GetComponent<ZBGround>()->typeGround = ZBTypeGround::Fence;
                    go->AddComponent<ZBFenceRotate>();
                    break;
                }
                case Kind::Button: {
                    engine::GameObject* go = Keep(
                        Box("Button", kTap + Vector3(0, 0.1f, 0), Vector3(0.8f, 0.4f, 0.8f), ZBLayer::Trap, false));
                    auto* target = go->AddComponent<ZBTarget>();
                    target->targetType = ZBTargetType::Button;
                    target->validTargetToSendPawns = true;
                    trap_ = go->AddComponent<ZBButtonTrap>();
                    // The nearest valid ground under the pointer is the plank, on the next cell.
                    onButtonTile_ = PlaceOf(ZBPawnType::PawnBomber, Vector3(14.0f, 1.0f, 2.0f));
                    break;
                }
                case Kind::Pushable: {
                    engine::GameObject* go =
                        Keep(Box("Block", kTap + Vector3(0, 0.5f, 0), Vector3(1, 1, 1), ZBLayer::Default, false));
                    auto* target = go->AddComponent<ZBTarget>();
                    target->targetType = ZBTargetType::PushableObject;
                    target->pushableObject = go->AddComponent<ZBPushableTileObject>();
                    break;
                }
                case Kind::BuilderGap:
                    cell2->tileType = ZBTileType::GapCube;
                    cell2->isBuilderGapBlock = true;
                    break;
                case Kind::Planks: {
                    // A built plank over the gap, owned by a surface tile group.
                    engine::GameObject* go =
                        Keep(Box("Plank", kTap + Vector3(0, 0.1f, 0), Vector3(1, 0.2f, 1), ZBLayer::Ground, true));
                    go->GetComponent<ZBGround>()->typeGround = ZBTypeGround::Plank;
                    go->transform()->SetParent(cell3->transform(), true);
                    break;
                }
                case Kind::Ground:
                    break;  // the lane's own cell
            }
        }
        Settle();
    }

    void TearDownCase() {
        for (engine::GameObject* go : built_) engine::DestroyImmediate(go);
        built_.clear();
        for (ZBPawn* pawn : placed_)
            if (pawn != selected_) {
                Park(*pawn);
                // Taken off between cases, not lost: the round the first send started must go on.
                pawns_->FreePawn(pawn, false);
            }
        placed_.assign(1, selected_);
        ZBTileGroup* cell2 = Cell("Cell2");
        cell2->tileType = ZBTileType::Cube;
        cell2->isBuilderGapBlock = false;
        trap_ = nullptr;
        onButtonTile_ = nullptr;
    }

    ZBButtonTrap* trap_ = nullptr;
    ZBPawn* onButtonTile_ = nullptr;
};

// Each case removes the kinds before it: the first test that finds its object is the case's
// own, and a test whose pawn declines (the special pawns' behaviours do not exist yet, so
// destructibles, blocks, gaps and planks are declined) lets the tap go on to the next.
TEST_F(TapOrderTest, ATapTriesEachKindInTurnAndStopsAtTheFirstThatActs) {
    using S = ZBTapStep;
    struct Case {
        const char* name;
        Kind first;
        std::vector<ZBTapStep> trace;
    };
    const Case cases[] = {
        {"special pawn", Kind::Demigod, {S::Demigod}},
        {"destructible", Kind::Destructible, {S::Destructible, S::RotatingFence}},
        {"rotating fence", Kind::Fence, {S::RotatingFence}},
        {"button with a special pawn on its tile", Kind::Button, {S::ButtonTrap}},
        {"pushable block", Kind::Pushable, {S::PushableObj, S::BuilderGap, S::BuilderPlanks, S::Sent}},
        {"builder gap", Kind::BuilderGap, {S::BuilderGap, S::BuilderPlanks, S::Sent}},
        {"planks", Kind::Planks, {S::BuilderPlanks, S::Sent}},
        {"ground", Kind::Ground, {S::Sent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.first);
        if (HasFatalFailure()) return;
        Tap(kTap);
        EXPECT_EQ(player_->lastTapTrace, c.trace);
        if (c.first == Kind::Button) {
            ASSERT_NE(trap_, nullptr);
            EXPECT_EQ(trap_->repeatRequests, 1);
            EXPECT_EQ(trap_->lastRepeatPawn.Get(), onButtonTile_);
        }
        TearDownCase();
    }
}

// A basic pawn on the button's tile does not take the tap: it goes on to the ground.
TEST_F(TapOrderTest, AButtonWithABasicPawnOnItsTileLetsTheTapGoOn) {
    engine::GameObject* go =
        Keep(Box("Button", kTap + Vector3(0, 0.1f, 0), Vector3(0.8f, 0.4f, 0.8f), ZBLayer::Trap, false));
    auto* target = go->AddComponent<ZBTarget>();
    target->targetType = ZBTargetType::Button;
    target->validTargetToSendPawns = true;
    auto* trap = go->AddComponent<ZBButtonTrap>();
    PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    Settle();
    Tap(kTap);
    EXPECT_EQ(trap->repeatRequests, 0);
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::Sent});
    // The button is the valid target nearest to the camera: the way-point stands 1 unit over it.
    EXPECT_TRUE(
        engine::Vector3::Approximately(wayPoint_->transform()->position(), target->GetPosition() + Vector3(0, 1, 0)));
}

}  // namespace
