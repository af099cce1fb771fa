#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBFireZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTemperatureController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::Vector3;

class FireZone : public zbtest::EngineFixture {
protected:
    FireZone() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::CreateDormantRoot();
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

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
    zone->layersToAffect = -1;
    zone->fireRadius = 4.0f;
    zone->nearHeat = 10.0f;
    zone->farHeat = 2.0f;
    zone->_upLimit = 110.0f;
    zone->Init();
    zone->FixedTick(0.02f);
    EXPECT_EQ(near.currTemp, 106.0f);
    EXPECT_EQ(capped.currTemp, 110.0f);
    EXPECT_EQ(outside.currTemp, 100.0f);
    // At the band's edge a target is no longer heated at all.
    capped.canReceiveTemperatureChanges = true;
    zone->FixedTick(0.02f);
    EXPECT_EQ(capped.currTemp, 110.0f);
}

}  // namespace
