/*
 * Breaks a target's look into loose bodies as damage adds up and clears them away later. Init puts
 * the pieces back at their rest poses, makes their bodies kinematic and refills the available
 * lists; Explosion draws pieces from those lists, makes them dynamic and pushes them away from the
 * blast; FixedTick times the dynamic ones and parks them. The isKinematic flag is therefore what
 * tells a released piece from a resting or parked one. Init must come before the first Explosion,
 * because the lists are empty until then.
 */
#include "level_objects/ZBDestructibleVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBDestructibleVisual);

namespace {

constexpr float kNoWeightYet = -1110000.0f;  // below any authored weight
constexpr float kKeepForever = -1.0f;
constexpr float kFallenHeight = -20.0f;
constexpr float kMinMass = 1e-7f;                     // the physics world's own floor
const engine::Vector3 kParkedAt(0.0f, -50.0f, 0.0f);  // out of sight, below every board

engine::Transform* PieceTransform(const DestructibleObjectDefinition& piece) {
    if (engine::GameObject* go = piece.destructibleGO.Get()) return go->transform();
    if (engine::Rigidbody* rb = piece.body.Get()) return rb->transform();
    return nullptr;
}

}  // namespace

void DestructibleObjectDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, label);
    ZB_FIELD(v, destructibleGO);
    ZB_FIELD(v, body);
    ZB_FIELD(v, OnlyDestroyOnDie);
    ZB_FIELD(v, weight);
}

void ZBDestructibleVisual::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, destructables);
    ZB_FIELD(v, strengthMultiplier);
    ZB_FIELD(v, disappearTime);
}

void ZBDestructibleVisual::Awake() {
    availablePieces_.reserve(destructables.size());
    availableWeights_.reserve(destructables.size());
    bakedCurrWeightLevelBodies_.reserve(destructables.size());
}

void ZBDestructibleVisual::Init() {
    // Rest poses are recorded on the first call only. Later calls find the pieces where blasts
    // left them and would take that for their rest.
    if (!posesTaken_) {
        for (size_t i = 0; i < destructables.size(); ++i) {
            DestructibleObjectDefinition& piece = destructables[i];
            if (engine::Transform* tf = PieceTransform(piece)) {
                piece.originalPosition = tf->localPosition();
                piece.originalRotation = tf->localRotation();
            }
            // Such a piece is still counted out by blasts, but nothing of it moves.
            if (!piece.body)
                engine::Log::Warning(
                    "destructables[" + std::to_string(i) + "].body: piece '" + piece.label + "' has no rigid body",
                    this);
        }
        posesTaken_ = true;
    }
    currDestructProgress = 0.0f;
    availablePieces_.clear();
    availableWeights_.clear();
    for (DestructibleObjectDefinition& piece : destructables) {
        engine::Rigidbody* rb = piece.body.Get();
        if (engine::Transform* tf = PieceTransform(piece)) {
            tf->SetLocalPosition(piece.originalPosition);
            tf->SetLocalRotation(piece.originalRotation);
            tf->SetLocalScale(engine::Vector3::one);
        }
        if (rb) {
            rb->isKinematic = true;
            rb->SetVelocity(engine::Vector3::zero);
            rb->SetAngularVelocity(engine::Vector3::zero);
        }
        // Every piece gets an entry in both lists, even without a body: the two are read by the
        // same index, and Explosion erases from them in step.
        availablePieces_.push_back(rb);
        availableWeights_.push_back(piece.weight);
        piece.timer = 0.0f;
        piece.mustSplashWater = true;
    }
    // The seed depends only on the number of pieces, so after each reset the same blasts draw the
    // same pieces.
    rng_ = SeededRandom::CreateFromIndex(static_cast<uint32_t>(destructables.size()));
}

// The result is a shared buffer that each call refills, so take what is needed from it before
// calling again.
const std::vector<engine::Rigidbody*>& ZBDestructibleVisual::GetPosibleBodiesForCurrWeightLevel() {
    bakedCurrWeightLevelBodies_.clear();
    const bool destroyed = currDestructProgress >= 1.0f;
    // Weights 5, 5 and 2 give the two 5s until both are gone, then the 2. Below full progress the
    // OnlyDestroyOnDie pieces are left out, and when nothing else remains the list comes back
    // empty.
    float level = kNoWeightYet;
    for (size_t i = 0; i < availablePieces_.size(); ++i)
        if (destroyed || !IsBodyOnlyDestroyOnDie(availablePieces_[i])) level = std::max(level, availableWeights_[i]);
    // Comparing floats with == works here because level is a copy of one of these weights.
    for (size_t i = 0; i < availablePieces_.size(); ++i)
        if ((destroyed || !IsBodyOnlyDestroyOnDie(availablePieces_[i])) && availableWeights_[i] == level)
            bakedCurrWeightLevelBodies_.push_back(availablePieces_[i]);
    return bakedCurrWeightLevelBodies_;
}

int ZBDestructibleVisual::GetIndexOfDestructible(const engine::Rigidbody* body) const {
    for (size_t i = 0; i < destructables.size(); ++i)
        if (destructables[i].body.Get() == body) return static_cast<int>(i);
    return -1;
}

bool ZBDestructibleVisual::IsBodyOnlyDestroyOnDie(const engine::Rigidbody* body) const {
    const int i = GetIndexOfDestructible(body);
    return i >= 0 && destructables[static_cast<size_t>(i)].OnlyDestroyOnDie;
}

void ZBDestructibleVisual::Explosion(const engine::Vector3& position, float strength, float percent) {
    currDestructProgress += percent;
    const int available = AvailableCount();
    // Ten pieces at 0.3 give 3 a blast; two pieces at 0.3 give 0, raised to 1. Four such blasts
    // bring the progress to about 1.2, so the fourth takes whatever is left. With no piece
    // available the count is 0 and the loop is skipped.
    int count = static_cast<int>(std::floor(static_cast<float>(destructables.size()) * percent));
    count = std::min(std::max(count, 1), available);
    if (currDestructProgress >= 1.0f) count = available;  // everything left goes
    for (int i = 0; i < count; ++i) {
        // Asked again for each piece, so one blast can use up a weight level and go on into the
        // next.
        const std::vector<engine::Rigidbody*>& candidates = GetPosibleBodiesForCurrWeightLevel();
        if (candidates.empty()) continue;
        const auto n = static_cast<int>(candidates.size());
        // Four candidates and a draw of 0.6 give 2.4, so index 2. The cap covers a product that
        // rounds up to n.
        const int pick = std::min(static_cast<int>(rng_.NextFloat() * static_cast<float>(n)), n - 1);
        engine::Rigidbody* rb = candidates[static_cast<size_t>(pick)];
        if (rb) {
            rb->isKinematic = false;
            const engine::Vector3 d = rb->position() - position;
            // The push weakens with distance and mass: multiplier 10, strength 10, distance 2 and
            // mass 5 add 100 / 2 / 5 = 10 to the velocity. At distance 0 there is no direction, so
            // the body is only let loose.
            const float dist = d.magnitude();
            // As an impulse, but on the velocity: a body just made dynamic is rebuilt from it at the
            // next step, and a push given to its old kinematic form would be lost.
            if (dist > 0.0f)
                rb->SetVelocity(rb->velocity() +
                                (d / dist) * (strengthMultiplier * strength / dist / std::max(rb->mass, kMinMass)));
        }
        const auto at = std::find(availablePieces_.begin(), availablePieces_.end(), rb);
        const auto index = at - availablePieces_.begin();
        availablePieces_.erase(at);
        availableWeights_.erase(availableWeights_.begin() + index);
        if (const int def = GetIndexOfDestructible(rb); def >= 0) destructables[static_cast<size_t>(def)].timer = 0.0f;
    }
}

void ZBDestructibleVisual::FixedTick(ZBStep& step) {
    // A disappearTime of 0 parks a released piece on its next tick; -1 or less keeps it.
    if (disappearTime <= kKeepForever || currDestructProgress <= 0.0f) return;
    for (DestructibleObjectDefinition& piece : destructables) {
        engine::Rigidbody* rb = piece.body.Get();
        if (!rb || rb->isKinematic) continue;  // resting or parked
        piece.timer += step.deltaTime;
        if (piece.timer >= disappearTime || rb->position().y < kFallenHeight) Park(piece);
    }
}

void ZBDestructibleVisual::Park(DestructibleObjectDefinition& piece) {
    // Not checked for null: the caller has already done so. Once kinematic again, the piece is
    // passed over by FixedTick.
    engine::Rigidbody* rb = piece.body.Get();
    if (engine::Transform* tf = PieceTransform(piece)) tf->SetPosition(kParkedAt);
    rb->isKinematic = true;
    rb->SetVelocity(engine::Vector3::zero);
    rb->SetAngularVelocity(engine::Vector3::zero);
    rb->Sleep();
}
