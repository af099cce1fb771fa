#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gltf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace mesh_test {

using engine::BlendShape;
using engine::BoneWeight;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshLibrary;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Two triangles meeting at a right angle along the x axis: a big one in the floor (y = 0,
// area 2) and a small one in the wall (z = 0, area 0.5).
void Fold(Mesh& m) {
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 4}, {0, 1, 0}};
    m.triangles = {0, 2, 1, 0, 1, 3};
}

TEST(MeshTest, NormalsAreAreaWeighted) {
    Mesh m;
    Fold(m);
    const uint64_t before = m.version();
    m.RecalculateNormals();
    EXPECT_GT(m.version(), before);
    ExpectNear(m.normals[2], Vector3::up);  // only in the floor
    const Vector3 wall = m.normals[3];
    ExpectNear(wall, Vector3(0, 0, 1));  // only in the wall
    // Shared corners lean towards the bigger floor: (0, 4, 1) normalised.
    ExpectNear(m.normals[0], Vector3(0, 4, 1).normalized());
    ExpectNear(m.normals[1], Vector3(0, 4, 1).normalized());
}

TEST(MeshTest, BoundsHoldEveryVertex) {
    Mesh m;
    Fold(m);
    m.vertices.push_back({-3, 0.5f, 2});
    m.RecalculateBounds();
    ExpectNear(m.bounds.min(), Vector3(-3, 0, 0));
    ExpectNear(m.bounds.max(), Vector3(1, 1, 4));
    Mesh empty;
    empty.RecalculateBounds();
    ExpectNear(empty.bounds.size(), Vector3::zero);
}

TEST(MeshTest, CheckNamesWhatIsWrong) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
        const char* expected;  // empty: sound
    };
    const Case cases[] = {
        {"sound", [](Mesh&) {}, ""},
        {"index out of range", [](Mesh& m) { m.triangles[4] = 40; }, "triangle 1 names vertex 40 of 4"},
        {"loose index", [](Mesh& m) { m.triangles.push_back(0); }, "7 indices, not a multiple of 3"},
        {"normals", [](Mesh& m) { m.normals.resize(3); }, "normals: 3 for 4 vertices"},
        {"uv", [](Mesh& m) { m.uv.resize(5); }, "uv: 5 for 4 vertices"},
        {"colors", [](Mesh& m) { m.colors.resize(1); }, "colors: 1 for 4 vertices"},
        {"bone weights", [](Mesh& m) { m.boneWeights.resize(2); }, "boneWeights: 2 for 4 vertices"},
        {"bone index", [](Mesh& m) {
             m.boneWeights.resize(4);
             m.bindposes.resize(2);
             m.boneWeights[2].index = {3, 0, 0, 0};
             m.boneWeights[2].weight = {1, 0, 0, 0};
         }, "vertex 2 names bone 3 of 2"},
        {"sub-mesh", [](Mesh& m) { m.subMeshes = {{0, 3}, {3, 6}}; }, "sub-mesh 1 ends at index 9 of 6"},
    };
    for (const Case& c : cases) {
        Mesh m;
        Fold(m);
        m.RecalculateNormals();
        c.spoil(m);
        const std::string problem = m.Check();
        if (std::string(c.expected).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(MeshTest, CombineTransformsVerticesAndNormalsAndKeepsSubMeshes) {
    Mesh a;
    Fold(a);
    a.RecalculateNormals();
    a.subMeshes = {{0, 3}, {3, 3}};
    Mesh b;
    Fold(b);
    b.RecalculateNormals();
    // Squashed in y and moved: normals must go through the inverse transpose.
    const Matrix4x4 squash = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity, {1, 0.5f, 1});
    const Mesh::CombineInstance parts[] = {{&a, Matrix4x4::identity}, {&b, squash}};

    auto merged = Mesh::Combine(parts, true);
    EXPECT_EQ(merged->vertices.size(), 8u);
    EXPECT_EQ(merged->triangleCount(), 4);
    EXPECT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->Check(), "");
    ExpectNear(merged->vertices[7], Vector3(10, 0.5f, 0));
    EXPECT_EQ(merged->triangles[3 * 2], 4u);  // b's indices moved past a's vertices
    // A slope (0, 4, 1) squashed by 0.5 in y steepens its normal to (0, 8, 1).
    ExpectNear(merged->normals[4], Vector3(0, 8, 1).normalized());
    ExpectNear(merged->bounds.max(), Vector3(11, 1, 4));

    auto separate = Mesh::Combine(parts, false);
    ASSERT_EQ(separate->subMeshCount(), 3);
    EXPECT_EQ(separate->GetSubMesh(1).indexStart, 3u);
    EXPECT_EQ(separate->GetSubMesh(2).indexStart, 6u);
    EXPECT_EQ(separate->GetSubMesh(2).indexCount, 6u);

    // A mirror turns the winding back so the faces still face out.
    const Mesh::CombineInstance mirrored[] = {{&b, Matrix4x4::Scale({-1, 1, 1})}};
    auto flipped = Mesh::Combine(mirrored);
    flipped->RecalculateNormals();
    ExpectNear(flipped->normals[2], Vector3::up);
}

class SkinTest : public EngineFixture {};

// One vertex moved by two bones: a lift, and a quarter turn about a bone bound away from the
// origin; then the same with a blend shape at half weight.
TEST_F(SkinTest, SkinnedVertexMatchesAHandComputedPose) {
    ASSERT_TRUE(Vector3::Approximately(Quaternion::Euler(0, 90, 0) * Vector3::right, Vector3(0, 0, -1)));
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices = {{1, 0, 0}};
    BoneWeight w;
    w.index = {0, 1, 0, 0};
    w.weight = {0.25f, 0.75f, 0, 0};
    mesh->boneWeights = {w};
    mesh->bindposes = {Matrix4x4::identity, Matrix4x4::Translate({-5, 0, 0})};
    mesh->blendShapes = {BlendShape{"Bulge", {{2, 0, 0}}, {}}};

    engine::GameObject* lift = engine::GameObject::Create("Lift");
    lift->transform()->SetPosition({0, 2, 0});
    engine::GameObject* turn = engine::GameObject::Create("Turn");
    turn->transform()->SetPosition({5, 0, 0});
    turn->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    engine::GameObject* body = engine::GameObject::Create("Body");
    auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh.get());
    skin->bones = {lift->transform(), turn->transform()};

    std::vector<Matrix4x4> bones;
    skin->ComputeBoneMatrices(bones);
    ASSERT_EQ(bones.size(), 2u);
    // Lift: (1, 2, 0). Turn: (1, 0, 0) is (-4, 0, 0) from the bone, turned to (0, 0, 4), so (5, 0, 4).
    ExpectNear(mesh->SkinnedVertex(0, bones, {}), Vector3(0.25f * 1 + 0.75f * 5, 0.25f * 2, 0.75f * 4));
    // At weight 50 the vertex starts at (2, 0, 0): lift (2, 2, 0), turn (5, 0, 3).
    const float half[] = {50.0f};
    ExpectNear(mesh->SkinnedVertex(0, bones, half), Vector3(0.25f * 2 + 0.75f * 5, 0.25f * 2, 0.75f * 3));

    skin->SetBlendShapeWeight(0, 50.0f);
    Mesh baked;
    skin->BakeMesh(baked);
    ExpectNear(baked.vertices[0], Vector3(4.25f, 0.5f, 2.25f));

    // Without weights the vertex follows the root.
    mesh->boneWeights.clear();
    ExpectNear(mesh->SkinnedVertex(0, bones, half, Matrix4x4::Translate({0, 0, 1})), Vector3(2, 0, 1));
}

// The blend shape copy is made only when a weight is set, and again only when weights move.
TEST_F(SkinTest, BlendShapesAreAppliedIntoACopyOnlyWhenWeighted) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    mesh.blendShapes = {BlendShape{"Up", {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}}, {}}};
    auto* skin = engine::GameObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(&mesh);
    EXPECT_EQ(skin->drawnMesh(), &mesh);
    skin->SetBlendShapeWeight(0, 50.0f);
    const Mesh* blended = skin->drawnMesh();
    ASSERT_NE(blended, &mesh);
    ExpectNear(blended->vertices[2], Vector3(0, 6, 0));
    const uint64_t version = blended->version();
    EXPECT_EQ(skin->drawnMesh()->version(), version);
    skin->SetBlendShapeWeight(0, 100.0f);
    EXPECT_GT(skin->drawnMesh()->version(), version);
    ExpectNear(skin->drawnMesh()->vertices[2], Vector3(0, 11, 0));
    skin->SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(skin->drawnMesh(), &mesh);
}

TEST_F(SkinTest, BodiesBlendingOneMeshAlikeShareTheCopyUntilTheirWeightsPart) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    mesh.blendShapes = {BlendShape{"Up", {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}}, {}}};
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::SkinnedMeshRenderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::SkinnedMeshRenderer>();
    a->SetSharedMesh(&mesh);
    b->SetSharedMesh(&mesh);
    a->SetBlendShapeWeight(0, 100.0f);
    b->SetBlendShapeWeight(0, 100.0f);
    const Mesh* shared = a->drawnMesh();
    EXPECT_EQ(b->drawnMesh(), shared);
    b->SetBlendShapeWeight(0, 50.0f);
    ASSERT_NE(b->drawnMesh(), shared);
    ExpectNear(b->drawnMesh()->vertices[2], Vector3(0, 6, 0));
    ExpectNear(a->drawnMesh()->vertices[2], Vector3(0, 11, 0));  // the other body keeps its shape
}

// The model hook: asked once per file, on the first miss; unknown meshes are named once.
int loaderCalls = 0;
bool FakeLoader(std::string_view file, std::string& error) {
    ++loaderCalls;
    if (file == "Models/Broken.gltf") {
        error = "Models/Broken.gltf: bad header";
        return false;
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices = {{0, 0, 0}};
    MeshLibrary::Add(std::string(file) + "#Cube", std::move(mesh));
    return true;
}

class MeshLibraryTest : public EngineFixture {
protected:
    // The game's own loader goes back: the tests after this one read models through it.
    void TearDown() override {
        MeshLibrary::SetModelLoader(&engine::LoadGltfModel);
        MeshLibrary::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(MeshLibraryTest, LoadsAFileOnceAndNamesMissingMeshesOnce) {
    MeshLibrary::Clear();
    MeshLibrary::SetModelLoader(&FakeLoader);
    loaderCalls = 0;
    engine::LogCapture log;
    Mesh* cube = MeshLibrary::Find("Models/Test.gltf#Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->name, "Cube");
    EXPECT_EQ(MeshLibrary::Find("Models/Test.gltf#Cube"), cube);
    EXPECT_EQ(MeshLibrary::Find("Models/Test.gltf#Sphere"), nullptr);
    EXPECT_EQ(MeshLibrary::Find("Models/Test.gltf#Sphere"), nullptr);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Models/Test.gltf: no mesh 'Sphere'"), 1);

    EXPECT_EQ(MeshLibrary::Find("Models/Broken.gltf#Cube"), nullptr);
    EXPECT_EQ(MeshLibrary::Find("Models/Broken.gltf#Cube"), nullptr);
    EXPECT_EQ(loaderCalls, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Models/Broken.gltf: bad header"), 1);

    // A filter looks its mesh up again after the library is cleared.
    auto* filter = engine::GameObject::Create("Crate")->AddComponent<engine::MeshFilter>();
    filter->mesh = "Models/Test.gltf#Cube";
    EXPECT_EQ(filter->sharedMesh(), cube);
    MeshLibrary::Clear();
    Mesh* again = filter->sharedMesh();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(loaderCalls, 3);
    // Code-set meshes win over the name.
    Mesh own;
    filter->SetSharedMesh(&own);
    EXPECT_EQ(filter->sharedMesh(), &own);
}

}  // namespace
}  // namespace zbtest
