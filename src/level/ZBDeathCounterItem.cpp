#include "level/ZBDeathCounterItem.h"

#include <algorithm>
#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelFrameHooks.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBDeathCounterItem);

void ZBDeathCounterItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, idxCounter);
    ZB_FIELD(v, staticIndicator);
    ZB_FIELD(v, killstreakStateName);
    ZB_FIELD(v, breakStateName);
    ZB_FIELD(v, fadeTime);
    ZB_FIELD(v, dynamicIndicator);
    ZB_FIELD(v, arrowIndicator);
    ZB_FIELD(v, offsetLimitOffScreenPercentage);
    ZB_FIELD(v, yMinPlusOffset);
    ZB_FIELD(v, offsetLimitUpperScreenPercentage);
    ZB_FIELD(v, disappearAnimation);
    ZB_FIELD(v, damageType);
    ZB_FIELD(v, deathCounterType);
    ZB_DECLARED_FIELD(v, rescuedPopupAudio, ZBAudioController);
    ZB_DECLARED_FIELD(v, tapButton, ZBUIButton);
    ZB_DECLARED_FIELD(v, cameraCinematic, ZBCameraCinematicTrigger);
}

bool ZBDeathCounterItem::ActiveInHierarchy(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* o = go.Get();
    return o && o->activeInHierarchy();
}

void ZBDeathCounterItem::SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

void ZBDeathCounterItem::Init(ZBGameManager* level) {
    if (initialized) return;
    gameManager = level;
    deathCounterManager = gameManager ? gameManager->deathCounterManager.Get() : nullptr;
    if (deathCounterManager) requireDeadPawns = gameManager->rules().killStreakPawnsAmount;
    textStaticCounter = std::to_string(cumulativeDeads);
    SetActive(dynamicIndicator, false);
    SetActive(staticIndicator, false);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    xMinOffset = (1.0f - offsetLimitOffScreenPercentage) * w;
    xMaxOffset = offsetLimitOffScreenPercentage * w;
    yMinOffset = (1.0f - (offsetLimitOffScreenPercentage + yMinPlusOffset)) * h;
    yMaxOffset = offsetLimitUpperScreenPercentage * h;
    initialized = true;
}

void ZBDeathCounterItem::Restart() {
    initialized = false;
    targetTile = nullptr;
    targetGround = nullptr;
    ResetScoreDeads();
    pawnsDead.clear();
    CancelHide();
    staticCanvasAlpha = 1.0f;
    SetActive(dynamicIndicator, false);
    SetActive(staticIndicator, false);
}

void ZBDeathCounterItem::ResetScoreDeads() {
    cumulativeDeads = cumulativeDeadPlodlets = cumulativeDeadSpecialPawns = 0;
}

void ZBDeathCounterItem::Tick() {
    if (!gameObject()->activeInHierarchy()) return;
    if (gameManager && gameManager->gameState == ZBGameState::Ended) {
        SetActive(dynamicIndicator, false);
        return;
    }
    TickDynamicIndicator();
}

engine::Vector3 ZBDeathCounterItem::ScreenPointOfStaticIndicator() const {
    const engine::GameObject* s = staticIndicator.Get();
    const engine::Vector3 world = s ? s->transform()->position() : transform()->position();
    if (worldToScreen) return worldToScreen(world);
    return engine::Vector3(0.5f * static_cast<float>(engine::Screen::width()),
                           0.5f * static_cast<float>(engine::Screen::height()), 0.0f);
}

bool ZBDeathCounterItem::IsTargetVisible(const engine::Vector3& p) {
    return p.x > 0.0f && p.x < static_cast<float>(engine::Screen::width()) && p.y > 0.0f &&
           p.y < static_cast<float>(engine::Screen::height());
}

void ZBDeathCounterItem::TickDynamicIndicator() {
    if (!ActiveInHierarchy(staticIndicator)) return;
    const engine::Vector3 screen = ScreenPointOfStaticIndicator();
    isTargetVisible = IsTargetVisible(screen);
    staticCanvasTakesInput = !isTargetVisible;
    const float x = std::clamp(screen.x, xMinOffset, xMaxOffset);
    const float y = std::clamp(screen.y, yMinOffset, yMaxOffset);
    arrowAngle = 0.0f;
    if (!isTargetVisible) {
        // Measured from where the arrow stood last step, not from its new place.
        const float dy = screen.y - dynamicIndicatorPosition.y;
        const float dx = screen.x - dynamicIndicatorPosition.x;
        arrowAngle = std::atan2(dy, dx) * 57.29578f + 90.0f;
    }
    if (engine::GameObject* arrow = arrowIndicator.Get())
        arrow->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, arrowAngle));
    dynamicIndicatorPosition = engine::Vector3(x, y, 0.0f);
    SetActive(dynamicIndicator, true);

    if (isTargetVisible && !(isEnable && setFirstTime)) {
        showHideTriggers.push_back("Show");
        isEnable = setFirstTime = true;
    } else if (!isTargetVisible && !(!isEnable && setFirstTime)) {
        showHideTriggers.push_back("Hide");
        isEnable = false;
        setFirstTime = true;
    }
}

void ZBDeathCounterItem::RegisterDead(ZBPawn* pawn) {
    cumulativeDeads += 1;
    textStaticCounter = std::to_string(cumulativeDeads);
    if (pawn) {
        // Pooled pawns come back: one pawn can die here twice in a round and counts twice.
        if (std::find(pawnsDead.begin(), pawnsDead.end(), engine::Ref<ZBPawn>(pawn)) == pawnsDead.end())
            pawnsDead.emplace_back(pawn);
        if (pawn->IsBasicPawn())
            cumulativeDeadPlodlets += 1;
        else
            cumulativeDeadSpecialPawns += 1;
    }
    animTriggers.push_back("count");
    ShowCounterAmount(cumulativeDeads > requireDeadPawns);
}

void ZBDeathCounterItem::ShowCounterAmount(bool inActive) {
    if (!inActive || ActiveInHierarchy(staticIndicator) || !initialized) return;
    isCounterEnable = wasActiveCounter = true;
    staticCanvasAlpha = 1.0f;
    gameObject()->SetActive(true);
    SetActive(staticIndicator, true);
    currentStateName = killstreakStateName;
    CancelHide();
}

void ZBDeathCounterItem::OnHideCounter() {
    if (IsHidePending() || !initialized || !ActiveInHierarchy(staticIndicator)) return;
    if (IsTargetVisible(ScreenPointOfStaticIndicator())) {
        isCounterEnable = false;
        animTriggers.push_back("break");
        PlayRescuedPopupSound();
    }
    if (IsActiveAndEnabled()) rutineActive = StartRoutine(HideCounterRoutine());
}

void ZBDeathCounterItem::PlayRescuedPopupSound() {
    const auto play = ZBLevelFrameHooks::Installed().playRandomOnce;
    if (play && play(rescuedPopupAudio)) popupSoundsRequested += 1;
}

void ZBDeathCounterItem::CancelHide() {
    if (rutineActive.IsRunning()) StopRoutine(rutineActive);
    rutineActive = engine::RoutineHandle{};
}

engine::Routine ZBDeathCounterItem::HideCounterRoutine() {
    co_await engine::WaitForSeconds{disappearAnimation};
    SetActive(dynamicIndicator, false);
    SetActive(staticIndicator, false);
    isEnable = setFirstTime = false;
    rutineActive = engine::RoutineHandle{};
    ResetScoreDeads();
}
