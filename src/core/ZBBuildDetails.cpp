/*
 * Reads build facts from text resources and writes them back as files under the same ids.
 * SetBuildString ends the content with a line break, GetBuildString returns the text as it stands,
 * and GetBuildVersionNumber trims it before parsing.
 */
#include "core/ZBBuildDetails.h"

#include <charconv>

#include "core/ZBDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ZBBuildDetails::GetBuildString(std::string_view id, std::string_view defaultValue) {
    const std::string* text = engine::Resources::LoadText(id);
    return text ? *text : std::string(defaultValue);
}

int ZBBuildDetails::GetBuildVersionNumber() {
    // The fallback is no number, so a missing resource fails the parse below and gives 0.
    const std::string text = GetBuildString(ID_BUILD_NUMBER, "UNKNOWN");
    const std::string_view number = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be digits with an optional minus: "412\n" is trimmed and gives 412,
    // while "412b" stops at the b and gives 0, as does a number too large for int.
    return error == std::errc() && end == number.data() + number.size() ? value : 0;
}

bool ZBBuildDetails::SetBuildString(std::string_view id, std::string_view content) {
    // Checked before the path is built, so only the four known names can reach the file system.
    if (id != ID_VERSION && id != ID_BUILD_DATE && id != ID_BUILD_NUMBER && id != ID_SCM_NUMBER) {
        ZBDebug::New("ZBBuildDetails").Error("Unknown build detail id: " + std::string(id));
        return false;
    }
    std::string path;
    engine::Resources::ResolveDataPath("resources/" + std::string(id) + ".txt", path);
    if (engine::Result<void> written = engine::WriteFileAtomically(path, std::string(content) + "\n"); !written) {
        ZBDebug::New("ZBBuildDetails").Error(written.error());
        return false;
    }
    return true;
}
