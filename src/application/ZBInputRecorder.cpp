/*
 * Turns the input events a round is fed into lines of an input script. OnFrame sets the clock, the
 * events heard after it become lines stamped with that clock, and OnQuit adds a last line and ends
 * the recording. Text and Write read the collected lines without changing them. OnFrame has to
 * come before a frame's events, or they carry the previous frame's clock.
 */
#include "application/ZBInputRecorder.h"

#include <cstdio>

#include "core/ZBCommand.h"

namespace {

using Kind = engine::InputScript::Event::Kind;

std::string Exact(float v) { return ExactFloatText(v); }

}  // namespace

ZBInputRecorder::ZBInputRecorder() {
    // The observer holds this object's bare address, so the destructor has to take it out again.
    engine::SetInputFeedObserver([this](const engine::InputScript::Event& e) { OnEvent(e); });
}

ZBInputRecorder::~ZBInputRecorder() { engine::SetInputFeedObserver(nullptr); }

void ZBInputRecorder::OnQuit() {
    if (quit_) return;
    quit_ = true;
    lines_.push_back({clock_, Kind::Button, "press quit"});
}

void ZBInputRecorder::OnEvent(const engine::InputScript::Event& e) {
    if (quit_) return;
    std::string text;
    switch (e.kind) {
        case Kind::Press: text = "press "; break;
        case Kind::Move: text = "move "; break;
        case Kind::Release: text = "release "; break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            text = "key " + std::string(engine::KeyCodeName(e.key)) + (e.kind == Kind::KeyDown ? " down" : " up");
            break;
        case Kind::Scroll: text = "scroll " + Exact(e.notches); break;
        case Kind::Button:
        case Kind::Command: return;  // Input is never fed those
    }
    if (e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release)
        text += Exact(e.position.x) + " " + Exact(e.position.y);
    // Within a frame a move only sets where the pointer is: the last one says it all.
    if (e.kind == Kind::Move && !lines_.empty() && lines_.back().kind == Kind::Move && lines_.back().clock == clock_) {
        // Compares with the last line alone: two moves at one clock with a press between them both
        // stay, and the order is kept.
        lines_.back().text = std::move(text);
        return;
    }
    lines_.push_back({clock_, e.kind, std::move(text)});
}

std::string ZBInputRecorder::Text(const std::vector<std::string>& header) const {
    std::string out;
    for (const std::string& line : header) out += "# " + line + "\n";
    // The frame's clock as the script's time: the replay feeds it in that same frame.
    for (const Line& line : lines_) out += Exact(static_cast<float>(line.clock)) + " " + line.text + "\n";
    return out;
}

bool ZBInputRecorder::Write(const std::string& path, const std::vector<std::string>& header,
                            std::string& error) const {
    const std::string text = Text(header);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fwrite may have filled just a buffer, so a full disk can first show when fclose flushes it.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot write the recording to " + path;
    return ok;
}
