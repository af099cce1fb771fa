#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Plays a panel's appear and disappear clips.
class ZBUIAnimController : public engine::Script {
    ZB_TYPE(ZBUIAnimController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition animAppear;     // may name no clip
    engine::ClipTransition animDisappear;  // may name no clip
    bool deactiveOnClose = false;

    void Fields(engine::FieldVisitor& v) override;

    // At once, no cross-fade.
    void Appear();
    // With the clip's own fade. A clip ends nothing by itself: an event in it may call
    // OnFinishClose. Without a clip the close finishes now.
    void Disappear();
    void OnFinishClose();
};
