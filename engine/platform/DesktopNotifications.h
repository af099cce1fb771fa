#pragma once

#include <memory>
#include <string>

#include "engine/services/LocalNotifications.h"

struct DBusConnection;

namespace engine {

// The desktop's notification service (org.freedesktop.Notifications) on the session bus,
// through libdbus. Only a bus named by DBUS_SESSION_BUS_ADDRESS, or the socket
// $XDG_RUNTIME_DIR/bus, is tried, never an autolaunched one, so a machine without a session
// (CI, a console) costs one failed look-up and due notifications are only logged.
class DesktopNotifications : public NotificationPresenter {
public:
    // Null, with why (for an info line), when there is no bus or no notification service on it.
    static std::unique_ptr<DesktopNotifications> Connect(std::string& why);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Sends without waiting for the answer: a frame is never held by the bus.
    bool Show(int32_t id, const LocalNotificationRequest& request) override;

private:
    explicit DesktopNotifications(DBusConnection* connection) : connection_(connection) {}
    DBusConnection* connection_;
};

}  // namespace engine
