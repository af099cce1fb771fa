/*
 * Pins down the shared access token used with the event hub, and the URL encoding its text depends
 * on. Tokens are made for a fixed expiry with Create or for a given time with ForNow, then
 * compared with known signatures, so a change in the signed text, the key handling or the escaping
 * shows up as a mismatch. The token's log form is checked to leave the signature out.
 */
#include "engine/services/EventHubToken.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace event_hub_token_test {

constexpr const char* kKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

TEST(EventHubToken, MatchesThePublishedVector) {
    const EventHubToken token = EventHubToken::Create("my-ns.servicebus.windows.net", "ReadWrite", kKey, 1700604800);
    EXPECT_EQ(token.signature, "qM2NcPTqkPpr+86mMZUY+aWnunnMn2ZZ9wJKpQM4LEk=");
    // The signature is base64, so its "+" and "=" must be escaped as %2B and %3D inside the token
    // text.
    EXPECT_EQ(
        token.Text(),
        "SharedAccessSignature sr=my-ns.servicebus.windows.net&sig=qM2NcPTqkPpr%2B86mMZUY%2BaWnunnMn2ZZ9wJKpQM4LEk%"
        "3D&se=1700604800&skn=ReadWrite");
}

TEST(EventHubToken, IsKeyedWithTheKeyTextNotItsDecodedBytes) {
    std::string decoded;
    for (int i = 0; i < 32; ++i) decoded += static_cast<char>(i);
    // The text to sign is the host, a line feed and the expiry in decimal.
    const std::string toSign = "my-ns.servicebus.windows.net\n1700604800";
    // The vector's "wrong key" case: what a client that decodes the key would send.
    EXPECT_EQ(event_hub::Sign(decoded, toSign), "sWGHU1gc73Z9RaF3wbyiQI6wnpW6+pcvGind8Z67gZI=");
    EXPECT_NE(EventHubToken::Create("my-ns.servicebus.windows.net", "ReadWrite", kKey, 1700604800).signature,
              "sWGHU1gc73Z9RaF3wbyiQI6wnpW6+pcvGind8Z67gZI=");
}

TEST(EventHubToken, ExpiresAWeekOnWithSixtyFourBitSeconds) {
    // Past 2038, where a 32-bit expiry would wrap.
    const int64_t now = int64_t{1} << 32;
    const EventHubToken token = EventHubToken::ForNow("my-ns.servicebus.windows.net", "ReadWrite", kKey, now);
    // A week is 7 * 24 * 3600 = 604800 seconds. Added to 2^32 = 4294967296 it gives the 4295572096
    // looked for below.
    EXPECT_EQ(token.expiry, now + 604800);
    EXPECT_NE(token.Text().find("&se=4295572096&"), std::string::npos);
    // A minute later the expiry differs, and as it is part of the signed text, so does the
    // signature.
    EXPECT_NE(token.signature,
              EventHubToken::ForNow("my-ns.servicebus.windows.net", "ReadWrite", kKey, now + 60).signature);
}

TEST(EventHubToken, LogFormShowsOnlyKeyNameAndExpiry) {
    const EventHubToken token = EventHubToken::Create("my-ns.servicebus.windows.net", "ReadWrite", kKey, 1700604800);
    EXPECT_EQ(token.LogForm(), "SharedAccessSignature skn=ReadWrite se=1700604800");
}

TEST(EventHubUrlEncoding, KeepsTheSafeSetAndEscapesTheRestInUpperCase) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Each pair is checked in both directions, so the decoder must also turn "+" back into a
    // space.
    const Case cases[] = {
        {"AZaz09-_.!*()", "AZaz09-_.!*()"},
        {"a b", "a+b"},
        {"+/=:", "%2B%2F%3D%3A"},
        {"~'\"%&", "%7E%27%22%25%26"},
        {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes one by one
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(event_hub::UrlEncode(c.text), c.encoded) << c.text;
        std::string decoded;
        ASSERT_TRUE(event_hub::UrlDecode(c.encoded, decoded)) << c.encoded;
        EXPECT_EQ(decoded, c.text);
    }
    std::string out;
    // The decoder takes lower-case hex digits, although the encoder writes only upper case.
    EXPECT_TRUE(event_hub::UrlDecode("%2b%2f", out));
    EXPECT_EQ(out, "+/");
    // Escapes cut short or holding a non-hex digit are refused instead of being passed through as
    // text.
    for (const char* broken : {"%", "%4", "%G1", "abc%"}) EXPECT_FALSE(event_hub::UrlDecode(broken, out)) << broken;
}

}  // namespace event_hub_token_test
}  // namespace engine
