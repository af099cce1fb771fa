/*
 * Runs a fire zone by hand against pawns placed at set distances, and checks that a bad radius is
 * caught when the zone's fields are read and validated. Init() comes before the first FixedTick(),
 * after which each pawn's temperature is compared with the heat due at its distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBFireZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTemperatureController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::Vector3;

class FireZone : public zbtest::DormantRootFixture {
protected:
    // Position comes after ResetPawn(), so the reset cannot undo it. The returned controller is
    // where the tests read the zone's effect.
    ZBTemperatureController& PawnAt(const std::string& name, const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        return *pawn->tempController;
    }
};

// Heat falls off linearly from the centre to the rim and stops at the zone's band.
TEST_F(FireZone, HeatsWhatIsInsideByItsDistanceUpToItsLimit) {
    ZBTemperatureController& near = PawnAt("Near", {2.0f, 0.0f, 0.0f});
    ZBTemperatureController& capped = PawnAt("Capped", {0.0f, 0.0f, 1.0f});
    ZBTemperatureController& outside = PawnAt("Outside", {6.0f, 0.0f, 0.0f});
    capped.currTemp = 109.0f;
    ZBFireZone* zone = engine::GameObject::Create("Fire")->AddComponent<ZBFireZone>();
    // All bits set: the mask covers every layer, whatever layer the pawns are on.
    zone->layersToAffect = -1;
    zone->fireRadius = 4.0f;
    zone->nearHeat = 10.0f;
    zone->farHeat = 2.0f;
    zone->_upLimit = 110.0f;
    zone->Init();
    zone->FixedTick(zbtest::Step(0.02f));
    // At 2 of 4 units the heat is 10 + (2 - 10) * 0.5 = 6, added whole, not scaled by the 0.02 s
    // step. At 1 unit it is 8, so 109 would reach 117 but stops at 110.
    EXPECT_EQ(near.currTemp, 106.0f);
    EXPECT_EQ(capped.currTemp, 110.0f);
    EXPECT_EQ(outside.currTemp, 100.0f);
    // At the band's edge a target is no longer heated at all.
    capped.canReceiveTemperatureChanges = true;
    zone->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(capped.currTemp, 110.0f);
}

// The heat is spread over the radius, so a zone without one is refused at load.
TEST_F(FireZone, AZeroRadiusIsReportedWithItsFileAndField) {
    std::vector<std::string> errors;
    ZBFireZone* zone = engine::GameObject::Create("Fire")->AddComponent<ZBFireZone>();
    const engine::Json json = engine::Json::parse(R"({"fireRadius": 0, "nearHeat": 5})");
    engine::JsonFieldReader reader(json, "lava.scene.json", "objects[2].components[0]", errors, nullptr);
    zone->Fields(reader);
    engine::ValidationContext validation("lava.scene.json", "objects[2].components[0]", errors, nullptr);
    zone->Validate(validation);
    // Reader and validation write to the same list, so one entry means the zero is reported once,
    // not by both.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lava.scene.json: objects[2].components[0].fireRadius: must be above 0"),
              std::string::npos)
        << errors[0];
    EXPECT_GT(zone->fireRadius, 0.0f);
}

}  // namespace
