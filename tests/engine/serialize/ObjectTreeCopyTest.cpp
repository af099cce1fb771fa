#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../core/Probe.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class ObjectTreeCopy : public EngineFixture {};

// Fields that do not come back in the order they were written: a name written twice (an old
// name kept beside its new field), one read before the field written ahead of it, and one the
// original never writes.
class Reordered : public engine::Script {
    ZB_TYPE(Reordered, engine::Script)
public:
    int older = 0, level = 0, early = 0, late = 0, unwritten = 7;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("level", older);
        if (v.IsReading()) {
            v.Field("late", late);
            v.Field("early", early);
            v.Field("unwritten", unwritten);
        } else {
            v.Field("early", early);
            v.Field("late", late);
        }
        v.Field("level", level);
    }
};
ZB_REGISTER_COMPONENT(Reordered);

// The copy as the JSON between made it: written out, then read back.
std::unique_ptr<engine::GameObject> ThroughJson(const engine::GameObject& original, std::vector<std::string>& errors) {
    engine::ObjectTreeReader reader("copy", errors);
    reader.collectResourceErrors = false;
    std::unique_ptr<engine::GameObject> copy = reader.ReadObject(engine::WriteObjectTree(original), "");
    reader.Finish();
    return copy;
}

// Every kind of field, references into the tree and out of it, event lists, an inactive child
// and a switched-off script: the direct copy writes out as the JSON round trip's does.
TEST_F(ObjectTreeCopy, MakesTheTreeTheJsonRoundTripMakes) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/CopyTree").ok);
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    const engine::GameObject& rig = *scene.Find("Rig");
    const Probe* outside = scene.Find("Outside")->GetComponent<Probe>();

    std::vector<std::string> jsonErrors, errors;
    const std::unique_ptr<engine::GameObject> viaJson = ThroughJson(rig, jsonErrors);
    const std::unique_ptr<engine::GameObject> copy = engine::ObjectTreeReader::Copy(rig, errors);
    ASSERT_TRUE(viaJson && copy);
    EXPECT_EQ(jsonErrors, std::vector<std::string>());
    EXPECT_EQ(errors, std::vector<std::string>());
    EXPECT_EQ(engine::WriteObjectTree(*copy).dump(1), engine::WriteObjectTree(*viaJson).dump(1));

    // References inside the tree land on the copy, those outside it stay where they were.
    const Probe* probe = copy->GetComponent<Probe>();
    const engine::GameObject* hand = copy->transform()->Find("Hand")->gameObject();
    const Probe* handProbe = hand->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), hand);
    EXPECT_EQ(probe->buddy.Get(), handProbe);
    EXPECT_EQ(probe->anchor.Get(), copy->transform()->Find("Hand/Grip"));
    EXPECT_EQ(probe->settings.Get(), engine::Resources::Load<ProbeSettings>("Settings"));
    EXPECT_EQ(probe->prefab.Get(), engine::Resources::LoadTemplate("Templates/Walker"));
    EXPECT_EQ(handProbe->buddy.Get(), outside);
    EXPECT_EQ(handProbe->target.Get(), copy.get());
    EXPECT_FALSE(handProbe->enabled());
    EXPECT_FALSE(hand->activeSelf());
    ASSERT_EQ(probe->onPoke.bindings.size(), 5u);
    EXPECT_EQ(probe->onPoke.bindings[0].target.Get(), handProbe);
    EXPECT_EQ(probe->onPoke.bindings[2].target.Get(), outside);
    EXPECT_EQ(probe->onPoke.bindings[3].target.Get(), probe);
}

// Values the JSON could not carry are refused the way its reader refuses them: the copy keeps
// the default and the error names the copy.
TEST_F(ObjectTreeCopy, RefusesWhatTheJsonCouldNotCarry) {
    engine::GameObject* go = engine::GameObject::Create("Odd");
    auto* probe = go->AddComponent<Probe>();
    probe->speed = std::numeric_limits<float>::quiet_NaN();
    probe->offset = {1.0f, std::numeric_limits<float>::infinity(), 0.0f};
    probe->count = 4;

    std::vector<std::string> jsonErrors, errors;
    const std::unique_ptr<engine::GameObject> viaJson = ThroughJson(*go, jsonErrors);
    const std::unique_ptr<engine::GameObject> copy = engine::ObjectTreeReader::Copy(*go, errors);
    const Probe* copied = copy->GetComponent<Probe>();
    EXPECT_EQ(copied->speed, Probe().speed);
    EXPECT_EQ(copied->offset, engine::Vector3());
    EXPECT_EQ(copied->count, 4);
    EXPECT_EQ(engine::WriteObjectTree(*copy).dump(), engine::WriteObjectTree(*viaJson).dump());
    EXPECT_EQ(errors.size(), jsonErrors.size());
    for (const std::string& e : errors) EXPECT_NE(e.find("copy of Odd"), std::string::npos) << e;
}

// A name written twice reads as its later value, as in JSON, whichever order the fields are
// asked for in.
TEST_F(ObjectTreeCopy, ReadsFieldsByNameWhateverTheirOrder) {
    engine::GameObject* go = engine::GameObject::Create("Shuffled");
    auto* original = go->AddComponent<Reordered>();
    original->older = 1;
    original->level = 2;
    original->early = 3;
    original->late = 4;
    original->unwritten = 5;

    std::vector<std::string> jsonErrors, errors;
    const std::unique_ptr<engine::GameObject> viaJson = ThroughJson(*go, jsonErrors);
    const std::unique_ptr<engine::GameObject> copy = engine::ObjectTreeReader::Copy(*go, errors);
    ASSERT_TRUE(viaJson && copy);
    EXPECT_EQ(errors, std::vector<std::string>());
    const Reordered* copied = copy->GetComponent<Reordered>();
    EXPECT_EQ(copied->older, 2);
    EXPECT_EQ(copied->level, 2);
    EXPECT_EQ(copied->early, 3);
    EXPECT_EQ(copied->late, 4);
    EXPECT_EQ(copied->unwritten, 7);
    const Reordered* json = viaJson->GetComponent<Reordered>();
    EXPECT_EQ(std::vector<int>({copied->older, copied->level, copied->early, copied->late, copied->unwritten}),
              std::vector<int>({json->older, json->level, json->early, json->late, json->unwritten}));
}

// Instantiate places the copy in the scene: poking it reaches the copy's own child, never the
// original's.
TEST_F(ObjectTreeCopy, AnInstantiatedCopysEventsReachItsOwnObjects) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/CopyTree").ok);
    engine::GameObject& rig = *engine::SceneManager::ActiveScene().Find("Rig");
    engine::GameObject* made = engine::Instantiate(rig);
    ASSERT_NE(made, nullptr);
    Probe* probe = made->GetComponent<Probe>();
    probe->onPoke.bindings.erase(probe->onPoke.bindings.begin() + 3);  // the one that pokes itself
    probe->Poke();
    EXPECT_EQ(made->transform()->Find("Hand")->GetComponent<Probe>()->count, 3);
    EXPECT_TRUE(made->transform()->Find("Hand")->gameObject()->activeSelf());
    EXPECT_EQ(rig.transform()->Find("Hand")->GetComponent<Probe>()->count, 0);
    EXPECT_FALSE(rig.transform()->Find("Hand")->gameObject()->activeSelf());
    EXPECT_EQ(engine::SceneManager::ActiveScene().Find("Outside")->GetComponent<Probe>()->count, 5);
}

}  // namespace
}  // namespace zbtest
