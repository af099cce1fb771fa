#include "engine/platform/ImGuiBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

void ImGuiBackend::NextItem() {
    if (!groups_.empty()) {
        Group& g = groups_.back();
        if (g.horizontal && !g.empty) ImGui::SameLine();
        g.empty = false;
    }
    ImGui::PushID(++itemId_);
}

namespace {

// ImGui takes labels as C strings.
std::string Text(std::string_view text) { return std::string(text); }
ImVec4 ToImVec(const Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }

}  // namespace

void ImGuiBackend::Label(std::string_view text, float width) {
    NextItem();
    const std::string s = Text(text);
    if (width > 0.0f) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextColored(ToImVec(color_), "%s", s.c_str());
    if (width > 0.0f) ImGui::PopTextWrapPos();
    ImGui::PopID();
}

bool ImGuiBackend::Button(std::string_view text, float width) {
    NextItem();
    ImGui::PushStyleColor(ImGuiCol_Text, ToImVec(color_));
    const bool clicked = ImGui::Button(Text(text).c_str(), ImVec2(width, 0.0f));
    ImGui::PopStyleColor();
    ImGui::PopID();
    return clicked;
}

bool ImGuiBackend::Toggle(bool value, std::string_view text, float /*width*/) {
    NextItem();
    ImGui::PushStyleColor(ImGuiCol_Text, ToImVec(color_));
    ImGui::Checkbox(Text(text).c_str(), &value);
    ImGui::PopStyleColor();
    ImGui::PopID();
    return value;
}

void ImGuiBackend::Space(float pixels) {
    const bool horizontal = !groups_.empty() && groups_.back().horizontal;
    NextItem();
    ImGui::Dummy(horizontal ? ImVec2(pixels, 1.0f) : ImVec2(1.0f, pixels));
    ImGui::PopID();
}

void ImGuiBackend::BeginHorizontal() {
    NextItem();
    ImGui::BeginGroup();
    groups_.push_back({true, true});
}

void ImGuiBackend::EndHorizontal() {
    if (groups_.empty()) return;
    const bool scroll = groups_.back().scroll;
    groups_.pop_back();
    if (scroll) ImGui::EndChild();
    else ImGui::EndGroup();
    ImGui::PopID();
}

void ImGuiBackend::BeginVertical(std::string_view /*style*/) {
    NextItem();
    ImGui::BeginGroup();
    groups_.push_back({false, true});
}

void ImGuiBackend::EndVertical() { EndHorizontal(); }

void ImGuiBackend::BeginScrollView(float width) {
    NextItem();
    ImGui::BeginChild("scroll", ImVec2(width, 240.0f), true);
    groups_.push_back({false, true, true});
}

void ImGuiBackend::EndScrollView() { EndHorizontal(); }

void ImGuiBackend::SetColor(const Color& color) { color_ = color; }

void ImGuiBackend::BeginPanel(std::string_view name) {
    // The first panel opens at the top left, the next ones stacked up from the bottom left,
    // so none hides another; after that they stay where the person drags them.
    auto at = std::find(placed_.begin(), placed_.end(), name);
    const int index = static_cast<int>(at - placed_.begin());
    if (at == placed_.end()) placed_.emplace_back(name);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (index == 0) {
        ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    } else {
        ImGui::SetNextWindowPos(ImVec2(8.0f, screen.y - 8.0f - 150.0f * static_cast<float>(index - 1)),
                                ImGuiCond_FirstUseEver, ImVec2(0.0f, 1.0f));
    }
    // Panels grow and shrink with what they show (a view opened, a tab switched), up to most
    // of the screen; past that they scroll.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(screen.x - 16.0f, screen.y * 0.6f));
    ImGui::Begin(Text(name).c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    groups_.clear();
    itemId_ = 0;  // ids count from each panel's start, so a control keeps its id frame to frame
    color_ = Color::white;
}

void ImGuiBackend::EndPanel() {
    // A panel that left groups open still closes cleanly.
    while (!groups_.empty()) EndHorizontal();
    ImGui::End();
}

ImGuiLayer::ImGuiLayer(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file written beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    window.SetGuiEventHook(&ImGuiLayer::OnEvent, this);
}

ImGuiLayer::~ImGuiLayer() {
    window_.SetGuiEventHook(nullptr, nullptr);
    DebugGui::hotControl = 0;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) DebugGui::hotControl = 0;
}

bool ImGuiLayer::OnEvent(const SDL_Event& event, void* self) {
    auto* layer = static_cast<ImGuiLayer*>(self);
    if (!layer->visible_) return false;  // hidden, ImGui neither sees nor eats input
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) layer->mouse_ = {float(event.motion.x), float(event.motion.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        layer->mouse_ = {float(event.button.x), float(event.button.y)};
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiLayer::Draw() {
    if (!visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend reads the pointer only while the window has the keyboard focus; the events
    // say where it is in any case.
    if (mouse_.x >= 0.0f) ImGui::GetIO().MousePos = ImVec2(mouse_.x, mouse_.y);
    ImGui::NewFrame();
    // Game-frame calls stay recorded only; ImGui is open just for the panels.
    DebugGui::SetBackend(&backend_);
    DebugGui::DrawPanels();
    DebugGui::SetBackend(nullptr);
    ImGui::Render();
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    DebugGui::hotControl = ImGui::GetIO().WantCaptureMouse ? 1 : 0;
}

}  // namespace engine
