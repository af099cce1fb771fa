/*
 * Runs the boon drawer: builds its buttons, opens and closes it, and turns clicks into calls on
 * the boons manager. Init comes first; it takes the manager, lists the active boons and makes the
 * buttons. Tick polls the clicks: the open button leads to ActivePanel, a boon button starts or
 * cancels its boon and tells the HUD. Refresh copies the owned counts and the manager's answer on
 * usability into the buttons, and runs at the start of ActivePanel and near the end of
 * DeactiveAllActiveBoons.
 */
#include "level_ui/ZBUIBoonSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"

#include "level/ZBGameManager.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBBoon.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBRootReads.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBUIBoonSelection);

void ZBUIBoonSelection::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, hintHelpPanel);
    ZB_FIELD(v, animPlayer);
    v.Field("animOpen", animOpen);
    v.Field("animClose", animClose);
    v.Field("animCloseInmediatly", animCloseInmediatly);
    v.Field("animShowHintHelp", animShowHintHelp);
    v.Field("animFocusHintButton", animFocusHintButton);
    ZB_FIELD(v, btnShowBoons);
    ZB_FIELD(v, spellButtonTemplate);
    ZB_FIELD(v, pawnCreationRow);
    ZB_FIELD(v, configsPerType);
    ZB_FIELD(v, puzzleStepVfx);
}

namespace {

const char* BoonTypeName(BoonsType type) {
    switch (type) {
        case BoonsType::hint:
            return "hint";
        case BoonsType::EnergyRefill:
            return "EnergyRefill";
        case BoonsType::thunderbolt:
            return "thunderbolt";
        case BoonsType::reinforcements:
            return "reinforcements";
        default:
            return "COUNT";
    }
}

// The list is indexed by the enum's value. A missing profile or inventory, or a list too short for
// the type, counts as 0 owned: with 3 entries, value 3 gives 0.
int OwnedCount(const ZBPlayerProfile* profile, BoonsType type) {
    if (!profile || !profile->inventory.boonsInInventory) return 0;
    const std::vector<int32_t>& owned = *profile->inventory.boonsInInventory;
    const size_t i = static_cast<size_t>(type);
    return i < owned.size() ? owned[i] : 0;
}

}  // namespace

// A null gm leaves boonManager as it was. Without boon options the list is empty and no buttons
// are made, so a later Init can still make them.
void ZBUIBoonSelection::Init(ZBGameManager* gm) {
    gameManager = gm;
    if (gm) boonManager = gm->boonManager;
    boons.clear();
    if (const ZBBoonOptions* options = ZBBoonOptions::Get()) boons = options->GetActiveBoons();
    amountBoons = static_cast<int>(boons.size());

    // Made once per level scene; a second Init keeps the buttons it made.
    if (boonButtons.empty())
        if (const ZBUIButtonBoon* prototype = spellButtonTemplate.Get())
            for (const ZBBoon* boon : boons) {
                engine::Transform* parent = pawnCreationRow ? pawnCreationRow->transform() : nullptr;
                ZBUIButtonBoon* made = engine::Instantiate(*prototype, parent);
                if (!made) continue;
                made->gameObject()->SetActive(true);
                const ZBBoonUiConfigPerType* config = nullptr;
                // The first entry for the type wins. Without one the button is still kept, and a
                // warning names the type.
                for (const ZBBoonUiConfigPerType& entry : configsPerType)
                    if (entry.boonType == boon->type) {
                        config = &entry;
                        break;
                    }
                if (config)
                    made->Init(*config);
                else
                    engine::Log::Warning(std::string("Config not found for boon type: ") + BoonTypeName(boon->type),
                                         this);
                boonButtons.emplace_back(made);
            }

    player = ZBPlayerProfile::TryGet();
    ActivePanel(false, true);
    // When the panel is already closed, ActivePanel returns before it reaches the row, so the row
    // is set here as well.
    ShowRowWithoutClips(isPanelActive);
    const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
    gameObject()->SetActive(!(level && level->hiddenBoons));
}

void ZBUIBoonSelection::Refresh() {
    player = ZBPlayerProfile::TryGet();
    const ZBBoonsManager* manager = boonManager.Get();
    // Pairs boons and buttons by index, so both lists have to be in the same order; the shorter
    // one ends the loop.
    for (size_t i = 0; i < boons.size() && i < boonButtons.size(); ++i)
        if (ZBUIButtonBoon* button = boonButtons[i].Get()) {
            ZBBoon* boon = boons[i];
            button->Fill(boon, boon->type, OwnedCount(player, boon->type), manager && manager->CanUseBoon(boon->type),
                         false);
        }
}

void ZBUIBoonSelection::ActivePanel(bool inActive, bool closeInmediatly) {
    // The buttons are refreshed even when the state does not change; clips and cancelling run only
    // on a real change.
    Refresh();
    if (inActive == isPanelActive) return;
    isPanelActive = inActive;
    ZBBoonsManager* manager = boonManager.Get();
    if (inActive) {
        // The hint-visibility toggles show once a hint has been used.
        const bool hintUsed = manager && manager->currentHint > 0;
        for (const engine::Ref<ZBUIButtonBoon>& ref : boonButtons)
            if (ZBUIButtonBoon* button = ref.Get()) button->OnPanelActiveStateChange(false, hintUsed);
        Play(animOpen);
        ShowRowWithoutClips(true);
        return;
    }
    for (const engine::Ref<ZBUIButtonBoon>& ref : boonButtons)
        if (ZBUIButtonBoon* button = ref.Get()) button->OnPanelActiveStateChange(false, false);
    DeactiveAllActiveBoons();
    Play(closeInmediatly ? animCloseInmediatly : animClose);
    ShowRowWithoutClips(false);
    if (manager) manager->CleanBoons();
}

void ZBUIBoonSelection::ShowRowWithoutClips(bool open) {
    // Without an animation player nothing would fold the drawer: the row shows only while open.
    if (animPlayer.Get()) return;
    if (engine::ui::RectTransform* row = pawnCreationRow.Get()) row->gameObject()->SetActive(open);
}

// The drawer is closed in both cases; active only decides whether its open button and the hint
// help are shown.
void ZBUIBoonSelection::ActiveUI(bool active) {
    if (ZBUIButton* open = btnShowBoons.Get()) open->gameObject()->SetActive(active);
    ActivePanel(false, false);
    if (engine::GameObject* help = hintHelpPanel.Get()) help->SetActive(active);
}

void ZBUIBoonSelection::Tick(float /*deltaTime*/) {
    if (ZBUIButton* open = btnShowBoons.Get(); open && open->CheckIfClicked()) ActivePanel(!isPanelActive, false);
    ZBBoonsManager* manager = boonManager.Get();
    for (const engine::Ref<ZBUIButtonBoon>& ref : boonButtons) {
        ZBUIButtonBoon* button = ref.Get();
        if (!button) continue;
        if (button->CheckIfClicked()) {
            const BoonsType kind = button->type;
            if (button->isActive()) {
                // DeactiveAllActiveBoons goes first because its Refresh fills the buttons again;
                // this button is switched off only after that. ActiveBoon follows the cancelling
                // calls, so the new boon is not among those they act on.
                DeactiveAllActiveBoons();
                if (manager) manager->CleanBoons();
                button->SetBtnActive(false);
                if (manager) manager->ActiveBoon(kind);
                if (ZBUIGameplay* hud = ZBRootReads::Hud(gameManager.Get())) hud->OnActionBoon(true, kind);
            } else {
                button->SetBtnActive(true);
                if (manager) manager->DesactiveBoon(kind);
                if (ZBUIGameplay* hud = ZBRootReads::Hud(gameManager.Get())) hud->OnActionBoon(false, kind);
                Refresh();
                // Waiting ends here only once the queue is empty; with another boon still queued
                // the flag stays as it is.
                if (manager && manager->boonInQueue.empty()) manager->waitToEndBoon = false;
            }
        }
        ZBUIButton* toggle = button->useVisibilityBtn ? button->visibilityBtn.Get() : nullptr;
        if (toggle && toggle->CheckIfClicked() && manager) {
            manager->ChangeVisibility();
            if (engine::Animator* anim = toggle->anim.Get()) {
                // Read after ChangeVisibility, so the triggers follow the new state. The opposite
                // trigger is reset first so that a leftover one does not compete with the new one.
                const bool visible = manager->visibilityHints;
                anim->ResetTrigger(visible ? "Inactive" : "Active");
                anim->SetTrigger(visible ? "Active" : "Inactive");
            }
        }
    }
}

// Refreshes once after the loop instead of once per button. Without a manager the buttons are
// still switched off.
void ZBUIBoonSelection::DeactiveAllActiveBoons() {
    ZBBoonsManager* manager = boonManager.Get();
    for (const engine::Ref<ZBUIButtonBoon>& ref : boonButtons)
        if (ZBUIButtonBoon* button = ref.Get(); button && button->isActive()) {
            if (manager) manager->DesactiveBoon(button->type);
            button->SetBtnActive(false);
        }
    Refresh();
    if (manager) manager->waitToEndBoon = false;
}

// The first call plays the show clip; each later one plays the focus clip from its start. Nothing
// in this class clears showTextHintHelp, not even a new Init.
void ZBUIBoonSelection::ActiveHintHelp() {
    if (showTextHintHelp)
        Play(animFocusHintButton, true);
    else
        Play(animShowHintHelp);
    showTextHintHelp = true;
}

void ZBUIBoonSelection::SwitchHintsVisibility() {
    if (ZBBoonsManager* manager = boonManager.Get()) manager->ChangeVisibility();
}

// Matches on the boon stored in the button, so a button without one is passed over; null means no
// button holds the type.
ZBUIButtonBoon* ZBUIBoonSelection::GetBoonBtnFor(BoonsType type) const {
    for (const engine::Ref<ZBUIButtonBoon>& ref : boonButtons)
        if (ZBUIButtonBoon* button = ref.Get(); button && button->myBoon && button->myBoon->type == type) return button;
    return nullptr;
}

void ZBUIBoonSelection::PuzzleHighlight() {
    if (engine::ParticleSystem* vfx = puzzleStepVfx.Get()) vfx->Play();
}

void ZBUIBoonSelection::Play(const engine::ClipTransition& clip, bool fromStart) {
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player || !clip.IsValid()) return;
    // Works on a copy so that the start time set here does not stay in the serialised clip.
    engine::ClipTransition t = clip;
    if (fromStart) t.normalizedStartTime = 0.0f;
    player->Play(t);
}
