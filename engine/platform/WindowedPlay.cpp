#include "engine/platform/WindowedPlay.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/audio/OpenAlAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = path + ": no pixels to write";
        return false;
    }
    Texture2D image(width, height);
    // The rows come top-down; a texture holds them bottom-up.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[size_t(height - 1 - y) * size_t(width)], &rgba[size_t(y) * size_t(width) * 4],
                    size_t(width) * 4);
    return image.WritePng(path, error);
}

std::unique_ptr<WindowedPlay> WindowedPlay::Create(const WindowedPlaySettings& settings, std::string& error) {
    std::unique_ptr<WindowedPlay> play(new WindowedPlay());
    play->settings_ = settings;
    play->window_ = Window::Create(settings.window, error);
    if (!play->window_) return nullptr;
    play->device_ = GLRenderDevice::Create(error);
    if (!play->device_) return nullptr;
    Graphics::SetDevice(play->device_.get());
    play->gui_ = std::make_unique<ImGuiLayer>(*play->window_);
    std::string audioError;
    play->audio_ = OpenAlAudioDevice::Create(audioError);
    if (play->audio_) {
        AudioSystem::SetDevice(play->audio_.get());
    } else {
        static bool told = false;  // machines without a sound card (CI) would say it every window
        if (!told) Log::Info(audioError + "; playing without sound");
        told = true;
    }
    std::string busWhy;
    play->notifications_ = DesktopNotifications::Connect(busWhy);
    if (play->notifications_) {
        LocalNotifications::SetPresenter(play->notifications_.get());
    } else {
        static bool told = false;
        if (!told) Log::Info(busWhy + "; due notifications are logged");
        told = true;
    }
    // A script plays alone, so the run is the headless one.
    play->window_->SetFeedsGame(settings.realClock);
    play->window_->SetScriptableOnly(settings.recording);
    play->pending_ = settings.screenshots;
    play->lastFrameCall_ = Clock::now();
    WindowedPlay* self = play.get();
    Application::SetFrameStartHook([self] { self->window_->PollEvents(); });
    Application::SetFrameObserver([self] { self->AfterFrame(); });
    return play;
}

WindowedPlay::~WindowedPlay() {
    Application::SetFrameStartHook(nullptr);
    Application::SetFrameObserver(nullptr);
    gui_.reset();
    if (audio_) AudioSystem::SetDevice(nullptr);
    audio_.reset();
    Graphics::SetDevice(nullptr);
    device_.reset();
}

float WindowedPlay::NextFrameTime() {
    // Closed: what is left of the round (its leaving) runs at once, on whole steps.
    if (closed()) return 0.02f;
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - lastFrameCall_).count();
    lastFrameCall_ = now;
    return std::clamp(seconds, 0.0f, 0.1f);
}

void WindowedPlay::StartRoundClock() {
    roundClockRunning_ = true;
    roundClock_ = 0.0;
    // What the person did while the level loaded is not in the recording, so it must not count.
    if (settings_.recording) window_->SetFeedsGame(true);
}

void WindowedPlay::RenderGameFrame() {
    const PixelRect r = window_->GameViewport();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // The bars beside the game view.
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    device_->SetViewport(r.x, r.y, r.width, r.height);
    if (Camera* camera = Camera::main()) Graphics::RenderCamera(*camera, r.width, r.height);
    // The interface over the scene, in the game view, so screenshots hold it; the debug panels
    // come later, over both.
    ui::BuildScreenDrawList(uiList_);
    device_->DrawUi(uiList_, r.width, r.height);
}

void WindowedPlay::TakeDueScreenshots() {
    if (!roundClockRunning_) return;
    // As the script feeds events: summed in double, with a thousandth of the frame of slack.
    const double fed = Time::UnscaledDeltaTime();
    roundClock_ += fed;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (roundClock_ + fed * 1e-3 < it->seconds) {
            ++it;
            continue;
        }
        if (pixels.empty()) window_->ReadGameView(pixels, width, height);
        if (std::string error; !WritePng(it->path, pixels, width, height, error)) errors_.push_back(error);
        it = pending_.erase(it);
    }
}

void WindowedPlay::Pace() {
    if (settings_.fast) return;
    const float frame = settings_.realClock ? settings_.minFrameSeconds : Time::UnscaledDeltaTime();
    const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
    const Clock::time_point now = Clock::now();
    if (settings_.realClock) {
        // The real clock measures what it gets; this only keeps an idle frame from spinning.
        paceTarget_ = std::max(paceTarget_ + length, now);
    } else {
        // Each frame at its own wall time; one late by more than a few restarts the schedule.
        if (!paceStarted_ || now > paceTarget_ + std::chrono::milliseconds(250)) paceTarget_ = now;
        paceStarted_ = true;
        paceTarget_ += length;
    }
    std::this_thread::sleep_until(paceTarget_);
}

void WindowedPlay::AfterFrame() {
    if (closed()) {
        if (!hidden_) window_->Hide();
        hidden_ = true;
        return;
    }
    if (gui_->visible() != DebugGui::IsOpen()) gui_->SetVisible(DebugGui::IsOpen());
    RenderGameFrame();
    // A screenshot shows what the window does: the debug panels too while they are open.
    gui_->Draw();
    TakeDueScreenshots();
    window_->Swap();
    Pace();
}

}  // namespace engine

// The entry point PlayWindow::Open looks up when this is the window module.
extern "C" __attribute__((visibility("default"))) engine::PlayWindow* zb_open_play_window(
    const engine::WindowedPlaySettings& settings, std::string& error) {
    return engine::WindowedPlay::Create(settings, error).release();
}
