#pragma once

// A bundled level played headless from its pointer script in data/input/, one frame at a time,
// as `zb play` plays it (frames of one step each), so a benchmark can time or count any part.
// Like `zb play` it records the run hash every step (the root's afterStep; a benchmark that hooks
// it too keeps the recording's call), so a play that no longer plays alike is seen.
#include <cstdint>
#include <string>

class ZBGameManager;

namespace bench {

class LevelPlay {
public:
    static constexpr float kFrame = 0.02f;  // `zb play`'s default: one step a frame

    LevelPlay() = default;
    ~LevelPlay() { End(); }
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // Loads the level (a name such as "Tutorial1") and runs frames until its round is set up,
    // then starts feeding data/input/<level>.txt. False with the reason in error.
    bool Start(const std::string& level, std::string& error);
    // One frame of the play.
    void Frame();
    // The round has ended, or has run the seconds a play allows.
    bool Over() const;
    // Plays frames until Over; false when the frame budget runs out first.
    bool PlayToEnd();
    bool Won() const;
    int Steps() const;  // the round's steps so far
    uint32_t RunHash() const;  // of the steps recorded so far, as `zb play` reports it
    ZBGameManager* Game() const;
    // Tears the level down; Start may follow.
    void End();

private:
    bool started_ = false;
};

}  // namespace bench
