#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelContext.h"
#include "level/ZBPlayReport.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

// BruteBlock with the brute sent into the pocket and never told to push: the basic pawns meet
// the block, turn into the pocket and stay pressed against its far edge, with no way to the
// goal. The round may end early only once nothing left in it could open one.
struct StuckCase {
    const char* name;
    bool noSpells;       // the level offers no spell (else a new player's Leap is on the bar)
    bool killBrute;      // the brute dies once the basic pawns are in the pocket
    bool builderToCome;  // and a spawner still holds a builder
    bool endsEarly;
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckPawns : public LevelFixture, public ::testing::WithParamInterface<StuckCase> {};

constexpr int kBruteDiesAtStep = 1000;  // 20 s: the pawns have long reached the pocket

TEST_P(StuckPawns, EndTheRoundOnlyWhenNothingLeftCanFreeThem) {
    const StuckCase& c = GetParam();
    const std::string data = CopyDataFolder(ZB_DATA_DIR, std::string("zb_stuck_") + c.name);
    if (c.noSpells) {
        ASSERT_TRUE(EditFile(data + "/resources/Levels/BruteBlock.asset.json", "\"spellRequired\": []",
                             "\"spellRequired\": [{\"asset\": \"Spells/Metal\"}]"));
    }
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = data;
    settings.level = "BruteBlock";
    settings.inputScript = std::string(ZB_FIXTURES_DIR) + "/play/BruteBlock_NoSpecial.txt";
    settings.seconds = 60.0f;
    settings.afterStep = [&c] {
        ZBGameManager* gm = ZBGameManager::Instance();
        if (!gm || gm->ticks != kBruteDiesAtStep || !c.killBrute) return;
        const ZBPawnManager* pawns = ZBPawnManager::Instance();
        for (int i = 0; pawns && i < pawns->numPawns; ++i)
            if (ZBPawn* pawn = pawns->GetPawnAt(i); pawn && pawn->pawnType == ZBPawnType::pawnBrute)
                pawn->lifeController->KillInmediatly(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
        if (c.builderToCome)
            if (ZBSpawner* spawner = ZBLevelContext::Current().spawners.front().Get()) {
                SpawnData builder;
                builder.type = ZBPawnType::PawnBuilder;
                spawner->spawnQueue.push_back(builder);
            }
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    if (c.endsEarly) {
        EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: 0 at the goal, 0 still able", 0), 0u)
            << report.ToText();
        // Judged twice a second from the brute's death on.
        EXPECT_LT(report.roundTime, 22.0f) << report.ToText();
        const ZBGameManager* gm = ZBGameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->gameStats->defeatReason, kDefeatCannotArrive);
    } else {
        // Played on: it may still end later, by a pawn lost, but never on the pawns stuck.
        EXPECT_GT(report.roundTime, 40.0f) << report.ToText();
        EXPECT_EQ(report.reason.find(" 0 still able"), std::string::npos) << report.ToText();
    }
    engine::Application::End();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    BruteBlock, StuckPawns,
    ::testing::Values(StuckCase{"NothingLeftToFreeThem", true, true, false, true},
                      StuckCase{"TheBruteWaitsToPushTheBlock", true, false, false, false},
                      StuckCase{"ALeapCardLeft", false, true, false, false},
                      StuckCase{"ABuilderStillToCome", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest
