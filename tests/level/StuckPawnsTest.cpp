#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBPlayReport.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace stuck_pawns_test {

enum class Outcome { EndsEarly, PlaysOn, Wins };

// BruteBlock with the brute sent into the pocket and never told to push: the basic pawns meet
// the block, turn into the pocket and stay pressed against its far edge, with no way to the
// goal. The round may end early only once nothing left in it could open one.
struct StuckCase {
    const char* name;
    const char* script;  // the level's solution, or the pocket's fixture
    bool noSpells;       // the level offers no spell (else a new player's Leap is on the bar)
    int bruteDiesAtStep;  // 0: it lives
    bool builderToCome;  // and a spawner still holds a builder
    Outcome outcome;
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckPawns : public LevelFixture, public ::testing::WithParamInterface<StuckCase> {};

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
    settings.inputScript = std::string(c.script).find('_') == std::string::npos
                               ? std::string(ZB_DATA_DIR) + "/input/" + c.script
                               : std::string(ZB_FIXTURES_DIR) + "/play/" + c.script;
    settings.seconds = 60.0f;
    settings.afterStep = [&c] {
        ZBGameManager* gm = ZBGameManager::Instance();
        if (!gm || gm->ticks != c.bruteDiesAtStep) return;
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
    if (c.outcome == Outcome::Wins) {
        // The pushed block left a way: the pawns walk on without the brute.
        EXPECT_TRUE(report.won) << report.ToText();
    } else if (c.outcome == Outcome::EndsEarly) {
        EXPECT_FALSE(report.won) << report.ToText();
        EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
        EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: 0 at the goal, 0 still able", 0), 0u)
            << report.ToText();
        // Judged twice a second from the brute's death on.
        EXPECT_LT(report.roundTime, 22.0f) << report.ToText();
        const ZBGameManager* gm = ZBGameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->gameStats->defeatReason, kDefeatCannotArrive);
    } else {
        EXPECT_FALSE(report.won) << report.ToText();
        // Played on: it may still end later, by a pawn lost, but never on the pawns stuck.
        EXPECT_GT(report.roundTime, 40.0f) << report.ToText();
        EXPECT_EQ(report.reason.find(" 0 still able"), std::string::npos) << report.ToText();
    }
    engine::Application::End();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    BruteBlock, StuckPawns,
    // By 20 s the pawns have long reached the pocket; by 10 s the solution's push has cleared the lane.
    ::testing::Values(
        StuckCase{"NothingLeftToFreeThem", "BruteBlock_NoSpecial.txt", true, 1000, false, Outcome::EndsEarly},
        StuckCase{"TheBruteWaitsToPushTheBlock", "BruteBlock_NoSpecial.txt", true, 0, false, Outcome::PlaysOn},
        StuckCase{"ALeapCardLeft", "BruteBlock_NoSpecial.txt", false, 1000, false, Outcome::PlaysOn},
        StuckCase{"ABuilderStillToCome", "BruteBlock_NoSpecial.txt", true, 1000, true, Outcome::PlaysOn},
        StuckCase{"TheLaneIsOpen", "BruteBlock.txt", true, 500, false, Outcome::Wins}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest
