#include "engine/services/CurlTransfer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace engine {
namespace {

// Both clients take a server's delay from this one reading of the header line curl hands them.
TEST(CurlTransfer, RetryAfterIsReadInItsDelaySecondsFormOnly) {
    struct Case {
        std::string_view line;
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {"Retry-After: 120\r\n", 120},
        {"retry-after:0\r\n", 0},
        {"RETRY-AFTER:   7", 7},
        {"Retry-After: -3\r\n", std::nullopt},
        {"Retry-After: Wed, 21 Oct 2026 07:28:00 GMT\r\n", std::nullopt},
        {"Retry-After:", std::nullopt},
        {"Retry-Afterwards: 5\r\n", std::nullopt},
        {"Content-Length: 12\r\n", std::nullopt},
        {"HTTP/1.1 503 Service Unavailable\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RetryAfterSeconds(c.line), c.seconds) << c.line;
    }
}

}  // namespace
}  // namespace engine
