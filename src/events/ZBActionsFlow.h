#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ProfileFwd.h"

// Steps that drive the sequences themselves and the scenes around them.

// Stored in the step data: numbered differently from ConditionBehaviour.
enum class AbortWaitBehaviour : int32_t { Stop = 0, Restart = 1, JumpToStep = 2 };

// Waits a real-time span (pauses and the time scale do not hold it), or until aborted.
class ZBActionWait : public ZBAction {
    ZB_TYPE(ZBActionWait, ZBAction)
public:
    float waitSeconds = 0.0f;
    bool useAbortCondition = false;
    ZBConditionsGroup abortCondition;
    AbortWaitBehaviour abortAction = AbortWaitBehaviour::Stop;
    int32_t targetAbortStep = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override { abortCondition.Validate(ctx, "abortCondition"); }
    std::unique_ptr<ZBStepRoutine> DoAction() override;
    std::string Header() const override;
    std::string Summary() const override;
};

class ZBActionCheckCondition : public ZBAction {
    ZB_TYPE(ZBActionCheckCondition, ZBAction)
public:
    enum class ConditionBehaviour : int32_t { WaitForCondition = 0, Stop = 1, Restart = 2, JumpToStep = 3 };

    ZBConditionsGroup condition;
    ConditionBehaviour behaviour = ConditionBehaviour::WaitForCondition;
    int32_t targetStep = 0;
    bool useAbortCondition = false;
    ZBConditionsGroup abortCondition;
    AbortWaitBehaviour abortAction = AbortWaitBehaviour::Stop;
    int32_t targetAbortStep = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override {
        condition.Validate(ctx, "condition");
        abortCondition.Validate(ctx, "abortCondition");
    }
    std::unique_ptr<ZBStepRoutine> DoAction() override;
    bool WaitsOnReadsOnly() const override { return behaviour == ConditionBehaviour::WaitForCondition; }
    bool WaitHeldByTheScene() const override;
    std::string Header() const override;
    std::string Summary() const override;
};

// Moves another sequence (or its own) at once.
class ZBActionForceEventSecuenceProgress : public ZBAction {
    ZB_TYPE(ZBActionForceEventSecuenceProgress, ZBAction)
public:
    engine::Ref<ZBEventSequence> targetSecuence;
    bool terminate = false;
    bool restart = false;
    int32_t jump = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Chooses the sequence the level's root restarts with every new round.
class ZBActionRestartSequenceOnGameRestart : public ZBAction {
    ZB_TYPE(ZBActionRestartSequenceOnGameRestart, ZBAction)
public:
    engine::Ref<ZBEventSequence> sequenceToReset;
    bool shouldBeReseted = true;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Fades to a level or the main menu; optionally waits until that scene is current.
class ZBActionTransitionToScene : public ZBAction {
    ZB_TYPE(ZBActionTransitionToScene, ZBAction)
public:
    enum class LevelSelectionCriteria : int32_t { LevelReference = 0, LevelIndex = 1, MainMenu = 2 };

    bool acionWaitsUntilIsDone = false;
    LevelSelectionCriteria criteria = LevelSelectionCriteria::LevelReference;
    engine::Ref<ScriptableLevelData> levelReference;
    int32_t levelIndex = 0;
    bool changeTransition = false;
    engine::Color transitionPrepareColor = engine::Color::black;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
    std::string Header() const override;
};

// Fades to the cinematic scene, opens (or closes) its picture panel there and waits until the
// player has tapped past the last picture. It does not leave the cinematic scene.
class ZBActionManageCinematicUi : public ZBAction {
    ZB_TYPE(ZBActionManageCinematicUi, ZBAction)
public:
    bool cinematicUiActive = true;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
    std::string GetTypeName() const override { return "RunCinematic"; }
};

// Restarts the level's round, as the pause menu's restart does (the saved data stays).
class ZBActionForceToRestart : public ZBAction {
    ZB_TYPE(ZBActionForceToRestart, ZBAction)
public:
    bool useFadeScreen = true;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};
