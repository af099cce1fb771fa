#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "core/ZBPawnType.h"
#include "core/BoonsType.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBEventContext.h"
#include "profile/ZBQuestTypes.h"

namespace engine {
class Transform;
class ValidationContext;
}  // namespace engine

// What a dialog line, a drag of the hand or a camera tween points at. Stored as numbers in
// the sequence and level data, so a value never changes. The hundreds group them by scene:
// below 50 a level's board and pawns, 50s the level's interface, 100 the main menu, 200s the
// world map, 300 the store, 350 the star road, 400s the collection, 500s the quest screen.
enum class EventTargetTypes : int32_t {
    Game_pawnsSpawner = 0,
    Game_WorldSpace = 1,
    Game_ShrineAltar = 2,
    Game_FirstSpecialUnit = 3,
    Game_GameplayButton = 4,
    Game_BuilderGap = 5,
    Game_IncrementalTrap = 6,
    Game_Goal = 7,
    Game_GapBlock = 8,
    Game_SelectedSpecialPawn = 9,
    Game_Ui_BtnOpenBoons = 50,
    Game_Ui_Spell = 51,
    Game_Ui_Boon = 52,
    Game_UI_EndGameBtn = 53,
    Menu_SubMenu = 100,
    Map_miniGameBtn = 201,
    Map_LastUnlockedLevel = 202,
    Map_FirstUnlockedChest = 203,
    Map_MainLevel_IndexOnIsland = 204,
    Map_Statue = 205,
    Map_Statue_SkipBtn = 206,
    Map_OpenQuestUiBtn = 207,
    Map_Chest_SkipBtn = 208,
    Map_Level_Play = 209,
    Map_Bonus_Island = 210,
    Map_Chest = 211,
    Map_Level = 212,
    Map_Normal_camera_position = 213,
    Map_barrier_skipBtn = 214,
    Shop_DailyChest = 300,
    Shop_CloseButton = 301,
    StarRoad_ClaimRewardBtn = 350,
    Collections_SpellBtn = 400,
    Collections_DetailsUpgradeBtn = 401,
    Collections_DetailsUiBackBtn = 402,
    QuestUI_ClaimQuestBtn = 500,
    QuestUi_ConfirmClaimBtn = 501,
    QuestUi_CloseBtn = 502,
};

// The enumerator's name ("Game_Goal"), or empty for a number that names no kind.
std::string_view EventTargetTypeName(EventTargetTypes type);

// A named thing of a live scene, by kind and a few identifiers; resolved when it is needed,
// never cached, since the thing may come and go with scenes and rounds. Defined with the
// events (src/events/ZBEventTargetInfo.cpp), which know every scene it can name.
struct ZBEventTargetInfo {
    EventTargetTypes targetType = EventTargetTypes::Game_pawnsSpawner;
    ZBPawnType pawnType = ZBPawnType::Invalid;
    // Without a custom id the registry is asked with -1, which it reads as "the first".
    bool useCustomId = false;
    int32_t idToFind = -1;
    engine::Ref<ZBSpells> targetSpell;
    BoonsType boonType = BoonsType::hint;
    // MainMenuSubMenuTypes by number (Map 0, Collection 1, Shop 2, StarRoad 3).
    int32_t subMenuType = 0;
    int32_t miniGameBtnIdx = 0;
    int32_t activeLevelIndex = 0;
    engine::Ref<ScriptableStatueData> targetStatue;
    engine::Ref<ZBChestInMapDefinition> targetChest;
    engine::Ref<ScriptableLevelData> targetLevel;
    engine::Ref<ScriptableMap3DBonusIsland> targetBonusIsland;
    bool useZoomTarget = false;
    bool useChestZoomTarget = false;
    int32_t rewardIndex = 0;
    engine::Ref<ZBUpgradeData> upgrade;
    QuestChallenge questType = QuestChallenge::LetXPawnsFallToTheWater;

    void Fields(engine::FieldVisitor& v);

    // The live object's transform in what `ctx` hands down, or null (after the kind's own
    // message, if it has one).
    static engine::Transform* GetTarget(const ZBEventTargetInfo& targetInfo, const ZBEventContext& ctx);
    // Board, pawn and world-map building kinds: an indicator on them lives in the 3D scene.
    bool IsWorldSpace() const { return IsWorldSpaceKind(targetType); }
    static bool IsWorldSpaceKind(EventTargetTypes type);

    // For the Validate of the asset holding the record: refuses a kind that names nothing
    // and a kind whose reference is missing, naming `field` ("targetInfo.targetSpell").
    void Validate(engine::ValidationContext& ctx, std::string_view field) const;
};
