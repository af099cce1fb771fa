/*
 * Runs the HTTP backend client against loopback fake servers and checks logins, user data,
 * retries, TLS trust and the limit on answer size. Calls return at once; their results arrive
 * through callbacks while the test polls the client, so the tests start a call, poll until an
 * Outcome is done, then look at it and at the fake's counters. User data calls need a login first.
 * Later tests cover the answer parser and the retry delays on their own, and the writer that turns
 * bursts of saves into single requests through the client.
 */
#include "engine/services/HttpBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/BackendProtocol.h"
#include "engine/services/UserDataWriter.h"
#include "support/FakeBackend.h"
#include "support/ScopedEnv.h"
#include "support/FakeEventHub.h"
#include "support/TestCertificate.h"

namespace engine {
namespace http_backend_test {

using zbtest::FakeBackend;
using Kind = FakeBackend::FaultKind;

BackendSettings FakeSettings(const FakeBackend& fake) {
    BackendSettings settings;
    settings.baseUrl = fake.BaseUrl();
    settings.titleId = "TEST";
    settings.connectTimeoutMs = 2000;
    settings.requestTimeoutMs = 2000;
    settings.maxAttempts = 3;
    // Tiny base and cap for the retry delay, so that three attempts end far inside PollUntil's ten
    // seconds. The fixed jitter seed below keeps the delays from varying with a random start.
    settings.backoff = {0.005, 0.02};
    settings.jitterSeed = 7;
    return settings;
}

// Drives the client, and the writer if one is given, until done() holds. The writer is polled
// first, so a request it starts can be taken up by the client in the same round. Returns false
// after ten seconds, so a lost answer fails the test instead of hanging it.
template <typename Done>
bool PollUntil(BackendClient& client, Done done, UserDataWriter* writer = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (writer) writer->Poll();
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Done is set by success and failure alike, and error only by failure, so a done outcome without
// an error means success.
struct Outcome {
    bool done = false;
    std::optional<BackendError> error;
};

// The callbacks keep a reference to the outcome and a pointer to the result, so both must outlive
// the call. Without a result pointer, Result can't be deduced and the caller has to name it, as in
// Into<UpdateUserDataResult>(wrote).
template <typename Result>
BackendCallbacks<Result> Into(Outcome& outcome, Result* result = nullptr) {
    return {[&outcome, result](const Result& r) {
                if (result) *result = r;
                outcome.done = true;
            },
            [&outcome](const BackendError& e) {
                outcome.error = e;
                outcome.done = true;
            }};
}

// Waits for the login to finish. It uses EXPECT because ASSERT returns without a value and so
// can't be used here; after a failed login the caller gets an empty result and goes on.
LoginResult Login(HttpBackend& client, const std::string& device) {
    Outcome outcome;
    LoginResult result;
    client.LoginWithAndroidDeviceID({device, "TestPhone", true}, Into(outcome, &result));
    EXPECT_TRUE(PollUntil(client, [&] { return outcome.done; }));
    // The message is evaluated only when the check fails, which is just when there is an error to
    // dereference.
    EXPECT_FALSE(outcome.error) << outcome.error->Report();
    return result;
}

class HttpBackendTest : public ::testing::Test {
protected:
    LogCapture log;  // retries warn; keep the test output quiet
    // Declared after the log and so destroyed before it: the capture is still in place while the
    // fake server shuts down.
    FakeBackend fake;
};

TEST_F(HttpBackendTest, FirstLoginCreatesTheAccountAndTheSecondLoadsItBack) {
    std::string playerId;
    {
        // The scope ends this client and its session, so the second one has to find the account
        // through the device id alone.
        HttpBackend client(FakeSettings(fake));
        const LoginResult login = Login(client, "device-1");
        EXPECT_TRUE(login.newlyCreated);
        EXPECT_TRUE(client.LoggedIn());
        playerId = login.playFabId;
        Outcome wrote;
        client.UpdateUserData({{{"profile", std::string("{\"v\":1}")}}}, Into<UpdateUserDataResult>(wrote));
        ASSERT_TRUE(PollUntil(client, [&] { return wrote.done; }));
        ASSERT_FALSE(wrote.error);
    }
    HttpBackend client(FakeSettings(fake));
    const LoginResult again = Login(client, "device-1");
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.playFabId, playerId);

    Outcome read, profile;
    GetUserDataResult data;
    GetPlayerProfileResult player;
    client.GetUserData({playerId}, Into(read, &data));
    client.GetPlayerProfile({playerId, true}, Into(profile, &player));
    // Both calls are under way together and may finish in either order, so the wait covers both.
    ASSERT_TRUE(PollUntil(client, [&] { return read.done && profile.done; }));
    ASSERT_FALSE(read.error);
    ASSERT_FALSE(profile.error);
    ASSERT_EQ(data.data.count("profile"), 1u);
    EXPECT_EQ(data.data.at("profile").value, "{\"v\":1}");
    // The account has seen a single write, which makes its data version 1.
    EXPECT_EQ(data.dataVersion, 1u);
    EXPECT_EQ(player.countryCodes, std::vector<std::string>{"NZ"});
    EXPECT_TRUE(fake.HeadersWereRight());
    EXPECT_EQ(fake.Players(), 1);
    // Nothing secret reaches the log.
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("device-1"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("ticket"), std::string::npos) << entry.message;
    }
}

TEST_F(HttpBackendTest, EachFailureClassIsRetriedOrNot) {
    struct Case {
        const char* name;
        FakeBackend::Fault fault;
        bool retried;
        int code;  // the error the caller sees when not retried
    };
    // A retried case meets the fault once and succeeds on the second request, so it ends with code
    // 0, meaning no error reaches the caller. The bare 404 carries no service error number, so it
    // is reported as 1123 but not retried. The 50 ms delay lies well within the 2000 ms timeout
    // and costs no second request.
    const Case cases[] = {
        {"ServiceUnavailable", {Kind::Error, 1123, ""}, true, 0},
        {"RateLimit", {Kind::Error, 1199, ""}, true, 0},
        {"DataUpdateRate", {Kind::Error, 1287, ""}, true, 0},
        {"ConcurrentRequests", {Kind::Error, 1342, ""}, true, 0},
        {"ConcurrentEdit", {Kind::Error, 1133, ""}, true, 0},
        {"InvalidSessionTicket", {Kind::Error, 1100, ""}, false, 1100},
        {"AccountNotFound", {Kind::Error, 1001, ""}, false, 1001},
        {"HTTP 503 bare", {Kind::HttpError, 503, ""}, true, 0},
        {"HTTP 429 bare", {Kind::HttpError, 429, ""}, true, 0},
        {"HTTP 500 bare", {Kind::HttpError, 500, ""}, true, 0},
        {"HTTP 502 bare", {Kind::HttpError, 502, ""}, true, 0},
        {"HTTP 504 bare", {Kind::HttpError, 504, ""}, true, 0},
        {"HTTP 404 bare", {Kind::HttpError, 404, ""}, false, 1123},
        {"not JSON", {Kind::NotJson, 0, ""}, true, 0},
        {"no data", {Kind::NoData, 0, ""}, true, 0},
        {"dropped connection", {Kind::Drop, 0, ""}, true, 0},
        {"slow but in time", {Kind::Delay, 50, ""}, false, 0},
    };
    HttpBackend client(FakeSettings(fake));
    const std::string player = Login(client, "device-table").playFabId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table leaves the call name empty. It is filled in on a copy, because the cases are
        // const.
        FakeBackend::Fault fault = c.fault;
        fault.call = "GetUserData";
        fake.Script(fault);
        // The fake keeps counting through the whole table, so each case compares against the count
        // before it.
        const int before = fake.Requests("GetUserData");
        Outcome outcome;
        client.GetUserData({player}, Into<GetUserDataResult>(outcome));
        ASSERT_TRUE(PollUntil(client, [&] { return outcome.done; }));
        EXPECT_EQ(fake.Requests("GetUserData") - before, c.retried ? 2 : 1);
        if (c.code == 0) {
            EXPECT_FALSE(outcome.error) << outcome.error->Report();
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, c.code);
            EXPECT_FALSE(outcome.error->retryable);
        }
    }
}

TEST_F(HttpBackendTest, RetriesStopAfterTheLastAttemptWithTheServicesError) {
    HttpBackend client(FakeSettings(fake));
    const std::string player = Login(client, "device-x").playFabId;
    // One fault for each of the three attempts the settings allow, so the last attempt fails too
    // and its error is what the caller gets.
    for (int i = 0; i < 3; ++i) fake.Script({Kind::Error, 1287, "UpdateUserData"});
    Outcome outcome;
    client.UpdateUserData({{{"profile", std::string("x")}}}, Into<UpdateUserDataResult>(outcome));
    ASSERT_TRUE(PollUntil(client, [&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 1287);
    EXPECT_EQ(outcome.error->name, "DataUpdateRateExceeded");
    EXPECT_EQ(fake.Requests("UpdateUserData"), 3);
    // None of the failed attempts may have stored anything.
    EXPECT_FALSE(fake.Value(player, "profile"));
}

TEST_F(HttpBackendTest, TransportFailuresBecomeServiceUnavailableAndAreRetried) {
    // A port nobody listens on: refused connections.
    BackendSettings settings = FakeSettings(fake);
    {
        // The fake is started only to obtain a port and is gone at the end of the scope, so the
        // URL points to a port it no longer serves.
        FakeBackend closed;
        settings.baseUrl = closed.BaseUrl();
    }
    HttpBackend refused(settings);
    Outcome outcome;
    refused.LoginWithAndroidDeviceID({"device-2", "TestPhone", true}, Into<LoginResult>(outcome));
    ASSERT_TRUE(PollUntil(refused, [&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, backend_error::kServiceUnavailable);
    // Status 0 means that no HTTP answer came at all; the code alone could also come from an
    // answer of the service.
    EXPECT_EQ(outcome.error->httpStatus, 0);
    EXPECT_EQ(refused.Attempts(), 3);
    EXPECT_FALSE(refused.LoggedIn());

    // A timeout, then an answer in time.
    settings = FakeSettings(fake);
    settings.requestTimeoutMs = 100;
    HttpBackend slow(settings);
    // The first answer takes 400 ms against a limit of 100, so that attempt times out. The fault
    // is then used up and the second attempt succeeds, giving two in all.
    fake.Script({Kind::Delay, 400, "LoginWithAndroidDeviceID"});
    Outcome late;
    slow.LoginWithAndroidDeviceID({"device-2", "TestPhone", true}, Into<LoginResult>(late));
    ASSERT_TRUE(PollUntil(slow, [&] { return late.done; }));
    EXPECT_FALSE(late.error);
    EXPECT_EQ(slow.Attempts(), 2);
}

// The backend shares the event hub's TLS set-up: a loopback TLS server (the fake hub, which
// answers 404 to a backend call) is reached only through the CA that signed it.
TEST_F(HttpBackendTest, OverTlsOnlyAServerTheCaSignedIsReached) {
    zbtest::FakeEventHub server;
    // Where the loopback TLS server can't start, the test is skipped rather than failed, as that
    // says nothing about the client.
    if (!server.Running()) GTEST_SKIP() << "no loopback TLS server: " << server.Error();
    zbtest::TestCertificate otherCa;
    ASSERT_TRUE(otherCa.Valid()) << otherCa.Error();
    struct Case {
        const char* what;
        std::string caFile;
        int httpStatus;  // 0: the connection was refused before any request
    };
    const Case cases[] = {
        {"its own CA", server.CaFile(), 404},
        {"another CA", otherCa.CaFile(), 0},
        {"the system's CAs", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackendSettings settings = FakeSettings(fake);
        settings.baseUrl = server.BaseUrl();
        settings.caFile = c.caFile;
        // A single attempt, so a refused connection is reported straight away without going
        // through the retries.
        settings.maxAttempts = 1;
        HttpBackend client(settings);
        Outcome outcome;
        client.LoginWithAndroidDeviceID({"device-tls", "TestPhone", true}, Into<LoginResult>(outcome));
        ASSERT_TRUE(PollUntil(client, [&] { return outcome.done; }));
        // An error is expected even with the right CA. There the status 404 shows that the
        // handshake succeeded and the request was answered.
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->httpStatus, c.httpStatus) << outcome.error->Report();
        if (c.httpStatus == 0) {
            EXPECT_EQ(outcome.error->code, backend_error::kServiceUnavailable);
        }
    }
}

TEST_F(HttpBackendTest, AnOversizedAnswerIsRefused) {
    BackendSettings settings = FakeSettings(fake);
    // The limit has to let the login answer through but not one that carries the 1000-character
    // value written below.
    settings.maxBodyBytes = 300;
    settings.maxAttempts = 1;
    HttpBackend client(settings);
    const std::string player = Login(client, "device-big").playFabId;
    Outcome wrote;
    client.UpdateUserData({{{"profile", std::string(1000, 'a')}}}, Into<UpdateUserDataResult>(wrote));
    ASSERT_TRUE(PollUntil(client, [&] { return wrote.done; }));
    Outcome read;
    client.GetUserData({player}, Into<GetUserDataResult>(read));
    ASSERT_TRUE(PollUntil(client, [&] { return read.done; }));
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->code, 1123);
    // The code is the general 1123, so the message is what shows that the size was the reason.
    EXPECT_NE(read.error->message.find("larger than"), std::string::npos);
}

TEST_F(HttpBackendTest, CallsBeforeLoginFailWithoutARequest) {
    HttpBackend client(FakeSettings(fake));
    Outcome outcome;
    client.GetUserData({"someone"}, Into<GetUserDataResult>(outcome));
    ASSERT_TRUE(PollUntil(client, [&] { return outcome.done; }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, backend_error::kNotAuthenticated);
    // The client refuses the call itself, and the error still comes through the usual callback.
    EXPECT_EQ(fake.Requests("GetUserData"), 0);
}

// Over TLS, set up from the environment as the game is: the CA file the settings name is what
// makes the self-signed server trusted; any other certificate authority is refused, as a
// service that cannot be reached.
TEST(HttpBackendTls, TrustsTheServerSignedByItsCaFileAndRefusesAnyOther) {
    // Uses its own fake instead of the fixture's, because this one has to speak TLS.
    FakeBackend fake(FakeBackend::Transport::Tls);
    if (!fake.Running()) GTEST_SKIP() << "no loopback TLS backend: " << fake.Error();
    const zbtest::TestCertificate stranger;
    ASSERT_TRUE(stranger.Valid()) << stranger.Error();
    const struct {
        const char* name;
        std::string caFile;
        bool trusted;
    } cases[] = {
        {"the server's own CA", fake.CaFile(), true},
        {"another CA", stranger.CaFile(), false},
        {"no CA file: the system's only", "", false},
    };
    for (const auto& c : cases) {
        // Both variables last for one pass of the loop. They must be set before FromEnvironment
        // reads them.
        const zbtest::ScopedEnv url("ZB_BACKEND_URL", fake.BaseUrl());
        const zbtest::ScopedEnv ca("ZB_BACKEND_CA_FILE", c.caFile);
        BackendSettings settings = BackendSettings::FromEnvironment();
        ASSERT_EQ(settings.caFile, c.caFile);
        // With one attempt, an untrusted server gives exactly one "failed" warning, and the
        // request count after the loop stays at one.
        settings.maxAttempts = 1;
        settings.connectTimeoutMs = settings.requestTimeoutMs = 2000;
        HttpBackend client(settings);
        // A fresh capture for each case, so the trusted run can be checked for an empty log
        // without the refused runs' warnings.
        LogCapture log;
        Outcome login;
        LoginResult result;
        client.LoginWithAndroidDeviceID({"tls-device", "TestPhone", true}, Into(login, &result));
        ASSERT_TRUE(PollUntil(client, [&] { return login.done; })) << c.name;
        if (!c.trusted) {
            ASSERT_TRUE(login.error) << c.name;
            EXPECT_EQ(login.error->code, backend_error::kServiceUnavailable) << c.name;
            // Status 0 shows that the refusal came during connection and not from an HTTP answer.
            EXPECT_EQ(login.error->httpStatus, 0) << c.name;
            EXPECT_EQ(log.Count(LogLevel::Warning, "LoginWithAndroidDeviceID failed"), 1) << c.name;
            continue;
        }
        ASSERT_FALSE(login.error) << c.name << ": " << login.error->Report();
        EXPECT_EQ(result.playFabId, fake.PlayerOfDevice("tls-device"));
        Outcome wrote, read;
        GetUserDataResult data;
        client.UpdateUserData({{{"profile", std::string("{\"v\":2}")}}}, Into<UpdateUserDataResult>(wrote));
        ASSERT_TRUE(PollUntil(client, [&] { return wrote.done; }));
        client.GetUserData({result.playFabId}, Into(read, &data));
        ASSERT_TRUE(PollUntil(client, [&] { return read.done; }));
        ASSERT_FALSE(read.error) << read.error->Report();
        EXPECT_EQ(data.data.at("profile").value, "{\"v\":2}");
        EXPECT_TRUE(log.Entries().empty());
    }
    // Only the trusted attempt reached the server's handler.
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 1);
}

TEST(BackendProtocol, MalformedAnswersAreErrorsNamingWhatIsWrong) {
    struct Case {
        const char* body;
        int http;
        int code;
        bool retryable;
        const char* mentions;
    };
    // The code in the body counts, not just the HTTP status: the InvalidParams case arrives with
    // HTTP 200 and is still an error. Answers that can't be understood on HTTP 200 may be retried,
    // while a 400 without an errorCode may not. The last case has an error number of 1999 and is
    // retryable with a body code of 503.
    const Case cases[] = {
        {"", 200, 1123, true, "not JSON"},
        {"[1,2]", 200, 1123, true, "not JSON"},
        {R"({"status":"OK","data":{}})", 200, 1123, true, "no code"},
        {R"({"code":"200","data":{}})", 200, 1123, true, "no code"},
        {R"({"code":200,"status":"OK"})", 200, 1123, true, "no data"},
        {R"({"code":200,"data":[]})", 200, 1123, true, "no data"},
        {R"({"code":400,"status":"BadRequest"})", 400, 1123, false, "errorCode"},
        {R"({"code":400,"error":"InvalidParams","errorCode":1000,"errorMessage":"bad",
             "errorDetails":{"Keys":["too long"]}})",
         200, 1000, false, "Keys: too long"},
        {R"({"code":503,"error":"X","errorCode":1999})", 200, 1999, true, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto outcome = backend_protocol::ReadEnvelope(c.body, c.http);
        ASSERT_TRUE(std::holds_alternative<BackendError>(outcome));
        const BackendError& error = std::get<BackendError>(outcome);
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.retryable, c.retryable);
        // Searches the full report and not only the message, since details such as "Keys: too
        // long" are part of it.
        EXPECT_NE(error.Report().find(c.mentions), std::string::npos) << error.Report();
    }
    auto login = backend_protocol::ReadLogin(nlohmann::json{{"PlayFabId", "A"}});
    ASSERT_TRUE(std::holds_alternative<BackendError>(login));
    EXPECT_NE(std::get<BackendError>(login).message.find("SessionTicket"), std::string::npos);
    // The value is a number where a string is required. The error names the full path to it, so
    // one bad key can be found among many.
    auto data = backend_protocol::ReadGetUserData(nlohmann::json{{"Data", {{"profile", {{"Value", 3}}}}}});
    ASSERT_TRUE(std::holds_alternative<BackendError>(data));
    EXPECT_NE(std::get<BackendError>(data).message.find("Data.profile.Value"), std::string::npos);
}

TEST(BackoffPolicy, DoublesFromTheBaseUpToTheCapWithJitterBelowIt) {
    const BackoffPolicy policy{1.0, 60.0};
    // The delay doubles with each attempt: 1, 2, 4 and so on. Attempt 7 would give 64 and is held
    // at 60, and attempt 50 must come out as the cap too, however large the doubling gets.
    EXPECT_DOUBLE_EQ(policy.Delay(1, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(policy.Delay(3, 1.0), 4.0);
    EXPECT_DOUBLE_EQ(policy.Delay(7, 1.0), 60.0);
    EXPECT_DOUBLE_EQ(policy.Delay(50, 1.0), 60.0);
    // The second argument is the jitter. At 0.0 attempt 3 waits 2, half of the 4 it waits at 1.0,
    // so a retry never follows at once.
    EXPECT_DOUBLE_EQ(policy.Delay(3, 0.0), 2.0);
}

// Reuses the fixture under a name of its own, so the writer's tests report as a separate suite.
class UserDataWriterTest : public HttpBackendTest {};

TEST_F(UserDataWriterTest, ABurstOfSavesSendsOneAtATimeAndEndsWithTheLatest) {
    // Each write takes at least 20 ms at the server, while the loop saves about every 2 ms. New
    // saves therefore arrive while a request is still on its way.
    fake.SetWriteDelayMs(20);
    HttpBackend client(FakeSettings(fake));
    const std::string player = Login(client, "device-burst").playFabId;
    UserDataWriter writer(client, {0.005, 0.02}, 3);
    int succeeded = 0;
    writer.onSucceeded = [&] { ++succeeded; };
    for (int i = 0; i < 30; ++i) {
        writer.Write("profile", "{\"save\":" + std::to_string(i) + "}");
        writer.Poll();
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Dirty() stays true while a save is waiting or unconfirmed, so this waits for the last one to
    // be accepted.
    ASSERT_TRUE(PollUntil(
        client, [&] { return !writer.Dirty(); }, &writer));
    // The loop's last value is 29. Saves replaced while they waited are never sent, which is why
    // fewer than 30 requests suffice.
    EXPECT_EQ(fake.Value(player, "profile"), "{\"save\":29}");
    EXPECT_EQ(fake.MaxConcurrentWrites(), 1);
    EXPECT_LT(writer.RequestsSent(), 30);
    EXPECT_EQ(succeeded, writer.RequestsSent());
    // The version goes up by one for each accepted write, so it has to match the number of
    // requests sent.
    EXPECT_EQ(fake.DataVersion(player), static_cast<uint32_t>(writer.RequestsSent()));
}

TEST_F(UserDataWriterTest, AFailedWriteStaysDirtyAndIsSentAgain) {
    HttpBackend client(FakeSettings(fake));
    const std::string player = Login(client, "device-retry").playFabId;
    UserDataWriter writer(client, {0.005, 0.02}, 3);
    std::vector<int> failures;
    writer.onFailed = [&](const BackendError& e) { failures.push_back(e.code); };
    // More failures than the client's attempts: the writer's own retry must carry it.
    for (int i = 0; i < 4; ++i) fake.Script({Kind::Error, 1123, "UpdateUserData"});
    writer.Write("profile", "kept");
    ASSERT_TRUE(PollUntil(
        client, [&] { return !failures.empty(); }, &writer));
    // The value is still owed to the server after the failure, so the writer must not forget it.
    EXPECT_TRUE(writer.Dirty());
    ASSERT_TRUE(PollUntil(
        client, [&] { return !writer.Dirty(); }, &writer));
    EXPECT_EQ(failures, std::vector<int>{1123});
    EXPECT_EQ(fake.Value(player, "profile"), "kept");

    // A final refusal is not looped on; the next write of the key goes out.
    fake.Script({Kind::Error, 1001, "UpdateUserData"});
    writer.Write("profile", "refused");
    ASSERT_TRUE(PollUntil(
        client, [&] { return failures.size() == 2; }, &writer));
    const int sent = fake.Requests("UpdateUserData");
    // Fifty rounds of at least 1 ms outlast the writer's longest retry delay of 20 ms, so a resend
    // would show in the count.
    for (int i = 0; i < 50; ++i) {
        writer.Poll();
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fake.Requests("UpdateUserData"), sent);
    // The refused value is still unsaved, so the writer remains dirty although it has stopped
    // sending. Only the new Write below sets it going again.
    EXPECT_TRUE(writer.Dirty());
    writer.Write("profile", "accepted");
    ASSERT_TRUE(PollUntil(
        client, [&] { return !writer.Dirty(); }, &writer));
    EXPECT_EQ(fake.Value(player, "profile"), "accepted");
}

}  // namespace
}  // namespace engine
