/*
 * Checks that events in a level raise the amounts of quest challenges. A pawn's death is credited
 * to a challenge chosen by its cause, and the end of the round hands over the saved pawns and the
 * score. The fixture opens five challenges under one god and installs the same record both in the
 * manager and as the current inventory, so both reporting paths write to one place. The tests then
 * run fixed steps or tick the interface directly, and read the amounts back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_ui/ZBUIGame.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "profile/ZBQuestInventory.h"

namespace {

using engine::Vector3;
using QC = QuestChallenge;

// The level reports to the quests of the profile; here a record of the test's own, with
// goals set by hand so that no definitions are needed.
class ZBQuestHooksTest : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        ZBQuestInventoryGod& zeus = quests_.GetGod(QuestGod::Zeus);
        for (QuestChallenge kind : {QC::LetXPawnsFallToTheWater, QC::CrushXPawnsWithAPendulum,
                                    QC::HitXPawnsWithACannonball, QC::SaveXFollowers, QC::GetXScore}) {
            ZBQuestInventoryChallenge& c = zeus.challenges.emplace_back();
            c.questId = kind;
            // The goal does not cap the amount: the score challenge is expected to hold 700
            // against this goal of 10.
            c.goal = 10.0f;
            c.goalUpdated = true;
        }
        if (gm_) gm_->handedQuests = &quests_;
        // The interface's end-of-level registration still reads the current quests.
        ZBQuestInventory::SetCurrentForTests(&quests_);
    }
    void TearDown() override {
        // Both pointers lead to quests_, a member that dies with the fixture, so they are cleared
        // before the base class takes the level down.
        ZBQuestInventory::SetCurrentForTests(nullptr);
        if (gm_) gm_->handedQuests = nullptr;
        PawnLaneFixture::TearDown();
    }
    int32_t Amount(QuestChallenge kind) { return quests_.GetGod(QuestGod::Zeus).GetChallenge(kind)->amount; }

    // The target and the hazard sit on one game object, so the kind of hazard can be reached from
    // the target that is passed as the sender of the kill.
    ZBTarget* Hazard(ZBHazzardType type) {
        engine::GameObject* go = engine::GameObject::Create("Hazard");
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        go->AddComponent<ZBPhysicsHazard>()->zbHazzardType = type;
        return target;
    }

    ZBQuestInventory quests_;
};

TEST_F(ZBQuestHooksTest, APawnsDeathCountsByWhatKilledIt) {
    struct Case {
        ZBDamageFrom from;
        ZBHazzardType hazard;  // none: no sender
        QuestChallenge counted;
    };
    const Case cases[] = {
        {ZBDamageFrom::OutYZone, ZBHazzardType::none, QC::LetXPawnsFallToTheWater},
        {ZBDamageFrom::Hazard, ZBHazzardType::Pendulum, QC::CrushXPawnsWithAPendulum},
        {ZBDamageFrom::Hazard, ZBHazzardType::Cannonball, QC::HitXPawnsWithACannonball},
    };
    for (const Case& c : cases) {
        ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        ZBTarget* sender = c.hazard == ZBHazzardType::none ? nullptr : Hazard(c.hazard);
        // The record lives through all cases, so each case measures its own rise and not the
        // absolute amount.
        const int32_t before = Amount(c.counted);
        pawn->lifeController->KillEntity(c.from, sender, true, ZBDamageType::Normal);
        Steps(3);  // a death is counted on one step only
        EXPECT_EQ(Amount(c.counted) - before, 1) << static_cast<int>(c.counted);
        ZBPawnManager::Instance()->FreePawn(pawn);
    }
    // Still 1 after the two hazard deaths, so neither of them was also counted as a fall.
    EXPECT_EQ(Amount(QC::LetXPawnsFallToTheWater), 1);
}

TEST_F(ZBQuestHooksTest, TheInterfaceRegistersTheLevelsEndOnceWhenTheRoundEnds) {
    engine::GameObject* go = engine::GameObject::Create("UI");
    ZBUIGame* ui = go->AddComponent<ZBUIGame>();
    ui->Init(gm_);
    gm_->gameStats->teamStats[0].pawnsAtGoalPerType.assign(8, 0);
    gm_->gameStats->teamStats[0].pawnsAtGoalPerType[0] = 4;
    gm_->gameStats->teamStats[0].teamTotalScore = 700;
    gm_->gameStats->victory = true;

    gm_->gameState = ZBGameState::Running;
    ui->Tick(0.02f);
    EXPECT_EQ(Amount(QC::SaveXFollowers), 0);
    gm_->gameState = ZBGameState::Ended;
    // The first tick in the ended state registers 4 pawns and 700 points; if the second one added
    // them again, the amounts would be 8 and 1400.
    ui->Tick(0.02f);
    ui->Tick(0.02f);
    EXPECT_EQ(Amount(QC::SaveXFollowers), 4);
    EXPECT_EQ(Amount(QC::GetXScore), 700);
}

}  // namespace
