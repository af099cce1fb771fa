/*
 * Checks a panel that shows a row of pictures one at a time and moves on with each tap. The
 * fixture makes three hidden pictures and writes the pressed state straight into the input manager
 * before each panel Tick. Opening picks the first picture by index, taps walk from there, and the
 * static instance must follow the life of the panel's object.
 */
#include "level_ui/ZBUICinematicPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "level_objects/ZBLevelContext.h"
#include "player/ZBSimpleInputManager.h"
#include "support/EngineFixture.h"

namespace {

class CinematicPanel : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        engine::GameObject* go = engine::GameObject::Create("Cinematic");
        panel = go->AddComponent<ZBUICinematicPanel>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* picture = engine::GameObject::Create("Picture" + std::to_string(i), go->transform());
            picture->SetActive(false);
            panel->cinematics.emplace_back(picture);
        }
    }
    // One frame in which the pointer went down (or stayed up).
    void Frame(bool tap) {
        // Not pressed before and pressed now makes a fresh press, so each Frame(true) counts as a
        // new tap and not as a held finger.
        input->wasPressing = false;
        input->isPressing = tap;
        panel->Tick();
    }
    // The pictures on, as "010".
    std::string Shown() const {
        std::string shown;
        for (const auto& picture : panel->cinematics) shown += picture->activeSelf() ? '1' : '0';
        return shown;
    }

    // As a member it is in place before SetUp creates the objects and lasts until after TearDown.
    ZBLevelContext::Scope level;
    ZBSimpleInputManager* input = nullptr;
    ZBUICinematicPanel* panel = nullptr;
};

TEST_F(CinematicPanel, TapsWalkThePicturesAndCloseAfterTheLastLeavingItOn) {
    EXPECT_EQ(ZBUICinematicPanel::instance, panel);
    Frame(true);  // closed: a tap does nothing
    EXPECT_EQ(Shown(), "000");
    EXPECT_FALSE(panel->isOpen);

    panel->OpenCinematicUi(0);
    EXPECT_TRUE(panel->isOpen);
    EXPECT_EQ(Shown(), "100");
    Frame(false);
    EXPECT_EQ(Shown(), "100");
    Frame(true);
    EXPECT_EQ(Shown(), "010");
    Frame(true);
    EXPECT_EQ(Shown(), "001");
    EXPECT_EQ(panel->cinematic.Get(), panel->cinematics[2].Get());
    EXPECT_TRUE(panel->isOpen);
    // There is no fourth picture, so this tap closes the panel. currentItem stays at 2 and does
    // not run past the end.
    Frame(true);
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(Shown(), "001");
    EXPECT_EQ(panel->currentItem, 2);
}

TEST_F(CinematicPanel, ClosingKeepsThePicturesAndTheInstanceEndsWithItsObject) {
    // Opening may start in the middle: index 1 shows the second picture alone.
    panel->OpenCinematicUi(1);
    panel->CloseCinematicUi();
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(Shown(), "010");
    panel->OpenCinematicUi(-1);  // out of range: closed, nothing else changes
    EXPECT_EQ(Shown(), "010");
    // Destroyed at once and not at the end of a frame, so the pointer can be checked right away.
    engine::Lifecycle::DestroyNow(panel->gameObject());
    EXPECT_EQ(ZBUICinematicPanel::instance, nullptr);
}

}  // namespace
