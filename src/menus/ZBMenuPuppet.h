#pragma once

#include "core/ZBPawnType.h"

namespace engine {
class DataAsset;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
class ZBAnimPlayerController;
class ZBPawnPuppet;
class ZBPawnTemplatesData;
class ZBUIPawnStage;

// A pawn kind shown in a menu: a copy of the puppet its template wears, with the template's
// sound cues under it, idling in place. The copy has no pawn: it drives itself (its own Init
// and late tick) and reads and writes nothing of play.
struct ZBMenuPuppet {
    // Kind Invalid shows the basic pawn. Null when the kind has no template or it no puppet.
    static ZBPawnPuppet* Make(ZBPawnTemplatesData& templates, ZBPawnType type, engine::Transform* parent);
    static ZBAnimPlayerController* Clips(const ZBPawnPuppet* puppet);
};

// What a screen shows in place of a card new to the player: the card's pawn live on a stage,
// with its spell's name and description. The chest opener and the star road's opener share it.
struct ZBPawnReveal {
    ZBUIPawnStage* stage = nullptr;
    ZBPawnTemplatesData* templates = nullptr;
    engine::GameObject* container = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* description = nullptr;

    // The pawn, cheering; null, with nothing left shown, when the item is no spell card or the
    // screen lacks a part.
    ZBPawnPuppet* Start(const engine::DataAsset* item) const;
    // Removes the pawn and hides the stage and the container.
    void End(ZBPawnPuppet* puppet) const;
};
