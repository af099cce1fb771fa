#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBUIButton.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBUIImageInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::Vector2;

class SimpleInputSurfaceTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ui::EventSystem::Reset();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
    }
    ZBUIImageInput* Surface(const char* name) {
        engine::GameObject* go = engine::ui::UiQuery::CreatePanel(name, {}, true);
        return go->AddComponent<ZBUIImageInput>();
    }
    // A frame of the menu: the device, the interface events, then the manager's tick.
    template <class F>
    void Frame(F&& feed) {
        Input::BeginFrame();
        feed();
        engine::ui::EventSystem::Process();
        input->Tick(0);
    }
    ZBSimpleInputManager* input = nullptr;
};

TEST_F(SimpleInputSurfaceTest, TheSurfaceDrivesTheManagerFromItsDragAndClickEvents) {
    ZBUIImageInput* surface = Surface("Map");
    input->Init(nullptr);
    ASSERT_EQ(input->imageInput.Get(), surface);

    Frame([] { Input::PointerDown({100, 100}); });
    EXPECT_FALSE(input->isPressing);  // a press alone is no drag step yet
    Frame([] { Input::PointerMove({150, 100}); });
    EXPECT_TRUE(input->isDragging);
    EXPECT_TRUE(input->isPressing);
    EXPECT_EQ(input->startPointerPosition, Vector2(100, 100));
    EXPECT_EQ(input->pointerPosition, Vector2(150, 100));
    EXPECT_EQ(input->draggingVector, Vector2(150, 100));  // from where the previous drag ended: none yet
    Frame([] { Input::PointerUp({170, 100}); });
    EXPECT_FALSE(input->isDragging);
    EXPECT_TRUE(input->wasDragging);
    EXPECT_EQ(input->lastPointerPosition, Vector2(170, 100));
    EXPECT_FALSE(input->justReleasedImageInput);

    // A click: reported on its tick only, and the device's own flags stay untouched.
    Frame([] { Input::PointerDown({300, 300}), Input::PointerUp({300, 300}); });
    EXPECT_TRUE(input->justReleasedImageInput);
    EXPECT_FALSE(input->wasDragging);
    EXPECT_FALSE(input->justReleased());
    Frame([] {});
    EXPECT_FALSE(input->justReleasedImageInput);
}

TEST_F(SimpleInputSurfaceTest, ASecondSurfaceRemovesItselfAndTheFirstStays) {
    ZBUIImageInput* first = Surface("First");
    Surface("Second");  // gone at once outside a frame: its pointer is not to be touched
    EXPECT_EQ(engine::SceneManager::ActiveScene().Find("Second"), nullptr);
    EXPECT_EQ(ZBUIImageInput::Instance(), first);
    std::vector<ZBUIImageInput*> all;
    engine::SceneManager::FindObjectsOfType(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
}

TEST_F(SimpleInputSurfaceTest, AButtonIsClickedByAReleaseOverItAndPolledOnce) {
    engine::GameObject* go = engine::ui::UiQuery::CreatePanel("Pause", {0, 0, 100, 50});
    auto* button = go->AddComponent<ZBUIButton>();
    button->hasSelectedState = true;
    int heard = 0;
    button->onClick.push_back([&] { ++heard; });

    Frame([] { Input::PointerDown({20, 20}); });
    EXPECT_TRUE(input->isOverGui);  // the world does not see the press
    Frame([] { Input::PointerUp({25, 20}); });
    EXPECT_TRUE(button->CheckIfClicked());
    EXPECT_FALSE(button->CheckIfClicked());
    EXPECT_TRUE(button->isSelected);
    EXPECT_EQ(heard, 1);

    // Dragged off before the release: no click.
    Frame([] { Input::PointerDown({20, 20}); });
    Frame([] { Input::PointerUp({400, 20}); });
    EXPECT_FALSE(button->CheckIfClicked());

    // From code, as the player: an auto-toggle button turns off; a locked one ignores it.
    button->autoToogleSelectedState = true;
    button->OnClick();
    EXPECT_FALSE(button->isSelected);
    button->Init();
    EXPECT_FALSE(button->CheckIfClicked());
    button->interactable = false;
    button->OnClick();
    EXPECT_FALSE(button->CheckIfClicked());
    EXPECT_EQ(heard, 2);
}

}  // namespace
