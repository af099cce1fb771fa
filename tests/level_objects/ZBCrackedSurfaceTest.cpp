/*
 * Checks how a cracked surface treats the gap beneath it. A floor looks up its gap in Init and
 * closes it, and Explode opens it again and hides the art. A wall, or a floor with no gap below,
 * leaves the board's gap alone and loses its art only.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/HandBoard.h"
#include "board/BoardFixture.h"
#include "level_objects/ZBCrackedSurface.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace zbtest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

// Matched against the error log, so it has to follow the wording that the surface logs.
constexpr const char* kNoGap = "There's a cracked ground without a gap block";

class ZBCrackedSurfaceTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Load("LaneGapRamp");
        gap_ = Group("GapOverNothing");
        ASSERT_NE(gap_, nullptr);
    }

    ZBCrackedSurface* MakeSurface(const Vector3& at, bool isWall) {
        engine::GameObject* go = engine::GameObject::Create(isWall ? "CrackedWall" : "CrackedFloor");
        go->transform()->SetPosition(at);
        // The art is a child, so an explosion can hide it while the surface object stays active
        // for the next Init.
        engine::GameObject* art = engine::GameObject::Create("Art", go->transform());
        auto* surface = go->AddComponent<ZBCrackedSurface>();
        surface->isWall = isWall;
        surface->graphicParent = art->transform();
        return surface;
    }
    static bool ArtShown(const ZBCrackedSurface& s) { return s.graphicParent->gameObject()->activeSelf(); }

    ZBTileGroup* gap_ = nullptr;
};

TEST_F(ZBCrackedSurfaceTest, FloorClosesItsGapEveryRoundStartAndAnExplosionOpensIt) {
    ZBCrackedSurface* floor = MakeSurface(Vector3(10, 0, 2), false);
    ASSERT_TRUE(gap_->IsOpenGap());
    // The second pass starts from the gap that the first explosion left open, which shows that
    // Init closes it again.
    for (int round = 0; round < 2; ++round) {
        zbtest::HandBoard();
        floor->Init();
        EXPECT_EQ(floor->gapTile.Get(), gap_) << round;
        EXPECT_FALSE(gap_->IsOpenGap()) << round;
        EXPECT_TRUE(ArtShown(*floor)) << round;

        floor->Explode(nullptr);
        EXPECT_TRUE(gap_->IsOpenGap()) << round;
        // The ground's collider stops carrying pawns: they fall through.
        EXPECT_TRUE(gap_->GetGround()->groundCollider->isTrigger) << round;
        EXPECT_FALSE(ArtShown(*floor)) << round;
    }
}

TEST_F(ZBCrackedSurfaceTest, WallOnlyLosesItsArtAndAFloorWithoutAGapSaysSo) {
    struct Case {
        std::string name;
        Vector3 at;
        bool isWall;
        int errors;
    };
    // The wall stands at x 10, where the floor of the other test finds its gap. It must still end
    // up with no gapTile and no error, so isWall alone makes the difference.
    const Case cases[] = {
        {"wall over a gap", Vector3(10, 0, 2), true, 0},
        {"floor over a solid cell", Vector3(6, 0, 2), false, 1},
        {"floor over nothing", Vector3(40, 0, 2), false, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ZBCrackedSurface* s = MakeSurface(c.at, c.isWall);
        zbtest::HandBoard();
        s->Init();
        EXPECT_EQ(log.Count(LogLevel::Error, kNoGap), c.errors) << c.name;
        EXPECT_EQ(s->gapTile.Get(), nullptr) << c.name;
        EXPECT_TRUE(ArtShown(*s)) << c.name;
        s->Explode(nullptr);
        EXPECT_FALSE(ArtShown(*s)) << c.name;
        EXPECT_TRUE(gap_->IsOpenGap()) << c.name;
    }
}

}  // namespace
}  // namespace zbtest
