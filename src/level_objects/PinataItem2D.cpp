/*
 * Carries a pinata reward from its release to its payout. Init shows the amount and queues a HUD
 * event on the level; FlyTo then takes the currency bar and starts Flight, which follows the
 * pinata, moves to the bar and grants the amount after the movement ends. XP goes to the level as
 * shards of the card stored by Init, while other currencies go through a ZBTransaction.
 */
#include "level_objects/PinataItem2D.h"

#include <string>

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"

ZB_REGISTER_COMPONENT(PinataItem2D);

void PinataItem2D::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetTransform);
    ZB_FIELD(v, thisAnimator);
    ZB_FIELD(v, item);
    ZB_FIELD(v, rewardAmountText);
    ZB_FIELD(v, OffsetFromTargetPos);
    ZB_FIELD(v, timeBeforeDisappear);
    ZB_FIELD(v, timeToAutocollect);
    ZB_FIELD(v, desireDuration);
    ZB_FIELD(v, OnStartItem);
    ZB_FIELD(v, OnStartMovingToTarget);
    ZB_FIELD(v, OnEndMovingToTarget);
}

void PinataItem2D::Init(ZBTarget* targetTriggeringReward, ZBStepLevel* level) {
    // A second call changes nothing, so the HUD event is queued once per item.
    if (inicialized) return;
    inicialized = true;
    level_ = level;
    isClaimed = false;
    isMoving = false;
    if (engine::GameObject* go = item.Get()) go->SetActive(true);
    if (engine::ui::Text* text = rewardAmountText.Get()) text->SetText(std::to_string(amountReward));
    // The card is stored now because Flight grants XP shards only when both upgradeData and level_
    // are set.
    if (currencyType == CurrencyTypes::XP && targetTriggeringReward)
        if (const ZBPawn* pawn = targetTriggeringReward->pawn.Get()) upgradeData = pawn->upgradeData;
    if (level) level->StepEvents().hud.push_back(ZBStepHudChange::PinataItemFlightOf(this));
}

void PinataItem2D::FlyTo(engine::Transform* bar, engine::Animator* barAnimator) {
    if (!bar) {
        engine::Log::Error(
            "currency bar not assigned on the ui for pinata item 2D: " + std::string(GetNameCurrency(currencyType)),
            this);
        return;
    }
    // Set before MoveToTarget, which refuses to start without targetTransform. Flight reads it
    // again each frame, so a moving bar is followed and a new bar redirects a running flight.
    targetAnimator = barAnimator;
    targetTransform = bar;
    MoveToTarget(bar);
    OnStartItem.Invoke();
}

void PinataItem2D::MoveToTarget(engine::Transform* targetBar) {
    // The handle check keeps a second routine from starting, which would grant the reward twice.
    if (rutineActive_.IsRunning() || !targetTransform || !targetBar) return;
    rutineActive_ = StartRoutine(Flight());
}

engine::Routine PinataItem2D::Flight() {
    if (engine::Animator* a = thisAnimator.Get())
        a->SetTrigger(currencyType == CurrencyTypes::Coins ? "BounceLeft" : "BounceRight");
    engine::Transform* moving = item ? item->transform() : transform();
    // Follows the pinata first, so the player sees where it came from.
    for (float t = 0.0f; t < timeToAutocollect; t += engine::Time::DeltaTime()) {
        // If the pinata is gone, the item stays at its last position for the rest of the wait.
        if (const engine::Transform* origin = originTransform.Get()) moving->SetPosition(origin->position());
        co_await engine::NextFrame{};
    }
    OnStartMovingToTarget.Invoke();
    isMoving = true;
    const engine::Vector3 start = moving->position();
    // Linear movement from where the wait ended: with desireDuration 0.5, t = 0.25 puts the item
    // halfway. A duration of 0 skips the loop and with it the division.
    for (float t = 0.0f; t < desireDuration; t += engine::Time::DeltaTime()) {
        const engine::Transform* bar = targetTransform.Get();
        // Losing the bar ends the movement only; the reward is still granted below.
        if (!bar) break;
        const engine::Vector3 end = bar->position() + OffsetFromTargetPos;
        moving->SetPosition(start + (t / desireDuration) * (end - start));
        co_await engine::NextFrame{};
    }
    if (engine::Animator* a = targetAnimator.Get()) a->SetTrigger("Shake");
    if (currencyType == CurrencyTypes::XP) {
        if (const ZBUpgradeData* card = upgradeData.Get(); level_ && card)
            level_->GiveCardShards(card->upgradeUniqueId, amountReward);
    } else {
        GiveCurrencyType(currencyType);
    }
    isClaimed = true;
    isMoving = false;
    OnEndMovingToTarget.Invoke();
    co_await engine::WaitForSeconds{timeBeforeDisappear};
    if (engine::Animator* a = targetAnimator.Get()) a->Play("GameCurrencyBarIdle");
    gameObject()->SetActive(false);
}

void PinataItem2D::GiveCurrencyType(CurrencyTypes currency) {
    if (amountReward <= 0) return;
    ZBTransaction::Init(ZBTransaction::kCollectCurrencyInGame,
                        "Get Pinata Item 2D with currency " + std::string(GetNameCurrency(currency)));
    ZBTransaction::GiveCurrency(currency, amountReward);
    ZBTransaction::Commit();
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view PinataItem2D::GetNameCurrency(CurrencyTypes currency) {
    switch (currency) {
        case CurrencyTypes::Energy:
            return "Energy";
        case CurrencyTypes::Coins:
            return "Coins";
        case CurrencyTypes::XP:
            return "XP";
        case CurrencyTypes::Gems:
            return "Gems";
        default:
            return "";
    }
}
