#include "level_ui/ZBUIGameplay.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUISpellsCreation.h"

ZB_REGISTER_COMPONENT(ZBUIGameplay);

void ZBUIGameplay::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, SpellsSelector);
    ZB_FIELD(v, levelNameDisplay);
}

void ZBUIGameplay::StartFlashImage(float duration, const engine::Color& colour) {
    flashColour = colour;
    flashRemaining = duration;
    flashOnBorder = ZBGameManager::Instance() && ZBGameManager::Instance()->useBorderFlashImage;
}

void ZBUIGameplay::Update() {
    // Real time: the flash marks a hit-pause, when the level's clock stands still.
    if (flashRemaining > 0.0f) flashRemaining -= engine::Time::UnscaledDeltaTime();
}
