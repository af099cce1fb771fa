/*
 * Runs the in-level bar of spell cards, from filling the cards to sending the player's choices.
 * Init ties the bar to a level root and Refresh rebuilds the cards from the usable spells, so card
 * i, availableSpells[i] and the spell manager's per-slot records have to keep the same order. Each
 * Tick first shows the choices already applied, then sends a waiting one, then reads new clicks. A
 * click only queues a command and marks its card early; the spell manager's choicesApplied counter
 * later tells the bar to take over the real selection. LateUpdate ends the frame by hiding spent
 * cards, and ticks the bar itself while no owner does.
 */
#include "level_ui/ZBUISpellsCreation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"

#include "level/ZBGameManager.h"
#include "level/ZBLevelRules.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUICardsController.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBRootReads.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBUISpellsCreation);

// gameManager is not visited, since Init hands it over. A spellManager set here takes precedence
// over the root's.
void ZBUISpellsCreation::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, spellManager);
    ZB_FIELD(v, spellButtonTemplate);
    ZB_FIELD(v, spellButtons);
    ZB_FIELD(v, selectPawnsBtn);
    ZB_FIELD(v, cardsController);
}

ZBSpellManager* ZBUISpellsCreation::Spells() const {
    if (ZBSpellManager* own = spellManager.Get()) return own;
    const ZBGameManager* gm = Root();
    return gm ? gm->spellManager.Get() : nullptr;
}

ZBGameManager* ZBUISpellsCreation::Root() const { return gameManager.Get(); }

ZBPawnManager* ZBUISpellsCreation::Pawns() const { return ZBRootReads::Pawns(Root()); }

// Without a level list the owned spells pass through in their own order, nulls dropped. With one,
// matching is by idx and the returned pointers are the level's spells, not the owned ones:
// required 3, 5, 7 with owned 7, 3 gives 3, 7.
std::vector<ZBSpells*> ZBUISpellsCreation::UsableSpells(const std::vector<const ZBSpells*>& owned,
                                                        const ScriptableLevelData* level) {
    std::vector<ZBSpells*> usable;
    if (!level || level->spellRequired.empty()) {
        for (const ZBSpells* spell : owned)
            if (spell) usable.push_back(const_cast<ZBSpells*>(spell));
        return usable;
    }
    // The level's order; a required spell counts once per owned spell of the same index.
    for (const engine::Ref<ZBSpells>& ref : level->spellRequired)
        if (ZBSpells* required = ref.Get())
            for (const ZBSpells* spell : owned)
                if (spell && spell->idx == required->idx) usable.push_back(required);
    return usable;
}

std::vector<ZBSpells*> ZBUISpellsCreation::UsableSpells(const ZBGameManager* gm) {
    // This looks only for an existing profile; a null root still works and just means no level
    // restriction.
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return {};
    return UsableSpells(profile->inventory.GetOwnedSpells(), gm ? gm->currentLevelData.Get() : nullptr);
}

// May run more than once, first from LateUpdate and later from an owner, so each step replaces
// what an earlier run left behind.
void ZBUISpellsCreation::Init(ZBGameManager* gm) {
    initialized_ = true;
    gameManager = gm;
    if (gm && !spellManager) spellManager = gm->spellManager;
    lastGameState = gm ? gm->gameState : ZBGameState::GameIntro;
    Refresh();
    if (ZBSpellManager* spells = Spells()) {
        // The callback can outlive the bar, so it holds a Ref and checks it on each call instead
        // of capturing a raw this.
        engine::Ref<ZBUISpellsCreation> self = this;
        spells->spawnSpell = [self] {
            if (ZBUISpellsCreation* bar = self.Get()) bar->OnSpawnSpell();
        };
    }
    previewingSpell = nullptr;
    // A choice still waiting from before this Init must not be sent into the new level.
    waitingChoice_.reset();
    const ZBLevelRules& rules = ZBRootReads::Rules(Root());
    if (ZBUIButton* basics = selectPawnsBtn.Get()) basics->gameObject()->SetActive(rules.canSendNormalPawnAnywhere);
    // A second Init (the bar driving itself before its HUD) must not run two routines.
    if (selectPawnsRunning_) StopRoutine(selectPawnsRoutine_);
    // A stopped routine does not reach its own last line, so the flag has to be cleared here.
    selectPawnsRunning_ = false;
    if (rules.spawnType != SpawnTypes::PerSecond) {
        selectPawnsRunning_ = true;
        selectPawnsRoutine_ = StartRoutine(SelectPawnsRoutine());
    }
}

// Preselects the basic pawns. The button lights up after the delay, but the pawn registry is
// changed only once the spawners are done or there is no level context to wait for.
engine::Routine ZBUISpellsCreation::SelectPawnsRoutine() {
    co_await engine::WaitForSeconds{kSelectPawnsDelay};
    if (ZBUIButton* basics = selectPawnsBtn.Get()) basics->SetSelected(true);
    // Until the root's level has released its pawns; read afresh each frame, since the level
    // may end while this waits.
    for (;;) {
        const ZBGameManager* root = Root();
        ZBLevelContext* level = root ? root->LevelContext() : nullptr;
        if (!level || level->GetForSpawnersAlreadySpawned()) break;
        co_await engine::NextFrame{};
    }
    if (ZBPawnManager* pawns = Pawns()) {
        pawns->selectedBasicPawns = true;
        // Any spell selection is dropped before gathering, so that the gather works from the
        // basic-pawns choice alone. This path writes to the managers directly and does not go
        // through a command.
        if (ZBSpellManager* spells = Spells()) spells->SetSpellPawnsSelected(nullptr, false);
        pawns->GatherSelectedPawnsFromSpells();
    }
    // Tells a later Init that there is no routine left to stop.
    selectPawnsRunning_ = false;
}

void ZBUISpellsCreation::SetActiveAllSpellButtons(bool active) {
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons)
        if (ZBUIButtonSpell* card = ref.Get()) card->gameObject()->SetActive(active);
}

// Rebuilds every card from the usable spells and the spell manager's records, then sets the panel.
// It is safe to repeat, and other methods call it whenever those inputs may have changed.
void ZBUISpellsCreation::Refresh() {
    // An earlier Refresh or CardUpkeep may have hidden cards, so all are shown first and the
    // unused ones are hidden again below.
    SetActiveAllSpellButtons(true);
    availableSpells = UsableSpells(Root());
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons)
        if (ZBUIButtonSpell* card = ref.Get()) {
            if (engine::ui::RectTransform* slot = card->imgParent.Get()) slot->gameObject()->SetActive(true);
            card->Init();
        }

    ZBSpellManager* spells = Spells();
    const int limit = ZBRootReads::Rules(Root()).spellCastingPerTypeLimit;
    for (size_t i = 0; i < spellButtons.size(); ++i) {
        ZBUIButtonSpell* card = spellButtons[i].Get();
        if (!card) continue;
        card->spellManager = spells;
        if (i < availableSpells.size()) {
            ZBSpells* spell = availableSpells[i];
            card->Fill(spell->idx, spell, true);
            // The slot index also addresses spellsUsed, which may be shorter than the bar; a slot
            // beyond it counts as unused. With a limit of 2, a second use makes the card spent.
            const bool spent = spells && i < spells->spellsUsed.size() && spells->spellsUsed[i] >= limit;
            if (spent) {
                card->draggable = false;
                // A spent card can no longer be dragged but stays active while the spell still has
                // pawns, because a click on it selects them.
                card->SetBtnActive(i < spells->pawnsBySpellApplied.size() &&
                                   !spells->pawnsBySpellApplied[i].pawns.empty());
            } else {
                card->SetBtnActive(true);
            }
        } else if (card->pawnType != ZBPawnType::Invalid) {
            // A slot past the usable spells whose data give a pawn kind selects that kind: a level
            // can offer a waiting special pawn next to its spells.
            card->FillStandIn(true);
            card->SetBtnActive(true);
        } else {
            // Neither a spell nor a pawn kind: the card is emptied, and both its image parent and
            // the card itself are hidden.
            card->FillEmpty(false);
            if (engine::ui::RectTransform* slot = card->imgParent.Get()) slot->gameObject()->SetActive(false);
            card->gameObject()->SetActive(false);
        }
    }

    const ZBGameManager* gm = Root();
    // Without a root the last state seen decides.
    ApplyOpenPanel(DecideOpenPanel(gm ? gm->gameState : lastGameState));
}

// The forced value wins over all rules. Otherwise running and waiting states follow the level's
// rules, and every other state keeps the panel closed.
bool ZBUISpellsCreation::DecideOpenPanel(ZBGameState state) const {
    if (overrideOpenPanelState) return openPanelStateToForce;
    const ZBLevelRules& rules = ZBRootReads::Rules(Root());
    switch (state) {
        case ZBGameState::Running:
            return rules.canApplySpellOnRun;
        case ZBGameState::Waiting: {
            const ZBPawnManager* pawns = Pawns();
            // A waiting level has two cases: with a pawn standing on a waypoint the waypoint rule
            // applies, and before that, or without a pawn registry, the start rule does.
            return pawns && pawns->IsAtLeastOnePawnOnWayPoint(true) ? rules.canApplySpellOnWayPoint
                                                                    : rules.canApplySpellOnStart;
        }
        default:
            return false;
    }
}

void ZBUISpellsCreation::ApplyOpenPanel(bool open) {
    ZBUICardsController* panel = cardsController.Get();
    if (!panel) return;
    // Acts only on a real change, so repeated Refresh calls do not show or hide the panel again.
    if (open && !panel->isShowingSpells)
        panel->ShowCards();
    else if (!open && panel->isShowingSpells)
        panel->HideCards(false);
}

// Resets only the look of the cards; the spell manager's own selection is not touched.
void ZBUISpellsCreation::Restart() {
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons)
        if (ZBUIButtonSpell* card = ref.Get()) {
            if (ZBUIButton* button = card->button.Get()) button->SetSelected(false);
            card->SetLockState(true);
        }
}

void ZBUISpellsCreation::OnGameEnded() {
    // The manager goes first, because Refresh reads the use counts and pawn records it holds.
    if (ZBSpellManager* spells = Spells()) spells->OnGameEnded();
    Refresh();
}

void ZBUISpellsCreation::SetOverrideShowState(bool shouldOverride, bool overrideValue) {
    overrideOpenPanelState = shouldOverride;
    openPanelStateToForce = overrideValue;
    // Refresh applies the new override at once, instead of at the next change of game state.
    Refresh();
}

ZBUIButtonSpell* ZBUISpellsCreation::GetBtnBySpellType(const ZBSpells* spell) const {
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons)
        if (ZBUIButtonSpell* card = ref.Get(); card && card->mySpell == spell && (spell || card->isEmpty)) return card;
    engine::Log::Error("Didn't get any button for the spell " + (spell ? spell->shortName : std::string("null")), this);
    return nullptr;
}

ZBUIButtonSpell* ZBUISpellsCreation::GetBtnByPawnType(ZBPawnType pawnType) const {
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons) {
        const ZBUIButtonSpell* card = ref.Get();
        if (!card) continue;
        if (const ZBSpells* spell = card->mySpell) {
            // Spells that change stats are passed over even if their pawn kind matches. A card
            // without a spell can still match through the kind it stands in for.
            if (spell->Type != SpellType::changeStats && spell->PawnTypeOrBasic() == pawnType)
                return const_cast<ZBUIButtonSpell*>(card);
        } else if (card->IsStandIn() && card->pawnType == pawnType) {
            return const_cast<ZBUIButtonSpell*>(card);
        }
    }
    return nullptr;
}

void ZBUISpellsCreation::RefreshSpellsBtnsState() {
    ZBSpellManager* spells = Spells();
    if (!spells) return;
    // Two indexes are at work: i is the card's slot and reads selectedSpells, while j is the
    // record whose spell type matches and reads the pawns and use counts.
    for (size_t i = 0; i < spellButtons.size(); ++i) {
        ZBUIButtonSpell* card = spellButtons[i].Get();
        if (!card || !card->initialized) continue;
        ZBUIButton* button = card->button.Get();
        if (const ZBSpells* spell = card->mySpell) {
            for (size_t j = 0; j < spells->pawnsBySpellApplied.size(); ++j) {
                if (spells->pawnsBySpellApplied[j].spellType != spell->typeSpell) continue;
                if (button) {
                    const bool chosen = i < spells->selectedSpells.size() && spells->selectedSpells[i];
                    // This can only switch a selection off: an unselected button stays unselected
                    // even if its slot is chosen.
                    button->SetSelected(button->isSelected && chosen);
                }
                // A spell not used yet keeps its present active state; a used one is active only
                // while its record lists pawns.
                if (j < spells->spellsUsed.size() && spells->spellsUsed[j] > 0)
                    card->SetBtnActive(!spells->pawnsBySpellApplied[j].pawns.empty());
            }
        } else if (card->IsStandIn() && button) {
            button->SetSelected(spells->spellPawnsSelected == card->pawnType);
        }
    }
    // With no usable spells the bar selects by kind: the basic-pawns button follows the registry.
    if (spells->availableSpells.empty())
        if (ZBUIButton* basics = selectPawnsBtn.Get()) {
            const ZBPawnManager* pawns = Pawns();
            basics->SetSelected(pawns && pawns->selectedBasicPawns);
        }
}

void ZBUISpellsCreation::ShouldBeActiveSpellButtons() {
    const ZBPawnManager* pawns = Pawns();
    if (!pawns) return;
    for (int i = 0; i < pawns->numPawns; ++i) {
        if (!pawns->IsPawnInPlay(i)) continue;
        const ZBPawn* pawn = pawns->GetPawnAt(i);
        // Dead pawns must not bring their card back, and basic pawns have their own button.
        if (!pawn || pawn->lifeController->IsDead() || pawn->pawnType == ZBPawnType::PawnBasic) continue;
        if (ZBUIButtonSpell* card = GetBtnByPawnType(pawn->pawnType); card && !card->gameObject()->activeInHierarchy())
            card->gameObject()->SetActive(true);
    }
}

void ZBUISpellsCreation::Tick(float /*deltaTime*/) {
    // LateUpdate raises selfTicking_ around its own call, so a Tick without it comes from an owner
    // and turns the fallback off for good.
    if (!selfTicking_) ownerTicks_ = true;
    ShouldBeActiveSpellButtons();
    // Comes before the click handling, so that a click in this frame has the last word on which
    // card looks selected.
    FollowAppliedChoices();
    if (waitingChoice_)
        if (const ZBSpellManager* spells = Spells(); spells && spells->ChooseRefusal(*waitingChoice_) == ZBTapRefusal::None) {
            QueueChoice(*waitingChoice_);
            waitingChoice_.reset();
        }
    HandleCardClicks();
    HandleSelectPawnsClick();
    HandleCastPreview();

    const ZBGameManager* gm = Root();
    // The panel is looked at only when the state changes, so a panel opened or closed by other
    // means stays that way until then.
    if (gm && gm->gameState != lastGameState) {
        lastGameState = gm->gameState;
        const ZBLevelRules& rules = ZBRootReads::Rules(Root());
        // When a level allows spells at all three moments, the panel stays open in every state
        // except the intro, including states where DecideOpenPanel would close it. An override
        // still goes through DecideOpenPanel.
        const bool allFlags = rules.canApplySpellOnWayPoint && rules.canApplySpellOnStart && rules.canApplySpellOnRun;
        ApplyOpenPanel(allFlags && !overrideOpenPanelState ? lastGameState != ZBGameState::GameIntro
                                                           : DecideOpenPanel(lastGameState));
    }
}

void ZBUISpellsCreation::QueueChoice(const ZBCommand& choice) {
    ZBGameManager* gm = Root();
    if (!gm) return;
    gm->QueueCommand(choice);
    gm->worldGestures += 1;
}

// Each click is first checked against the spell manager. A refused click changes nothing, a valid
// one is queued, and one whose pawn is not out yet is stored in waitingChoice_.
void ZBUISpellsCreation::HandleCardClicks() {
    ZBSpellManager* spells = Spells();
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons) {
        ZBUIButtonSpell* card = ref.Get();
        ZBUIButton* button = card ? card->button.Get() : nullptr;
        if (!button || !card->gameObject()->activeSelf() || !button->CheckIfClicked()) continue;
        if (card->isEmpty) continue;
        // A card is not turned off by clicking it again: every click chooses it.
        ZBCommand choice;
        choice.kind = ZBCommandKind::Choose;
        if (card->mySpell) {
            choice.choose = ZBChooseTarget::Spell;
            // A spell is addressed by the manager's slot, not by the card's place in the bar.
            choice.slot = spells ? spells->SlotOf(card->mySpell) : -1;
        } else {
            choice.choose = ZBChooseTarget::Kind;
            choice.pawnKind = card->pawnType;
        }
        // Without a spell manager nothing can take the choice, so the click is refused as having
        // no target.
        lastRefusal = spells ? spells->ChooseRefusal(choice) : ZBTapRefusal::NoTarget;
        // This refusal is temporary, so the card is treated as chosen. lastRefusal still keeps it,
        // although a command may follow later.
        const bool pawnNotOutYet = lastRefusal == ZBTapRefusal::CardHasNoPawns;
        if (lastRefusal != ZBTapRefusal::None && !pawnNotOutYet) {
            // The click's own toggle undone: the card shows what is chosen.
            button->SetSelected(CardChosen(*card));
            continue;
        }
        // The card shows chosen at once; the step makes it so.
        for (const engine::Ref<ZBUIButtonSpell>& other : spellButtons)
            if (ZBUIButtonSpell* o = other.Get(); o && o != card)
                if (ZBUIButton* b = o->button.Get()) b->SetSelected(false);
        button->SetSelected(true);
        card->SetLockState(false);
        if (ZBUIButton* basics = selectPawnsBtn.Get()) basics->SetSelected(false);
        // The newest click wins: if card A is waiting and card B is clicked, A is forgotten even
        // when its pawn appears afterwards.
        waitingChoice_.reset();
        if (pawnNotOutYet)
            waitingChoice_ = choice;
        else
            QueueChoice(choice);
    }
}

// Choosing the basics is not checked for refusal. The cards lose their selection and are locked at
// once, and a waiting card choice is dropped so it cannot override this one later.
void ZBUISpellsCreation::HandleSelectPawnsClick() {
    ZBUIButton* basics = selectPawnsBtn.Get();
    if (!basics || !basics->CheckIfClicked()) return;
    basics->SetSelected(true);
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons)
        if (ZBUIButtonSpell* card = ref.Get()) {
            if (ZBUIButton* b = card->button.Get()) b->SetSelected(false);
            card->SetLockState(true);
        }
    ZBCommand choice;
    choice.kind = ZBCommandKind::Choose;
    choice.choose = ZBChooseTarget::Basics;
    lastRefusal = ZBTapRefusal::None;
    waitingChoice_.reset();
    QueueChoice(choice);
}

bool ZBUISpellsCreation::CardChosen(const ZBUIButtonSpell& card) const {
    const ZBSpellManager* spells = Spells();
    if (!spells || card.isEmpty) return false;
    if (const ZBSpells* spell = card.mySpell) {
        const int slot = spells->SlotOf(spell);
        return slot >= 0 && static_cast<size_t>(slot) < spells->selectedSpells.size() &&
               spells->selectedSpells[static_cast<size_t>(slot)];
    }
    return card.pawnType != ZBPawnType::Invalid && spells->spellPawnsSelected == card.pawnType;
}

void ZBUISpellsCreation::FollowAppliedChoices() {
    ZBSpellManager* spells = Spells();
    // The counter is compared for difference, not for growth, so a counter that starts over is
    // noticed too. Between changes the early look set by a click is left alone.
    if (!spells || spells->choicesApplied == choicesSeen_) return;
    choicesSeen_ = spells->choicesApplied;
    const ZBPawnManager* pawns = Pawns();
    for (size_t i = 0; i < spellButtons.size(); ++i) {
        ZBUIButtonSpell* card = spellButtons[i].Get();
        ZBUIButton* button = card ? card->button.Get() : nullptr;
        if (!button || card->isEmpty) continue;
        const bool chosen = CardChosen(*card);
        button->SetSelected(chosen);
        if (chosen) card->SetLockState(false);
    }
    // The registry knows best whether basics are selected; the last choice only stands in when
    // there is no registry.
    if (ZBUIButton* basics = selectPawnsBtn.Get())
        basics->SetSelected(pawns ? pawns->selectedBasicPawns : spells->lastChoice == ZBChooseTarget::Basics);
    if (spells->lastChoice != ZBChooseTarget::Basics) spells->CreateSpiritFollow();
}

// Reacts when the spell being cast changes. previewingSpell still holds the previous one, and if
// that spell has pawns on record its card is clicked, so the player goes on controlling them.
void ZBUISpellsCreation::HandleCastPreview() {
    ZBSpellManager* spells = Spells();
    if (!spells || spells->spellBeignCasted == previewingSpell) return;
    if (const ZBSpells* previewed = previewingSpell) {
        for (const ZBPawnsBySpellApplied& entry : spells->pawnsBySpellApplied) {
            if (entry.spellType != previewed->typeSpell) continue;
            if (!entry.pawns.empty())
                if (ZBUIButtonSpell* card = GetBtnBySpellType(previewed))
                    if (ZBUIButton* button = card->button.Get()) {
                        button->OnClick();
                        spells->spellBtnSelected = button;
                    }
            // Only the first record of that spell type is considered, whether or not it had pawns.
            break;
        }
    }
    // Must come last: the code above needs the old value, and storing the new one stops the block
    // from running again next tick.
    previewingSpell = spells->spellBeignCasted;
}

float ZBUISpellsCreation::CardsScreenTop() const {
    if (!gameObject()->activeInHierarchy()) return 0.0f;
    // The bar spans the screen; its cards are what covers the board.
    const engine::Transform* t = transform();
    const auto* barRect = gameObject()->GetComponent<engine::ui::RectTransform>();
    // The memo still matching means the bar and its cards have not changed, so the stored height
    // is returned without walking the children.
    if (barRect && cardsMemo_.Holds(*barRect)) return cardsTop_;
    cardRects_.clear();
    for (int i = 0; i < t->childCount(); ++i) {
        const engine::GameObject* card = t->GetChild(i)->gameObject();
        if (!card->activeInHierarchy()) continue;
        if (const auto* rect = card->GetComponent<engine::ui::RectTransform>()) cardRects_.push_back(rect);
    }
    float top = 0.0f;
    // Without a rect on the bar there is nothing to tie the memo to, so the cards are measured on
    // every call. Tops at 180 and 210 pixels give 210.
    if (!barRect) {
        for (const engine::ui::RectTransform* rect : cardRects_) top = std::max(top, rect->screenRect().yMax());
        return top;
    }
    if (!cardRects_.empty()) {
        const engine::ui::ChildRects cards(*barRect);
        for (const engine::ui::RectTransform* rect : cardRects_) top = std::max(top, cards.ScreenRect(*rect).yMax());
    }
    // Stored even when no card is shown, so the answer 0 is remembered as well. The memo and
    // cardsTop_ must be updated together.
    cardsMemo_.Take(*barRect, cardRects_);
    cardsTop_ = top;
    return top;
}

void ZBUISpellsCreation::CardUpkeep() {
    const ZBSpellManager* spells = Spells();
    const ZBPawnManager* pawns = Pawns();
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellButtons) {
        ZBUIButtonSpell* card = ref.Get();
        if (!card || !card->initialized) continue;
        // Hides a card that was switched off earlier, unless a pawn that reached its goal has
        // locked it in view.
        if (!card->active && !card->lockDesactiveCard) {
            card->gameObject()->SetActive(false);
            continue;
        }
        const ZBSpells* spell = card->mySpell;
        // The rest concerns only special-pawn spells already applied; before that, having no
        // living pawn says nothing about the card.
        if (!spell || spell->Type != SpellType::spawnSpecialPawn || !spells || !pawns ||
            !spells->CheckIfSpellWasApplied(spell))
            continue;
        const ZBPawnType kind = spell->PawnTypeOrBasic();
        for (int i = 0; i < pawns->numPawns; ++i) {
            if (!pawns->IsPawnInPlay(i)) continue;
            const ZBPawn* pawn = pawns->GetPawnAt(i);
            if (!pawn || pawn->pawnType != kind) continue;
            if (pawn->inFinalGoal) {
                if (engine::ui::Image* check = card->checkGoal.Get()) check->gameObject()->SetActive(true);
                card->lockDesactiveCard = true;
            }
            // One dead pawn is not enough: with two of a kind and one still alive, the card stays
            // active. When the last is gone the card is switched off here and hidden by the check
            // above on the next pass.
            if (pawn->lifeController->IsDead() && !pawns->atLeastOneSpecialPawnAlive(kind)) {
                card->SetBtnActive(false);
                break;
            }
        }
    }
}

void ZBUISpellsCreation::LateUpdate() {
    if (!ownerTicks_) {
        if (!initialized_) {
            ZBGameManager* gm = ZBGameManager::Instance();
            // The root must have finished its setup before the bar reads rules and spells from it;
            // until then this is tried again each frame.
            if (gm && gm->setup) Init(gm);
        }
        if (initialized_) {
            selfTicking_ = true;
            Tick(engine::Time::DeltaTime());
            selfTicking_ = false;
        }
    }
    // Runs whoever ticks the bar, and after the fallback Tick, so it sees the cards as this frame
    // left them.
    CardUpkeep();
}
