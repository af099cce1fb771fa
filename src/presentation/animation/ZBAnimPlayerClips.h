#pragma once

#include <string>
#include <vector>

#include "engine/anim/ClipTransition.h"
#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBTypeSpells.h"
#include "presentation/animation/ZBAnimationRecords.h"

// A locomotion set a spell gives the pawn.
struct AnimSpellConfig {
    ZBTypeSpells typeSpell = ZBTypeSpells::None;
    engine::MixerTransition locoMotionAnimation;
    engine::MixerTransition walkAnimationVariations;  // may name no clip

    void Fields(engine::FieldVisitor& v);
};

// Every clip and mixer of one pawn look and how each is played, shared by the pawns that look
// alike. A clip named here that does not exist is reported once, naming this file and the field;
// its play then ends at once.
class ZBAnimPlayerClips : public engine::DataAsset {
    ZB_TYPE(ZBAnimPlayerClips, engine::DataAsset)
public:
    std::vector<std::string> _ActionMask;  // bone paths the action layer moves

    engine::ClipTransition birthClip, restIdleClip, restToLocomotionClip, DanceClip, levelUpClip, revealClip;

    engine::MixerTransition _locomotionBlendTree;
    std::vector<engine::MixerTransition> _locomotionBlendTreeAlternatives;
    bool useSignForLocomotion = false;
    engine::MixerTransition _run, _locomotionInjuredBlendTree, _locomotionCelebration, locomotionSpooked, _walkNoBoard,
        _walkBoard, _walkDangerZone, _walkBackDangerZone;
    std::vector<AnimSpellConfig> animationSpells;

    engine::ClipTransition startSpookClip;
    float delayStartSpookToLocomotion = 0.0f;  // seconds
    float delayCrySpookToLocomotion = 0.0f;
    float crySpookOffsetDuration = 0.5f;

    engine::ClipTransition _startFall, _fallLoop, _endFall, _endBigFall;
    std::vector<engine::ClipTransition> _cartoonFall;
    std::vector<float> cartoonFallWaterDelay;  // one per clip
    std::vector<engine::ClipTransition> _cartoonFallHeight;
    std::vector<float> cartoonFallHeightWaterDelay;
    engine::ClipTransition _startPool;
    float animDelayStartJumpToPool = 0.0f;
    engine::ClipTransition _startAscend, _loopAscend;
    float animDelayStartAscendGoal = 0.0f;

    std::vector<ZBAnimationDeath> animationDeaths;
    engine::ClipTransition crush;
    float delayStartFlatten = 0.2f;
    engine::ClipTransition _sharkScare, _sacrificeDeath;
    std::string ragdollPose;  // a plain clip
    engine::ClipTransition GetUpFaceUp, GetUpFaceDown;

    engine::ClipTransition _dodge, powerClip, BrokeObjectClip, startClimb, loopClimb, endClimb, endSlipped, loopSlipped,
        startReactionSpikes, loopReactionSpikes, _startDefend, _loopDefend, _endDefend;
    engine::MixerTransition _stickAttack, _arrowAttack, _spearAttack, TargetSideBlendTree;
    engine::ClipTransition receiveBigAttack;
    engine::MixerTransition _push;

    engine::ClipTransition _nothingToDo;
    std::vector<engine::ClipTransition> _barrelDestroy;
    engine::ClipTransition _barrelDestroyNoStick, _pushFence, _celebratePuzzleStep, _groundLightningStart,
        _groundLightning, _groundLightningEnd, _pickBoard;
    std::vector<engine::ClipTransition> _placeBoard;

    std::vector<engine::ClipTransition> _SpecialAnimation;
    engine::ClipTransition _shieldZoneSpecialAnim, _shieldZoneSpecialLoop;
    engine::MixerTransition _activeIde;
    std::vector<engine::ClipTransition> _idleExpressions;
    float idleExpressionMinInterval = 1.0f;  // seconds
    float idleExpressionMaxInterval = 5.0f;
    engine::MixerTransition _damageFaceExpresions;
    engine::ClipTransition _tapPawn;

    engine::ClipTransition _idleSpellCast, _startChooseMe, _loopChoseMe;
    std::vector<engine::ClipTransition> _cryChooseMe, _celebrationChooseMe;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Warns once per asset for every named clip that is not there; the warning names the file
    // and the field. Returns how many were missing.
    int ReportMissingClips();

private:
    bool reported_ = false;
    int missing_ = 0;
};
