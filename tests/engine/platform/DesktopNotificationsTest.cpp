/*
 * Checks how DesktopNotifications behaves with no reachable session bus, with a bus that lacks a
 * notification service, and with one that has it. The tests steer Connect through environment
 * variables, so no connection is handed in. The fixture starts a private dbus-daemon, and
 * StartService then claims the notification name on it, which has to happen before Connect if
 * Connect is to succeed. In the last test a request goes through LocalNotifications to the
 * presenter and over the bus, where NextNotify reads it back on the same thread.
 */
#include "engine/platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ScopedEnv.h"

namespace {

using engine::DesktopNotifications;
using zbtest::ScopedEnv;

TEST(DesktopNotifications, WithoutASessionBusThereIsNoServiceAndNoWait) {
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "zb_no_bus";
    std::filesystem::create_directories(empty);
    struct Case {
        const char* address;
        const char* why;
    };
    const Case cases[] = {
        {"", "no session bus"},
        {"unix:path=/nonexistent/zb-bus", "cannot reach the session bus unix:path=/nonexistent/zb-bus"},
    };
    for (const Case& c : cases) {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        // Points at an empty directory so that a real session bus, whose socket commonly sits in
        // the runtime directory, cannot be picked up instead.
        ScopedEnv runtime("XDG_RUNTIME_DIR", empty.string());
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        EXPECT_EQ(DesktopNotifications::Connect(why), nullptr) << c.address;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

// A private session bus of our own and a stand-in notification service on it. Skipped where
// dbus-daemon is not installed.
class PrivateBus : public ::testing::Test {
protected:
    // With --fork the daemon leaves the pipe's shell, so pclose returns while the bus lives on,
    // and the printed pid is the only handle for stopping it. Both values go to descriptor 1,
    // address first.
    void SetUp() override {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) GTEST_SKIP() << "no dbus-daemon";
        char line[512] = {};
        if (fgets(line, sizeof line, out)) address_ = line;
        if (fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        pclose(out);
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == ' ')) address_.pop_back();
        // A missing dbus-daemon ends up here: popen still succeeds because the shell starts, but
        // nothing is printed.
        if (address_.empty() || pid_ <= 0) GTEST_SKIP() << "dbus-daemon did not start";
    }
    // Runs after a skipped SetUp too, so either member may still be unset.
    void TearDown() override {
        if (service_) {
            // libdbus requires a private connection to be closed before its last reference is
            // dropped.
            dbus_connection_close(service_);
            dbus_connection_unref(service_);
        }
        // The guard matters because kill with pid 0 would signal the test's own process group.
        if (pid_ > 0) kill(pid_, SIGTERM);
    }

    void StartService() {
        DBusError error;
        dbus_error_init(&error);
        service_ = dbus_connection_open_private(address_.c_str(), &error);
        ASSERT_NE(service_, nullptr) << error.message;
        // A connection opened by address has not yet introduced itself to the bus, and must do so
        // before it can request a name.
        ASSERT_TRUE(dbus_bus_register(service_, &error)) << error.message;
        ASSERT_EQ(dbus_bus_request_name(service_, "org.freedesktop.Notifications", 0, &error),
                  DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    }

    // The summary and body of the first Notify call that reaches the service within two seconds.
    bool NextNotify(std::string& summary, std::string& body) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            // Waits at most 50 ms for traffic, so the deadline is rechecked about 40 times on a
            // silent bus.
            dbus_connection_read_write(service_, 50);
            while (DBusMessage* m = dbus_connection_pop_message(service_)) {
                const bool notify = dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify");
                if (notify) {
                    // The reads follow Notify's argument order: application name, replaced id,
                    // icon, summary, body. Later arguments are left unread.
                    const char *app, *icon, *s, *b;
                    dbus_uint32_t replaces;
                    DBusMessageIter it;
                    dbus_message_iter_init(m, &it);
                    dbus_message_iter_get_basic(&it, &app);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &replaces);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &icon);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &s);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &b);
                    // The strings point into the message, so they are copied before the unref
                    // below.
                    summary = s;
                    body = b;
                }
                dbus_message_unref(m);
                if (notify) return true;
            }
        }
        return false;
    }

    std::string address_;
    int pid_ = 0;
    DBusConnection* service_ = nullptr;
};

TEST_F(PrivateBus, ABusWithoutANotificationServiceIsNotUsed) {
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", address_);
    std::string why;
    EXPECT_EQ(DesktopNotifications::Connect(why), nullptr);
    EXPECT_EQ(why, "no notification service on the session bus");
}

TEST_F(PrivateBus, ADueNotificationReachesTheService) {
    StartService();
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", address_);
    std::string why;
    std::unique_ptr<DesktopNotifications> desktop = DesktopNotifications::Connect(why);
    ASSERT_NE(desktop, nullptr) << why;

    engine::LocalNotifications::Reset();
    engine::LocalNotifications::SetPresenter(desktop.get());
    engine::LocalNotificationRequest request;
    request.title = "Free chest";
    request.text = "Your chest is ready";
    request.fireTimeTicks = 100;
    engine::LocalNotifications::Send(request, 9);
    // The due time is inclusive: with fireTimeTicks 100, tick 99 delivers nothing and tick 100
    // delivers one.
    EXPECT_EQ(engine::LocalNotifications::DeliverDue(99), 0);
    EXPECT_EQ(engine::LocalNotifications::DeliverDue(100), 1);
    std::string summary, body;
    ASSERT_TRUE(NextNotify(summary, body));
    EXPECT_EQ(summary, "Free chest");
    EXPECT_EQ(body, "Your chest is ready");
    EXPECT_TRUE(engine::LocalNotifications::ScheduledNotifications().empty());
    // SetPresenter was given a raw pointer, so destroying the object has to clear the registration
    // as well.
    desktop.reset();
    EXPECT_EQ(engine::LocalNotifications::Presenter(), nullptr);
    engine::LocalNotifications::Reset();
}

}  // namespace
