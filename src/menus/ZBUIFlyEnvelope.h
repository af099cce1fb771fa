#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"

// The envelope that flies from the chat window to the chat button when a message is sent.
// Its clips key timeDistance; the curve turns that into the share of the way travelled.
class ZBUIFlyEnvelope : public engine::Script {
    ZB_TYPE(ZBUIFlyEnvelope, engine::Script)
public:
    static constexpr const char* kTargetName = "chat button";

    engine::Ref<engine::Animator> anim;
    float timeDistance = 0.0f;
    engine::Ref<engine::ui::RectTransform> inParent;
    engine::Ref<engine::ui::RectTransform> outParent;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::AnimationCurve animCurve;
    engine::Vector3 initialPos;
    bool initialized = false;
    engine::Vector3 initialRealPos;
    engine::Ref<engine::ui::RectTransform> finalPosition;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, anim);
        ZB_FIELD(v, timeDistance);
        ZB_FIELD(v, inParent);
        ZB_FIELD(v, outParent);
        ZB_FIELD(v, rectTransform);
        ZB_FIELD(v, animCurve);
        ZB_FIELD(v, finalPosition);
    }

    void Init();
    void SendMessage();
    // Called by the send clip's event when the flight ends.
    void DisableEnvelope();
    // Places the envelope along its path; Update calls it.
    void Tick();

protected:
    void Update() override { Tick(); }

private:
    engine::Transform* Moved() const;
    void PlaceAtPathStart();
    void SetTrigger(const char* name);
};
