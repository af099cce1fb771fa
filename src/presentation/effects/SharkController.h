#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class AnimationPlayer;
class AnimationState;
namespace tween {
class TweenPath;
}
}  // namespace engine
class ZBAudioController;
class ZBTrapController;

enum class sharkState : int32_t { idle = 0, jump = 1, attack = 2, end = 3 };  // attack is never entered

// A shark that circles in the water and, each time its trap fires, leaps along its path tween,
// biting once at the bite waypoint's height. Part of a trap's show: it kills nothing, writes no
// gameplay state and draws only from the engine's shared generator. The path tween loops as a
// yoyo and is paused at each step's end, so leaps run forwards and backwards in turn.
class SharkController : public engine::Script {
    ZB_TYPE(SharkController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::Ref<engine::tween::TweenPath> pathReference;
    engine::Ref<ZBTrapController> tramp;
    bool returnOfPath = false;   // the next leap runs the path backwards
    int32_t wayPointToByte = 2;  // counted from 1; its height sets off the bite
    float speedRotation = 5.0f;  // degrees a frame while circling
    sharkState state = sharkState::idle;
    bool bite = false;  // bitten during this leap
    int32_t directionToRotate = 1;
    engine::Vector3 rotationReference{0.0f, -90.0f, 0.0f};  // Euler degrees it turns towards
    std::vector<engine::Vector3> wayPoints;
    engine::Ref<engine::Transform> sharkPositionReference;  // what the path tween moves
    engine::Vector3 initialPosition;
    engine::Ref<ZBAudioController> biteAudioController;
    engine::ClipTransition jumpStart, BiteAnim, jumpEnd;  // an empty clip: that stage has no clip
    engine::MixerTransition swim;                         // blended by the turning direction

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Registers with the trap and the path, starts swimming and rewinds the path. Once.
    void Init();
    void Update() override;

    void Jump();          // the trap fired
    void StopMovement();  // the path finished a step: land
    void Reset();         // the path was rewound
    void GoIdle();
    void Bite();
    // For editor bindings: the engine's shared generator, in [0, 1].
    float RandomValue() const;

    int bitesThisRun() const { return bites_; }

protected:
    void Start() override { Init(); }

private:
    void PlaySwim(float fade);
    void SetSwimBlend(float value);
    // Plays a stage's clip and calls then at its end; at once when it has none.
    void PlayStage(const engine::ClipTransition& clip, engine::AnimationState*& stateOut, void (SharkController::*then)());
    void SwimAfterStage() { PlaySwim(kSwimFade); }

    static constexpr float kSwimFade = 0.25f;

    engine::AnimationState* swimState = nullptr;
    engine::AnimationState* jumpStartState = nullptr;
    engine::AnimationState* BitetState = nullptr;
    engine::AnimationState* jumpEndState = nullptr;
    engine::AnimationState* currState = nullptr;
    bool initialised_ = false;
    int bites_ = 0;
};
