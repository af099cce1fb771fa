#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"
#include "level/LevelFwd.h"
#include "menus/ZBUIButton.h"

namespace engine {
class Camera;
}

// The in-level pause menu. It never hides itself: its buttons only clear the level root's
// paused flag, and the interface root hides the menu when it sees the flag cleared.
class ZBUIPause : public engine::Script {
    ZB_TYPE(ZBUIPause, engine::Script)
public:
    static constexpr bool CHEATS_BUTTONS_ENABLED = false;

    engine::Ref<engine::ui::Canvas> canvas;  // optional: the menu may draw on the HUD's canvas
    engine::Ref<ZBUIButton> buttonResume;
    engine::Ref<ZBUIButton> buttonRestart;
    engine::Ref<ZBUIButton> buttonHome;
    // Debug buttons, each optional; hidden at Init and never shown by the game itself.
    engine::Ref<ZBUIButton> btnCheatWin1;
    engine::Ref<ZBUIButton> btnCheatWin2;
    engine::Ref<ZBUIButton> btnEventSystemActive;
    // "Event system: {0}" with ON or OFF.
    engine::loc::LocalizedString eventSystemText{"Pause", "EVENT_SYSTEM"};
    engine::loc::LocalizedString onText{"Pause", "ON"};
    engine::loc::LocalizedString offText{"Pause", "OFF"};
    bool visible = false;

    void Fields(engine::FieldVisitor& v) override;

    // The camera may be null: an overlay canvas needs none.
    void Init(engine::Camera* camera);
    void SetVisible(bool value);
    // Once a frame while shown: every clicked button acts on the level root, in a fixed order.
    void Tick(ZBGameManager* root);
};
