#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ChildRects.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "core/ZBRoundState.h"
#include "level_ui/LevelUiFwd.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "menus/MenusFwd.h"
#include "core/ZBCommand.h"
#include "core/ZBPawnType.h"
#include "player/PlayerFwd.h"
#include "profile/ProfileFwd.h"

class ZBPawnManager;
class ZBUICardsController;

// The spell bar of the in-level HUD: one card per spell the player may use in the level and
// the button that selects the plain basic pawns. The HUD inits, restarts and ticks it; card
// clicks are polled in Tick and turned into Choose commands for the next step (or refused,
// lastRefusal says why); the cards follow the choices the step applied.
class ZBUISpellsCreation : public engine::Script {
    ZB_TYPE(ZBUISpellsCreation, engine::Script)
public:
    engine::Ref<ZBSpellManager> spellManager;  // the level root's when not set
    engine::Ref<ZBGameManager> gameManager;
    engine::Ref<ZBUIButtonSpell> spellButtonTemplate;
    std::vector<engine::Ref<ZBUIButtonSpell>> spellButtons;  // in bar order: card i shows usable spell i
    engine::Ref<ZBUIButton> selectPawnsBtn;
    engine::Ref<ZBUICardsController> cardsController;  // optional
    ZBGameState lastGameState = ZBGameState::GameIntro;
    bool overrideOpenPanelState = false;
    bool openPanelStateToForce = false;
    ZBSpells* previewingSpell = nullptr;
    std::vector<ZBSpells*> availableSpells;
    ZBTapRefusal lastRefusal{};  // why the last card click made no command (None: it made one)

    static constexpr float kSelectPawnsDelay = 4.0f;  // seconds from Init to the first basic-pawn selection

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    void Refresh();
    void Restart();
    void Tick(float deltaTime);
    void OnGameEnded();
    void OnSpawnSpell() { Refresh(); }
    void SetOverrideShowState(bool shouldOverride, bool overrideValue);
    void SetActiveAllSpellButtons(bool active);

    // The first card holding that spell (null: the first empty card), or null, logged.
    ZBUIButtonSpell* GetBtnBySpellType(const ZBSpells* spell) const;
    // The first card whose spell makes pawns of that kind, or null.
    ZBUIButtonSpell* GetBtnByPawnType(ZBPawnType pawnType) const;
    // Selected and active states from the spell manager's records.
    void RefreshSpellsBtnsState();
    void UpdateSpellCastPreview(ZBSpells* spell) { previewingSpell = spell; }
    // Brings back the cards of the live special pawns' kinds.
    void ShouldBeActiveSpellButtons();
    // After the frame's updates: hides cards no longer usable, and marks the special pawns
    // that reached their goal, whose cards then stay until the next Refresh.
    void CardUpkeep();
    // The top edge of the shown cards on the screen in pixels, 0 while the bar or every card is
    // hidden. The camera asks every frame; an unchanged bar is not measured again.
    float CardsScreenTop() const;

    // The usable spells: the owned ones, or those of the level's required spells that are owned.
    static std::vector<ZBSpells*> UsableSpells(const std::vector<const ZBSpells*>& owned,
                                               const ScriptableLevelData* level);
    // The same from the current profile's spells and the level's data; none without a profile.
    static std::vector<ZBSpells*> UsableSpells(const ZBGameManager* gm);

protected:
    // A bar no owner drives (no HUD ticks it yet) runs itself after the frame's updates.
    void LateUpdate() override;

private:
    ZBSpellManager* Spells() const;
    // The level root handed to Init.
    ZBGameManager* Root() const;
    ZBPawnManager* Pawns() const;
    bool DecideOpenPanel(ZBGameState state) const;
    void ApplyOpenPanel(bool open);
    void HandleCardClicks();
    void HandleSelectPawnsClick();
    void HandleCastPreview();
    // The cards' selected states from the spell manager's choice, once per applied choice.
    void FollowAppliedChoices();
    // Whether the spell manager has the card's pawns chosen.
    bool CardChosen(const ZBUIButtonSpell& card) const;
    // Queues the choice and counts the click as taken, so a written script keeps the
    // command and not the click.
    void QueueChoice(const ZBCommand& choice);

    engine::Routine SelectPawnsRoutine();

    engine::RoutineHandle selectPawnsRoutine_;
    bool selectPawnsRunning_ = false;
    // A card chosen before its pawn is out: it shows chosen at once, the choice goes to the
    // step as soon as the pawn is there to take it.
    std::optional<ZBCommand> waitingChoice_;
    bool initialized_ = false;
    bool ownerTicks_ = false;  // a HUD has ticked it: the fallback in LateUpdate stays off
    bool selfTicking_ = false;
    int choicesSeen_ = 0;
    mutable engine::ui::ChildRectsMemo cardsMemo_;
    mutable std::vector<const engine::ui::RectTransform*> cardRects_;
    mutable float cardsTop_ = 0.0f;
};
