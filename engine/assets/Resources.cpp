#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Gltf.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

struct ResourceState {
    std::string root;
    bool rootSet = false;
    // Failed loads are cached as null too, so a broken file is reported once.
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::map<std::string, Ref<GameObject>, std::less<>> templatesWithoutLooks;
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> texts;
    std::set<std::string, std::less<>> loadingTemplates;
    // What each file reported when it was loaded, kept with the cache.
    std::map<std::string, std::vector<std::string>, std::less<>> assetErrors;
    std::map<std::string, std::vector<std::string>, std::less<>> templateErrors;
    std::vector<std::string> allErrors;
};

ResourceState& State() {
    static ResourceState* state = new ResourceState();
    return *state;
}

bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ResourceFile(std::string_view name, std::string_view extension, std::string& out) {
    if (!ValidName(name)) {
        Log::Error("Invalid resource name '" + std::string(name) + "'");
        return false;
    }
    // Made in one go: the name was checked, and the folder and the extensions add no "..".
    constexpr std::string_view kFolder = "/resources/";
    const std::string& root = Resources::DataRoot();
    out.clear();
    out.reserve(root.size() + kFolder.size() + name.size() + extension.size());
    out.append(root).append(kFolder).append(name).append(extension);
    return true;
}

// Asks without opening: a file that is there is opened once, by its reader.
bool FileExists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// A resource's JSON: false, quietly, when the file cannot be opened (a missing resource), else
// the parsed value or the error naming the file.
bool ReadResourceJson(const std::string& file, Result<Json>& out) {
    // One buffer for the hundreds of small files a load reads, one after another: a buffer made
    // for each was a large allocation each, which sweeps the allocator's small free lists.
    static std::string* buffer = new std::string();
    FileText text;
    if (!text.Open(file, buffer)) return false;
    out = ParseJson(text.view());
    if (!out) out = Fail(file + ": invalid JSON: " + out.error());
    return true;
}

// Logs a resource's load errors once and keeps them for the scenes that use it. A template read
// both whole and without its looks tells an error the two share once.
void Report(std::map<std::string, std::vector<std::string>, std::less<>>& byName, std::string_view name,
            std::vector<std::string> errors) {
    if (errors.empty()) return;
    ResourceState& s = State();
    std::vector<std::string>& kept = byName[std::string(name)];
    for (std::string& e : errors) {
        if (std::find(kept.begin(), kept.end(), e) != kept.end()) continue;
        Log::Error(e);
        s.allErrors.push_back(e);
        kept.push_back(std::move(e));
    }
}

const std::vector<std::string>& ErrorsOf(const std::map<std::string, std::vector<std::string>, std::less<>>& byName,
                                         std::string_view name) {
    static const std::vector<std::string> none;
    auto it = byName.find(name);
    return it == byName.end() ? none : it->second;
}

}  // namespace

void Resources::SetDataRoot(std::string root) {
    State().root = std::move(root);
    State().rootSet = true;
}

const std::string& Resources::DataRoot() {
    ResourceState& s = State();
    if (!s.rootSet) {
        const char* env = std::getenv("ZB_DATA_DIR");
        s.root = env && *env ? env : "data";
        s.rootSet = true;
    }
    return s.root;
}

bool Resources::ResolveDataPath(std::string_view relative, std::string& out) {
    if (!ValidName(relative)) return false;
    out = DataRoot() + "/" + std::string(relative);
    return true;
}

DataAsset* Resources::LoadAsset(std::string_view name) {
    ResourceState& s = State();
    auto at = s.assets.lower_bound(name);
    if (at != s.assets.end() && at->first == name) return at->second.get();
    std::unique_ptr<DataAsset>& slot = s.assets.emplace_hint(at, std::string(name), nullptr)->second;

    std::string file;
    // A sound file is an asset too: its clip (engine/audio/AudioClip.h).
    if (AudioClipLibrary::IsClipName(name)) {
        if (!ResourceFile(name, "", file) || !FileExists(file)) return nullptr;
        Result<std::unique_ptr<AudioClip>> clip = AudioClip::LoadFile(file);
        if (!clip) {
            Report(s.assetErrors, name, {clip.error()});
            return nullptr;
        }
        (*clip)->resourceName_ = std::string(name);
        slot = std::move(*clip);
        return slot.get();
    }
    Result<Json> read = Json();
    if (!ResourceFile(name, ".asset.json", file) || !ReadResourceJson(file, read)) return nullptr;
    if (!read) {
        Report(s.assetErrors, name, {read.error()});
        return nullptr;
    }
    Json& data = *read;
    JsonReleaseOnExit release(data);
    const auto typeAt = data.is_object() ? data.find("type") : data.end();
    if (typeAt == data.end() || !typeAt->is_string()) {
        Report(s.assetErrors, name, {file + ": type: expected the asset's type name"});
        return nullptr;
    }
    const std::string type = typeAt->get<std::string>();
    std::unique_ptr<DataAsset> asset = TypeRegistry::CreateAsset(type);
    if (!asset) {
        Report(s.assetErrors, name, {file + ": type: unknown asset type '" + type + "'"});
        return nullptr;
    }
    asset->name = std::string(name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1));
    asset->resourceName_ = std::string(name);
    // Cache before reading, so an asset that refers to itself finds itself.
    slot = std::move(asset);
    std::vector<std::string> errors;
    ObjectTreeReader resolver(file, errors);
    JsonFieldReader reader(data, file, "", errors, &resolver);
    DataAsset* loaded = slot.get();
    loaded->Fields(reader);
    // A freshly made asset stood before the read: made again only when a value is put back.
    Json before;
    ValidationContext validation(file, "", errors, [&]() -> const Json& {
        if (before.is_null())
            if (std::unique_ptr<DataAsset> fresh = TypeRegistry::CreateAsset(type)) {
                before = Json::object();
                JsonFieldWriter w(before, [](Object*) { return Json(); });
                fresh->Fields(w);
            }
        return before;
    });
    loaded->Validate(validation);
    resolver.Finish();
    Report(s.assetErrors, name, std::move(errors));
    loaded->OnLoaded();
    return loaded;
}

GameObject* Resources::LoadTemplate(std::string_view name) { return ReadTemplate(name, true); }

GameObject* Resources::LoadTemplateWithoutLooks(std::string_view name) {
    // A model file marks nothing.
    if (name.size() > 5 && name.substr(name.size() - 5) == ".gltf") return LoadTemplate(name);
    return ReadTemplate(name, false);
}

GameObject* Resources::ReadTemplate(std::string_view name, bool readLooks) {
    ResourceState& s = State();
    std::map<std::string, Ref<GameObject>, std::less<>>& cache = readLooks ? s.templates : s.templatesWithoutLooks;
    if (auto it = cache.find(name); it != cache.end()) return it->second.Get();
    std::string file;
    if (s.loadingTemplates.count(name)) {
        ResourceFile(name, ".template.json", file);
        Report(s.templateErrors, name, {file + ": template '" + std::string(name) + "' contains itself"});
        return nullptr;
    }
    // A model file is a template too: its node tree with renderers (engine/render/Gltf.h).
    if (name.size() > 5 && name.substr(name.size() - 5) == ".gltf") {
        // Missing is quiet, as for templates; a broken file is reported.
        if (!ResourceFile(name, "", file) || !FileExists(file)) {
            cache[std::string(name)] = nullptr;
            return nullptr;
        }
        std::vector<std::string> errors;
        std::unique_ptr<GameObject> root = BuildGltfTemplate(name, errors);
        Report(s.templateErrors, name, std::move(errors));
        GameObject* raw = root.get();
        if (root) SceneManager::TemplateStore().AddRoot(std::move(root));
        cache[std::string(name)] = raw;
        return raw;
    }
    Result<Json> read = Json();
    if (!ResourceFile(name, ".template.json", file) || !ReadResourceJson(file, read)) {
        cache[std::string(name)] = nullptr;
        return nullptr;
    }
    if (!read) {
        Report(s.templateErrors, name, {read.error()});
        cache[std::string(name)] = nullptr;
        return nullptr;
    }
    JsonReleaseOnExit release(*read);
    s.loadingTemplates.emplace(name);
    std::vector<std::string> errors;
    ObjectTreeReader reader(file, errors);
    reader.readLooks = readLooks;
    std::unique_ptr<GameObject> root = reader.ReadObject(*read, "");
    reader.Finish();
    s.loadingTemplates.erase(std::string(name));
    Report(s.templateErrors, name, std::move(errors));
    GameObject* raw = root.get();
    if (root) SceneManager::TemplateStore().AddRoot(std::move(root));
    cache[std::string(name)] = raw;
    return raw;
}

const std::string* Resources::LoadText(std::string_view name) {
    ResourceState& s = State();
    if (auto it = s.texts.find(name); it != s.texts.end()) return it->second.get();
    std::unique_ptr<std::string>& slot = s.texts[std::string(name)];
    std::string file;
    if (!ResourceFile(name, ".txt", file)) return nullptr;
    Result<std::string> text = ReadTextFile(file);
    if (!text) return nullptr;
    slot = std::make_unique<std::string>(std::move(*text));
    return slot.get();
}

std::string Resources::TemplateName(const GameObject* object) {
    if (!object) return {};
    for (const auto& [name, ref] : State().templates)
        if (ref.Get() == object) return name;
    return {};
}

const std::vector<std::string>& Resources::AssetErrors(std::string_view name) { return ErrorsOf(State().assetErrors, name); }

const std::vector<std::string>& Resources::TemplateErrors(std::string_view name) {
    return ErrorsOf(State().templateErrors, name);
}

const std::vector<std::string>& Resources::LoadErrors() { return State().allErrors; }

void Resources::ClearCache() {
    ResourceState& s = State();
    s.assetErrors.clear();
    s.templateErrors.clear();
    s.allErrors.clear();
    s.assets.clear();
    s.texts.clear();
    for (auto* cache : {&s.templates, &s.templatesWithoutLooks}) {
        for (auto& [name, ref] : *cache) DestroyImmediate(ref.Get());
        cache->clear();
    }
    s.loadingTemplates.clear();
}

void Resources::ReportWrongType(std::string_view name, std::string_view actual, std::string_view wanted) {
    Log::Error("Asset '" + std::string(name) + "' is a " + std::string(actual) + ", not a " + std::string(wanted));
}

}  // namespace engine
