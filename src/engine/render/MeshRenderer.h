#pragma once
// Draws a mesh with a material at its object's pose. Renderers with the same mesh and material
// are drawn together in one instanced call, so a house of boxes costs a few dozen draws.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialName.h"
#include "engine/render/MeshName.h"

namespace engine {

struct MeshData;

class MeshRenderer final : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    MeshName mesh = MeshName("box");
    MaterialName material;  // empty: plain white
    bool castShadows = true;

    // What the names stand for now (looked up again only when a name changes).
    const MeshData* meshData();
    const Material* materialData();
    void SetMaterial(const MaterialName& name) { material = name; }

    // This renderer's own colour: from then on it draws with its own copy of its material in
    // that colour (a glowing material glows in it too), apart from the renderers that share the
    // material. Naming another material ends it.
    void SetColor(const Color& c);
    Color color();  // its own, or its material's

    static const std::vector<MeshRenderer*>& allRenderers() { return Enabled(); }

    // Kept by the scene renderer: this renderer's bounds in the world and the rooms they
    // overlap, for which pose, mesh and room layout. Most of a house stands still, so a frame
    // passes over what it cannot see at the cost of a few compares.
    struct Placement {
        Vec3 centre{0}, extent{0};
        float radius = 0;
        uint64_t rooms = 0, pose = 0, layout = 0;
        const MeshData* mesh = nullptr;
    };
    Placement& placement() { return _placement; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color ColorProperty() const { return const_cast<MeshRenderer*>(this)->color(); }
    void CopyMaterialInOwnColor();
    static std::vector<MeshRenderer*>& Enabled();
    size_t _slot = 0;  // index in the enabled list
    std::shared_ptr<const MeshData> _mesh;
    std::string _meshFor;
    const Material* _material = nullptr;
    std::string _materialFor;
    uint64_t _materialGeneration = 0;
    std::unique_ptr<Material> _own;  // the copy a colour of its own is drawn with
    Color _ownColor{1, 1, 1, 1};
    Placement _placement;
};

}  // namespace engine
