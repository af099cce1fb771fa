/*
 * Animates the arrows that run across one tile of a path preview, with an optional line below
 * them. Activate sets the curve, the colours and the share of arrows that take this branch;
 * LateUpdate then has UpdateArrows place them each frame. Positions come from the time since start
 * and the tile's distance from the spawner, so tiles stay in step without talking to each other.
 * PlayNewPathVfx starts a one-off effect that holds the arrows back until it has played out.
 */
#include "player/ZBPathLineVfx.h"

#include <cmath>

#include "board/ZBTileGroup.h"
#include "engine/app/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(ZBPathLineVfx);

namespace {

constexpr float kCurveHalf = 2.0f;  // the curve crosses the 4-unit tile from edge to edge
constexpr float kMiddleOffset = 0.01f;
constexpr float kGapLift = 0.2f;

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (engine::GameObject* g = go.Get()) g->SetActive(visible);
}

void Show(const engine::Ref<engine::MeshRenderer>& renderer, bool visible) {
    if (engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(visible);
}

// Cubic curve: e = 0 gives s and e = 1 gives end. On a straight tile e = 0.5 lands on the centre,
// as the two halves cancel out.
engine::Vector3 Bezier(float e, const engine::Vector3& s, const engine::Vector3& m1, const engine::Vector3& m2,
                       const engine::Vector3& end) {
    const float u = 1.0f - e;
    return s * (u * u * u) + m1 * (3.0f * e * u * u) + m2 * (3.0f * e * e * u) + end * (e * e * e);
}

}  // namespace

void ZBPathLineVfx::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, speed);
    ZB_FIELD(v, deadZoneParticleSystem);
    ZB_FIELD(v, particles);
    ZB_FIELD(v, particlesRenderers);
    ZB_FIELD(v, texturePhaseGold100);
    ZB_FIELD(v, texturePhase100);
    ZB_FIELD(v, texturePhase50);
    ZB_FIELD(v, texturePhase25);
    ZB_FIELD(v, defaultColor);
    ZB_FIELD(v, defaultColor50);
    ZB_FIELD(v, defaultColor25);
    ZB_FIELD(v, getsToGoalColor);
    ZB_FIELD(v, getsToGoal100Color);
    ZB_FIELD(v, dangerColor);
    ZB_FIELD(v, alphaGoal100Particles);
    ZB_FIELD(v, newPathVfx);
    ZB_FIELD(v, newPathVfxDuration);
    ZB_FIELD(v, nonNewVfxContainer);
    ZB_FIELD(v, usePathRender);
    ZB_FIELD(v, pathsRenderers);
    ZB_FIELD(v, defaultColorPath);
    ZB_FIELD(v, getsToGoalColorPath);
    ZB_FIELD(v, getsToGoalColor100Path);
    ZB_FIELD(v, alphaGoalColor);
}

// Sets up the arrow afresh for each use, since an instance may be reused. The caller must place
// the transform first: the ramp case below shifts the position it finds.
void ZBPathLineVfx::Activate(bool visible, ZBTileGroup* tile, int dir, bool isTileDead, int inIdxDistFromSpawner,
                             const std::vector<int>& inTurnsList, bool inGetsToGoal, bool inHasDangerTile,
                             bool isNew, bool inFullEfficiency) {
    fullEfficiency = inFullEfficiency;
    getsToGoal = inGetsToGoal;
    gameObject()->SetActive(true);
    if (tile) {
        if (tile->IsOpenGap()) {
            // An open gap replaces the caller's position with a point 0.2 above the tile's bottom,
            // while a ramp two units high only lowers it by 1.
            transform()->SetPosition(tile->GetTileBottom() + engine::Vector3(0.0f, kGapLift, 0.0f));
        } else if (tile->tileType == ZBTileType::Ramp && tile->groupSize.y == 2) {
            transform()->SetPosition(transform()->position() - engine::Vector3(0.0f, 1.0f, 0.0f));
        }
    }

    // For a new path the container stays hidden until UpdateArrows sees the effect played out.
    if (isNew) vfxTimer = 0.0f;
    Show(nonNewVfxContainer, !isNew);

    idxDistFromSpawner = inIdxDistFromSpawner;
    turnsList = inTurnsList;
    hasDangerTile = inHasDangerTile;
    Show(deadZoneParticleSystem, tile && tile->typeZone == ZBTileGroup::TypeZone::DANGEROUS && isTileDead);

    centralPoint = engine::Vector3::zero;
    // In local space the path enters at z = -2 and, going straight, leaves at z = 2. A dir of -1
    // leaves at x = -2 and a dir of 1 at x = 2. The middle points lie 0.01 from the centre, so a
    // turn hugs the tile's middle.
    startPoint = {0.0f, 0.0f, -kCurveHalf};
    middlePoint1 = {0.0f, 0.0f, -kMiddleOffset};
    middlePoint2 = {0.0f, 0.0f, kMiddleOffset};
    endPoint = {0.0f, 0.0f, kCurveHalf};
    if (dir == -1) {
        endPoint = {-kCurveHalf, 0.0f, 0.0f};
        middlePoint2 = {-kMiddleOffset, 0.0f, 0.0f};
    } else if (dir == 1) {
        endPoint = {kCurveHalf, 0.0f, 0.0f};
        middlePoint2 = {kMiddleOffset, 0.0f, 0.0f};
    }
    centerToStart = startPoint - centralPoint;
    centerToMiddle1 = middlePoint1 - centralPoint;
    centerToMiddle2 = middlePoint2 - centralPoint;
    centerToEnd = endPoint - centralPoint;

    SetMaterials();
    // Without full efficiency the block stays empty, which removes the colour a former use left on
    // the line.
    mpbPaths.Clear();
    if (fullEfficiency) {
        mpbPaths.hasMainColor = true;
        mpbPaths.mainColor = getsToGoalColor100Path;
        mpbPaths.hasAlpha = true;
        mpbPaths.alpha = alphaGoalColor;
    }
    // Records what is applied right here, so UpdateArrows does not hand over the same block again
    // on its first frame.
    appliedParticleBlocks.assign(particlesRenderers.size(), mpbParticles);
    for (const engine::Ref<engine::MeshRenderer>& r : particlesRenderers) ApplyBlock(r.Get(), mpbParticles);
    for (size_t i = 0; i < pathsRenderers.size(); ++i) {
        appliedPathBlocks[i] = mpbPaths;
        ApplyBlock(pathsRenderers[i].Get(), mpbPaths);
        Show(pathsRenderers[i], false);
    }

    // At most one line shows, as all were hidden above. The two turns ignore visible; only the
    // straight line follows it.
    if (usePathRender) {
        if (dir == -1) Show(pathsRenderers[kLineLeft], true);
        if (dir == 1) Show(pathsRenderers[kLineRight], true);
        if (dir == 0 && visible) Show(pathsRenderers[kLineStraight], true);
    }

    arrowCycleOffset = idxDistFromSpawner;
    // Each entry in turnsList doubles the cycle, and an entry of 1 sets its bit in the phase.
    // Turns {1, 0, 1} give length 8 and phase 1 + 4 = 5, so one arrow in eight comes this way. An
    // empty list gives length 1 and phase 0, which shows every arrow.
    arrowCycleLength = 1 << turnsList.size();
    arrowCyclePhase = 0;
    for (size_t i = 0; i < turnsList.size(); ++i)
        if (turnsList[i] == 1) arrowCyclePhase += 1 << i;
}

// Full efficiency takes precedence over getsToGoal. Clear comes first because only the
// full-efficiency branch sets an alpha, which would otherwise linger.
void ZBPathLineVfx::SetMaterials() {
    mpbParticles.Clear();
    mpbParticles.hasMainTex = true;
    mpbParticles.hasMainColor = true;
    if (fullEfficiency) {
        mpbParticles.mainTex = texturePhaseGold100;
        mpbParticles.hasAlpha = true;
        mpbParticles.alpha = alphaGoal100Particles;
        mpbParticles.mainColor = getsToGoal100Color;
    } else if (getsToGoal) {
        mpbParticles.mainTex = texturePhase50;
        mpbParticles.mainColor = defaultColor50;
    } else {
        mpbParticles.mainTex = texturePhase25;
        mpbParticles.mainColor = defaultColor25;
    }
}

void ZBPathLineVfx::ApplyBlock(engine::MeshRenderer* renderer, const ZBPathVfxPropertyBlock& block) {
    if (!renderer) return;
    engine::MaterialPropertyBlock mpb;
    if (block.hasMainColor || block.hasAlpha) {
        engine::Color c = block.hasMainColor ? block.mainColor : engine::Color::white;
        // Alpha scales the colour's own: 0.8 with a block alpha of 0.5 gives 0.4. With no main
        // colour it scales white.
        if (block.hasAlpha) c.a *= block.alpha;
        mpb.properties.SetColor("_BaseColor", c);
    }
    if (block.hasMainTex && !block.mainTex.empty())
        if (const engine::Texture2D* tex = engine::TextureLibrary::Find(block.mainTex))
            mpb.properties.SetTexture("_BaseMap", tex);
    renderer->SetPropertyBlock(mpb);  // an empty one takes the last override off
}

void ZBPathLineVfx::Deactivate() {
    Show(deadZoneParticleSystem, false);
    gameObject()->SetActive(false);
}

void ZBPathLineVfx::PlayNewPathVfx() {
    // Shown again from hidden, as a particle effect restarts when played.
    Show(newPathVfx, false);
    Show(newPathVfx, true);
    // The timer runs only while this flag is set, so the wait between Activate and this call does
    // not count towards the effect's duration.
    isShowingNewVfx = true;
}

void ZBPathLineVfx::LateUpdate() {
    // Looks alone, read by nothing when nothing shows; its arrows turning on and off every frame
    // would move them through the live lists and the physics world's membership for nothing.
    if (!engine::Application::Settings().presented) return;
    UpdateArrows(engine::Time::TimeSinceStart(), engine::Time::DeltaTime());
}

void ZBPathLineVfx::UpdateArrows(float t, float deltaTime) {
    if (isShowingNewVfx) {
        vfxTimer += deltaTime;
        // Until the effect is over the arrows are neither moved nor switched.
        if (vfxTimer <= newPathVfxDuration) return;
        isShowingNewVfx = false;
        Show(newPathVfx, false);  // the effect has played out
        Show(nonNewVfxContainer, true);
    }

    const int n = static_cast<int>(particles.size());
    // resize, not assign: once sized the frame allocates nothing.
    arrowPositions.resize(particles.size());
    arrowIndices.resize(particles.size());
    arrowVisibility.resize(particles.size());
    // Leaves before the divisions by the arrow count below.
    if (n == 0) return;
    const float nf = static_cast<float>(n);
    // c counts the slots passed since start and phase is the way into the current one. With 4
    // arrows, speed 0.5 and t = 3.3, t * speed is 1.65, so c = 6 and phase = 0.15, and the arrows
    // sit at 0.15, 0.40, 0.65 and 0.90.
    const int c = static_cast<int>(std::floor(t * speed * nf));
    const float slot = 1.0f / nf;
    const float phase = std::fmod(t * speed, slot);
    SetMaterials();
    appliedParticleBlocks.resize(particlesRenderers.size());
    for (int i = 0; i < n; ++i) {
        const size_t idx = static_cast<size_t>(i);
        // k is the travelling arrow's number, not the object's. When phase wraps, c grows by one
        // and object i + 1 takes over the number of object i at the same spot, so the motion looks
        // unbroken. The last object hands over to the first one of the next tile: with 4 arrows,
        // number 3 is object 3 at distance 0 when c = 6, and object 0 at distance 1 when c = 7.
        const int k = c - i - n * arrowCycleOffset;
        arrowIndices[idx] = k;
        // Only a changed block is handed over, so a steady trail copies nothing per frame.
        if (idx < appliedParticleBlocks.size() && !(appliedParticleBlocks[idx] == mpbParticles)) {
            appliedParticleBlocks[idx] = mpbParticles;
            ApplyBlock(particlesRenderers[idx].Get(), mpbParticles);
        }
        // Truncating remainder: an index far behind the spawner stays hidden.
        const bool shown = arrowCycleLength > 0 && (k + 1000) % arrowCycleLength == arrowCyclePhase;
        // Adding 1000 lets slightly negative numbers match as well: k = -3 in a cycle of 8 gives
        // 997 % 8 = 5, so it shows for phase 5.
        arrowVisibility[idx] = shown;
        engine::Transform* arrow = particles[idx].Get();
        if (!arrow) continue;
        arrow->gameObject()->SetActive(shown);

        const float e = phase + static_cast<float>(i) / nf;
        arrow->SetLocalPosition(Bezier(e, centerToStart, centerToMiddle1, centerToMiddle2, centerToEnd));
        // Slope of a simpler curve whose only middle point is the centre. On a straight tile it is
        // a steady 4 along z; halfway through a right turn it is (2, 0, 2), the diagonal.
        const engine::Vector3 tangent = centerToStart * (-2.0f * (1.0f - e)) + centerToEnd * (2.0f * e);
        // Looking straight down with the tangent as up lays the arrow flat, its up axis pointing
        // along the path.
        arrow->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3(0.0f, -1.0f, 0.0f), tangent));
        // Read after the local move, so it holds this frame's world position.
        arrowPositions[idx] = arrow->position();
    }
}
