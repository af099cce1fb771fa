#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenAnimation.h"

// Scrubs a set of scene tweens and tween paths to one progress value (for editor-wired events).
class ZBTweenBridge : public engine::Script {
    ZB_TYPE(ZBTweenBridge, engine::Script)
public:
    std::vector<engine::Ref<engine::tween::TweenAnimation>> tweens;
    std::vector<engine::Ref<engine::tween::TweenPath>> paths;

    void Fields(engine::FieldVisitor& v) override;
    void CollectInSelf();
    void CollectInChildren();
    // A jump to progress times each one's duration, without playing.
    void SetProgressRelative(float progress);
};
