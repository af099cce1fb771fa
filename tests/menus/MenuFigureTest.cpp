/*
 * Drives three menu pieces by hand-fed frames: the idle countdown of ZBDemigotBehaviour, the drag
 * that turns a ZBUIPawnRotate model, and the survey in ZBUIChatWindow. The figure tests pass time
 * straight to Tick and measure when the active idle begins, with buildings that may hold it back.
 * The drag tests go through the engine's time and input instead, opening a frame before each Tick.
 * The survey tests click the buttons, tick the window once, then compare the profile's flag and
 * the analytics events heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "menus/ZBDemigotBehaviour.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChatWindow.h"
#include "menus/ZBUIPawnRotate.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/EngineFixture.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBProfileUpgradesStore.h"

namespace {

using engine::Vector3;

// Stands in for an upgrade building, with both answers open to change between frames. The
// defaults, not animating and available, let the countdown run.
struct Building : iZBUpgradeBuildingState {
    bool animating = false;
    bool available = true;
    bool AvailableAnimIsPlaying() const override { return animating; }
    bool IsStoreAvailable() const override { return available; }
};

class MenuFigure : public zbtest::EngineFixture {};

// Seconds of game time until the first active idle, in frames of 0.1 s; -1 within a minute none.
float FirstActiveIdle(ZBDemigotBehaviour& figure, const std::function<void(float)>& atTime = nullptr) {
    // 600 frames of 0.1 s make the minute. A result is thus a multiple of 0.1 s, up to one frame
    // later than the moment the countdown ran out.
    for (int frame = 1; frame <= 600; ++frame) {
        // Called before Tick, so a building state set for time t already counts in the frame that
        // ends at t.
        if (atTime) atTime(static_cast<float>(frame) * 0.1f);
        figure.Tick(0.1f);
        if (figure.inActiveIdle) return static_cast<float>(frame) * 0.1f;
    }
    return -1.0f;
}

TEST_F(MenuFigure, TheFirstActiveIdleComesSixToTenSecondsInAndWaitsForTheBuildings) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        auto* figure = engine::GameObject::Create("Figure")->AddComponent<ZBDemigotBehaviour>();
        // The figure draws from its own generator, seeded before Init so that each pass has a
        // repeatable countdown. The shared generator's state is taken after seeding and compared
        // once the idle has begun, which covers the draws of both Init and Tick.
        figure->looks.Seed(seed);
        const engine::RandomState shared = engine::Random::State();
        figure->Init();
        const float at = FirstActiveIdle(*figure);
        EXPECT_EQ(engine::Random::State(), shared) << "the menu's other draws stay where they were";
        EXPECT_GE(at, 6.0f - 1e-3f);
        // The extra 0.1 s is one frame: a countdown of 9.95 s is only seen to end at 10.0 s. The
        // small slack on the lower bound is for float rounding.
        EXPECT_LE(at, 10.0f + 0.1f);
        // In its active idle the countdown holds at zero until the idle ends.
        figure->Tick(5.0f);
        EXPECT_TRUE(figure->inActiveIdle);
        EXPECT_EQ(figure->time, 0.0f);
    }

    // A building's available animation and a closed town hall each hold the countdown.
    Building townHall, shrine;
    auto* figure = engine::GameObject::Create("Figure")->AddComponent<ZBDemigotBehaviour>();
    figure->looks.Seed(9);
    // Both stores are set before Init, so the figure has them from its first frame.
    figure->townHallStore = &townHall;
    figure->faithShrineStore = &shrine;
    figure->Init();
    // Read after Init, which has drawn the countdown by then, and before the first Tick shortens
    // it.
    const float countdown = figure->time;
    const float at = FirstActiveIdle(*figure, [&](float t) {
        // The shrine holds frames 11 to 40, which is 3 s, and the town hall frames 51 to 70, which
        // is 2 s. By 7 s only 2 s have counted down, and the countdown is at least 6 s, so both
        // holds fall wholly inside it and add their full 5 s.
        shrine.animating = t > 1.0f && t <= 4.0f;
        townHall.available = !(t > 5.0f && t <= 7.0f);
        EXPECT_FALSE(figure->inActiveIdle && (shrine.animating || !townHall.available));
    });
    EXPECT_NEAR(at, countdown + 5.0f, 0.11f) << "held 3 s by the shrine and 2 s by the town hall";
}

TEST_F(MenuFigure, OnTheMapItWaitsForTheFirstIslandsWorkshopToBeBuilt) {
    struct Case {
        const char* name;
        bool workshop;
        bool activeIdle;
    };
    for (const Case& c : {Case{"a workshop not built yet", true, false}, Case{"no building at all", false, true}}) {
        SCOPED_TRACE(c.name);
        auto* map = engine::GameObject::Create("Map")->AddComponent<ZBMap3DController>();
        engine::GameObject* island = engine::GameObject::Create("Island", map->transform());
        // The island goes in as the first biome, the one whose stores the figure looks at.
        map->instantiatedBiomes.push_back(island->AddComponent<ZBMap3DBiome>());
        if (c.workshop)
            map->instantiatedBiomes[0]->upgradeStores.push_back(
                engine::GameObject::Create("Workshop", island->transform())->AddComponent<ZBProfileUpgradesStore>());
        auto* figure = engine::GameObject::Create("Figure")->AddComponent<ZBDemigotBehaviour>();
        figure->map = map;
        figure->Init();
        // FirstActiveIdle gives -1 when the minute passes without an idle, so the comparison turns
        // its result into yes or no.
        EXPECT_EQ(FirstActiveIdle(*figure) > 0.0f, c.activeIdle);
        // The test never sets townHallStore here: it is filled only if the figure found the
        // workshop through the map.
        EXPECT_EQ(figure->townHallStore != nullptr, c.workshop);
    }
}

// The model in front of a camera looking along +z; the pointer starts at the screen's centre.
class PawnShowcase : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::GameObject* model = engine::GameObject::Create("Pawn");
        model->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        // The press has to land on this box for a drag to count. It spans 2 units around the
        // model, so its near face is 9 units from the camera.
        model->AddComponent<engine::BoxCollider>()->size = Vector3(2.0f, 2.0f, 2.0f);
        rotate = model->AddComponent<ZBUIPawnRotate>();
        rotate->main = camera;
        rotate->sensitivity = 0.5f;
    }
    void Frame(const std::function<void()>& feed) {
        // Time and input are opened before the events are fed, and Tick comes last, so the model
        // sees this frame's events.
        engine::Time::BeginFrame(0.02f);
        engine::Input::BeginFrame();
        feed();
        rotate->Tick();
    }
    // Degrees about the vertical axis: 0 when facing +z, positive towards +x.
    float Yaw() const {
        const Vector3 f = rotate->transform()->forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    // A press at from, a move by delta, a release.
    void Drag(engine::Vector2 from, engine::Vector2 delta) {
        // Press, move and release each get their own frame, so the whole delta arrives in one Tick
        // while the button is held.
        Frame([&] { engine::Input::PointerDown(from); });
        Frame([&] { engine::Input::PointerMove(from + delta); });
        Frame([&] { engine::Input::PointerUp(from + delta); });
    }

    engine::Camera* camera = nullptr;
    ZBUIPawnRotate* rotate = nullptr;
};

TEST_F(PawnShowcase, ADragOnTheModelTurnsItAboutItsVerticalAxisAndOnlyThat) {
    const engine::Vector2 centre(540.0f, 960.0f);
    struct Case {
        const char* name;
        engine::Vector2 from, delta;
        float turn;
    };
    // The turn is minus the sum of both deltas times the sensitivity of 0.5: 20 right gives -10
    // degrees, 10 up gives -5, and 30 right with 30 down cancels to 0.
    for (const Case& c : {Case{"right", centre, {20.0f, 0.0f}, -10.0f}, Case{"up", centre, {0.0f, 10.0f}, -5.0f},
                          Case{"left", centre, {-20.0f, 0.0f}, 10.0f},
                          Case{"as far right as down", centre, {30.0f, -30.0f}, 0.0f},
                          Case{"off the model", {60.0f, 100.0f}, {200.0f, 0.0f}, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case starts unturned, as the expected yaw is absolute and would otherwise include
        // the turns before it.
        rotate->transform()->SetRotation(engine::Quaternion::identity);
        Drag(c.from, c.delta);
        EXPECT_NEAR(Yaw(), c.turn, 1e-3f);
        EXPECT_FALSE(rotate->_isRotating);
        const Vector3 up = rotate->transform()->up();
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "x and z stay put";
    }
}

class SurveyWindow : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ZBAnalytics::ResetForTests();
        // The listener captures this fixture, so TearDown must remove it before the fixture goes.
        // Analytics state is static, hence the reset on both sides of each test.
        listener_ = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) { heard.push_back(e.name); });
        engine::GameObject* root = engine::GameObject::Create("ChatWindow");
        chat = root->AddComponent<ZBUIChatWindow>();
        engine::GameObject* window = engine::GameObject::Create("Window", root->transform());
        chat->window = window;
        chat->playerAnswerInputField =
            engine::GameObject::Create("Answer", window->transform())->AddComponent<engine::ui::InputField>();
        chat->closeButton = engine::GameObject::Create("Close", window->transform())->AddComponent<ZBUIButton>();
        chat->sendButton = engine::GameObject::Create("Send", window->transform())->AddComponent<ZBUIButton>();
        chat->closeButton->Init();
        chat->sendButton->Init();
    }
    void TearDown() override {
        ZBAnalytics::RemoveListener(listener_);
        ZBAnalytics::ResetForTests();
        EngineFixture::TearDown();
    }

    ZBUIChatWindow* chat = nullptr;
    std::vector<std::string> heard;
    int listener_ = 0;
};

TEST_F(SurveyWindow, SendingTheAnswerReportsItAndAnEmptyOneOnlyClosesAndMarksTheSurvey) {
    ZBPlayerProfile profile;
    // Makes the local profile the current one for this scope, so the window marks this profile and
    // the test can read the flag directly.
    const ZBPlayerProfile::ScopedCurrent current(profile);
    struct Case {
        const char* answer;
        bool reported;
    };
    for (const Case& c : {Case{"more levels", true}, Case{"", false}}) {
        SCOPED_TRACE(c.answer);
        // The previous pass left the flag set; without clearing it the check below would pass even
        // if the window did nothing.
        profile.sourveyAlreadySent = false;
        heard.clear();
        // Planted so that the blank field after OpenWindow proves the window cleared it.
        chat->playerAnswerInputField->SetTextWithoutNotify("left over");
        chat->OpenWindow();
        EXPECT_TRUE(chat->IsShowing());
        EXPECT_EQ(chat->playerAnswerInputField->text, "") << "each opening starts blank";
        chat->playerAnswerInputField->SetTextWithoutNotify(c.answer);
        chat->sendButton->OnClick();
        // The window is checked only after a Tick has followed the click.
        chat->Tick();
        EXPECT_FALSE(chat->IsShowing());
        EXPECT_TRUE(profile.sourveyAlreadySent);
        // Comparing the whole list also catches a second report of the same answer.
        EXPECT_EQ(heard, c.reported ? std::vector<std::string>{"survey_response"} : std::vector<std::string>{});
    }

    // Closed unanswered, it is marked answered all the same.
    profile.sourveyAlreadySent = false;
    heard.clear();
    chat->OpenWindow();
    chat->closeButton->OnClick();
    chat->Tick();
    EXPECT_FALSE(chat->IsShowing());
    EXPECT_TRUE(profile.sourveyAlreadySent);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
