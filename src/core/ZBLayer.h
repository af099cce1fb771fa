#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {
class GameObject;
}

// The mask of a list of layers (each layer mod 32, as in ZBLayer::LayerContains).
constexpr int32_t LayerMaskOf(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) mask |= 1u << (static_cast<uint32_t>(layer) & 31u);
    return static_cast<int32_t>(mask);
}

// Physics layer numbers and the masks every collision query uses. Layers 3, 6 and 7
// have no name. Masks are 32-bit signed: bit n is layer n.
class ZBLayer {
public:
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Pawn = 8;
    static constexpr int Ground = 9;
    static constexpr int Enemy = 10;
    static constexpr int PhysicsObject = 11;
    static constexpr int HazardCollision = 12;
    static constexpr int DynamicGround = 13;
    static constexpr int Trigger = 14;
    static constexpr int PawnPuppet = 15;
    static constexpr int Weapon = 16;
    static constexpr int PawnCloth = 17;
    static constexpr int Trap = 18;
    static constexpr int Spawner = 19;
    static constexpr int Collectible = 20;
    static constexpr int Ground2 = 21;
    static constexpr int BuilderObject = 22;
    static constexpr int SpellRayCast = 23;
    static constexpr int LvlCreationTile = 24;
    static constexpr int PhysicsCosmetic = 25;
    static constexpr int NavmeshGround = 26;
    static constexpr int Wall = 27;
    static constexpr int Focused = 28;
    static constexpr int CameraViewBlocker = 29;
    static constexpr int BodyHazard = 30;
    static constexpr int SpellFocused = 31;

    // Layers 0 to 30: layer 31 is deliberately left out (the value is not -1).
    static constexpr int32_t Everything = 2147483647;
    static constexpr int32_t InputElegiblesMask = 8960;
    static constexpr int32_t GroundsMask = 136323584;
    static constexpr int32_t Ground_InputElegiblesMask = 2105856;
    static constexpr int32_t PawnMask = 256;
    static constexpr int32_t TargetsMask = 1061120;
    static constexpr int32_t ValidTargetsMask = 1329152;
    static constexpr int32_t TriggerMask = 16384;
    static constexpr int32_t waterMask = 16;
    static constexpr int32_t LvlCreationTileMask = 16777216;
    static constexpr int32_t BadThingsMask = 267264;
    static constexpr int32_t ObstaclesMask = 136325632;
    static constexpr int32_t WallMask = 134217728;
    static constexpr int32_t CollectibleMask = 1048576;
    static constexpr int32_t SpellFocusedMask = INT32_MIN;
    static constexpr int32_t defaultLayerMask = 1;

    // These two are built from their layers rather than written as numbers.
    static constexpr int32_t PawnPosibleNeighbors =
        LayerMaskOf({Pawn, Enemy, PhysicsObject, HazardCollision, Trap, Collectible});
    static constexpr int32_t goalsVolumes = LayerMaskOf({Trigger});

    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(engine::GameObject* object, int layer);
    static constexpr bool LayerContains(int32_t mask, int layer) {
        return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u;
    }
};
