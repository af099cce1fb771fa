#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HandBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "board/ZBGround.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "level_objects/ZBDetectionArea.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace detection_area_test {

using engine::GameObject;
using engine::Vector3;
using Trigger = ZBDetectionActionTriggerTypes;

constexpr float kStep = 0.02f;
const Vector3 kInside(2.0f, 0.5f, 2.0f);
const Vector3 kOutside(30.0f, 0.5f, 2.0f);

class DetectionArea : public zbtest::DormantRootFixture {
protected:
    // An area is laid over the board: one cell, whose top lies in the area's volume.
    void SetUp() override {
        DormantRootFixture::SetUp();
        GameObject::Create("Builder")->AddComponent<ZBLevelConstructor>();
        GameObject* cell = GameObject::Create("Cell");
        cell->transform()->SetPosition(Vector3(2.0f, -0.5f, 2.0f));
        auto* group = cell->AddComponent<ZBTileGroup>();
        group->groupSize = ZBVector3Int{1, 1, 1};
        GameObject::Create("Tile", cell->transform())->AddComponent<ZBTile>();
    }

    // An area whose one volume is a box of the given bounds, with one rule that counts pawns.
    ZBDetectionArea* Area(const ZBDetectionAreaAction& rule, const Vector3& centre = {2.0f, 1.0f, 2.0f},
                          const Vector3& size = {4.0f, 2.0f, 4.0f}) {
        GameObject* go = GameObject::Create("Area");
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::DetectionArea;
        ZBDetectionArea* area = go->AddComponent<ZBDetectionArea>();
        GameObject* volume = GameObject::Create("Volume", go->transform());
        volume->transform()->SetPosition(centre);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        area->_collisions.emplace_back(volume->AddComponent<ZBTargetsCollisionsController>());
        area->actions.push_back(rule);
        area->actions.back().onProgressEvents.AddListener([this](const engine::EventArg&) { ++progress_; });
        area->actions.back().onCompleteEvents.AddListener([this](const engine::EventArg&) { ++complete_; });
        zbtest::HandBoard();
        area->Init();
        area->Restart();
        return area;
    }

    static ZBDetectionAreaAction PawnRule(Trigger trigger) {
        ZBDetectionAreaAction rule;
        rule.triggerEvent = trigger;
        rule.targetsToDetect = {ZBTargetType::Pawn};
        rule.includedLayersToDetect = -1;
        return rule;
    }

    ZBPawn* Pawn(const std::string& name, const Vector3& at, ZBPawnType type = ZBPawnType::PawnBasic) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->pawnType = type;
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        return pawn;
    }

    int progress_ = 0;
    int complete_ = 0;
};

// One pawn walks in, stays a step and walks out; each trigger fires at its own step. The
// staying pawn is counted once, and the no-units rule sees a counted pawn as gone.
TEST_F(DetectionArea, EachTriggerFiresAtItsStepAndCountsAPawnOnce) {
    struct Case {
        Trigger trigger;
        std::vector<int> firesPerStep;
    };
    const Case cases[] = {
        {Trigger::OnEnterEnoughtTargets, {1, 0, 0, 0}},
        {Trigger::OnStayEnoughtTargets, {1, 0, 0, 0}},
        {Trigger::OnExitEnoughtTargets, {0, 0, 1, 0}},
        {Trigger::OnNoUnitsOfType, {0, 1, 0, 0}},
        {Trigger::OnRestart, {0, 0, 0, 0}},
    };
    const bool insideAt[] = {true, true, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trigger));
        ZBDetectionAreaAction rule = PawnRule(c.trigger);
        ZBDetectionArea* area = Area(rule);
        ZBPawn* pawn = Pawn("P", kInside);
        complete_ = 0;  // a restart rule fired at the area's restart; only the steps count here
        std::vector<int> fires;
        for (bool inside : insideAt) {
            pawn->SetPosition(inside ? kInside : kOutside, true);
            const int before = complete_;
            area->FixedTick(zbtest::Step(kStep));
            fires.push_back(complete_ - before);
        }
        EXPECT_EQ(fires, c.firesPerStep);
        area->gameObject()->SetActive(false);
        pawn->gameObject()->SetActive(false);
    }
}

// Counted pawns are forgotten every reactiveBySameTargetTime, so a staying pawn fires again.
TEST_F(DetectionArea, ForgettingTheCountedLetsAStayingPawnFireAgain) {
    ZBDetectionAreaAction rule = PawnRule(Trigger::OnStayEnoughtTargets);
    rule.canCountSameTargetAgain = true;
    rule.reactiveBySameTargetTime = 0.1f;
    ZBDetectionArea* area = Area(rule);
    Pawn("P", kInside);
    for (int i = 0; i < 5; ++i) area->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(complete_, 1);
    for (int i = 0; i < 6; ++i) area->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(complete_, 2);
}

// Needing 3, a count that goes from 2 to 4 in one step completes once and keeps the fourth.
TEST_F(DetectionArea, AnIncrementalRuleCompletesOnceAndKeepsTheSurplusCounted) {
    ZBDetectionAreaAction rule = PawnRule(Trigger::OnEnterEnoughtTargets);
    rule.isIncremental = true;
    rule.targetsAmountNeeded = 3;
    ZBDetectionArea* area = Area(rule);
    std::vector<ZBPawn*> pawns;
    for (int i = 0; i < 4; ++i) pawns.push_back(Pawn("P" + std::to_string(i), kOutside + Vector3(0, 0, i)));
    pawns[0]->SetPosition(kInside, true);
    pawns[1]->SetPosition(kInside + Vector3(0.5f, 0, 0), true);
    area->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(progress_, 1);
    EXPECT_EQ(complete_, 0);
    pawns[2]->SetPosition(kInside + Vector3(0, 0, 0.5f), true);
    pawns[3]->SetPosition(kInside + Vector3(0.5f, 0, 0.5f), true);
    area->FixedTick(zbtest::Step(kStep));
    const ZBDetectionAreaAction& fired = area->actions[0];
    EXPECT_EQ(complete_, 1);
    EXPECT_EQ(fired.currIncrementalTargets, 0);
    ASSERT_GE(fired.alreadyCountedIncrTargets.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fired.alreadyCountedIncrTargets[i].Get(), nullptr);
    EXPECT_EQ(fired.alreadyCountedIncrTargets[3].Get(), pawns[3]->transform());
    // Completed once, the rule runs its complete list at every later firing too.
    EXPECT_TRUE(fired.playOnComplete);
}

// Filters: layer, target type, basic-only and the pawn-type lists.
TEST_F(DetectionArea, ARuleAcceptsOnlyTheTargetsItsFiltersLetThrough) {
    struct Case {
        const char* name;
        ZBPawnType pawnType;
        bool onlyBasic;
        ZBPawnTargetFilters filter;
        std::vector<ZBPawnType> types;
        int32_t layers;
        bool valid;
    };
    const Case cases[] = {
        {"basic", ZBPawnType::PawnBasic, true, ZBPawnTargetFilters::AllPawnTypes, {}, -1, true},
        {"special, basic only", ZBPawnType::PawnBomber, true, ZBPawnTargetFilters::AllPawnTypes, {}, -1, false},
        {"special", ZBPawnType::PawnBomber, false, ZBPawnTargetFilters::AllPawnTypes, {}, -1, true},
        {"excepted",
         ZBPawnType::PawnBomber,
         false,
         ZBPawnTargetFilters::AllExceptGivenTypes,
         {ZBPawnType::PawnBomber},
         -1,
         false},
        {"not excepted",
         ZBPawnType::PawnBomber,
         false,
         ZBPawnTargetFilters::AllExceptGivenTypes,
         {ZBPawnType::PawnGorgon},
         -1,
         true},
        {"only given",
         ZBPawnType::PawnBomber,
         false,
         ZBPawnTargetFilters::OnlyGivenTypes,
         {ZBPawnType::PawnBomber},
         -1,
         true},
        {"only given, empty", ZBPawnType::PawnBomber, false, ZBPawnTargetFilters::OnlyGivenTypes, {}, -1, false},
        {"other layer", ZBPawnType::PawnBasic, true, ZBPawnTargetFilters::AllPawnTypes, {}, 1 << 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBPawn* pawn = Pawn("P", kInside, c.pawnType);
        ZBDetectionAreaAction rule = PawnRule(Trigger::OnStayEnoughtTargets);
        rule.triggerOnlyForPlodlets = c.onlyBasic;
        rule.pawnTypesFilterType = c.filter;
        rule.pawnTypes = c.types;
        rule.includedLayersToDetect = c.layers;
        EXPECT_EQ(rule.IsValidTarget(*pawn->thisTarget), c.valid);
        if (c.valid) {
            EXPECT_FALSE(rule.IsValidTarget(*pawn->thisTarget));  // counted now
        }
        rule.targetsToDetect = {ZBTargetType::Cannon};
        rule.alreadyCountedIncrTargets.assign(10, nullptr);
        EXPECT_FALSE(rule.IsValidTarget(*pawn->thisTarget));
        pawn->gameObject()->SetActive(false);
    }
}

// A stay rule's tile-centre test: the pawn's ground is one of the area's cells and the pawn
// stands within 0.4 (squared, across) of that ground's centre. A restart drops the test from
// any other kind of rule.
TEST_F(DetectionArea, TheTileCentreTestWantsTheAreasGroundAndItsCentre) {
    ZBDetectionAreaAction rule = PawnRule(Trigger::OnStayEnoughtTargets);
    rule.triggerOnlyIfPawnIsOnTileCenter = true;
    ZBDetectionArea* area = Area(rule);
    auto cell = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(2.0f, 0.0f, 2.0f));
        go->AddComponent<ZBTileGroup>();
        return go->AddComponent<ZBGround>();
    };
    ZBGround* inside = cell("Inside");
    ZBGround* elsewhere = cell("Elsewhere");
    area->tileGroupsInside.emplace_back(inside->TileGroup());
    struct Case {
        const char* name;
        ZBGround* ground;
        Vector3 at;
        bool valid;
    };
    const Case cases[] = {
        {"near the centre", inside, {2.5f, 1.0f, 2.3f}, true},
        {"off the centre", inside, {2.6f, 1.0f, 2.5f}, false},
        {"another cell", elsewhere, {2.0f, 1.0f, 2.0f}, false},
        {"no ground", nullptr, {2.0f, 1.0f, 2.0f}, false},
    };
    ZBDetectionAreaAction& stay = area->actions[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBPawn* pawn = Pawn("P", c.at);
        pawn->movement->SetCurrentGround(c.ground);
        EXPECT_EQ(stay.IsValidTarget(*pawn->thisTarget), c.valid);
        pawn->gameObject()->SetActive(false);
    }

    ZBDetectionAreaAction enter = PawnRule(Trigger::OnEnterEnoughtTargets);
    enter.triggerOnlyIfPawnIsOnTileCenter = true;
    enter.OnRestart();
    EXPECT_FALSE(enter.triggerOnlyIfPawnIsOnTileCenter);
    stay.OnRestart();
    EXPECT_TRUE(stay.triggerOnlyIfPawnIsOnTileCenter);
}

// A restart re-arms the rules and fires the restart rules with no targets; a non-incremental
// rule forgets whom it counted too, so a pawn standing there in the next round (pooled pawns
// come back as the same objects) fires it again.
TEST_F(DetectionArea, ARestartFiresRestartRulesAndForgetsWhatAPlainRuleCounted) {
    ZBDetectionArea* area = Area(PawnRule(Trigger::OnRestart));
    EXPECT_EQ(complete_, 1);
    area->Restart();
    EXPECT_EQ(complete_, 2);

    complete_ = 0;
    ZBDetectionAreaAction stay = PawnRule(Trigger::OnStayEnoughtTargets);
    stay.canBeReactivated = false;
    ZBDetectionArea* plain = Area(stay);
    Pawn("P", kInside);
    plain->FixedTick(zbtest::Step(kStep));
    plain->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(complete_, 1);
    plain->Restart();
    plain->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(complete_, 2);
    EXPECT_EQ(plain->actions[0].currIncrementalTargets, 1);
}

// The last round's pawns are gone at a restart, not walking out: an exit rule stays quiet on
// the next round's first step.
TEST_F(DetectionArea, ARestartForgetsWhoWasInsideSoNobodyLeavesOnTheFirstStep) {
    ZBDetectionArea* area = Area(PawnRule(Trigger::OnExitEnoughtTargets));
    ZBPawn* pawn = Pawn("P", kInside);
    area->FixedTick(zbtest::Step(kStep));
    pawn->gameObject()->SetActive(false);
    area->Restart();
    area->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(complete_, 0);
}

// A volume from x 3 to 11 and z 0 to 4 starts its grid at cell 1 (round(0.75)) and row 0:
// markers at x 6 and 10, z 2. Switching the area off and on keeps each marker's look.
TEST_F(DetectionArea, VolumeMarkersSitOnTheCellGridAndKeepTheirLook) {
    GameObject* model = GameObject::Create("MarkerModel");
    auto* vfx = model->AddComponent<ZBDetectionAreaVfx>();
    for (int i = 0; i < 3; ++i) {
        GameObject* look = GameObject::Create("Look" + std::to_string(i), model->transform());
        look->SetActive(false);
        vfx->areasVfx.emplace_back(look);
    }
    ZBDetectionAreaAction rule = PawnRule(Trigger::OnEnterEnoughtTargets);
    GameObject* go = GameObject::Create("Area");
    ZBDetectionArea* area = go->AddComponent<ZBDetectionArea>();
    area->instantiateOnVolume = true;
    area->templateToInstanceOnTopOfTiles = vfx;
    GameObject* volume = GameObject::Create("Volume", go->transform());
    volume->transform()->SetPosition(Vector3(7.0f, 1.0f, 2.0f));
    volume->AddComponent<engine::BoxCollider>()->size = Vector3(8.0f, 2.0f, 4.0f);
    area->_collisions.emplace_back(volume->AddComponent<ZBTargetsCollisionsController>());
    area->actions.push_back(rule);
    engine::LogCapture log;
    zbtest::HandBoard();
    area->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Area: ZBDetectionArea._collisions: no tile group"), 1);

    ASSERT_EQ(area->templatesInstantiatedOnTopOfTiles.size(), 2u);
    const Vector3 first = area->templatesInstantiatedOnTopOfTiles[0]->transform()->position();
    const Vector3 second = area->templatesInstantiatedOnTopOfTiles[1]->transform()->position();
    EXPECT_EQ(first, Vector3(6.0f, 1.5f, 2.0f));
    EXPECT_EQ(second, Vector3(10.0f, 1.5f, 2.0f));
    EXPECT_EQ(ZBDetectionArea::GridStart(-10.0f), -2);  // -2.5 rounds to the even -2

    std::vector<int> looks;
    for (const auto& m : area->templatesInstantiatedOnTopOfTiles) looks.push_back(m->rVfx);
    area->SetAreaActive(false, engine::ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_FALSE(volume->activeSelf());
    for (const auto& m : area->templatesInstantiatedOnTopOfTiles)
        EXPECT_FALSE(m->areasVfx[static_cast<size_t>(m->rVfx)]->activeSelf());
    area->SetAreaActive(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_TRUE(volume->activeSelf());
    for (size_t i = 0; i < looks.size(); ++i) {
        const ZBDetectionAreaVfx& m = *area->templatesInstantiatedOnTopOfTiles[i];
        EXPECT_EQ(m.rVfx, looks[i]);
        EXPECT_TRUE(m.areasVfx[static_cast<size_t>(m.rVfx)]->activeSelf());
    }
    area->SetGraphicForTileActive(2, false, engine::ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Asked for a tile idx outside of the limits"), 1);
}

}  // namespace
