/*
 * Plays the opening and closing animations of a menu object and can switch the object off once it
 * has closed.
 */
#include "menus/ZBUIAnimController.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBUIAnimController);
ZB_REGISTER_METHOD(ZBUIAnimController, OnFinishClose);

void ZBUIAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    v.Field("animAppear", animAppear);
    v.Field("animDisappear", animDisappear);
    ZB_FIELD(v, deactiveOnClose);
}

void ZBUIAnimController::Appear() {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (player && animAppear.IsValid()) player->Play(animAppear.clip);
}

void ZBUIAnimController::Disappear() {
    engine::AnimationPlayer* player = animPlayer.Get();
    // With no player or no valid clip there is nothing to wait for, so the close finishes at once
    // and deactiveOnClose still takes effect.
    if (player && animDisappear.IsValid())
        player->Play(animDisappear);
    else
        OnFinishClose();
}

void ZBUIAnimController::OnFinishClose() {
    if (deactiveOnClose) gameObject()->SetActive(false);
}
