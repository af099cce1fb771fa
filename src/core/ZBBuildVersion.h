#pragma once

#include <string_view>

// The application's version: the data version of saves and analytics. Change it only here.
inline constexpr std::string_view ZB_BUILD_VERSION = "0.1.0";
