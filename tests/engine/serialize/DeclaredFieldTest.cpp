/*
 * Loads one scene from the test data and checks references whose wanted type is given by its
 * registered name. The loader calls Fields on each holder, matches every id against the named
 * type, and leaves a reference empty with an error when nothing fits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/Probe.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

// Reference fields checked by the registered name of their type, as a lower floor holds
// handles to a higher floor's components.
class DeclaredHolder : public engine::Script {
    ZB_TYPE(DeclaredHolder, engine::Script)
public:
    engine::Ref<Probe> buddy;
    engine::Ref<ProbeSettings> settings;
    std::vector<engine::Ref<Probe>> all;
    engine::Ref<Probe> ghost;  // names a type nothing registered

    void Fields(engine::FieldVisitor& v) override {
        ZB_DECLARED_FIELD(v, buddy, Probe);
        ZB_DECLARED_FIELD(v, settings, ProbeSettings);
        ZB_DECLARED_FIELD(v, all, Probe);
        // Spelled out without the macro so that the type name can differ from the member's own
        // type and match nothing registered.
        v.DeclaredField("ghost", ghost, "NoSuchType");
    }
};
ZB_REGISTER_COMPONENT(DeclaredHolder);

class DeclaredField : public EngineFixture {};

TEST_F(DeclaredField, ResolvesByTheTypesNameAndRefusesWhatHoldsNone) {
    engine::LogCapture log;
    auto result = engine::SceneManager::LoadScene("scenes/Declared");
    // A reference that cannot be resolved is reported, yet the load as a whole still succeeds.
    ASSERT_TRUE(result.ok);
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    const Probe* b = scene.Find("B")->GetComponent<Probe>();
    const Probe* d = scene.Find("D")->GetComponent<Probe>();

    // An object resolves to the wanted component on it, a component id to that component.
    const DeclaredHolder* holder = scene.Find("Holder")->GetComponent<DeclaredHolder>();
    EXPECT_EQ(holder->buddy.Get(), b);
    EXPECT_EQ(holder->buddy.Untyped(), b);
    EXPECT_EQ(holder->settings.Get(), engine::Resources::Load<ProbeSettings>("Settings"));
    ASSERT_EQ(holder->all.size(), 2u);
    EXPECT_EQ(holder->all[0].Get(), d);
    EXPECT_EQ(holder->all[1].Get(), b);

    // Both errors come from the one holder at objects[4], in the order Fields visits buddy and
    // ghost.
    const std::string at = engine::Resources::DataRoot() + "/scenes/Declared.scene.json: objects[4].components[0].";
    const std::vector<std::string> expected = {at + "buddy: 'plain' does not hold the referenced type",
                                               at + "ghost: 'b' does not hold the referenced type"};
    EXPECT_EQ(result.errors, expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    const DeclaredHolder* wrong = scene.Find("Wrong")->GetComponent<DeclaredHolder>();
    // A refused reference counts as never assigned, which says more than Get returning null.
    EXPECT_FALSE(wrong->buddy.IsAssigned());
    EXPECT_FALSE(wrong->ghost.IsAssigned());
}

}  // namespace
}  // namespace zbtest
