#pragma once

#include "core/ZBPawnType.h"

namespace engine {
class Transform;
}
class ZBAnimPlayerController;
class ZBPawnPuppet;
class ZBPawnTemplatesData;

// A pawn kind shown in a menu: a copy of the puppet its template wears, with the template's
// sound cues under it, idling in place. The copy has no pawn: it drives itself (its own Init
// and late tick) and reads and writes nothing of play.
struct ZBMenuPuppet {
    // Kind Invalid shows the basic pawn. Null when the kind has no template or it no puppet.
    static ZBPawnPuppet* Make(ZBPawnTemplatesData& templates, ZBPawnType type, engine::Transform* parent);
    static ZBAnimPlayerController* Clips(const ZBPawnPuppet* puppet);
};
