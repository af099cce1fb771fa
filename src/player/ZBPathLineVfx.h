#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/BoardFwd.h"
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

// The per-piece material overrides. The headless engine has no shaders: the block keeps the
// values the arrows' and lines' materials would receive, under their shader property names.
struct ZBPathVfxPropertyBlock {
    bool hasMainTex = false;
    std::string mainTex;  // "_MainTex": a texture by name
    bool hasAlpha = false;
    float alpha = 1.0f;  // "_Alpha"
    bool hasMainColor = false;
    engine::Color mainColor = engine::Color::white;  // "_MainColor"

    void Clear() { *this = ZBPathVfxPropertyBlock{}; }
    bool IsEmpty() const { return !hasMainTex && !hasAlpha && !hasMainColor; }
    bool operator==(const ZBPathVfxPropertyBlock&) const = default;
};

// The arrow piece of one tile of the spawn-to-goal path preview. The level root pools them,
// places one per tile of each branch and calls Activate; every frame after the others the
// piece moves its arrows along a Bézier curve through the tile, showing on each branch only
// the share of the trail that matches the branch's weight. Particle effects are scene
// objects here: playing one is showing it.
class ZBPathLineVfx : public engine::Script {
    ZB_TYPE(ZBPathLineVfx, engine::Script)
public:
    // Line renderers by turn.
    static constexpr int kLineLeft = 0;
    static constexpr int kLineRight = 1;
    static constexpr int kLineStraight = 2;

    float speed = 1.0f;  // arrow cycles per second
    engine::Ref<engine::GameObject> deadZoneParticleSystem;  // on dangerous tiles where pawns would die
    std::vector<engine::Ref<engine::Transform>> particles;    // the arrows of this piece
    std::vector<engine::Ref<engine::MeshRenderer>> particlesRenderers;
    std::string texturePhaseGold100;
    std::string texturePhase100;
    std::string texturePhase50;
    std::string texturePhase25;
    engine::Color defaultColor = engine::Color::white;
    engine::Color defaultColor50 = engine::Color::white;
    engine::Color defaultColor25 = engine::Color::white;
    engine::Color getsToGoalColor = engine::Color::white;
    engine::Color getsToGoal100Color = engine::Color::white;
    engine::Color dangerColor = engine::Color::white;
    float alphaGoal100Particles = 1.0f;
    engine::Ref<engine::GameObject> newPathVfx;  // played by the level root on a changed branch
    float newPathVfxDuration = 0.5f;             // seconds a changed piece shows only its highlight
    bool isShowingNewVfx = false;                // set by the level root when it plays the highlight
    float vfxTimer = 0.0f;                       // seconds since the highlight started
    engine::Ref<engine::GameObject> nonNewVfxContainer;  // the piece's normal graphics
    bool usePathRender = false;
    std::array<engine::Ref<engine::MeshRenderer>, 3> pathsRenderers{};  // left turn, right turn, straight on
    engine::Color defaultColorPath = engine::Color::white;
    engine::Color getsToGoalColorPath = engine::Color::white;
    engine::Color getsToGoalColor100Path = engine::Color::white;
    float alphaGoalColor = 1.0f;

    // --- Set by Activate ---
    bool fullEfficiency = false;
    bool getsToGoal = false;
    int idxDistFromSpawner = 0;
    std::vector<int> turnsList;
    // The curve's control points, local to the piece.
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    engine::Vector3 centralPoint;
    engine::Vector3 middlePoint1;
    engine::Vector3 middlePoint2;
    engine::Vector3 centerToEnd;
    engine::Vector3 centerToStart;
    engine::Vector3 centerToMiddle1;
    engine::Vector3 centerToMiddle2;
    std::vector<engine::Vector3> listPointsTest;
    // Arrow k of the whole trail shows on this piece when (k + 1000) mod length == phase.
    int arrowCycleLength = 1;
    int arrowCyclePhase = 0;
    int arrowCycleOffset = 0;

    // --- Per arrow, sized like particles by the late update ---
    std::vector<engine::Vector3> arrowPositions;  // world
    std::vector<int> arrowIndices;                // running index along the whole trail
    std::vector<bool> arrowVisibility;
    std::vector<float> arrowIndices2;
    bool arrowsToGoal100 = false;
    bool hasDangerTile = false;

    ZBPathVfxPropertyBlock mpbParticles;
    ZBPathVfxPropertyBlock mpbPaths;
    // The block each renderer last received, parallel to particlesRenderers and pathsRenderers.
    std::vector<ZBPathVfxPropertyBlock> appliedParticleBlocks;
    std::array<ZBPathVfxPropertyBlock, 3> appliedPathBlocks{};

    ZBPathLineVfx() { listPointsTest.reserve(4); }

    void Fields(engine::FieldVisitor& v) override;

    // Shows the piece on one tile. dir: the turn at this tile, -1 left, 0 straight, +1 right.
    void Activate(bool visible, ZBTileGroup* tile, int dir, bool isTileDead, int inIdxDistFromSpawner,
                  const std::vector<int>& inTurnsList, bool inGetsToGoal, bool inHasDangerTile, bool isNew,
                  bool inFullEfficiency);
    // Hides the piece and its dead-zone effect until the next Activate.
    void Deactivate();
    // The level root's change highlight: the piece shows only newPathVfx for newPathVfxDuration.
    void PlayNewPathVfx();
    // The arrows' animation, also what the late update runs; t is the engine's time since start.
    void UpdateArrows(float t, float deltaTime);

    static bool Between(float value, float min, float max) { return min < value && value < max; }
    static bool Within(float value, float min, float max) { return min <= value && value <= max; }
    static float Remap(float value, float /*from1*/, float /*to1*/, float /*from2*/, float /*to2*/) { return value; }

protected:
    void LateUpdate() override;

private:
    void SetMaterials();
    // Hands a block to a renderer as the drawing reads it: "_MainColor" with "_Alpha" folded in
    // as "_BaseColor", "_MainTex" as "_BaseMap" when it names a texture.
    static void ApplyBlock(engine::MeshRenderer* renderer, const ZBPathVfxPropertyBlock& block);
};
