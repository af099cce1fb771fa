/*
 * Defines the quest enums with their fixed numbers and ties each member to its spelling as text.
 * The enums come first, then one constexpr name array per enum, then the ZBEnumNames
 * specialisations that expose those arrays as spans, so code written against ZBEnumNames can work
 * with any of the four. Everything is settled at compile time and no state is held. Adding a
 * member means touching its enum, its array and, when the range grows, the assert at the end.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/ZBEnumNames.h"

// Saved by member name in the profile document; the numbers are what the data assets hold.

enum class QuestGod : int32_t {
    Zeus = 0,
    Hades = 1,
};

// Every kind of quest challenge.
enum class QuestChallenge : int32_t {
    LetXPawnsFallToTheWater = 0,
    ExplodeXPawnsUsingABomber = 1,
    CrushXPawnsWithAPendulum = 2,
    CrushXPawnsOnARollingLog = 3,
    CrushXPawnsUnderACrate = 4,
    DestroyXShieldbearerShieldButItMustSurvive = 5,
    HitXPawnsWithACannonball = 6,
    // Shares number 6 with the member above, so the two compare equal and cannot both be case
    // labels in one switch. After conversion to a number nothing tells them apart: a 6 held in a
    // data asset stands for both. The number after them is 7, not 8, which is why 42 members span
    // only the values 0 to 40.
    HitAllYourPawnsWithASingleCannonball = 6,
    ThrowOneXPawnsAFromACliff = 7,
    GetXBombersToTheGoal = 8,
    CollectXCoins = 9,
    SaveXFollowers = 10,
    ReviveXFollowers = 11,
    BlockXCannonballs = 12,
    JumpOverXPits = 13,
    BuildXBridges = 14,
    BlockXWithShield = 15,
    BuildXPlanks = 16,
    Get3StarsAtXLevel = 17,
    GetPerfectAtXLevel = 18,
    GetXScore = 19,
    GetXStars = 20,
    GetXShards = 21,
    UpgradeXSpells = 22,
    UpgradeXStatues = 23,
    CollectXGemsFromMap = 24,
    UseXBoons = 25,
    GetXScoreOrHigherAtLevel = 26,
    GetXScoreOrHigher = 27,
    GetXPawnsToGoalWithXSpell = 28,
    // The spelling here, and in the next member, is the text put in the name table. Renaming a
    // member changes that text, and profiles saved under the old name would no longer match it.
    WinXLevelWihtoutYSpell = 29,
    WinXLevelWihtoutSpells = 30,
    GetPerfectInXLevelsInARow = 31,
    ClearXCloudsStormMinigame = 32,
    PlayXStormMinigames = 33,
    BuyXThundersStormMinigame = 34,
    OpenXChestsOnMap = 35,
    ExplodeXBombers = 36,
    CastXSpellYTimes = 37,
    DestroyXObjectsWithBrute = 38,
    Login = 39,
    CompleteTutorial = 40,
};

// A report of these kinds counts only when it reaches the goal by itself.
constexpr bool IsThresholdChallenge(QuestChallenge kind) {
    // Being on this list means reports do not add up. With a goal of 500, two reports of 300 leave
    // a GetXScoreOrHigher quest unmet, while one report of 500 meets it. GetXScore is a separate
    // kind and gives false here, as does any new kind until it is added to this test.
    return kind == QuestChallenge::GetXScoreOrHigherAtLevel || kind == QuestChallenge::GetXScoreOrHigher ||
           kind == QuestChallenge::GetPerfectInXLevelsInARow;
}

// The per-god kinds of the reward records below. No saved record holds them.
enum class ZeusChallenges : int32_t {
    // Numbered from 0 on its own, so a value must not be cast to QuestChallenge. CollectXCoins is
    // 1 here but 9 there, and a cast of 1 would give ExplodeXPawnsUsingABomber.
    GetXBombersToTheGoal = 0,
    CollectXCoins = 1,
    SaveXFollowers = 2,
    ReviveXFollowers = 3,
    BlockXCannonballs = 4,
    JumpOverXPits = 5,
    BuildXBridges = 6,
};

// These eight numbers do line up with 0 to 7 of QuestChallenge, but the names do not all agree: 1
// is ExplodeXPawnsUsingASingleBomber here and ExplodeXPawnsUsingABomber there. Matching the two
// enums by name would therefore miss that one.
enum class HadesChallenges : int32_t {
    LetXPawnsFallToTheWater = 0,
    ExplodeXPawnsUsingASingleBomber = 1,
    CrushXPawnsWithAPendulum = 2,
    CrushXPawnsOnARollingLog = 3,
    CrushXPawnsUnderACrate = 4,
    DestroyXShieldbearerShieldButItMustSurvive = 5,
    HitAllYourPawnsWithASingleCannonball = 6,
    ThrowOneXPawnsAFromACliff = 7,
};

// One record type per god keeps the kinds apart: a scoped enum does not convert implicitly, so a
// HadesChallenges value cannot be stored here by mistake. A default-made record names kind 0 with
// a reward of 0.
struct ZeusRewards {
    ZeusChallenges challenge = ZeusChallenges::GetXBombersToTheGoal;
    int32_t reward = 0;
};

struct HadesRewards {
    HadesChallenges challenge = HadesChallenges::LetXPawnsFallToTheWater;
    int32_t reward = 0;
};

// ---- Member names ---------------------------------------------------------------------------

#define ZB_QUEST_NAME(E, member) \
    ZBEnumName<E> { E::member, #member }

// The macro builds the value and the text from the same token, so a row cannot pair a member with
// another member's name. The array size is deduced from the rows, and a row of a different enum
// would not compile.
inline constexpr std::array kQuestGodNames{
    ZB_QUEST_NAME(QuestGod, Zeus),
    ZB_QUEST_NAME(QuestGod, Hades),
};

// Holds 42 rows for 41 distinct numbers, because both members numbered 6 are listed and both
// spellings can be read back. A front-to-back search by value meets HitXPawnsWithACannonball
// first, so the order of those two rows matters.
inline constexpr std::array kQuestChallengeNames{
    ZB_QUEST_NAME(QuestChallenge, LetXPawnsFallToTheWater),
    ZB_QUEST_NAME(QuestChallenge, ExplodeXPawnsUsingABomber),
    ZB_QUEST_NAME(QuestChallenge, CrushXPawnsWithAPendulum),
    ZB_QUEST_NAME(QuestChallenge, CrushXPawnsOnARollingLog),
    ZB_QUEST_NAME(QuestChallenge, CrushXPawnsUnderACrate),
    ZB_QUEST_NAME(QuestChallenge, DestroyXShieldbearerShieldButItMustSurvive),
    ZB_QUEST_NAME(QuestChallenge, HitXPawnsWithACannonball),
    ZB_QUEST_NAME(QuestChallenge, HitAllYourPawnsWithASingleCannonball),
    ZB_QUEST_NAME(QuestChallenge, ThrowOneXPawnsAFromACliff),
    ZB_QUEST_NAME(QuestChallenge, GetXBombersToTheGoal),
    ZB_QUEST_NAME(QuestChallenge, CollectXCoins),
    ZB_QUEST_NAME(QuestChallenge, SaveXFollowers),
    ZB_QUEST_NAME(QuestChallenge, ReviveXFollowers),
    ZB_QUEST_NAME(QuestChallenge, BlockXCannonballs),
    ZB_QUEST_NAME(QuestChallenge, JumpOverXPits),
    ZB_QUEST_NAME(QuestChallenge, BuildXBridges),
    ZB_QUEST_NAME(QuestChallenge, BlockXWithShield),
    ZB_QUEST_NAME(QuestChallenge, BuildXPlanks),
    ZB_QUEST_NAME(QuestChallenge, Get3StarsAtXLevel),
    ZB_QUEST_NAME(QuestChallenge, GetPerfectAtXLevel),
    ZB_QUEST_NAME(QuestChallenge, GetXScore),
    ZB_QUEST_NAME(QuestChallenge, GetXStars),
    ZB_QUEST_NAME(QuestChallenge, GetXShards),
    ZB_QUEST_NAME(QuestChallenge, UpgradeXSpells),
    ZB_QUEST_NAME(QuestChallenge, UpgradeXStatues),
    ZB_QUEST_NAME(QuestChallenge, CollectXGemsFromMap),
    ZB_QUEST_NAME(QuestChallenge, UseXBoons),
    ZB_QUEST_NAME(QuestChallenge, GetXScoreOrHigherAtLevel),
    ZB_QUEST_NAME(QuestChallenge, GetXScoreOrHigher),
    ZB_QUEST_NAME(QuestChallenge, GetXPawnsToGoalWithXSpell),
    ZB_QUEST_NAME(QuestChallenge, WinXLevelWihtoutYSpell),
    ZB_QUEST_NAME(QuestChallenge, WinXLevelWihtoutSpells),
    ZB_QUEST_NAME(QuestChallenge, GetPerfectInXLevelsInARow),
    ZB_QUEST_NAME(QuestChallenge, ClearXCloudsStormMinigame),
    ZB_QUEST_NAME(QuestChallenge, PlayXStormMinigames),
    ZB_QUEST_NAME(QuestChallenge, BuyXThundersStormMinigame),
    ZB_QUEST_NAME(QuestChallenge, OpenXChestsOnMap),
    ZB_QUEST_NAME(QuestChallenge, ExplodeXBombers),
    ZB_QUEST_NAME(QuestChallenge, CastXSpellYTimes),
    ZB_QUEST_NAME(QuestChallenge, DestroyXObjectsWithBrute),
    ZB_QUEST_NAME(QuestChallenge, Login),
    ZB_QUEST_NAME(QuestChallenge, CompleteTutorial),
};

inline constexpr std::array kZeusChallengesNames{
    ZB_QUEST_NAME(ZeusChallenges, GetXBombersToTheGoal), ZB_QUEST_NAME(ZeusChallenges, CollectXCoins),
    ZB_QUEST_NAME(ZeusChallenges, SaveXFollowers),       ZB_QUEST_NAME(ZeusChallenges, ReviveXFollowers),
    ZB_QUEST_NAME(ZeusChallenges, BlockXCannonballs),    ZB_QUEST_NAME(ZeusChallenges, JumpOverXPits),
    ZB_QUEST_NAME(ZeusChallenges, BuildXBridges),
};

inline constexpr std::array kHadesChallengesNames{
    ZB_QUEST_NAME(HadesChallenges, LetXPawnsFallToTheWater),
    ZB_QUEST_NAME(HadesChallenges, ExplodeXPawnsUsingASingleBomber),
    ZB_QUEST_NAME(HadesChallenges, CrushXPawnsWithAPendulum),
    ZB_QUEST_NAME(HadesChallenges, CrushXPawnsOnARollingLog),
    ZB_QUEST_NAME(HadesChallenges, CrushXPawnsUnderACrate),
    ZB_QUEST_NAME(HadesChallenges, DestroyXShieldbearerShieldButItMustSurvive),
    ZB_QUEST_NAME(HadesChallenges, HitAllYourPawnsWithASingleCannonball),
    ZB_QUEST_NAME(HadesChallenges, ThrowOneXPawnsAFromACliff),
};

#undef ZB_QUEST_NAME

// Each specialisation must be declared before anything instantiates ZBEnumNames for the same enum,
// which is why they stand ahead of the asserts. The span only points at its array, whose static
// lifetime keeps the view valid.
template <>
struct ZBEnumNames<QuestGod> {
    static constexpr std::span<const ZBEnumName<QuestGod>> table{kQuestGodNames};
};
template <>
struct ZBEnumNames<QuestChallenge> {
    static constexpr std::span<const ZBEnumName<QuestChallenge>> table{kQuestChallengeNames};
};
template <>
struct ZBEnumNames<ZeusChallenges> {
    static constexpr std::span<const ZBEnumName<ZeusChallenges>> table{kZeusChallengesNames};
};
template <>
struct ZBEnumNames<HadesChallenges> {
    static constexpr std::span<const ZBEnumName<HadesChallenges>> table{kHadesChallengesNames};
};

// The bounds are the lowest and highest number of each enum, and a false result stops the build. A
// new QuestChallenge numbered 41 needs the 40 below raised as well as a row in its name array.
static_assert(ZBEnumNamesCover<QuestGod>(0, 1));
static_assert(ZBEnumNamesCover<QuestChallenge>(0, 40));
static_assert(ZBEnumNamesCover<ZeusChallenges>(0, 6));
static_assert(ZBEnumNamesCover<HadesChallenges>(0, 7));
