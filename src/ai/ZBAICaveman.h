#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBPawn.h"
#include "core/ZBStatValueConection.h"

namespace engine {
class Collider;
}

// Stored as their numbers.
enum class ZBBoidInfluenceType : int32_t { Separation = 0, Alignment = 1, Cohesion = 2, Navigation = 3, Avoidance = 4 };
enum class ZBBTNodeType : int32_t {
    Selector = 0,
    Sequence = 1,
    FindCurrentTile = 2,
    CheckNextTileFree = 3,
    WalkToNextTile = 4,
    UpdateGoal = 5,
    GetNavPath = 6,
    WalkGrid = 7,
    GetForwardPath = 8,
    WaitOnTheSide = 9,
    WalkGrid2 = 10,
};

// One node of a custom tree: a composite's children are indices of earlier nodes.
struct ZBBTNodeDef {
    ZBBTNodeType type = ZBBTNodeType::Selector;
    bool main = false;
    std::vector<int32_t> inNodeIndices;

    void Fields(engine::FieldVisitor& v);
    ZBBTNodePtr CreateNode(const std::vector<ZBBTNodePtr>& nodes) const;
};

// The AI preset of a kind of pawn: its behaviour tree (the default one or a custom one),
// its steering rules and the AI stat values its pawns' attributes start from.
class ZBAICaveman : public engine::DataAsset {
    ZB_TYPE(ZBAICaveman, engine::DataAsset)
public:
    static constexpr std::string_view ASSET_PATH = "Defaults/AIStatsDefaults";
    static inline engine::Ref<ZBAICaveman> instance;
    static inline std::array<engine::Collider*, 32> targets{};
    static inline bool usingGui = false;
    static inline bool drawDebug = false;

    std::vector<ZBStatValueConection> statsValuesConections;
    std::vector<ZBStatValueConection> statsTakenFromDefault;  // not saved; refreshed on demand
    std::vector<ZBUnitType> priorityTarget;
    std::vector<ZBBTNodeDef> nodes;
    bool useStraighPaths = false;
    std::vector<ZBBoidInfluenceType> influences;
    float deadzone = 0.1f;
    std::vector<ZBBoidInfluenceType> influencesWhenIdle;
    bool drawCohesion = true, drawSeparation = true, drawAvoidance = true, drawAlignment = true;
    engine::Color colorCohesion = engine::Color::green;
    engine::Color colorSeparation = engine::Color::red;
    engine::Color colorAvoidance = engine::Color::red;
    engine::Color colorAlignment = engine::Color::blue;
    bool drawBoidInfo = false;

    void Fields(engine::FieldVisitor& v) override;
    // A custom tree with an empty child slot (an index of a later, missing or unknown node)
    // or a composite without children is refused here, once, with the asset and node named:
    // the nodes are dropped and the preset's pawns get the default tree.
    void OnLoaded() override;
    // False (each fault logged) when the custom tree would hold an empty slot.
    bool ValidateCustomTree(const std::string& assetName) const;
    // Editor defaults when a value changes: the rule colours, the walking rule list when
    // empty (Separation, Navigation, Alignment, Cohesion), then the defaults refresh.
    void OnValidate();

    static ZBAICaveman* Get();
    // The tree every pawn of this preset runs: built on first use, then shared (each pawn
    // keeps its run state in its own memory). Null when the custom tree has no root.
    std::shared_ptr<const ZBBTTree> SharedTree(ZBPawn& pawn);
    // New nodes on every call.
    ZBBTNodePtr CreateTree(ZBPawn& pawn);
    ZBBTNodePtr CreateCustomTree(ZBPawn& pawn);
    engine::Vector3 GetBoidVelocity(ZBPawnBlackboard& blackboard, const engine::Vector3& navDesiredVelocity, bool wander,
                                    bool gui);
    // Rebuilds statsTakenFromDefault from the defaults given; without them it is left as it was.
    void RefreshDefaultStats(ZBAICaveman* defaults);
    bool Report(std::string_view text);
    void GUIDebug(ZBPawn& pawn);
    void DrawDebug(ZBPawn& pawn);

private:
    std::shared_ptr<const ZBBTTree> sharedTree_;
    bool sharedTreeBuilt_ = false;  // a null tree is an answer too
};
