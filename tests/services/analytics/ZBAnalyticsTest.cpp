/*
 * Drives the static ZBAnalytics facade and checks what comes out at two places: the events its
 * listeners hear, and the events that reach a dispatcher which records them. The fixture resets
 * the facade around each test, because its state is shared by the whole process, and keeps both
 * records side by side. Listeners work without Init, but nothing reaches the recorder until its
 * factory is set and Init has run. Init itself sends a session event, so tests that count
 * everything sent clear the record first. The error checks and the dump checks read the captured
 * engine log instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/ZBMainThreadDispatcher.h"
#include "core/ZBTime.h"
#include "services/analytics/RecordingDispatcher.h"

namespace {

using QxAnalytics::FieldMap;
using QxAnalytics::FieldValue;

// "key:type" per field, types as i (int32), f (float), t (text), - (null).
std::string Shape(const FieldMap& fields) {
    // Gives one line that pins field order and types at once: a null "a" followed by an int32 "b"
    // reads "a:- b:i". A type outside the known ones shows as '?', which no expected shape
    // contains, so it fails the comparison.
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += ' ';
        out += key + ":";
        if (QxAnalytics::IsNull(value))
            out += '-';
        else if (std::holds_alternative<int32_t>(value))
            out += 'i';
        else if (std::holds_alternative<float>(value))
            out += 'f';
        else if (std::holds_alternative<std::string>(value))
            out += 't';
        else
            out += '?';
    }
    return out;
}

class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the listener is added, so each test starts from a facade cleared
        // of what the previous one left.
        ZBAnalytics::ResetForTests();
        listener_ = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) { heard.push_back(e.event); });
    }
    void TearDown() override {
        // The listener captures this, so it must be gone before the fixture is destroyed.
        ZBAnalytics::RemoveListener(listener_);
        ZBAnalytics::ResetForTests();
    }
    // The factory has to be in place before Init, which is where the dispatcher gets made; a
    // factory set after that is not asked.
    void InitWithRecorder() {
        // The dispatcher is given away as a unique_ptr, so the record it writes to is a shared_ptr
        // that the test can go on reading.
        ZBAnalytics::SetDispatcherFactory([this] { return std::make_unique<zbtest::RecordingDispatcher>(sent); });
        ZBAnalytics::Init("player");
    }
    // Takes the type the library sends, such as "ui_interaction", not the name listeners see,
    // "uiInteraction".
    size_t Sent(const std::string& type) const {
        size_t n = 0;
        for (const zbtest::DispatchedEvent& e : *sent) n += e.eventType == type ? 1 : 0;
        return n;
    }

    std::vector<GameEvent> heard;
    std::shared_ptr<zbtest::RecordingDispatcher::Log> sent = std::make_shared<zbtest::RecordingDispatcher::Log>();
    engine::LogCapture log;

private:
    int listener_ = 0;
};

TEST_F(Facade, EachOperationSendsItsEventWithItsFieldsInOrderAndTheirTypes) {
    InitWithRecorder();
    // An empty sentFields means the dispatcher must get the same shape as the listeners; only
    // uiInteraction fills it in, since its keys are renamed on the way, UIAction to ui_action and
    // so on.
    struct Case {
        std::function<void()> send;
        std::string name, fields, type, sentFields;
    };
    const std::vector<Case> cases = {
        {[] {
             // The durations, high scores and powers are left unset on purpose: they must still
             // appear in the event, the numbers as floats and powers_available as null.
             ZBAnalytics::MissionData d;
             d.biome_id = "b1";
             d.mission_attempt = 2;
             d.mission_id = "id";
             d.mission_name = "Lvl1";
             d.status = "start";
             d.status_name = "Start";
             ZBAnalytics::Mission(d);
         },
         "missions",
         "biome_id:t high_score_attempt:f high_score_mission:f mission_attempt:i attempt_duration:f "
         "mission_duration:f mission_id:t mission_name:t powers_available:- status:t status_name:t",
         "missions", ""},
        {[] { ZBAnalytics::UiInteraction("back to map", "after action", "button home", "tap"); }, "uiInteraction",
         "UIAction:t UILocation:t UIName:t UIType:t", "ui_interaction",
         "ui_action:t ui_location:t ui_name:t ui_type:t"},
        {[] { ZBAnalytics::EconomyTransactionReceive("collect_chest", "c1", "Coins", "currency", 5, 105); },
         "economyTransactions", "context:t context_id:t item_name:t item_type:t new_balance:i quantity:f type:t",
         "economy_transactions", ""},
        {[] { ZBAnalytics::TutorialStep("007_Intro", "007_Intro-002", "begin"); }, "tutorial",
         "tutorial_step_id:t tutorial_substep_id:t status:t", "tutorial", ""},
        {[] {
             ZBAnalytics::LevelUpEvent({3, 1.5f, 90.0f});
         },
         "playerLevelUps", "new_level:i time_to_level_minutes:f time_to_level_seconds:f", "player_level_ups", ""},
        {[] { ZBAnalytics::SendChatData("more levels"); }, "survey_response", "response:t", "survey_response", ""},
    };
    // Both records are emptied for each case, so the size of one proves that the call raised a
    // single event; the first clearing also removes the session event from Init.
    for (const Case& c : cases) {
        heard.clear();
        sent->clear();
        c.send();
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_EQ(heard[0].name, c.name);
        EXPECT_EQ(Shape(heard[0].values), c.fields) << c.name;
        ASSERT_EQ(sent->size(), 1u) << c.name;
        EXPECT_EQ(sent->front().eventType, c.type);
        ASSERT_TRUE(sent->front().eventFields);
        EXPECT_EQ(Shape(*sent->front().eventFields), c.sentFields.empty() ? c.fields : c.sentFields) << c.name;
    }
}

// The quantity goes in as the integer 5 and comes out as the float 5.0, while the balance stays an
// int32. FieldValue compares the type too, so an int32 quantity would fail here.
TEST_F(Facade, TheTwoTransactionKindsDifferOnlyInTheirType) {
    ZBAnalytics::EconomyTransactionReceive("collect_chest", "c1", "Coins", "currency", 5, 105);
    ZBAnalytics::EconomyTransactionsSpend("collect_chest", "c1", "Coins", "currency", 5, 100);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(*heard[0].values.Find("type"), FieldValue(std::string("SOURCE")));
    EXPECT_EQ(*heard[1].values.Find("type"), FieldValue(std::string("SINK")));
    EXPECT_EQ(*heard[0].values.Find("quantity"), FieldValue(5.0f));
    EXPECT_EQ(*heard[1].values.Find("new_balance"), FieldValue(int32_t{100}));
}

// Validation only logs. The three errors are the biome of two spaces, the empty mission name and
// the attempt left at 0; the total of 3 shows that the other unset fields pass quietly. The event
// keeps the bad values as given.
TEST_F(Facade, BadMissionValuesAreLoggedAndStillSent) {
    ZBAnalytics::MissionData d;
    d.biome_id = "  ";
    d.mission_id = "id";
    d.mission_name = "";
    d.status = "exit";
    d.status_name = "victory";
    ZBAnalytics::Mission(d);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "trying to set invalid value for event field missions.mission_name"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "trying to set invalid value for event field missions.biome_id"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "missions.mission_attempt"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(*heard[0].values.Find("mission_name"), FieldValue(std::string()));
    EXPECT_EQ(*heard[0].values.Find("mission_attempt"), FieldValue(int32_t{0}));
    // The status "exit" is a known one, so the given status_name is kept; the next test shows the
    // other case.
    EXPECT_EQ(*heard[0].values.Find("status_name"), FieldValue(std::string("victory")));
}

// An unknown status overrides the caller: "victory" is passed in, yet the event carries an empty
// name. The empty status counts as unknown too.
TEST_F(Facade, AStatusOutsideTheSixSendsAnEmptyStatusName) {
    for (const char* status : {"finished", ""}) {
        heard.clear();
        ZBAnalytics::MissionData d;
        d.status = status;
        d.status_name = "victory";
        ZBAnalytics::Mission(d);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(*heard[0].values.Find("status_name"), FieldValue(std::string())) << status;
    }
}

TEST_F(Facade, TheDumpListsEachFieldAndANullRunsIntoTheNextField) {
    GameEvent event("missions");
    // An optional without a value and a null const char* are both stored as null, and both keep
    // their key in the dump.
    event.Set("a", std::optional<std::string>());
    event.Set("quantity", 5.0f);
    event.Set("ratio", 0.25f);
    event.Set("count", int32_t{-3});
    event.Set("name", "x y");
    event.Set("none", static_cast<const char*>(nullptr));
    // A field with a value ends its line, but a null writes only "a: " and no line break, so the
    // tab of "quantity" follows on the same line. Whole floats print without decimals, 5.0f as
    // "5".
    EXPECT_EQ(ZBAnalytics::Dump(event),
              "[ZBAnalytics] missions: \n\ta: \tquantity: 5\n\tratio: 0.25\n\tcount: -3\n\tname: x y\n\tnone: ");
    // Recording the event writes that same dump to the engine log at Info.
    ZBAnalytics::RecordEvent(event);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[ZBAnalytics] missions: \n"), 1);
}

TEST_F(Facade, AnEmptySurveyAnswerSendsNothingAndWritesNoDump) {
    InitWithRecorder();
    sent->clear();
    // The empty answer is turned away before any output, so listeners, dispatcher and log all stay
    // silent.
    ZBAnalytics::SendChatData("");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(sent->empty());
    EXPECT_FALSE(log.Contains("[ZBAnalytics]"));
}

TEST_F(Facade, AnEventBeforeInitIsDumpedAndDroppedAndASecondInitMakesNoSecondWrapper) {
    // Without Init the event is still dumped, but there is no wrapper to take it and it is not
    // kept for later.
    ZBAnalytics::UiInteraction("a", "b", "c", "d");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[ZBAnalytics] uiInteraction"), 1);
    EXPECT_EQ(ZBAnalytics::Sdk(), nullptr);

    InitWithRecorder();
    PlenwickSdk* first = ZBAnalytics::Sdk();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sent("session_starts"), 1u) << "the wrapper opens the first session";
    EXPECT_EQ(Sent("ui_interaction"), 0u) << "the early event is gone for good";
    int made = 0;
    // This factory counts its calls and returns null, so a second Init that built a wrapper would
    // show in the count and in the changed pointer.
    ZBAnalytics::SetDispatcherFactory([&made] {
        ++made;
        return std::unique_ptr<QxAnalytics::IEventDispatcher>();
    });
    ZBAnalytics::Init("other");
    EXPECT_EQ(ZBAnalytics::Sdk(), first);
    EXPECT_EQ(made, 0);
    // Still lands in the first recorder, which shows that the old wrapper stays in use after the
    // second Init.
    ZBAnalytics::UiInteraction("a", "b", "c", "d");
    EXPECT_EQ(Sent("ui_interaction"), 1u);
    EXPECT_EQ(Sent("session_starts"), 1u);
}

// The common fields read the wall clock, which the level's fixed step must not: an event of the
// step goes on after it, in its place in the order.
TEST_F(Facade, AnEventRaisedInsideTheFixedStepReachesTheLibraryAfterTheStep) {
    InitWithRecorder();
    sent->clear();
    ZBTime::SetInFixedStep(true);
    ZBAnalytics::UiInteraction("first", "b", "c", "d");
    ZBAnalytics::UiInteraction("second", "b", "c", "d");
    EXPECT_EQ(heard.size(), 2u) << "listeners hear it at once";
    EXPECT_TRUE(sent->empty());
    // Running the update while the flag is still set must release nothing: held events wait for
    // the step to end, not just for the next update.
    ZBMainThreadDispatcher::UpdateStream().Invoke(1.0f / 30.0f);
    EXPECT_TRUE(sent->empty()) << "still inside the step";
    ZBTime::SetInFixedStep(false);
    // No update runs between the end of the step and this call. The third event itself pushes out
    // the two held ones ahead of it, so all three are sent at once and in the order they were
    // raised.
    ZBAnalytics::UiInteraction("third", "b", "c", "d");
    ASSERT_EQ(sent->size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(*(*sent)[i].eventFields->Find("ui_action"), FieldValue(std::string(i == 0   ? "first"
                                                                                     : i == 1 ? "second"
                                                                                              : "third")));

    ZBTime::SetInFixedStep(true);
    // No later event follows this one, so only the update stream can hand it on.
    ZBAnalytics::UiInteraction("fourth", "b", "c", "d");
    ZBTime::SetInFixedStep(false);
    ZBMainThreadDispatcher::UpdateStream().Invoke(1.0f / 30.0f);
    EXPECT_EQ(sent->size(), 4u) << "the next frame's update hands it on";
}

TEST_F(Facade, ListenersHearTheFieldsAsJsonInOrder) {
    nlohmann::ordered_json seen;
    // Captures a local by reference, so this listener is removed before the test ends; the
    // fixture's own listener stays beside it.
    const int id = ZBAnalytics::AddListener([&](const ZBAnalytics::Event& e) { seen = e.params; });
    ZBAnalytics::EconomyTransactionsSpend("start_round", "Lvl1", "Energy", "currency", 1, 4);
    ZBAnalytics::RemoveListener(id);
    // The quantity 1 prints as 1.0 because it is held as a float, while the balance prints as the
    // integer 4. A spend keeps a positive quantity, and "SINK" alone tells it from a receipt.
    EXPECT_EQ(seen.dump(),
              R"({"context":"start_round","context_id":"Lvl1","item_name":"Energy","item_type":"currency",)"
              R"("new_balance":4,"quantity":1.0,"type":"SINK"})");
}

}  // namespace
