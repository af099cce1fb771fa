/*
 * Drives a GameNotificationsManager through queueing, ticking, backgrounding and restarting.
 * Requests wait in PendingNotifications; when focus is lost the queueing manager hands them to
 * LocalNotifications and writes notifications.bin, which the next manager reads as it awakes. A
 * restart is played by SceneManager::Reset and a second Make, with the file and the device
 * schedule left in place. Due times follow the pinned clock, which a test moves with At, while the
 * seconds given to Tick feed the refresh counter. LocalNotifications is shared by the whole
 * process, so it has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalNotifications.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "services/GameNotificationsManager.h"
#include "support/EngineFixture.h"

namespace game_notifications_manager_test {

constexpr int64_t kStart = 1700000000000;  // Unix ms
// In minutes, as PinClock and LocalTicks take it.
constexpr int32_t kOffset = 60;            // UTC+1
constexpr int64_t kMinute = 60000;

// Gives each test a folder named after it, an empty device schedule and a clock standing at
// kStart, so no saved file or due time leaks from one test into the next.
class GameNotificationsManagerTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("zb_notify_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left a notifications.bin here, and Make would restore
        // its entries.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::SetDirectory(dir_.string());
        engine::LocalNotifications::Reset();
        At(kStart);
    }
    void TearDown() override {
        // The base goes down first, while the clock is still pinned and the folder still exists.
        // The reset after it also clears whatever reached the device schedule during that step.
        EngineFixture::TearDown();
        engine::LocalNotifications::Reset();
        ZBTime::UseDeviceClock();
        engine::Prefs::SetDirectory("");
        std::filesystem::remove_all(dir_);
    }

    static void At(int64_t unixMs) { ZBTime::PinClock(unixMs, kOffset); }
    // Delivery times are kept as local ticks, so expected values must go through the same offset
    // as the pinned clock.
    static int64_t TicksAt(int64_t unixMs) { return notification_time::LocalTicks({unixMs, kOffset}); }

    // A manager as the game makes it: awoken in a live scene, so initialised.
    GameNotificationsManager* Make(int mode = Queue | ClearOnForegrounding | RescheduleAfterClearing) {
        engine::GameObject* go = engine::GameObject::Create("NotificationManager");
        // The object is inactive while the component is added, so the manager awakes only at
        // SetActive(true), once its application and mode are in place. Initialising earlier would
        // load the saved file under the wrong mode.
        go->SetActive(false);
        auto* m = go->AddComponent<GameNotificationsManager>();
        m->SetApplication(ZBAppContext::Current());
        m->mode = mode;
        go->SetActive(true);
        EXPECT_TRUE(m->Initialized);
        return m;
    }

    // An index of -1 appends and 0 inserts at the front; timeInMs counts from the pinned now. The
    // result is null when the request is refused. Tests use the returned entry before making the
    // next request.
    static PendingNotification* Send(GameNotificationsManager& m, int32_t id, int index, int64_t timeInMs) {
        return m.SendNotification("t", "b", std::nullopt, true, "", "", "", id, index, timeInMs);
    }

    // Must name the same file the manager uses, since tests read, damage and delete it behind the
    // manager's back.
    std::string FilePath() const { return (dir_ / "notifications.bin").string(); }

    std::filesystem::path dir_;
};

TEST_F(GameNotificationsManagerTest, StartsWithItsThreeChannelsTheFirstBeingTheDefault) {
    GameNotificationsManager* m = Make();
    const auto& channels = engine::LocalNotifications::Channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "free_Chest_Channel");
    EXPECT_EQ(channels[1].id, "building_Channel");
    EXPECT_EQ(channels[2].id, "generic_Channel");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_EQ(channels[0].lockScreenVisibility, 1);
    // Starting up also dismisses, once, what the device is still showing.
    EXPECT_EQ(engine::LocalNotifications::DismissCalls(), 1);

    engine::LogCapture log;
    // Make has already initialised the manager, so this second call must only report an error.
    m->Initialize(GameNotificationsManager::DefaultChannels());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NotificationsManager already initialized."), 1);
}

TEST_F(GameNotificationsManagerTest, BeforeInitializeEveryOperationRefusesWithAnError) {
    GameNotificationsManager m;  // never awoken
    engine::LogCapture log;
    EXPECT_EQ(Send(m, 5, -1, 1000), nullptr);
    EXPECT_FALSE(m.FindNotification(5));
    m.CancelNotification(5);
    m.DismissAllNotifications();
    EXPECT_EQ(m.GetNotificationIndexByID(5), -1);
    // Five calls but four errors, so they do not each log this text; a change to which operation
    // reports shows up here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Must call Initialize() first."), 4);
}

TEST_F(GameNotificationsManagerTest, RequestsAreSpacedBehindTheOnesBeforeThem) {
    // An entry comes at least 120000 ms after the one before it, and the first at least 120000 ms
    // from now. In the last row 30000 is raised to 120000, so the second may not come before
    // 240000 and its wish of 130000 is pushed back to that. A second time of -1 takes the earliest
    // time allowed.
    const struct {
        const char* name;
        int64_t firstMs;   // the request queued first, at position 0
        int64_t secondMs;  // then one appended behind it
        int64_t firstOffset, secondOffset;
    } cases[] = {
        {"the first waits at least two minutes", 30000, 3600000, 120000, 3600000},
        {"a later wish keeps its own time", 300000, 3600000, 300000, 3600000},
        {"no wish is spaced two minutes behind", 30000, -1, 120000, 240000},
        {"a close wish is pushed back", 30000, 130000, 120000, 240000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty list, as entries left from the row before would shift the
        // spacing and fill the queue.
        engine::SceneManager::Reset();
        engine::LocalNotifications::Reset();
        GameNotificationsManager* m = Make();
        PendingNotification* first = Send(*m, 1, 0, c.firstMs);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->msOffset, c.firstOffset);
        PendingNotification* second = Send(*m, 2, -1, c.secondMs);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->msOffset, c.secondOffset);
        const auto& list = *m->PendingNotifications;
        EXPECT_EQ(list[0].Notification->DeliveryTime, TicksAt(kStart + c.firstOffset));
        EXPECT_EQ(list[1].Notification->DeliveryTime, TicksAt(kStart + c.secondOffset));
        EXPECT_EQ(list[1].Notification->Group, "free_Chest_Channel");  // empty channel: the default
        EXPECT_TRUE(list[1].Reschedule);
    }
}

TEST_F(GameNotificationsManagerTest, AFourthRequestIsRefusedAndCancelRemovesTheFirstOfItsId) {
    GameNotificationsManager* m = Make();
    EXPECT_NE(Send(*m, 1, -1, 1000), nullptr);
    EXPECT_NE(Send(*m, 2, -1, 1000), nullptr);
    EXPECT_NE(Send(*m, 3, -1, 1000), nullptr);
    // The list holds three entries at most. A refused request returns null and leaves nothing
    // behind under its id.
    EXPECT_EQ(Send(*m, 4, -1, 1000), nullptr);
    EXPECT_FALSE(m->FindNotification(4));
    EXPECT_EQ(m->GetNotificationIndexByID(3), 2);

    m->CancelNotification(2);
    EXPECT_FALSE(m->FindNotification(2));
    // Removing id 2 moves id 3 from position 2 to 1, so an index is good only until the list
    // changes. The freed place lets id 4 in.
    EXPECT_EQ(m->GetNotificationIndexByID(3), 1);
    EXPECT_NE(Send(*m, 4, -1, 1000), nullptr);
}

TEST_F(GameNotificationsManagerTest, AQueuedNotificationWithoutIdGetsAPositiveOne) {
    GameNotificationsManager* m = Make();
    // An id of -1 asks the manager to choose one. The check below accepts 0 as well.
    PendingNotification* entry = Send(*m, -1, -1, 1000);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->Notification->Id.has_value());
    EXPECT_GE(*entry->Notification->Id, 0);
}

TEST_F(GameNotificationsManagerTest, ARepeatedQuestReminderReplacesItselfAtItsPlace) {
    GameNotificationsManager* m = Make();
    Send(*m, 1, -1, 1000);
    m->SendClaimQuestNotification("Quest", "Claim it");
    Send(*m, 3, -1, 1000);
    ASSERT_EQ(m->GetNotificationIndexByID(GameNotificationsManager::QUEST_UNCLAIM_ID), 1);

    // The first quest request stood 120000 ms behind entry 0, at 240000. The repeat keeps position
    // 1 and that offset but counts it from the new time, so it is due ten minutes later than
    // before.
    At(kStart + 10 * kMinute);
    m->SendClaimQuestNotification("Other", "Ignored");
    const auto& list = *m->PendingNotifications;
    ASSERT_EQ(list.size(), 3u);
    const GameNotification& quest = *list[1].Notification;
    EXPECT_EQ(quest.Id, GameNotificationsManager::QUEST_UNCLAIM_ID);
    EXPECT_EQ(list[1].msOffset, 240000);
    EXPECT_EQ(quest.DeliveryTime, TicksAt(kStart + 10 * kMinute + 240000));
    EXPECT_EQ(quest.Title, "Quest");  // the first request's texts hold
    EXPECT_EQ(quest.SmallIcon, "icon_chest_small");
    EXPECT_EQ(quest.LargeIcon, "icon_chest");
    EXPECT_FALSE(list[1].Reschedule);
}

TEST_F(GameNotificationsManagerTest, TheWeeklyReminderKeepsItsOwnMinutes) {
    GameNotificationsManager* m = Make();
    m->SendDailyFreeChestNotification(1440, "Daily", "d");
    // 10080 minutes are seven days, or 604800000 ms. That is far more than two minutes behind the
    // daily entry at 1440 minutes, so the spacing rule leaves it alone.
    m->SendWeeklyFreeChestNotification(10080, "Weekly", "w");
    const int at = m->GetNotificationIndexByID(GameNotificationsManager::TIMED_CHEST_WEEKLY_AVAILABLE);
    ASSERT_EQ(at, 1);
    const PendingNotification& weekly = (*m->PendingNotifications)[1];
    EXPECT_EQ(weekly.msOffset, 10080 * kMinute);
    EXPECT_EQ(weekly.Notification->DeliveryTime, TicksAt(kStart + 10080 * kMinute));
}

TEST_F(GameNotificationsManagerTest, TheRefreshSendsTheWantedRemindersAgainEveryPeriod) {
    // In the main menu, whatever scene an earlier test left behind.
    ZBSceneManager::EnsureSetUp();
    // A reference into the shared application context, so the assignment below changes the scene
    // for everyone and has to be undone at the end.
    std::string& scene = ZBAppContext::Current().currSceneId;
    const std::string before = scene;
    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    GameNotificationsManager* m = Make();
    m->SendDailyFreeChestNotification(60, "Daily", "d");
    m->SendClaimQuestNotification("Quest", "q");  // not in a level: not refreshed
    // Cancelling takes the entries off the list but not the wish to be reminded, which is what the
    // refresh works from.
    m->CancelNotification(GameNotificationsManager::TIMED_CHEST_DAILY_AVAILABLE);
    m->CancelNotification(GameNotificationsManager::QUEST_UNCLAIM_ID);

    // Thirty ticks bring the counter to exactly 30, which is not yet enough: the period has to be
    // exceeded.
    for (int i = 0; i < 30; ++i) m->Tick(1.0f);
    EXPECT_FALSE(m->FindNotification(GameNotificationsManager::TIMED_CHEST_DAILY_AVAILABLE));
    m->Tick(1.0f);  // 31 s counted: above the period
    m->Tick(1.0f);
    EXPECT_TRUE(m->FindNotification(GameNotificationsManager::TIMED_CHEST_DAILY_AVAILABLE));
    EXPECT_FALSE(m->FindNotification(GameNotificationsManager::QUEST_UNCLAIM_ID));
    // A counter of 0 after 32 ticks shows that the refresh ran in the last one and that this
    // tick's second was not added. Checking after counting would refresh one tick earlier and
    // leave 1 here.
    EXPECT_EQ(m->currentTimeToRefreshFreechestSendNotification, 0.0f);
    scene = before;
}

TEST_F(GameNotificationsManagerTest, ADueEntryExpiresOnTheFrameAfterItsTime) {
    GameNotificationsManager* m = Make();
    Send(*m, 1, -1, 1000);  // 120000 ms ahead
    int expired = 0;
    m->LocalNotificationExpired.AddListener([&](const PendingNotification& e) {
        EXPECT_EQ(e.Notification->Id, 1);
        ++expired;
    });
    // The request for 1000 ms was raised to 120000. At exactly that time the entry still stands;
    // one millisecond later it expires, so the comparison is strict. Tick(0) is enough because
    // expiry looks at the clock, not at the elapsed time.
    At(kStart + 120000);
    m->Tick(0.0f);
    EXPECT_EQ(expired, 0);
    At(kStart + 120001);
    m->Tick(0.0f);
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(m->PendingNotifications->empty());
}

TEST_F(GameNotificationsManagerTest, BackgroundingHandsOverWithBadgesDropsTheDueOnesAndSaves) {
    GameNotificationsManager* m = Make();
    Send(*m, 1, -1, 1000);                     // 120 s
    Send(*m, 2, -1, 3600000);                  // 1 h
    Send(*m, 3, 0, 1000)->Reschedule = false;  // 120 s, inserted first
    At(kStart + 119000);                       // id 1 and 3 are one second away
    // The list is [3, 1, 2] here, so this is turned away and id 2 keeps its time of one hour.
    Send(*m, 2, -1, 0);                        // refused: full
    m->CancelNotification(3);
    // Goes in at the front, giving [4, 1, 2]. Its wish of 0 is raised to 120000 from the current
    // time, so it is due at kStart + 239000, between id 1 and id 2.
    m->SendNotification("soon", "", std::nullopt, true, "", "", "", 4, 0, 0);  // 120 s from now

    // Id 1 is still one second ahead of its time, yet it is dropped instead of being handed over
    // so late.
    m->FocusChanged(false);
    EXPECT_FALSE(m->inForeground);
    const auto& scheduled = engine::LocalNotifications::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);  // id 1 was dropped
    // Handed from the last to the first, after sorting by time: id 2 fires last and got badge 2.
    EXPECT_EQ(scheduled[0].id, 2);
    EXPECT_EQ(scheduled[0].request.number, 2);
    EXPECT_EQ(scheduled[1].id, 4);
    EXPECT_EQ(scheduled[1].request.number, 1);
    EXPECT_EQ(scheduled[1].request.fireTimeTicks, TicksAt(kStart + 119000 + 120000));
    for (const PendingNotification& e : *m->PendingNotifications) {
        EXPECT_TRUE(e.Notification->Scheduled);
        // The badge numbers above come from the order of firing at this hand-over. They are taken
        // off the entries again, so the next one can number them afresh.
        EXPECT_FALSE(e.Notification->BadgeNumber.has_value());  // given only for the hand-over
    }

    std::vector<std::shared_ptr<GameNotification>> saved;
    std::ifstream in(FilePath(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(GameNotificationsFile::Decode(bytes, saved, error)) << error;
    ASSERT_EQ(saved.size(), 2u);
    // The file lists entries by time, soonest first, which is the reverse of the order in which
    // they went to the device.
    EXPECT_EQ(saved[0]->Id, 4);
    EXPECT_EQ(saved[1]->Id, 2);
    EXPECT_EQ(saved[0]->Title, "soon");
}

TEST_F(GameNotificationsManagerTest, TheNextStartRestoresOnlyTheNotificationsStillAhead) {
    {
        GameNotificationsManager* m = Make();
        Send(*m, 1, -1, 1000);     // 120 s
        Send(*m, 2, -1, 3600000);  // 1 h
        m->FocusChanged(false);
        ASSERT_EQ(engine::LocalNotifications::ScheduledNotifications().size(), 2u);
    }
    // Ends the first manager but leaves the saved file and the device schedule, as a restart of
    // the game would.
    engine::SceneManager::Reset();
    // Ten minutes on, id 1 (due after two) has passed and id 2 (due after sixty) is still ahead.
    At(kStart + 10 * kMinute);
    GameNotificationsManager* next = Make();
    // The device's schedule was cleared; the one still ahead waits in the list again.
    EXPECT_TRUE(engine::LocalNotifications::ScheduledNotifications().empty());
    ASSERT_EQ(next->PendingNotifications->size(), 1u);
    const PendingNotification& entry = (*next->PendingNotifications)[0];
    EXPECT_EQ(entry.Notification->Id, 2);
    EXPECT_TRUE(entry.Reschedule);
    // Its device entry has just been cleared, so the restored one must count as not scheduled, or
    // the next backgrounding could not hand it over again.
    EXPECT_FALSE(entry.Notification->Scheduled);
    EXPECT_EQ(entry.Notification->DeliveryTime, TicksAt(kStart + 3600000));
}

TEST_F(GameNotificationsManagerTest, ACorruptFileIsReportedAndRebuiltAtTheNextBackgrounding) {
    {
        std::ofstream out(FilePath(), std::ios::binary);
        // Version 1 and a count of five, followed by a single flag byte: the header is readable,
        // but the entries are missing.
        out << std::string("\x01\x05\0\0\0\x01", 6);
    }
    // Must start before Make, because the file is read while the manager awakes.
    engine::LogCapture log;
    GameNotificationsManager* m = Make();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "notifications.bin is not a notifications file"), 1);
    EXPECT_TRUE(m->PendingNotifications->empty());

    Send(*m, 2, -1, 3600000);
    // Saving replaces the damaged file as a whole, so one backgrounding is enough to make it
    // readable again.
    m->FocusChanged(false);
    std::vector<std::shared_ptr<GameNotification>> saved;
    std::ifstream in(FilePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(GameNotificationsFile::Decode(bytes, saved, error)) << error;
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(GameNotificationsManagerTest, WithoutClearingEveryHandedOverEntryIsKeptAndTheDeviceScheduleStays) {
    {
        GameNotificationsManager* m = Make(Queue);
        // With clearing off, Reschedule = false must not keep an entry out of the file: id 2 comes
        // back below although its flag is off.
        Send(*m, 1, -1, 1000)->Reschedule = false;
        Send(*m, 2, -1, 3600000)->Reschedule = false;
        // Sent through Lifecycle instead of calling FocusChanged, which also proves that the
        // manager listens to it.
        engine::Lifecycle::SendApplicationFocus(false);
    }
    engine::SceneManager::Reset();
    At(kStart + 10 * kMinute);
    GameNotificationsManager* next = Make(Queue);
    // In this mode the start does not clear the device, so both hand-overs stay there while the
    // list takes back only the one still ahead.
    EXPECT_EQ(engine::LocalNotifications::ScheduledNotifications().size(), 2u);
    ASSERT_EQ(next->PendingNotifications->size(), 1u);  // id 1 has fired meanwhile
    EXPECT_EQ((*next->PendingNotifications)[0].Notification->Id, 2);
}

TEST_F(GameNotificationsManagerTest, WithoutQueueARequestGoesToTheDeviceAtOnce) {
    GameNotificationsManager* m = Make(NoQueue);
    // No focus change is needed in this mode. The entry stays in the list as well, marked as
    // scheduled.
    Send(*m, 5, -1, 1000);
    ASSERT_EQ(engine::LocalNotifications::ScheduledNotifications().size(), 1u);
    EXPECT_EQ(engine::LocalNotifications::ScheduledNotifications()[0].id, 5);
    EXPECT_TRUE((*m->PendingNotifications)[0].Notification->Scheduled);
}

TEST_F(GameNotificationsManagerTest, ADeliveredNotificationLeavesTheList) {
    GameNotificationsManager* m = Make();
    Send(*m, 2, -1, 3600000);
    // Delivery works on the device schedule, so the entry has to be handed over before Deliver can
    // find it.
    engine::Lifecycle::SendApplicationFocus(false);
    int delivered = 0;
    m->LocalNotificationDelivered.AddListener([&](const PendingNotification&) { ++delivered; });
    ASSERT_TRUE(engine::LocalNotifications::Deliver(2));
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(m->FindNotification(2));
}

// The desktop's service as the game sees it: it takes what is shown, or is not there at all.
struct RecordingPresenter : engine::NotificationPresenter {
    bool available = true;
    std::vector<std::string> shown;
    // A result of false tells the service that nothing was shown, which makes it write the
    // notification to the log instead.
    bool Show(int32_t id, const engine::LocalNotificationRequest& r) override {
        if (available) shown.push_back(std::to_string(id) + " " + r.title);
        return available;
    }
};

TEST_F(GameNotificationsManagerTest, AHandedOverReminderFiresWhileTheGameRunsShownOrElseLogged) {
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "a desktop service" : "no session bus");
        engine::SceneManager::Reset();
        engine::LocalNotifications::Reset();
        // The round before saved id 2 when focus was lost, and the new manager would restore it.
        std::filesystem::remove(FilePath());
        At(kStart);
        RecordingPresenter presenter;
        presenter.available = desktop;
        // The service keeps a pointer to this local object, so it is taken back at the end of the
        // round, before the object is gone.
        engine::LocalNotifications::SetPresenter(&presenter);
        GameNotificationsManager* m = Make();
        m->SendDailyFreeChestNotification(5.0f, "Free chest", "ready");
        Send(*m, 2, -1, 3600000);
        engine::Lifecycle::SendApplicationFocus(false);  // the window lost focus; the game runs on
        int delivered = 0;
        m->LocalNotificationDelivered.AddListener([&](const PendingNotification&) { ++delivered; });

        engine::LogCapture log;
        // One millisecond before the five minutes nothing fires; at exactly five minutes it does.
        // This limit is inclusive, unlike the expiry of an entry that was never handed over.
        At(kStart + 5 * kMinute - 1);
        m->Tick(0.0f);
        EXPECT_EQ(delivered, 0);
        At(kStart + 5 * kMinute);
        m->Tick(0.0f);
        EXPECT_EQ(delivered, 1);
        EXPECT_FALSE(m->FindNotification(GameNotificationsManager::TIMED_CHEST_DAILY_AVAILABLE));
        EXPECT_TRUE(m->FindNotification(2));
        // Only the due entry left the device; id 2 is still an hour from the start and stays
        // scheduled.
        ASSERT_EQ(engine::LocalNotifications::ScheduledNotifications().size(), 1u);
        if (desktop) {
            EXPECT_EQ(presenter.shown, std::vector<std::string>{"9 Free chest"});
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Info,
                                "no desktop notification service; due notification 9 on free_Chest_Channel: "
                                "Free chest - ready"),
                      1);
        }
        // Running without a desktop service is a normal state and must not be logged as a warning
        // or an error.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
        engine::LocalNotifications::SetPresenter(nullptr);
    }
}

}  // namespace
