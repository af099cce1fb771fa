/*
 * Hands out fonts by name, loading each from disk on first use and keeping it, or a null for a
 * failure, in one process-wide table. A path given through SetFile replaces the built-in system
 * paths for loads that come after it. A name that cannot be loaded gets the font called Default
 * instead.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/FontInternal.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

namespace {

// Debian's fonts-dejavu-core and fonts-droid-fallback.
const std::vector<std::string>& SystemFiles(std::string_view name) {
    static const std::vector<std::string> none;
    static const std::map<std::string, std::vector<std::string>, std::less<>> files = {
        {"Default", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
        // The "Full" face lacks the Hangul syllables: only a stand-in when the other is gone.
        {"CJK",
         {"/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
          "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"}},
    };
    auto it = files.find(name);
    return it == files.end() ? none : it->second;
}

struct FontState {
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;  // failures kept as null
    std::map<std::string, std::string, std::less<>> files;            // SetFile
};

FontState& Fonts() {
    static FontState* state = new FontState();  // never freed, as the textures
    return *state;
}

// Loads a name once; a failure is logged once and remembered as null.
Font* LoadOnce(std::string_view name, bool& failed) {
    FontState& s = Fonts();
    failed = false;
    if (auto it = s.fonts.find(name); it != s.fonts.end()) {
        failed = !it->second;
        return it->second.get();
    }
    // The entry exists before a load is tried, so the failing returns below leave a null in the
    // table, and the next lookup ends above without touching the disk again.
    std::unique_ptr<Font>& slot = s.fonts[std::string(name)];
    std::vector<std::string> candidates;
    // A path from SetFile is the sole candidate: if it fails, the system paths are not tried.
    if (auto it = s.files.find(name); it != s.files.end())
        candidates.push_back(it->second);
    else
        candidates = SystemFiles(name);
    const std::string fallback = name == "Default" ? "" : "; using \"Default\"";
    if (candidates.empty()) {
        Log::Error("Font '" + std::string(name) + "': no such font (known: Default, CJK)" + fallback);
        failed = true;
        return nullptr;
    }
    std::string errors;
    for (const std::string& path : candidates) {
        std::string error;
        slot = Font::Load(path, error);
        if (slot) {
            FontAccess::SetName(*slot, std::string(name));
            return slot.get();
        }
        errors += (errors.empty() ? "" : "; ") + error;
    }
    Log::Error("Font '" + std::string(name) + "' cannot be loaded: " + errors + fallback);
    failed = true;
    return nullptr;
}

}  // namespace

// Null comes back only when Default itself fails. The library keeps ownership of the font.
Font* FontLibrary::Find(std::string_view name) {
    bool failed = false;
    if (Font* f = LoadOnce(name, failed)) return f;
    if (name == "Default") return nullptr;
    return LoadOnce("Default", failed);
}

void FontLibrary::SetFile(std::string_view name, std::string path) {
    FontState& s = Fonts();
    s.files[std::string(name)] = std::move(path);
    // Erasing destroys the Font, so pointers Find gave out for this name must not be used
    // afterwards. It also drops a remembered failure, which allows a new attempt.
    if (auto it = s.fonts.find(name); it != s.fonts.end()) s.fonts.erase(it);  // loaded again from the new file
}

void FontLibrary::Clear() {
    FontState& s = Fonts();
    s.fonts.clear();
    s.files.clear();
}

}  // namespace engine::ui
