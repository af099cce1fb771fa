/*
 * Runs the analytics inspector inside a started engine application against a fake API, and checks
 * the rows it shows, the buttons it obeys and what it leaves in preferences and statistics. Tests
 * hand the fake and a statistics map over through the static SetApi, switch the panel on, then
 * press buttons in the debug GUI or in a designed scene. Replaced rows go at the end of a frame,
 * so a test runs Frame between a refresh and the comparison of rows. Preferences, loggers and the
 * debug GUI are shared by the whole process, which is why SetUp and TearDown clear them.
 */
#include "engine/core/Log.h"
#include "services/analytics/QxAnalyticsDebugger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugGui.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "menus/ZBDebugPanel.h"
#include "services/analytics/IQxAnalytics.h"
#include "services/analytics/QxAnalyticsModel.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/logger/PWLogger.h"
#include "services/statistics/StatisticMap.h"

namespace qx_analytics_debugger_test {

using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;
using QxAnalytics::FieldMap;
using QxAnalytics::FieldValue;
using QxAnalytics::QxAnalyticsDebugger;
using Rows = std::vector<std::string>;

// Time step of one Frame call, about 33 ms.
constexpr float kFrame = 1.0f / 30.0f;

// Returns whatever the test stored in data and ignores session starts, including their callback,
// so the session view has fixed values to show.
class FakeSession : public QxAnalytics::ISessionManager {
public:
    FieldMap data;
    FieldMap CurrentSessionData() override { return data; }
    void StartOrResumeSession(bool, bool, const std::function<void()>&) override {}
};

// Keeps its common fields as given; a reset puts the SDK's statistics back to their first values.
class FakeApi : public QxAnalytics::IQxAnalytics {
public:
    FakeSession session;
    FieldMap fields;
    int resets = 0;
    QxAnalytics::ISessionManager& SessionManager() override { return session; }
    FieldMap DumpAllCommonFields() override { return fields; }
    void ForceDeleteFilesThenReset() override {
        // Counted before the id is built, so the first reset gives "fresh-uuid-1" and a test can
        // tell from a row which reset it comes from.
        ++resets;
        fields.Set("player_id", std::string("fresh-uuid-" + std::to_string(resets)));
        fields.Set("days_retained", int32_t{0});
        fields.Set("num_sessions", int32_t{0});
    }
};

class QxAnalyticsDebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A library left running by an earlier test would reach the inspector through the panel.
        ZBAnalytics::ResetForTests();
        // Naming the directory after the running test keeps tests apart, and emptying it first
        // drops preferences left by a run that never reached TearDown.
        prefs = std::filesystem::path(testing::TempDir()) /
                ("zb_qxdebug_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(prefs);
        std::filesystem::create_directories(prefs);
        // Comes before Application::Begin, so that whatever reads preferences during the start
        // finds the empty directory.
        engine::Prefs::SetDirectory(prefs.string());
        engine::DebugGui::Reset();
        PWLogger::Reset();
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    void TearDown() override {
        // The application ends first, while preferences, GUI and loggers are still set up for this
        // test. The directory is deleted last, once Prefs no longer points at it.
        engine::Application::End();
        engine::DebugGui::Reset();
        PWLogger::Reset();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(prefs);
    }
    static void Frame() { engine::Application::RunFrame(kFrame); }
    // One frame of the debug GUI, pressing a button of the inspector's window first.
    static void Gui(const std::string& press = "") {
        // The press is registered before the panels are drawn, so its effect is in place when Gui
        // returns. The inspector's window is drawn just while its panel is active, so pressing one
        // of its buttons needs SetActive(true) first.
        if (!press.empty()) engine::DebugGui::Press(press);
        engine::DebugGui::BeginFrame();
        engine::DebugGui::DrawPanels();
    }
    // Looks at what was drawn, so call Gui after a change and before asking.
    static bool GuiShows(const std::string& label) {
        return engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, label);
    }
    // An inspector laid out in a scene as a designer would: panel, row template, buttons.
    static QxAnalyticsDebugger* Designed(const std::string& name = "Inspector") {
        engine::GameObject* root = engine::GameObject::Create(name);
        // The root stays inactive until the container, template and buttons are assigned, and is
        // switched on as the last step. Activating it earlier could let the component come alive
        // with its references still empty.
        root->SetActive(false);
        auto* inspector = root->AddComponent<QxAnalyticsDebugger>();
        engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
        panel->SetActive(false);
        inspector->container = panel;
        engine::GameObject* rows = engine::GameObject::Create("Rows", panel->transform());
        inspector->fieldsContentParent = rows->transform();
        engine::GameObject* entry = engine::GameObject::Create("Entry", rows->transform());
        // The template is hidden because it is only the pattern for the rows. It sits under the
        // same parent as its copies and so counts among that parent's children.
        entry->SetActive(false);
        inspector->templateEntry = entry->AddComponent<engine::ui::Text>();
        engine::GameObject* logs = engine::GameObject::Create("Logs", panel->transform());
        auto* image = logs->AddComponent<engine::ui::Image>();
        inspector->logsButton = logs->AddComponent<engine::ui::Button>();
        // The logs test reads the switch's state from this image's colour, so the button needs a
        // target graphic; the fields button gets none.
        inspector->logsButton->targetGraphic = image;
        engine::GameObject* fieldsButton = engine::GameObject::Create("Fields", panel->transform());
        inspector->fieldsButton = fieldsButton->AddComponent<engine::ui::Button>();
        root->SetActive(true);
        return inspector;
    }
    // gtest calls TearDown before the fixture's members are destroyed, so the api and map whose
    // addresses go to SetApi outlive the application.
    FakeApi api;
    Tollivar::Statistics::StatisticMap map;
    std::filesystem::path prefs;
};

TEST_F(QxAnalyticsDebuggerTest, WithoutAnApiEveryViewIsTheDisabledRow) {
    // Nothing has been placed in a scene here, so instance() itself has to provide an inspector,
    // on an object carrying the class name.
    QxAnalyticsDebugger* inspector = QxAnalyticsDebugger::instance();
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->gameObject()->name, "QxAnalyticsDebugger");
    EXPECT_EQ(QxAnalyticsDebugger::instance(), inspector);  // cached
    EXPECT_FALSE(QxAnalyticsDebugger::IsActive());
    const Rows disabled{"[QX] SDK Disabled: SDK disabled"};

    QxAnalyticsDebugger::ToggleActive();
    // ToggleActive works with no API given: the panel opens and shows the single disabled row
    // instead of failing.
    EXPECT_TRUE(QxAnalyticsDebugger::IsActive());
    EXPECT_EQ(inspector->Rows(), disabled);
    Gui();
    EXPECT_TRUE(GuiShows(disabled[0]));
    {
        engine::LogCapture log;
        Gui("Session");  // needs the API: refused with a log line, rows unchanged
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "the session view needs the API"), 1);
    }
    EXPECT_EQ(inspector->Rows(), disabled);

    Gui("Close");
    EXPECT_FALSE(QxAnalyticsDebugger::IsActive());
    Frame();  // the replaced rows go at the end of the frame
    EXPECT_EQ(inspector->Rows(), disabled);
    Gui();
    EXPECT_FALSE(GuiShows(disabled[0]));  // the window goes with the panel
}

TEST_F(QxAnalyticsDebuggerTest, TheFieldsAreSortedByKeyAndLoadedOnceSinceTheApiWasGiven) {
    api.fields = FieldMap{
        {"zeta", int32_t{1}}, {"alpha", std::string("a")}, {"Mid", true}, {"beta", FieldValue()}, {"gamma", 2.5}};
    QxAnalyticsDebugger* inspector = QxAnalyticsDebugger::instance();
    QxAnalyticsDebugger::SetApi(&api, &map);
    QxAnalyticsDebugger::SetActive(true);
    EXPECT_TRUE(inspector->dataLoaded);
    // Keys compare by character code, so the capital M of Mid comes before the lower-case alpha.
    // The expected texts also fix the formatting: a bool prints as True, an empty value leaves
    // nothing after the colon, and 2.5 keeps its fraction.
    const Rows sorted{"[QX] Mid: True", "[QX] alpha: a", "[QX] beta: ", "[QX] gamma: 2.5", "[QX] zeta: 1"};
    EXPECT_EQ(inspector->Rows(), sorted);

    // Shown again: the old rows stay until a button refreshes them.
    api.fields.Set("alpha", std::string("b"));
    // Hiding and showing again does not reload once dataLoaded is set, so the change of alpha to
    // "b" must not be visible yet.
    QxAnalyticsDebugger::SetActive(false);
    QxAnalyticsDebugger::SetActive(true);
    EXPECT_EQ(inspector->Rows(), sorted);
    Gui("Fields");
    Frame();
    EXPECT_EQ(inspector->Rows()[1], "[QX] alpha: b");
    // Five rows rather than ten: the refresh replaces the old rows instead of adding to them.
    // Before the frame ended, the old ones could still be counted.
    EXPECT_EQ(inspector->Rows().size(), 5u);
}

TEST_F(QxAnalyticsDebuggerTest, SessionRowsKeepTheSessionsOrderAndDeleteShowsTheResetValues) {
    api.session.data = FieldMap{{"session_id", std::string("s-1")},
                                {"is_first_play", false},
                                {"num_sessions", int32_t{3}},
                                {"start", std::string("2026-12-19T10:00:00.000Z")}};
    api.fields =
        FieldMap{{"player_id", std::string("old")}, {"days_retained", int32_t{4}}, {"num_sessions", int32_t{3}}};
    QxAnalyticsDebugger* inspector = QxAnalyticsDebugger::instance();
    QxAnalyticsDebugger::SetApi(&api, &map);
    QxAnalyticsDebugger::SetActive(true);

    Gui("Session");
    Frame();
    // These rows are not sorted: by key, is_first_play would come ahead of session_id.
    EXPECT_EQ(inspector->Rows(), (Rows{"[QX] session_id: s-1", "[QX] is_first_play: False", "[QX] num_sessions: 3",
                                       "[QX] start: 2026-12-19T10:00:00.000Z"}));
    Gui("Delete");
    Frame();
    EXPECT_EQ(api.resets, 1);
    // Delete resets the API once and leaves the session view for the common fields, sorted by key
    // again and read after the reset, hence days_retained 0 instead of 4.
    EXPECT_EQ(inspector->Rows(),
              (Rows{"[QX] days_retained: 0", "[QX] num_sessions: 0", "[QX] player_id: fresh-uuid-1"}));
}

TEST_F(QxAnalyticsDebuggerTest, TheLogsButtonSwitchesTheInspectorsLoggerAndShowsItsStateInColour) {
    // The logger is fetched by name before the inspector exists. The inspector asks for the same
    // name and must get the same object, otherwise the level set here would not affect its button.
    std::shared_ptr<PWLogger> logger = PWLogger::GetLogger("QxAnalytics.QxAnalyticsDebugger");
    logger->SetLevel(LogLevel::Info);
    QxAnalyticsDebugger* inspector = Designed();
    Frame();  // Start binds the buttons
    ASSERT_EQ(inspector->logger, logger);
    const engine::ui::Graphic* image = inspector->logsButton->targetGraphic.Get();
    EXPECT_EQ(image->color, engine::Color::red);  // Trace does not pass at Info

    QxAnalyticsDebugger::SetActive(true);
    // One press goes from Info to Trace and the next one back to Info. The colour follows whether
    // Trace passes: green when it does, red when it does not.
    inspector->logsButton->Press();
    EXPECT_EQ(image->color, engine::Color::green);
    EXPECT_EQ(logger->CurrentLevel(), LogLevel::Trace);
    // The debug GUI's button is the same switch.
    Gui("Logs");
    EXPECT_EQ(image->color, engine::Color::red);
    EXPECT_EQ(logger->CurrentLevel(), LogLevel::Info);
}

TEST_F(QxAnalyticsDebuggerTest, RowsAreCopiesOfTheTemplateUnderTheParentAndTheSceneButtonsAreBound) {
    api.fields = FieldMap{{"b", int32_t{2}}, {"a", int32_t{1}}};
    QxAnalyticsDebugger* inspector = Designed();
    Frame();
    QxAnalyticsDebugger::SetApi(&api, &map);
    QxAnalyticsDebugger::SetActive(true);
    EXPECT_EQ(inspector->Rows(), (Rows{"[QX] a: 1", "[QX] b: 2"}));
    engine::Transform* parent = inspector->fieldsContentParent.Get();
    // The template is child 0 and the two rows follow it, so GetChild(1) is the first copy. That
    // copy has to be active although it was made from an inactive template.
    ASSERT_EQ(parent->childCount(), 3);  // the template stays, hidden
    EXPECT_FALSE(inspector->templateEntry->gameObject()->activeSelf());
    EXPECT_TRUE(parent->GetChild(1)->gameObject()->activeSelf());

    api.fields.Set("c", int32_t{3});
    inspector->fieldsButton->Press();
    Frame();
    EXPECT_EQ(inspector->Rows(), (Rows{"[QX] a: 1", "[QX] b: 2", "[QX] c: 3"}));
    // The template plus three new rows. The two earlier rows are gone, or the count would be six.
    EXPECT_EQ(parent->childCount(), 4);
}

TEST_F(QxAnalyticsDebuggerTest, OfTwoInspectorsTheSecondToStartDestroysItsOwnObject) {
    std::shared_ptr<PWLogger> logger = PWLogger::GetLogger("QxAnalytics.QxAnalyticsDebugger");
    logger->SetLevel(LogLevel::Debug);
    std::vector<std::string> lines;
    PWLogger::AddLogPublishedListener([&](const PWTools::Logger::LogEntry& e) { lines.push_back(e.Message); });
    QxAnalyticsDebugger* first = Designed("First");
    // The second object is about to be destroyed, and a Ref tests false after that, where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> second = Designed("Second")->gameObject();
    // Start runs within a frame and destroyed objects leave at a frame's end, so two frames give
    // both steps time to happen.
    Frame();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(QxAnalyticsDebugger::instance(), first);
    // Exactly one line may be published, although the logger lets Debug through. Message holds the
    // template, so {0} stays unfilled.
    EXPECT_EQ(lines, (std::vector<std::string>{"Multiple instances of type {0} found. Destroying the newest ones."}));
}

TEST_F(QxAnalyticsDebuggerTest, BreakCorruptsThePlayerIdAndQuits) {
    QxAnalyticsDebugger::SetApi(&api, &map);
    QxAnalyticsDebugger::SetActive(true);
    Gui("Break");
    // The id is overwritten in the statistics map itself, which is why SetApi takes the map as
    // well as the API.
    EXPECT_EQ(map.GetString("player_id")->Get(), "BadPlayer");
    // Quitting is a request here: the process goes on, and TearDown still ends the application.
    EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(QxAnalyticsDebuggerTest, ResetMigrationFlushesTheOldRecordClearsTheMarkResetsAndQuits) {
    map.GetString("player_id")->Set(std::string("P"));
    // The mark has to exist beforehand, otherwise its absence after the press would say nothing.
    engine::Prefs::SetInt(QxAnalyticsDebugger::kMigratedKey, 1);
    QxAnalyticsDebugger::SetApi(&api, &map);
    QxAnalyticsDebugger::SetActive(true);
    Gui("Reset migration");
    EXPECT_FALSE(engine::Prefs::HasKey(QxAnalyticsDebugger::kMigratedKey));
    const auto flushed = QxAnalytics::QxAnalyticsModel::FromJson(engine::Prefs::GetString(QxAnalyticsDebugger::kSaveDataKey));
    ASSERT_TRUE(flushed.ok()) << flushed.error();
    ASSERT_TRUE(flushed.value().has_value());
    // The saved record is built from the map, where player_id is "P". FakeApi's reset changes just
    // its own fields, so the id can't have come from there.
    EXPECT_EQ(flushed.value()->PlayerId, "P");
    EXPECT_EQ(api.resets, 1);
    EXPECT_TRUE(engine::Application::IsQuitting());
    // Saved: another run reads both.
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey(QxAnalyticsDebugger::kMigratedKey));
    EXPECT_NE(engine::Prefs::GetString(QxAnalyticsDebugger::kSaveDataKey).find("\"PlayerId\":\"P\""),
              std::string::npos);
}

#if ZB_DEBUG_TOOLS  // a player's build has no panel
TEST_F(QxAnalyticsDebuggerTest, TheDebugPanelsDebugTabOpensAndClosesTheInspectorsWindow) {
    ZBDebugPanel* panel = ZBDebugPanel::Of(ZBAppContext::Current());
    ASSERT_NE(panel, nullptr);
    Frame();  // its start reads the kept choice
    // Set after the frame above, so that the panel's start can't replace these values with the
    // choice it reads. The inspector's button is pressed on the Debug tab, so the tab is chosen
    // before the press.
    ZBDebugPanel::drawCore = true;
    panel->activeTab = ZBDebugPanel::DebugTab::Debug;
    panel->SetDrawGUI(true);
    Gui("Analytics inspector");
    EXPECT_TRUE(QxAnalyticsDebugger::IsActive());
    // Another frame draws the window that the previous press opened.
    Gui();
    EXPECT_TRUE(GuiShows("[QX] SDK Disabled: SDK disabled"));
    Gui("Analytics inspector");
    EXPECT_FALSE(QxAnalyticsDebugger::IsActive());
}
#endif

}  // namespace
