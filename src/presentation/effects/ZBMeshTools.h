#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

enum class TypeMeshOptimize : int32_t { staticBatching = 0, combineMesh = 1 };

// Draws the static meshes under its object as one: marked for static batching, or combined
// into one mesh on its own filter with the sources hidden.
class ZBOptimizeGraphicMesh : public engine::Script {
    ZB_TYPE(ZBOptimizeGraphicMesh, engine::Script)
public:
    std::vector<engine::Ref<engine::MeshFilter>> objectsAffected;
    engine::Ref<engine::GameObject> parentMehsCombine;  // kept for the data; read by nothing
    TypeMeshOptimize optimizeType = TypeMeshOptimize::staticBatching;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void CombineMeshes(engine::GameObject& obj);

protected:
    void Start() override { Init(); }
};

// Keeps a mesh made in the editor as plain data, and rebuilds it when loaded.
class ZBGeneratedMeshSerialization : public engine::Script {
    ZB_TYPE(ZBGeneratedMeshSerialization, engine::Script)
public:
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector3> verticies;
    std::vector<int32_t> triangles;
    bool serialized = false;

    void Fields(engine::FieldVisitor& v) override;

    void Rebuild();
    void Serialize();

protected:
    void Awake() override;
    void Start() override;
};

// Measures its mesh's height into the material's "_HighObject" (an editor tool).
class ZBMeshCalculatorHeight : public engine::Script {
    ZB_TYPE(ZBMeshCalculatorHeight, engine::Script)
public:
    const engine::Mesh* meshObject = nullptr;
    float objectHeight = 0.0f;
    engine::Ref<engine::Material> objectMaterial;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, objectMaterial); }

    void GetMeshAndMaterial();
    void CalculateHeight();
};
