/*
 * Checks DebugGui as a recorder of controls, as a front for a backend that draws them, and as a
 * keeper of panels. Its state is static, so each test starts with Reset. A recording backend
 * stands in for a real one, turning calls into strings so their order and arguments can be
 * compared as one list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/debug/DebugGui.h"

namespace {

using engine::DebugGui;

TEST(DebugGui, RecordsTheFrameAndReportsAPressOnce) {
    DebugGui::Reset();
    DebugGui::BeginFrame();
    // Presses are queued by label before the control is drawn, and the first control with that
    // label uses one up.
    DebugGui::Press("Go");
    DebugGui::Press("Flag");
    EXPECT_FALSE(DebugGui::Button("Stay"));
    EXPECT_TRUE(DebugGui::Button("Go"));
    EXPECT_FALSE(DebugGui::Button("Go"));  // one press, one click
    // A toggle returns its new value, not whether it was pressed: the press flips false to true,
    // and the second call gives back the false it was passed.
    EXPECT_TRUE(DebugGui::Toggle(false, "Flag"));
    EXPECT_FALSE(DebugGui::Toggle(false, "Flag"));
    DebugGui::Label("f:12", 60.0f);
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "f:12"));
    // Unpressed and repeated controls count too: three buttons, two toggles and one label.
    EXPECT_EQ(DebugGui::Items().size(), 6u);

    DebugGui::BeginFrame();
    EXPECT_TRUE(DebugGui::Items().empty());
    EXPECT_FALSE(DebugGui::HasItem(DebugGui::Kind::Button, "Go"));
}

}  // namespace

namespace {

// Writes down every call, and clicks the controls named in clicks.
class RecordingBackend final : public engine::DebugGuiBackend {
public:
    std::vector<std::string> calls;
    // Unlike a queued press, an entry here is not used up, so a control with that label is clicked
    // every time it is drawn.
    std::vector<std::string> clicks;

    void Label(std::string_view text, float) override { calls.push_back("label " + std::string(text)); }
    bool Button(std::string_view text, float) override {
        calls.push_back("button " + std::string(text));
        return Clicked(text);
    }
    bool Toggle(bool value, std::string_view text, float) override {
        // Writes the value passed in, before any click flips it, so a clicked toggle can be listed
        // as off and still return true.
        calls.push_back("toggle " + std::string(text) + (value ? " on" : " off"));
        return Clicked(text) ? !value : value;
    }
    void Space(float) override { calls.push_back("space"); }
    void FlexibleSpace() override { calls.push_back("flexible"); }
    void BeginHorizontal() override { calls.push_back("("); }
    void EndHorizontal() override { calls.push_back(")"); }
    void BeginVertical(std::string_view) override { calls.push_back("["); }
    void EndVertical() override { calls.push_back("]"); }
    void BeginScrollView(float) override { calls.push_back("{"); }
    void EndScrollView() override { calls.push_back("}"); }
    void SetColor(const engine::Color& c) override { calls.push_back(c == engine::Color::red ? "red" : "colour"); }
    void BeginPanel(std::string_view name) override { calls.push_back("panel " + std::string(name)); }
    void EndPanel() override { calls.push_back("end panel"); }

private:
    bool Clicked(std::string_view text) const {
        return std::find(clicks.begin(), clicks.end(), text) != clicks.end();
    }
};

TEST(DebugGui, ForwardsToItsBackendWhileRecording) {
    DebugGui::Reset();
    DebugGui::BeginFrame();
    RecordingBackend backend;
    backend.clicks = {"Go", "Flag"};
    // The backend is a local variable that DebugGui reaches through a pointer, so it must be
    // detached before the test ends.
    DebugGui::SetBackend(&backend);
    DebugGui::BeginHorizontal();
    DebugGui::SetColor(engine::Color::red);
    DebugGui::Label("hp");
    EXPECT_TRUE(DebugGui::Button("Go"));
    EXPECT_FALSE(DebugGui::Button("Stay"));
    DebugGui::EndHorizontal();
    DebugGui::BeginScrollView({}, 100.0f);
    EXPECT_TRUE(DebugGui::Toggle(false, "Flag"));
    EXPECT_TRUE(DebugGui::Toggle(true, "Other"));
    DebugGui::EndScrollView();
    DebugGui::SetBackend(nullptr);
    DebugGui::Label("after");

    EXPECT_EQ(backend.calls, (std::vector<std::string>{"(", "red", "label hp", "button Go", "button Stay", ")", "{",
                                                       "toggle Flag off", "toggle Other on", "}"}));
    // Eleven calls were made since BeginFrame but only ten became items, so not every call adds
    // one. The label drawn after detaching is among the items though the backend never got it.
    EXPECT_EQ(DebugGui::Items().size(), 10u);  // recorded as without a backend
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "after"));
    DebugGui::Reset();
}

TEST(DebugGui, PanelsDrawInTheOrderAddedEachInItsOwnWindow) {
    DebugGui::Reset();
    std::vector<std::string> drawn;
    const int a = DebugGui::AddPanel("A", [&] { drawn.push_back("A"); DebugGui::Label("a"); });
    // Sets a colour and leaves it set, to show below that it does not leak out of the panel.
    const int b = DebugGui::AddPanel("B", [&] { drawn.push_back("B"); DebugGui::SetColor(engine::Color::red); });
    const int c = DebugGui::AddPanel("C", [&] { drawn.push_back("C"); });
    EXPECT_NE(a, b);

    DebugGui::DrawPanels();  // without a backend the panels still draw, recorded
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(DebugGui::GetColor(), engine::Color::white);  // a panel's colour stays in it

    DebugGui::RemovePanel(b);
    // Removing an id that was never given out must leave the other panels in place.
    DebugGui::RemovePanel(12345);
    RecordingBackend backend;
    DebugGui::SetBackend(&backend);
    drawn.clear();
    DebugGui::DrawPanels();
    DebugGui::SetBackend(nullptr);
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "C"}));
    // Panel C draws no controls but still gets its begin and end. The list holds no colour entry,
    // so putting the colour back between panels must not reach the backend as a call.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"panel A", "label a", "end panel", "panel C", "end panel"}));
    // Panel B's id is free by now, yet the new id must still be above the last one given, so an
    // old id can't remove a newer panel.
    const int d = DebugGui::AddPanel("D", nullptr);
    EXPECT_GT(d, c);  // ids are not reused
    DebugGui::Reset();
}

}  // namespace
