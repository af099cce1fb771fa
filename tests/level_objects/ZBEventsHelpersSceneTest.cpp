/*
 * Loads level-object scenes from the fixture directory and checks that the objects built from them
 * behave as their data says. The scene's events are wired to a small logging script whose static
 * list is the evidence of which events fired and in what order. One test runs the bridge, the
 * harpies zone and the two kinds of trigger by hand, first through a direct query and then through
 * physics steps. The other loads a scene with bad values and compares the reported errors with an
 * exact list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBHarpieHazzard.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBRopeBridge.h"
#include "pawns/ZBLifeController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

class EventsHelpersLog : public engine::Script {
    ZB_TYPE(EventsHelpersLog, engine::Script)
public:
    // Static, so the tests can read it without finding the component. It also outlives each scene,
    // which is why SetUp empties it before loading.
    static inline std::vector<std::string> calls;
    void Record(std::string what) { calls.push_back(std::move(what)); }
};

}  // namespace

// No C++ here calls Record: the scene data reaches it by name through these two registrations.
ZB_REGISTER_COMPONENT(EventsHelpersLog);
ZB_REGISTER_METHOD(EventsHelpersLog, Record);

namespace {

using engine::GameObject;
using engine::Vector3;
using Calls = std::vector<std::string>;

// A bridge, a harpies zone, a watched box and a trigger gate as a level file gives them.
class EventsHelpersScene : public zbtest::EngineFixture {
protected:
    EventsHelpersScene() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level_objects") {}

    void SetUp() override {
        EngineFixture::SetUp();
        EventsHelpersLog::calls.clear();
        const auto result = engine::SceneManager::LoadScene("scenes/EventsHelpers");
        ASSERT_TRUE(result.ok);
        // The streamed front() is evaluated only when the expectation fails, so it is never called
        // on an empty list.
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    }

    template <class T>
    T& Find() {
        // Expects exactly one T in the active scene. An ASSERT cannot be used in a function that
        // returns a reference, so at(0) throws when nothing was found.
        std::vector<T*> found;
        engine::SceneManager::ActiveScene().FindObjectsOfType(found, true);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
};

TEST_F(EventsHelpersScene, TheLevelObjectsWorkAsTheFileGivesThem) {
    ZBRopeBridge& bridge = Find<ZBRopeBridge>();
    bridge.stepLevel = zbtest::CreateDormantRoot();  // as the registry hands it: the level's pools
    bridge.Init();
    ZBLevelContext::Current().gameManager = nullptr;
    int planks = 0;
    for (int i = 0; i < bridge.transform()->childCount(); ++i) {
        const GameObject* child = bridge.transform()->GetChild(i)->gameObject();
        // Other children may hang under the bridge, so only active ones with a life controller
        // count as planks.
        planks += child->activeSelf() && child->GetComponent<ZBLifeController>() ? 1 : 0;
    }
    EXPECT_EQ(planks, 4);

    ZBHarpiesZone& zone = Find<ZBHarpiesZone>();
    zone.Init();
    ASSERT_EQ(zone.allHarpies.size(), 2u);
    const ZBHarpieHazzard& second = *zone.allHarpies[1];
    EXPECT_EQ(second.transform()->position(), Vector3(2.0f, 10.0f, 20.0f));
    EXPECT_EQ(second.moveSpeed, 10.0f);
    EXPECT_EQ(second.travelToTargetCurves.yCurve.Evaluate(1.0f), 2.0f);
    // The waiting point keeps the harpy's x and z and lies 8 above it: 10 + 8 = 18.
    EXPECT_EQ(second.waitingPos, Vector3(2.0f, 18.0f, 20.0f));

    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* body = rock->AddComponent<engine::Rigidbody>();
    // Kinematic, so the simulation steps below do not let it fall; only SetPosition moves it.
    body->isKinematic = true;
    rock->transform()->SetPosition({0.0f, 0.0f, -20.0f});
    // Called directly, with no physics step since the rock was placed.
    Find<ZBReactiveZone>().CheckZone();
    EXPECT_EQ(EventsHelpersLog::calls, Calls{"occupied"});

    // Through the physics step, as in play.
    rock->transform()->SetPosition({0.0f, 0.0f, -40.0f});
    // This step must run while the rock is at z -40. With both moves before a single step, the
    // gate would never see it enter and so could not report it leaving.
    engine::Physics::Simulate(0.02f);
    rock->transform()->SetPosition({0.0f, 0.0f, -60.0f});
    engine::Physics::Simulate(0.02f);
    EXPECT_EQ(EventsHelpersLog::calls, (Calls{"occupied", "entered", "left"}));
}

}  // namespace

namespace {

// Each refused value is named by its file and field, and keeps a value the object can use.
TEST_F(EventsHelpersScene, BrokenValuesAreReportedWithTheirFileAndField) {
    // Set up after the good scene has loaded, so only the broken scene's messages are counted.
    engine::LogCapture log;
    const auto result = engine::SceneManager::LoadScene("scenes/EventsHelpersBroken");
    const std::vector<std::string> wanted = {
        "Bridges/Flat.asset.json: plankDistance: must be above 0",
        "Harpies/Still.template.json: components[1].moveSpeed: must be above 0",
        "EventsHelpersBroken.scene.json: objects[1].components[0].harpiesAmount: must be 0 to 64",
    };
    for (const std::string& w : wanted) {
        SCOPED_TRACE(w);
        const bool found = std::any_of(result.errors.begin(), result.errors.end(),
                                       [&](const std::string& e) { return e.find(w) != std::string::npos; });
        EXPECT_TRUE(found) << (result.errors.empty() ? "no errors" : result.errors.front());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, w), 1);
    }
    // Each wanted text was logged once, so equal totals mean that no further error was raised.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(wanted.size()));
    EXPECT_EQ(result.errors.size(), wanted.size());
    // Find accepts one match only, so objects from the scene loaded in SetUp must be gone by now.
    ZBHarpiesZone& zone = Find<ZBHarpiesZone>();
    EXPECT_EQ(zone.harpiesAmount, 0);
    EXPECT_GT(Find<ZBRopeBridge>().config->plankDistance, 0.0f);
}

}  // namespace
