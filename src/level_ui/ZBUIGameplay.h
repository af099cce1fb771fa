#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "level/ZBLevelContext.h"
#include "level_ui/LevelUiFwd.h"

// The in-level HUD.
class ZBUIGameplay : public engine::Script {
    ZB_TYPE(ZBUIGameplay, engine::Script)
public:
    // The current level's, set by its Awake (ZBLevelContext).
    static ZBUIGameplay* Instance() { return ZBLevelContext::Current().uiGameplay; }

    bool wantsEndGame = false;  // set by the end-game button
    // The end-game button shows once a goal has the pawns needed, until the next round.
    bool endGameButtonVisible = false;
    engine::Ref<ZBUISpellsCreation> SpellsSelector;  // the spell bar
    engine::Ref<engine::GameObject> levelNameDisplay;

    void Fields(engine::FieldVisitor& v) override;

    // The running screen flash; headless it is only timed.
    engine::Color flashColour = engine::Color::white;
    float flashRemaining = 0.0f;  // real seconds
    bool flashOnBorder = false;

    // A flash of the colour, full screen or on the border as the level root's
    // useBorderFlashImage says. A new flash replaces a running one.
    void StartFlashImage(float duration, const engine::Color& colour);
    bool IsFlashing() const { return flashRemaining > 0.0f; }
    void SetEndGameButtonVisibility(bool visible, bool /*animate*/) { endGameButtonVisible = visible; }
    // The end-game button's click: asks the level root to end the round. False, and nothing
    // happens, while the button is hidden.
    bool PressEndGame() {
        if (!endGameButtonVisible) return false;
        wantsEndGame = true;
        return true;
    }
    // When the player skips the intro.
    void HideLevelName() {
        if (engine::GameObject* display = levelNameDisplay.Get()) display->SetActive(false);
    }

protected:
    void Awake() override { ZBLevelContext::Current().uiGameplay = this; }
    void OnDestroy() override {
        if (ZBLevelContext::Current().uiGameplay == this) ZBLevelContext::Current().uiGameplay = nullptr;
    }
    void Update() override;
};
