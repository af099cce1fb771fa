// The developer hub made from its template, driven by clicks on its buttons: snapshots saved and
// loaded round-trip the profile, nothing writes over the player's saved game without a yes, and
// the level list opens the chosen level.
#include "menus/debug/ZBUIDebugMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "level/ZBGameManager.h"
#include "menus/ZBUIButton.h"
#include "menus/debug/ZBUIDebugStates.h"
#include "player/ZBPlayerManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace {

// Builds on the accounts fixture, which supplies the login, the stored values and the application.
// Tests act through Click and then read the hub's panels, the profile or the stored text.
class DebugMenuTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        ZBAnalytics::DisableForTests();
    }
    static void Frame() { engine::Application::RunFrame(kFrame); }
    // OnClick is called directly, with no pointer involved, so the active check stands in for the
    // player being able to see the button. The frame afterwards lets the click take effect before
    // the test looks.
    static void Click(const engine::Ref<ZBUIButton>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name;
        button->OnClick();
        Frame();
    }
    ZBUIDebugMenu* Open() {
        // EXPECT is used because ASSERT can't return from a function that has a value. Callers
        // assert on the returned pointer instead.
        ZBUIDebugMenu* hub = ZBUIDebugMenu::ActivateMenu(ZBAppContext::Current());
        EXPECT_NE(hub, nullptr);
        if (hub) Frame();
        return hub;
    }
    // The result points into the accounts' own list, so a test that wants to compare across a
    // later save copies the text out first.
    static const ZBPlayerProgressSnapshot* Snapshot(const ZBGameAccountsManager& accounts, const std::string& name) {
        if (!accounts.snapshots().snapshots) return nullptr;
        for (const ZBPlayerProgressSnapshot& s : *accounts.snapshots().snapshots)
            if (s.name == name) return &s;
        return nullptr;
    }
    // Hidden rows are skipped, so an entry that exists but isn't showing gives null, as a missing
    // one does.
    static ZBUIDebugLoadEntry* EntryTitled(std::vector<engine::Ref<ZBUIDebugLoadEntry>>& entries, const std::string& title) {
        for (engine::Ref<ZBUIDebugLoadEntry>& e : entries)
            if (e && e->gameObject()->activeSelf() && e->title() == title) return e.Get();
        return nullptr;
    }
};

// A list longer than the panel shows nine rows; the wheel moves the window a row a notch, within
// the list, and the rows in it take the panel's places from the top.
TEST(DebugLists, TheWheelScrollsALongListWithinItsEnds) {
    engine::SceneManager::Reset();
    std::vector<engine::Ref<ZBUIDebugLoadEntry>> entries;
    for (int i = 0; i < 15; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i));
        row->AddComponent<engine::ui::RectTransform>();
        entries.emplace_back(row->AddComponent<ZBUIDebugLoadEntry>());
    }
    const auto shown = [&entries] {
        std::string rows;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->gameObject()->activeSelf()) rows += std::to_string(i) + " ";
        return rows;
    };
    // Carried from turn to turn, and each turn starts where the last one ended. With 15 rows and
    // nine showing, the largest first row is 6: from 2, ten notches down would give 12 and stop at
    // 6, three up give 3, and twenty up stop at 0.
    int first = 0;
    struct Turn {
        float notches;
        int first;
        const char* rows;
    };
    for (const Turn& t : {Turn{0, 0, "0 1 2 3 4 5 6 7 8 "}, Turn{-2, 2, "2 3 4 5 6 7 8 9 10 "},
                          Turn{-10, 6, "6 7 8 9 10 11 12 13 14 "}, Turn{3, 3, "3 4 5 6 7 8 9 10 11 "},
                          Turn{20, 0, "0 1 2 3 4 5 6 7 8 "}}) {
        SCOPED_TRACE(t.notches);
        // Clears the notches of the turn before, which would otherwise still be there when this
        // turn scrolls.
        engine::Input::Reset();
        if (t.notches != 0) engine::Input::Scroll(t.notches);
        ZBUIDebugScrollEntries(entries, entries.size(), 130.0f, first);
        EXPECT_EQ(first, t.first);
        EXPECT_EQ(shown(), t.rows);
        // Whichever row is first in the window sits at the top: row 6 takes the same place that
        // row 0 had.
        EXPECT_FLOAT_EQ(entries[static_cast<size_t>(first)]->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y,
                        0.0f);
    }
    engine::Input::Reset();
    engine::SceneManager::Reset();
}

TEST(DebugSaveState, TheNameStartsAsTheDeviceAndTheLocalSortableTime) {
    // 08:15:30 UTC is 09:15:30 an hour east: the local time is written, with the Z all the same.
    const ZBDateTimeOffset now{1698912930000, 60};
    EXPECT_EQ(ZBUIDebugSaveState::DefaultName("Pixel 4", now), "Pixel 4 2023-11-02 09:15:30Z");
}

TEST_F(DebugMenuTest, ASavedStateLoadsBackAndNeitherReplacingNorLoadingWritesWithoutAYes) {
    Begin();
    ASSERT_TRUE(LogIn());
    // The level serves as a marker: 2 goes into the snapshot and 5 is set later, so the number
    // tells which state the profile holds.
    ZBPlayerProfile::Get()->currentAccountLevel = 2;
    ZBUIDebugMenu* hub = Open();
    ASSERT_NE(hub, nullptr);
    ZBUIDebugSaveState* save = hub->panelSaveState.Get();
    ZBUIDebugLoadState* load = hub->panelLoadState.Get();
    ZBUIDebugConfirm* confirm = hub->confirm.Get();
    ASSERT_TRUE(save && load && confirm);

    Click(hub->buttonSaveState);
    ASSERT_TRUE(save->active);
    EXPECT_FALSE(hub->objPanelMain->activeSelf());
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves out
    // the time, which differs on each run.
    EXPECT_EQ(save->saveName->text.rfind(ZBGameAccountsManager::DeviceModel() + " ", 0), 0u) << save->saveName->text;
    save->saveName->SetText("Level two");
    Click(save->saveButton);
    EXPECT_FALSE(save->active);
    EXPECT_TRUE(hub->objPanelMain->activeSelf());
    const ZBPlayerProgressSnapshot* kept = Snapshot(*accounts, "Level two");
    ASSERT_NE(kept, nullptr);
    // A copy, because the refused save further down is checked against this text.
    const std::string levelTwo = kept->savedJson;
    ASSERT_TRUE(Flush());
    EXPECT_NE(StoredValue("snapshots").find("Level two"), std::string::npos);

    // The same name again asks; a no keeps the snapshot as it was.
    ZBPlayerProfile::Get()->currentAccountLevel = 5;
    Click(hub->buttonSaveState);
    save->saveName->SetText("Level two");
    Click(save->saveButton);
    ASSERT_TRUE(confirm->asking);
    EXPECT_NE(confirm->question().find("Level two"), std::string::npos);
    // A no closes only the question. The save panel stays open, and its own close button is
    // clicked next.
    Click(confirm->btnNo);
    EXPECT_EQ(Snapshot(*accounts, "Level two")->savedJson, levelTwo);

    // Loading lists the authored snapshots first, then the player's; a pick only asks.
    Click(save->btnClose);
    Click(hub->buttonLoadState);
    ASSERT_TRUE(load->active);
    ZBUIDebugLoadEntry* entry = EntryTitled(load->entries, "Level two");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->detail(), "User Snapshot");
    EXPECT_EQ(load->entries.back().Get(), entry);
    // How many authored snapshots there are depends on the game data. With a single row, that row
    // is the player's and there is no authored one to check.
    if (load->shown() > 1) {
        EXPECT_EQ(load->entries.front()->detail(), "Builtin Snapshot");
    }
    Click(entry->button);
    ASSERT_TRUE(confirm->asking);
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 5);
    Click(confirm->btnNo);
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 5);
    ASSERT_TRUE(load->active);

    Click(entry->button);
    Click(confirm->btnYes);
    EXPECT_FALSE(load->active);
    // The yes brings back the 2 from the snapshot in place of the 5, and the check after the flush
    // shows that it reached storage too.
    EXPECT_EQ(ZBPlayerProfile::Get()->currentAccountLevel, 2);
    ASSERT_TRUE(Flush());
    EXPECT_NE(StoredValue("profile").find("\"currentAccountLevel\":2"), std::string::npos);
}

TEST_F(DebugMenuTest, TheCheatsAskBeforeTheyWriteThePlayersGameAndTheSendAnywhereSwitchFlips) {
    Begin();
    ASSERT_TRUE(LogIn());
    ZBUIDebugMenu* hub = Open();
    ASSERT_NE(hub, nullptr);
    // The whole profile as text, so a change to any field it holds would show after the no.
    const std::string before = accounts->RetrieveStringFromProfile(false);
    Click(hub->buttonGiveCurrencies);
    ASSERT_TRUE(hub->confirm->asking);
    Click(hub->confirm->btnNo);
    EXPECT_EQ(accounts->RetrieveStringFromProfile(false), before);
    Click(hub->buttonGiveCurrencies);
    Click(hub->confirm->btnYes);
    EXPECT_NE(accounts->RetrieveStringFromProfile(false), before);
    EXPECT_TRUE(hub->objPanelMain->activeSelf());

    const std::string_view key = ZBPlayerManager::canSendPawnsAnywhereDebugOverrideId;
    ASSERT_FALSE(engine::Prefs::HasKey(key));
    // The key is absent at first, which counts as off, so the first click writes 1. The default of
    // -1 keeps a missing key from passing for a stored 0.
    for (int expected : {1, 0, 1}) {
        Click(hub->buttonSendPawnsAnywhere);
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), expected);
        EXPECT_EQ(ZBUIDebugMenu::SendPawnsAnywhere(), expected == 1);
    }
}

TEST_F(DebugMenuTest, TheLevelListShowsEachLevelOnceAndOpensTheChosenOne) {
    Begin();
    ASSERT_TRUE(LogIn());
    ZBUIDebugMenu* hub = Open();
    ASSERT_NE(hub, nullptr);
    ZBUIDebugGoToLevel* levels = hub->panelGotoLevel.Get();
    ASSERT_NE(levels, nullptr);
    Click(hub->buttonGoToLevel);
    ASSERT_TRUE(levels->active);
    const size_t listed = levels->entries.size();
    ASSERT_GT(listed, 0u);
    // Closed without a choice: the main panel again, the background still hidden.
    Click(levels->btnClose);
    EXPECT_TRUE(hub->gameObject()->activeSelf());
    EXPECT_TRUE(hub->objPanelMain->activeSelf());
    EXPECT_FALSE(hub->objBgDebug->activeSelf());
    Click(hub->buttonGoToLevel);
    // Opening the list a second time must not add its rows again.
    EXPECT_EQ(levels->entries.size(), listed);

    ZBUIDebugLoadEntry* entry = EntryTitled(levels->entries, "Test Level");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->detail(), "Island 0 - Testing");
    // Copied before the click, since the wait below compares against it while the scene is being
    // replaced.
    const std::string scene = entry->levelData->sceneRef.scenePath;
    Click(entry->button);
    ASSERT_TRUE(hub->confirm->asking);
    Click(hub->confirm->btnYes);
    EXPECT_TRUE(levels->transitioning);
    EXPECT_FALSE(hub->gameObject()->activeSelf());
    // The level opens over several frames. Waiting for both the scene path and a game manager
    // means the level is really there, not just named as the active scene.
    ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::ActiveScene().path() == scene && ZBGameManager::Instance(); }))
            << engine::SceneManager::ActiveScene().path();
}

}  // namespace
}  // namespace zbtest
