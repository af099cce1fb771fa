#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "support/AssertRecorder.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Assertion failures are recorded, not fatal, so the release path after them runs as well.
class PawnRequiredParts : public zbtest::EngineFixture {
protected:
    explicit PawnRequiredParts(std::string root) : EngineFixture(std::move(root)) {}
    const std::vector<std::string>& Failures() const { return asserts_.Failures(); }
    zbtest::AssertRecorder asserts_;
};

class ShippedPawnTemplates : public PawnRequiredParts, public ::testing::WithParamInterface<const char*> {
protected:
    ShippedPawnTemplates() : PawnRequiredParts(ZB_DATA_DIR) {}
};

TEST_P(ShippedPawnTemplates, HaveEveryRequiredPart) {
    ZBPawnTemplatesData templates;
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
    const std::string message = "Pawn PawnWithoutLegs lacks required parts: ai2, movement";
    EXPECT_EQ(capture.Count(LogLevel::Error, message), 1);
    EXPECT_TRUE(Failures().empty());  // a fault in data: logged, never asserted

    // Remembered as missing: asked again, it is neither checked nor logged a second time.
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnBasic), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
