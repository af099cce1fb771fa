/*
 * Controls the course of sequences and scenes: waiting for time or a condition, moving a sequence
 * to another step, changing scene, playing the cinematic scene and restarting a level. The time
 * wait and the condition wait share one abort check, which moves the sequence itself and then lets
 * the step finish. Scene changes run in stages: start the fade, wait until it has covered the
 * screen, then wait until the context reports the wanted scene. Stage, deadline and target path
 * are captured by value in the routine, so two runs of one shared step asset do not mix them.
 */
#include "events/ZBActionsFlow.h"

#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "level_ui/ZBUICinematicPanel.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"

ZB_REGISTER_ASSET(ZBActionWait);
ZB_REGISTER_ASSET(ZBActionCheckCondition);
ZB_REGISTER_ASSET(ZBActionForceEventSecuenceProgress);
ZB_REGISTER_ASSET(ZBActionRestartSequenceOnGameRestart);
ZB_REGISTER_ASSET(ZBActionTransitionToScene);
ZB_REGISTER_ASSET(ZBActionManageCinematicUi);
ZB_REGISTER_ASSET(ZBActionForceToRestart);

namespace {

// Made on every advance on which the step would wait. True when the step is aborted: it has
// moved its sequence and finishes.
bool Aborted(const ZBEventContext& ctx, ZBAction& step, bool useAbortCondition, ZBConditionsGroup& abortCondition,
             AbortWaitBehaviour abortAction, int32_t targetAbortStep) {
    // The flag is tested first, so an abort condition that is switched off is not evaluated at
    // all.
    if (!useAbortCondition || !abortCondition.Evaluate(ctx)) return false;
    // Without a parent sequence nothing is moved, but the result is still true and the waiting
    // step ends.
    ZBEventSequence* sequence = step.parentSequence.Get();
    switch (abortAction) {
        case AbortWaitBehaviour::Stop:
            if (sequence) sequence->Stop();
            break;
        case AbortWaitBehaviour::Restart:
            if (sequence) sequence->Restart();
            break;
        case AbortWaitBehaviour::JumpToStep:
            if (sequence) sequence->Jump(targetAbortStep);
            break;
        // An unknown value is logged and still counts as an abort, so the step does not go on
        // waiting.
        default:
            engine::Log::Error("unknown abort action");
            break;
    }
    return true;
}

// The kept fade, made from its template on first use.
ZBUITransitionFadePanel* Fade(const ZBEventContext& ctx) {
    return ctx.app ? ZBUtils::GetInstance(ctx.app->transitionFadePanel, ZBUITransitionFadePanel::kResourceName)
                   : nullptr;
}

}  // namespace

void ZBActionWait::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, waitSeconds);
    ZB_FIELD(v, useAbortCondition);
    ZB_FIELD(v, abortCondition);
    ZB_FIELD(v, abortAction);
    // Read only when abortAction is JumpToStep.
    ZB_FIELD(v, targetAbortStep);
}

// The deadline is fixed on the first advance, not when the routine is made, so time spent before
// that does not count. With waitSeconds 2.5 and a first advance at 10.0, the deadline is 12.5: an
// advance at 12.4 waits and one at 12.6 finishes. Zero or negative seconds finish on the first
// advance.
std::unique_ptr<ZBStepRoutine> ZBActionWait::DoAction() {
    bool begun = false;
    float deadline = 0.0f;
    return std::make_unique<ZBStepRoutine>([this, begun, deadline](const ZBEventContext& ctx) mutable {
        if (!begun) {
            begun = true;
            deadline = engine::Time::RealtimeSinceStartup() + waitSeconds;
        }
        // The deadline comes before the abort check: when both are due in the same advance, the
        // wait ends normally and the abort does not move the sequence.
        if (engine::Time::RealtimeSinceStartup() >= deadline) return ZBStepAnswer::Finished;
        return Aborted(ctx, *this, useAbortCondition, abortCondition, abortAction, targetAbortStep)
                   ? ZBStepAnswer::Finished
                   : ZBStepAnswer::Continues;
    });
}

std::string ZBActionWait::Header() const { return ZBAction::Header() + " seconds:" + engine::FieldNumber(waitSeconds); }

std::string ZBActionWait::Summary() const { return "Wait for " + engine::FieldNumber(waitSeconds) + " seconds."; }

void ZBActionCheckCondition::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, condition);
    ZB_FIELD(v, behaviour);
    ZB_FIELD(v, targetStep);
    ZB_FIELD(v, useAbortCondition);
    ZB_FIELD(v, abortCondition);
    ZB_FIELD(v, abortAction);
    ZB_FIELD(v, targetAbortStep);
}

// Stop, Restart and JumpToStep decide in a single advance: they move the sequence if the condition
// holds and finish either way, so a false condition just lets the sequence go on. Only
// WaitForCondition can answer Continues, and it evaluates the condition afresh on each advance.
std::unique_ptr<ZBStepRoutine> ZBActionCheckCondition::DoAction() {
    return std::make_unique<ZBStepRoutine>([this](const ZBEventContext& ctx) {
        const bool holds = condition.Evaluate(ctx);
        ZBEventSequence* sequence = parentSequence.Get();
        switch (behaviour) {
            case ConditionBehaviour::Stop:
                if (holds && sequence) sequence->Stop();
                return ZBStepAnswer::Finished;
            case ConditionBehaviour::Restart:
                if (holds && sequence) sequence->Restart();
                return ZBStepAnswer::Finished;
            case ConditionBehaviour::JumpToStep:
                if (holds && sequence) sequence->Jump(targetStep);
                return ZBStepAnswer::Finished;
            case ConditionBehaviour::WaitForCondition:
                // The awaited condition wins over the abort: if both hold in one advance, the step
                // finishes without evaluating the abort condition.
                if (holds) return ZBStepAnswer::Finished;
                return Aborted(ctx, *this, useAbortCondition, abortCondition, abortAction, targetAbortStep)
                           ? ZBStepAnswer::Finished
                           : ZBStepAnswer::Continues;
        }
        // A behaviour value outside the enum ends the step without moving the sequence.
        return ZBStepAnswer::Finished;
    });
}

// Each test rules out a case where something other than the first condition could change the
// answer: a step that does not wait, an abort condition that is evaluated too, a group that is not
// "And", or an empty group. For an "And" of a failed scene read and a second condition, the group
// stays false whatever the second one does.
bool ZBActionCheckCondition::WaitHeldByTheScene() const {
    // "And" stops at its first condition that fails: one that reads only the scene decides alone.
    if (behaviour != ConditionBehaviour::WaitForCondition || useAbortCondition ||
        condition.conditionType != ZBConditionType::And || condition.conditions.empty())
        return false;
    const ZBCondition& first = condition.conditions.front();
    // If the first condition held, a later one is causing the wait. Nothing is checked about that
    // one here, so the answer is no.
    return first.ReadsOnlyTheScene() && !first.lastEvaluatedResult;
}

// The condition appears only as the fixed text "COND(tooltip)"; Summary is the one that spells it
// out.
std::string ZBActionCheckCondition::Header() const {
    switch (behaviour) {
        case ConditionBehaviour::JumpToStep:
            return ZBAction::Header() + " If COND(tooltip), jump to #" + std::to_string(targetStep) + ".";
        case ConditionBehaviour::WaitForCondition:
            return ZBAction::Header() + " Wait for COND(tooltip) to continue sequence.";
        case ConditionBehaviour::Stop:
            return ZBAction::Header() + " If COND(tooltip), Stop sequence.";
        case ConditionBehaviour::Restart:
            return ZBAction::Header() + " If COND(tooltip), Restart sequence.";
    }
    return ZBAction::Header();
}

std::string ZBActionCheckCondition::Summary() const {
    const std::string cond = condition.GetSummary();
    switch (behaviour) {
        case ConditionBehaviour::JumpToStep:
            return "If " + cond + ", jump to step " + std::to_string(targetStep) + ".";
        case ConditionBehaviour::WaitForCondition:
            return "Wait until " + cond + " to continue sequence.";
        case ConditionBehaviour::Stop:
            return "If " + cond + ", Stop current sequence.";
        case ConditionBehaviour::Restart:
            return "If " + cond + ", Restart current sequence.";
    }
    // Reached only for a behaviour value outside the enum.
    return ZBAction::Summary();
}

void ZBActionForceEventSecuenceProgress::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, targetSecuence);
    ZB_FIELD(v, terminate);
    ZB_FIELD(v, restart);
    ZB_FIELD(v, jump);
}

std::unique_ptr<ZBStepRoutine> ZBActionForceEventSecuenceProgress::DoAction() {
    // The step acts on the sequence it refers to, not on its own parent, and ends quietly if that
    // reference is empty. When several options are set, terminate wins over restart and restart
    // over jump. A jump of 0 or less means no jump: with only jump set to 4 the target goes to
    // step 4.
    return std::make_unique<ZBStepRoutine>([this](const ZBEventContext&) {
        ZBEventSequence* target = targetSecuence.Get();
        if (!target) return ZBStepAnswer::Finished;
        // "terminate" only makes step 0 current again: the running and done flags stay.
        if (terminate)
            target->Jump(0);
        else if (restart)
            target->Restart();
        else if (jump > 0)
            target->Jump(jump);
        return ZBStepAnswer::Finished;
    });
}

void ZBActionRestartSequenceOnGameRestart::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, sequenceToReset);
    ZB_FIELD(v, shouldBeReseted);
}

std::unique_ptr<ZBStepRoutine> ZBActionRestartSequenceOnGameRestart::DoAction() {
    return std::make_unique<ZBStepRoutine>([this](const ZBEventContext& ctx) {
        ZBGameManager* root = ctx.root.Get();
        if (!root) {
            engine::Log::Error("the ZBActionRestartSequenceOnGameRestart is calling in menu and ZBGameManager is Null");
            return ZBStepAnswer::Finished;
        }
        // The level manager keeps a single sequence to reset, so setting one replaces the one
        // before it. Clearing takes effect only if the kept sequence is this step's own: if A is
        // kept, a clearing step that refers to B leaves A in place.
        if (shouldBeReseted)
            root->sequenceToReset = sequenceToReset.Get();
        else if (root->sequenceToReset.Get() == sequenceToReset.Get())
            root->sequenceToReset.Reset();
        return ZBStepAnswer::Finished;
    });
}

void ZBActionTransitionToScene::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, acionWaitsUntilIsDone);
    ZB_FIELD(v, criteria);
    ZB_FIELD(v, levelReference);
    ZB_FIELD(v, levelIndex);
    ZB_FIELD(v, changeTransition);
    ZB_FIELD(v, transitionPrepareColor);
}

// Begin resolves the target path once and stores it in the routine, so later advances compare
// against the same scene. The step ends early if there is nothing to load or if it was told not to
// wait.
std::unique_ptr<ZBStepRoutine> ZBActionTransitionToScene::DoAction() {
    enum class Stage { Begin, FadingIn, Loading };
    Stage stage = Stage::Begin;
    std::string target;
    return std::make_unique<ZBStepRoutine>([this, stage, target](const ZBEventContext& ctx) mutable {
        ZBUITransitionFadePanel* fade = nullptr;
        switch (stage) {
            case Stage::Begin: {
                bool gameplay = true;
                if (criteria == LevelSelectionCriteria::MainMenu) {
                    target = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
                    gameplay = false;
                } else if (criteria == LevelSelectionCriteria::LevelReference) {
                    // An empty level reference leaves the target empty, which ends the step below.
                    if (const ScriptableLevelData* level = levelReference.Get()) target = level->sceneRef.scenePath;
                } else if (const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
                           list && levelIndex >= 0 && static_cast<size_t>(levelIndex) < list->levels.size()) {
                    // Reached only with a list and an index inside it: with five levels, 0 to 4
                    // qualify, while -1 and 5 leave the target empty. An empty slot in the list
                    // does the same.
                    if (const ScriptableLevelData* level = list->levels[static_cast<size_t>(levelIndex)].Get())
                        target = level->sceneRef.scenePath;
                }
                // Already being in the target scene ends the step before any fade starts.
                if (target.empty() || target == ctx.Scene()) return ZBStepAnswer::Finished;
                fade = Fade(ctx);
                if (!fade) return ZBStepAnswer::Finished;  // Get has logged it
                // Fade gives null without an app, so ctx.app can be dereferenced from here on.
                if (changeTransition)
                    ZBUITransitionFadePanel::StartFadeToScene(*ctx.app, target, gameplay, transitionPrepareColor);
                else
                    ZBUITransitionFadePanel::StartFadeToScene(*ctx.app, target, gameplay);
                // Without the wait flag the sequence moves on now, whether or not the new scene
                // has arrived.
                if (!acionWaitsUntilIsDone) return ZBStepAnswer::Finished;
                stage = Stage::FadingIn;
                [[fallthrough]];
            }
            case Stage::FadingIn:
                // The local pointer is empty on later advances, so the panel is looked up again.
                // If there is none, the fade counts as finished and the step moves on to the scene
                // check.
                if (!fade) fade = Fade(ctx);
                if (fade && fade->isFadingIn) return ZBStepAnswer::Continues;
                stage = Stage::Loading;
                [[fallthrough]];
            case Stage::Loading:
                // Nothing but the arrival of the scene ends this stage, and it has no time limit,
                // so the target must match exactly what ctx.Scene() reports.
                return ctx.Scene() == target ? ZBStepAnswer::Finished : ZBStepAnswer::Continues;
        }
        return ZBStepAnswer::Finished;
    });
}

std::string ZBActionTransitionToScene::Header() const {
    switch (criteria) {
        case LevelSelectionCriteria::LevelIndex:
            return ZBAction::Header() + " LevelIdx:" + std::to_string(levelIndex);
        case LevelSelectionCriteria::LevelReference:
            // An empty reference gives "Level:" with no name instead of being read through.
            return ZBAction::Header() + " Level:" + (levelReference ? levelReference->lvlName : std::string());
        case LevelSelectionCriteria::MainMenu:
            return "ERROR";
    }
    return ZBAction::Header();
}

void ZBActionManageCinematicUi::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, cinematicUiActive);
}

// The cinematic scene is requested whichever way cinematicUiActive is set; the flag only decides
// whether the panel is opened or closed once that scene is there. The step then lasts as long as
// the panel is open.
std::unique_ptr<ZBStepRoutine> ZBActionManageCinematicUi::DoAction() {
    enum class Stage { Begin, FadingIn, Loading, Watching };
    Stage stage = Stage::Begin;
    return std::make_unique<ZBStepRoutine>([this, stage](const ZBEventContext& ctx) mutable {
        const std::string cinematicScene(ZBSceneManager::SCENE_ID_CINEMATICPLAYER);
        switch (stage) {
            case Stage::Begin:
                if (ctx.app) ZBUITransitionFadePanel::StartFadeToScene(*ctx.app, cinematicScene, false);
                stage = Stage::FadingIn;
                [[fallthrough]];
            case Stage::FadingIn:
                // A missing fade panel counts as a finished fade.
                if (ZBUITransitionFadePanel* fade = Fade(ctx); fade && fade->isFadingIn)
                    return ZBStepAnswer::Continues;
                stage = Stage::Loading;
                [[fallthrough]];
            case Stage::Loading: {
                if (ctx.Scene() != cinematicScene) return ZBStepAnswer::Continues;
                // The panel is looked up only after the scene has arrived, since it is expected to
                // be part of that scene. Without one the step ends with an error, as there would
                // be nothing to watch.
                ZBUICinematicPanel* panel = ZBUICinematicPanel::instance;
                if (!panel) {
                    engine::Log::Error(cinematicScene + ": no ZBUICinematicPanel in the scene; the cinematic step ends");
                    return ZBStepAnswer::Finished;
                }
                if (cinematicUiActive)
                    panel->OpenCinematicUi(0);
                else
                    panel->CloseCinematicUi();
                // The fade-out starts after the panel has been opened or closed, so the picture is
                // revealed with the panel already told what to show.
                if (ZBUITransitionFadePanel* fade = Fade(ctx)) fade->StartFadeOut();
                stage = Stage::Watching;
                [[fallthrough]];
            }
            case Stage::Watching: {
                // The instance is read again on each advance, and a panel that is gone counts as
                // closed, so leaving the scene cannot hold the sequence here.
                const ZBUICinematicPanel* panel = ZBUICinematicPanel::instance;
                return panel && panel->isOpen ? ZBStepAnswer::Continues : ZBStepAnswer::Finished;
            }
        }
        return ZBStepAnswer::Finished;
    });
}

void ZBActionForceToRestart::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, useFadeScreen);
}

std::unique_ptr<ZBStepRoutine> ZBActionForceToRestart::DoAction() {
    // On the main menu the step only warns. Elsewhere it restarts the level if there is one and
    // otherwise does nothing. It finishes in the same advance in each case, without waiting for
    // the restart to complete.
    return std::make_unique<ZBStepRoutine>([this](const ZBEventContext& ctx) {
        if (ctx.OnMainMenu()) {
            engine::Log::Warning(
                "There´s an event with flag <ForceToRestart> but you are in the main menu, this flag only works on "
                "game scenes");
        } else if (ZBGameManager* root = ctx.root.Get()) {
            root->Restart(useFadeScreen, false);
        }
        return ZBStepAnswer::Finished;
    });
}
