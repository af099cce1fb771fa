/*
 * Checks the layer masks against the layers they are meant to hold, the lookup of a layer in a
 * mask, and the assignment of a layer to a whole object tree. The expected masks are summed bit by
 * bit from layer numbers, so a mistake in the helper used by ZBLayer cannot hide in both sides of
 * a comparison.
 */
#include "core/ZBLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Built here bit by bit, independently of ZBLayer's own helper.
int32_t Bits(std::initializer_list<int> layers) {
    // The sum is unsigned because layer 31 needs the top bit, which makes the returned int32_t
    // negative. Adding instead of or-ing means a list must name each layer once: {3, 3} would give
    // 16, which is layer 4.
    uint32_t mask = 0;
    for (int layer : layers) mask += 1u << layer;
    return static_cast<int32_t>(mask);
}

TEST(ZBLayer, MasksMatchTheirLayers) {
    using L = ZBLayer;
    struct Case {
        const char* name;
        int32_t mask;
        int32_t fromLayers;
    };
    // Bits 0 to 30 add up to 2147483647. Layer 31 is left out of Everything, which the lookup test
    // below relies on too.
    uint32_t allButTop = 0;
    for (int layer = 0; layer <= 30; ++layer) allButTop += 1u << layer;
    const Case cases[] = {
        {"Everything", L::Everything, static_cast<int32_t>(allButTop)},
        {"InputElegiblesMask", L::InputElegiblesMask, Bits({L::Pawn, L::Ground, L::DynamicGround})},
        {"GroundsMask", L::GroundsMask, Bits({L::Ground, L::DynamicGround, L::Ground2, L::Wall})},
        {"Ground_InputElegiblesMask", L::Ground_InputElegiblesMask, Bits({L::Ground, L::DynamicGround, L::Ground2})},
        {"PawnMask", L::PawnMask, Bits({L::Pawn})},
        {"TargetsMask", L::TargetsMask, Bits({L::Pawn, L::HazardCollision, L::DynamicGround, L::Collectible})},
        {"ValidTargetsMask", L::ValidTargetsMask, Bits({L::PhysicsObject, L::Trigger, L::Trap, L::Collectible})},
        {"TriggerMask", L::TriggerMask, Bits({L::Trigger})},
        {"waterMask", L::waterMask, Bits({L::Water})},
        {"LvlCreationTileMask", L::LvlCreationTileMask, Bits({L::LvlCreationTile})},
        {"BadThingsMask", L::BadThingsMask, Bits({L::Enemy, L::HazardCollision, L::Trap})},
        {"ObstaclesMask", L::ObstaclesMask,
         Bits({L::Ground, L::PhysicsObject, L::DynamicGround, L::Ground2, L::Wall})},
        {"WallMask", L::WallMask, Bits({L::Wall})},
        {"CollectibleMask", L::CollectibleMask, Bits({L::Collectible})},
        {"SpellFocusedMask", L::SpellFocusedMask, Bits({L::SpellFocused})},
        {"defaultLayerMask", L::defaultLayerMask, Bits({L::Default})},
        {"PawnPosibleNeighbors", L::PawnPosibleNeighbors,
         Bits({L::Pawn, L::Enemy, L::PhysicsObject, L::HazardCollision, L::Trap, L::Collectible})},
        {"goalsVolumes", L::goalsVolumes, Bits({L::Trigger})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, c.fromLayers) << c.name;
    // The table takes its layer numbers from ZBLayer, so renumbering a layer would move both sides
    // together. These literals catch that: 1318144 is bits 8, 10, 11, 12, 18 and 20, and 16384 is
    // bit 14.
    EXPECT_EQ(L::PawnPosibleNeighbors, 1318144);
    EXPECT_EQ(L::goalsVolumes, 16384);
}

TEST(ZBLayer, LayerContainsReadsBitLayerModulo32) {
    EXPECT_TRUE(ZBLayer::LayerContains(ZBLayer::GroundsMask, 27));
    EXPECT_FALSE(ZBLayer::LayerContains(ZBLayer::GroundsMask, 8));
    EXPECT_FALSE(ZBLayer::LayerContains(ZBLayer::Everything, 31));
    EXPECT_TRUE(ZBLayer::LayerContains(ZBLayer::Everything, 30));
    EXPECT_TRUE(ZBLayer::LayerContains(ZBLayer::SpellFocusedMask, 31));
    // Layer 40 wraps to 40 - 32 = 8, the bit of Pawn.
    EXPECT_TRUE(ZBLayer::LayerContains(ZBLayer::PawnMask, 8 + 32));
}

TEST(ZBLayer, SetLayerRecursivelyReachesInactiveDescendants) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", root->transform());
    engine::GameObject* grandchild = engine::GameObject::Create("Grandchild", child->transform());
    // An inactive child also takes its own children out of the active hierarchy. A walk that
    // skipped inactive objects would miss both child and grandchild.
    child->SetActive(false);
    ZBLayer::SetLayerRecursively(root, ZBLayer::Pawn);
    EXPECT_EQ(root->layer, ZBLayer::Pawn);
    EXPECT_EQ(child->layer, ZBLayer::Pawn);
    EXPECT_EQ(grandchild->layer, ZBLayer::Pawn);
    engine::SceneManager::Reset();
}

}  // namespace
