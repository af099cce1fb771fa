#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/PlayWindow.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/ImGuiBackend.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Frames of the application shown in a window: events polled at each frame's start (the
// Application frame-start hook), and after each frame (its observer) the game view and the
// interface over it drawn,
// the debug GUI drawn when the game opens it (DebugGui::IsOpen), due screenshots written, the
// buffers swapped and the frame paced. Installs both hooks while it lives.
class WindowedPlay final : public PlayWindow {
public:
    static std::unique_ptr<WindowedPlay> Create(const WindowedPlaySettings& settings, std::string& error);
    ~WindowedPlay() override;
    WindowedPlay(const WindowedPlay&) = delete;
    WindowedPlay& operator=(const WindowedPlay&) = delete;

    Window& window() { return *window_; }
    bool closed() const override { return window_->closeRequested(); }
    void SetTitle(const std::string& title) override { window_->SetTitle(title); }

    // The real clock: wall seconds since the last call (or since creation), at most 0.1 s.
    float NextFrameTime() override;
    // The round was set up: its clock, that screenshots are due by, starts at zero.
    void StartRoundClock() override;
    double roundClock() const override { return roundClock_; }
    // Screenshots asked for and not yet taken.
    const std::vector<ScreenshotRequest>& pendingScreenshots() const override { return pending_; }
    // Screenshots that could not be written, one message each.
    const std::vector<std::string>& errors() const override { return errors_; }

private:
    WindowedPlay() = default;
    void AfterFrame();
    // The main camera's frame in the letterboxed game view, the debug shapes over it when asked,
    // then the interface.
    void RenderGameFrame();
    void TakeDueScreenshots();
    void Pace();

    using Clock = std::chrono::steady_clock;
    WindowedPlaySettings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<ImGuiLayer> gui_;
    std::unique_ptr<GLRenderDevice> device_;
    std::unique_ptr<AudioDevice> audio_;  // OpenAL when a device opens; else the mix stays silent
    std::unique_ptr<DesktopNotifications> notifications_;  // else due notifications are logged
    std::vector<ScreenshotRequest> pending_;
    std::vector<std::string> errors_;
    ui::UiDrawList uiList_;  // kept, so its buffers are reused frame to frame
    bool roundClockRunning_ = false;
    double roundClock_ = 0.0;
    Clock::time_point lastFrameCall_;
    Clock::time_point paceTarget_;
    bool paceStarted_ = false;
    bool hidden_ = false;
};

// Writes RGBA rows, top-down, as a PNG; false with the reason.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace engine
