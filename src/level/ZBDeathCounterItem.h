#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "pawns/PawnDeathData.h"

class ZBAudioController;
class ZBCameraCinematicTrigger;
class ZBUIButton;

// One death counter over the board: counts the pawns that die at its spot this round, shows
// its number once the deaths pass the streak, and while the spot is off screen keeps an arrow
// at the screen edge turned toward it.
class ZBDeathCounterItem : public engine::Script {
    ZB_TYPE(ZBDeathCounterItem, engine::Script)
public:
    // Screen point (pixels) of a world position as the level camera sees it; the level camera
    // sets it at Init and clears it when it goes. Unset, every spot reads as the screen's centre.
    static inline std::function<engine::Vector3(const engine::Vector3&)> worldToScreen;

    int idxCounter = -1;
    bool initialized = false;
    engine::Ref<engine::GameObject> staticIndicator;  // the number over the spot
    engine::Ref<engine::GameObject> dynamicIndicator; // the off-screen arrow's holder (pixels)
    engine::Ref<engine::GameObject> arrowIndicator;
    std::string currentStateName;
    std::string killstreakStateName = "killstreak pawn dead";
    std::string breakStateName = "killstreak break";
    float fadeTime = 0.25f;
    float offsetLimitOffScreenPercentage = 0.93f;
    float yMinPlusOffset = 0.015f;
    float offsetLimitUpperScreenPercentage = 0.8f;
    bool isEnable = false;
    bool setFirstTime = false;
    float disappearAnimation = 0.5f;
    bool isTargetVisible = false;
    bool isCounterEnable = false;
    ZBDamageType damageType = ZBDamageType::Normal;
    DeathCounterType deathCounterType = DeathCounterType::Other;
    engine::Ref<ZBTileGroup> targetTile;
    engine::Ref<ZBGround> targetGround;
    int cumulativeDeads = 0;
    int cumulativeDeadPlodlets = 0;
    int cumulativeDeadSpecialPawns = 0;
    int requireDeadPawns = 1;
    bool wasActiveCounter = false;
    std::vector<engine::Ref<ZBPawn>> pawnsDead;
    engine::Ref<ZBAudioController> rescuedPopupAudio;
    // A tap on it plays cameraCinematic again; the in-level interface reads the tap (ZBUIGame).
    engine::Ref<ZBUIButton> tapButton;
    engine::Ref<ZBCameraCinematicTrigger> cameraCinematic;
    ZBDeathCounterManager* deathCounterManager = nullptr;
    ZBGameManager* gameManager = nullptr;
    float xMinOffset = 0.0f, xMaxOffset = 0.0f, yMinOffset = 0.0f, yMaxOffset = 0.0f;
    engine::RoutineHandle rutineActive;

    // What the counter's presentation reads until it has animators, a canvas and text:
    // the number's text, the world number's canvas group, the off-screen arrow's pose, and
    // the triggers sent ("count", "break" to the counter; "Show", "Hide" to the arrow).
    std::string textStaticCounter;
    float staticCanvasAlpha = 1.0f;
    bool staticCanvasTakesInput = false;
    engine::Vector3 dynamicIndicatorPosition;
    float arrowAngle = 0.0f;  // degrees about the forward axis
    std::vector<std::string> animTriggers;
    std::vector<std::string> showHideTriggers;
    int popupSoundsRequested = 0;

    void Fields(engine::FieldVisitor& v) override;

    // The level root it counts for; null leaves it without a manager.
    void Init(ZBGameManager* level);
    void Restart();
    void ResetScoreDeads();
    void Tick();
    void TickDynamicIndicator();
    static bool IsTargetVisible(const engine::Vector3& screenPosition);
    void RegisterDead(ZBPawn* pawn);
    void ShowCounterAmount(bool inActive);
    void OnHideCounter();
    void PlayRescuedPopupSound();
    // The engine stops a routine with its object, and a stopped handle reads as not running,
    // so a hide cancelled by deactivation leaves no pending mark behind.
    bool IsHidePending() const { return rutineActive.IsRunning(); }
    // Stops a pending hide; every way a hide is cancelled goes through here.
    void CancelHide();

private:
    engine::Routine HideCounterRoutine();
    static bool ActiveInHierarchy(const engine::Ref<engine::GameObject>& go);
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool active);
    engine::Vector3 ScreenPointOfStaticIndicator() const;
};
