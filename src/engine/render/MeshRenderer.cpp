/*
 * Ties the mesh and material names of a scene object to the data in the libraries, and lists the
 * enabled renderers. Names are looked up when the data is asked for and cached, so a changed field
 * takes effect at the next call. Setting a colour gives the renderer a private copy of its
 * material, which is used until the material name changes.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Op("SetMaterial", &MeshRenderer::SetMaterial);
    t.StateProperty("color", &MeshRenderer::ColorProperty, &MeshRenderer::SetColor);
}

std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

// Swap-remove keeps enabling and disabling thousands of renderers cheap.
void MeshRenderer::OnEnable() {
    auto& list = Enabled();
    _slot = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = Enabled();
    // Does nothing for a renderer that is not in the list.
    if (_slot >= list.size() || list[_slot] != this) return;
    list[_slot] = list.back();
    // The moved renderer must learn its new slot. Removing A from [A, B, C] leaves [C, B], so the
    // order is not kept.
    list[_slot]->_slot = _slot;
    list.pop_back();
}

const MeshData* MeshRenderer::meshData() {
    if (mesh.name != _meshFor || (!_mesh && !mesh.empty())) {
        _meshFor = mesh.name;
        _mesh = MeshLibrary::Get().Find(mesh.name);
    }
    return _mesh.get();
}

const Material* MeshRenderer::materialData() {
    MaterialLibrary& lib = MaterialLibrary::Get();
    uint64_t generation = lib.generation();
    if (material.name != _materialFor || generation != _materialGeneration) {
        // A new name drops the private colour; a mere reload keeps it and copies again.
        if (material.name != _materialFor) _own.reset();
        _materialFor = material.name;
        _materialGeneration = generation;
        _material = material.empty() ? nullptr : lib.Find(material.name);
        if (_own) CopyMaterialInOwnColor();  // the library changed under the copy
    }
    return _own ? _own.get() : _material;
}

void MeshRenderer::SetColor(const Color& c) {
    _ownColor = c;
    // Refreshes _material first, so the copy is not taken from an outdated pointer.
    materialData();
    CopyMaterialInOwnColor();
}

void MeshRenderer::CopyMaterialInOwnColor() {
    _own = std::make_unique<Material>(_material ? *_material : Material{});
    _own->color = _ownColor;
    // The strongest channel sets the glow: emission (0.5, 0.2, 0) under colour (1, 0, 0) becomes
    // (0.5, 0, 0).
    const float glow = std::max({_own->emission.r, _own->emission.g, _own->emission.b});
    if (glow > 0.0f) _own->emission = Color{_ownColor.r * glow, _ownColor.g * glow, _ownColor.b * glow, 1};
}

Color MeshRenderer::color() {
    const Material* m = materialData();
    return m ? m->color : Color{1, 1, 1, 1};
}

ZV_COMPONENT(MeshRenderer, Component)

}  // namespace engine
