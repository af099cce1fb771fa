// A pawn made without its look, as a play that nothing shows makes them: a handful of objects,
// and every answer the run reads of the look the same as the full template's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/SeededRandom.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/SceneLoader.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBShieldRaise.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

int ObjectsIn(const engine::GameObject& root) {
    int count = 0;
    root.VisitDepthFirst(true, [&](const engine::GameObject&) { return ++count > 0; });
    return count;
}

// The most objects a shipped pawn without its look holds today is 6 (the shield bearer, its
// shield with the shield's two cues, its zone and the zone's point), with a margin; a pawn with
// its look holds about a hundred.
constexpr int kMostObjectsWithoutLook = 8;

class PawnWithoutLook : public zbtest::EngineFixture {
protected:
    PawnWithoutLook() : EngineFixture(ZB_DATA_DIR) {}
};

// Every pawn template the game ships, by name, sorted: the kinds' own and the levels'.
std::vector<std::string> ShippedPawnTemplates() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ZB_DATA_DIR) / "resources";
    const std::string suffix = ".template.json";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || rel.size() <= suffix.size() ||
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"ZBPawn\"") == std::string::npos) continue;
        const std::string name = rel.substr(0, rel.size() - suffix.size());
        if (const engine::GameObject* t = engine::Resources::LoadTemplate(name); t && t->GetComponent<ZBPawn>())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Read from its file without the children marked "look", a template is what it was when its
// whole copy had its look taken off: the same objects, fields and references, and the stand-ins
// its data gives are the answers the look gives.
TEST_F(PawnWithoutLook, EveryShippedKindIsAFewObjectsGivingTheLooksAnswers) {
    LogCapture capture;
    const std::vector<std::string> names = ShippedPawnTemplates();
    ASSERT_GE(names.size(), 20u);
    bool someBodyTakesTime = false;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ZBPawn* full = engine::Resources::LoadTemplate(name)->GetComponent<ZBPawn>();
        // Its marks leave every part of the look unread, none to drop after.
        const engine::GameObject* read = engine::Resources::LoadTemplateWithoutLooks(name);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetComponentInChildren<ZBPawnPuppet>(true), nullptr);
        EXPECT_EQ(read->GetComponentInChildren<ZBPawnAudio>(true), nullptr);
        EXPECT_EQ(read->GetComponentInChildren<ZBShieldRaise>(true), nullptr);
        ZBPawnTemplatesData templates;
        templates.pawnTemplates.push_back({full->pawnType, name});
        ZBPawn* bare = templates.GetTemplateWithoutLook(full->pawnType);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->gameObject(), read);
        EXPECT_EQ(templates.GetTemplateWithoutLook(full->pawnType), bare);  // made once
        auto* fullLook = dynamic_cast<ZBAnimController*>(full->animController.Get());
        auto* bareLook = dynamic_cast<ZBAnimController*>(bare->animController.Get());
        ASSERT_NE(fullLook, nullptr);
        ASSERT_NE(bareLook, nullptr);
        ASSERT_TRUE(bareLook->lookLeftOut);
        EXPECT_FALSE(fullLook->lookLeftOut);

        std::vector<std::string> errors;
        std::unique_ptr<engine::GameObject> stripped = engine::ObjectTreeReader::Copy(*full->gameObject(), errors);
        ASSERT_TRUE(stripped && errors.empty());
        stripped->GetComponent<ZBAnimController>()->LeaveOutLook();
        EXPECT_EQ(engine::WriteObjectTree(*bare->gameObject()), engine::WriteObjectTree(*stripped));

        EXPECT_LE(ObjectsIn(*bare->gameObject()), kMostObjectsWithoutLook);
        EXPECT_GT(ObjectsIn(*full->gameObject()), 20);  // the puppet: its bones, body parts and effects

        // The dying time, the goals' start delays and the spook's delay (its cry drawn from
        // the pawn's generator, so both start from one state).
        EXPECT_EQ(bareLook->GetDeadDuration(), fullLook->GetDeadDuration());
        someBodyTakesTime = someBodyTakesTime || fullLook->GetDeadDuration() > 0.0f;
        for (ZBGoalBehaviourType goal : {ZBGoalBehaviourType::Pool, ZBGoalBehaviourType::Ascend})
            EXPECT_EQ(bareLook->GetGoalStartAnimDelay(goal), fullLook->GetGoalStartAnimDelay(goal));
        full->rng = SeededRandom(77u);
        bare->rng = SeededRandom(77u);
        EXPECT_EQ(bareLook->GetDelaySpookToLocomotion(*bare), fullLook->GetDelaySpookToLocomotion(*full));
        EXPECT_EQ(bare->rng.state(), full->rng.state());

        // The shipped looks flatten a crushed body rather than send it to its ragdoll.
        bareLook->Init(nullptr, false);
        EXPECT_FALSE(bareLook->goRagdollWhenCrushed);
    }
    EXPECT_TRUE(someBodyTakesTime);  // else the dying times above compare nothing
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

}  // namespace
