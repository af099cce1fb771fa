/*
 * Shows the flash object for timeAnim seconds on a hit, with the routine's handle serving as the
 * busy flag.
 */
#include "level_ui/ZBUIFeedBack.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIFeedBack);

void ZBUIFeedBack::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animFeed);
    ZB_FIELD(v, timeAnim);
}

void ZBUIFeedBack::Init() {
    // Stopping the routine skips its last steps, so the handle reset and the hide are done here.
    if (rutineFeedBack.IsRunning()) StopRoutine(rutineFeedBack);
    rutineFeedBack = {};
    SetFlashVisible(false);
}

void ZBUIFeedBack::FeedReceiveDamage() {
    if (rutineFeedBack.IsRunning() || !IsActiveAndEnabled()) return;
    rutineFeedBack = StartRoutine(RutineFeedBackDamage());
}

void ZBUIFeedBack::SetFlashVisible(bool visible) {
    if (engine::Animator* anim = animFeed.Get()) anim->gameObject()->SetActive(visible);
}

engine::Routine ZBUIFeedBack::RutineFeedBackDamage() {
    SetFlashVisible(true);
    co_await engine::WaitForSeconds{timeAnim};
    SetFlashVisible(false);
    // The handle stays set until the frame ends, so a hit in the frame that hides the flash starts
    // no other.
    co_await engine::WaitForEndOfFrame{};
    rutineFeedBack = {};
}
