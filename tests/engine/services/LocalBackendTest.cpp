/*
 * Drives a file-backed player store through its callback interface: login, reads and writes of
 * user data, kept profile generations and failing disks. A call only queues its answer, and the
 * answer arrives when the store is polled, so the fixture's helpers make the call, poll once and
 * hand back a result or an error. Tests prove what reached the disk by opening a new store on the
 * same temporary folder, since the player id follows from the device id. The last test goes
 * through the service layer and the application's frame loop, where no test code polls the store.
 */
#include "engine/services/LocalBackend.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("zb-store-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run with the same process id may have left files here, and an old player file
        // would turn a first login into a repeat one.
        fs::remove_all(folder);
    }
    void TearDown() override {
        // The service state is global, so a configuration made by one test must not reach the
        // next; it goes before the folder it points to.
        Services::Reset();
        fs::remove_all(folder);
    }

    // Runs one call to its answer.
    template <typename Result, typename Call>
    std::variant<Result, BackendError> Do(LocalBackend& store, Call call) {
        // The optional tells "no answer yet" apart from an answer that is an error.
        std::optional<std::variant<Result, BackendError>> out;
        call(BackendCallbacks<Result>{[&](const Result& r) { out = r; }, [&](const BackendError& e) { out = e; }});
        // Callers may rely on their callback not running before the call returns, so an answer
        // that is already here is a failure.
        EXPECT_FALSE(out) << "answered inside the call";
        store.Poll();
        EXPECT_TRUE(out);
        // With no answer a default error goes back, so the caller's check for the result type
        // fails and an empty optional is not dereferenced.
        return out ? *out : std::variant<Result, BackendError>(BackendError{});
    }
    LoginResult Login(LocalBackend& store, const std::string& device = "device-1") {
        // The final true lets an unknown device get a new player. With false the same call ends in
        // kAccountNotFound, as RefusedKeysAndCallsBeforeLogin checks.
        auto r = Do<LoginResult>(store, [&](auto cb) { store.LoginWithAndroidDeviceID({device, "PC", true}, cb); });
        EXPECT_TRUE(std::holds_alternative<LoginResult>(r));
        return std::holds_alternative<LoginResult>(r) ? std::get<LoginResult>(r) : LoginResult{};
    }
    // Writes one key for the player who is logged in. A value of nullopt removes the key, and the
    // removal counts as a write of its own.
    std::variant<UpdateUserDataResult, BackendError> Write(LocalBackend& store, const std::string& key,
                                                           std::optional<std::string> value) {
        return Do<UpdateUserDataResult>(store, [&](auto cb) { store.UpdateUserData({{{key, value}}}, cb); });
    }
    // Needs a login on the same store first. If the read fails, the expectation is recorded and an
    // empty result goes back, so the test runs on to its own checks.
    GetUserDataResult Read(LocalBackend& store, const std::string& player) {
        auto r = Do<GetUserDataResult>(store, [&](auto cb) { store.GetUserData({player}, cb); });
        EXPECT_TRUE(std::holds_alternative<GetUserDataResult>(r));
        return std::holds_alternative<GetUserDataResult>(r) ? std::get<GetUserDataResult>(r) : GetUserDataResult{};
    }

    fs::path folder;
    // Captures from the fixture's construction on, so a count at the end of a test covers the
    // errors of every store opened in it.
    LogCapture log;
};

TEST_F(LocalBackendTest, DataSurvivesANewStoreAndKeepsItsVersion) {
    std::string player;
    {
        // The inner scope destroys this store before the second one opens, so what the second one
        // reads can only come from the folder.
        LocalBackend store(folder.string());
        const LoginResult login = Login(store);
        EXPECT_TRUE(login.newlyCreated);
        player = login.playFabId;
        EXPECT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "profile", "{\"won\":[1]}")));
        EXPECT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "connectionCheck", "1")));
        EXPECT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "connectionCheck", std::nullopt)));
    }
    LocalBackend store(folder.string());
    const LoginResult again = Login(store);
    EXPECT_FALSE(again.newlyCreated);
    EXPECT_EQ(again.playFabId, player);
    const GetUserDataResult data = Read(store, player);
    // Three writes were made: the profile, the connectionCheck value and its removal. Each raised
    // the version by one, although the last two cancel out in the data.
    EXPECT_EQ(data.dataVersion, 3u);
    ASSERT_EQ(data.data.size(), 1u);
    EXPECT_EQ(data.data.at("profile").value, "{\"won\":[1]}");
    EXPECT_FALSE(data.data.at("profile").lastUpdated.empty());

    // Another device is another player; the plain device id is stored nowhere.
    EXPECT_NE(Login(store, "device-2").playFabId, player);
    // The walk also yields folders, which give no text when read as a file, so only file contents
    // count. The searched prefix covers both device ids used above.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("device-"), std::string::npos) << entry.path();
    }
}

TEST_F(LocalBackendTest, RefusedKeysAndCallsBeforeLogin) {
    LocalBackend store(folder.string());
    // No login has happened on this store, so even a read with an empty player id must be answered
    // with an error, through the same callback path.
    auto early = Do<GetUserDataResult>(store, [&](auto cb) { store.GetUserData({""}, cb); });
    ASSERT_TRUE(std::holds_alternative<BackendError>(early));
    EXPECT_EQ(std::get<BackendError>(early).code, backend_error::kNotAuthenticated);
    auto nobody = Do<LoginResult>(store, [&](auto cb) { store.LoginWithAndroidDeviceID({"d", "PC", false}, cb); });
    ASSERT_TRUE(std::holds_alternative<BackendError>(nobody));
    EXPECT_EQ(std::get<BackendError>(nobody).code, backend_error::kAccountNotFound);
    // The login comes first so that the refusal below is about the key with its leading
    // exclamation mark and not about a missing login.
    Login(store);
    auto bang = Write(store, "!secret", "x");
    ASSERT_TRUE(std::holds_alternative<BackendError>(bang));
    EXPECT_EQ(std::get<BackendError>(bang).code, backend_error::kInvalidParams);
}

TEST_F(LocalBackendTest, AnUnreadablePlayerFileFailsTheLoginAndIsKept) {
    std::string path;
    {
        LocalBackend store(folder.string());
        // The login creates the player's file and its folder, which lets the loop below overwrite
        // the file in place.
        path = store.PlayerPath(Login(store).playFabId);
    }
    struct Case {
        const char* file;
        // Text that the error message must contain: the dotted path of the bad field, or a general
        // phrase when the text does not parse at all.
        const char* field;
    };
    // Valid JSON with a field of the wrong type is as unreadable as broken text.
    const Case cases[] = {
        {R"({"DataVersion":2,"Data":{"profile":{"Value":7}}})", "Data.profile.Value"},
        {R"({"DataVersion":2,"Data":{"profile":{"Value":"{}","LastUpdated":5}}})", "Data.profile.LastUpdated"},
        {R"({"DataVersion":2,"Data":{"profile":{"Value":"{}","Permission":null}}})", "Data.profile.Permission"},
        {R"({"PlayFabId":3,"DataVersion":2,"Data":{}})", "PlayFabId"},
        {R"({"DataVersion":"2","Data":{}})", "DataVersion"},
        {R"({"DataVersion":2,"Data":[]})", "Data"},
        {R"({"DataVersion":2,"Da)", "not a player record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the store opens the file.
        std::ofstream(path, std::ios::trunc) << c.file;
        LocalBackend store(folder.string());
        auto login = Do<LoginResult>(store, [&](auto cb) {
            store.LoginWithAndroidDeviceID({"device-1", "PC", true}, cb);
        });
        ASSERT_TRUE(std::holds_alternative<BackendError>(login));
        const BackendError& error = std::get<BackendError>(login);
        EXPECT_EQ(error.code, backend_error::kSaveFileUnreadable);
        // Trying again would read the same bytes, so the error must not invite a retry.
        EXPECT_FALSE(error.retryable);
        EXPECT_NE(error.message.find(path), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(c.field), std::string::npos) << error.message;
        EXPECT_FALSE(store.LoggedIn());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // The login asked for a new player if none exists. An unreadable file must not count as
        // "none", or a fresh record would replace the player's data.
        EXPECT_EQ(text.str(), c.file);
    }
    // One error for each case, seven in all, so a failed login neither stays silent nor logs
    // twice.
    EXPECT_EQ(log.Count(LogLevel::Error, "not loading or overwriting it"), static_cast<int>(std::size(cases)));
}

TEST_F(LocalBackendTest, AFailedWriteSaysWhereAndLeavesNoPartialFile) {
    LocalBackend store(folder.string());
    const std::string path = store.PlayerPath(Login(store).playFabId);
    ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "profile", "kept")));
    FailAtomicWritesWith(ENOSPC);
    auto full = Write(store, "profile", std::string(4096, 'x'));
    // The forced failure lasts until it is cleared with zero. It is cleared before the next
    // ASSERT, which could leave the test and let the failure reach later tests.
    FailAtomicWritesWith(0);
    ASSERT_TRUE(std::holds_alternative<BackendError>(full));
    EXPECT_EQ(std::get<BackendError>(full).code, backend_error::kSaveFileUnwritable);
    EXPECT_NE(std::get<BackendError>(full).message.find(std::strerror(ENOSPC)), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Read through the store that failed to write: its copy in memory must also still hold the old
    // value, or it would disagree with the file.
    EXPECT_EQ(Read(store, store.PlayerIdFor("device-1")).data["profile"].value, "kept");

    // A file where the folder should be: even root cannot create it.
    LocalBackend blocked((folder / "blocked").string());
    fs::create_directories(folder / "blocked");
    std::ofstream(folder / "blocked" / "players") << "not a folder";
    auto login = Do<LoginResult>(blocked, [&](auto cb) {
        blocked.LoginWithAndroidDeviceID({"device-1", "PC", true}, cb);
    });
    ASSERT_TRUE(std::holds_alternative<BackendError>(login));
    EXPECT_EQ(std::get<BackendError>(login).code, backend_error::kSaveFileUnwritable);
    EXPECT_NE(std::get<BackendError>(login).message.find("cannot create the folder " +
                                                         (folder / "blocked" / "players").string()),
              std::string::npos)
        << std::get<BackendError>(login).message;
    // One error for the full disk and one for the blocked folder.
    EXPECT_EQ(log.Count(LogLevel::Error, "Local save store"), 2);
}

TEST_F(LocalBackendTest, TheLastGoodGenerationsOfTheProfileAreKept) {
    LocalBackend store(folder.string());
    Login(store);
    EXPECT_TRUE(store.Generations().empty());
    for (int i = 0; i < 8; ++i) {
        // Each round writes the profile, another key, and the same profile again. Only the first
        // of these may add a generation.
        ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "profile", "p" + std::to_string(i))));
        // Other keys and unchanged profiles make no generation.
        ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "connectionCheck", "1")));
        ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "profile", "p" + std::to_string(i))));
    }
    const std::vector<LocalBackend::Generation> kept = store.Generations();
    ASSERT_EQ(kept.size(), static_cast<size_t>(LocalBackend::kKeptGenerations));
    // Newest first: the file as it was before p7, p6, ... went in.
    for (size_t i = 0; i < kept.size(); ++i) {
        // The current value p7 is not a generation, so entry 0 is p6 and entry 1 is p5. The index
        // is unsigned, so this holds for up to seven kept generations.
        EXPECT_EQ(kept[i].profile, "p" + std::to_string(6 - i));
        EXPECT_FALSE(kept[i].lastUpdated.empty());
        if (i) {
            EXPECT_LT(kept[i].dataVersion, kept[i - 1].dataVersion);
        }
    }
}

// A write killed at any step leaves a store that loads, holding the old value or the new.
TEST_F(LocalBackendTest, AWriteKilledAtAnyStepNeverLeavesAnUnloadableStore) {
    // A fixed seed with plain remainders gives the same kill steps and lengths in each run, so a
    // failing round can be repeated.
    std::mt19937 random(11);
    std::string player;
    std::string stored = "start";
    {
        LocalBackend store(folder.string());
        player = Login(store).playFabId;
        ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(store, "profile", stored)));
    }
    const WriteStep steps[] = {WriteStep::CreateTemp, WriteStep::WriteData, WriteStep::SyncFile, WriteStep::Rename,
                               WriteStep::SyncFolder};
    for (int round = 0; round < 40; ++round) {
        const WriteStep killAt = steps[random() % std::size(steps)];
        SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(static_cast<int>(killAt)));
        // Between 1 and 5000 characters of one letter: round 0 uses a, round 1 uses b.
        // Neighbouring rounds differ in letter, so an old value cannot pass for the new one.
        const std::string next = std::string(1 + random() % 5000, static_cast<char>('a' + round % 26));
        {
            LocalBackend store(folder.string());
            Login(store);
            // Returning false stops the write at that step. The hook is set after the login, so
            // the login itself is not disturbed.
            store.SetWriteHook([killAt](WriteStep step) { return step != killAt; });
            auto write = Write(store, "profile", next);
            // The write reports an error even when it was stopped after the rename, where the new
            // value can already be read.
            EXPECT_TRUE(std::holds_alternative<BackendError>(write));
        }
        LocalBackend reopened(folder.string());
        const LoginResult login = Login(reopened);
        ASSERT_FALSE(login.newlyCreated);
        const std::string value = Read(reopened, player).data["profile"].value;
        // Past the rename the new file is in place (only its folder entry is not yet synced).
        EXPECT_EQ(value, killAt == WriteStep::SyncFolder ? next : stored);
        // Goes on from what the disk really holds, so one wrong round does not make all later ones
        // fail.
        stored = value;
        // The next unhindered write still goes through over what was left behind.
        if (round % 5 == 0) {
            // Happens in rounds 0, 5, 10 and so on. In the other rounds the next killed write
            // meets the leftovers of this one.
            stored = "clean-" + std::to_string(round);
            ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(Write(reopened, "profile", stored)));
        }
    }
}

TEST_F(LocalBackendTest, TheFrameLoopDeliversTheAnswers) {
    BackendSettings settings;
    settings.storeDir = folder.string();
    Services::Configure(settings);
    std::string player;
    Services::Client().LoginWithAndroidDeviceID({"device-frame", "PC", true},
                                                {[&](const LoginResult& r) { player = r.playFabId; }, nullptr});
    ApplicationSettings app;
    std::string error;
    ASSERT_TRUE(Application::Begin(app, error)) << error;
    // The login was made before the application began. Its answer waits until this frame delivers
    // it, without a Poll from the test.
    Application::RunFrame(app.frameTime);
    EXPECT_FALSE(player.empty());
    Services::Writer().Write("profile", "from-the-frame");
    Application::RunFrame(app.frameTime);
    Application::End();
    // Once the application has ended, the writer must have nothing left to send.
    EXPECT_FALSE(Services::Writer().Dirty());
    // A separate store on the same folder shows that the value is in the file and not just in the
    // memory of the services.
    LocalBackend store(folder.string());
    Login(store, "device-frame");
    EXPECT_EQ(Read(store, player).data["profile"].value, "from-the-frame");
}

}  // namespace
}  // namespace engine
