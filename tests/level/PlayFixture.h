#pragma once

// The play tests' fixture and the suites every group of bundled levels adds its levels to. The
// suites' types live in a named namespace: gtest tells a suite's fixture by its type, which must
// be one type in every file that adds to it.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "core/HashChain.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "level/ZBGameManager.h"
#include "level/ZBPlayReport.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ScriptableLevelData.h"
#include "support/LevelFixture.h"

namespace zbtest::play {

inline const std::string kData = ZB_DATA_DIR;

inline std::string ScriptOf(const std::string& level) { return kData + "/input/" + level + ".txt"; }
inline std::string Fixture(const std::string& name) { return std::string(ZB_FIXTURES_DIR) + "/play/" + name; }

class PlayTest : public LevelFixture {
protected:
    ZBHeadlessRun::PlayStatus Play(const std::string& level, const std::string& script, float seconds,
                                   ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = level;
        settings.inputScript = script;
        settings.seconds = seconds;
        return Play(settings, report);
    }
    ZBHeadlessRun::PlayStatus Play(ZBHeadlessRun::PlaySettings settings, ZBPlayReport& report) {
        if (settings.dataRoot == "data") settings.dataRoot = kData;
        error_.clear();
        return ZBHeadlessRun::Play(settings, report, error_);
    }
    // A play in frames of frameTime, and the chain of step records it made.
    void PlayForChain(const std::string& level, const std::string& script, float seconds, float frameTime,
                      HashChain& chain, ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = level;
        settings.inputScript = script;
        settings.seconds = seconds;
        settings.frameTime = frameTime;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        chain = ZBGameManager::Instance()->currentLevelData.Get()->currentChain;
        engine::Application::End();
    }
    // Frames of 0.01 and 0.04 s run the base play's steps, record for record, to the same report.
    void ExpectTheSameStepsAtOtherFrameLengths(const std::string& level, const std::string& script, float seconds,
                                               const HashChain& base, const ZBPlayReport& baseReport) {
        for (const float frameTime : {0.01f, 0.04f}) {
            HashChain chain;
            ZBPlayReport report;
            PlayForChain(level, script, seconds, frameTime, chain, report);
            EXPECT_EQ(HashChain::FirstMismatch(chain, base), -1) << "frames of " << frameTime << " s";
            EXPECT_EQ(report.ToText(), baseReport.ToText()) << "frames of " << frameTime << " s";
        }
    }

    std::string error_;
};

struct Solution {
    const char* level;
    int stars;
    std::vector<bool> conditionsHeld;  // in the end-game rule's order
    const char* reason;
};

inline void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }

class PlayBundledLevel : public PlayTest, public ::testing::WithParamInterface<Solution> {};

// Released pawns wait where they landed until the player's first command: with no input no
// pawn walks, so none reaches the goal. The stream levels (SpellTiming, SpookRoam, LeapGap) start
// their run with their first pawn and are left out: with no input their pawns walk, and the
// round is still lost.
class PlayUntouchedLevel : public PlayTest, public ::testing::WithParamInterface<const char*> {};

// Once too few pawns are left for the goal (shot, fallen, eaten by the giant ghost) the round
// ends there as lost and says why, instead of running on to the time limit.
struct Stall {
    const char* level;
    const char* script;
};

inline void PrintTo(const Stall& s, std::ostream* os) { *os << s.script; }

class PlayStalledRound : public PlayTest, public ::testing::WithParamInterface<Stall> {};

// Plays the level's round from its script, restarts it as the HUD's restart button does and
// plays the new round from the same script, relative to its own set-up.
class PlayRestart : public PlayTest {
protected:
    void PlayTwice(const std::string& level) {
        ASSERT_EQ(Play(level, ScriptOf(level), 180.0f, first_), ZBHeadlessRun::PlayStatus::Played) << error_;
        ZBGameManager* gm = ZBGameManager::Instance();
        ASSERT_NE(gm, nullptr);
        level_ = gm->currentLevelData.Get();
        ASSERT_NE(level_, nullptr);
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(script.LoadFile(ScriptOf(level), error)) << error;
        gm->Restart(false);
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = kData;
        ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, settings, level, second_, error)) << error;
    }

    ZBPlayReport first_, second_;
    ScriptableLevelData* level_ = nullptr;
};

// The restart must leave nothing of the first round behind: pools, paths, ground slots,
// timers and the tiles' alternation all start afresh.
class PlayRestartReplay : public PlayRestart, public ::testing::WithParamInterface<const char*> {};

struct Pinned {
    const char* level;
    bool won;
    int stars;
    int steps;
    uint32_t runHash;
};

inline void PrintTo(const Pinned& p, std::ostream* os) { *os << p.level; }

class PlayRegression : public PlayTest, public ::testing::WithParamInterface<Pinned> {};

inline const ZBCannon2* LevelCannon() {
    for (const auto& ref : ZBLevelContext::Current().generators)
        if (const ZBCannon2* cannon = ref.Get()) return cannon;
    return nullptr;
}

// The pawns of the last play that died of that kind of damage.
inline int DeadBy(ZBDamageType type) {
    int dead = 0;
    if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
        for (int i = 0; i < pawns->numPawns; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i);
                pawn && pawn->IsDead() && pawn->lifeController->lastDamageTypeReceived == type)
                ++dead;
    return dead;
}

}  // namespace zbtest::play
