/*
 * Shows an information panel for one level of the world map, in a playable or a locked variant.
 * Init checks the button and its island, then calls Show at once or leaves a delay for Tick to
 * count down. Show fills the texts, lets CheckState pick the variant and FillCards the spell
 * cards, and starts the fade. From then on Tick redoes the variant when the button's state changes
 * and passes on a click on Play, LateUpdate keeps the panel at its button, and Hide drops the
 * selection. currLevel and pendingDelay_ are the state they share.
 */
#include "world_map/ZBLevelInfoContainerMenu.h"

#include "core/ZBDebug.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMapPanelPlacement.h"

ZB_REGISTER_COMPONENT(ZBLevelInfoCardContainerMenu);
ZB_REGISTER_COMPONENT(ZBLevelInfoContainerMenu);

namespace {

using engine::ui::SetText;
using engine::ui::SetShown;

std::string NameOf(const ScriptableLevelData& level) {
    return level.lvlNameLocalizeString.IsEmpty() ? level.lvlName : level.lvlNameLocalizeString.GetLocalizedString();
}

}  // namespace

void ZBLevelInfoCardContainerMenu::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnIcon);
    ZB_FIELD(v, lockObject);
    ZB_FIELD(v, emptyLabel);
}

// The same card is filled again for the next level, so each part is set both ways, not only
// switched on. With an empty sprite the hidden icon keeps its old spriteName.
void ZBLevelInfoCardContainerMenu::Init(const std::string& sprite, bool isLocked) {
    SetShown(lockObject, isLocked);
    // A bare card reads as a missing picture; the label says there is nothing to bring.
    SetShown(emptyLabel, sprite.empty());
    engine::ui::Image* icon = pawnIcon.Get();
    if (!icon) return;
    SetShown(pawnIcon, !sprite.empty());
    if (!sprite.empty()) icon->spriteName = sprite;
}

void ZBLevelDifficultArt::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, difficultLocalize);
    ZB_FIELD(v, difficultColor);
}

void ZBLevelInfoContainerMenu::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rectTransform);
    ZB_FIELD(v, container);
    ZB_FIELD(v, parentCanvas);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, timeToShowPanel);
    ZB_FIELD(v, cam);
    ZB_FIELD(v, world);
    ZB_FIELD(v, starsOwned);
    ZB_FIELD(v, lockContainer);
    ZB_FIELD(v, lockTittleText);
    ZB_FIELD(v, lockText);
    ZB_FIELD(v, difficultLockText);
    ZB_FIELD(v, difficultLockImage);
    ZB_FIELD(v, normalContainer);
    ZB_FIELD(v, normalTittleText);
    ZB_FIELD(v, difficultNormalText);
    ZB_FIELD(v, difficultNormalImage);
    ZB_FIELD(v, playButton);
    ZB_FIELD(v, levelNumberText);
    ZB_FIELD(v, pawnCards);
    ZB_FIELD(v, difficultArt);
    ZB_FIELD(v, screenOffset);
}

void ZBLevelInfoContainerMenu::Init(ZBMap3DLevel* level, float delayToShow) {
    const ZBDebug logger = ZBDebug::New("ZBLevelInfoContainerMenu");
    if (!level) {
        logger.Error("null Level");
        return;
    }
    const ZB3DWorldMenuController* w = world.Get();
    const ZBMap3DController* map = w ? w->map3DController.Get() : nullptr;
    const int32_t island = level->biomeIndex;
    // The index is checked as a signed number before the cast: with 3 islands 0 to 2 pass, while
    // -1 or 3 gives null and is treated like an island still locked.
    const ZBMap3DBiome* biome = map && island >= 0 && island < static_cast<int32_t>(map->instantiatedBiomes.size())
                                    ? map->instantiatedBiomes[static_cast<size_t>(island)].Get()
                                    : nullptr;
    // Under its clouds an island's levels are not to be looked at yet.
    if (!biome || !biome->isUnlock) return;
    if (!level->levelData) {
        logger.Error("null assignedLevel", level->gameObject());
        return;
    }
    // The old fade has to stop before alpha is set to 0, or it could go on writing its own values
    // over the new start.
    showTween_.Kill();
    SetShown(container, false);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    // Tick returns early on an inactive object, so the object goes active even for a delayed show;
    // only the container stays hidden until then.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    currLevel = level;
    pendingDelay_ = -1.0f;
    if (delayToShow > 0.0f) {
        pendingDelay_ = delayToShow;
    } else {
        Show();
    }
}

// Makes pendingDelay_ negative first, which marks that no show waits: IsShowing depends on it, and
// Tick would otherwise call Show again.
void ZBLevelInfoContainerMenu::Show() {
    pendingDelay_ = -1.0f;
    ZBMap3DLevel* level = currLevel.Get();
    const ScriptableLevelData* data = level ? level->levelData.Get() : nullptr;
    if (!data) return;
    const std::string name = NameOf(*data);
    SetText(normalTittleText, name);
    SetText(lockTittleText, name);
    SetShown(container, true);
    CheckState();
    oldLevelState = level->currentState;
    // The map's captions count levels from 1; idx counts from 0.
    SetText(levelNumberText, levelNumber.GetLocalizedString(data->idx + 1));
    FillCards(*data);
    level->isSelected = true;
    // A click left over from before the panel showed is not the player's choice of this level.
    if (ZBUIButton* play = playButton.Get()) play->CheckIfClicked();
    Follow();

    showTween_ = FadeInPanel(canvasGroup.Get(), timeToShowPanel);
}

// Returns the first lack in list order. Null entries are skipped, and without a profile each real
// entry counts as missing.
const ZBSpells* ZBLevelInfoContainerMenu::MissingSpell(const ScriptableLevelData& level) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    for (const engine::Ref<ZBSpells>& ref : level.spellRequired) {
        const ZBSpells* spell = ref.Get();
        if (spell && !(profile && profile->inventory.CheckIfHasSpell(spell))) return spell;
    }
    return nullptr;
}

std::string ZBLevelInfoContainerMenu::LockReason(const ZBMap3DLevel& button, const ScriptableLevelData& level,
                                                 bool spellLocked) const {
    // The spell reason wins over the map's: a level that is not unlocked and also lacks its spell
    // names the spell. The map is asked next, and the default text covers a missing map or an
    // empty answer.
    if (spellLocked) {
        const ZBSpells* spell = MissingSpell(level);
        return lockedBySpell.GetLocalizedString(spell ? spell->locName.GetLocalizedString() : std::string());
    }
    const ZB3DWorldMenuController* w = world.Get();
    const ZBMap3DController* map = w ? w->map3DController.Get() : nullptr;
    std::string reason = map ? map->LockReason(button) : std::string();
    return reason.empty() ? lockedDefault.GetLocalizedString() : reason;
}

void ZBLevelInfoContainerMenu::CheckState() {
    const ZBMap3DLevel* level = currLevel.Get();
    const ScriptableLevelData* data = level ? level->levelData.Get() : nullptr;
    if (!data) return;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* progress = profile ? profile->GetLevelProgress(data->levelId, false) : nullptr;
    // No profile, or no record for the level, counts as not unlocked with 0 stars, so the panel
    // shows its locked variant.
    const bool unlocked = progress && progress->unlocked;
    const int stars = progress ? progress->stars : 0;
    const bool spellLocked = MissingSpell(*data) != nullptr;
    const bool locked = !unlocked || spellLocked;

    SetShown(playButton, !locked);
    SetShown(normalContainer, !locked);
    SetShown(lockContainer, locked);
    if (locked) SetText(lockText, LockReason(*level, *data, spellLocked));
    // With 2 stars and three objects, indexes 0 and 1 show and index 2 is hidden.
    for (size_t i = 0; i < starsOwned.size(); ++i) SetShown(starsOwned[i], static_cast<int>(i) < stars);

    // A negative value turns into a huge size_t, so the single comparison with the size rejects it
    // as well. Without an entry the name is empty and the image keeps its colour.
    const auto difficulty = static_cast<size_t>(data->difficult);
    const ZBLevelDifficultArt* art = difficulty < difficultArt.size() ? &difficultArt[difficulty] : nullptr;
    const std::string difficultyName = art ? art->difficultLocalize.GetLocalizedString() : std::string();
    SetText(difficultNormalText, difficultyName);
    SetText(difficultLockText, difficultyName);
    if (engine::ui::Image* image = difficultNormalImage.Get(); image && art) image->color = art->difficultColor;
    // Only a hard level wears the mark.
    const bool hard = data->difficult == LevelDifficult::Hard;
    SetShown(difficultNormalImage, hard);
    SetShown(difficultLockImage, hard);
}

void ZBLevelInfoContainerMenu::FillCards(const ScriptableLevelData& level) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const size_t required = level.spellRequired.size();
    // Cards match spellRequired by index: for two spells and four cards, 0 and 1 are filled and 2
    // and 3 are hidden.
    for (size_t i = 0; i < pawnCards.size(); ++i) {
        ZBLevelInfoCardContainerMenu* card = pawnCards[i].Get();
        if (!card) continue;
        if (i < required) {
            const ZBSpells* spell = level.spellRequired[i].Get();
            const bool has = spell && profile && profile->inventory.CheckIfHasSpell(spell);
            const std::string sprite = spell ? (spell->menuIconSpell.empty() ? spell->imageSpell : spell->menuIconSpell)
                                             : std::string();
            SetShown(pawnCards[i], true);
            card->Init(sprite, !has);
        } else if (required == 0 && i == 0) {
            // A level that asks for nothing still shows its one, empty, card.
            SetShown(pawnCards[i], true);
            card->Init(std::string(), false);
        } else {
            SetShown(pawnCards[i], false);
        }
    }
}

void ZBLevelInfoContainerMenu::Tick(float deltaTime) {
    if (!gameObject()->activeSelf()) return;
    // With a delay of 0.5 and frames of 0.2 the rest goes 0.3, 0.1, -0.1; the third frame shows
    // the panel and goes on to the checks below.
    if (pendingDelay_ >= 0.0f) {
        pendingDelay_ -= deltaTime;
        if (pendingDelay_ > 0.0f) return;
        Show();
    }
    ZBMap3DLevel* level = currLevel.Get();
    const ScriptableLevelData* data = level ? level->levelData.Get() : nullptr;
    if (!data) return;
    if (level->currentState != oldLevelState) {
        CheckState();
        oldLevelState = level->currentState;
    }
    ZBUIButton* play = playButton.Get();
    if (!play || !play->CheckIfClicked()) return;
    // The record is read afresh on the click, so what decides is the profile as it is now, not the
    // variant drawn earlier.
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* progress = profile ? profile->GetLevelProgress(data->levelId, false) : nullptr;
    // A missing spell keeps the level shut even when a click reaches the hidden Play.
    if (!progress || !progress->unlocked || !level->GetCanPlayLevel() || MissingSpell(*data)) return;
    if (ZB3DWorldMenuController* w = world.Get()) w->TryToSelectLevel(level);
}

void ZBLevelInfoContainerMenu::Hide() {
    pendingDelay_ = -1.0f;
    // Done before the active test, so the button is released even if the panel's object is already
    // inactive. currLevel itself stays set.
    if (ZBMap3DLevel* level = currLevel.Get()) {
        level->ShowUIWithAlpha();
        level->isSelected = false;
    }
    if (!gameObject()->activeSelf()) return;
    showTween_.Kill();
    gameObject()->SetActive(false);
    SetShown(container, false);
}

bool ZBLevelInfoContainerMenu::IsShowing() const {
    const engine::GameObject* content = container.Get();
    // During a delay the object is already active while its content is hidden, so the object's
    // state alone does not answer. A panel with no container counts as showing once no delay
    // waits.
    return gameObject()->activeInHierarchy() && pendingDelay_ < 0.0f && (!content || content->activeSelf());
}

bool ZBLevelInfoContainerMenu::IsLockedView() const {
    const engine::GameObject* locked = lockContainer.Get();
    return IsShowing() && locked && locked->activeSelf();
}

engine::Camera* ZBLevelInfoContainerMenu::Lens() { return MapPanelLens(cam, world.Get()); }

void ZBLevelInfoContainerMenu::LateUpdate() { Follow(); }

void ZBLevelInfoContainerMenu::Follow() {
    const ZBMap3DLevel* level = currLevel.Get();
    engine::ui::RectTransform* rect = rectTransform.Get();
    const engine::Camera* lens = Lens();
    if (!level || !rect || !lens || !gameObject()->activeInHierarchy()) return;
    // A level without an infoPanelPosition is followed at its own transform.
    const engine::Transform* anchor = level->infoPanelPosition ? level->infoPanelPosition.Get() : level->transform();
    const engine::Vector3 p = lens->WorldToScreenPoint(anchor->position());
    ZBPanelScreenPlace place;
    // When PlacePanelOver returns false the panel keeps its last position. Otherwise the offset is
    // added to the place found: (100, 40) with an offset of (0, 30) gives (100, 70).
    if (PlacePanelOver(*rect, parentCanvas.Get(), p, 0.0f, place)) rect->anchoredPosition = place.at + screenOffset;
}
