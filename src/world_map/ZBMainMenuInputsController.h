#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "player/ZBSimpleInputManager.h"

class ZB3DWorldMenuController;
class ZBMap3DItem;
class ZBMap3DLevel;

// Turns a tap on the world map into an action on the level button under it: a playable level
// is handed to the game (a first tap on a far button only moves the camera to it), a locked
// one says why. A tap on a building opens its panel. Only a release that was neither a drag nor begun over the interface counts,
// and only while the map is fully open, its tab selected and no scene change covers it.
class ZBMainMenuInputsController : public engine::Script {
    ZB_TYPE(ZBMainMenuInputsController, engine::Script)
public:
    engine::Ref<ZB3DWorldMenuController> world3DController;
    engine::Ref<ZBSimpleInputManager> inputManager;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, world3DController);
        ZB_FIELD(v, inputManager);
    }

    // The map takes taps now.
    bool MapTakesTaps() const;
    // The level button whose tap target is under the screen pixel, or null.
    ZBMap3DLevel* ButtonAt(engine::Vector2 screen) const;
    // The map item (a level button or a building) whose tap target is under the pixel, or null.
    ZBMap3DItem* ItemAt(engine::Vector2 screen) const;
    // A tap at the pixel: the button it was taken by (whether or not its level could start),
    // or null when the map took no tap there.
    ZBMap3DLevel* TapAt(engine::Vector2 screen);

protected:
    void Start() override;
    void Update() override;
};
