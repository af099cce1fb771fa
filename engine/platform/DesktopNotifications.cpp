/*
 * Shows notifications by sending Notify calls over a private D-Bus connection. Connect finds the
 * bus address, opens the connection, says Hello, which the bus demands before any other message,
 * and checks that the service has an owner. Only then is an object made; it owns the connection
 * and closes it when destroyed.
 */
#include "engine/platform/DesktopNotifications.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kAskMs = 1000;  // once, at connection: a live bus answers at once

// An empty variable counts as unset. With XDG_RUNTIME_DIR at /tmp/r and a socket there, the result
// is unix:path=/tmp/r/bus; an empty result means no bus.
std::string BusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    // With an error code, exists reports a failed look-up as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(socket, ec)) return {};
    return "unix:path=" + socket.string();
}

// One call to the bus itself, answered within kAskMs; boolAnswer takes a boolean reply.
bool Ask(DBusConnection* c, const char* method, const char* name, dbus_bool_t* boolAnswer, std::string& why) {
    DBusMessage* m =
        dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
    if (!m) return false;
    if (name) dbus_message_append_args(m, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, m, kAskMs, &error);
    dbus_message_unref(m);
    bool ok = reply != nullptr;
    // A reply of another type fails here and fills error, just as a refused call does.
    if (ok && boolAnswer) ok = dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, boolAnswer, DBUS_TYPE_INVALID);
    // The text belongs to error, so it is copied before error is freed.
    if (!ok) why = error.message ? error.message : "no answer";
    dbus_error_free(&error);
    if (reply) dbus_message_unref(reply);
    return ok;
}

// libdbus wants a private connection closed before its last reference goes.
void Close(DBusConnection* c) {
    dbus_connection_close(c);
    dbus_connection_unref(c);
}

}  // namespace

std::unique_ptr<DesktopNotifications> DesktopNotifications::Connect(std::string& why) {
    const std::string address = BusAddress();
    if (address.empty()) {
        why = "no session bus";
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    // Private, so that closing it cannot cut off other users of the same bus in this process.
    DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
    if (!c) {
        why = "cannot reach the session bus " + address + ": " + (error.message ? error.message : "?");
        dbus_error_free(&error);
        return nullptr;
    }
    // Losing the bus must not end the process; Show then finds the connection down and returns
    // false.
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    // Asked by hand rather than through dbus_bus_register and dbus_bus_name_has_owner, whose
    // waits are 25 s: a stuck bus must not hold the game's start.
    if (!Ask(c, "Hello", nullptr, nullptr, why)) {
        why = "the session bus does not answer: " + why;
        Close(c);
        return nullptr;
    }
    // Only a service that is running: starting one on demand could take seconds.
    dbus_bool_t running = FALSE;
    // A failed call leaves its reason in why and the message carries it; a plain "not running"
    // adds none.
    if (!Ask(c, "NameHasOwner", kService, &running, why) || !running) {
        why = "no notification service on the session bus" + (why.empty() ? std::string() : ": " + why);
        Close(c);
        return nullptr;
    }
    return std::unique_ptr<DesktopNotifications>(new DesktopNotifications(c));
}

DesktopNotifications::~DesktopNotifications() {
    // Done before closing, so no notification reaches a dead presenter. If another presenter has
    // taken over, it stays.
    if (LocalNotifications::Presenter() == this) LocalNotifications::SetPresenter(nullptr);
    Close(connection_);
}

bool DesktopNotifications::Show(int32_t /*id*/, const LocalNotificationRequest& request) {
    if (!dbus_connection_get_is_connected(connection_)) return false;
    DBusMessage* m = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!m) return false;
    const char* app = "zb";
    // Zero replaces nothing, so showing the same id twice gives two notifications.
    const dbus_uint32_t replaces = 0;
    const char* icon = request.largeIcon.c_str();
    const char* summary = request.title.c_str();
    const char* body = request.text.c_str();
    const dbus_int32_t timeout = -1;  // the service's own
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(m, &args);
    // The arguments must follow Notify's signature, susssasa{sv}i, in this order. Once one append
    // fails, ok stops the later ones and the send, and the message is still released below.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // Actions and hints are empty but cannot be left out, or the signature would not match.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    // Nothing here reads replies, so the service is told to send none.
    dbus_message_set_no_reply(m, TRUE);
    ok = ok && dbus_connection_send(connection_, m, nullptr);
    dbus_message_unref(m);
    // Sending only queues the message; the flush writes it out. True therefore means sent, not
    // shown.
    if (ok) dbus_connection_flush(connection_);
    return ok;
}

}  // namespace engine
