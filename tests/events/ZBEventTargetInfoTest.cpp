/*
 * Builds event target descriptions by hand and checks what they resolve to, first inside a loaded
 * tutorial level and then with no level at all. In the level, the transform that GetTarget returns
 * is compared with the one reached through the level context, the HUD or the game manager, so both
 * routes must agree. A lookup that finds nothing must return null, and the log level of that miss
 * is checked as well. The last tests need no scene: they cover the world-space classification of
 * kinds and the errors Validate reports for incomplete targets.
 */
#include "profile/ZBEventTargetInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Validation.h"
#include "level/ZBGameManager.h"
#include "level/ZBWorldManager.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "support/LevelFixture.h"

namespace event_target_info_test {

using T = EventTargetTypes;

// Sets the kind alone and leaves the other fields at their defaults. Tests that need a boon, a
// pawn type or a button id set it on the returned copy.
ZBEventTargetInfo Target(T type) {
    ZBEventTargetInfo info;
    info.targetType = type;
    return info;
}

class EventTargetsInLevel : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gm = Load("scenes/Levels/Tutorial1");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use gm without
        // checking it again.
        ASSERT_NE(gm, nullptr);
        RunUntilSetUp(*gm);
    }
    ZBGameManager* gm = nullptr;
};

TEST_F(EventTargetsInLevel, BoardKindsResolveToTheLiveObjectsOfTheLevel) {
    // Both objects must exist before the comparisons, because the expected values are read through
    // these pointers.
    ASSERT_NE(ZBLevelContext::Current().GetFirstSpawnerForTeam(0), nullptr);
    ASSERT_NE(ZBLevelContext::Current().GetFinalGoal(), nullptr);
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(T::Game_pawnsSpawner), ZBEventContext::Current()),
              ZBLevelContext::Current().GetFirstSpawnerForTeam(0)->transform());
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(T::Game_Goal), ZBEventContext::Current()), ZBLevelContext::Current().GetFinalGoal()->transform());
    // Tutorial1 has none of these: each is a quiet miss.
    engine::LogCapture log;
    for (T kind : {T::Game_ShrineAltar, T::Game_BuilderGap, T::Game_IncrementalTrap, T::Game_GapBlock,
                   T::Game_SelectedSpecialPawn}) {
        // The description is rebuilt for each kind, so nothing carries over from the one before.
        ZBEventTargetInfo info = Target(kind);
        info.pawnType = ZBPawnType::PawnWarrior;
        EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), nullptr) << EventTargetTypeName(kind);
    }
    // A miss may still write to the log, but only at Info level; a single warning or error from
    // the five lookups fails here.
    for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
}

TEST_F(EventTargetsInLevel, TheBoonKindsFindTheHudsBoonPanelButtons) {
    const ZBUIBoonSelection* boons = ZBUIGameplay::Instance()->BoonSelector.Get();
    ASSERT_NE(boons, nullptr);
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(T::Game_Ui_BtnOpenBoons), ZBEventContext::Current()), boons->btnShowBoons->transform());
    ZBEventTargetInfo info = Target(T::Game_Ui_Boon);
    // The boon kind needs to know which boon is meant. The expected button comes from the same
    // panel's own search for thunderbolt.
    info.boonType = BoonsType::thunderbolt;
    const ZBUIButtonBoon* button = boons->GetBoonBtnFor(BoonsType::thunderbolt);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), button->transform());
}

TEST_F(EventTargetsInLevel, WorldSpaceMovesTheLevelRootToTheOriginOnce) {
    // The root is moved off the origin first, so that a zero position afterwards can only come
    // from the lookup. Resolving this kind is not a pure read: (3, 0, -2) becomes (0, 0, 0).
    gm->transform()->SetPosition({3.0f, 0.0f, -2.0f});
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(T::Game_WorldSpace), ZBEventContext::Current()), gm->transform());
    EXPECT_EQ(gm->transform()->position(), engine::Vector3::zero);
    // Asking again must give the same transform and leave it at the origin.
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(T::Game_WorldSpace), ZBEventContext::Current()), gm->transform());
    EXPECT_EQ(gm->transform()->position(), engine::Vector3::zero);
}

TEST_F(EventTargetsInLevel, AMissingGameplayButtonWarnsWithTheIdAsked) {
    struct Case {
        bool useCustomId;
        int id;
        std::string message;
    };
    // The message quotes idToFind in both modes: 3 with a custom id, -1 without one.
    for (const Case& c : {Case{true, 3, "ERROR!!: Looking for button with id : 3But no id was found"},
                          Case{false, -1, "ERROR!!: Looking for button with id : -1But no id was found"}}) {
        ZBEventTargetInfo info = Target(T::Game_GameplayButton);
        info.useCustomId = c.useCustomId;
        info.idToFind = c.id;
        // A fresh capture for each case makes the count of 1 belong to this lookup alone.
        engine::LogCapture log;
        EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.message), 1) << c.message;
    }
}

// This is a plain TEST, so no fixture loads a level or a menu. Game_Goal, which resolves inside
// Tutorial1, is expected to come back null here.
TEST(EventTargets, OutsideTheirScreensMenuKindsFindNothingAndSomeSaySo) {
    struct Case {
        T kind;
        const char* error;  // null: quiet
    };
    for (const Case& c : {Case{T::Menu_SubMenu, "Trying to show submenu, but we're not in Main Menu Scene"},
                          Case{T::Shop_CloseButton, "Non implemented"}, Case{T::Map_Statue_SkipBtn, nullptr},
                          Case{T::QuestUi_CloseBtn, nullptr}, Case{T::Game_UI_EndGameBtn, nullptr},
                          Case{T::Game_Ui_Spell, nullptr}, Case{T::Game_Goal, nullptr}}) {
        engine::LogCapture log;
        EXPECT_EQ(ZBEventTargetInfo::GetTarget(Target(c.kind), ZBEventContext::Current()), nullptr) << EventTargetTypeName(c.kind);
        // Cases with a message need exactly one such error; the quiet ones allow no error at all.
        // Entries at other levels are not checked.
        if (c.error)
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.error;
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << EventTargetTypeName(c.kind);
    }
}

TEST(EventTargets, WorldSpaceKindsAreTheBoardAndTheMapBuildings) {
    // The raw numbers are cast straight to the enum and probe the edges of the accepted ranges:
    // 201 to 204 pass while 200 and 205 do not, and 9 passes while 10 does not.
    for (int kind : {0, 1, 5, 9, 201, 202, 203, 204}) EXPECT_TRUE(ZBEventTargetInfo::IsWorldSpaceKind(T(kind))) << kind;
    for (int kind : {50, 53, 100, 205, 213, 300, 502, 10, 200})
        EXPECT_FALSE(ZBEventTargetInfo::IsWorldSpaceKind(T(kind))) << kind;
}

TEST(EventTargets, ATargetThatNamesNothingIsRefusedWithItsField) {
    struct Case {
        ZBEventTargetInfo info;
        std::string error;  // empty: accepted
    };
    // 57 matches no enumerator, so the error has to print the number instead of a kind name.
    ZBEventTargetInfo unknown = Target(T(57));
    // Game_Goal and Menu_SubMenu are accepted with just the kind set, whereas Game_Ui_Spell and
    // Map_Level are refused until their spell or level is named.
    std::vector<Case> cases = {
        {Target(T::Game_Goal), ""},
        {Target(T::Menu_SubMenu), ""},
        {unknown, "Events/Intro.asset.json: targetInfo.targetType: 57 names no event target kind"},
        {Target(T::Game_Ui_Spell),
         "Events/Intro.asset.json: targetInfo.targetSpell: a Game_Ui_Spell target names no spell"},
        {Target(T::Map_Level), "Events/Intro.asset.json: targetInfo.targetLevel: a Map_Level target names no level"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The path given here and the field name passed to Validate form the start of each
        // message, as in "Events/Intro.asset.json: targetInfo.targetLevel: ...".
        engine::ValidationContext ctx("Events/Intro.asset.json", "", errors, nullptr);
        c.info.Validate(ctx, "targetInfo");
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << EventTargetTypeName(c.info.targetType);
        } else {
            // Exactly one error is expected. The fatal check also keeps errors[0] from being read
            // on an empty list.
            ASSERT_EQ(errors.size(), 1u) << c.error;
            EXPECT_EQ(errors[0], c.error);
        }
    }
}

}  // namespace
