/*
 * Keeps a process-wide table of int, float and string settings in memory and mirrors it to a JSON
 * file. The first get, set, query or delete takes the store's mutex, works out the folder and
 * reads the file; later calls touch memory alone. Setters and deletes mark the table dirty when
 * something really changes, and a save serialises the whole table to a sibling file that is
 * renamed into place. Switching folder or reloading throws the cached state away, so unsaved
 * changes have to be saved first. Helpers whose names end in Locked expect the caller to hold the
 * mutex already.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.json";

// The mutex guards every field except the atomic failure count. The values mean something only
// while loaded is set, and directory only while resolved is set; clearing either flag makes the
// next use work it out again.
struct Store {
    std::mutex mutex;
    std::string directoryOverride;
    bool scratch = false;
    std::string directory;
    bool resolved = false;
    bool loaded = false;
    bool dirty = false;
    // The file on disk could not be read whole; it is moved aside before the next write.
    bool damaged = false;
    // The transparent comparator lets find and contains take a string_view without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> values;
    std::string lastSaveFailure;
    // Atomic so that it can be polled every frame without waiting for the mutex, which a save
    // holds through its disk writes.
    std::atomic<int> saveFailures = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Makes an unset variable and one set to nothing look the same, so the caller falls through to its
// next choice in both cases.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// ZB_PREFS_DIR is used exactly as given, while the other two get subfolders added: a HOME of
// /home/me gives /home/me/.local/share/zb. The folder need not exist yet; SaveLocked creates it.
std::string ResolveFromEnvironment() {
    if (std::string dir = EnvOrEmpty("ZB_PREFS_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return (fs::path(xdg) / "zb").string();
    }
    if (std::string home = EnvOrEmpty("HOME"); !home.empty()) {
        return (fs::path(home) / ".local" / "share" / "zb").string();
    }
    Log::Warning("Prefs: neither ZB_PREFS_DIR, XDG_DATA_HOME nor HOME is set; using the current folder");
    return ".";
}

// The answer is cached, so a change to the environment goes unnoticed until SetDirectory or Reload
// clears resolved. The returned reference points into the store: copy it before letting go of the
// mutex.
const std::string& DirectoryLocked(Store& store) {
    if (!store.resolved) {
        store.directory = store.directoryOverride.empty() ? ResolveFromEnvironment() : store.directoryOverride;
        store.resolved = true;
    }
    return store.directory;
}

fs::path FilePathLocked(Store& store) { return fs::path(DirectoryLocked(store)) / kFileName; }

// Reads the whole file; false with errno text when it exists but cannot be read.
enum class ReadResult { Ok, Missing, Failed };
ReadResult ReadFile(const fs::path& path, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist is the normal first run, so it is told apart from a real
        // error and neither logged nor treated as damage.
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal can interrupt the read before any byte arrives; that is no failure, so the
            // same read is tried again.
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// Turns one JSON entry into a value; false when it is not a kind we store.
bool ToValue(const Json& json, Value& value) {
    // This test has to come before is_number_integer, which is also true for unsigned numbers. A
    // value such as 3000000000 is refused here instead of wrapping to a negative int.
    if (json.is_number_unsigned()) {
        const auto n = json.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        value = static_cast<int>(n);
        return true;
    }
    if (json.is_number_integer()) {
        const auto n = json.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(n);
        return true;
    }
    if (json.is_number_float()) {
        // A double beyond a float's range does not convert.
        const double d = json.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        value = static_cast<float>(d);
        return true;
    }
    if (json.is_string()) {
        value = json.get<std::string>();
        return true;
    }
    return false;
}

// Replaces everything in memory with what the file holds, dropping unsaved changes.
void LoadLocked(Store& store) {
    store.values.clear();
    // Set before the read and kept even when it fails, so a broken file is reported once and not
    // again on each get.
    store.loaded = true;
    store.dirty = false;
    store.damaged = false;

    const fs::path path = FilePathLocked(store);
    std::string text;
    std::string error;
    switch (ReadFile(path, text, error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            Log::Error("Prefs: cannot read " + path.string() + ": " + error + "; starting with empty prefs");
            store.damaged = true;
            return;
        case ReadResult::Ok:
            break;
    }

    Json root;
    try {
        // An empty file ends up in the handler too, since zero bytes are not a JSON document.
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // Parse errors, and numbers beyond a double's range, which the library reports apart.
        Log::Error("Prefs: " + path.string() + " is not valid JSON (" + e.what() + "); starting with empty prefs");
        store.damaged = true;
        return;
    }
    if (!root.is_object()) {
        Log::Error("Prefs: " + path.string() + ": expected an object of key/value pairs, found " +
                   root.type_name() + "; starting with empty prefs");
        store.damaged = true;
        return;
    }

    std::string firstBadKey;
    int badCount = 0;
    for (const auto& [key, json] : root.items()) {
        Value value;
        // A bad entry costs only itself; the sound ones around it are kept. Just the first bad key
        // is named in the log, so three bad entries read as that key "(and 2 more)".
        if (ToValue(json, value)) {
            store.values.emplace(key, std::move(value));
        } else if (badCount++ == 0) {
            firstBadKey = key;
        }
    }
    if (badCount > 0) {
        std::string message = "Prefs: " + path.string() + ": \"" + firstBadKey +
                              "\": expected an int, a float or a string";
        if (badCount > 1) message += " (and " + std::to_string(badCount - 1) + " more)";
        Log::Error(message + "; those entries are dropped");
        // Marks the file for keeping aside even though most of it may have loaded: the next save
        // writes only the entries in memory, and the dropped ones would otherwise be lost.
        store.damaged = true;
    }
}

// Hands the lock back through the parameter so that the caller still holds it while using the
// returned store. Declare the lock before the reference and keep it until the last access.
Store& LoadedStore(std::unique_lock<std::mutex>& lock) {
    Store& store = TheStore();
    lock = std::unique_lock<std::mutex>(store.mutex);
    if (!store.loaded) LoadLocked(store);
    return store;
}

// The JSON writer rejects invalid UTF-8 at save time; refuse it up front instead.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

void SetValue(std::string_view key, Value value) {
    // Checked before the lock is taken. One bad string let into the table would make dump throw on
    // every later save and block all the other settings with it.
    if (!IsValidUtf8(key) || (std::holds_alternative<std::string>(value) &&
                              !IsValidUtf8(std::get<std::string>(value)))) {
        Log::Warning("Prefs: key or value is not valid UTF-8; not stored");
        return;
    }
    std::unique_lock<std::mutex> lock;
    Store& store = LoadedStore(lock);
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
        store.dirty = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        store.dirty = true;
    }
}

template <typename T>
T GetValue(std::string_view key, T defaultValue) {
    std::unique_lock<std::mutex> lock;
    Store& store = LoadedStore(lock);
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    // No conversion between kinds: a key stored as int 3 gives GetFloat its default, not 3.0.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

// Floats are written in their shortest form ("0.1", not 0.10000000149011612) when that
// still reads back to the same float; otherwise the exact double is written.
Json FloatToJson(float value) {
    char text[32];
    // The shortest form of a float takes far fewer than 32 characters, which leaves room for the
    // terminator that strtod needs.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(text, nullptr);
    // The compare also covers strtod following the C locale: where the decimal sign is a comma,
    // "0.1" stops at 0, the test fails and the exact double is written.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// A whole float such as 2.0f is written as 2.0, not 2, so it loads as a float again and GetFloat
// still finds it.
std::string Serialize(const Store& store) {
    Json root = Json::object();
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) root[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) root[key] = FloatToJson(*f);
        else root[key] = std::get<std::string>(value);
    }
    return root.dump(2) + "\n";
}

// Writes the text to path and flushes it to disk; errno text on failure.
bool WriteAndSync(const fs::path& path, const std::string& text, bool sync, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + ErrnoText(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text, so each round goes on from the bytes already
        // accepted.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + path.string() + ": " + ErrnoText(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + ": " + ErrnoText(errno);
        ::close(fd);
        return false;
    }
    // Some file systems report a failed write only on close, so its result decides success as
    // well.
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

// So the rename itself survives a power cut; best effort.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The order matters: write the new text in full, move an unreadable file aside, then rename over
// prefs.json. The temporary file sits in the same folder because rename cannot cross file systems.
bool SaveLocked(Store& store) {
    const fs::path dir = DirectoryLocked(store);
    const fs::path path = dir / kFileName;
    // Shared exit for every failure: logs it, keeps the text for LastSaveFailure and raises the
    // count.
    const auto fail = [&](const std::string& why) {
        Log::Error("Prefs: cannot save " + path.string() + ": " + why);
        store.lastSaveFailure = path.string() + ": " + why;
        ++store.saveFailures;
        return false;
    };

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create the folder " + dir.string() + ": " + ec.message());

    // Everything goes to a sibling first, so a failure at any step leaves prefs.json as it was.
    const fs::path temp = dir / (std::string(kFileName) + ".tmp");
    std::string error;
    if (!WriteAndSync(temp, Serialize(store), !store.scratch, error)) {
        ::unlink(temp.c_str());
        return fail(error);
    }
    if (store.damaged) {
        // Each unreadable file gets a name of its own: an earlier copy may hold what this one lost.
        fs::path aside = dir / (std::string(kFileName) + ".corrupt");
        // With .corrupt and .corrupt1 both taken, the loop stops at .corrupt2.
        for (int n = 1; fs::exists(aside, ec); ++n)
            aside = dir / (std::string(kFileName) + ".corrupt" + std::to_string(n));
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            // If the unreadable file has vanished since it was read, there is nothing to keep and
            // the save carries on.
            Log::Warning("Prefs: the unreadable " + path.string() + " was kept as " + aside.string());
        } else if (errno != ENOENT) {
            const std::string why = "cannot move the unreadable file aside to " + aside.string() + ": " +
                                    ErrnoText(errno);
            ::unlink(temp.c_str());
            return fail(why);
        }
        store.damaged = false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = "cannot rename " + temp.string() + ": " + ErrnoText(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (!store.scratch) SyncDirectory(dir);
    // The failure paths return before this line and leave dirty alone, so unsaved changes are
    // tried again at the next Save.
    store.dirty = false;
    store.lastSaveFailure.clear();
    return true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return GetValue<int>(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { SetValue(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return GetValue<float>(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: \"" + std::string(key) + "\": NaN and infinity cannot be stored");
        return;
    }
    SetValue(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetValue<std::string>(key, std::string(defaultValue));
}
void Prefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

// True for a value of any kind, even one that a Get of another kind answers with its default.
bool Prefs::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    return LoadedStore(lock).values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    Store& store = LoadedStore(lock);
    if (auto it = store.values.find(key); it != store.values.end()) {
        store.values.erase(it);
        store.dirty = true;
    }
}

void Prefs::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    Store& store = LoadedStore(lock);
    // Emptying an already empty store is no change, so it does not cause a write.
    if (!store.values.empty()) store.dirty = true;
    store.values.clear();
}

bool Prefs::Save() {
    // Goes to the store directly rather than through LoadedStore, which would read the file just
    // to find nothing to save.
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Called on every quit: nothing read or nothing changed means nothing to write, unless the
    // file read was unreadable: it is kept aside and replaced now, so later starts read sound prefs.
    if (!store.loaded || (!store.dirty && !store.damaged)) return true;
    return SaveLocked(store);
}

std::string Prefs::LastSaveFailure() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.lastSaveFailure;
}

int Prefs::SaveFailures() { return TheStore().saveFailures.load(); }

void Prefs::SetDirectory(std::string_view path, Durability durability) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Another folder's saves are another story.
    store.lastSaveFailure.clear();
    store.directoryOverride = std::string(path);
    // An empty path means the user's real folder, so it is flushed to disk even if Scratch was
    // asked for.
    store.scratch = durability == Durability::Scratch && !path.empty();
    store.resolved = false;
    // A leftover dirty flag does no harm: Save returns early while nothing is loaded, and
    // LoadLocked resets it.
    store.loaded = false;
    store.values.clear();
}

std::string Prefs::Directory() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return DirectoryLocked(store);
}

void Prefs::Reload() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.resolved = false;
    LoadLocked(store);
}

}  // namespace engine
