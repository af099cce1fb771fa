/*
 * Keeps registered channels and scheduled notifications in memory, in one state shared by the
 * static methods. DeliverDue shows or logs each due entry and passes its id to Deliver, which
 * takes it off the schedule and tells the listener. There is no timer, so nothing comes due until
 * DeliverDue is called with the current ticks.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct NotificationsState {
    std::vector<LocalNotificationChannel> channels;
    std::vector<LocalNotifications::Scheduled> scheduled;
    std::function<void(int32_t)> received;
    // Generated ids count up from 1; an id given by the caller does not move the counter.
    int32_t lastId = 0;
    int dismissCalls = 0;
};

NotificationsState& TheNotifications() {
    static NotificationsState state;
    return state;
}

// Held apart from NotificationsState so that Reset leaves the presenter installed.
NotificationPresenter*& ThePresenter() {
    static NotificationPresenter* presenter = nullptr;
    return presenter;
}

}  // namespace

void LocalNotifications::RegisterChannel(const LocalNotificationChannel& channel) {
    NotificationsState& s = TheNotifications();
    for (LocalNotificationChannel& c : s.channels)
        if (c.id == channel.id) {
            // Overwritten in place, so channel ids stay unique and the order of registration is
            // kept.
            c = channel;
            return;
        }
    s.channels.push_back(channel);
}

int32_t LocalNotifications::Send(const LocalNotificationRequest& request, std::optional<int32_t> id) {
    NotificationsState& s = TheNotifications();
    const int32_t given = id ? *id : ++s.lastId;
    // Keeps at most one entry per id; a rescheduled one moves to the back.
    Cancel(given);
    s.scheduled.push_back({given, request});
    return given;
}

void LocalNotifications::Cancel(int32_t id) {
    std::erase_if(TheNotifications().scheduled, [id](const Scheduled& n) { return n.id == id; });
}

void LocalNotifications::CancelAll() { TheNotifications().scheduled.clear(); }

void LocalNotifications::Dismiss(int32_t /*id*/) { ++TheNotifications().dismissCalls; }

void LocalNotifications::DismissAll() { ++TheNotifications().dismissCalls; }

void LocalNotifications::SetReceivedListener(std::function<void(int32_t)> listener) {
    TheNotifications().received = std::move(listener);
}

bool LocalNotifications::Deliver(int32_t id) {
    NotificationsState& s = TheNotifications();
    const auto it =
        std::find_if(s.scheduled.begin(), s.scheduled.end(), [id](const Scheduled& n) { return n.id == id; });
    if (it == s.scheduled.end()) return false;
    // Removed before the listener runs, so the listener may schedule the same id again.
    s.scheduled.erase(it);
    if (s.received) s.received(id);
    return true;
}

int LocalNotifications::DeliverDue(int64_t nowTicks) {
    // Copied out first because Deliver, and a listener it calls, can change the schedule. Whatever
    // a listener schedules waits for the next call, even if already due.
    std::vector<Scheduled> due;
    for (const Scheduled& n : TheNotifications().scheduled)
        if (n.request.fireTimeTicks <= nowTicks) due.push_back(n);
    // Stable, so entries with the same fire time go out in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.request.fireTimeTicks < b.request.fireTimeTicks;
    });
    for (const Scheduled& n : due) {
        NotificationPresenter* presenter = ThePresenter();
        const std::string text = "notification " + std::to_string(n.id) + " on " + n.request.channelId + ": " +
                                 n.request.title + " - " + n.request.text;
        if (presenter && presenter->Show(n.id, n.request))
            Log::Info("LocalNotifications: shown " + text);
        else
            Log::Info("LocalNotifications: no desktop notification service; due " + text);
        // Runs whether or not the presenter showed it, so a refused notification is not tried
        // again.
        Deliver(n.id);
    }
    return static_cast<int>(due.size());
}

void LocalNotifications::SetPresenter(NotificationPresenter* presenter) { ThePresenter() = presenter; }

NotificationPresenter* LocalNotifications::Presenter() { return ThePresenter(); }

const std::vector<LocalNotificationChannel>& LocalNotifications::Channels() { return TheNotifications().channels; }

const std::vector<LocalNotifications::Scheduled>& LocalNotifications::ScheduledNotifications() {
    return TheNotifications().scheduled;
}

int LocalNotifications::DismissCalls() { return TheNotifications().dismissCalls; }

void LocalNotifications::Reset() { TheNotifications() = NotificationsState{}; }

}  // namespace engine
