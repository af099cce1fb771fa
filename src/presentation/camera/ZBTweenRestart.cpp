#include "presentation/camera/ZBTweenRestart.h"

#include "engine/serialize/FieldVisitor.h"

void ZBTweenRestart::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animsToStop);
    ZB_FIELD(v, animations);
    ZB_FIELD(v, animsToPlay);
}

void ZBTweenRestart::Restart() {
    // Handles: a restart may end in a callback that destroys another animation of
    // the lists.
    for (const auto& a : animations)
        if (auto* t = a.Get()) t->Restart();
    for (const auto& a : animsToStop)
        if (auto* t = a.Get()) {
            t->Pause();
            t->Rewind();
        }
    for (const auto& a : animsToPlay)
        if (auto* t = a.Get()) t->Play();
}
