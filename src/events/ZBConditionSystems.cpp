// The system subjects of conditions: scene manager, level root, inputs and menu controller.
#include <string>

#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPushableTileObject.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "profile/ZBConditionsGroup.h"
#include "events/ZBDialogPlayer.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "core/ZBSceneManager.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUICardsController.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUICinematicPanel.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "events/ZBActionsProfile.h"
#include "menus/ZBQuestReward.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBUIPowerDetail.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIStarRoadItemOpener.h"
#include "menus/ZBUiPanel.h"
#include "menus/ZBUiQuestController.h"
#include "menus/ZBUiMenuController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTeamStats.h"
#include "player/ZBBoonsManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableLevelData.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

namespace {

// Compares squared lengths, so no square root is needed and a point exactly on the edge counts as
// inside. With range 2, an offset of (2, 0, 0) gives 4 <= 4 and holds, while (2, 1, 0) gives 5 and
// does not. Squaring also drops the sign of the range, so -2 acts like 2.
bool Within(const engine::Vector3& a, const engine::Vector3& b, float range) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z <= range * range;
}

}  // namespace

// Answers which screen the player is on, from the context's scene tests and from the live state of
// the menu, map and openers. It changes nothing. For most kinds a missing object simply means
// "no"; the star road kind is the exception.
bool ZBCondition::EvalSceneManager(const ZBEventContext& ctx) {
    using O = ZBConditionOptionsForSceneManager;
    switch (sceneManagerConditions) {
        case O::isOnGameScene: {
            if (!ctx.OnGameScene()) return false;
            // Without the level switch the scene alone decides, so this holds even while no level
            // root exists.
            if (!useEspecificLevelForSceneManager) return true;
            const ZBGameManager* game = ctx.root.Get();
            const ScriptableLevelData* current = game ? game->currentLevelData.Get() : nullptr;
            // Has to come before the comparison below: with no current level and an empty
            // especificLevelData, two null pointers would compare equal and the condition would
            // hold.
            if (!current) return false;
            if (especificLevelType == EspecificLevelTypes::levelData) return current == especificLevelData.Get();
            // The two ways of naming a level differ: the asset kind wants the very same object,
            // this one accepts whichever level carries the same idx.
            return current->idx == especificLevelActiveIndex;
        }
        case O::isOnMainMenu:
            return ctx.OnMainMenu();
        case O::isOnLevelSelector: {
            if (!ctx.OnMainMenu()) return false;
            const ZBUiMenuController* menu = ctx.menu.Get();
            // The selected sub menu is tested as well as the map, because the map controller's own
            // state does not say which sub menu is in front.
            if (!menu || menu->selectedMenuType != MainMenuSubMenuTypes::Map || !menu->world3DController) return false;
            const ZBMap3DController* map = menu->world3DController->map3DController.Get();
            // Both tests are needed: the map must have finished opening and its state must have
            // left Inactive.
            return map && map->isFullyOpen && map->state != Map3DStates::Inactive;
        }
        case O::isOnChestOpener: {
            const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
            return opener && opener->isShowingChest;
        }
        case O::IsLeavingChestOpener: {
            const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
            return opener && opener->isOnExitSecuence;
        }
        case O::IsOnCinematicUi:
            return ZBUICinematicPanel::instance && ZBUICinematicPanel::instance->isOpen;
        case O::IsOnCloudsMiniGame: {
            const ZBUiMenuController* menu = ctx.menu.Get();
            // The current mini game can be of another type; the cast then gives null, as it does
            // for no mini game, and the answer is false.
            const auto* game = menu ? dynamic_cast<const UIStormCloudsMinigame*>(menu->currMiniGame.Get()) : nullptr;
            const ZBUiPanel* panel = game ? game->zbUiPanel.Get() : nullptr;
            return panel && panel->isOpenAndVisible;
        }
        case O::isOnStarRoadItem: {
            // True once a reveal has been made and is not showing.
            const ZBUIStarRoadItemOpener* opener = ZBUIStarRoadItemOpener::GetInstance(false);
            // A missing container counts as "not showing", so an existing opener with no container
            // answers true. Only a container that is active in the hierarchy, or no opener at all,
            // makes this false.
            const engine::GameObject* screen = opener ? opener->itemsContainer.Get() : nullptr;
            return opener && !(screen && screen->activeInHierarchy());
        }
    }
    // Each case above returns, so this is reached only by a stored value that matches no option.
    return false;
}

// Serves two callers with one switch: inside a simulation step the values come from ctx.step, on
// the frame from the level root. The locals set up before the switch hide that difference from the
// cases. Highlighting is a side effect on the object that was found, and it never changes the
// returned answer.
bool ZBCondition::EvalGameManager(const ZBEventContext& ctx, bool highlight) {
    using O = ZBConditionOptionsForGameManager;
    // The scene matters only on the frame. Inside a step the step's own data is enough, so no
    // scene is asked for.
    if (!ctx.step && ctx.OnMainMenu()) {
        engine::Log::Write(engine::LogLevel::Warning, "Curr Scene: " + std::string(ctx.Scene()));
        engine::Log::Write(engine::LogLevel::Warning,
                           "Trying to check a gameManager condition while being on the "
                           "main menu scene, this is not allowed");
        return false;
    }
    // Inside the step, the step's own value; on the frame, the level root and its level.
    ZBGameManager* game = ctx.step ? nullptr : ctx.root.Get();
    // From here on, no step means game is set. The conditional expressions below and the reset
    // case rely on that when they read game without a check.
    if (!ctx.step && !game) return false;
    // A step run by hand, without a root, answers from its own fields.
    const ZBStepLevel* round = ctx.step ? ctx.step->level : game;
    ZBLevelContext* level = ctx.step ? ctx.step->world : ctx.level;
    ZBPawnManager* pawns = ctx.step ? ctx.step->pawns : game->pawnManager.Get();
    const std::vector<ZBTeamStats>* teams =
        ctx.step ? ctx.step->teams : (game->gameStats ? &game->gameStats->teamStats : nullptr);
    // Only the first team is counted. With no team list or an empty one the count kinds answer
    // false, even for a comparison such as "less than 5" that a count of zero would satisfy.
    const ZBTeamStats* team = teams && !teams->empty() ? &teams->front() : nullptr;
    const ZBGameState state = ctx.step ? ctx.step->RoundState() : game->gameState;
    // Without a round the cases read default facts, so they need no null check of their own.
    const ZBRoundFacts facts = round ? round->RoundFacts() : ZBRoundFacts{};
    // The measured value is on the left and value2 on the right, so "greater" means that the count
    // exceeds value2. Counts are turned into float first to match it.
    auto compare = [&](float x) { return ZBUtils::Compare(operation, x, value2); };
    // The frame-only kinds (ReadableInStep) are never asked in the step, so game is set for them.
    const ZBUIGameplay* hud =
        game && game->uiGame && game->uiGame->uiGameplay ? game->uiGame->uiGameplay.Get() : nullptr;
    switch (gameManagerConditions) {
        case O::IsRoundRunning:
            return state == ZBGameState::Running;
        case O::IsGameSettedUp:
            return facts.setUp;
        case O::RoundJustEnded:
            return state == ZBGameState::Ended;
        case O::EspecialUnitIsSelected: {
            // Only the first selected special pawn is looked at. If a second one of the wanted
            // type is selected too, it does not help.
            ZBPawn* pawn = pawns ? pawns->GetFirstEspecialPawnSelected() : nullptr;
            if (!pawn || pawn->pawnType != pawnType) return false;
            if (highlight) pawn->PuzzleHighlight();
            return true;
        }
        case O::GameIntroEnded:
            // This follows the current state and is not remembered: once the round moves on to
            // Ended, the answer is false again.
            return state == ZBGameState::Waiting || state == ZBGameState::Running;
        case O::isWaitingByStopInFrame:
            return facts.waitingByStop;
        case O::RoundWasReseted:
            return ctx.step ? ctx.step->roundWasReset : game->roundWasReseted;
        case O::areShowingSpells:
            return hud && hud->panelCards && hud->panelCards->isShowingSpells;
        case O::BoonsSelectionIsOpen: {
            ZBUIBoonSelection* panel = hud ? hud->BoonSelector.Get() : nullptr;
            if (!panel || !panel->isPanelActive) return false;
            if (highlight) panel->PuzzleHighlight();
            return true;
        }
        case O::SelectedBoon: {
            const ZBBoonsManager* boons = game ? game->boonManager.Get() : nullptr;
            if (!boons) return false;
            // A match at any place in the queue is enough; the boon need not be next, and
            // duplicates make no difference.
            for (const ZBBoonsQueue& queued : boons->boonInQueue)
                if (queued.boonType == boonType) return true;
            return false;
        }
        case O::UsedBoonOfType: {
            const ZBBoonsManager* boons = game ? game->boonManager.Get() : nullptr;
            // The last used type alone would keep matching long after the use, so justUsedBoon has
            // to be set as well.
            return boons && boons->justUsedBoon && boons->lastUsedBoonType == boonType;
        }
        case O::PawnOfTypeAlreadySpawned: {
            if (!level) return false;
            // Basic pawns are looked up by team, here team 0, and not by shrine. This returns
            // before the highlight code, so nothing is marked for them.
            if (pawnType == ZBPawnType::PawnBasic) return level->GetForTeamWasAlreadySpawned(0);
            const bool spawned = level->GetShrineAlreadySpawned(pawnType);
            // The shrine is fetched only to be marked. If none is found, the answer stays true.
            if (spawned && highlight)
                if (ZBSpecialUnitsShrine* shrine = level->GetSpecialUnitShrine(pawnType))
                    shrine->PuzzleHighlight();
            return spawned;
        }
        case O::PawnsInGoalCount:
            return team && compare(static_cast<float>(team->pawnsAtGoal));
        case O::PawnsAccumulatedCount:
            // A negative total is refused before the comparison; otherwise -1 would satisfy "less
            // than 5".
            return facts.pawnsAtGoalAllRounds >= 0 && compare(static_cast<float>(facts.pawnsAtGoalAllRounds));
        case O::PawnsOfSpecificTypeCount: {
            // A negative kind becomes a very large size_t, so the single size check below rejects
            // values off either end of the per-type list.
            const auto type = static_cast<size_t>(pawnType);
            return team && type < team->pawnsAtGoalPerType.size() &&
                   compare(static_cast<float>(team->pawnsAtGoalPerType[type]));
        }
        case O::PawnsDeadCount:
            return team && compare(static_cast<float>(team->deadPawns));
        case O::PawnsActiveCount:
            return team && compare(static_cast<float>(team->pawnsActive));
        case O::TrapControllerWasTriggered: {
            ZBTrapController* trap = level ? level->GetTrapById(targetId) : nullptr;
            if (!trap) return false;
            // Done on every evaluation and ahead of the flag test, so that the condition is
            // listening even when the answer this time is false.
            RegisterOnTrapIfNecesary(*trap);
            // Unlike most kinds here, the trap is marked before the answer is known, so a player
            // can be shown a trap that has not fired yet.
            if (highlight) trap->PuzzleHighlight();
            // Each event has its own flag, so a reset cannot answer for an activation. An event
            // type outside these three leaves the pointer null and the condition false.
            bool* flag = trapEventType == ZBTrapCallbackTypes::OnReset       ? &trapRestartedFlag
                         : trapEventType == ZBTrapCallbackTypes::OnProgress  ? &trapProgressFlag
                         : trapEventType == ZBTrapCallbackTypes::OnActivated ? &trapActivatedFlag
                                                                             : nullptr;
            if (!flag || !*flag) return false;
            // Reading a raised flag uses it up: the first evaluation returns true and the next
            // returns false until the trap raises it again. With dontResetFlags the answer stays
            // true. Evaluating the condition an extra time, for instance for a debug view, would
            // therefore swallow the event.
            if (!dontResetFlags) *flag = false;
            return true;
        }
        case O::IsOnCinematicCamMode:
            // Every camera state other than Normal counts as cinematic, so a newly added state
            // would count too.
            return game && game->gameCamera && game->gameCamera->cameraState != ZBCameraStates::Normal;
        case O::EfficiencyPath:
            return compare(facts.pathEfficiency);
        case O::CheckGapblockState: {
            // Builder blocks are searched first and gap blocks second. If both kinds use the same
            // id, the builder block is the one tested.
            ZBTileGroup* group = level ? level->GetBuilderBlock(targetId) : nullptr;
            if (!group && level) group = level->GetGapBlock(targetId);
            // A missing group is an error and answers false even when the condition asks for "not
            // solid", so a wrong id cannot pass for an open gap.
            if (!group) {
                engine::Log::Write(engine::LogLevel::Error,
                                   "GapBlock with target id " + std::to_string(targetId) + " is null/doesnt exist");
                return false;
            }
            // The wanted state may be either one: with conditionsBoolCheck false, a group that is
            // not solid passes and a solid one fails.
            if (group->GapBlockSolid() != conditionsBoolCheck) return false;
            if (highlight) group->PuzzleHighlight();
            return true;
        }
        case O::IsPawnAtPosition: {
            // Only the first active pawn of the type is measured. Another pawn of that type
            // standing on the spot is not noticed.
            ZBPawn* pawn = pawns ? pawns->GetFirstActiveEspecialPawn(pawnType) : nullptr;
            if (!pawn || !Within(pawn->physicPosition(), positionToCheck, detectionRange)) return false;
            if (highlight) pawn->PuzzleHighlight();
            return true;
        }
        case O::IsFenceFacingDir: {
            ZBTarget* fence = level ? level->GetRotatingFenceByID(targetId) : nullptr;
            if (!fence) return false;
            const engine::Vector3 d =
                fence->gameObject()->transform()->forward() - ZBTilesUtils::ToVector(fenceDirNeeded);
            // Rounding makes exact equality unreliable, so the squared length of the difference
            // only has to be tiny: under 1e-10, which is a difference below 0.00001. Two unit
            // directions a quarter turn apart give 2 and opposite ones give 4, so neighbouring
            // directions cannot be confused.
            return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
        }
        case O::JustCollectedPlanks: {
            ZBPlanksRefill* planks = level ? level->GetPlanksRefillByID(targetId) : nullptr;
            if (!planks) {
                engine::Log::Write(engine::LogLevel::Error,
                                   "Plank with id " + std::to_string(targetId) + " its null please check");
                return false;
            }
            // Comes before the flag is read, for the same reason as with the traps. When the
            // refill was not found, the function has already returned and a raised flag is left
            // untouched.
            RegisterOnPlankRefillIfNeceary(*planks);
            if (!pickedUpPlankFlag) return false;
            // The pickup is also reported once, unless dontResetFlags keeps it raised.
            if (!dontResetFlags) pickedUpPlankFlag = false;
            if (highlight) planks->PuzzleHighlight();
            return true;
        }
        case O::IsPushblockAtPosition: {
            ZBPushableTileObject* block = level ? level->GetPushblockByID(targetId) : nullptr;
            // Measured from the block's transform, whereas the pawn kind above uses the physics
            // position.
            if (!block || !Within(block->gameObject()->transform()->position(), positionToCheck, detectionRange))
                return false;
            if (highlight) block->PuzzleHighlight();
            return true;
        }
        case O::DoesLightningSockedOwnsClouds: {
            const ZBLightningCloudsOwner* socket = level ? level->GetLightningSockedById(targetId) : nullptr;
            return socket && socket->currClouds;
        }
        case O::DestructibleWasDestroyed: {
            const ZBDestructibleObject* destructible = level ? level->GetDestructible(targetId) : nullptr;
            const ZBTarget* target = destructible ? destructible->thisTarget.Get() : nullptr;
            // The answer needs the object, its target and a life controller that reports death. An
            // id that finds nothing answers false, so a missing destructible does not count as
            // destroyed.
            return target && target->lifeController && target->lifeController->IsDead();
        }
    }
    return false;
}

// Reads input results that other objects hold at this moment. Nothing is queued here, so a press
// is seen only if the condition is evaluated while its source still reports it.
bool ZBCondition::EvalInputs(const ZBEventContext& ctx) {
    using O = ZBConditionOptionsForInput;
    switch (inputConditions) {
        case O::ClickOnDialog: {
            const ZBDialogPlayer* player = ctx.dialog.Get();
            // The answer is the dialog player's own wasPressed. The condition's flag is cleared
            // whatever that answer is.
            const bool pressed = player && player->wasPressed;
            dialogWasPressedFlag = false;
            return pressed;
        }
        case O::Loadout_ClickOverEmptySpellSlot: {
            // Looks at whatever object the event system has selected now. No selection, or an
            // object without a spell button, answers false.
            const engine::GameObject* selected = engine::ui::EventSystem::currentSelectedGameObject();
            const ZBUIButtonSpell* slot = selected ? selected->GetComponent<ZBUIButtonSpell>() : nullptr;
            if (!slot) return false;
            // Logged for filled slots too, since the emptiness test comes afterwards.
            engine::Log::Info("Entered SpellBtn");
            return slot->isEmpty;
        }
        // Pressing and skipping share the search for the chest, and the inner test picks which of
        // its two marks to read. The chest is only read, so the answer stays true for as long as
        // the chest keeps its mark.
        case O::ClickOnChest:
        case O::clickChestSkip: {
            const ZBUiMenuController* menu = ctx.menu.Get();
            const ZBMap3DController* map =
                menu && menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
            const ZBMap3DChest* chest = map ? map->GetChestBtnInAllBiome(chestDataInput.Get()) : nullptr;
            if (!chest) return false;
            if (inputConditions == O::ClickOnChest) {
                if (!chest->pressed) return false;
                engine::Log::Info("Entered chestBtn");
            } else {
                if (!chest->skiped) return false;
                engine::Log::Info("skip skipChest");
            }
            return true;
        }
        case O::ClickReleaseOnDialog:
            // The count is tested first so that touch 0 is read only when a touch exists. Only
            // that first touch matters; lifting a second finger is ignored.
            return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
        case O::ClickOnNextButtonAAR: {
            const ZBGameManager* game = ctx.root.Get();
            const ZBUIGame* ui = game ? game->uiGame.Get() : nullptr;
            const ZBUIEndgame* report = ui ? ui->uiEndgame.Get() : nullptr;
            ZBUIButton* next = report ? report->buttGo.Get() : nullptr;
            return next && next->CheckIfClicked();
        }
        case O::MainMenu_ClickOverUpgradeStore:
            return false;
    }
    return false;
}

// Answers questions about the main menu and its map. Being on another scene is normal and quietly
// gives false; being on the menu without a controller is worth a warning.
bool ZBCondition::EvalMenuController(const ZBEventContext& ctx) {
    using O = ZBConditionOptionsForMenuController;
    if (!ctx.OnMainMenu()) return false;
    ZBUiMenuController* menu = ctx.menu.Get();
    if (!menu) {
        engine::Log::Write(engine::LogLevel::Warning,
                           "Trying to read a menu condition, but menu controller is not "
                           "ready or you are not on the menu scene");
        return false;
    }
    // May be null, so each case that uses it checks it. The cases that ask for the current biome
    // fetch their own pointer, because this one is const.
    const ZBMap3DController* map = menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
    switch (menuConditions) {
        case O::Menu_Collections_isDetailPageOpen: {
            const auto* collection =
                dynamic_cast<const ZBUICollectionMenu*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection));
            const ZBUIPowerDetail* detail = collection ? collection->powerDetail.Get() : nullptr;
            // The page must be visible and show the very asset named by the condition; an open
            // page for another power answers false.
            return detail && detail->gameObject()->activeInHierarchy() && detail->spellData.Get() == upgradeData.Get();
        }
        case O::Menu_IsInitialized:
            return menu->initialized;
        case O::Map_OpenFirstUnlockedChest: {
            ZBMap3DController* liveMap =
                menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
            const ZBMap3DBiome* biome = liveMap ? liveMap->GetCurrentBiome() : nullptr;
            const ZBMap3DChest* chest = biome ? biome->GetFirstUnlockedChest() : nullptr;
            const ZBPlayerProfile* profile = ctx.profile;
            // The answer comes from the player's saved progress and not from the chest on the map.
            // chestData is tested first because it is dereferenced as the key for the lookup.
            return chest && chest->chestData && profile &&
                   profile->GetChestInMapProgressCopy(*chest->chestData).claimed;
        }
        case O::Map_IsOnIslandActiveIndex: {
            ZBMap3DController* liveMap =
                menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
            // The biome is taken only from a fully open map. A biome that is set therefore also
            // proves that liveMap is, which is why the state can be read below without another
            // check.
            const ZBMap3DBiome* biome = liveMap && liveMap->isFullyOpen ? liveMap->GetCurrentBiome() : nullptr;
            return biome && biome->biomeIndexOnActiveList == islandActiveIndex &&
                   liveMap->state == Map3DStates::SelectingLevel;
        }
        case O::Map_IsFullyOpen:
            return map && map->isFullyOpen;
        case O::Map_IsNavigationLocked:
            return map && map->isBiomeNavigationLocked;
        case O::Map_buildingPanel_IsOpen: {
            const ZBUIBuildConfirmationPanel* build = menu->buildConfirmationPanel.Get();
            const ZBUiPanel* panel = build ? build->GetComponent<ZBUiPanel>() : nullptr;
            return panel && panel->isOpenAndVisible;
        }
        case O::Map_Quest_GeneralUiOpen: {
            const ZBUiQuestController* quests = menu->uiQuestController.Get();
            return quests && quests->active;
        }
        case O::Map_Quest_IsConfirmPanelOpen: {
            const ZBUiQuestController* quests = menu->uiQuestController.Get();
            const ZBQuestReward* reward = quests ? quests->zbQuestReward.Get() : nullptr;
            return reward && reward->gameObject()->activeInHierarchy();
        }
        case O::Map_IsOnSpecificLevel: {
            if (!map) return false;
            // The asset kind uses the idx stored in the asset, so an asset with idx 12 searches
            // for button 12, and an empty asset searches for -1. The other kind passes its index
            // on unchanged.
            const int32_t id = especificLevelType == EspecificLevelTypes::levelData
                                   ? (especificLevelData ? especificLevelData->idx : -1)
                                   : especificLevelActiveIndex;
            const ZBMap3DLevel* button = map->GetLevelButtonInAllBiomeById(id);
            return button && button->isSelected;
        }
        case O::IsAboutToGoToGameScene:
            return menu->world3DController && menu->world3DController->goToGameLevel;
        case O::IsSubMenuPanelOpen: {
            // If the sub menu has a panel, that panel alone decides; the rules below are for sub
            // menus without one.
            if (const ZBUiPanel* panel = menu->GetSubMenuPanel(subMenuType)) return panel->isOpenAndVisible;
            if (subMenuType == MainMenuSubMenuTypes::Map) {
                // A map without its own panel is open when no other sub menu covers it.
                for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i)
                    if (const ZBUiPanel* other = menu->GetSubMenuPanel(static_cast<MainMenuSubMenuTypes>(i));
                        other && other->isOpenAndVisible)
                        return false;
                // No other panel was found open. For example, an open Collection panel has already
                // returned false in the loop, while sub menus without a panel were passed over.
                return true;
            }
            engine::Log::Write(engine::LogLevel::Warning,
                               "You are comparing a sub menu panel, but selected sub menu doesn't have any "
                               "panel ui, returning true as default, but this should not happen");
            return true;
        }
        case O::Shop_ClaimedChest: {
            // Both the hook table and the hook itself may be absent; either way the shop kind
            // answers false.
            const auto claimed = ctx.menuHooks ? ctx.menuHooks->storeTimedItemJustClaimed : nullptr;
            return claimed && claimed(shop_ChestToCheckIfClaimed);
        }
        // Catches options without a case, so a newly added option shows up in the log and answers
        // false until it gets one.
        default:
            engine::Log::Write(engine::LogLevel::Warning,
                               "Unhandled case:" + std::string(ZBConditionOptionName(menuConditions)));
            return false;
    }
}
