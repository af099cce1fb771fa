/*
 * Holds small shared helpers: ids made from display names, access to the scene's objects, walks
 * over the object hierarchy and common log messages. Scene searches draw on two things belonging
 * to the current level: a cached root list, which RefreshRootObjects rebuilds, and an index,
 * handed out only while it reports itself fresh. Ids go through trimming, title case, dots for
 * spaces and a final filter, in that order. Both child-removal methods gather handles first and
 * destroy from that list.
 */
#include "core/ZBUtils.h"

#include <cstdint>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "core/ZBLevelCore.h"

namespace {

constexpr std::string_view kSpecialCharacterWarning =
    "Your text had especial characters, replacing them with empty, check the result if this is not what you want it";

// These tests use fixed ASCII ranges, so the locale cannot change an id. Taking unsigned char
// keeps bytes from 0x80 up from turning negative.
bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Bytes of multi-byte UTF-8 characters count as caseless letters, so a word keeps its
// accented letters together; they are dropped as special characters afterwards anyway.
bool IsLetter(unsigned char c) { return IsAsciiUpper(c) || IsAsciiLower(c) || c >= 0x80; }

// Only narrows the view, so the result still points into the caller's text and must not outlive
// it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhiteSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsWhiteSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Title case: a word is a run of letters (an apostrophe inside keeps it going, as in
// "don't"); its first letter goes up and the rest down, unless the word is all capitals.
std::string ToTitleCase(std::string_view text) {
    std::string out(text);
    size_t i = 0;
    while (i < out.size()) {
        if (!IsLetter(static_cast<unsigned char>(out[i]))) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < out.size() &&
               (IsLetter(static_cast<unsigned char>(out[end])) ||
                (out[end] == '\'' && end + 1 < out.size() && IsLetter(static_cast<unsigned char>(out[end + 1])))))
            ++end;
        bool hasLower = false;
        for (size_t k = i; k < end; ++k) hasLower |= IsAsciiLower(static_cast<unsigned char>(out[k]));
        // A word without a lowercase ASCII letter is left as it is: "NPC" stays "NPC", while
        // "gOLDEN" becomes "Golden".
        if (hasLower) {
            if (IsAsciiLower(static_cast<unsigned char>(out[i]))) out[i] = static_cast<char>(out[i] - 'a' + 'A');
            for (size_t k = i + 1; k < end; ++k)
                if (IsAsciiUpper(static_cast<unsigned char>(out[k]))) out[k] = static_cast<char>(out[k] - 'A' + 'a');
        }
        i = end;
    }
    return out;
}

// Children are collected first: destroying outside a frame happens at once and would
// change the list under the loop.
std::vector<engine::Ref<engine::GameObject>> CollectChildren(const engine::Transform* transform) {
    std::vector<engine::Ref<engine::GameObject>> children;
    if (!transform) return children;
    // Handles, not raw pointers: if destroying one child also takes a later one away, that handle
    // reads null and the caller skips it.
    for (const auto& child : transform->gameObject()->children()) children.emplace_back(child.get());
    return children;
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>>& ZBUtils::SceneObjects() { return ZBLevelCore::Current().sceneObjects; }

const ZBSceneIndex* ZBUtils::FreshSceneIndex() {
    // Reads the pointer instead of calling Current(), so having no level just means no index, and
    // the searches fall back to walking the objects.
    const ZBLevelCore* core = ZBLevelCore::current;
    const ZBSceneIndex* index = core ? core->sceneIndex : nullptr;
    return index && index->Fresh() ? index : nullptr;
}

void ZBUtils::RefreshRootObjects() {
    std::vector<engine::Ref<engine::GameObject>>& roots = SceneObjects();
    // The list is replaced as a whole; a root added afterwards is not in it until the next call.
    roots.clear();
    for (const auto& root : engine::SceneManager::ActiveScene().roots()) roots.emplace_back(root.get());
}

float ZBUtils::Remap(float value, float originalBottom, float originalTop, float newBottom, float newTop) {
    // The original bounds must differ, since their difference is the divisor. Taking 5 from 0..10
    // to 100..200 gives 5 / 10 * 100 + 100 = 150. A new range may run downward.
    return (value - originalBottom) / (originalTop - originalBottom) * (newTop - newBottom) + newBottom;
}

// The views refer to string literals, so they stay valid for the whole run. Each label ends in a
// space, ready for the value to follow.
std::string_view ZBUtils::GetLabel(Comparisions compareType) {
    switch (compareType) {
        case Comparisions::Equals: return "Has to be: ";
        case Comparisions::GreaterThan: return "Has to be more than: ";
        case Comparisions::LessThan: return "Has to be less than: ";
        case Comparisions::GreaterOrEqualThan: return "Has to be at least: ";
        case Comparisions::LessOrEqualThan: return "Has to be less or equal than: ";
        case Comparisions::isDiferentThan: return "Has to be different than: ";
    }
    return {};
}

std::string ZBUtils::CreateIDBaseOnName(std::string_view name) {
    std::string id = ToTitleCase(Trim(name));
    // This must come before the filter, which would drop the spaces. Two spaces in a row give two
    // dots, while an inner tab is not converted and gets dropped.
    for (char& c : id)
        if (c == ' ') c = '.';
    // Ids are not guaranteed to be unique: "axe" and "axe!" both end as "Axe".
    return RemoveSpecialCharacters(id);
}

std::string ZBUtils::RemoveSpecialCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    int dropped = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAsciiUpper(c) || IsAsciiLower(c) || IsAsciiDigit(c) || c == '.' || c == '_') {
            kept += ch;
            continue;
        }
        // Counted per character, not per byte: UTF-8 continuation bytes add nothing, and a
        // four-byte character counts twice, being two UTF-16 characters in the game's tools.
        if ((c & 0xC0u) == 0x80u) continue;
        // For "é", bytes C3 A9, the first adds 1 here and the second was skipped above.
        dropped += c >= 0xF0u ? 2 : 1;
    }
    for (int i = 0; i < dropped; ++i) engine::Log::Warning(kSpecialCharacterWarning);
    return kept;
}

std::string ZBUtils::GetObjectPath(const engine::GameObject* object) {
    if (!object) return {};
    std::string path = object->name;
    // Each parent's name goes in front as the walk climbs: "Leaf", then "Child/Leaf", then
    // "Root/Child/Leaf".
    for (const engine::GameObject* p = object->parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
    return path;
}

void ZBUtils::RemoveChildren(engine::Transform* transform) {
    // A null transform gives an empty list, so the call then does nothing.
    for (const auto& child : CollectChildren(transform))
        if (engine::GameObject* go = child.Get()) engine::Destroy(go);
}

void ZBUtils::DestroyImmediateChildren(engine::Transform* transform, bool /*allowDestroyingAssets*/) {
    for (const auto& child : CollectChildren(transform))
        if (engine::GameObject* go = child.Get()) engine::DestroyImmediate(go);
}

void ZBUtils::SetEditorFlagStatic(engine::GameObject* object, bool staticValue, bool includeChildren) {
    if (!object) return;
    if (object->isStatic != staticValue) object->isStatic = staticValue;
    if (!includeChildren) return;
    // An inactive child is skipped with its whole subtree. The object first passed in is set
    // whether it is active or not.
    for (const auto& child : object->children())
        if (child->activeInHierarchy()) SetEditorFlagStatic(child.get(), staticValue, true);
}

bool ZBUtils::IsEditingTemplate(const engine::GameObject* object) {
    if (!object) return false;
    // Climbs to the topmost parent first, so every object under one root gets the same answer. A
    // root that belongs to no scene gives false.
    const engine::GameObject* root = object;
    while (root->parentObject()) root = root->parentObject();
    const engine::Scene* scene = root->scene();
    return scene && scene->name() == root->name;
}

bool ZBUtils::GameIsRunning() { return engine::Application::IsPlaying(); }

void ZBUtils::LogNotRunning() { engine::Log::Error("Trying to get component instance, but the game is not running"); }

void ZBUtils::LogNotFound(std::string_view typeName, std::string_view name) {
    engine::Log::Error("Trying to load " + std::string(typeName) + " '" + std::string(name) + "' but couldn't find it");
}

void ZBUtils::SetRightAnchor(engine::ui::RectTransform* rect, float amount) {
    // The lower anchor is left alone and acts as the fixed end of the bar.
    if (rect) rect->anchorMax.x = amount;
}
