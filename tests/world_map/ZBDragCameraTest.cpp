/*
 * Drives the map's drag camera frame by frame with hand-fed input and a fixed frame time, and
 * checks where its container comes to rest. The fixture wires container, camera, map and one
 * island together, and a recorder set as the camera's listener notes highlights, panels and
 * arrivals. Tests either play a finger drag and let the release snap to an item, or call the
 * camera's move methods directly.
 */
#include "world_map/ZBDragCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "player/ZBSimpleInputManager.h"
#include "support/EngineFixture.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"

namespace drag_camera_test {

using engine::Vector2;
using engine::Vector3;

// Four frames make up the 0.5 s snap time set in SetUp, and the frame counts in the tests rely on
// that ratio.
constexpr float kFrame = 0.125f;  // a power of two, so timers land exactly on their times

struct Recorder : iZBDragCameraListener {
    std::vector<std::string> highlighted;  // names, in the order they were lit
    std::vector<std::string> panels;
    std::vector<float> delays;
    std::vector<std::string> arrivals;

    void HighlightChanged(ZBMap3DItem& item, NearObjectType, bool on) override {
        const std::string& name = item.gameObject()->name;
        // Removing the name first keeps it in the list at most once, and an off call simply leaves
        // it out. After A on, B on, A off the list is {B}: what is lit now, not a history.
        std::erase(highlighted, name);
        if (on) highlighted.push_back(name);
    }
    void OpenInfoPanel(ZBMap3DItem& item, NearObjectType, float delay) override {
        panels.push_back(item.gameObject()->name);
        delays.push_back(delay);
    }
    void Arrived(const NearObjectInfo& point) override { arrivals.push_back(point.component->gameObject()->name); }
};

// The map's camera looking down at 45 degrees from a container 10 units above the ground: an
// item at (x, 0, z) sits under the aim when the container is at (x, 10, z - 10). One pixel of
// drag moves the container one unit.
class DragCamera : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 800);
        container = engine::GameObject::Create("Container")->transform();
        container->SetRotation(engine::Quaternion::Euler(Vector3(45.0f, 0.0f, 0.0f)));
        container->SetPosition(Vector3(0.0f, 10.0f, 100.0f));
        engine::GameObject* lens = engine::GameObject::Create("MenuCamera", container);
        view = lens->AddComponent<engine::Camera>();
        camera = lens->AddComponent<ZBDragCamera>();
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        map = engine::GameObject::Create("Map")->AddComponent<ZBMap3DController>();
        island = engine::GameObject::Create("Island")->AddComponent<ZBMap3DBiome>();
        map->instantiatedBiomes.emplace_back(island);
        map->dragCamera = camera;

        camera->containerTransform = container;
        camera->menuCamera = view;
        camera->map3DController = map;
        camera->sInputManager = input;
        camera->listener = &recorder;
        camera->canDrag = true;
        camera->canZoom = true;
        // On the 800 pixel screen this speed gives the one unit per pixel that the drag cases
        // count on; changing either one shifts the expected rest positions.
        camera->speed = 800.0f;
        camera->zoomDistance = 4.0f;
        camera->snapToPOITime = 0.5f;
        camera->timeToShowInfoPanel = 0.75f;
        camera->Init();
        camera->SetLimits(200.0f);
    }

    template <class T>
    T* Item(const char* name, Vector3 at) {
        T* item = engine::GameObject::Create(name)->AddComponent<T>();
        item->transform()->SetPosition(at);
        return item;
    }

    // Time moves on before the tick, so DeltaTime hands the camera this frame's kFrame. Only the
    // camera is ticked here, and it reads the input fields as the test wrote them.
    void Frame() {
        engine::Time::BeginFrame(kFrame);
        camera->Tick(engine::Time::DeltaTime());
    }

    // Presses at the screen's centre, moves by delta over a few frames, holds a frame there and
    // lets go.
    void Drag(Vector2 delta) {
        const Vector2 from(400.0f, 400.0f);
        input->isPressing = true;
        input->isDragging = true;
        input->draggingVector = Vector2(1.0f, 1.0f);
        constexpr int kSteps = 4;
        // i runs from 0 to 5, so t is 0, 0.25, 0.5, 0.75, 1 and 1. The first frame sets the finger
        // down without moving it, and the repeated last position leaves no movement for the
        // release.
        for (int i = 0; i <= kSteps + 1; ++i) {
            const float t = i < kSteps ? static_cast<float>(i) / kSteps : 1.0f;
            input->pointerPosition = from + delta * t;
            Frame();
        }
        input->isPressing = false;
        input->isDragging = false;
        input->draggingVector = Vector2();
        // The release needs a tick of its own for the camera to see the cleared flags, so one Drag
        // takes seven frames in all.
        Frame();
    }

    // Pixels that move the container by (dx, dz) on the ground.
    static Vector2 Move(float dx, float dz) { return Vector2(-dx, -dz); }

    // Measured relative to the container, so travel over the map does not show up in it; a smaller
    // value is further out.
    float Zoom() const { return camera->transform()->localPosition().z; }

    engine::Transform* container = nullptr;
    engine::Camera* view = nullptr;
    ZBDragCamera* camera = nullptr;
    ZBSimpleInputManager* input = nullptr;
    ZBMap3DController* map = nullptr;
    ZBMap3DBiome* island = nullptr;
    Recorder recorder;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The island holds no items, so the release has nothing to snap to and the limits alone decide the
// rest. Sideways there is a band of 10 units past each soft limit: right is soft at 20 and rests
// at 30, left is soft at -10 and rests at -20. Near and far stop hard at 60 and 200.
TEST_F(DragCamera, ADragPastAnEdgeStopsAtIt) {
    struct Case {
        const char* name;
        Vector2 pixels;
        Vector3 rest;
        float softX;  // realPosition.x: the limit the overshoot is measured from
    };
    const Case cases[] = {
        {"right rests at the end of the overshoot band", Move(500.0f, 0.0f), {30.0f, 10.0f, 100.0f}, 20.0f},
        {"left rests at the end of the overshoot band", Move(-500.0f, 0.0f), {-20.0f, 10.0f, 100.0f}, -10.0f},
        {"far stops at the map's far limit", Move(0.0f, 500.0f), {0.0f, 10.0f, 200.0f}, 0.0f},
        {"near never goes below the near limit", Move(0.0f, -500.0f), {0.0f, 10.0f, 60.0f}, 0.0f},
        {"inside the limits follows the finger", Move(5.0f, 30.0f), {5.0f, 10.0f, 130.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->SetPosition(Vector3(0.0f, 10.0f, 100.0f));
        camera->realPosition = Vector2();
        Drag(c.pixels);
        ExpectNear(container->position(), c.rest);
        EXPECT_FLOAT_EQ(camera->realPosition.x, c.softX);
        // realPosition is a position on the ground, so its y holds the container's z.
        EXPECT_FLOAT_EQ(camera->realPosition.y, c.rest.z);
    }
}

// The aim meets the ground 10 units ahead of the container, so the level at z 120 gives a rest at
// z 110. In the chest case the drag ends at x 18.5, z 138; its aim at z 148 is 1.5 and 2 units off
// the chest, and the snap pulls the container to x 20, z 140.
TEST_F(DragCamera, AReleaseSnapsToTheItemUnderTheAimAndZoomsBackIn) {
    ASSERT_LT(view->transform()->forward().y, 0.0f);  // looks down
    island->mainLevels3DBtns.emplace_back(Item<ZBMap3DLevel>("Level", {0.0f, 0.0f, 120.0f}));
    island->chest3DBtns.emplace_back(Item<ZBMap3DChest>("Chest", {20.0f, 0.0f, 150.0f}));
    island->statues.emplace_back(Item<ZB3DMapStatue>("Statue", {-10.0f, 0.0f, 180.0f}));
    struct Case {
        const char* name;
        Vector2 pixels;    // from the container at (0, 10, 100)
        const char* item;  // where it snaps; null: it stays
        Vector3 rest;
    };
    const Case cases[] = {
        {"right over the level", Move(0.0f, 10.0f), "Level", {0.0f, 10.0f, 110.0f}},
        {"near the chest", Move(18.5f, 38.0f), "Chest", {20.0f, 10.0f, 140.0f}},
        {"near the statue", Move(-9.0f, 71.0f), "Statue", {-10.0f, 10.0f, 170.0f}},
        {"a little off the level", Move(2.0f, 13.0f), "Level", {0.0f, 10.0f, 110.0f}},
        {"far from every item", Move(10.0f, 95.0f), nullptr, {10.0f, 10.0f, 195.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->SetPosition(Vector3(0.0f, 10.0f, 100.0f));
        // Only arrivals are cleared. Highlights carry over, so the last case, which expects none,
        // also proves that the level lit before it was switched off.
        recorder.arrivals.clear();
        Drag(c.pixels);
        EXPECT_FLOAT_EQ(Zoom(), camera->nearZPosition - camera->zoomDistance);  // out, and no further
        const Vector3 released = container->position();
        // Together with the release frame inside Drag these make four frames, and the snap must
        // not have arrived yet; it has to within the next four.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_TRUE(recorder.arrivals.empty());
        for (int i = 0; i < 4; ++i) Frame();
        if (c.item) {
            EXPECT_EQ(recorder.arrivals, std::vector<std::string>{c.item});
            EXPECT_EQ(recorder.highlighted, std::vector<std::string>{c.item});
            EXPECT_FLOAT_EQ(Zoom(), camera->nearZPosition);
            ExpectNear(container->position(), c.rest);
        } else {
            EXPECT_TRUE(recorder.arrivals.empty());
            EXPECT_TRUE(recorder.highlighted.empty());
            EXPECT_FLOAT_EQ(Zoom(), camera->nearZPosition - camera->zoomDistance);
            ExpectNear(container->position(), released);
        }
    }
}

TEST_F(DragCamera, AGlideArrivesAfterItsTimeAndReportsOnce) {
    ZBMap3DChest* chest = Item<ZBMap3DChest>("Chest", {20.0f, 0.0f, 150.0f});
    camera->MoveToSpecificSpaceWithLerp(NearObjectType::Chest, chest, false, 0.0f, true);
    // The panel request goes out inside the call itself, before any frame has run.
    EXPECT_EQ(recorder.panels, std::vector<std::string>{"Chest"});
    EXPECT_EQ(recorder.delays, std::vector<float>{camera->timeToShowInfoPanel});  // a delay of 0: the default
    // Three frames are 0.375 s of the 0.5 s glide, so the container is strictly between start and
    // goal; the fourth lands exactly on the end.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(recorder.arrivals.empty());
    EXPECT_GT(container->position().x, 0.0f);
    EXPECT_LT(container->position().x, 20.0f);
    Frame();
    EXPECT_EQ(recorder.arrivals, std::vector<std::string>{"Chest"});
    ExpectNear(container->position(), {20.0f, 10.0f, 140.0f});
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(recorder.arrivals.size(), 1u);
    ExpectNear(container->position(), {20.0f, 10.0f, 140.0f});
}

TEST_F(DragCamera, AnInstantMoveOpensAPanelWhenAskedAndForAStatueAlways) {
    ZBMap3DItem* items[] = {
        Item<ZBMap3DLevel>("Level", {0.0f, 0.0f, 120.0f}),  Item<ZBMap3DChest>("Chest", {5.0f, 0.0f, 130.0f}),
        Item<ZB3DMapStatue>("Statue", {10.0f, 0.0f, 140.0f}), Item<ZB3DMapBonus>("Bonus", {15.0f, 0.0f, 150.0f}),
        Item<ZBMap3DBarrier>("Barrier", {20.0f, 0.0f, 160.0f}),
    };
    for (bool asked : {false, true}) {
        for (ZBMap3DItem* item : items) {
            SCOPED_TRACE(item->gameObject()->name + (asked ? " asked" : " not asked"));
            // Highlights are not cleared here, so finding exactly one name proves that each move
            // also unlights the item before it.
            recorder.panels.clear();
            camera->MoveToSpecificSpace(item->Kind(), item, asked, 0.25f);
            const bool opens = asked || item->Kind() == NearObjectType::Statue;
            EXPECT_EQ(recorder.panels.size(), opens ? 1u : 0u);
            EXPECT_EQ(recorder.highlighted, std::vector<std::string>{item->gameObject()->name});
            // A glide or a snap stops 10 units short in z to aim at the item; the instant move
            // takes the item's own x and z.
            const Vector3 at = item->transform()->position();
            ExpectNear(container->position(), {at.x, 10.0f, at.z});  // over the item, at once
        }
    }
}

TEST_F(DragCamera, AGlideNobodyAskedForGivesWayToThePlayerAndTheLocks) {
    ZBMap3DLevel* level = Item<ZBMap3DLevel>("Level", {0.0f, 0.0f, 150.0f});
    struct Case {
        const char* name;
        bool stopByAction, playerDrags, canDrag, fromAStep, canSkip;
        bool glides;
    };
    // The call decides at once, so no frame is run. The row where the player's drag refuses has
    // canDrag true and canSkip false, which leaves isDraging as the only reason; the last two rows
    // differ only in canSkip.
    const Case cases[] = {
        {"a free camera glides", false, false, true, false, true, true},
        {"the scripted hold refuses it", true, false, true, false, true, false},
        {"a step's glide passes the hold", true, false, true, true, true, true},
        {"the player's drag refuses it", false, true, true, false, false, false},
        {"a step's glide passes the drag", false, true, true, true, true, true},
        {"dragging off refuses a skippable glide", false, false, false, false, true, false},
        {"dragging off lets an unskippable glide through", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one level, so without this a refused glide would still find it as the
        // target left by an earlier row.
        camera->pointOfInteres = NearObjectInfo();
        camera->stopByAction = c.stopByAction;
        camera->isDraging = c.playerDrags;
        camera->canDrag = c.canDrag;
        camera->MoveToSpecificSpaceWithLerp(NearObjectType::Level, level, c.fromAStep, 0.0f, c.canSkip);
        EXPECT_EQ(camera->pointOfInteres.component.Get() == level, c.glides);
        EXPECT_EQ(camera->itsMovingWithLerp, c.glides);
        camera->itsMovingWithLerp = false;
    }
}

// Each drag asks for 30 units in z: a blocked one leaves the container at 100, a free one at 130.
// The three flags are raised one at a time, so each has to block by itself, and the free row comes
// last to show that no block lingers.
TEST_F(DragCamera, TapsOnAHiddenOrFadingScreenDoNothing) {
    auto* fade = engine::GameObject::Create("Fade")->AddComponent<ZBUITransitionFadePanel>();
    ZBAppContext::Current().transitionFadePanel = fade;
    struct Case {
        const char* name;
        bool visible, fadingIn, fadingOut;
        float restZ;
    };
    const Case cases[] = {
        {"under the transition screen", true, false, false, 100.0f},
        {"while it fades in", false, true, false, 100.0f},
        {"while it fades out", false, false, true, 100.0f},
        {"once it is gone", false, false, false, 130.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fade->isVisible = c.visible;
        fade->isFadingIn = c.fadingIn;
        fade->isFadingOut = c.fadingOut;
        container->SetPosition(Vector3(0.0f, 10.0f, 100.0f));
        Drag(Move(0.0f, 30.0f));
        EXPECT_FLOAT_EQ(container->position().z, c.restZ);
    }
    // The context is reached through a global accessor, so the link to this test's panel is
    // dropped before the test ends.
    ZBAppContext::Current().transitionFadePanel.Reset();
}

}  // namespace
