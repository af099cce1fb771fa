/*
 * Runs a shark through a cycle of circling, leaping along a tween path, biting and landing. Init
 * hooks the trap's event to Jump, the path's step completion to StopMovement and its rewind to
 * Reset; Update turns the body according to the current state and starts the bite at a chosen
 * height. Animation clips chain through PlayStage, which calls the next method when a clip ends.
 * Init has to run before the trap can trigger a leap, and state, rotationReference and bite are
 * shared by all these steps.
 */
#include "presentation/effects/SharkController.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/TweenAnimation.h"
#include "level_objects/ZBTrapController.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(SharkController);

using engine::Quaternion;
using engine::Vector3;

namespace {

// Share of the way to the reference turned each frame.
constexpr float kIdleTurn = 0.7f;
// With 0.2, 80% of the turn is left after one frame and 64% after two, so a landing levels out
// more gently than a leap turns.
constexpr float kLandingTurn = 0.2f;
constexpr float kLeapTurn = 0.6f;

}  // namespace

void SharkController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, pathReference);
    ZB_FIELD(v, tramp);
    ZB_FIELD(v, returnOfPath);
    ZB_FIELD(v, wayPointToByte);
    ZB_FIELD(v, speedRotation);
    ZB_FIELD(v, state);
    ZB_FIELD(v, bite);
    ZB_FIELD(v, directionToRotate);
    ZB_FIELD(v, rotationReference);
    ZB_FIELD(v, wayPoints);
    ZB_FIELD(v, sharkPositionReference);
    ZB_FIELD(v, initialPosition);
    ZB_FIELD(v, biteAudioController);
    v.Field("jumpStart", jumpStart);
    v.Field("BiteAnim", BiteAnim);
    v.Field("jumpEnd", jumpEnd);
    v.Field("swim", swim);
}

void SharkController::Validate(engine::ValidationContext&) {
    // Waypoints count from 1; the editor puts anything lower back to the first.
    if (wayPointToByte < 1) wayPointToByte = 1;
}

float SharkController::RandomValue() const { return engine::Random::Value(); }

void SharkController::Init() {
    // A second run would add the listeners again, and each event would then be handled twice.
    if (initialised_) return;
    initialised_ = true;
    // The listeners hold this reference and check it when called, since the path and the trap may
    // outlive the shark.
    engine::Ref<SharkController> self(this);
    engine::tween::TweenPath* path = pathReference.Get();
    if (path)
        path->onStepComplete.AddListener([self](const engine::EventArg&) {
            if (SharkController* s = self.Get()) s->StopMovement();
        });
    if (ZBTrapController* trap = tramp.Get())
        trap->activeTrap.AddListener([self](const engine::EventArg&) {
            if (SharkController* s = self.Get()) s->Jump();
        });
    // Also creates swimState, without which SetSwimBlend does nothing.
    PlaySwim(0.0f);
    rotationReference = transform()->eulerAngles();
    // Without a path the shark can still circle, and the trap still reaches Jump, but there are no
    // waypoints to bite at.
    if (!path) return;
    wayPoints = path->wayPoints;
    // The path moves its target, or its own object when none is set; that object's position, not
    // this transform's, is measured for the bite and the landing.
    engine::GameObject* moved = path->target ? path->target.Get() : path->gameObject();
    sharkPositionReference = moved ? moved->transform() : nullptr;
    if (sharkPositionReference) initialPosition = sharkPositionReference->position();
    path->onRewind.AddListener([self](const engine::EventArg&) {
        if (SharkController* s = self.Get()) s->Reset();
    });
    // Comes after the listener is added and the start position is stored, so this first rewind can
    // already reach Reset.
    path->Rewind();
}

void SharkController::Update() {
    engine::Transform& t = *transform();
    switch (state) {
        case sharkState::idle:
            // The reference runs ahead in the chosen direction, and the body closes 70% of the gap
            // in each update.
            rotationReference.y += speedRotation * static_cast<float>(directionToRotate);
            t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::Euler(rotationReference), kIdleTurn));
            break;
        case sharkState::end:
            t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::Euler(rotationReference), kLandingTurn));
            break;
        case sharkState::jump: {
            // The leap turns in local space, so the yaw of 0 or 180 set by Jump is relative to the
            // parent.
            t.SetLocalRotation(
                Quaternion::Slerp(t.localRotation(), Quaternion::Euler(rotationReference), kLeapTurn));
            const engine::Transform* moved = sharkPositionReference.Get();
            // The bite flag limits a leap to one bite; StopMovement and Reset clear it for the
            // next.
            if (bite || !moved || wayPoints.empty()) break;
            // A bite waypoint past the path's end is its last one.
            const size_t at = std::min(static_cast<size_t>(wayPointToByte < 1 ? 1 : wayPointToByte), wayPoints.size());
            // Only the height is compared, so the bite starts as soon as the moved object is level
            // with the waypoint or above it.
            if (moved->position().y >= wayPoints[at - 1].y) Bite();
            break;
        }
        case sharkState::attack:
            break;
    }
}

void SharkController::Jump() {
    // A trap firing again mid-leap does not restart it.
    if (state == sharkState::jump) return;
    // A return leap faces the opposite way, as decided by StopMovement at the last landing.
    rotationReference = Vector3(0.0f, returnOfPath ? 180.0f : 0.0f, 0.0f);
    if (engine::tween::TweenPath* path = pathReference.Get()) path->Play();
    state = sharkState::jump;
    SetSwimBlend(0.0f);
    // When jumpStart holds no valid clip, SwimAfterStage is called at once and the leap itself
    // goes on.
    PlayStage(jumpStart, jumpStartState, &SharkController::SwimAfterStage);
}

void SharkController::StopMovement() {
    if (engine::tween::TweenPath* path = pathReference.Get()) path->Pause();
    if (const engine::Transform* moved = sharkPositionReference.Get()) {
        const Vector3 p = moved->position();
        const Vector3 last = wayPoints.empty() ? initialPosition : wayPoints.back();
        // Landing nearer the last waypoint than the start makes the next leap a return. With the
        // start at 0, the end at 10 and a stop at 9, 81 > 1 gives true. Without waypoints both
        // distances are equal and the result is false.
        returnOfPath = (p - initialPosition).sqrMagnitude() > (p - last).sqrMagnitude();
    }
    // Keeps the heading and drops pitch and roll, so the end state eases the body level.
    rotationReference = Vector3(0.0f, transform()->eulerAngles().y, 0.0f);
    bite = false;
    // Set before the clip: a stage without one goes idle at once.
    state = sharkState::end;
    PlayStage(jumpEnd, jumpEndState, &SharkController::GoIdle);
}

void SharkController::Reset() {
    const float yaw = engine::Random::Range(0.0f, 360.0f);
    transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    // Circling turns from the new heading, and the rewound path starts its next leap from the top.
    rotationReference = Vector3(0.0f, yaw, 0.0f);
    bite = false;
    returnOfPath = false;
    GoIdle();
}

void SharkController::GoIdle() {
    // An even chance of circling either way; the same sign steers the turn in Update and the blend
    // of the swim clip.
    directionToRotate = RandomValue() > 0.5f ? 1 : -1;
    // PlaySwim goes first because it creates swimState when there is none yet, and the blend is
    // set on that state.
    PlaySwim(kSwimFade);
    SetSwimBlend(static_cast<float>(directionToRotate));
    state = sharkState::idle;
}

void SharkController::Bite() {
    // Set before the clip starts, so the next Update does not bite again while the shark is still
    // above the waypoint.
    bite = true;
    ++bites_;
    if (ZBAudioController* audio = biteAudioController.Get()) audio->PlayRandomSoundOneShoot();
    PlayStage(BiteAnim, BitetState, &SharkController::SwimAfterStage);
}

void SharkController::PlaySwim(float fade) {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player || !swim.IsValid()) return;
    // The state is created once and reused, so the blend parameter keeps acting on the state that
    // is played.
    if (!swimState) swimState = player->GetOrCreateState(swim);
    currState = fade > 0.0f ? player->Play(swimState, fade, engine::FadeMode::FixedSpeed) : player->Play(swimState);
}

void SharkController::SetSwimBlend(float value) {
    if (swimState && animPlayer) swimState->SetParameter(value);
}

// Plays one clip of the leap and calls the given method when it ends. A missing player or clip
// calls that method immediately, so the cycle cannot get stuck on absent data, but callers must
// set their own state beforehand because the method may change it before this returns.
void SharkController::PlayStage(const engine::ClipTransition& clip, engine::AnimationState*& stateOut,
                                void (SharkController::*then)()) {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player || !clip.IsValid()) {
        (this->*then)();
        return;
    }
    engine::Ref<SharkController> self(this);
    // The callback checks the reference first, as the shark may be destroyed before the clip ends.
    currState = stateOut = player->Play(clip, engine::AnimationPlayer::kBaseLayer, [self, then] {
        if (SharkController* s = self.Get()) (s->*then)();
    });
}
