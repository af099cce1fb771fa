#pragma once

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerFwd.h"

class ZBAudioController;
class ZBGameManager;

// The percentage label of the puzzle widget, with its pulse clips.
class ZBUIGamePuzzleProgressStep : public engine::Script {
    ZB_TYPE(ZBUIGamePuzzleProgressStep, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition animOn;
    engine::ClipTransition animOnFull;
    engine::ClipTransition animOff;
    engine::Ref<engine::ui::Text> stepTxt;

    enum class Shown { Off, On, OnFull };
    Shown shown = Shown::Off;  // the last clip asked for, so tests and the HUD can read the pulse

    void Fields(engine::FieldVisitor& v) override;

    // The pulse of a new step; its end falls back to animOff.
    void PlayStep(bool full);
    // animOff with a short fixed-speed fade, then the player stops.
    void PlayOffAndStop();
    void SetText(const std::string& text);
};

// How far the player has solved the level's puzzle: a percentage and a bar that count to
// the puzzle progress manager's leading steps done. Display only; the HUD resets it every
// round and ticks it every frame.
class ZBUIGamePuzzleProgress : public engine::Script {
    ZB_TYPE(ZBUIGamePuzzleProgress, engine::Script)
public:
    engine::Ref<ZBUIGamePuzzleProgressStep> step;
    float animInterval = 0.1f;                   // seconds per counted percent
    float countDelay = 0.5f;                     // seconds before a count starts
    engine::Ref<engine::ui::RectTransform> bar;  // filled through the x of its upper anchor
    std::vector<engine::Ref<engine::GameObject>> fullVFX;
    engine::Ref<ZBAudioController> counterIncrementAudio;
    engine::Ref<ZBAudioController> counterDecrementAudio;
    // The level root's when not set.
    engine::Ref<ZBPuzzleProgressManager> puzzleProgressManager;

    int prevProgress = 0;  // steps done when last shown
    bool IsCounting() const { return counting_; }

    void Fields(engine::FieldVisitor& v) override;

    // root: the level root whose puzzle manager the widget shows, when none is set.
    void Init(const ZBGameManager* root);
    void Tick(float deltaTime);
    void CheckNewStep();
    engine::Routine CountToProgress(int startValue, int targetValue);
    void PlayCounterIncrementSound();
    void PlayCounterDecrementSound();

private:
    void ShowValue(int percent);

    engine::RoutineHandle increaseRoutine_;
    bool counting_ = false;
};
