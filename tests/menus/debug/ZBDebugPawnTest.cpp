// The pawn inspector on the lane board seen straight down: right clicks pick the pawn under the
// pointer and send the picked one, through the command path, to the clicked ground.
#include "menus/ZBDebugPawn.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/ZBCommand.h"
#include "engine/debug/DebugGui.h"
#include "player/TapTestRig.h"

namespace {

using engine::Application;
using zbtest::Vector3;

class DebugPawnTest : public zbtest::TapRig {
protected:
    void SetUp() override {
        TapRig::SetUp();
        if (HasFatalFailure()) return;
        inspector_ = gm_->pawnDebugger.Get();
        ASSERT_NE(inspector_, nullptr);
    }
    // One frame with the right button going down over the world point, fed as the window
    // feeds it (after the frame's input flags clear), and one to let it go.
    void RightDown(const Vector3& world) {
        const engine::Vector2 pixel = PixelOf(world);
        Application::SetFrameStartHook([pixel] {
            engine::Input::PointerMove(pixel);
            engine::Input::MouseButtonDown(1);
        });
        Application::RunFrame(kFrame);
        Application::SetFrameStartHook(nullptr);
    }
    void RightClick(const Vector3& world) {
        RightDown(world);
        engine::Input::MouseButtonUp(1);
        Application::RunFrame(kFrame);
    }
    ZBDebugPawn* inspector_ = nullptr;
};

TEST_F(DebugPawnTest, ARightClickPicksThePawnUnderThePointerAndOnTheGroundSendsIt) {
    ZBPawn* near = PlaceOf(ZBPawnType::PawnBomber, Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* far = PlaceOf(ZBPawnType::PawnBomber, Vector3(14.0f, 1.0f, 2.0f));
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Settle();
    const Vector3 nearAt = near->physicPosition();
    const Vector3 farAt = far->physicPosition();

    // Nothing picked: a click on the ground sends nobody.
    const Vector3 ground(10.0f, 1.0f, 2.0f);
    RightClick(ground);
    EXPECT_EQ(inspector_->selectedPawn.Get(), nullptr);
    EXPECT_TRUE(gm_->queuedCommands.empty());

    RightClick(nearAt);
    EXPECT_EQ(inspector_->selectedPawn.Get(), near);
    RightClick(farAt);
    EXPECT_EQ(inspector_->selectedPawn.Get(), far);
    EXPECT_EQ(near->physicPosition(), nearAt);  // picking moves nobody

    // The send is a command the next step applies, so the replay records it.
    RightDown(ground);
    ASSERT_EQ(gm_->queuedCommands.size(), 1u);
    const ZBCommand send = gm_->queuedCommands[0];
    EXPECT_EQ(send.kind, ZBCommandKind::DebugSend);
    EXPECT_EQ(send.pawn, far->pawnIndex);
    EXPECT_NEAR(send.x, 10.0f, 0.05f);
    EXPECT_NEAR(send.z, 2.0f, 0.05f);
    engine::Input::MouseButtonUp(1);
    Steps(1);
    EXPECT_TRUE(gm_->queuedCommands.empty());
    EXPECT_EQ(far->ai2->GetGoalPosition(), Vector3(send.x, send.y, send.z));

    // As a replay script reads it.
    std::vector<std::string> words;
    std::istringstream text(send.ToText());
    for (std::string word; text >> word;) words.push_back(word);
    ZBCommand parsed;
    std::string error;
    ASSERT_TRUE(ZBCommand::Parse(words, parsed, error)) << error;
    EXPECT_EQ(parsed, send);
}

TEST_F(DebugPawnTest, APickedPawnThatLeavesPlayIsDroppedAndTheInspectorSaysSo) {
    ZBPawn* pawn = PlaceOf(ZBPawnType::PawnBomber, Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    RightClick(pawn->physicPosition());
    ASSERT_EQ(inspector_->selectedPawn.Get(), pawn);

    engine::DebugGui::BeginFrame();
    inspector_->GUIDebug();
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Button,
                                          "Showing: " + pawn->gameObject()->name + "\npush to deselect"));
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "position"));

    pawn->pawnActive = false;
    Application::RunFrame(kFrame);
    EXPECT_EQ(inspector_->selectedPawn.Get(), nullptr);
    engine::DebugGui::BeginFrame();
    inspector_->GUIDebug();
    EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, "Right click a pawn to see info"));
}

}  // namespace
