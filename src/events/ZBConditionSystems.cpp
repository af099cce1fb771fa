// The system subjects of conditions: scene manager, level root, inputs and menu controller.
#include <string>

#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPushableTileObject.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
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

bool OnMainMenu() { return ZBAppContext::Current().currSceneId == ZBSceneManager::SCENE_ID_MAINMENU; }

bool Within(const engine::Vector3& a, const engine::Vector3& b, float range) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z <= range * range;
}

}  // namespace

bool ZBCondition::EvalSceneManager() {
    using O = ZBConditionOptionsForSceneManager;
    switch (sceneManagerConditions) {
        case O::isOnGameScene: {
            if (!ZBSceneManager::IsOnGameScene()) return false;
            if (!useEspecificLevelForSceneManager) return true;
            const ZBGameManager* game = ZBGameManager::Instance();
            const ScriptableLevelData* current = game ? game->currentLevelData.Get() : nullptr;
            if (!current) return false;
            if (especificLevelType == EspecificLevelTypes::levelData) return current == especificLevelData.Get();
            return current->idx == especificLevelActiveIndex;
        }
        case O::isOnMainMenu:
            return OnMainMenu();
        case O::isOnLevelSelector: {
            if (!OnMainMenu()) return false;
            const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
            if (!menu || menu->selectedMenuType != MainMenuSubMenuTypes::Map || !menu->world3DController) return false;
            const ZBMap3DController* map = menu->world3DController->map3DController.Get();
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
            const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
            const auto* game = menu ? dynamic_cast<const UIStormCloudsMinigame*>(menu->currMiniGame.Get()) : nullptr;
            const ZBUiPanel* panel = game ? game->zbUiPanel.Get() : nullptr;
            return panel && panel->isOpenAndVisible;
        }
        case O::isOnStarRoadItem: {
            // True once a reveal has been made and is not showing.
            const ZBUIStarRoadItemOpener* opener = ZBUIStarRoadItemOpener::GetInstance(false);
            const engine::GameObject* screen = opener ? opener->itemsContainer.Get() : nullptr;
            return opener && !(screen && screen->activeInHierarchy());
        }
    }
    return false;
}

bool ZBCondition::EvalGameManager(bool highlight) {
    using O = ZBConditionOptionsForGameManager;
    if (OnMainMenu()) {
        engine::Log::Write(engine::LogLevel::Warning, "Curr Scene: " + ZBAppContext::Current().currSceneId);
        engine::Log::Write(engine::LogLevel::Warning,
                           "Trying to check a gameManager condition while being on the "
                           "main menu scene, this is not allowed");
        return false;
    }
    ZBGameManager* game = ZBGameManager::Instance();
    if (!game) return false;
    const ZBTeamStats* team =
        game->gameStats && !game->gameStats->teamStats.empty() ? &game->gameStats->teamStats.front() : nullptr;
    auto compare = [&](float x) { return ZBUtils::Compare(operation, x, value2); };
    const ZBUIGameplay* hud = game->uiGame && game->uiGame->uiGameplay ? game->uiGame->uiGameplay.Get() : nullptr;
    switch (gameManagerConditions) {
        case O::IsRoundRunning:
            return game->gameState == ZBGameState::Running;
        case O::IsGameSettedUp:
            return game->setup && game->startRoundInitDone;
        case O::RoundJustEnded:
            return game->gameState == ZBGameState::Ended;
        case O::EspecialUnitIsSelected: {
            ZBPawn* pawn = game->pawnManager ? game->pawnManager->GetFirstEspecialPawnSelected() : nullptr;
            if (!pawn || pawn->pawnType != pawnType) return false;
            if (highlight) pawn->PuzzleHighlight();
            return true;
        }
        case O::GameIntroEnded:
            return game->gameState == ZBGameState::Waiting || game->gameState == ZBGameState::Running;
        case O::isWaitingByStopInFrame:
            return game->waitingByStop;
        case O::RoundWasReseted:
            return game->roundWasReseted;
        case O::areShowingSpells:
            return hud && hud->panelCards && hud->panelCards->isShowingSpells;
        case O::BoonsSelectionIsOpen: {
            ZBUIBoonSelection* panel = hud ? hud->BoonSelector.Get() : nullptr;
            if (!panel || !panel->isPanelActive) return false;
            if (highlight) panel->PuzzleHighlight();
            return true;
        }
        case O::SelectedBoon: {
            const ZBBoonsManager* boons = game->boonManager.Get();
            if (!boons) return false;
            for (const ZBBoonsQueue& queued : boons->boonInQueue)
                if (queued.boonType == boonType) return true;
            return false;
        }
        case O::UsedBoonOfType: {
            const ZBBoonsManager* boons = game->boonManager.Get();
            return boons && boons->justUsedBoon && boons->lastUsedBoonType == boonType;
        }
        case O::PawnOfTypeAlreadySpawned: {
            if (pawnType == ZBPawnType::PawnBasic) return ZBWorldManager::Level().GetForTeamWasAlreadySpawned(0);
            const bool spawned = ZBWorldManager::Level().GetShrineAlreadySpawned(pawnType);
            if (spawned && highlight)
                if (ZBSpecialUnitsShrine* shrine = ZBWorldManager::Level().GetSpecialUnitShrine(pawnType))
                    shrine->PuzzleHighlight();
            return spawned;
        }
        case O::PawnsInGoalCount:
            return team && compare(static_cast<float>(team->pawnsAtGoal));
        case O::PawnsAccumulatedCount:
            return game->gameStats && compare(static_cast<float>(game->gameStats->cumulativePawnsAtGoal));
        case O::PawnsOfSpecificTypeCount: {
            const auto type = static_cast<size_t>(pawnType);
            return team && type < team->pawnsAtGoalPerType.size() &&
                   compare(static_cast<float>(team->pawnsAtGoalPerType[type]));
        }
        case O::PawnsDeadCount:
            return team && compare(static_cast<float>(team->deadPawns));
        case O::PawnsActiveCount:
            return team && compare(static_cast<float>(team->pawnsActive));
        case O::TrapControllerWasTriggered: {
            ZBTrapController* trap = ZBWorldManager::Level().GetTrapById(targetId);
            if (!trap) return false;
            RegisterOnTrapIfNecesary(*trap);
            if (highlight) trap->PuzzleHighlight();
            bool* flag = trapEventType == ZBTrapCallbackTypes::OnReset       ? &trapRestartedFlag
                         : trapEventType == ZBTrapCallbackTypes::OnProgress  ? &trapProgressFlag
                         : trapEventType == ZBTrapCallbackTypes::OnActivated ? &trapActivatedFlag
                                                                             : nullptr;
            if (!flag || !*flag) return false;
            if (!dontResetFlags) *flag = false;
            return true;
        }
        case O::IsOnCinematicCamMode:
            return game->gameCamera && game->gameCamera->cameraState != ZBCameraStates::Normal;
        case O::EfficiencyPath:
            return compare(game->efficiencyPaths);
        case O::CheckGapblockState: {
            ZBTileGroup* group = ZBWorldManager::Level().GetBuilderBlock(targetId);
            if (!group) group = ZBWorldManager::Level().GetGapBlock(targetId);
            if (!group) {
                engine::Log::Write(engine::LogLevel::Error,
                                   "GapBlock with target id " + std::to_string(targetId) + " is null/doesnt exist");
                return false;
            }
            if (group->GapBlockSolid() != conditionsBoolCheck) return false;
            if (highlight) group->PuzzleHighlight();
            return true;
        }
        case O::IsPawnAtPosition: {
            ZBPawn* pawn = game->pawnManager ? game->pawnManager->GetFirstActiveEspecialPawn(pawnType) : nullptr;
            if (!pawn || !Within(pawn->physicPosition(), positionToCheck, detectionRange)) return false;
            if (highlight) pawn->PuzzleHighlight();
            return true;
        }
        case O::IsFenceFacingDir: {
            ZBTarget* fence = ZBWorldManager::Level().GetRotatingFenceByID(targetId);
            if (!fence) return false;
            const engine::Vector3 d =
                fence->gameObject()->transform()->forward() - ZBTilesUtils::ToVector(fenceDirNeeded);
            return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
        }
        case O::JustCollectedPlanks: {
            ZBPlanksRefill* planks = ZBWorldManager::Level().GetPlanksRefillByID(targetId);
            if (!planks) {
                engine::Log::Write(engine::LogLevel::Error,
                                   "Plank with id " + std::to_string(targetId) + " its null please check");
                return false;
            }
            RegisterOnPlankRefillIfNeceary(*planks);
            if (!pickedUpPlankFlag) return false;
            if (!dontResetFlags) pickedUpPlankFlag = false;
            if (highlight) planks->PuzzleHighlight();
            return true;
        }
        case O::IsPushblockAtPosition: {
            ZBPushableTileObject* block = ZBWorldManager::Level().GetPushblockByID(targetId);
            if (!block || !Within(block->gameObject()->transform()->position(), positionToCheck, detectionRange))
                return false;
            if (highlight) block->PuzzleHighlight();
            return true;
        }
        case O::DoesLightningSockedOwnsClouds: {
            const ZBLightningCloudsOwner* socket = ZBWorldManager::Level().GetLightningSockedById(targetId);
            return socket && socket->currClouds;
        }
        case O::DestructibleWasDestroyed: {
            const ZBDestructibleObject* destructible = ZBWorldManager::Level().GetDestructible(targetId);
            const ZBTarget* target = destructible ? destructible->thisTarget.Get() : nullptr;
            return target && target->lifeController && target->lifeController->IsDead();
        }
    }
    return false;
}

bool ZBCondition::EvalInputs() {
    using O = ZBConditionOptionsForInput;
    switch (inputConditions) {
        case O::ClickOnDialog: {
            const ZBDialogPlayer* player = ZBDialogPlayer::Instance();
            const bool pressed = player && player->wasPressed;
            dialogWasPressedFlag = false;
            return pressed;
        }
        case O::Loadout_ClickOverEmptySpellSlot: {
            const engine::GameObject* selected = engine::ui::EventSystem::currentSelectedGameObject();
            const ZBUIButtonSpell* slot = selected ? selected->GetComponent<ZBUIButtonSpell>() : nullptr;
            if (!slot) return false;
            engine::Log::Info("Entered SpellBtn");
            return slot->isEmpty;
        }
        case O::ClickOnChest:
        case O::clickChestSkip: {
            const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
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
            return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
        case O::ClickOnNextButtonAAR: {
            const ZBGameManager* game = ZBGameManager::Instance();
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

bool ZBCondition::EvalMenuController() {
    using O = ZBConditionOptionsForMenuController;
    if (!OnMainMenu()) return false;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    if (!menu) {
        engine::Log::Write(engine::LogLevel::Warning,
                           "Trying to read a menu condition, but menu controller is not "
                           "ready or you are not on the menu scene");
        return false;
    }
    const ZBMap3DController* map = menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
    switch (menuConditions) {
        case O::Menu_Collections_isDetailPageOpen: {
            const auto* collection =
                dynamic_cast<const ZBUICollectionMenu*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection));
            const ZBUIPowerDetail* detail = collection ? collection->powerDetail.Get() : nullptr;
            return detail && detail->gameObject()->activeInHierarchy() && detail->spellData.Get() == upgradeData.Get();
        }
        case O::Menu_IsInitialized:
            return menu->initialized;
        case O::Map_OpenFirstUnlockedChest: {
            ZBMap3DController* liveMap =
                menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
            const ZBMap3DBiome* biome = liveMap ? liveMap->GetCurrentBiome() : nullptr;
            const ZBMap3DChest* chest = biome ? biome->GetFirstUnlockedChest() : nullptr;
            const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            return chest && chest->chestData && profile &&
                   profile->GetChestInMapProgressCopy(*chest->chestData).claimed;
        }
        case O::Map_IsOnIslandActiveIndex: {
            ZBMap3DController* liveMap =
                menu->world3DController ? menu->world3DController->map3DController.Get() : nullptr;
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
            const int32_t id = especificLevelType == EspecificLevelTypes::levelData
                                   ? (especificLevelData ? especificLevelData->idx : -1)
                                   : especificLevelActiveIndex;
            const ZBMap3DLevel* button = map->GetLevelButtonInAllBiomeById(id);
            return button && button->isSelected;
        }
        case O::IsAboutToGoToGameScene:
            return menu->world3DController && menu->world3DController->goToGameLevel;
        case O::IsSubMenuPanelOpen: {
            if (const ZBUiPanel* panel = menu->GetSubMenuPanel(subMenuType)) return panel->isOpenAndVisible;
            if (subMenuType == MainMenuSubMenuTypes::Map) {
                // A map without its own panel is open when no other sub menu covers it.
                for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i)
                    if (const ZBUiPanel* other = menu->GetSubMenuPanel(static_cast<MainMenuSubMenuTypes>(i));
                        other && other->isOpenAndVisible)
                        return false;
                return true;
            }
            engine::Log::Write(engine::LogLevel::Warning,
                               "You are comparing a sub menu panel, but selected sub menu doesn't have any "
                               "panel ui, returning true as default, but this should not happen");
            return true;
        }
        case O::Shop_ClaimedChest: {
            const auto claimed = ZBMenuStepHooks::Get().storeTimedItemJustClaimed;
            return claimed && claimed(shop_ChestToCheckIfClaimed);
        }
        default:
            engine::Log::Write(engine::LogLevel::Warning,
                               "Unhandled case:" + std::string(ZBConditionOptionName(menuConditions)));
            return false;
    }
}
