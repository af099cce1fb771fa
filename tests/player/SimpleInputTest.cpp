#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "player/ZBSimpleInputManager.h"
#include "player/ZBUIImageInput.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Device = ZBSimpleInputManager::PointerDevice;

// Marks the scene objects a query should find.
class PickMe : public engine::Script {
    ZB_TYPE(PickMe, engine::Script)
};

class SimpleInputTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::DebugGui::hotControl = 0;
        engine::ui::EventSystem::Reset();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
    }
    void TearDown() override {
        engine::DebugGui::hotControl = 0;
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }
    // The device as the level root's tick reads it, one frame at a time.
    void Press(Vector2 p) { engine::Input::PointerDown(p), input->Tick(0); }
    void Move(Vector2 p) { engine::Input::BeginFrame(), engine::Input::PointerMove(p), input->Tick(0); }
    void Release(Vector2 p) { engine::Input::BeginFrame(), engine::Input::PointerUp(p), input->Tick(0); }
    void Panel(Vector2 pos, Vector2 size) { engine::ui::UiQuery::CreatePanel("Panel", {pos.x, pos.y, size.x, size.y}); }
    ZBSimpleInputManager* input = nullptr;
};

TEST_F(SimpleInputTest, AHeldDebugControlSuppressesPressAndTap) {
    engine::DebugGui::hotControl = 7;
    Press({100, 100});
    EXPECT_TRUE(ZBSimpleInputManager::imguiCapture);
    EXPECT_FALSE(input->isPressing);
    EXPECT_FALSE(input->justPressed());
    Move({200, 100});
    EXPECT_FALSE(input->isDragging);
    Release({200, 100});
    EXPECT_FALSE(input->justReleased());
    engine::DebugGui::hotControl = 0;
    Move({200, 100});
    EXPECT_FALSE(ZBSimpleInputManager::imguiCapture);
}

TEST_F(SimpleInputTest, APressOverTheInterfaceKeepsTheLastStartAndMeasuresFromIt) {
    Panel({0, 0}, {300, 300});
    Press({500, 500});
    Release({500, 500});
    EXPECT_FALSE(input->wasLastClickOverGui);
    // This press lands on the panel: it is over the interface and leaves the start alone.
    Press({100, 100});
    EXPECT_TRUE(input->overGuiSceneObject);
    EXPECT_TRUE(input->isOverGui);
    EXPECT_TRUE(input->wasLastClickOverGui);
    EXPECT_EQ(input->startPointerPosition, Vector2(500, 500));
    // Sliding off the panel, the distance counts from the previous press's start.
    Move({495, 500});
    EXPECT_FALSE(input->isOverGui);
    EXPECT_FALSE(input->isDragging);
    Move({400, 500});
    EXPECT_TRUE(input->isDragging);
    EXPECT_TRUE(input->wasLastClickOverGui);
}

TEST_F(SimpleInputTest, ADragUnderWayOverTheInterfaceIsNotOverGui) {
    Panel({0, 0}, {300, 300});
    Press({500, 100});
    Move({400, 100});
    ASSERT_TRUE(input->isDragging);
    Move({100, 100});
    EXPECT_TRUE(input->overGuiSceneObject);
    EXPECT_FALSE(input->isOverGui);
    EXPECT_EQ(input->draggingVector, Vector2(-300, 0));
}

TEST_F(SimpleInputTest, ATouchWinsOverTheMouseAndEitherPresses) {
    struct Case {
        bool mouseDown, touch;
        Vector2 pointer;
        bool pressing;
    };
    const Case cases[] = {{false, true, {700, 800}, true},
                          {true, true, {700, 800}, true},
                          {true, false, {10, 20}, true},
                          {false, false, {10, 20}, false}};
    for (const Case& c : cases) {
        Device d;
        d.mousePosition = {10, 20};
        d.mouseDown = c.mouseDown;
        d.touchActive = c.touch;
        d.touchPosition = {700, 800};
        input->TickWith(d);
        EXPECT_EQ(input->pointerPosition, c.pointer) << c.mouseDown << c.touch;
        EXPECT_EQ(input->isPressing, c.pressing) << c.mouseDown << c.touch;
    }
}

TEST_F(SimpleInputTest, TheDeviceReleaseShowsOnTheFrameTheFingerLifts) {
    Press({100, 100});
    // The platform feeds the lift inside the frame, after the flags of the last one cleared.
    engine::Input::BeginFrame();
    engine::Input::PointerUp({100, 100});
    input->Tick(0);
    EXPECT_TRUE(input->justReleased());
}

TEST_F(SimpleInputTest, TheDragVectorKeepsItsValueWhileAPressStaysWithinTolerance) {
    Press({100, 100});
    Move({130, 100});
    Move({140, 100});
    Release({140, 100});
    EXPECT_EQ(input->draggingVector, Vector2(10, 0));
    Press({500, 500});
    Move({505, 505});
    EXPECT_FALSE(input->isDragging);
    EXPECT_EQ(input->draggingVector, Vector2(10, 0));
}

TEST_F(SimpleInputTest, TheBackKeyPausesOnlyInALevelSceneAndNotOnTheSurfacePath) {
    ZBGameManager* gm = zbtest::CreateDormantRoot();
    gm->app = &ZBAppContext::Current();  // the scene it asks about is its application's
    input->Init(gm);  // as the level root inits its input
    ZBSceneManager::EnsureSetUp();
    const std::string kept = ZBAppContext::Current().currSceneId;
    auto back = [&] {
        engine::Input::BeginFrame();
        engine::Input::KeyDown(engine::KeyCode::Escape);
        input->Tick(0);
        engine::Input::KeyUp(engine::KeyCode::Escape);
    };
    ZBAppContext::Current().currSceneId = "scenes/Levels/Test";
    back();
    EXPECT_TRUE(gm->paused);
    back();
    EXPECT_FALSE(gm->paused);
    ZBAppContext::Current().currSceneId = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    back();
    EXPECT_FALSE(gm->paused);

    ZBAppContext::Current().currSceneId = "scenes/Levels/Test";
    auto* surface = engine::GameObject::Create("Surface")->AddComponent<ZBUIImageInput>();
    input->Init(gm);
    ASSERT_EQ(input->imageInput.Get(), surface);
    back();
    EXPECT_FALSE(gm->paused);
    ZBAppContext::Current().currSceneId = kept;
}

// A camera at (0, 10, 0) looking straight down; under the centre pixel, a stack of boxes.
class SimpleInputRayTest : public SimpleInputTest {
protected:
    void SetUp() override {
        SimpleInputTest::SetUp();
        engine::GameObject* camGo = engine::GameObject::Create("MainCamera");
        camGo->transform()->SetPosition({0, 10, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        cam = camGo->AddComponent<engine::Camera>();
    }
    engine::BoxCollider* Box(const std::string& name, const Vector3& pos, bool pick, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {2, 0.5f, 2};
        box->isTrigger = trigger;
        if (pick) go->AddComponent<PickMe>();
        return box;
    }
    void PointAt(Vector2 p) { Press(p), Release(p); }
    engine::Camera* cam = nullptr;
};

TEST_F(SimpleInputRayTest, TheSingleQueryGivesTheNearestHitsComponentOrNothing) {
    Box("low", {0, 1, 0}, true);
    Box("high", {0, 3, 0}, false, true);  // a trigger without the component, nearest
    Box("aside", {20, 1, 0}, true);
    PointAt({540, 960});
    PickMe* item = nullptr;
    engine::RaycastHit hit;
    EXPECT_FALSE(input->IsPointerOverWorldObjectOfType(item, hit, -1));  // the trigger is hit, and it has none
    EXPECT_EQ(item, nullptr);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject()->name, "high");
    // Masked to layer 0 only, with the trigger moved off it, the box below answers.
    hit.collider->gameObject()->layer = 5;
    EXPECT_TRUE(input->IsPointerOverWorldObjectOfType(item, hit, 1 << 0));
    EXPECT_EQ(item->gameObject()->name, "low");
    // Off every box: no hit, no item, a cleared record.
    PointAt({0, 0});
    EXPECT_FALSE(input->IsPointerOverWorldObjectOfType(item, hit, -1));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(SimpleInputRayTest, WithNoCameraTheQueriesReportNothing) {
    Box("low", {0, 1, 0}, true);
    input->Init(nullptr);  // the cached camera then goes: the cache must not be followed
    engine::DestroyImmediate(cam->gameObject());
    PointAt({540, 960});
    PickMe* item = nullptr;
    EXPECT_FALSE(input->IsPointerOverWorldObjectOfType(item, -1));
    std::vector<PickMe*> items;
    std::vector<engine::RaycastHit> hits;
    EXPECT_FALSE(input->IsPointerOverWorldObjetsOfType(items, hits, -1));
}

TEST_F(SimpleInputRayTest, TheListQueriesGiveParallelComponentsAndHitsAtMostTen) {
    // Twelve thin slabs under the centre, every other one without the component.
    for (int i = 0; i < 12; ++i) Box("slab" + std::to_string(i), {0, 8.0f - i * 0.6f, 0}, i % 2 == 0, i == 4);
    input->Init(nullptr);
    PointAt({540, 960});
    std::vector<PickMe*> items{nullptr};
    std::vector<engine::RaycastHit> hits(3);
    ASSERT_TRUE(input->IsPointerOverWorldObjetsOfType(items, hits, -1));
    ASSERT_EQ(items.size(), 5u);  // of the first ten hits, slabs 0, 2, 4 (a trigger), 6, 8
    ASSERT_EQ(hits.size(), items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(items[k]->gameObject()->name, "slab" + std::to_string(2 * k));
        EXPECT_EQ(hits[k].collider->gameObject(), items[k]->gameObject());
    }
    // The position form casts through its own point into its own buffer.
    EXPECT_FALSE(input->IsPositionOverWorldObjetsOfType<PickMe>({0, 0}, items, hits, -1));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(input->IsPositionOverWorldObjetsOfType<PickMe>({540, 960}, items, hits, -1));
    EXPECT_EQ(items.size(), 5u);
}

// One gather of the pointer's ray answers each layer as that layer's own list query would,
// keeps its answer after the world changes and other queries run, and says when the ray
// met more colliders than it holds.
TEST_F(SimpleInputRayTest, GatheredHitsAnswerEachLayerLikeItsOwnQueryAndStayPut) {
    // Twelve slabs, every other one with the component; slabs 1, 5 and 9 on layer 5.
    std::vector<engine::BoxCollider*> slabs;
    for (int i = 0; i < 12; ++i) {
        slabs.push_back(Box("slab" + std::to_string(i), {0, 8.0f - i * 0.6f, 0}, i % 2 == 0, i == 4));
        if (i % 4 == 1) slabs.back()->gameObject()->layer = 5;
    }
    input->Init(nullptr);
    PointAt({540, 960});
    ZBPointerHits gathered;
    ASSERT_TRUE(input->GatherPointerHits(gathered, -1));
    EXPECT_EQ(gathered.count, 12);
    EXPECT_FALSE(gathered.truncated);

    auto names = [](const std::vector<PickMe*>& items) {
        std::vector<std::string> out;
        for (const PickMe* item : items) out.push_back(item->gameObject()->name);
        return out;
    };
    for (const int32_t mask : {-1, 1 << 0, 1 << 5}) {
        SCOPED_TRACE(mask);
        std::vector<PickMe*> own, fromGather;
        std::vector<engine::RaycastHit> ownHits, gatherHits;
        const bool ownFound = input->IsPointerOverWorldObjetsOfType(own, ownHits, mask);
        EXPECT_EQ(gathered.ObjetsOfType(fromGather, gatherHits, mask), ownFound);
        EXPECT_EQ(names(fromGather), names(own));
        ASSERT_EQ(gatherHits.size(), ownHits.size());
        for (size_t k = 0; k < ownHits.size(); ++k) EXPECT_EQ(gatherHits[k].collider, ownHits[k].collider);
    }

    // The nearest slab leaves and a query elsewhere runs: the gathered ray still has it first.
    slabs[0]->gameObject()->SetActive(false);
    std::vector<PickMe*> items;
    std::vector<engine::RaycastHit> hits;
    EXPECT_FALSE(input->IsPositionOverWorldObjetsOfType<PickMe>({0, 0}, items, hits, -1));
    ASSERT_NE(gathered.First(-1), nullptr);
    EXPECT_EQ(gathered.First(-1)->collider, slabs[0]);
    EXPECT_EQ(gathered.First(1 << 5)->collider, slabs[1]);

    for (int i = 0; i < ZBPointerHits::kCapacity; ++i) Box("more" + std::to_string(i), {0, 0.5f - i * 0.6f, 0}, false);
    ASSERT_TRUE(input->GatherPointerHits(gathered, -1));
    EXPECT_EQ(gathered.count, ZBPointerHits::kCapacity);
    EXPECT_TRUE(gathered.truncated);
}

TEST_F(SimpleInputRayTest, ATapAtTheScreenPointOfAColliderHitsIt) {
    cam->transform()->SetPosition({4, 12, -9});
    cam->transform()->SetRotation(engine::Quaternion::Euler(50, 20, 0));
    input->Init(nullptr);
    Box("target", {7, 0, 2}, true);
    const Vector3 s = cam->WorldToScreenPoint({7, 0.25f, 2});
    PointAt({s.x, s.y});
    PickMe* item = nullptr;
    ASSERT_TRUE(input->IsPointerOverWorldObjectOfType(item, -1));
    EXPECT_EQ(item->gameObject()->name, "target");
}

}  // namespace
