// Bundled levels drawn mid-round with their animated cavemen: the camera following the chosen
// bomber, and a death's dissolve with the stain it leaves. Each is compared with a committed
// picture and read for what must be on it. Skipped, saying why, only when no OpenGL context
// can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "application/ZBHeadlessRun.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/effects/WorldStainVFX.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/GlDrawRig.h"
#include "support/PictureMatch.h"

namespace pawn_shots_draw_test {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Above a pawn's centre: its chest, which shows the pawn's own colour.
constexpr float kChest = 0.45f;
// Tutorial2's script picks the bomber at 2 s and sends it at 2.5 s; the rig has reached it by 3.5 s.
constexpr float kFollowSeconds = 5.0f;
// Cannons left to itself: the first cannon ball kills a caveman at about 7 s; its skin starts to
// dissolve 0.1 s later, over half a second, showing its skeleton.
constexpr float kDeathSeconds = 7.2;

struct Shot {
    engine::Texture2D image;
    engine::Texture2D marked;  // the same frame with the followed pawn in flat magenta
    bool following = false;
    engine::Vector3 followed{-1.0f, -1.0f, -1.0f};  // the followed pawn's chest, in the picture's pixels
    engine::Vector3 framing;   // the rig's pivot, where the camera looks
    std::vector<engine::Vector3> stains;  // centres of the stains on the ground, in pixels
    int deadPawns = 0;
    int dissolving = 0;  // dead pawns whose skin is part way through its dissolve
};

class PawnShotsDraw : public engine::test::GlDrawTest<kWidth, kHeight> {
protected:

    void Play(const std::string& level, const std::string& script, float seconds, Shot& shot) {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = level;
        settings.inputScript = script;
        settings.seconds = seconds + 0.5f;
        int frame = -1;
        const int wanted = static_cast<int>(std::lround(seconds / settings.frameTime));
        settings.onRoundSetUp = [&frame] { frame = 0; };
        engine::Application::SetFrameObserver([&] {
            if (frame < 0 || frame++ != wanted) return;
            engine::Camera* camera = engine::Camera::main();
            if (!camera) return;
            engine::RenderTexture target(kWidth, kHeight);
            camera->targetTexture = &target;
            engine::Graphics::RenderCamera(*camera);
            shot.image.width = target.contents().width;
            shot.image.height = target.contents().height;
            shot.image.pixels = target.contents().pixels;
            const ZBPawn* followed = nullptr;
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                for (const auto& ref : pawns->customSelectedPawns)
                    if (const ZBPawn* p = ref.Get(); p && !p->IsBasicPawn() && !p->IsDead()) {
                        followed = p;
                        break;
                    }
            if (followed) {
                engine::Material magenta(engine::ShaderKind::Unlit);
                magenta.SetColor(engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
                std::vector<engine::Renderer*> renderers;
                followed->gameObject()->GetComponentsInChildren(renderers);
                std::vector<engine::Material*> own;
                for (engine::Renderer* r : renderers) {
                    own.push_back(r->sharedMaterial());
                    r->SetSharedMaterial(&magenta);
                }
                engine::Graphics::RenderCamera(*camera);
                shot.marked.width = target.contents().width;
                shot.marked.height = target.contents().height;
                shot.marked.pixels = target.contents().pixels;
                for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->SetSharedMaterial(own[i]);
            }
            camera->targetTexture = nullptr;
            auto toPicture = [&](const engine::Vector3& world) {
                const engine::Vector3 p = camera->WorldToScreenPoint(world);
                return engine::Vector3(p.x * kWidth / engine::Screen::width(), p.y * kHeight / engine::Screen::height(), p.z);
            };
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance()) {
                for (const auto& ref : pawns->pawns)
                    if (const ZBPawn* p = ref.Get(); p && p->IsDead()) {
                        ++shot.deadPawns;
                        const ZBAnimController* brain = ZBAnimController::Of(*p);
                        const ZBPawnPuppet* puppet = brain ? brain->_puppet.Get() : nullptr;
                        const iZBPuppetBodyFX* fx = puppet ? puppet->GetVisualFX() : nullptr;
                        const DissolveVFX* skin = fx ? const_cast<iZBPuppetBodyFX*>(fx)->BodyDissolve().skinDissolveFX.Get() : nullptr;
                        bool partWay = false;
                        if (skin)
                            for (const engine::Ref<engine::Material>& m : skin->materialsList)
                                if (const engine::Material* mat = m.Get()) {
                                    const float a = mat->properties.GetFloat(DissolveVFX::PROPERTY_DISSOLVE_AMOUNT);
                                    partWay = partWay || (a > 0.0f && a < 1.0f);
                                }
                        if (partWay) ++shot.dissolving;
                    }
            }
            if (followed) shot.followed = toPicture(followed->transform()->position() + engine::Vector3(0.0f, kChest, 0.0f));
            if (const ZBCameraController* rig = engine::SceneManager::FindObjectOfType<ZBCameraController>()) {
                shot.following = rig->pawnWantsCameraFollow && rig->firstTravelToSelectedPawnFlag;
                shot.framing = toPicture(rig->transform()->position());
            }
            std::vector<WorldStainVFX*> stains;
            engine::SceneManager::FindObjectsOfType(stains);
            for (const WorldStainVFX* s : stains)
                if (s->gameObject()->activeInHierarchy()) shot.stains.push_back(toPicture(s->transform()->position()));
        });
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::SetFrameObserver(nullptr);
    }

    static void MatchesItsPicture(const Shot& shot, const std::string& name) {
        ASSERT_EQ(shot.image.width, kWidth);
        ASSERT_EQ(shot.image.height, kHeight);
        zbtest::ExpectMatchesPicture(shot.image, name);
    }

};

bool InPicture(const engine::Vector3& p) { return p.z > 0.0f && p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; }

engine::Color32 At(const engine::Texture2D& image, const engine::Vector3& p) {
    return image.GetPixel(std::clamp(static_cast<int>(p.x), 0, image.width - 1),
                          std::clamp(static_cast<int>(p.y), 0, image.height - 1));
}

TEST_F(PawnShotsDraw, Tutorial2FollowsTheChosenBomberAmongTheAnimatedCavemen) {
    Shot shot;
    Play("Tutorial2", std::string(ZB_DATA_DIR) + "/input/Tutorial2.txt", kFollowSeconds, shot);
    MatchesItsPicture(shot, "Tutorial2_follow");

    ASSERT_TRUE(shot.following) << "the rig is not following the chosen bomber";
    ASSERT_TRUE(InPicture(shot.followed)) << "the followed bomber is out of the picture";
    // The rig's pivot is where the camera looks: the middle of the picture, with the bomber held
    // a framing offset away from it, well inside the picture.
    EXPECT_NEAR(shot.framing.x, kWidth / 2.0f, 2.0f);
    EXPECT_NEAR(shot.framing.y, kHeight / 2.0f, 2.0f);
    const float dx = shot.followed.x - shot.framing.x, dy = shot.followed.y - shot.framing.y;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 0.3f * kWidth) << "bomber at " << shot.followed.x << ", " << shot.followed.y;
    // The bomber covers its chest's pixel, drawn in its own colours rather than the ground's.
    const engine::Color32 m = At(shot.marked, shot.followed);
    EXPECT_TRUE(m.r > 10 && m.b > 10 && m.g < m.r / 2 && m.g < m.b / 2)
        << "no pawn at " << shot.followed.x << ", " << shot.followed.y << ": " << int(m.r) << " " << int(m.g) << " "
        << int(m.b);
    const engine::Color32 c = At(shot.image, shot.followed);
    EXPECT_FALSE(c == m) << "the bomber's own colours are not drawn";
}

TEST_F(PawnShotsDraw, ADeathDissolvesAndLeavesItsStainOnTheGround) {
    Shot shot;
    // The shield bearer sent up the lane, out of the line of fire: the balls fell the others.
    Play("Cannons", std::string(ZB_FIXTURES_DIR) + "/play/Cannons_Ignore.txt", kDeathSeconds, shot);
    MatchesItsPicture(shot, "Cannons_death");

    EXPECT_GT(shot.deadPawns, 0);
    EXPECT_GT(shot.dissolving, 0) << "no dead caveman's body is dissolving";
    ASSERT_FALSE(shot.stains.empty()) << "the cannon balls' hits left no stain";
    // The blood stain's dark red, red well above green and blue, at the centre of a stain that
    // no body covers.
    auto isStain = [](const engine::Color32& c) { return c.r > 40 && c.r > 2 * c.g && c.r > 2 * c.b; };
    int shown = 0;
    for (const engine::Vector3& p : shot.stains) {
        ASSERT_TRUE(InPicture(p));
        if (isStain(At(shot.image, p))) ++shown;
    }
    EXPECT_GT(shown, 0) << "no stain's centre shows the stain's colour";
}

}  // namespace
