#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTargetVolume.h"

class ZBAudioController;
class ZBPawnCounter;

namespace engine {
class Transform;
}

// A level's exit: basic pawns that its trigger reports are handed to the goal's counter and
// told they arrived. Locomotion calls OnPawnEnter every step a pawn not yet in its final goal
// overlaps the trigger; the target volume calls OnVolumePawnEnter once on entry. Defined with
// the player's goals (src/player/ZBGoalBehaviour.cpp), beside the counter it hands pawns to.
class ZBGoalBehaviour : public engine::Script, public ZBIVolumeCallbacks {
    ZB_TYPE(ZBGoalBehaviour, engine::Script)
public:
    using ZBGoalBehaviourType = ::ZBGoalBehaviourType;

    engine::Ref<ZBTargetVolume> volume;
    engine::Ref<ZBPawnCounter> pawnCounter;
    engine::Ref<ZBTrapController> tramp;
    engine::Ref<ZBAudioController> goalPoolSplashAudio;
    float delayToEnableVFX = 0.0f;  // seconds before each entry effect plays
    // Effects are scene objects: playing shows one, stopping and clearing hides it.
    std::vector<engine::Ref<engine::GameObject>> onEnterVFX;
    std::vector<engine::Ref<engine::GameObject>> onEnterOptionalVFX;
    bool isOptionalGoalPool = false;
    engine::Ref<engine::Material> optionalMaterial;
    engine::Ref<engine::MeshRenderer> meshRendererToChangeMaterial;
    std::vector<engine::Ref<engine::GameObject>> normalObjects;
    std::vector<engine::Ref<engine::GameObject>> optionalObjects;

    void Fields(engine::FieldVisitor& v) override;

    void OnVolumePawnEnter(ZBPawn& pawn) override { OnPawnEnter(pawn); }
    void OnVolumePawnExit(ZBPawn& /*pawn*/) override {}
    virtual ZBGoalBehaviourType GetGoalType() const = 0;
    // Fills the volume from the same object when it is empty.
    virtual void Validate();
    virtual void Init();
    virtual void OnPawnEnter(ZBPawn& pawn);
    virtual void OnEnterGoalBehaviour(ZBPawn& pawn);
    virtual void TriggerEnterToGoal();

    // What the trap's firing does: the pawns among what entered it lose their capsule, so they
    // drop through the goal.
    static void ClearPawnsColliders(const std::vector<engine::Ref<engine::Transform>>& entered);

protected:
    // The scene start: goals keep no per-round state, so this runs once. A goal set up in code
    // before its first frame keeps that set-up (and the effects it may have started).
    void Start() override {
        if (!initialised_) Init();
    }

private:
    bool initialised_ = false;
    engine::Ref<ZBTrapController> subscribedTrap_;  // a second Init does not subscribe twice
    engine::Routine PlayAfterDelay(engine::Ref<engine::GameObject> effect, float delay);
};
