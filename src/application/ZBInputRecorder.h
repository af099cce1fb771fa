#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"

// Writes what a person fed a round, as an input script that plays the round again: every
// pointer, key and wheel event the game heard, stamped with the script clock of the frame that
// heard it. A recorded play runs on the virtual clock, so a replay at the same frame time feeds
// each event in the same frame and the round comes out bit for bit alike.
class ZBInputRecorder {
public:
    // Hears Input from now until destroyed.
    ZBInputRecorder();
    ~ZBInputRecorder();
    ZBInputRecorder(const ZBInputRecorder&) = delete;
    ZBInputRecorder& operator=(const ZBInputRecorder&) = delete;

    // The script clock of the frame about to run: seconds since the round was set up.
    void OnFrame(double clock) { clock_ = clock; }
    // The person closed the window in this frame: the replay leaves there too.
    void OnQuit();
    void OnEvent(const engine::InputScript::Event& e);

    // The script's text; header lines are written as comments above the events.
    std::string Text(const std::vector<std::string>& header) const;
    // False with the reason in error when the file cannot be written.
    bool Write(const std::string& path, const std::vector<std::string>& header, std::string& error) const;

    size_t lineCount() const { return lines_.size(); }

private:
    struct Line {
        double clock = 0.0;
        engine::InputScript::Event::Kind kind = engine::InputScript::Event::Kind::Press;
        std::string text;
    };
    double clock_ = 0.0;
    bool quit_ = false;
    std::vector<Line> lines_;
};
