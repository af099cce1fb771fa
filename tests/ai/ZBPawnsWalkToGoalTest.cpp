#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ai/ZBPawnAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "support/LevelFixture.h"
#include "support/LevelRules.h"

namespace zbtest {
namespace {

using engine::Application;
using engine::Vector3;

struct Outcome {
    int released = 0;
    int arrived = 0;
    float closestPair = 1e9f;
    std::vector<Vector3> positions;
};

// The pawns level streaming a pawn a second towards its goal volume, the pawns under their
// own trees; the team-1 stream is stopped so only the walkers share the lane.
class PawnsWalkToGoal : public LevelFixture {
protected:
    // Releases for `releasing` seconds, then lets the last ones walk for `walking` more.
    Outcome Play(float releasing, float walking) {
        Outcome out;
        ZBGameManager* gm = Load("scenes/Levels/Pawns");
        if (!gm) return out;
        zbtest::Rules(*gm).spawnType = SpawnTypes::PerSecond;
        RunUntilSetUp(*gm);
        ZBSpawner* round = nullptr;
        for (const auto& ref : ZBLevelContext::Current().spawners)
            if (ZBSpawner* s = ref.Get()) {
                if (s->gameObject()->name == "RoundSpawner") round = s;
                else s->canSpawn = false, s->isSpecialUnitShrine = true, s->alreadySpawnedUnits = true;
            }
        EXPECT_NE(round, nullptr);
        if (!round) return out;
        const Vector3 goal = round->targetsVolumes.at(0)->transform()->position();
        const int releaseFrames = static_cast<int>(releasing / kFrame);
        const int frames = releaseFrames + static_cast<int>(walking / kFrame);
        for (int f = 0; f < frames; ++f) {
            if (f == releaseFrames) round->isSpecialUnitShrine = true;  // the stream stops
            Application::RunFrame(kFrame);
            // Pawns walking together keep apart: no two bodies sink into each other.
            const auto& pawns = round->pawns;
            for (size_t i = 0; i < pawns.size(); ++i)
                for (size_t j = i + 1; j < pawns.size(); ++j) {
                    const ZBPawn* a = pawns[i].Get();
                    const ZBPawn* b = pawns[j].Get();
                    if (!a || !b || a->IsDead() || b->IsDead()) continue;
                    const Vector3 d = a->physicPosition() - b->physicPosition();
                    out.closestPair = std::min(out.closestPair, std::sqrt(d.x * d.x + d.z * d.z));
                }
        }
        out.released = round->numSpawnedUnits;
        for (const auto& ref : round->pawns) {
            const ZBPawn* pawn = ref.Get();
            if (!pawn) continue;
            out.positions.push_back(pawn->physicPosition());
            const Vector3 p = pawn->physicPosition();
            // The crowd gathers round the goal point on the lane's last cell.
            if ((Vector3(p.x, 0.0f, p.z) - Vector3(goal.x, 0.0f, goal.z)).magnitude() < 4.0f) ++out.arrived;
        }
        Application::End();
        return out;
    }
};

TEST_F(PawnsWalkToGoal, EveryReleasedPawnWalksToTheGoalTheSameWayInTwoRuns) {
    const Outcome first = Play(12.0f, 12.0f);
    ASSERT_GE(first.released, 5);  // each walks off the spawn tiles, which lets the next out
    EXPECT_EQ(first.arrived, first.released);
    EXPECT_GT(first.closestPair, 0.5f);

    const Outcome second = Play(12.0f, 12.0f);
    EXPECT_EQ(second.released, first.released);
    ASSERT_EQ(second.positions.size(), first.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i)
        EXPECT_EQ(std::memcmp(&first.positions[i], &second.positions[i], sizeof(Vector3)), 0) << "pawn " << i;
}

}  // namespace
}  // namespace zbtest
