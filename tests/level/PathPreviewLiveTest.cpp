#include <gtest/gtest.h>

#include <vector>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "pawns/PawnLaneFixture.h"
#include "player/ZBPathLineVfx.h"

namespace zbtest {
namespace path_preview_live_test {

// The pawns level with its preview on: the round spawner's walk runs +x along the lane's
// five cells and off its end.
class PathPreviewLive : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        if (HasFatalFailure()) return;
        spawner_->isSpecialUnitShrine = false;  // the preview walks from the first team-0 spawner
        gm_->showSpawnToGoalPath = true;
    }
    static ZBTileGroup* Cell(int i) {
        engine::GameObject* go = engine::SceneManager::ActiveScene().Find("Cell" + std::to_string(i));
        return go ? go->GetComponent<ZBTileGroup>() : nullptr;
    }
    std::vector<bool> Showing() const {
        std::vector<bool> on;
        for (const auto& ref : gm_->highlightPathVfx[0]) on.push_back(ref.Get() && ref->isShowingNewVfx);
        return on;
    }
};

TEST_F(PathPreviewLive, TheChangedPartLightsUpOneArrowATenthOfASecond) {
    ZBTileGroup* cell2 = Cell(2);
    ASSERT_NE(cell2, nullptr);
    cell2->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    gm_->RefreshSpawnToGoalPath();
    gm_->ReadFrameEvents();  // the arrows are drawn from the root's events
    ASSERT_EQ(gm_->pathsToGoalAmount, 1);
    EXPECT_TRUE(gm_->highlightPathVfx[0].empty());

    // Safe again: from Cell2 on the arrows are new, Cell2, Cell3 and Cell4 (the point past
    // the end has none).
    cell2->typeZone = ZBTileGroup::TypeZone::DEFAULT;
    gm_->RefreshSpawnToGoalPath();
    gm_->ReadFrameEvents();
    ASSERT_EQ(gm_->highlightPathVfx[0].size(), 3u);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false}));
    Steps(3);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false}));
    Steps(4);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, true, false}));
    Steps(6);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, true, true}));
    // Each shows its effect alone for half a second, then its arrows again.
    Steps(15);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, true}));
    Steps(10);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, false, false}));
    for (const auto& ref : gm_->highlightPathVfx[0]) EXPECT_TRUE(ref->nonNewVfxContainer->activeSelf());
}

TEST_F(PathPreviewLive, ADelayedRefreshWaitsAndALaterRequestReplacesIt) {
    gm_->RefreshSpawnToGoalPath();
    ASSERT_EQ(gm_->pathsToGoalAmount, 1);
    gm_->pathsToGoalAmount = 0;
    gm_->RefreshSpawnToGoalPathAfterTime(0.2f);
    Steps(5);
    // The board asks through its hook, as moving grounds and walking pawns do.
    ASSERT_TRUE(ZBBoardLevel::Current().boardHooks.refreshSpawnToGoalPathAfterTime);
    ZBBoardLevel::Current().boardHooks.refreshSpawnToGoalPathAfterTime(0.2f);
    Steps(7);
    EXPECT_EQ(gm_->pathsToGoalAmount, 0) << "the first request was dropped";
    Steps(5);
    EXPECT_EQ(gm_->pathsToGoalAmount, 1);
}

}  // namespace
}  // namespace zbtest
