/*
 * Loads glTF models through every door the engine offers (the loader itself, the mesh and clip
 * libraries, and templates) and checks what comes out. The bundled art is checked for shape,
 * winding, skinning and materials, while small files written to a temporary folder supply odd and
 * broken input. Parts are looked up by a key made of the file's path, a '#' and the part's name,
 * and a lookup may itself cause the file to be read. The model cache, both libraries and the
 * geometry-on-demand switch are shared by the whole process, so tests empty or restore them at set
 * points. The last test runs the art generator as a separate program and compares its output byte
 * for byte.
 */
#include "engine/render/Gltf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Opened as binary so the bytes compare exactly as they are on disk. A file that cannot be opened
// gives an empty string, which then differs from a twin that has content.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GltfTest : public zbtest::EngineFixture {
protected:
    GltfTest() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // Models, meshes and clips are held in static stores that outlast a test. Without emptying
        // them, a lookup could be answered by what an earlier test left behind and never reach the
        // loader.
        ClearGltfModels();
        MeshLibrary::Clear();
        ClipLibrary::Clear();
    }
};

TEST_F(GltfTest, TilesGiveOneMeshPerFaceInEngineSpace) {
    std::string error;
    // Asserted rather than expected, because the rest of the test looks up parts of this model and
    // would only repeat the same failure.
    ASSERT_TRUE(LoadGltfModel("Models/Tiles.gltf", error)) << error;
    for (const char* name : {"FaceUp", "FaceDown", "FaceForward", "FaceBack", "FaceLeft", "FaceRight", "RampSlope",
                             "RampSideLeft", "RampSideRight", "Water", "Edge"})
        EXPECT_NE(MeshLibrary::Find(std::string("Models/Tiles.gltf#") + name), nullptr) << name;

    // Each face's triangles turn out of the surface, along its normal, in engine space.
    const struct {
        const char* name;
        Vector3 normal;
    } faces[] = {
        {"FaceUp", Vector3::up},     {"FaceDown", Vector3::down}, {"FaceForward", Vector3::forward},
        {"FaceBack", Vector3::back}, {"FaceLeft", Vector3::left}, {"FaceRight", Vector3::right},
    };
    for (const auto& f : faces) {
        const Mesh* m = MeshLibrary::Find(std::string("Models/Tiles.gltf#") + f.name);
        ASSERT_NE(m, nullptr);
        // A quad: four corners and two triangles of three indices. Fixing the counts first also
        // keeps the indexing below within the arrays.
        ASSERT_EQ(m->vertices.size(), 4u) << f.name;
        ASSERT_EQ(m->triangles.size(), 6u) << f.name;
        for (const Vector3& n : m->normals)
            EXPECT_TRUE(Vector3::Approximately(n, f.normal)) << f.name;
        for (int t = 0; t < m->triangleCount(); ++t) {
            const Vector3 a = m->vertices[m->triangles[t * 3]], b = m->vertices[m->triangles[t * 3 + 1]],
                          c = m->vertices[m->triangles[t * 3 + 2]];
            // The cross product of two edges points to the side the triangle is wound towards, so
            // a positive dot product means it agrees with the normal. For FaceUp, edges along +z
            // and then +x give (0, 0, 1) x (1, 0, 0) = (0, 1, 0), which is up. A triangle with no
            // area gives 0 and fails too.
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), f.normal), 0.0f) << f.name << " triangle " << t;
        }
        // The absolute normal marks the axis the face is flat along. FaceDown's (0, -1, 0) becomes
        // (0, 1, 0), so the expected size is (2, 2, 2) - (0, 2, 0) = (2, 0, 2): two units square
        // with no thickness.
        const Vector3 across(std::fabs(f.normal.x), std::fabs(f.normal.y), std::fabs(f.normal.z));
        EXPECT_TRUE(Vector3::Approximately(m->bounds.size(), Vector3(2, 2, 2) - across * 2.0f)) << f.name;
        ASSERT_EQ(m->colors.size(), 4u);
        ASSERT_EQ(m->uv.size(), 4u);
    }
    // The ramp rises towards +z in engine space (the file stores it mirrored).
    const Mesh* ramp = MeshLibrary::Find("Models/Tiles.gltf#RampSlope");
    // With z equal to y at each vertex the ramp lies on the 45 degree plane through the origin,
    // and its normal must be square to the slope direction (0, 1, 1), hence (0, 1, -1) made unit
    // length. A missing mirror would give z = -y instead.
    for (const Vector3& v : ramp->vertices)
        EXPECT_FLOAT_EQ(v.z, v.y);
    EXPECT_TRUE(Vector3::Approximately(ramp->normals[0], Vector3(0, 1, -1).normalized()));

    const Mesh* water = MeshLibrary::Find("Models/Tiles.gltf#Water");
    ASSERT_EQ(water->blendShapes.size(), 1u);
    EXPECT_EQ(water->blendShapes[0].name, "Ripple");
    // Deltas are matched to vertices by index, so the shape needs exactly one for each vertex of
    // the mesh.
    EXPECT_EQ(water->blendShapes[0].deltaVertices.size(), water->vertices.size());
}

TEST_F(GltfTest, CavemanIsSkinnedStandsOnItsFeetAndFacesForward) {
    const Mesh* body = MeshLibrary::Find("Models/Caveman.gltf#Body");  // loads through the library
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bindposes.size(), 16u);
    ASSERT_EQ(body->boneWeights.size(), body->vertices.size());
    // A vertex is blended from up to four bones, and the shares must add up to one. A smaller sum
    // would pull the skinned vertex towards the origin, a larger one would push it away.
    for (const BoneWeight& w : body->boneWeights)
        EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.0f, 1e-5f);
    // The body is two units high with the origin at its middle, so the soles are at -1 and not at
    // 0.
    EXPECT_NEAR(body->bounds.min().y, -1.0f, 1e-5f);
    EXPECT_NEAR(body->bounds.max().y, 1.0f, 1e-5f);
    // The least z is negative, so negating it gives the reach backwards, and the two reaches can
    // be compared. A body loaded back to front would have the longer one behind it.
    EXPECT_GT(body->bounds.max().z, -body->bounds.min().z);  // the nose sticks out at +z

    for (const char* clip :
         {"idle", "walk", "run", "fall", "land", "push", "cheer", "death_fall", "death_burn", "death_squash", "attack"})
        EXPECT_NE(ClipLibrary::Find(std::string("Models/Caveman.gltf#") + clip), nullptr) << clip;
    EXPECT_FALSE(ClipLibrary::Find("Models/Caveman.gltf#land")->loop);
    EXPECT_TRUE(ClipLibrary::Find("Models/Caveman.gltf#walk")->loop);

    // Libraries cleared under a loaded model: found again, read again.
    MeshLibrary::Clear();
    ClipLibrary::Clear();
    // ClearGltfModels is not called here, so the model still counts as loaded while its meshes and
    // clips are gone. A loader that trusted its own record of loaded files would stop there and
    // these lookups would give null.
    EXPECT_NE(MeshLibrary::Find("Models/Caveman.gltf#Body"), nullptr);
    EXPECT_NE(ClipLibrary::Find("Models/Caveman.gltf#walk"), nullptr);
}

TEST_F(GltfTest, CavemanTemplateCopiesWithItsBonesBound) {
    GameObject* tmpl = Resources::LoadTemplate("Models/Caveman.gltf");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(Resources::TemplateErrors("Models/Caveman.gltf").empty());
    EXPECT_EQ(tmpl->name, "Caveman");

    // Instantiate copies from the template by reference. The test works on the copy and leaves the
    // template alone, since templates are shared by whoever loads the same path.
    GameObject* copy = Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    Transform* root = copy->transform();
    for (const char* path : {"Body", "Hips/Spine/Chest/Head", "Hips/Spine/Chest/UpperArm.L/LowerArm.L/Hand.L",
                             "Hips/UpperLeg.R/LowerLeg.R/Foot.R"})
        EXPECT_NE(root->Find(path), nullptr) << path;
    EXPECT_LT(root->Find("Hips/Spine/Chest/UpperArm.L")->position().x, 0.0f);  // its left, facing +z

    auto* skinned = root->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->mesh, "Models/Caveman.gltf#Body");
    ASSERT_GE(skinned->bones.size(), 15u);
    // The root bone is held as a handle and resolved with Get. Comparing it with the Hips found
    // under the copy shows that the reference was moved from the template's tree to this one.
    EXPECT_EQ(skinned->rootBone.Get(), root->Find("Hips"));
    const Mesh* body = MeshLibrary::Find(skinned->mesh);
    // Bones and bind poses are parallel arrays, and the loop below uses one index for both.
    ASSERT_EQ(body->bindposes.size(), skinned->bones.size());
    for (size_t i = 0; i < skinned->bones.size(); ++i) {
        Transform* bone = skinned->bones[i].Get();
        ASSERT_NE(bone, nullptr);
        // A bone left pointing into the template would make the copy's skin follow the template's
        // pose, and moving the copy would leave its body behind.
        EXPECT_TRUE(bone->IsChildOf(root)) << "bone " << i << " is the template's";
        // At rest each bone's world matrix undoes its bind pose.
        const Matrix4x4 m = bone->localToWorldMatrix() * body->bindposes[i];
        // If a bone rests at height h, its matrix moves points up by h and its bind pose moves
        // them down by h, so the product is the identity and the skin keeps the mesh's own shape.
        // The copy has not been moved from the origin, which matters because the world matrix
        // includes the root's placement.
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(m.m[k], Matrix4x4::identity.m[k], 1e-5f) << bone->gameObject()->name;
    }
    ASSERT_EQ(skinned->materialCount(), 1);
    EXPECT_GT(skinned->sharedMaterial()->color().r, 0.5f);

    auto* animation = copy->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    // The caveman's eleven, two active idles, then the pawn states' twenty-two.
    EXPECT_EQ(animation->clips.size(), 35u);
    // The starting clip is stored by its bare name, unlike the ClipLibrary keys, which carry the
    // file's path before the '#'.
    EXPECT_EQ(animation->clip, "idle");
}

// Every triangle of the bundled art turns out of its surface: the generator and the loader
// agree on the mirror and the winding.
TEST_F(GltfTest, BundledModelsFaceOutwards) {
    for (const char* model : {"Tiles", "Goal", "Spawner", "WayPoint", "Marker", "Caveman"}) {
        const std::string file = std::string("Models/") + model + ".gltf";
        GameObject* tmpl = Resources::LoadTemplate(file);
        ASSERT_NE(tmpl, nullptr) << file;
        EXPECT_TRUE(Resources::TemplateErrors(file).empty()) << file;
        std::vector<std::string> meshes;
        std::vector<MeshFilter*> filters;
        std::vector<SkinnedMeshRenderer*> skins;
        tmpl->GetComponentsInChildren(filters, true);
        tmpl->GetComponentsInChildren(skins, true);
        // Plain parts name their mesh on a MeshFilter and skinned ones on the renderer itself.
        // Gathering both into one list lets a single loop check either kind.
        for (auto* f : filters)
            meshes.push_back(f->mesh);
        for (auto* s : skins)
            meshes.push_back(s->mesh);
        // With no meshes the loops below would pass without having looked at a triangle.
        ASSERT_FALSE(meshes.empty()) << file;
        for (const std::string& name : meshes) {
            const Mesh* m = MeshLibrary::Find(name);
            ASSERT_NE(m, nullptr) << name;
            for (int t = 0; t < m->triangleCount(); ++t) {
                // Points at the three indices of triangle t: for t = 4 they are entries 12, 13 and
                // 14.
                const uint32_t* i = &m->triangles[t * 3];
                const Vector3 face =
                    Vector3::Cross(m->vertices[i[1]] - m->vertices[i[0]], m->vertices[i[2]] - m->vertices[i[0]]);
                // Where the shading is smooth, one vertex normal can lean well away from its
                // triangle, so the three are summed. Neither this sum nor the cross product is
                // made unit length, because just the sign of their dot product is used.
                const Vector3 normal = m->normals[i[0]] + m->normals[i[1]] + m->normals[i[2]];
                EXPECT_GT(Vector3::Dot(face, normal), 0.0f) << name << " triangle " << t;
            }
        }
    }
}

TEST_F(GltfTest, SceneEntriesPlaceTheModelAndOverrideItsMaterial) {
    std::vector<std::string> errors;
    ObjectTreeReader reader("Pawn.scene.json", errors);
    // The override's path is relative to the model's root, so "Body" picks the child with the
    // skinned renderer. The entry names nothing but the materials, which leaves the mesh and the
    // bones to come from the model.
    std::unique_ptr<GameObject> pawn = reader.ReadObject(Json::parse(R"({
        "template": "Models/Caveman.gltf", "position": [4, 0, 2],
        "overrides": [{"path": "Body", "components": [
            {"type": "SkinnedMeshRenderer", "materials": [{"asset": "Materials/Pawns/Bomber"}]}]}]})"),
                                                         "");
    reader.Finish();
    ASSERT_NE(pawn, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* skinned = pawn->transform()->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->sharedMaterial(), Resources::Load<Material>("Materials/Pawns/Bomber"));
    // Replacing the material must not disturb the skin: the sixteen bones are still there, and
    // they belong to this pawn's own tree.
    EXPECT_EQ(skinned->bones.size(), 16u);
    EXPECT_TRUE(skinned->bones[0].Get()->IsChildOf(pawn->transform()));
    EXPECT_FLOAT_EQ(pawn->transform()->localPosition().x, 4.0f);
}

TEST_F(GltfTest, TilesTemplateHasPlainRenderers) {
    GameObject* tiles = Resources::LoadTemplate("Models/Tiles.gltf");
    ASSERT_NE(tiles, nullptr);
    Transform* up = tiles->transform()->Find("FaceUp");
    ASSERT_NE(up, nullptr);
    // The filter holds the library key as text, not a mesh, which is what lets a template exist
    // before its geometry is read.
    EXPECT_EQ(up->GetComponent<MeshFilter>()->mesh, "Models/Tiles.gltf#FaceUp");
    ASSERT_NE(up->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(up->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Ground");
    EXPECT_EQ(tiles->GetComponent<Animation>(), nullptr);
}

// A run that draws nothing builds a model's template from the file's outline: the same tree,
// renderers and materials as a full read, and no mesh or clip read until one is asked for, when
// it comes whole.
void ExpectOutlineBuildsTheFullTemplate(const std::string& file) {
    struct Renderers {
        std::vector<std::string> meshes, materials;
    };
    // Flattens a tree into two lists of strings, in the order the renderers are found, so that two
    // separately built trees can be compared with ==.
    const auto renderers = [](const GameObject& root) {
        std::vector<Renderer*> found;
        root.GetComponentsInChildren(found, true);
        Renderers out;
        for (Renderer* r : found) {
            if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) out.meshes.push_back(skinned->mesh);
            if (auto* filter = r->GetComponent<MeshFilter>()) out.meshes.push_back(filter->mesh);
            for (int i = 0; i < r->materialCount(); ++i) {
                const Material* m = r->MaterialAt(i);
                // An empty slot is written down instead of skipped, so that a material missing
                // from one tree cannot be hidden by the slots after it moving up.
                if (!m) {
                    out.materials.push_back("none");
                    continue;
                }
                const Color c = m->color();
                // Each material becomes one line of name, colour, shader number and queue.
                // std::to_string writes six decimals, so colour differences smaller than that do
                // not show.
                out.materials.push_back(m->name + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                                        std::to_string(c.b) + " " + std::to_string(c.a) + " " +
                                        std::to_string(static_cast<int>(m->shader)) + " " +
                                        std::to_string(m->renderQueue));
            }
        }
        return out;
    };
    ClearGltfModels();
    MeshLibrary::Clear();
    ClipLibrary::Clear();
    std::vector<std::string> errors;
    // Built with geometry on demand switched off, this is the full read that the outline is
    // measured against. Each build returns a tree of its own, so both can be alive at once.
    const std::unique_ptr<GameObject> full = BuildGltfTemplate(file, errors);
    ASSERT_NE(full, nullptr) << file << ": " << (errors.empty() ? "" : errors.front());
    // Materials are the model's own: held by their handles, compared by what they are.
    const std::regex handle(R"(\{"\$handle":[0-9]+,"\$gen":[0-9]+\})");
    // Handle numbers depend on when a material was made, so two builds need not agree on them. A
    // value such as {"$handle":12,"$gen":1} becomes the word material before comparing. The
    // pattern has no spaces because dump() without arguments writes none.
    const std::string fullTree = std::regex_replace(WriteObjectTree(*full).dump(), handle, "material");
    const Renderers fullRenderers = renderers(*full);
    std::vector<size_t> vertices;
    // Just the counts are kept, because the library is emptied a few lines further on and pointers
    // to its meshes should not be held across that.
    for (const std::string& mesh : fullRenderers.meshes) vertices.push_back(MeshLibrary::Find(mesh)->vertices.size());
    const Animation* fullAnimation = full->GetComponent<Animation>();
    // A model without an Animation gives an empty list, which makes the clip loops below do
    // nothing for it.
    const std::vector<std::string> clips = fullAnimation ? fullAnimation->clips : std::vector<std::string>{};

    // All three stores are emptied again. Otherwise the meshes and clips of the full read would
    // still be there, and the checks that nothing was loaded would fail.
    ClearGltfModels();
    MeshLibrary::Clear();
    ClipLibrary::Clear();
    SetGltfGeometryOnDemand(true);
    const std::unique_ptr<GameObject> outlined = BuildGltfTemplate(file, errors);
    // Switched back before the assertion that follows, since a failed ASSERT returns from the
    // function at once and would leave the switch on for later tests.
    SetGltfGeometryOnDemand(false);
    ASSERT_NE(outlined, nullptr) << file;
    // The list is the one the full build wrote to, so an error from either build shows up here.
    EXPECT_TRUE(errors.empty()) << file << ": " << errors.front();
    EXPECT_EQ(std::regex_replace(WriteObjectTree(*outlined).dump(), handle, "material"), fullTree) << file;
    const Renderers outlinedRenderers = renderers(*outlined);
    EXPECT_EQ(outlinedRenderers.meshes, fullRenderers.meshes) << file;
    EXPECT_EQ(outlinedRenderers.materials, fullRenderers.materials) << file;
    const Animation* animation = outlined->GetComponent<Animation>();
    EXPECT_EQ(animation ? animation->clips : std::vector<std::string>{}, clips) << file;
    // Contains reports what is already held. Find would not do here, as it reads the model when
    // the mesh is absent.
    for (const std::string& mesh : outlinedRenderers.meshes) EXPECT_FALSE(MeshLibrary::Contains(mesh)) << mesh;
    // A clip's existence is answered from the outline as well.
    SetGltfGeometryOnDemand(true);
    for (const std::string& clip : clips) EXPECT_TRUE(ClipLibrary::Exists(clip)) << clip;
    // A name the model lacks must be refused, or an Exists that said yes to everything in a known
    // file would pass.
    EXPECT_FALSE(ClipLibrary::Exists(file + "#NoSuchClip"));
    SetGltfGeometryOnDemand(false);
    for (const std::string& clip : clips) EXPECT_FALSE(ClipLibrary::Contains(clip)) << clip;
    // And each mesh's bounds, from its positions' least and greatest values, still unread.
    SetGltfGeometryOnDemand(true);
    std::vector<Bounds> outlineBounds;
    for (const std::string& mesh : outlinedRenderers.meshes) {
        // emplace_back returns a reference to the new element, which FindBounds fills in. One box
        // is added per mesh whatever the result, so outlineBounds keeps the same indices as the
        // list of meshes.
        EXPECT_TRUE(MeshLibrary::FindBounds(mesh, outlineBounds.emplace_back())) << mesh;
        EXPECT_FALSE(MeshLibrary::Contains(mesh)) << mesh;
    }
    SetGltfGeometryOnDemand(false);

    for (size_t i = 0; i < outlinedRenderers.meshes.size(); ++i) {
        // The switch is off by now, so Find reads the geometry in full. It must have as many
        // vertices as the full read gave.
        const Mesh* mesh = MeshLibrary::Find(outlinedRenderers.meshes[i]);
        ASSERT_NE(mesh, nullptr) << outlinedRenderers.meshes[i];
        EXPECT_EQ(mesh->vertices.size(), vertices[i]) << outlinedRenderers.meshes[i];
        // Compared exactly, with no tolerance: the box taken from the accessor's limits must be
        // the same one the read vertices give.
        EXPECT_EQ(mesh->bounds, outlineBounds[i]) << outlinedRenderers.meshes[i];
    }
    for (const std::string& clip : clips) EXPECT_NE(ClipLibrary::Find(clip), nullptr) << clip;
}

TEST_F(GltfTest, BundledTemplatesBuiltBeforeTheirGeometryMatchTheFullRead) {
    int models = 0;
    // Walking the folder instead of a list of names means a newly added model is covered without
    // touching the test.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ZB_DATA_DIR) / "resources/Models")) {
        if (entry.path().extension() != ".gltf") continue;
        ++models;
        // An ASSERT inside the helper ends just the helper. The wrapper turns that into a stop
        // here too, so the loop does not carry on to the next model.
        ASSERT_NO_FATAL_FAILURE(ExpectOutlineBuildsTheFullTemplate("Models/" + entry.path().filename().string()));
    }
    // A floor on the count, so that a folder with no models cannot pass for success.
    EXPECT_GE(models, 6);
}

// Packs three bytes into 24 bits and writes them as four characters of six bits, with '=' for the
// missing bytes of a short last group. The single byte 'A' (65) gives 65 << 16, whose sextets are
// 16 and 16, so the result is "QQ==".
std::string Base64(const std::string& data) {
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        // The cast to uint8_t matters where char is signed: a byte of 0x80, which the float 1.0
        // contains, would otherwise extend its sign over the higher bits and spoil its neighbours.
        uint32_t v = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<uint8_t>(data[i + 1]) << 8;
        if (i + 2 < data.size()) v |= static_cast<uint8_t>(data[i + 2]);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < data.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? k[v & 63] : '=';
    }
    return out;
}

// One triangle: three positions then three 32-bit indices in one buffer.
std::string Triangle(uint32_t lastIndex, int positionCount = 3, const std::string& uri = "") {
    // Each argument spoils one thing. A last index above 2 names a vertex that does not exist,
    // positionCount changes the count the accessor claims but not the bytes, and a uri that is not
    // empty replaces the embedded data.
    std::string bin;
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t idx[3] = {0, 1, lastIndex};
    // Nine floats take 36 bytes and three indices 12. The byte lengths and offsets written into
    // the JSON below rely on these sizes and on this order.
    bin.append(reinterpret_cast<const char*>(p), sizeof(p));
    bin.append(reinterpret_cast<const char*>(idx), sizeof(idx));
    const std::string bufferUri = uri.empty() ? "data:application/octet-stream;base64," + Base64(bin) : uri;
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Tri", "mesh": 0}],
      "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "buffers": [{"byteLength": 48, "uri": ")" +
           bufferUri + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
           std::to_string(positionCount) +
           R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"}]})";
}

// Runs the engine on a data folder of its own in the temporary directory, filled by the tests
// through Write and removed after each one.
class GltfBadFileTest : public zbtest::EngineFixture {
protected:
    GltfBadFileTest() : EngineFixture(Root().string()) {}
    // The process id keeps test programs running side by side out of each other's folder, and
    // repeated calls within one process give the same path.
    static fs::path Root() { return fs::temp_directory_path() / ("zb-gltf-" + std::to_string(::getpid())); }
    void SetUp() override {
        // The folders are made before the base class starts the engine on them. Write relies on
        // them too, since opening a file does not create its directory.
        fs::create_directories(Root() / "resources/Models");
        EngineFixture::SetUp();
        // Tests here reuse names such as Models/Good.gltf, so a model cached from the previous
        // test must not stand in for the file just written.
        ClearGltfModels();
    }
    void TearDown() override {
        // The engine is taken down first, while its data folder still exists.
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the next line of a test loads it.
        std::ofstream(Root() / "resources" / name, std::ios::binary) << text;
    }
};

// What the bundled art never uses: rotations, scales and matrices, unnamed and same-named
// parts, a skin's skeleton, a blended material and one without colour, a second scene.
TEST_F(GltfBadFileTest, TemplatesBuiltBeforeTheirGeometryMatchTheFullRead) {
    std::string bin;
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t idx[3] = {0, 1, 2};
    const float times[2] = {0.0f, 0.5f};
    // Two keys for a translation track: at time 0 the node is at the origin, at 0.5 it is one unit
    // up.
    const float moves[6] = {0, 0, 0, 0, 1, 0};
    bin.append(reinterpret_cast<const char*>(p), sizeof(p));
    bin.append(reinterpret_cast<const char*>(idx), sizeof(idx));
    bin.append(reinterpret_cast<const char*>(times), sizeof(times));
    // The four blocks are 36, 12, 8 and 24 bytes, 80 in total, so they start at 0, 36, 48 and 56.
    // The buffer views below repeat these numbers, and a block added here needs both changed.
    bin.append(reinterpret_cast<const char*>(moves), sizeof(moves));
    // Scene 1 is the chosen one, so the node Elsewhere, listed just in scene 0, lies outside it.
    // The quaternion is a quarter turn about y and the matrix, stored by columns, a quarter turn
    // about x. One primitive names material 7 where there are two, two meshes share a name,
    // another mesh and a node have none, and a bone's name holds a slash, the character that
    // separates steps in a path.
    Write("Models/Odd.gltf", R"({"asset": {"version": "2.0"}, "scene": 1,
      "scenes": [{"nodes": [3]}, {"nodes": [0, 4]}],
      "nodes": [{"name": "Turned", "mesh": 0, "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [2, 1, 0.5],
                 "translation": [1, 2, 3], "children": [1, 2]},
                {"mesh": 1, "matrix": [1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 4, 5, 6, 1]},
                {"name": "Skinned", "mesh": 2, "skin": 0},
                {"name": "Elsewhere", "mesh": 0},
                {"name": "Bone/One"}],
      "skins": [{"joints": [4, 0], "skeleton": 0}],
      "materials": [{"name": "Glass", "alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.4, 0.6, 0.5]}},
                    {}],
      "meshes": [{"name": "Same", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0},
                                                 {"attributes": {"POSITION": 0}, "material": 7}]},
                 {"name": "Same", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 1}]},
                 {"primitives": [{"attributes": {"POSITION": 0}}]}],
      "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}],
                      "samplers": [{"input": 2, "output": 3}]}],
      "buffers": [{"byteLength": 80, "uri": "data:application/octet-stream;base64,)" +
                                 Base64(bin) + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12},
                      {"buffer": 0, "byteOffset": 48, "byteLength": 8}, {"buffer": 0, "byteOffset": 56, "byteLength": 24}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"},
                    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [0.5]},
                    {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}]})");
    ExpectOutlineBuildsTheFullTemplate("Models/Odd.gltf");
}

// Positions without their least and greatest values: the outline cannot say the bounds, so
// the mesh is read for them; a model the outline cannot read answers nothing.
TEST_F(GltfBadFileTest, BoundsTheOutlineCannotSayAreReadFromTheMesh) {
    std::string bare = Triangle(2);
    const std::string corners = R"(, "min": [0, 0, 0], "max": [1, 1, 0])";
    // The text has to match what Triangle writes to the letter, spaces included. If it did not,
    // find would return npos and erase would throw.
    bare.erase(bare.find(corners), corners.size());
    Write("Models/Bare.gltf", bare);
    Write("Models/Good.gltf", Triangle(2));
    // The set-up of this fixture empties the model cache but not the meshes, so that is done here
    // before relying on Contains.
    MeshLibrary::Clear();
    SetGltfGeometryOnDemand(true);
    Bounds good, read;
    EXPECT_TRUE(MeshLibrary::FindBounds("Models/Good.gltf#Tri", good));
    EXPECT_FALSE(MeshLibrary::Contains("Models/Good.gltf#Tri"));
    // The triangle is flat at z = 0, so mirroring leaves its box unchanged and the file's own
    // limits can be expected.
    EXPECT_EQ(good.min(), Vector3(0, 0, 0));
    EXPECT_EQ(good.max(), Vector3(1, 1, 0));
    EXPECT_TRUE(MeshLibrary::FindBounds("Models/Bare.gltf#Tri", read));
    EXPECT_TRUE(MeshLibrary::Contains("Models/Bare.gltf#Tri"));
    // Both files hold the same triangle, so the box from the declared limits and the box from the
    // vertices must agree.
    EXPECT_EQ(read, good);
    {
        LogCapture log;
        Bounds none;
        // The file is fine but has no such mesh: the answer is false, and the error is logged once
        // even though both the outline and the mesh were candidates for an answer.
        EXPECT_FALSE(MeshLibrary::FindBounds("Models/Good.gltf#NoSuchMesh", none));
        EXPECT_EQ(log.Count(LogLevel::Error, "no mesh 'NoSuchMesh'"), 1);
    }
    // The checks above are EXPECTs, which do not return early, so the shared switch is put back
    // even when one of them fails.
    SetGltfGeometryOnDemand(false);
}

TEST_F(GltfBadFileTest, BrokenFilesGiveOneErrorNamingTheFile) {
    // Shows that the undamaged triangle loads, so the failures below come from the damage and not
    // from the text they are made of.
    Write("Models/Good.gltf", Triangle(2));
    std::string good;
    ASSERT_TRUE(LoadGltfModel("Models/Good.gltf", good)) << good;
    const std::string whole = Triangle(2);
    std::ofstream(Root() / "Secret.bin", std::ios::binary)
        << std::string(48, '\0');  // there, but not the model's to read

    // Each row gives a file name, its text and a phrase the error must contain; an empty text
    // means the file is not written. Triangle(5) makes the third index, number 2, name vertex 5 of
    // three. A count of 40 positions needs 40 * 12 = 480 bytes from a view of 36.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"Models/Missing.gltf", "", "cannot read"},
        {"Models/Truncated.gltf", whole.substr(0, whole.size() / 2), "parse error"},
        {"Models/Cycle.gltf",
         R"({"asset": {"version": "2.0"}, "nodes": [{"name": "A", "children": [1]}, {"name": "B", "children": [0]}]})",
         "in a cycle"},
        {"Models/BadIndex.gltf", Triangle(5), "index 2 names vertex 5 of 3"},
        {"Models/ShortBuffer.gltf", Triangle(2, 40), "run past the end"},
        {"Models/NoBuffer.gltf", Triangle(2, 3, "Missing.bin"), "not a usable glTF file"},
        {"Models/Outside.gltf", Triangle(2, 3, "../../Secret.bin"), "outside the model's folder"},
    };
    for (const auto& c : cases) {
        if (!c.text.empty()) Write(c.name, c.text);
        std::string error;
        EXPECT_FALSE(LoadGltfModel(c.name, error)) << c.name;
        // Besides the reason, the error has to name the file by its path under resources, so a log
        // line can be traced to the model.
        EXPECT_NE(error.find(std::string("resources/") + c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The template of a broken model is null, with the same error kept for the scenes that use it.
        // A missing one is quiet, as a missing template is: the scene naming it says so.
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(c.name), nullptr);
        if (c.text.empty()) {
            EXPECT_TRUE(Resources::TemplateErrors(c.name).empty());
        } else {
            // Exactly one entry, asserted because the next line reads the first element. A model
            // that failed must not report the same trouble twice.
            ASSERT_EQ(Resources::TemplateErrors(c.name).size(), 1u) << c.name;
            EXPECT_EQ(Resources::TemplateErrors(c.name)[0], error);
        }
        // Nothing of a broken model may be left in the library under its key, so asking for the
        // mesh gives null and not a half-read one.
        EXPECT_EQ(MeshLibrary::Find(std::string(c.name) + "#Tri"), nullptr);
    }
    EXPECT_EQ(LoadGltfModel("../Models/Good.gltf", good), false);
}

// Uses no engine fixture, since it just runs the generator and compares files. Two runs into
// separate folders show up anything that varies from run to run, such as an unordered container.
TEST(ArtGenerator, WritesTheSameBytesEveryRunAndTheCommittedArtIsCurrent) {
    const fs::path base = fs::temp_directory_path() / ("zb-artgen-" + std::to_string(::getpid()));
    const fs::path a = base / "a", b = base / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    ASSERT_EQ(std::system((std::string(ZB_ARTGEN) + " " + a.string()).c_str()), 0);
    ASSERT_EQ(std::system((std::string(ZB_ARTGEN) + " " + b.string()).c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(a)) {
        const std::string name = entry.path().filename().string();
        const std::string text = ReadAll(entry.path());
        EXPECT_EQ(text, ReadAll(b / name)) << name;
        // The committed copy must match the generator's output, so changing the generator means
        // running it again and committing the result. The failure message gives the command.
        EXPECT_EQ(text, ReadAll(fs::path(ZB_DATA_DIR) / "resources/Models" / name))
            << name
            << " is stale: cmake --build build --target zb-artgen && build/tools/artgen/zb-artgen "
               "data/resources/Models";
        ++files;
    }
    // An exact count, which also catches a generator that exits with 0 but writes nothing. Adding
    // or removing an output means changing this number.
    EXPECT_EQ(files, 59);
    fs::remove_all(base);
}

}  // namespace
