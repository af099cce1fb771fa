/*
 * Turns an event target record into the live transform it points at, for the level, its HUD, the
 * main menu and the world map. GetTarget answers the level and HUD kinds itself and hands the rest
 * to MenuTarget, which in turn passes the map's kinds to MapTarget. Nothing found is cached here:
 * a call walks from the event context again, and null means the target can't be reached now. The
 * record's fields are listed for the serializer in Fields and checked by Validate, which relies on
 * the same name table as EventTargetTypeName.
 */
#include "profile/ZBEventTargetInfo.h"

#include <string>

#include "board/ZBTileGroup.h"
#include "core/ZBDebug.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Validation.h"
#include "engine/ui/Widgets.h"
#include "events/ZBEventTargetMapBuildings.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "profile/ZBEventContext.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "core/ZBEnumNames.h"
#include "events/ZBActionsProfile.h"
#include "menus/ZBQuestBars.h"
#include "menus/ZBQuestReward.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBUIPowerDetail.h"
#include "menus/ZBUiQuestController.h"
#include "menus/ZBUIStarRoad.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

namespace {

using T = EventTargetTypes;

struct KindName {
    T type;
    std::string_view name;
};

// A kind left out of this table still resolves in GetTarget, but Validate rejects any record that
// uses it, so a new kind needs its row here as well as its case in a switch.
constexpr KindName kKinds[] = {
    {T::Game_pawnsSpawner, "Game_pawnsSpawner"},
    {T::Game_WorldSpace, "Game_WorldSpace"},
    {T::Game_ShrineAltar, "Game_ShrineAltar"},
    {T::Game_FirstSpecialUnit, "Game_FirstSpecialUnit"},
    {T::Game_GameplayButton, "Game_GameplayButton"},
    {T::Game_BuilderGap, "Game_BuilderGap"},
    {T::Game_IncrementalTrap, "Game_IncrementalTrap"},
    {T::Game_Goal, "Game_Goal"},
    {T::Game_GapBlock, "Game_GapBlock"},
    {T::Game_SelectedSpecialPawn, "Game_SelectedSpecialPawn"},
    {T::Game_Ui_BtnOpenBoons, "Game_Ui_BtnOpenBoons"},
    {T::Game_Ui_Spell, "Game_Ui_Spell"},
    {T::Game_Ui_Boon, "Game_Ui_Boon"},
    {T::Game_UI_EndGameBtn, "Game_UI_EndGameBtn"},
    {T::Menu_SubMenu, "Menu_SubMenu"},
    {T::Map_miniGameBtn, "Map_miniGameBtn"},
    {T::Map_LastUnlockedLevel, "Map_LastUnlockedLevel"},
    {T::Map_FirstUnlockedChest, "Map_FirstUnlockedChest"},
    {T::Map_MainLevel_IndexOnIsland, "Map_MainLevel_IndexOnIsland"},
    {T::Map_Statue, "Map_Statue"},
    {T::Map_Statue_SkipBtn, "Map_Statue_SkipBtn"},
    {T::Map_OpenQuestUiBtn, "Map_OpenQuestUiBtn"},
    {T::Map_Chest_SkipBtn, "Map_Chest_SkipBtn"},
    {T::Map_Level_Play, "Map_Level_Play"},
    {T::Map_Bonus_Island, "Map_Bonus_Island"},
    {T::Map_Chest, "Map_Chest"},
    {T::Map_Level, "Map_Level"},
    {T::Map_Normal_camera_position, "Map_Normal_camera_position"},
    {T::Map_barrier_skipBtn, "Map_barrier_skipBtn"},
    {T::Shop_DailyChest, "Shop_DailyChest"},
    {T::Shop_CloseButton, "Shop_CloseButton"},
    {T::StarRoad_ClaimRewardBtn, "StarRoad_ClaimRewardBtn"},
    {T::Collections_SpellBtn, "Collections_SpellBtn"},
    {T::Collections_DetailsUpgradeBtn, "Collections_DetailsUpgradeBtn"},
    {T::Collections_DetailsUiBackBtn, "Collections_DetailsUiBackBtn"},
    {T::QuestUI_ClaimQuestBtn, "QuestUI_ClaimQuestBtn"},
    {T::QuestUi_ConfirmClaimBtn, "QuestUi_ConfirmClaimBtn"},
    {T::QuestUi_CloseBtn, "QuestUi_CloseBtn"},
};

// Built on the first call rather than at program start, so logging doesn't depend on the order in
// which files are initialised.
const ZBDebug& Channel() {
    static const ZBDebug channel = ZBDebug::New("ZBEventTargetInfo");
    return channel;
}

// Accepts null so that a lookup's result can be passed straight in. It guards the component only:
// when the component is a field, the object holding that field must be checked before the call.
template <class C>
engine::Transform* TransformOf(C* component) {
    return component ? component->transform() : nullptr;
}

// Unlike the other lookups this one can write to the scene, since it may move the level root. The
// position is compared first, so a root already at the origin is left untouched.
engine::Transform* WorldSpaceRoot(const ZBEventContext& ctx) {
    ZBGameManager* root = ctx.root.Get();
    if (!root) return nullptr;
    engine::Transform* t = root->transform();
    // Indicators placed "in the world" are laid out from the level root, so it must sit at the origin.
    if (t->position() != engine::Vector3::zero) t->SetPosition(engine::Vector3::zero);
    return t;
}

// Null both without a level and for a level without a HUD, so callers need a single check.
ZBUIGameplay* Hud(const ZBEventContext& ctx) { return ctx.level ? ctx.level->uiGameplay : nullptr; }

// Finds the card by spell or by pawn kind. An assigned targetSpell wins: the pawn kind is used
// only when no spell is assigned and pawnType isn't Invalid.
engine::Transform* SpellButton(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    ZBUIGameplay* hud = Hud(ctx);
    ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr;
    if (!bar) return nullptr;
    // A spell made available this frame must already have its card.
    bar->Refresh();
    // A special pawn's own card has no spell behind it: it is found by its pawn kind.
    if (!info.targetSpell.IsAssigned() && info.pawnType != ZBPawnType::Invalid)
        return TransformOf(bar->GetBtnByPawnType(info.pawnType));
    return TransformOf(bar->GetBtnBySpellType(info.targetSpell.Get()));
}

// A missing menu is logged because the script ran in the wrong scene, while an index outside the
// menu's list returns null without a message.
engine::Transform* SubMenuButton(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    const ZBUiMenuController* menu = ctx.menu.Get();
    if (!menu) {
        Channel().Error("Trying to show submenu, but we're not in Main Menu Scene");
        return nullptr;
    }
    // With five submenus, 0 to 4 pass, and both 5 and -1 give null. The sign is tested before the
    // cast because a negative number would turn into a huge size_t.
    if (info.subMenuType < 0 || static_cast<size_t>(info.subMenuType) >= menu->subMenus.size()) return nullptr;
    return TransformOf(menu->subMenus[static_cast<size_t>(info.subMenuType)].button.Get());
}

// rewardIndex is a position in the road's item list, not an id, so reordering the items changes
// which reward a record points at.
engine::Transform* StarRoadClaimButton(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    const ZBUiMenuController* menu = ctx.menu.Get();
    const ZBUIStarRoad* road = menu ? menu->starRoad.Get() : nullptr;
    if (!road || info.rewardIndex < 0 || static_cast<size_t>(info.rewardIndex) >= road->items.size()) return nullptr;
    // A slot inside the range can still be empty, and the button is a field of the item, so the
    // item needs its own check.
    const ZBUIStarRoadItem* item = road->items[static_cast<size_t>(info.rewardIndex)].Get();
    return item ? TransformOf(item->button.Get()) : nullptr;
}

// The cast gives null for a missing delegate as well as for one of another class, so callers test
// only the returned pointer.
ZBUICollectionMenu* CollectionMenu(const ZBEventContext& ctx) {
    const ZBUiMenuController* menu = ctx.menu.Get();
    return menu ? dynamic_cast<ZBUICollectionMenu*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection))
                : nullptr;
}

// Goes through CollectionMenu, so a missing menu, collection or detail panel all come back as the
// same null.
ZBUIPowerDetail* PowerDetail(const ZBEventContext& ctx) {
    const ZBUICollectionMenu* collection = CollectionMenu(ctx);
    return collection ? collection->powerDetail.Get() : nullptr;
}

ZBUiQuestController* QuestScreen(const ZBEventContext& ctx) {
    const ZBUiMenuController* menu = ctx.menu.Get();
    return menu ? menu->uiQuestController.Get() : nullptr;
}

// Without a quest screen this returns null quietly. The error is kept for a screen that is there
// but has no bar for the quest type.
engine::Transform* QuestClaimButton(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    const ZBUiQuestController* quests = QuestScreen(ctx);
    if (!quests) return nullptr;
    const ZBQuestBars* bar = quests->GetQuestBtnByQuestType(info.questType);
    if (!bar) {
        // A quest type with no name prints as "?", so the message can be built even from a bad
        // value in the data.
        const std::string name(ZBEnumToName(info.questType).value_or("?"));
        Channel().Error("Trying to get bar for quest " + name + " but player doesn't have that quest");
        return nullptr;
    }
    return TransformOf(bar->chestButton.Get());
}

// Takes the kinds GetTarget has no case for. These hang off ctx.menu or its hooks instead of the
// level, so each arm checks the links it follows, and a screen that isn't there gives null.
engine::Transform* MenuTarget(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    switch (info.targetType) {
        case T::Menu_SubMenu:
            return SubMenuButton(info, ctx);
        case T::Map_OpenQuestUiBtn: {
            const ZBUiMenuController* menu = ctx.menu.Get();
            return menu ? TransformOf(menu->zbUiQuesButton.Get()) : nullptr;
        }
        case T::Shop_DailyChest: {
            // Both the hook table and the hook inside it may be absent, so each is tested before
            // the call.
            const auto item = ctx.menuHooks ? ctx.menuHooks->storeTimedItem : nullptr;
            return item ? item(0) : nullptr;
        }
        case T::Shop_CloseButton:
            Channel().Error("Non implemented");
            return nullptr;
        case T::StarRoad_ClaimRewardBtn:
            return StarRoadClaimButton(info, ctx);
        // The button is looked up by the upgrade the record names, so it follows that upgrade
        // wherever the collection places it.
        case T::Collections_SpellBtn: {
            const ZBUICollectionMenu* collection = CollectionMenu(ctx);
            return collection ? TransformOf(collection->GetBtnForUpgrade(info.upgrade.Get())) : nullptr;
        }
        case T::Collections_DetailsUpgradeBtn: {
            // The button itself: the detail draws on the menu's one canvas, so no copy of it
            // on a top canvas is needed to point at it.
            const ZBUIPowerDetail* detail = PowerDetail(ctx);
            return detail ? TransformOf(detail->upgradeButton.Get()) : nullptr;
        }
        case T::Collections_DetailsUiBackBtn: {
            const ZBUIPowerDetail* detail = PowerDetail(ctx);
            return detail ? TransformOf(detail->backButton.Get()) : nullptr;
        }
        case T::QuestUI_ClaimQuestBtn:
            return QuestClaimButton(info, ctx);
        case T::QuestUi_ConfirmClaimBtn: {
            const ZBUiQuestController* quests = QuestScreen(ctx);
            const ZBQuestReward* reward = quests ? quests->zbQuestReward.Get() : nullptr;
            return reward ? TransformOf(reward->continueButton.Get()) : nullptr;
        }
        case T::QuestUi_CloseBtn: {
            const ZBUiQuestController* quests = QuestScreen(ctx);
            return quests ? TransformOf(quests->closeButton.Get()) : nullptr;
        }
        // Answered here despite its Map_ name: the play button belongs to the menu's level info
        // panel, so it can be found without the 3D map.
        case T::Map_Level_Play: {
            const ZBUiMenuController* menu = ctx.menu.Get();
            const ZBLevelInfoContainerMenu* panel = menu ? menu->levelInfoContainer.Get() : nullptr;
            return panel ? TransformOf(panel->playButton.Get()) : nullptr;
        }
        // Listed one by one, so a value that is no known kind falls to the default and never asks
        // the map. A new map kind must be added both here and in MapTarget's switch.
        case T::Map_miniGameBtn:
        case T::Map_LastUnlockedLevel:
        case T::Map_FirstUnlockedChest:
        case T::Map_MainLevel_IndexOnIsland:
        case T::Map_Statue:
        case T::Map_Statue_SkipBtn:
        case T::Map_Chest_SkipBtn:
        case T::Map_Bonus_Island:
        case T::Map_Chest:
        case T::Map_Level:
        case T::Map_Normal_camera_position:
        case T::Map_barrier_skipBtn:
            return MapTarget(info, ctx);
        default:
            return nullptr;
    }
}

}  // namespace

// An empty view means the value isn't in the table, which is how Validate recognises an unknown
// kind. The names are string literals, so a returned view stays valid for the whole run.
std::string_view EventTargetTypeName(EventTargetTypes type) {
    for (const KindName& kind : kKinds)
        if (kind.type == type) return kind.name;
    return {};
}

// The fields are visited whatever targetType is, so the layout doesn't vary by kind. A kind simply
// ignores the ones it doesn't use when it is resolved.
void ZBEventTargetInfo::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetType);
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, useCustomId);
    ZB_FIELD(v, idToFind);
    ZB_FIELD(v, targetSpell);
    ZB_FIELD(v, boonType);
    ZB_FIELD(v, subMenuType);
    ZB_FIELD(v, miniGameBtnIdx);
    ZB_FIELD(v, activeLevelIndex);
    ZB_FIELD(v, targetStatue);
    ZB_FIELD(v, targetChest);
    ZB_FIELD(v, targetLevel);
    ZB_FIELD(v, targetBonusIsland);
    ZB_FIELD(v, useZoomTarget);
    ZB_FIELD(v, useChestZoomTarget);
    ZB_FIELD(v, rewardIndex);
    ZB_FIELD(v, upgrade);
    ZB_FIELD(v, questType);
}

// Decided by the enum's numbers, with both ends included: 9 and 204 are world space, 10 and 200
// are not. Renumbering a kind, or adding one inside these ranges, changes the answer without
// touching this function.
bool ZBEventTargetInfo::IsWorldSpaceKind(EventTargetTypes type) {
    const auto value = static_cast<int32_t>(type);
    return (value >= 0 && value <= 9) || (value >= 201 && value <= 204);
}

engine::Transform* ZBEventTargetInfo::GetTarget(const ZBEventTargetInfo& targetInfo, const ZBEventContext& ctx) {
    // idToFind counts only when useCustomId is set. A record with idToFind 7 and the flag off
    // searches with -1.
    const int32_t id = targetInfo.useCustomId ? targetInfo.idToFind : -1;
    // The level kinds look in the level handed down; outside a level its lists are empty.
    if (!ctx.level && static_cast<int32_t>(targetInfo.targetType) < 100) return nullptr;
    // Can still be null here for kinds numbered 100 and up. The cases that use level unchecked
    // depend on the guard above, so their kinds must keep values below 100.
    ZBLevelContext* level = ctx.level;
    switch (targetInfo.targetType) {
        case T::Game_pawnsSpawner:
            return TransformOf(level->GetFirstSpawnerForTeam(0));
        case T::Game_WorldSpace:
            return WorldSpaceRoot(ctx);
        case T::Game_ShrineAltar:
            return TransformOf(level->GetSpecialUnitShrine(targetInfo.pawnType));
        // The pawn manager is checked on its own because a level can be there without one.
        case T::Game_FirstSpecialUnit: {
            ZBPawnManager* pawns = level->pawnManager;
            return pawns ? TransformOf(pawns->GetFirstActiveEspecialPawn(targetInfo.pawnType)) : nullptr;
        }
        case T::Game_GameplayButton: {
            ZBTarget* button = level->GetGameplayBtn(id);
            // The number shown is idToFind even when the first button was asked for.
            if (!button)
                Channel().Warn("ERROR!!: Looking for button with id : " + std::to_string(targetInfo.idToFind) +
                               "But no id was found");
            // Also reached after the warning, where the null button becomes a null transform.
            return TransformOf(button);
        }
        case T::Game_BuilderGap:
            return TransformOf(level->GetBuilderBlock(id));
        case T::Game_IncrementalTrap:
            return TransformOf(level->GetIncrementalTrap(id));
        case T::Game_Goal:
            return TransformOf(level->GetFinalGoal());
        case T::Game_GapBlock:
            return TransformOf(level->GetGapBlock(id));
        case T::Game_SelectedSpecialPawn: {
            const ZBPawnManager* pawns = level->pawnManager;
            return pawns ? TransformOf(pawns->GetFirstEspecialPawnSelected()) : nullptr;
        }
        case T::Game_Ui_Spell:
            return SpellButton(targetInfo, ctx);
        case T::Game_UI_EndGameBtn: {
            const ZBUIGameplay* hud = Hud(ctx);
            return hud ? TransformOf(hud->buttonEndGame.Get()) : nullptr;
        }
        // Both kinds need the boon selector, so they share its lookup and split afterwards: one
        // wants the button that opens the list, the other the button of one boon.
        case T::Game_Ui_BtnOpenBoons:
        case T::Game_Ui_Boon: {
            const ZBUIGameplay* hud = Hud(ctx);
            const ZBUIBoonSelection* boons = hud ? hud->BoonSelector.Get() : nullptr;
            if (!boons) return nullptr;
            if (targetInfo.targetType == T::Game_Ui_BtnOpenBoons) return TransformOf(boons->btnShowBoons.Get());
            return TransformOf(boons->GetBoonBtnFor(targetInfo.boonType));
        }
        // Also the way out for values that name no kind: MenuTarget's own default turns them into
        // null.
        default:
            return MenuTarget(targetInfo, ctx);
    }
}

// Reports records that can't resolve because the asset they should name is missing. It looks at
// the data alone, so a record that passes can still give null when its target isn't in the scene.
void ZBEventTargetInfo::Validate(engine::ValidationContext& ctx, std::string_view field) const {
    const std::string prefix(field);
    const std::string_view kind = EventTargetTypeName(targetType);
    if (kind.empty()) {
        // The number is printed because there is no name to show. Checking stops here, since the
        // messages below are built from the name.
        ctx.Reject(prefix + ".targetType",
                   std::to_string(static_cast<int32_t>(targetType)) + " names no event target kind");
        return;
    }
    // For a field called "target" of kind Map_Chest with no chest, this rejects
    // "target.targetChest" with "a Map_Chest target names no chest".
    auto require = [&](bool present, std::string_view member, std::string_view what) {
        if (!present)
            ctx.Reject(prefix + "." + std::string(member),
                       "a " + std::string(kind) + " target names no " + std::string(what));
    };
    switch (targetType) {
        case T::Game_Ui_Spell:
            // A pawn kind alone is enough, matching SpellButton, which finds a special pawn's card
            // without a spell. Changing one of the two rules means changing the other.
            require(targetSpell.IsAssigned() || pawnType != ZBPawnType::Invalid, "targetSpell", "spell");
            break;
        case T::Map_Statue:
            require(targetStatue.IsAssigned(), "targetStatue", "statue");
            break;
        case T::Map_Chest:
            require(targetChest.IsAssigned(), "targetChest", "chest");
            break;
        case T::Map_Level:
            require(targetLevel.IsAssigned(), "targetLevel", "level");
            break;
        case T::Map_Bonus_Island:
            require(targetBonusIsland.IsAssigned(), "targetBonusIsland", "bonus island");
            break;
        case T::Collections_SpellBtn:
            require(upgrade.IsAssigned(), "upgrade", "upgrade");
            break;
        // The remaining kinds pass unchecked. Those that use an index, such as Menu_SubMenu, have
        // it tested against the live list at lookup, as the list's size isn't known from the
        // record.
        default:
            break;
    }
}
