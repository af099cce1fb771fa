/*
 * Drives the input manager with simulated pointer events, one tick at a time, to pin down when a
 * press turns into a drag and how long the release flags last.
 */
#include "player/ZBSimpleInputManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class ZBSimpleInputManagerTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
    }
    // One frame of the level root: the flags of last frame clear, then the manager ticks.
    void Frame() {
        engine::Input::BeginFrame();
        input->Tick(0.0f);
    }
    ZBSimpleInputManager* input = nullptr;
};

TEST_F(ZBSimpleInputManagerTest, APressBecomesADragOnlyPastTheTolerance) {
    struct Case {
        float dx;
        bool drag;
    };
    for (const Case& c : {Case{10.0f, false}, Case{10.01f, true}}) {
        // Clears the pointer still held down from the previous case; the new manager likewise
        // carries over no press or drag state.
        engine::Input::Reset();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        engine::Input::PointerDown({100, 100});
        input->Tick(0.0f);
        EXPECT_TRUE(input->justPressed());
        engine::Input::PointerMove({100 + c.dx, 100});
        Frame();
        EXPECT_EQ(input->isDragging, c.drag) << c.dx;
        // The expected value repeats the float sum because 100 + 10.01f rounds, so taking 100 off
        // again need not give exactly 10.01f. At 10 the vector stays zero.
        EXPECT_EQ(input->draggingVector.x, c.drag ? (100 + c.dx) - 100 : 0.0f) << c.dx;
    }
}

TEST_F(ZBSimpleInputManagerTest, TheReleaseOfADragIsNotATap) {
    engine::Input::PointerDown({0, 0});
    input->Tick(0.0f);
    engine::Input::PointerMove({30, 0});
    Frame();
    engine::Input::PointerUp({30, 0});
    Frame();
    EXPECT_TRUE(input->justReleased());
    // On the release frame isDragging is already false, so wasDragging is what tells this release
    // from a tap.
    EXPECT_TRUE(input->wasDragging);
    EXPECT_FALSE(input->isDragging);
    // A further frame without pointer events: the release and wasDragging each last a single
    // frame.
    Frame();
    EXPECT_FALSE(input->justReleased());
    EXPECT_FALSE(input->wasDragging);
}

}  // namespace
