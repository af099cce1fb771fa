#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "world_map/ZBMap3DController.h"

class ZBAppContext;

// The main menu's 3D world: the root of the map's scene objects and its controller, and the
// hand-off of a chosen level to the game.
class ZB3DWorldMenuController : public engine::Script {
    ZB_TYPE(ZB3DWorldMenuController, engine::Script)
public:
    engine::Ref<ZBMap3DController> map3DController;
    engine::Ref<engine::GameObject> world3DRoot;
    bool goToGameLevel = false;
    // The application a chosen level is handed to: the main menu's, handed as the menu wakes.
    // None in a world no menu holds: a level is refused there.
    ZBAppContext* app = nullptr;

    // For the run only, never saved: the levels whose reveal was shown, and whether the map
    // was built once. Leaving for a level and coming back keeps them.
    static inline std::vector<std::string> SHOWED_LEVELS_ID;
    static inline std::vector<std::string> SHOWED_BONUS_ISLANDS_ID;
    static inline bool LEVELES_WAS_LOADED = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, map3DController);
        ZB_FIELD(v, world3DRoot);
    }

    void Init() { goToGameLevel = false; }
    // The world root on, and the map's panel shown as when the menu opens it.
    void Show3DWorld();
    // A playable, unblocked level's scene is faded to, with its intro and its energy cost.
    // True when the fade started.
    bool TryToSelectLevel(ZBMap3DLevel* level);
    // The intro shown and the energy taken at the level's start; false, with an error, when
    // the level has no scene, and false with the energy window opened when the player has
    // less energy than the level costs.
    static bool HandOffToLevel(ZBAppContext& app, const ScriptableLevelData& level);
    // The scene-change cover shows or moves: nothing on the map plays under it.
    static bool SceneFadeVisible();
    // Back to a new run's state (tests; the debug menu).
    static void ResetRunMemory() {
        SHOWED_LEVELS_ID.clear();
        SHOWED_BONUS_ISLANDS_ID.clear();
        LEVELES_WAS_LOADED = false;
    }
};
