#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Input;
using engine::Vector2;
namespace ui = engine::ui;

// Records every interface event it receives as "Kind:object@x,y".
class UiProbe : public engine::Script,
                public ui::IPointerDownHandler,
                public ui::IPointerUpHandler,
                public ui::IPointerClickHandler,
                public ui::IBeginDragHandler,
                public ui::IDragHandler,
                public ui::IEndDragHandler,
                public ui::IDropHandler {
    ZB_TYPE(UiProbe, engine::Script)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(ui::PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(ui::PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(ui::PointerEventData& e) override { Add("Begin", e, e.pressPosition); }
    void OnDrag(ui::PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(ui::PointerEventData& e) override { Add("End", e); }
    void OnDrop(ui::PointerEventData& e) override {
        Add((std::string("Drop<") + (e.pointerDrag ? e.pointerDrag->name : "?") + ">").c_str(), e);
    }
    bool useDown = false;
    void OnPointerDown(ui::PointerEventData& e) override {
        Add("Down", e);
        if (useDown) e.Use();
    }

private:
    void Add(const char* kind, const ui::PointerEventData&, Vector2 at) {
        log->push_back(std::string(kind) + ":" + gameObject()->name + "@" + std::to_string(int(at.x)) + "," +
                       std::to_string(int(at.y)));
    }
    void Add(const char* kind, const ui::PointerEventData& e) { Add(kind, e, e.position); }
};

// Destroys its own object when clicked, as a closing list's row does.
class SelfDestroyer : public engine::Script, public ui::IPointerClickHandler {
    ZB_TYPE(SelfDestroyer, engine::Script)
public:
    void OnPointerClick(ui::PointerEventData&) override { engine::DestroyImmediate(gameObject()); }
};

// Hides its object when pressed, as a card that closes its panel does.
class HideOnPress : public engine::Script, public ui::IPointerDownHandler {
    ZB_TYPE(HideOnPress, engine::Script)
public:
    void OnPointerDown(ui::PointerEventData&) override { gameObject()->SetActive(false); }
};

class EnterProbe : public engine::Script, public ui::IPointerEnterHandler {
    ZB_TYPE(EnterProbe, engine::Script)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(ui::PointerEventData&) override { log->push_back("Enter:" + gameObject()->name); }
};

class EventSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui::EventSystem::Reset();
    }
    engine::GameObject* Element(const char* name, Vector2 pos, Vector2 size, bool full = false) {
        engine::GameObject* go = ui::UiQuery::CreatePanel(name, {pos.x, pos.y, size.x, size.y}, full);
        go->AddComponent<UiProbe>()->log = &log;
        return go;
    }
    // One frame: last frame's flags clear, the device reports, the interface
    // reacts.
    template <class F>
    void Frame(F&& feed) {
        Input::BeginFrame();
        feed();
        ui::EventSystem::Process();
    }
    void Press(Vector2 p) {
        Frame([&] { Input::PointerDown(p); });
    }
    void Move(Vector2 p) {
        Frame([&] { Input::PointerMove(p); });
    }
    void Release(Vector2 p) {
        Frame([&] { Input::PointerUp(p); });
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, AReleaseOverThePressedElementWithoutADragClicksIt) {
    Element("back", {0, 0}, {400, 400});
    Element("front", {100, 100}, {100, 100});  // later in scene order: drawn on top
    Press({150, 150});
    Move({158, 150});  // within the threshold: still a click
    Release({158, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:front@150,150", "Up:front@158,150", "Click:front@158,150"}));
    log.clear();
    // Pressed on one element, released over another: no click.
    Press({150, 150});
    Release({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:front@150,150", "Begin:front@150,150", "Drag:front@300,300",
                                             "Drop<front>:back@300,300", "End:front@300,300", "Up:front@300,300"}));
}

TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndGoesToThePressedElement) {
    Element("panel", {0, 0}, {100, 100});
    Press({50, 50});
    Move({60, 50});  // exactly the threshold: no drag yet
    Move({60.5f, 50});
    Move({500, 500});  // off the element: the drag stays with it
    Release({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:panel@50,50", "Begin:panel@50,50", "Drag:panel@60,50",
                                             "Drag:panel@500,500", "End:panel@500,500", "Up:panel@500,500"}));
}

// A window that loses focus never sends the release: the press ends there, and a later
// release clicks nothing.
TEST_F(EventSystemTest, LosingFocusEndsThePressUnderWay) {
    Element("button", {0, 0}, {100, 100});
    Press({50, 50});
    Frame([] { Input::SetFocus(false); });
    Release({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:button@50,50"}));
}

// A handler that destroys its object ends the dispatch there: the handlers after it on that
// object are not called on freed memory.
TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsTheDispatch) {
    engine::GameObject* row = ui::UiQuery::CreatePanel("row", {0, 0, 100, 100});
    row->AddComponent<SelfDestroyer>();
    row->AddComponent<UiProbe>()->log = &log;
    Press({50, 50});
    Release({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:row@50,50", "Up:row@50,50"}));
    EXPECT_EQ(ui::UiQuery::Find("row"), nullptr);
}

// The hover tested in the frame of a press sees the interface as the press's handlers left it,
// and a still pointer over it is not tested again.
TEST_F(EventSystemTest, TheHoverAfterAPressSeesWhatItsHandlersChanged) {
    engine::GameObject* back = ui::UiQuery::CreatePanel("back", {0, 0, 400, 400});
    back->AddComponent<EnterProbe>()->log = &log;
    engine::GameObject* front = ui::UiQuery::CreatePanel("front", {100, 100, 100, 100});
    front->AddComponent<EnterProbe>()->log = &log;
    front->AddComponent<HideOnPress>();
    Press({150, 150});
    EXPECT_FALSE(front->activeSelf());
    Frame([] {});
    EXPECT_EQ(log, (std::vector<std::string>{"Enter:back"}));
}

TEST_F(EventSystemTest, OnlyActiveRayTargetsBlockThePointer) {
    engine::GameObject* a = Element("a", {0, 0}, {100, 100});
    auto* image = a->GetComponent<ui::Image>();
    Frame([] { Input::PointerMove({50, 50}); });
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject(-1));
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject(0));
    image->raycastTarget = false;
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(-1));
    image->raycastTarget = true;
    a->SetActive(false);
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(-1));
    // A full-screen element covers every pixel whatever its rectangle says.
    engine::GameObject* full = Element("full", {0, 0}, {0, 0}, true);
    Frame([] { Input::PointerMove({1000, 1900}); });
    EXPECT_EQ(ui::EventSystem::RaycastTop({1000, 1900}), full);
    // A press with an up in the same frame is a click too, and nothing over
    // nothing is silent.
    log.clear();
    Frame([] { Input::PointerDown({5, 5}), Input::PointerUp({5, 5}); });
    EXPECT_EQ(log, (std::vector<std::string>{"Down:full@5,5", "Up:full@5,5", "Click:full@5,5"}));
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockRaysLetThePressThroughAndUninteractableOnesSwallowIt) {
    Element("back", {0, 0}, {400, 400});
    engine::GameObject* button = Element("button", {100, 100}, {100, 100});
    auto* group = button->parentObject()->AddComponent<ui::CanvasGroup>();
    group->blocksRaycasts = false;
    ui::UiQuery::PressAt({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:back@150,150", "Up:back@150,150", "Click:back@150,150"}));
    log.clear();
    // Hit but not interactable: neither it nor what lies below hears the press.
    group->blocksRaycasts = true;
    group->interactable = false;
    ui::UiQuery::PressAt({150, 150});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ADragReleasedOverAnotherElementIsDroppedThere) {
    Element("source", {0, 0}, {100, 100});
    Element("target", {500, 500}, {100, 100});
    Press({50, 50});
    Move({550, 550});
    Release({550, 550});
    EXPECT_EQ(log,
              (std::vector<std::string>{"Down:source@50,50", "Begin:source@50,50", "Drag:source@550,550",
                                        "Drop<source>:target@550,550", "End:source@550,550", "Up:source@550,550"}));
}

TEST_F(EventSystemTest, AUsedEventStopsTheHandlersAfterItAndAUsedPressIsNotClicked) {
    engine::GameObject* go = Element("twice", {0, 0}, {100, 100});
    go->GetComponent<UiProbe>()->useDown = true;
    go->AddComponent<UiProbe>()->log = &log;  // a second handler on the same object
    ui::UiQuery::PressAt({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Down:twice@10,10", "Up:twice@10,10", "Up:twice@10,10"}));
}

TEST_F(EventSystemTest, AMaskHidesWhatLiesOutsideItFromThePointer) {
    engine::GameObject* panel = Element("panel", {0, 0}, {100, 100});
    panel->AddComponent<ui::RectMask2D>();
    engine::GameObject* child = ui::UiQuery::CreateElement("child", panel);
    auto* rt = child->GetComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {200, 50};
    child->AddComponent<ui::Image>();
    EXPECT_EQ(ui::EventSystem::RaycastTop({150, 20}), nullptr);
    EXPECT_EQ(ui::EventSystem::RaycastTop({50, 20}), child);
}

}  // namespace
}  // namespace zbtest
