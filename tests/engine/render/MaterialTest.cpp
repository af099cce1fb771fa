/*
 * Checks material property sets, materials loaded from fixture data, property blocks on a
 * renderer, and PNG textures going to and from disk. Tests that need fixture assets run on an
 * engine fixture rooted in the render folder, while the others build their values by hand or write
 * small images into folders under the temp directory. A loaded material takes its textures from
 * the same library the tests query, so comparing pointers shows that they are shared. Failures are
 * observed in three ways: error strings filled in by a call, error lists kept per asset, and
 * captured log entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::MaterialProperties;
using engine::MaterialPropertyBlock;
using engine::Resources;
using engine::Texture2D;
using engine::TextureLibrary;
using engine::Vector4;

class RenderDataTest : public EngineFixture {
protected:
    RenderDataTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/render") {}
    void TearDown() override {
        // The library outlives a test, so it is emptied here; otherwise the next test could find
        // textures loaded by this one.
        TextureLibrary::Clear();
        EngineFixture::TearDown();
    }
};

TEST(MaterialPropertiesTest, ValuesKeptByIdWithConversions) {
    MaterialProperties p;
    p.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    p.SetInt("_Steps", 3);
    p.SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(MaterialProperties::PropertyToID("_Tint"), MaterialProperties::PropertyToID("_Tint"));
    EXPECT_EQ(MaterialProperties::PropertyName(MaterialProperties::PropertyToID("_Steps")), "_Steps");
    EXPECT_EQ(p.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(p.GetFloat("_Steps"), 3.0f);
    EXPECT_EQ(p.GetInt("_Alpha"), 0);
    // A name that was never set reads as zero, and a colour asked for as a texture reads as null;
    // neither is an error.
    EXPECT_EQ(p.GetFloat("_Nothing"), 0.0f);
    EXPECT_EQ(p.GetTexture("_Tint"), nullptr);
    // Entries stay strictly ascending by id, which also rules out the same id appearing twice.
    for (size_t i = 1; i < p.values().size(); ++i) EXPECT_LT(p.values()[i - 1].first, p.values()[i].first);
    p.SetFloat("_Steps", 1.5f);  // a kind changes in place
    // Still three entries: the float took over the slot of the int instead of being added beside
    // it.
    EXPECT_EQ(p.values().size(), 3u);
    EXPECT_EQ(p.GetFloat("_Steps"), 1.5f);
}

// What is worked out from values is kept under their stamp: it must move with every change
// and only then, and a copy must carry its source's.
TEST(MaterialPropertiesTest, TheStampMovesWithEveryChangeAndOnlyThen) {
    MaterialProperties p;
    // Zero is the stamp of a set that holds nothing; the end of this test sees it return after a
    // move and after a clear.
    EXPECT_EQ(p.stamp(), 0u);
    p.SetFloat("_Alpha", 0.5f);
    const uint64_t set = p.stamp();
    EXPECT_NE(set, 0u);
    p.SetFloat("_Alpha", 0.5f);  // the value already there
    EXPECT_EQ(p.stamp(), set);
    const struct {
        const char* what;
        std::function<void(MaterialProperties&)> change;
    } changes[] = {
        {"another value", [](MaterialProperties& q) { q.SetFloat("_Alpha", 0.25f); }},
        {"another kind, the same bits", [](MaterialProperties& q) { q.SetVector("_Alpha", Vector4(0.25f, 0, 0, 0)); }},
        {"a new name", [](MaterialProperties& q) { q.SetInt("_Steps", 2); }},
        {"a texture", [](MaterialProperties& q) { q.SetTexture("_BaseMap", reinterpret_cast<const Texture2D*>(&q)); }},
        {"one removed", [](MaterialProperties& q) { q.Remove("_Steps"); }},
    };
    for (const auto& c : changes) {
        const uint64_t before = p.stamp();
        c.change(p);
        EXPECT_NE(p.stamp(), before) << c.what;
    }
    const uint64_t before = p.stamp();
    // Removing a name that is absent changes nothing, so the stamp has to stay.
    p.Remove("_Missing");
    EXPECT_EQ(p.stamp(), before);
    MaterialProperties copy = p;
    EXPECT_EQ(copy.stamp(), p.stamp());
    copy.SetFloat("_Alpha", 1.0f);
    // Once the copy changes it needs a stamp of its own, or results cached for the source would be
    // taken for the copy's.
    EXPECT_NE(copy.stamp(), p.stamp());
    MaterialProperties moved = std::move(copy);
    EXPECT_EQ(moved.GetFloat("_Alpha"), 1.0f);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from set is empty
    EXPECT_EQ(copy.stamp(), 0u);
    moved.Clear();
    EXPECT_EQ(moved.stamp(), 0u);
}

TEST_F(RenderDataTest, MaterialLoadsFromDataAndInstancesStandApart) {
    Material* tile = Resources::Load<Material>("Materials/Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Resources::AssetErrors("Materials/Tile").empty());
    EXPECT_EQ(tile->shader, engine::ShaderKind::Unlit);
    EXPECT_EQ(tile->renderQueue, 2010);
    // Compared as 8-bit channels, so float rounding in the loaded colour does not matter.
    EXPECT_EQ(tile->color().ToColor32(), Color32(0xC0, 0x80, 0x40, 0xFF));
    EXPECT_EQ(tile->properties.GetFloat("_Rim"), 0.5f);
    EXPECT_EQ(tile->properties.GetVector("_Grid"), Vector4(1, 2, 3, 4));
    const Texture2D* dot = tile->properties.GetTexture("_BaseMap");
    ASSERT_NE(dot, nullptr);
    // Same pointer, not just equal pixels: the material refers to the library's texture and has no
    // copy of its own.
    EXPECT_EQ(dot, TextureLibrary::Find("Textures/Dot.png"));

    auto* renderer = engine::GameObject::Create("Tile")->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(tile);
    // Asking for the material copies the shared one and puts the copy in slot 0, so edits made
    // through this renderer stay with it.
    Material* own = renderer->material();
    EXPECT_NE(own, tile);
    EXPECT_EQ(own->name, "Tile (Instance)");
    EXPECT_EQ(renderer->MaterialAt(0), own);
    own->SetColor(Color::red);
    EXPECT_EQ(tile->color().ToColor32(), Color32(0xC0, 0x80, 0x40, 0xFF));
    // Separation holds in the other direction too: the instance keeps the 0.5 it was copied with.
    tile->properties.SetFloat("_Rim", 0.9f);
    EXPECT_EQ(own->properties.GetFloat("_Rim"), 0.5f);
    // A second call returns the existing instance; copying again would lose the red set above.
    EXPECT_EQ(renderer->material(), own);
}

TEST_F(RenderDataTest, TemplateRendererNamesItsMaterialAsset) {
    engine::GameObject* crate = Resources::LoadTemplate("Templates/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(Resources::TemplateErrors("Templates/Crate").empty());
    auto* renderer = crate->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The template points at the loaded asset itself, so asking for the material by path gives the
    // same object.
    EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("Materials/Tile"));
    EXPECT_EQ(crate->GetComponent<engine::MeshFilter>()->mesh, "Models/Test.gltf#Cube");
}

TEST_F(RenderDataTest, BadMaterialFieldsAreNamed) {
    // Created before the load, because the errors counted below are logged while the material is
    // loading.
    engine::LogCapture log;
    Material* bad = Resources::Load<Material>("Materials/Bad");
    ASSERT_NE(bad, nullptr);
    const std::vector<std::string>& errors = Resources::AssetErrors("Materials/Bad");
    // One entry must hold both the field and the file name; finding them in two separate entries
    // does not count.
    auto has = [&errors](const std::string& text) {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos && e.find("Bad.asset.json") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("shader")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("colors[0].name")) << ::testing::PrintToString(errors);
    // A reported field does not stop the load: the material still exists, with Toon as its shader.
    EXPECT_EQ(bad->shader, engine::ShaderKind::Toon);
    // The broken texture is named by its file and by the material's field.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Textures/Corrupt.png"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Materials/Bad': textures[0]"), 1);
    EXPECT_EQ(bad->properties.GetTexture("_BaseMap"), nullptr);
}

TEST(PropertyBlockTest, PerIndexBlocksWinOverTheGeneralOne) {
    // This test has no engine fixture, so it resets the scene itself, before and after.
    engine::SceneManager::Reset();
    auto* renderer = engine::GameObject::Create("Two")->AddComponent<engine::MeshRenderer>();
    MaterialPropertyBlock general, second;
    general.properties.SetColor("_BaseColor", Color::red);
    second.properties.SetColor("_BaseColor", Color::blue);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    // With no block set the answer is null, not an empty set, so callers have to check it.
    EXPECT_EQ(renderer->PropertiesAt(0), nullptr);
    renderer->SetPropertyBlock(general);
    renderer->SetPropertyBlock(second, 1);
    EXPECT_TRUE(renderer->HasPropertyBlock());
    // Index 0 has no block of its own and falls back to the general one; index 1 uses its own.
    EXPECT_EQ(renderer->PropertiesAt(0)->GetColor("_BaseColor"), Color::red);
    EXPECT_EQ(renderer->PropertiesAt(1)->GetColor("_BaseColor"), Color::blue);
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.properties.GetColor("_BaseColor"), Color::blue);
    // Blocks are copies: changing ours later does not reach the renderer.
    second.properties.SetColor("_BaseColor", Color::green);
    EXPECT_EQ(renderer->PropertiesAt(1)->GetColor("_BaseColor"), Color::blue);
    // An empty block takes the index's own off again.
    renderer->SetPropertyBlock(MaterialPropertyBlock(), 1);
    EXPECT_EQ(renderer->PropertiesAt(1)->GetColor("_BaseColor"), Color::red);
    renderer->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderer->HasPropertyBlock());
    // The block still holds blue from the earlier read, so this shows that reading where nothing
    // is set empties the target.
    renderer->GetPropertyBlock(read, 1);
    EXPECT_TRUE(read.isEmpty());
    engine::SceneManager::Reset();
}

TEST_F(RenderDataTest, PngRoundTripKeepsRowsBottomUp) {
    // The fixture's file has red, green over blue, white: row 0 of the texture is the bottom one.
    Texture2D* dot = TextureLibrary::Find("Textures/Dot.png");
    ASSERT_NE(dot, nullptr);
    ASSERT_EQ(dot->width, 2);
    // Pixel (0, 0) is the left of the file's last row, blue, and (1, 1) is the right of its first
    // row, green.
    EXPECT_EQ(dot->GetPixel(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(dot->GetPixel(1, 1), Color32(0, 255, 0, 255));

    Texture2D image(3, 2, Color32(10, 20, 30, 255));
    // One odd pixel in a corner of a 3 x 2 image exposes flipped rows, swapped sides or altered
    // alpha in the comparison of all pixels below.
    image.SetPixel(0, 0, Color32(255, 0, 0, 128));  // bottom-left
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zb_png_round_trip";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "image.png").string();
    std::string error;
    ASSERT_TRUE(image.WritePng(file, error)) << error;
    auto back = Texture2D::LoadPng(file, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(Texture2D().WritePng(file, error));
}

TEST_F(RenderDataTest, BadTexturesAreNamedOnceAndGiveNull) {
    engine::LogCapture log;
    EXPECT_EQ(TextureLibrary::Find("Textures/Corrupt.png"), nullptr);
    // The repeated lookup gives null again but adds no second log entry, as the count of 1 below
    // shows.
    EXPECT_EQ(TextureLibrary::Find("Textures/Corrupt.png"), nullptr);
    EXPECT_EQ(TextureLibrary::Find("Textures/Missing.png"), nullptr);
    EXPECT_EQ(TextureLibrary::Find("../outside.png"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Textures/Corrupt.png"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Textures/Missing.png"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "../outside.png"), 1);
    std::string error;
    // Loading directly reports through the error string, which must name the path.
    EXPECT_EQ(Texture2D::LoadPng("/nonexistent/x.png", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
}

// The size a file's header claims is checked before its pixels are decoded: a small file may
// claim gigabytes. 8192 on a side is the most a texture may have.
TEST(TextureSize, ALongerSideIsRefusedNamingTheFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zb_png_size";
    std::filesystem::create_directories(dir);
    // The limit applies to each side separately and includes 8192. Keeping the other side at 1
    // makes the files small and quick to write.
    const struct {
        int width, height;
        bool loads;
    } rows[] = {{8192, 1, true}, {8193, 1, false}, {1, 8193, false}};
    for (const auto& row : rows) {
        const std::string file =
            (dir / ("image" + std::to_string(row.width) + "x" + std::to_string(row.height) + ".png")).string();
        std::string error;
        // Writing accepts the oversized images, which is how the test gets files that loading has
        // to refuse.
        ASSERT_TRUE(Texture2D(row.width, row.height).WritePng(file, error)) << error;
        const auto loaded = Texture2D::LoadPng(file, error);
        EXPECT_EQ(loaded != nullptr, row.loads) << file;
        if (!row.loads) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the message begins with this text.
            EXPECT_EQ(error.rfind(file + ": the image is " + std::to_string(row.width) + " x " +
                                      std::to_string(row.height) + " pixels, more than the 8192 x 8192",
                                  0),
                      0u)
                << error;
        }
    }
    std::filesystem::remove_all(dir);
}

// A last chunk cut off before its checksum still has its length checked: this one, an IDAT
// claiming 1.2 GB in a 44-byte file, had the decoder allocate for it.
TEST(TextureSize, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zb_png_cut_chunk";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "cut.png").string();
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 2, 0,
                                   0, 0, 2, 8, 6, 0, 0, 0, 0x72, 0, 0, 0, 0x4b, 0, 0, 0x12, 'I', 'D', 'A', 'T', 0x78, 0x60, 0x82};
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    std::string error;
    EXPECT_EQ(Texture2D::LoadPng(file, error), nullptr);
    EXPECT_NE(error.find(file + ": cannot read the image (chunk 'IDAT' of 1258291218 bytes runs past the end"),
              std::string::npos)
        << error;
    std::filesystem::remove_all(dir);
}

// A write that the disk cuts short fails and leaves no part of the image behind; here the
// cut is a file size limit, with its signal ignored so the write itself reports it.
TEST(TextureWrite, AWriteCutShortFailsAndLeavesNoFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zb_png_cut_short";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "image.png").string();
    Texture2D image(64, 64);
    // The casts wrap modulo 256, giving varied pixels that compress poorly: at (63, 63) red is
    // 3024, stored as 208. A flat image could shrink much closer to the limit set below.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.SetPixel(x, y, Color32(static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * y), 7, 255));

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process; when it is ignored, the write past the limit
    // returns an error instead.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the current limits keeps the hard limit as it was, so the soft one can be
    // raised again afterwards without privileges.
    rlimit limit = before;
    limit.rlim_cur = 100;  // bytes: a PNG of 64 x 64 varied pixels is far larger
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    const bool written = image.WritePng(file, error);
    // Limit and signal are restored before any result is checked, since both apply to the whole
    // process and would also cut short files written by the test runner or later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(error.rfind(file + ": cannot write the image", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zbtest
