/*
 * Pins the binary layout of the notifications file by comparing Encode and Decode with bytes
 * written out by hand. GoldenBytes and GoldenNotifications describe the same two entries, one with
 * its optional fields set and one nearly empty, and must be changed together. The rejection tests
 * cut or patch those bytes and expect an error text. The last test goes through Save and Load on a
 * real file, where a decoding failure turns into a log entry and an empty result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "services/GameNotificationsFile.h"

namespace {

using Notifications = std::vector<std::shared_ptr<GameNotification>>;

// The bytes a plain little-endian binary writer gives for the two notifications below.
std::string GoldenBytes() {
    std::string b;
    b += '\x01';                        // version
    // The explicit length matters wherever a literal holds zero bytes: without it the string would
    // end at the first zero.
    b += std::string("\x02\0\0\0", 4);  // count
    // id 9, "Chest", a 200-byte body (two-byte length), no subtitle, group, data, badge 3
    b += '\x01';
    b += std::string("\x09\0\0\0", 4);
    // The literal is split because a hex escape takes every hex digit that follows, so the C of
    // Chest would otherwise join the length byte.
    b += "\x05"
         "Chest";
    // Lengths are stored seven bits per byte, low bits first, with the top bit meaning that more
    // follows. 200 is 72 + 1 * 128, so the bytes are 72 + 128 = 0xC8 and then 0x01.
    b += "\xC8\x01" + std::string(200, 'x');
    b += '\0';
    b += "\x12"
         "free_Chest_Channel";
    b += "\x02"
         "d1";
    // Flag saying that a badge number follows; the second entry writes 0 here and leaves the four
    // number bytes out.
    b += '\x01';
    b += std::string("\x03\0\0\0", 4);
    b += std::string("\x00\x40\x2C\x51\x7A\xD9\xD8\x08", 8);
    // no id, UTF-8 title, nothing else, no badge
    b += '\0';
    // The length counts bytes, not characters: the word has five letters, but its first takes two
    // bytes in UTF-8.
    b += "\x06"
         "\xC3\xA1rbol";
    // Four empty texts, one zero length byte each: body, subtitle, group and data.
    b += std::string(4, '\0');
    b += '\0';
    b += std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8);
    return b;
}

Notifications GoldenNotifications() {
    auto a = std::make_shared<GameNotification>();
    a->Id = 9;
    a->Title = "Chest";
    a->Body = std::string(200, 'x');
    a->Group = "free_Chest_Channel";
    a->Data = "d1";
    a->BadgeNumber = 3;
    a->DeliveryTime = 0x08D8D97A512C4000;
    auto b = std::make_shared<GameNotification>();
    b->Title = "\xC3\xA1rbol";
    b->DeliveryTime = 0;
    return {a, b};
}

TEST(GameNotificationsFile, WritesThePlainBinaryLayoutAndReadsItBackByteForByte) {
    const std::string golden = GoldenBytes();
    EXPECT_EQ(GameNotificationsFile::Encode(GoldenNotifications()), golden);

    Notifications read;
    std::string error;
    ASSERT_TRUE(GameNotificationsFile::Decode(golden, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Id, 9);
    EXPECT_EQ(read[0]->Body.size(), 200u);
    EXPECT_EQ(read[0]->Group, "free_Chest_Channel");
    EXPECT_EQ(read[0]->BadgeNumber, 3);
    EXPECT_EQ(read[0]->DeliveryTime, 0x08D8D97A512C4000);
    EXPECT_FALSE(read[1]->Id.has_value());
    EXPECT_FALSE(read[1]->BadgeNumber.has_value());
    EXPECT_EQ(GameNotificationsFile::Encode(read), golden);
}

TEST(GameNotificationsFile, EveryTruncationIsRejected) {
    const std::string golden = GoldenBytes();
    // Tries each proper prefix, from no bytes to all but the last. Even a cut inside the second
    // entry must leave read empty, so the complete first entry is not handed out.
    for (size_t length = 0; length < golden.size(); ++length) {
        Notifications read;
        std::string error;
        EXPECT_FALSE(GameNotificationsFile::Decode(std::string_view(golden).substr(0, length), read, error))
            << "length " << length;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read.empty());
    }
}

TEST(GameNotificationsFile, CorruptFieldsAreRejectedWithWhatAndWhere) {
    const std::string golden = GoldenBytes();
    // Overwrites without changing the length, so offsets stay put: version at 0, count at 1 to 4,
    // has-id flag at 5, id at 6 to 9 and title length at 10.
    auto patched = [&](size_t at, std::string_view bytes) {
        std::string b = golden;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // The patched title length FF FF 03 decodes to 127 + 127 * 128 + 3 * 16384 = 65535, far past
    // the end of the data. Five FF bytes never end the number within 32 bits.
    const struct {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"version", patched(0, "\x02"), "unknown version 2 at byte 0"},
        {"negative count", patched(1, "\xFF\xFF\xFF\xFF"), "count -1"},
        {"huge count", patched(1, "\xFF\xFF\xFF\x7F"), "does not fit"},
        {"has-id flag", patched(5, "\x02"), "has-id is 2, not 0 or 1 at byte 5"},
        {"text length past the end", patched(10, "\xFF\xFF\x03"), "truncated title (65535 bytes wanted"},
        {"length over 32 bits", patched(10, "\xFF\xFF\xFF\xFF\xFF"), "length of title is out of range at byte 10"},
        {"trailing bytes", golden + "x", "1 bytes after the last notification"},
    };
    for (const auto& c : cases) {
        Notifications read;
        std::string error;
        EXPECT_FALSE(GameNotificationsFile::Decode(c.bytes, read, error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST(GameNotificationsFile, ACorruptFileIsLoggedWithItsPathAndReadsAsNothing) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "zb_notifications_file";
    std::filesystem::remove_all(dir);
    const GameNotificationsFile file((dir / "notifications.bin").string());
    EXPECT_TRUE(file.Load().empty());  // missing: nothing to restore, nothing logged

    ASSERT_TRUE(file.Save(GoldenNotifications()));
    EXPECT_EQ(file.Load().size(), 2u);
    {
        // The inner scope closes the stream, so the bytes are on disk before Load reads them.
        // Twenty bytes end two bytes into the 200-byte body.
        std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
        out << GoldenBytes().substr(0, 20);
    }
    // Capturing starts only now, so the single error counted below belongs to this Load and not to
    // the earlier ones.
    engine::LogCapture log;
    EXPECT_TRUE(file.Load().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, file.path()), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
