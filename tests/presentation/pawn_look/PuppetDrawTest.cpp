// The bundled puppet drawn through the OpenGL device: a row of pawns that each wear their own
// look, one of them far enough for its far meshes, and one that has dissolved away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/GlDrawRig.h"

namespace puppet_draw_test {

using engine::GameObject;

constexpr int kWidth = 480;
constexpr int kHeight = 240;

class PuppetDraw : public engine::test::GlDrawTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
    }

    // A pawn holding the bundled puppet, standing at x along the row.
    ZBPawnPuppet* Pawn(int index, float x, float z = 0.0f) {
        GameObject* source = engine::Resources::LoadTemplate("Pawns/CavemanPuppet");
        EXPECT_NE(source, nullptr);
        GameObject* pawn = GameObject::Create("Pawn");
        pawn->AddComponent<ZBPawn>()->pawnIndex = index;
        pawn->transform()->SetPosition({x, 0.0f, z});
        GameObject* puppet = engine::Instantiate(*source, pawn->transform());
        return puppet->GetComponent<ZBPawnPuppet>();
    }

    // One pawn, seen from the front and lit by a sun; its brain knows the puppet, as a pawn's does.
    ZBPawnPuppet* OnePawnInView() {
        ZBPawnPuppet* puppet = Pawn(0, 0.0f);
        ZBPawn* pawn = puppet->transform()->parent()->GetComponent<ZBPawn>();
        auto* brain = pawn->gameObject()->AddComponent<ZBAnimController>();
        brain->_puppet = puppet;
        pawn->animController = brain;
        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({0.0f, 0.6f, 3.0f});
        eye->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        eye->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
        GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
            engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
        engine::Application::RunFrame(0.02f);
        return puppet;
    }

};

// The pixels of the picture other than its corner's background.
std::vector<size_t> Body(const engine::Texture2D& image) {
    std::vector<size_t> out;
    const engine::Color32 background = image.GetPixel(0, 0);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        if (!(image.pixels[i] == background)) out.push_back(i);
    return out;
}

// How much redder the given pixels are in one picture than in another, on average.
double RedGain(const engine::Texture2D& image, const engine::Texture2D& from, const std::vector<size_t>& pixels) {
    double sum = 0.0;
    for (size_t i : pixels) sum += static_cast<int>(image.pixels[i].r) - static_cast<int>(from.pixels[i].r);
    return pixels.empty() ? 0.0 : sum / static_cast<double>(pixels.size());
}

std::string Keep(const engine::Texture2D& image, const char* name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    return image.WritePng(path, error) ? path : error;
}

// The colours in a column band of the picture, other than the background.
std::set<uint32_t> Colours(const engine::Texture2D& image, int x0, int x1, const engine::Color32& background) {
    std::set<uint32_t> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = image.GetPixel(x, y);
            if (c == background) continue;
            out.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    return out;
}

TEST_F(PuppetDraw, PawnsWearTheirOwnLooksAndADissolvedOneIsGone) {
    std::vector<ZBPawnPuppet*> puppets;
    for (int i = 0; i < 5; ++i) puppets.push_back(Pawn(i, -3.2f + 1.6f * static_cast<float>(i)));
    GameObject* eye = GameObject::Create("MainCamera");
    eye->transform()->SetPosition({0.0f, 0.6f, 5.0f});  // in front: the pawns face +z
    eye->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
        engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
    // The last pawn dissolves at once.
    CharacterMeshParts* last = puppets.back()->GetMeshParts();
    ASSERT_NE(last, nullptr);
    auto* fx = puppets.back()->gameObject()->AddComponent<DissolveVFX>();
    for (const auto& r : last->mesh.completeBody) fx->_renderers.push_back(r);
    for (const auto& r : last->renderers) fx->_renderers.push_back(r);
    fx->SetDuration(0.01f);
    fx->CallDissolve();
    for (int i = 0; i < 5; ++i) engine::Application::RunFrame(0.02f);

    engine::Texture2D image;
    rig_.DrawMainCamera(image);
    const engine::Color32 background = image.GetPixel(0, 0);
    const std::string kept = Keep(image, "PuppetRow.png");
    // Seen from the front the row runs from the last pawn on the left to the first.
    std::vector<std::set<uint32_t>> looks;
    const int band = kWidth / 5;
    for (int i = 0; i < 5; ++i) looks.push_back(Colours(image, (4 - i) * band + 8, (5 - i) * band - 8, background));
    for (int i = 0; i < 4; ++i) EXPECT_GT(looks[static_cast<size_t>(i)].size(), 20u) << "pawn " << i << " in " << kept;
    EXPECT_NE(looks[0], looks[1]) << kept;
    EXPECT_NE(looks[1], looks[2]) << kept;
    // The dissolved body is gone; a hat may still be on (it dissolves only when it drops).
    EXPECT_LT(looks[4].size(), looks[0].size() / 2) << kept;
}

// A hit turns the body red at once; the flash fades and leaves the body as it was after its time.
TEST_F(PuppetDraw, ADamageFlashTintsThePawnAndFadesBackWithinItsTime) {
    ZBPawnPuppet* puppet = OnePawnInView();
    puppet->colorDamage = engine::Color(0.85f, 0.08f, 0.05f, 1.0f);
    puppet->invDamageTime = 1.0f / puppet->damageTime;
    puppet->LateTick(0.0f);  // what a late step does besides the flash, before the first picture
    engine::Texture2D before, flashed, halfway, after;
    rig_.DrawMainCamera(before);
    const std::vector<size_t> body = Body(before);
    ASSERT_GT(body.size(), 200u) << Keep(before, "PuppetFlashBefore.png");

    puppet->FeedBackFlashDamage();
    rig_.DrawMainCamera(flashed);
    puppet->LateTick(puppet->damageTime * 0.5f);
    rig_.DrawMainCamera(halfway);
    puppet->LateTick(puppet->damageTime);
    rig_.DrawMainCamera(after);
    const double full = RedGain(flashed, before, body), half = RedGain(halfway, before, body);
    EXPECT_GT(full, 50.0) << Keep(flashed, "PuppetFlash.png");
    EXPECT_GT(half, 15.0);
    EXPECT_LT(half, full - 15.0);
    // Back to its own colours (a few edge pixels may move with the late step's other work).
    EXPECT_NEAR(RedGain(after, before, body), 0.0, 1.0) << Keep(after, "PuppetFlashAfter.png");
}

// In the spell's range the pawn is ringed by the outline's colour; out of it, the ring goes.
TEST_F(PuppetDraw, ThePawnInSpellRangeShowsAnOutlineAroundItsBody) {
    ZBPawnPuppet* puppet = OnePawnInView();
    ZBPawn* pawn = puppet->transform()->parent()->GetComponent<ZBPawn>();
    auto ringPixels = [](const engine::Texture2D& image) {
        int n = 0;
        for (const engine::Color32& c : image.pixels)
            n += std::abs(c.r - 255) <= 3 && std::abs(c.g - 230) <= 3 && std::abs(c.b - 64) <= 3;
        return n;
    };
    engine::Texture2D plain, ringed, cleared;
    rig_.DrawMainCamera(plain);
    pawn->HighlightPawn(true);
    rig_.DrawMainCamera(ringed);
    pawn->HighlightPawn(false);
    rig_.DrawMainCamera(cleared);

    const std::vector<size_t> body = Body(plain);
    EXPECT_EQ(ringPixels(plain), 0);
    EXPECT_GT(ringPixels(ringed), 100) << Keep(ringed, "PuppetOutline.png");
    // Around the body, not over it: most of the body's own pixels are untouched.
    size_t kept = 0;
    for (size_t i : body) kept += ringed.pixels[i] == plain.pixels[i];
    EXPECT_GT(kept, body.size() * 8 / 10) << Keep(ringed, "PuppetOutline.png");
    EXPECT_TRUE(cleared.pixels == plain.pixels);
}

// What a crowd of 200 puppets costs the device, seen down its rows as the level camera looks
// (the near rows in their near meshes, the far ones in their far meshes), pinned with a little
// room: the bodies go piece by piece, each piece one draw for every body wearing it, and the
// blob shadows share their draws, so a change that draws a body or a shadow apart shows here.
class PuppetCrowdDraw : public engine::test::GlDrawTest<540, 960> {
protected:
    void SetUp() override {
        GlDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
    }
};

TEST_F(PuppetCrowdDraw, TwoHundredPuppetsKeepTheirDrawCallsAndProgramBinds) {
    constexpr int kPawns = 200;
    constexpr int kDrawCalls = 34, kProgramBinds = 8, kDrawMargin = 4, kBindMargin = 2;
    GameObject* source = engine::Resources::LoadTemplate("Pawns/CavemanPuppet");
    ASSERT_NE(source, nullptr);
    for (int i = 0; i < kPawns; ++i) {
        const engine::Vector3 at(1.3f * static_cast<float>(i % 10), 1.0f, 1.6f * static_cast<float>(i / 10));
        GameObject* pawn = GameObject::Create("Pawn");
        auto* brain = pawn->AddComponent<ZBPawn>();
        brain->pawnIndex = i;
        pawn->transform()->SetPosition(at);
        brain->SetPhysicPosition(at);
        engine::Instantiate(*source, pawn->transform());
    }
    GameObject* eye = GameObject::Create("MainCamera");
    eye->transform()->SetPosition({6.0f, 14.0f, -8.0f});
    eye->transform()->SetRotation(engine::Quaternion::Euler(40.0f, 0.0f, 0.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetRotation(
        engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
    engine::Application::RunFrame(1.0f / 60.0f);
    engine::Graphics::RenderCamera(*camera, 540, 960);
    const engine::FrameStats& stats = rig_.device()->stats();
    EXPECT_GT(stats.renderers, kPawns) << "the crowd is in view";
    EXPECT_NEAR(stats.drawCalls, kDrawCalls, kDrawMargin);
    EXPECT_NEAR(stats.programBinds, kProgramBinds, kBindMargin);
}

}  // namespace
