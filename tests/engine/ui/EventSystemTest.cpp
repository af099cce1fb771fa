#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectElement.h"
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
                public ui::IEndDragHandler {
    ZB_TYPE(UiProbe, engine::Script)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const ui::PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(const ui::PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(const ui::PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(const ui::PointerEventData& e) override { Add("Begin", e, e.pressPosition); }
    void OnDrag(const ui::PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(const ui::PointerEventData& e) override { Add("End", e); }

private:
    void Add(const char* kind, const ui::PointerEventData&, Vector2 at) {
        log->push_back(std::string(kind) + ":" + gameObject()->name + "@" + std::to_string(int(at.x)) + "," +
                       std::to_string(int(at.y)));
    }
    void Add(const char* kind, const ui::PointerEventData& e) { Add(kind, e, e.position); }
};

class EventSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui::EventSystem::Reset();
    }
    ui::RectElement* Element(const char* name, Vector2 pos, Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* r = go->AddComponent<ui::RectElement>();
        r->position = pos;
        r->size = size;
        go->AddComponent<UiProbe>()->log = &log;
        return r;
    }
    // One frame: last frame's flags clear, the device reports, the interface reacts.
    template <class F> void Frame(F&& feed) {
        Input::BeginFrame();
        feed();
        ui::EventSystem::Process();
    }
    void Press(Vector2 p) { Frame([&] { Input::PointerDown(p); }); }
    void Move(Vector2 p) { Frame([&] { Input::PointerMove(p); }); }
    void Release(Vector2 p) { Frame([&] { Input::PointerUp(p); }); }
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
                                             "End:front@300,300", "Up:front@300,300"}));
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

TEST_F(EventSystemTest, OnlyActiveRayTargetsBlockThePointer) {
    ui::RectElement* a = Element("a", {0, 0}, {100, 100});
    Frame([] { Input::PointerMove({50, 50}); });
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject(-1));
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject(0));
    a->raycastTarget = false;
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(-1));
    a->raycastTarget = true;
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(-1));
    // A full-screen element covers every pixel whatever its rectangle says.
    ui::RectElement* full = Element("full", {0, 0}, {0, 0});
    full->fullScreen = true;
    Frame([] { Input::PointerMove({1000, 1900}); });
    EXPECT_EQ(ui::EventSystem::RaycastTop({1000, 1900}), full);
    // A press with an up in the same frame is a click too, and nothing over nothing is silent.
    log.clear();
    Frame([] { Input::PointerDown({5, 5}), Input::PointerUp({5, 5}); });
    EXPECT_EQ(log, (std::vector<std::string>{"Down:full@5,5", "Up:full@5,5", "Click:full@5,5"}));
}

}  // namespace
}  // namespace zbtest
