/*
 * Places a fan before a row of tiles and checks which tiles it marks as dangerous and which pawns
 * it pushes. Init sets the direction, the exit ground and the danger marks; after that, blockers
 * shorten the line, entering pawns join the push list and FixedTick adds speed to them. The tests
 * call the enter, exit and blocker handlers directly, so no physics step is involved. Danger is
 * read back from the tiles themselves, pushing from the pawns' movement state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace fan_controller_test {

using engine::GameObject;
using engine::Vector3;

// The tests index up to tiles_[3], so at least 4 are needed. The tiles stand at 2 * (i + 1), so a
// sixth would land at x 12, on top of the exit.
constexpr int kTiles = 4;

// A fan at the origin blowing along +x over four tiles at x = 2, 4, 6, 8; the exit ground at x = 12.
class FanController : public zbtest::EngineFixture {
protected:
    FanController() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::CreateDormantRoot();
        for (int i = 0; i < kTiles; ++i) tiles_.push_back(Tile("Tile" + std::to_string(i), 2.0f * (i + 1)));
        exit_ = Tile("Exit", 12.0f);
        GameObject* fanGo = GameObject::Create("Fan");
        fan_ = fanGo->AddComponent<ZBFanController>();
        fan_->artFan = GameObject::Create("Art", fanGo->transform())->transform();
        auto* area = GameObject::Create("Area")->AddComponent<ZBDetectionArea>();
        // The middle of the row, (2 + 8) / 2 = 5, so the line from the fan to the area runs along
        // +x.
        area->transform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        for (ZBTileGroup* t : tiles_) area->tileGroupsInside.emplace_back(t);
        fan_->detectionArea = area;
        GameObject* exitPoint = GameObject::Create("ExitPoint");
        // Half a unit up is the top face of the exit's ground box, which is 1 high and centred on
        // y 0.
        exitPoint->transform()->SetPosition(Vector3(12.0f, 0.5f, 0.0f));
        fan_->posExitGround = exitPoint->transform();
        // The one bit of the layer that Tile gives to its ground objects.
        fan_->maskGround = 1 << ZBLayer::Ground;
    }
    void TearDown() override {
        // The level context is reached through a static call and outlasts the fixture, so the
        // pointer is dropped before the objects are torn down.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // The collider and the ZBGround sit on a child of the group. Boxes 2 wide at a spacing of 2
    // touch without overlapping: the first spans x 1 to 3, the second 3 to 5.
    ZBTileGroup* Tile(const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(x, 0.0f, 0.0f));
        ZBTileGroup* group = go->AddComponent<ZBTileGroup>();
        GameObject* ground = GameObject::Create(name + "Ground", go->transform());
        ground->layer = ZBLayer::Ground;
        ground->AddComponent<engine::BoxCollider>()->size = Vector3(2.0f, 1.0f, 2.0f);
        grounds_.push_back(ground->AddComponent<ZBGround>());
        return group;
    }
    // Goes through the ground's own link to its group, and gives null for a group that Tile did
    // not make.
    ZBGround* GroundOf(ZBTileGroup* group) {
        for (ZBGround* g : grounds_)
            if (g->TileGroup() == group) return g;
        return nullptr;
    }

    // The type is set before ResetPawn and the position after it. The current ground is assigned
    // by hand, since these tests run no movement step that would find it.
    ZBPawn* Pawn(const std::string& name, ZBPawnType type, ZBTileGroup* on) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->pawnType = type;
        pawn->ResetPawn();
        pawn->SetPosition(on->transform()->position() + Vector3(0.0f, 0.5f, 0.0f), true);
        pawn->movement->currentGroundObject = GroundOf(on);
        return pawn;
    }

    std::vector<bool> Dangerous() const {
        std::vector<bool> out;
        for (const ZBTileGroup* t : tiles_) out.push_back(t->typeZone == ZBTileGroup::TypeZone::DANGEROUS);
        return out;
    }

    ZBFanController* fan_ = nullptr;
    std::vector<ZBTileGroup*> tiles_;
    ZBTileGroup* exit_ = nullptr;
    std::vector<ZBGround*> grounds_;
};

TEST_F(FanController, InitAimsAtTheAreaFindsTheExitGroundAndMarksEveryTile) {
    fan_->Init();
    // The area is 5 away, so an x of 1 shows that the direction is normalised.
    EXPECT_FLOAT_EQ(fan_->pushDir.x, 1.0f);
    EXPECT_EQ(fan_->endGround.Get(), GroundOf(exit_));
    EXPECT_EQ(Dangerous(), std::vector<bool>(kTiles, true));
    EXPECT_EQ(fan_->dangerTiles.size(), static_cast<size_t>(kTiles));
}

// A blocker on the third tile cuts the line there; its own tile stays dangerous unless the fan
// spares it. A pawn beyond the cut is not taken over, one before it is.
TEST_F(FanController, ABlockerCutsTheLineAtItsTile) {
    struct Case {
        bool spareBlockerTile;
        std::vector<bool> dangerous;
    };
    for (const Case& c : {Case{false, {true, true, true, false}}, Case{true, {true, true, false, false}}}) {
        SCOPED_TRACE(c.spareBlockerTile);
        fan_->blockCurrentGroundOfBlocker = c.spareBlockerTile;
        // Both cases share one fan, so blockers of the previous round are removed before Init
        // marks the line afresh.
        fan_->targetsBlockingFiringRange.clear();
        fan_->Init();
        ZBPawn* blocker = Pawn("Blocker", ZBPawnType::PawnBasic, tiles_[2]);
        fan_->SetDetectionBlocker(*blocker->thisTarget, true);
        EXPECT_EQ(Dangerous(), c.dangerous);
        EXPECT_EQ(fan_->currentTileBlocked.Get(), tiles_[2]);

        ZBPawn* beyond = Pawn("Beyond", ZBPawnType::PawnBasic, tiles_[3]);
        ZBPawn* before = Pawn("Before", ZBPawnType::PawnBasic, tiles_[1]);
        fan_->OnEnterPawn(*beyond);
        fan_->OnEnterPawn(*before);
        // The second round expects a single entry as well, so the pawn pushed in the first must be
        // off the list by then.
        ASSERT_EQ(fan_->pushPawns.size(), 1u);
        EXPECT_EQ(fan_->pushPawns[0].Get(), before);
        // Being taken over shows in the pawn's current ground, which becomes the exit's even
        // though the pawn still stands on the second tile.
        EXPECT_EQ(before->movement->currentGroundObject.Get(), GroundOf(exit_));
        EXPECT_EQ(beyond->movement->currentGroundObject.Get(), GroundOf(tiles_[3]));

        // Unblocking restores the whole line.
        fan_->SetDetectionBlocker(*blocker->thisTarget, false);
        EXPECT_EQ(Dangerous(), std::vector<bool>(kTiles, true));
    }
}

// A special pawn is sent to the exit; the push adds up per step; leaving keeps the heading at speed 1.
TEST_F(FanController, PushesUntilThePawnLeavesThenHandsItBack) {
    fan_->Init();
    ZBPawn* pawn = Pawn("Special", ZBPawnType::PawnTank, tiles_[0]);
    // A sideways speed that the push along x leaves alone; it makes the heading at the exit differ
    // from pure +x.
    pawn->movement->velocity = Vector3(0.0f, 0.0f, 1.0f);
    fan_->OnEnterPawn(*pawn);
    fan_->OnEnterPawn(*pawn);  // already pushed: listed once
    ASSERT_EQ(fan_->pushPawns.size(), 1u);
    EXPECT_TRUE(pawn->movement->stopMovementPath);
    EXPECT_TRUE(pawn->movement->ignoreDangerousZones);
    EXPECT_FLOAT_EQ(pawn->ai2->GetGoalPosition().x, 12.0f);

    for (int i = 0; i < 10; ++i) fan_->FixedTick(zbtest::Step(0.1f));
    // Ten steps of 0.1 make one second, so each step adds 0.5 to x.
    EXPECT_NEAR(pawn->movement->velocity.x, 5.0f, 1e-4f);

    fan_->OnExitPawn(*pawn);
    EXPECT_TRUE(fan_->pushPawns.empty());
    EXPECT_NEAR(pawn->movement->velocity.magnitude(), 1.0f, 1e-5f);
    // Before leaving, the velocity is (5, 0, 1) with length sqrt(26), about 5.1. Scaled to length
    // 1, its x is about 0.98.
    EXPECT_NEAR(pawn->movement->velocity.x, 5.0f / std::sqrt(26.0f), 1e-5f);
    EXPECT_FALSE(pawn->movement->stopMovementPath);
    EXPECT_FALSE(pawn->movement->ignoreDangerousZones);
}

// Switched off, the fan clears its danger (a tile another source holds stays dangerous) and stops
// pushing; a round restart switches it back on with an empty push list.
TEST_F(FanController, SwitchedOffItLetsGoOfItsTilesAndPawns) {
    fan_->Init();
    ZBPawn* pawn = Pawn("Pawn", ZBPawnType::PawnBasic, tiles_[0]);
    fan_->OnEnterPawn(*pawn);
    // Danger is held per source, so the fan letting go of this tile must not clear the other
    // object's hold.
    tiles_[1]->RegisterObjectUpdateItAsDangerous(GameObject::Create("OtherSource"));

    fan_->ActiveFan(false);
    EXPECT_EQ(Dangerous(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(fan_->dangerTiles.empty());
    // Zeroed so that any push from the next tick would show up as a speed along x.
    pawn->movement->velocity = Vector3();
    fan_->FixedTick(zbtest::Step(0.1f));
    EXPECT_FLOAT_EQ(pawn->movement->velocity.x, 0.0f);
    fan_->OnEnterPawn(*Pawn("Late", ZBPawnType::PawnBasic, tiles_[0]));
    EXPECT_EQ(fan_->pushPawns.size(), 1u);  // still listed; nobody new taken

    fan_->Restart();
    EXPECT_TRUE(fan_->isActive);
    EXPECT_TRUE(fan_->pushPawns.empty());
    // The second tile was dangerous all along through the other source; the remaining three show
    // that the fan marked its line again.
    EXPECT_EQ(Dangerous(), std::vector<bool>(kTiles, true));
}

}  // namespace
