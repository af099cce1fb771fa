#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct State {
    std::vector<LocalNotificationChannel> channels;
    std::vector<LocalNotifications::Scheduled> scheduled;
    std::function<void(int32_t)> received;
    int32_t lastId = 0;
    int dismissCalls = 0;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void LocalNotifications::RegisterChannel(const LocalNotificationChannel& channel) {
    State& s = TheState();
    for (LocalNotificationChannel& c : s.channels)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    s.channels.push_back(channel);
}

int32_t LocalNotifications::Send(const LocalNotificationRequest& request, std::optional<int32_t> id) {
    State& s = TheState();
    const int32_t given = id ? *id : ++s.lastId;
    Cancel(given);
    s.scheduled.push_back({given, request});
    return given;
}

void LocalNotifications::Cancel(int32_t id) {
    std::erase_if(TheState().scheduled, [id](const Scheduled& n) { return n.id == id; });
}

void LocalNotifications::CancelAll() { TheState().scheduled.clear(); }

void LocalNotifications::Dismiss(int32_t /*id*/) { ++TheState().dismissCalls; }

void LocalNotifications::DismissAll() { ++TheState().dismissCalls; }

void LocalNotifications::SetReceivedListener(std::function<void(int32_t)> listener) {
    TheState().received = std::move(listener);
}

bool LocalNotifications::Deliver(int32_t id) {
    State& s = TheState();
    const auto it =
        std::find_if(s.scheduled.begin(), s.scheduled.end(), [id](const Scheduled& n) { return n.id == id; });
    if (it == s.scheduled.end()) return false;
    s.scheduled.erase(it);
    if (s.received) s.received(id);
    return true;
}

const std::vector<LocalNotificationChannel>& LocalNotifications::Channels() { return TheState().channels; }

const std::vector<LocalNotifications::Scheduled>& LocalNotifications::ScheduledNotifications() {
    return TheState().scheduled;
}

int LocalNotifications::DismissCalls() { return TheState().dismissCalls; }

void LocalNotifications::Reset() { TheState() = State{}; }

}  // namespace engine
