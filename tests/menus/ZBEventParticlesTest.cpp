/*
 * Checks the effect that flies currency icons from a source to a counter, from the making of its
 * icon pool to the landing. Most tests build the effect by hand with one coin entry, start flights
 * with ShowParticles and step the tween clock themselves, so no real time passes. A flight takes
 * icons from the front of the pool, shows them, and hides them again when they land, which is why
 * counting active icons tells how many are in the air. Tweens are shared global state and are
 * cleared around each hand-built test. The last test loads the bundled resource instead and checks
 * its pool and canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "menus/ZBEventParticles.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
namespace tw = engine::tween;

// The effect with one coin entry whose icon template is a plain object, a game camera over
// the board, and a counter on screen.
class EventParticles : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tw::Tweens::Clear();
        GameObject* cam = GameObject::Create("MainCamera");
        cam->transform()->SetPositionAndRotation(Vector3(0, 10, -10), engine::Quaternion::Euler(45, 0, 0));
        // The fixture never assigns gameCam; the effect is expected to find this camera by itself.
        camera_ = cam->AddComponent<engine::Camera>();
        icon_ = GameObject::Create("CoinIcon");
        icon_->SetActive(false);
        GameObject* host = GameObject::Create("EventParticles");
        host->SetActive(false);  // fields first, then Awake sets it up
        fx_ = host->AddComponent<ZBEventParticles>();
        ParticlesData coins;
        coins.currencyType = CurrencyTypes::Coins;
        coins.particleTemplate = icon_;
        // push_back stores a copy, so the pool is made in the effect's own entry and the local
        // coins never sees it. Tests read it through Coins().
        fx_->particlesData.push_back(coins);
        // The two scales differ from each other and from 1, so a test can tell a departing icon
        // from a landed one and from one never scaled.
        fx_->startLevelScale = 2.0f;
        fx_->finalLevelScale = 0.5f;
        host->SetActive(true);
        counter_ = GameObject::Create("Counter")->transform();
        counter_->SetPosition(Vector3(900, 1800, 0));
        source_ = GameObject::Create("Button")->transform();
    }
    void TearDown() override {
        // Tweens go before the objects they move are torn down.
        tw::Tweens::Clear();
        EngineFixture::TearDown();
    }
    ParticlesData& Coins() { return fx_->GetCurrentParticlesData(CurrencyTypes::Coins); }
    int Shown() {
        int n = 0;
        for (auto& icon : Coins().particlesPool) n += icon->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Camera* camera_ = nullptr;
    GameObject* icon_ = nullptr;
    ZBEventParticles* fx_ = nullptr;
    engine::Transform* counter_ = nullptr;
    engine::Transform* source_ = nullptr;
};

TEST_F(EventParticles, SetUpMakesAHiddenPoolPerCurrency) {
    EXPECT_EQ(fx_->gameCam.Get(), camera_);
    // The fixture sets no pool size, so 20 is the effect's own default.
    ASSERT_EQ(Coins().particlesPool.size(), 20u);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(fx_->GetCurrentParticlesData(CurrencyTypes::Gems).particlesPool.empty())
        << "an unlisted currency reads as an empty entry";
}

TEST_F(EventParticles, AFlightFliesAtMostThePool) {
    struct Case {
        int asked, flown;
    };
    // Asking for 0 flies the whole pool, 30 is capped at 20, 5 flies as asked, and a negative
    // count flies none.
    for (const Case c : {Case{0, 20}, Case{30, 20}, Case{5, 5}, Case{-1, 0}}) {
        // Tweens are not advanced in this loop, so no icon lands by itself. Without this reset the
        // 20 icons of the first case would still count in the case of 5.
        for (auto& icon : Coins().particlesPool) icon->SetActive(false);
        fx_->ShowParticles(source_, counter_, CurrencyTypes::Coins, c.asked, true);
        EXPECT_EQ(Shown(), c.flown) << c.asked;
    }
}

TEST_F(EventParticles, IconsLeaveAroundTheSourceAndLandHiddenOnTheCounter) {
    const Vector3 origin = fx_->WorldToUI(source_->position());
    const Vector3 screen = camera_->WorldToScreenPoint(source_->position());
    EXPECT_NEAR(origin.x, screen.x, 1e-3f) << "the interface is in screen pixels";
    EXPECT_NEAR(origin.y, screen.y, 1e-3f);
    EXPECT_EQ(origin.z, 0.0f);

    fx_->ShowParticles(source_, counter_, CurrencyTypes::Coins, 3, true);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = Coins().particlesPool[static_cast<size_t>(i)]->transform();
        // Icons scatter sideways by at most spread; their height is exactly the source's.
        EXPECT_LE(std::abs(t->position().x - origin.x), fx_->spread);
        EXPECT_FLOAT_EQ(t->position().y, origin.y);
        EXPECT_FLOAT_EQ(t->localScale().x, 2.0f) << "the level's start scale";
    }
    // maxSpeedMove is used as a duration: one step just past it finishes even the slowest flight.
    tw::Tweens::Update(fx_->maxSpeedMove + 0.01f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = Coins().particlesPool[static_cast<size_t>(i)]->transform();
        EXPECT_LT((t->position() - counter_->position()).magnitude(), 1e-3f);
        EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
        EXPECT_FALSE(t->gameObject()->activeSelf()) << "landed icons hide, back in the pool";
    }
}

TEST_F(EventParticles, ANewFlightRestartsTheIconsOfOneStillUnderWay) {
    fx_->ShowParticles(source_, counter_, CurrencyTypes::Coins, 2, false);
    tw::Tweens::Update(0.25f, 0.0f);
    // The counter moves between the flights, so the second one's landing point differs from where
    // the first was sent.
    const Vector3 elsewhere(100, 100, 0);
    counter_->SetPosition(elsewhere);
    fx_->ShowParticles(source_, counter_, CurrencyTypes::Coins, 1, false);
    tw::Tweens::Update(fx_->maxSpeedMove + 0.01f, 0.0f);
    EXPECT_LT((Coins().particlesPool[0]->transform()->position() - elsewhere).magnitude(), 1e-3f)
        << "icon 0 flew only its new flight";
    // Icon 1 belonged to the first flight alone and has also had time to land, so neither flight
    // leaves an icon showing.
    EXPECT_EQ(Shown(), 0);
}

}  // namespace

namespace {

class BundledEventParticles : public zbtest::EngineFixture {
protected:
    // Resources are read from the game's data directory, so the test sees the shipped asset.
    BundledEventParticles() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledEventParticles, TheResourceFliesCoinsOnItsOwnCanvas) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(ZBEventParticles::ASSET_PATH);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(engine::Resources::LoadErrors().empty());
    auto* fx = engine::Instantiate(*source)->GetComponent<ZBEventParticles>();
    ASSERT_NE(fx, nullptr);
    // Instantiating the template is enough to register the effect as the shared instance.
    EXPECT_EQ(ZBEventParticles::instance(), fx);
    const ParticlesData& coins = fx->GetCurrentParticlesData(CurrencyTypes::Coins);
    ASSERT_EQ(coins.particlesPool.size(), 20u);
    EXPECT_EQ(coins.particlesPool[0]->transform()->parent(), fx->canvasContainer->transform());
}

}  // namespace
