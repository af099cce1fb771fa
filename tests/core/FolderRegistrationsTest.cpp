/*
 * Checks that types can be created by name through `TypeRegistry` and that each reports its own
 * name and its expected base. Components are driven from a table of name and base pairs, while the
 * one data asset is checked separately because it has its own creation call. Nothing here includes
 * the concrete types, so the names must already be registered when the test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/serialize/TypeRegistry.h"

// The types registered from the folders' Registrations.cpp files: each is creatable from data
// under its own name and keeps its base chain.
namespace {

// One expected registration; `base` is the direct parent's name as `BaseOf` reports it.
struct Registered {
    const char* name;
    const char* base;
};

// `ZBAscendVolume` is the one row whose parent is not `Script`, so it shows that `BaseOf` gives
// the nearest base. A renamed type or a changed parent needs its row updated.
const Registered kComponents[] = {
    {"ZBBuilderPOIs", "Script"},
    {"ZBCrackedSurface", "Script"},
    {"ZBPlanksRefill", "Script"},
    {"ZBPointOfInterestForPawns", "Script"},
    {"ZBPushableTileObject", "Script"},
    {"ZBBehaviour", "Script"},
    {"ZBGameEvents", "Script"},
    {"ZBApplyForceZone", "Script"},
    {"ZBCannon2", "Script"},
    {"ZBCollectibleInGameCoin", "Script"},
    {"ZBDestructibleObject", "Script"},
    {"ZBDetectionArea", "Script"},
    {"ZBFenceRotate", "Script"},
    {"ZBFireZone", "Script"},
    {"ZBFlowerInGame", "Script"},
    {"ZBFog", "Script"},
    {"ZBForceTrap", "Script"},
    {"ZBFragmentBody", "Script"},
    {"ZBLightningCloudHazard", "Script"},
    {"ZBLinearTrap", "Script"},
    {"ZBPinata", "Script"},
    {"ZBPlayerButton", "Script"},
    {"ZBPortal", "Script"},
    {"ZBPropInGame", "Script"},
    {"ZBRopeBridge", "Script"},
    {"ZBSnowBall", "Script"},
    {"ZBSpecialUnitsShrine", "Script"},
    {"ZBTrapController", "Script"},
    {"ZBPawnAttackMelee", "Script"},
    {"ZBPawnAttackRanged", "Script"},
    {"ZBPawnBuilder", "Script"},
    {"ZBPawnCaronte", "Script"},
    {"ZBPawnExorcist", "Script"},
    {"ZBPawnExplotions", "Script"},
    {"ZBPawnGloomBro", "Script"},
    {"ZBPawnGolfer", "Script"},
    {"ZBPawnGorgon", "Script"},
    {"ZBPawnLightBearer", "Script"},
    {"ZBPawnMirrorBearer", "Script"},
    {"ZBPawnDefinition", "Script"},
    {"ZBPawnShieldOwnerController", "Script"},
    {"ZBPawnSkeleton", "Script"},
    {"ZBPawnSpectralForm", "Script"},
    {"ZBTemperatureController", "Script"},
    {"ZBAscendVolume", "ZBGoalBehaviour"},
    {"ZBCamShakeTrigger", "Script"},
    {"ZBCameraCinematicTrigger", "Script"},
    {"ZBCameraTarget", "Script"},
    {"ZBCameraTweenTrigger", "Script"},
    {"ZBTweenRestart", "Script"},
};

TEST(FolderRegistrations, EveryTypeIsCreatableWithItsBase) {
    for (const Registered& r : kComponents) {
        // Adds the row's name to any failure below, which would otherwise not say which type
        // broke.
        SCOPED_TRACE(r.name);
        std::unique_ptr<engine::Component> made = engine::TypeRegistry::CreateComponent(r.name);
        // Ends the whole test on a null result, as the next check dereferences it; rows after the
        // failing one are then not checked.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->TypeName(), r.name);
        EXPECT_EQ(engine::TypeRegistry::BaseOf(r.name), r.base);
    }
    std::unique_ptr<engine::DataAsset> statsId = engine::TypeRegistry::CreateAsset("ZBStatsId");
    ASSERT_NE(statsId, nullptr);
    EXPECT_EQ(statsId->TypeName(), "ZBStatsId");
    // `BaseOf` answers for assets and components alike, although they are created through
    // different calls.
    EXPECT_EQ(engine::TypeRegistry::BaseOf("ZBStatsId"), "DataAsset");
}

}  // namespace
