/*
 * Places a lightning cloud over a five-cell board and checks which tiles it marks, whom its
 * strikes kill and how it passes between owners. The fixture leaves one cloud covering the first
 * three cells, and the tests then call it directly: strikes go through ShootRay, time through
 * FixedTick, a round start through Restart. Strikes draw on a pool of effects kept by the cloud,
 * so one strike in a test affects what the next can do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HandBoard.h"
#include "board/BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "level_objects/ZBIngameAction.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace lightning_cloud_test {

using engine::GameObject;
using engine::Vector3;
using Zone = ZBTileGroup::TypeZone;

constexpr float kDt = 0.02f;
// The Lane board's cells sit every 4 units along x at z = 2; their ground top is at y = 0.5.
Vector3 OnCell(int cell) { return {2.0f + 4.0f * static_cast<float>(cell) + 0.5f, 2.5f, 2.5f}; }

// A cloud whose area covers Cell0 to Cell2 of the Lane board, with a strike effect per tile.
class LightningCloud : public zbtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Load("Lane");
        GameObject* fx = GameObject::Create("StrikeFx");
        particleModel_ = fx->AddComponent<engine::ParticleSystem>();
        fx->SetActive(false);
        cloud_ = MakeCloud("Cloud", {6.0f, 5.0f, 2.0f}, {12.0f, 10.0f, 4.0f});
    }

    // The area and its trigger box hang below the cloud in the hierarchy, so moving or
    // re-parenting the cloud carries the detection volume along. The volume sits at the cloud's
    // own position and reaches half its size to each side: 12 wide around x = 6 spans 0 to 12,
    // which holds the cells centred at 2, 6 and 10.
    ZBLightningCloudHazard* MakeCloud(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<ZBTarget>()->targetType = ZBTargetType::LightningCloud;
        auto* cloud = go->AddComponent<ZBLightningCloudHazard>();
        cloud->hitParticleTemplate = particleModel_;
        cloud->particleLifeTime = 0.1f;
        GameObject* areaObject = GameObject::Create(name + "Area", go->transform());
        areaObject->AddComponent<ZBTarget>()->targetType = ZBTargetType::DetectionArea;
        auto* area = areaObject->AddComponent<ZBDetectionArea>();
        GameObject* volume = GameObject::Create("Volume", areaObject->transform());
        volume->transform()->SetPosition(at);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        area->_collisions.emplace_back(volume->AddComponent<ZBTargetsCollisionsController>());
        zbtest::HandBoard();
        area->Init();
        cloud->Init();
        return cloud;
    }

    static ZBPawn* Pawn(const std::string& name, const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        pawn->thisTarget->lifeController = pawn->lifeController;
        // With a single point of life, a strike that does any damage at all shows as a death.
        pawn->lifeController->currentLife = 1;
        return pawn;
    }

    static std::vector<Zone> Zones() {
        std::vector<Zone> zones;
        for (int i = 0; i < 5; ++i) zones.push_back(Group("Cell" + std::to_string(i))->typeZone);
        return zones;
    }

    engine::ParticleSystem* particleModel_ = nullptr;
    ZBLightningCloudHazard* cloud_ = nullptr;
};

constexpr Zone D = Zone::DANGEROUS;
constexpr Zone N = Zone::DEFAULT;

// A carried cloud's marks follow its area; a tile it leaves that a second source still marks
// stays dangerous.
TEST_F(LightningCloud, MarksTheTilesUnderItAndLetsGoOfTilesItLeaves) {
    EXPECT_EQ(Zones(), (std::vector<Zone>{D, D, D, N, N}));
    EXPECT_EQ(cloud_->hitParticles.size(), 3u);
    // This second cloud spans x = 0 to 4, so it marks Cell0 alone and overlaps the first cloud
    // there.
    ZBLightningCloudHazard* other = MakeCloud("Other", {2.0f, 5.0f, 2.0f}, {4.0f, 10.0f, 4.0f});

    // Centred at x = 14 the area spans 8 to 20: Cell2 stays covered, Cell3 and Cell4 are new,
    // Cell1 is released, and Cell0 stays dangerous through the other cloud. The grounds are
    // gathered before the tick so that it works with the tiles of the new place.
    cloud_->transform()->SetPosition({14.0f, 5.0f, 2.0f});
    cloud_->detectionArea->GatherGrounds(false);
    cloud_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(Zones(), (std::vector<Zone>{D, N, D, D, D}));

    other->MakeDangerousTilesInDetectionArea(false);
    EXPECT_EQ(Zones(), (std::vector<Zone>{N, N, D, D, D}));
    cloud_->Restart();
    cloud_->detectionArea->GatherGrounds(false);
    cloud_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(Zones(), (std::vector<Zone>{D, D, D, N, N}));
}

// Where a strike lands and whom it kills, by the rods registered with the cloud.
TEST_F(LightningCloud, ARodOnAnotherTileOfTheAreaTakesTheStrike) {
    struct Case {
        std::string name;
        std::vector<int> rodCells;  // in registration order; 4 lies outside the area
        bool dies;
        Vector3 flash;
    };
    // The victim stands at x = 6.5, z = 2.5 over ground whose top is 0.5, so the flash belongs at
    // y = 0.5 + 2 = 2.5. It keeps the victim's x and z, whereas a strike drawn by a rod goes to
    // the centre of the rod's tile.
    const Vector3 strikeTop(OnCell(1).x, 2.5f, OnCell(1).z);  // ground top under the feet + 2 up
    const Case cases[] = {
        {"no rod", {}, true, strikeTop},
        {"rod on the target's own tile", {1}, true, strikeTop},
        {"first registered of two rods", {2, 0}, false, Group("Cell2")->GetGlobalCenter() + Vector3(0, 2, 0)},
        {"rod outside the area", {4}, true, strikeTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart frees the effect used by the case before. No time passes in this loop, so
        // without it the second strike would take another effect, the fourth would find none, and
        // hitParticles[0] would still show an old flash.
        cloud_->Restart();
        std::vector<ZBPawn*> rods;
        for (int cell : c.rodCells) {
            rods.push_back(Pawn("Rod", OnCell(cell)));
            cloud_->RegisterLighningRod(rods.back()->thisTarget.Get());
            EXPECT_TRUE(rods.back()->groundingLightning);
        }
        ZBPawn* victim = Pawn("Victim", OnCell(1));
        // The capture starts after the rods are registered, so the message is tied to the strike
        // itself. It is expected only when the sole rod stands on Cell4.
        engine::LogCapture log;
        cloud_->ShootRay(victim->thisTarget.Get());
        EXPECT_EQ(victim->lifeController->IsDead(), c.dies);
        for (ZBPawn* rod : rods) EXPECT_FALSE(rod->lifeController->IsDead());
        EXPECT_EQ(log.Contains("There's a lightningRod outside of the boundries"), c.rodCells == std::vector<int>{4});
        const engine::ParticleSystem* flash = cloud_->hitParticles[0].Get();
        EXPECT_TRUE(flash->gameObject()->activeSelf());
        const Vector3 at = flash->transform()->position();
        EXPECT_LT((at - c.flash).magnitude(), 1e-4f) << at.x << " " << at.y << " " << at.z;
        for (ZBPawn* rod : rods) {
            cloud_->DeleteLighningRod(rod->thisTarget.Get());
            EXPECT_FALSE(rod->groundingLightning);
        }
    }
}

TEST_F(LightningCloud, ANonPawnIsStruckAtItsOwnPosition) {
    GameObject* box = GameObject::Create("Crate");
    box->transform()->SetPosition({5.0f, 3.0f, 1.0f});
    auto* target = box->AddComponent<ZBTarget>();
    // For a target without a pawn the effect goes to the target's exact position; the pawn rule of
    // ground top plus 2 would give y = 2.5 here instead of 3.
    cloud_->ShootRay(target);
    EXPECT_LT((cloud_->hitParticles[0]->transform()->position() - Vector3(5.0f, 3.0f, 1.0f)).magnitude(), 1e-5f);
}

// Three tiles give three strike effects: a fourth strike inside their lifetime does nothing at
// all, and an effect freed by its lifetime strikes again.
TEST_F(LightningCloud, StrikesBeyondTheFreeEffectsDoNothing) {
    std::vector<ZBPawn*> pawns;
    // The pawns stand on Cell0, Cell1, Cell2 and Cell0 again, all inside the area, so the fourth
    // one survives for want of an effect and not because of its place.
    for (int i = 0; i < 4; ++i) pawns.push_back(Pawn("P" + std::to_string(i), OnCell(i % 3)));
    for (ZBPawn* p : pawns) cloud_->ShootRay(p->thisTarget.Get());
    EXPECT_EQ(cloud_->GetFirstFreeParticle(), -1);
    EXPECT_FALSE(pawns[3]->lifeController->IsDead());
    EXPECT_TRUE(pawns[2]->lifeController->IsDead());
    for (int i = 0; i < 6; ++i) cloud_->FixedTick(zbtest::Step(kDt));  // past the effects' 0.1 s
    EXPECT_EQ(cloud_->GetFirstFreeParticle(), 0);
    EXPECT_FALSE(cloud_->hitParticles[0]->gameObject()->activeSelf());
    EXPECT_EQ(cloud_->hitParticles[0]->transform()->parent(), cloud_->transform());
    cloud_->ShootRay(pawns[3]->thisTarget.Get());
    EXPECT_TRUE(pawns[3]->lifeController->IsDead());
}

// A socket holds its cloud at the round start; a rod pawn takes it over, walks it along, and a
// second socket takes it from the pawn.
TEST_F(LightningCloud, OwnersCarryTheCloudBetweenThem) {
    ZBDetectionAreaAction rule;
    rule.canBeReactivated = true;
    cloud_->detectionArea->actions.push_back(rule);
    GameObject* staff = GameObject::Create("Staff");
    cloud_->LightningStaffGraphics = staff;

    GameObject* socketObject = GameObject::Create("Socket");
    socketObject->transform()->SetPosition({2.0f, 1.0f, 2.0f});
    auto* socketTarget = socketObject->AddComponent<ZBTarget>();
    socketTarget->targetType = ZBTargetType::LightningSocket;
    auto* socket = socketObject->AddComponent<ZBLightningCloudsOwner>();
    socket->originalClouds = cloud_;
    socket->shouldHideStaff = false;
    socket->Init(socketTarget);
    EXPECT_EQ(cloud_->currOwner.Get(), socket);
    EXPECT_EQ(cloud_->transform()->parent(), socketObject->transform());
    // The cloud takes x and z from the socket but keeps its own height: y stays 5 although the
    // socket is at 1.
    EXPECT_EQ(cloud_->transform()->position(), Vector3(2.0f, 5.0f, 2.0f));
    // The staff graphics are off while the socket holds the cloud, even with shouldHideStaff
    // false, and come on once the rod pawn has taken it.
    EXPECT_FALSE(staff->activeSelf());
    EXPECT_TRUE(cloud_->detectionArea->actions[0].alreadyPlayed);

    ZBPawn* carrier = Pawn("Carrier", OnCell(3));
    auto* rod = carrier->gameObject()->AddComponent<ZBLightningCloudsOwner>();
    rod->Init(carrier->thisTarget.Get());
    carrier->lightningRod = rod;
    // The socket's in-game action, set off by the rod pawn walking in: the rod takes the cloud.
    ZBInGameActionForLighningCloudOwner entered;
    entered.actionType = ZBInGameActLightningCloudOwner::LightningRodPawnEntered;
    entered.DoAction(*socketTarget, carrier->thisTarget.Get());
    EXPECT_EQ(socket->currClouds.Get(), nullptr);
    EXPECT_EQ(rod->currClouds.Get(), cloud_);
    EXPECT_TRUE(staff->activeSelf());
    {
        engine::LogCapture log;
        rod->SetClouds(cloud_);
        EXPECT_TRUE(log.Contains("Overregistering clouds"));
    }
    carrier->SetPosition(OnCell(4), true);
    carrier->transform()->SetPosition(OnCell(4));
    // The rod is ticked first so that the cloud is at the carrier when it renews its marks. Around
    // x = 18.5 the area spans 12.5 to 24.5, which takes in the centres of Cell3 and Cell4 and
    // leaves out Cell2, centred at 10.
    rod->FixedTick(zbtest::Step(kDt));
    cloud_->FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(Zones(), (std::vector<Zone>{N, N, N, D, D}));

    // Restart undoes the hand-overs: the cloud has no owner and no parent and stands where the
    // fixture first put it.
    cloud_->Restart();
    EXPECT_EQ(cloud_->currOwner.Get(), nullptr);
    EXPECT_EQ(cloud_->transform()->position(), Vector3(6.0f, 5.0f, 2.0f));
    EXPECT_EQ(cloud_->transform()->parent(), nullptr);
}

}  // namespace
