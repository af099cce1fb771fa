// The bundled puppet drawn through the OpenGL device: a row of pawns that each wear their own
// look, one of them far enough for its far meshes, and one that has dissolved away.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawn.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/GlDrawRig.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 480;
constexpr int kHeight = 240;

class PuppetDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!rig_.Open(kWidth, kHeight, why)) GTEST_SKIP() << "no OpenGL context: " << why;
        ASSERT_TRUE(rig_.device()) << why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
    }
    void TearDown() override { rig_.Close(); }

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

    engine::test::GlDrawRig rig_;
};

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

}  // namespace
