#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/GameNotification.h"

// "notifications.bin": the notifications handed to the device that should outlive the run.
// Little-endian: version byte 1, a 32-bit count, then per notification an optional id, title,
// body, subtitle, group and data (7-bit length-prefixed UTF-8), an optional badge and the
// delivery time in local ticks.
class GameNotificationsFile {
public:
    static constexpr uint8_t kVersion = 1;

    explicit GameNotificationsFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    static std::string Encode(const std::vector<std::shared_ptr<GameNotification>>& notifications);
    // False with the reason and the byte offset in error; out then holds nothing.
    static bool Decode(std::string_view bytes, std::vector<std::shared_ptr<GameNotification>>& out, std::string& error);

    // Replaces the file. False, logged, when it cannot be written.
    bool Save(const std::vector<std::shared_ptr<GameNotification>>& notifications) const;
    // Nothing when the file does not exist; a file that cannot be read or decoded is logged
    // with its path and reads as nothing, so the next save rebuilds it.
    std::vector<std::shared_ptr<GameNotification>> Load() const;

private:
    std::string path_;
};
