/*
 * Reads a layer mask from a scene value, looking names up in the project that the innermost
 * NamesScope holds. Apply runs Check first and builds the bits from what passed; ToValue writes
 * the mask back as a number, so names are not kept.
 */
#include "engine/scene/LayerSet.h"

#include "engine/scene/ProjectSettings.h"

namespace engine {

namespace {

const ProjectSettings* g_names = nullptr;

// The bit of one list entry, or the reason it has none.
std::string LayerOf(const Value& e, int& layer) {
    if (e.isInt()) {
        if (e.asInt() < 0 || e.asInt() > 31) return "layer " + std::to_string(e.asInt()) + " is not 0..31";
        layer = static_cast<int>(e.asInt());
        return {};
    }
    if (!e.isString()) return Expected(e, "a layer name or number");
    layer = g_names ? g_names->LayerIndex(e.asString()) : -1;
    if (layer < 0) return "unknown layer \"" + e.asString() + "\" (content/project.yaml lists the layers)";
    return {};
}

}  // namespace

// A null project leaves the outer scope's names in force. The destructor puts the former pointer
// back either way, so scopes must end in reverse order.
LayerSet::NamesScope::NamesScope(const ProjectSettings* project) : _previous(g_names) {
    if (project) g_names = project;
}

LayerSet::NamesScope::~NamesScope() {
    g_names = _previous;
}

const ProjectSettings* LayerSet::Names() {
    return g_names;
}

// A bare number is the mask itself, but a number in a list is a layer: 3 means layers 0 and 1,
// while [3] means layer 3, bit value 8.
std::string FieldTraits<LayerSet>::Check(const Value& v, RefResolver&) {
    if (v.isInt()) {
        if (v.asInt() < 0 || v.asInt() > 0xFFFFFFFFll)
            return std::to_string(v.asInt()) + " is not a 32-bit mask";
        return {};
    }
    if (v.isString()) {
        int layer = -1;
        return LayerOf(v, layer);
    }
    if (!v.isList()) return Expected(v, "a mask number or a list of layers");
    if (v.size() > 32) return "a list of more than 32 layers";
    for (const Value& e : v.list()) {
        int layer = -1;
        if (std::string err = LayerOf(e, layer); !err.empty()) return err;
    }
    return {};
}

void FieldTraits<LayerSet>::Apply(LayerSet& m, const Value& v, RefResolver& r) {
    // Makes the LayerOf calls below certain to succeed, so the shifts are by 0..31; a shift by -1
    // would be undefined.
    if (std::string err = Check(v, r); !err.empty()) throw std::invalid_argument(err);
    if (v.isInt()) {
        m.bits = static_cast<uint32_t>(v.asInt());
        return;
    }
    m.bits = 0;
    int layer = -1;
    if (v.isString()) {
        LayerOf(v, layer);
        m.bits = 1u << layer;
        return;
    }
    for (const Value& e : v.list()) {
        LayerOf(e, layer);
        m.bits |= 1u << layer;
    }
}

Value FieldTraits<LayerSet>::ToValue(const LayerSet& m) {
    return Value::Int(m.bits);
}

}  // namespace engine
