#pragma once

#include <string>
#include <string_view>

// Build facts (version, build number, source revision, date) kept as text resources,
// written by the build tool and shown by the settings menu and the login.
class ZBBuildDetails {
public:
    static constexpr std::string_view BUILD_DETAILS_PREFIX = "Zorbaleen/Data/Resources";
    static constexpr std::string_view ID_VERSION = "BuildDetails/VERSION";
    static constexpr std::string_view ID_BUILD_DATE = "BuildDetails/BUILD_DATE";
    static constexpr std::string_view ID_BUILD_NUMBER = "BuildDetails/BUILD_VERSION";
    static constexpr std::string_view ID_SCM_NUMBER = "BuildDetails/SCM_VERSION";

    // The text of the resource, or defaultValue when there is none.
    static std::string GetBuildString(std::string_view id, std::string_view defaultValue);
    // The build number as a whole number; 0 when missing or not a number.
    static int GetBuildVersionNumber();
    // Build tool: writes content and a line end to the resource file of one of the four ids.
    // Any other id is refused, since the id becomes part of a file path.
    static bool SetBuildString(std::string_view id, std::string_view content);
};
