/*
 * Checks what happens to pawns that lack a required part at two points: when a template is fetched
 * from ZBPawnTemplatesData, and when a pawn enters play through ZBPawnManager. The fixtures differ
 * mainly in their data root, shipped data for templates that must be whole and the fixtures folder
 * for incomplete ones. A LogCapture opened before the tested call counts errors, while the
 * recorder in the base fixture collects assertion failures, so a refusal that is logged can be
 * told from one that asserts. A refused pawn must leave the manager's slots untouched.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBUtils.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnPhysics.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "support/AssertRecorder.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Assertion failures are recorded, not fatal, so the release path after them runs as well.
class PawnRequiredParts : public zbtest::EngineFixture {
protected:
    explicit PawnRequiredParts(std::string root) : EngineFixture(std::move(root)) {}
    const std::vector<std::string>& Failures() const { return asserts_.Failures(); }
    // Being a member of the derived fixture, the recorder is built after EngineFixture and
    // destroyed before it.
    zbtest::AssertRecorder asserts_;
};

class ShippedPawnTemplates : public PawnRequiredParts, public ::testing::WithParamInterface<const char*> {
protected:
    ShippedPawnTemplates() : PawnRequiredParts(ZB_DATA_DIR) {}
};

TEST_P(ShippedPawnTemplates, HaveEveryRequiredPart) {
    ZBPawnTemplatesData templates;
    // The path under test is filed under PawnBasic whichever pawn it holds; the type is just the
    // key for the lookup below.
    templates.pawnTemplates.push_back({ZBPawnType::PawnBasic, GetParam()});
    LogCapture capture;
    const ZBPawn* pawn = templates.GetTemplateForPawn(ZBPawnType::PawnBasic);
    ASSERT_NE(pawn, nullptr);
    EXPECT_TRUE(pawn->MissingRequiredParts().empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_TRUE(Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedPawnTemplates,
                         ::testing::Values("Pawns/PawnBasic", "Pawns/PawnBomber", "Levels/TutorialPawnBasic",
                                           "Levels/TutorialPawnSpecial"));

class BrokenPawnTemplate : public PawnRequiredParts {
protected:
    BrokenPawnTemplate() : PawnRequiredParts(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
};

TEST_F(BrokenPawnTemplate, IsRefusedOnceNamingTheMissingParts) {
    ZBPawnTemplatesData templates;
    templates.pawnTemplates.push_back({ZBPawnType::PawnBasic, "Pawns/PawnWithoutLegs"});
    LogCapture capture;
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnBasic), nullptr);
    // Both parts are expected in one message, in this order, and the pawn goes by its own name
    // without the folder.
    const std::string message = "Pawn PawnWithoutLegs lacks required parts: ai2, movement";
    EXPECT_EQ(capture.Count(LogLevel::Error, message), 1);
    EXPECT_TRUE(Failures().empty());  // a fault in data: logged, never asserted

    // Remembered as missing: asked again, it is neither checked nor logged a second time.
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnBasic), nullptr);
    // The capture has been open since before the first request, so 1 is the total for both.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// --- Entering play -----------------------------------------------------------------------

class PawnEnteringPlay : public PawnRequiredParts {
protected:
    PawnEnteringPlay() : PawnRequiredParts(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
    // The level context is reached through a static call and outlives the test, so its pointer to
    // this test's manager is dropped before the engine is torn down.
    void TearDown() override {
        ZBLevelContext::Current().pawnManager = nullptr;
        PawnRequiredParts::TearDown();
    }
    // Builds the manager and its physics on one object but does not enter it in the level context;
    // a test that needs it there does so itself.
    ZBPawnManager& Manager() {
        engine::GameObject* go = engine::GameObject::Create("PawnManager");
        auto* manager = go->AddComponent<ZBPawnManager>();
        manager->physics = go->AddComponent<ZBPawnPhysics>();
        return *manager;
    }
};

// One case: the part's name exactly as the error message spells it, and a captureless lambda,
// convertible to a plain function pointer, that empties that part.
struct MissingPart {
    const char* name;
    void (*clear)(ZBPawn&);
};
// GoogleTest finds this through the argument's namespace, so it must stay beside MissingPart for
// failures to show the part's name.
void PrintTo(const MissingPart& part, std::ostream* os) { *os << part.name; }

class APawnWithoutAPart : public PawnEnteringPlay, public ::testing::WithParamInterface<MissingPart> {};

// Every required part, one at a time: a hand-built pawn without it never gets a slot.
TEST_P(APawnWithoutAPart, IsRefusedByThePawnManagerNamingThePart) {
    ZBPawnManager& manager = Manager();
    ZBPawn* pawn = zbtest::MakeCompletePawn("Rig");
    GetParam().clear(*pawn);
    LogCapture capture;
    EXPECT_EQ(manager.AddPawn(pawn), -1);
    EXPECT_EQ(capture.Count(LogLevel::Error, std::string("Pawn Rig lacks required parts: ") + GetParam().name), 1);
    EXPECT_EQ(manager.numPawns, 0);
    EXPECT_EQ(pawn->pawnIndex, -1);
    EXPECT_FALSE(pawn->gameObject()->activeSelf());
    EXPECT_TRUE(Failures().empty());

    // The same rig, whole, is taken.
    ZBPawn* whole = zbtest::MakeCompletePawn("Whole");
    // Slot 0 is still free, which shows that the refused pawn did not use one up.
    EXPECT_EQ(manager.AddPawn(whole), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// The final lambda names each case after its part. GoogleTest needs such names to be unique and
// free of spaces and punctuation, so a new entry must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Parts, APawnWithoutAPart,
    ::testing::Values(MissingPart{"thisTarget", [](ZBPawn& p) { p.thisTarget.Reset(); }},
                      MissingPart{"capsule", [](ZBPawn& p) { p.capsule.Reset(); }},
                      MissingPart{"ai2", [](ZBPawn& p) { p.ai2.Reset(); }},
                      MissingPart{"tempController", [](ZBPawn& p) { p.tempController.Reset(); }},
                      MissingPart{"movement", [](ZBPawn& p) { p.movement.Reset(); }},
                      MissingPart{"knockback", [](ZBPawn& p) { p.knockback.Reset(); }},
                      MissingPart{"lifeController", [](ZBPawn& p) { p.lifeController.Reset(); }},
                      MissingPart{"targetCollisions", [](ZBPawn& p) { p.targetCollisions.Reset(); }},
                      MissingPart{"physicBody", [](ZBPawn& p) { p.physicBody.Reset(); }},
                      MissingPart{"attributesController", [](ZBPawn& p) { p.attributesController.Reset(); }}),
    [](const ::testing::TestParamInfo<MissingPart>& info) { return std::string(info.param.name); });

// A pawn placed in a level file lacking a part is left out of the level's pawns, and the
// level goes on with the others.
TEST_F(PawnEnteringPlay, APlacedPawnLackingAPartIsLeftOutOfTheLevel) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/PlacedPawns").ok);
    ZBGameManager* gm = zbtest::CreateDormantRoot();
    ZBPawn* whole = zbtest::MakeCompletePawn("Whole");
    ZBPawn* placed = nullptr;
    // Refreshed after both the scene's pawn and the hand-built one exist, ahead of the search
    // through them.
    ZBUtils::RefreshRootObjects();
    for (ZBPawn* pawn : ZBUtils::FindAllComponents<ZBPawn>(true))
        if (pawn != whole) placed = pawn;
    ASSERT_NE(placed, nullptr);

    // Opened before Init, which is where the placed pawn is checked and refused.
    LogCapture capture;
    ZBPawnManager& manager = Manager();
    ZBLevelContext::Current().pawnManager = &manager;
    manager.Init(gm);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Pawn PlacedWithoutLife lacks required parts: lifeController"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    // Fatal on purpose: the lines below read slot 0 and then the first starting entry, which must
    // exist.
    ASSERT_EQ(manager.numPawns, 1);
    EXPECT_EQ(manager.GetPawnAt(0), whole);
    ASSERT_EQ(manager.startingPawnsInfo.size(), 1u);
    // The surviving pawn is recorded under slot 0, so the refused one leaves no gap in the
    // numbering.
    EXPECT_EQ(manager.startingPawnsInfo[0].pawnIndex, 0);
    EXPECT_FALSE(placed->gameObject()->activeSelf());
    EXPECT_TRUE(Failures().empty());
}

}  // namespace
