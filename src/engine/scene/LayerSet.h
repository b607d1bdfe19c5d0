#pragma once
// A set of layers for a query's mask, written in a scene as the mask's number (bits) or as a
// list of layer names and numbers: `sightLayerMask: [Default, Player]`. Names are those of
// content/project.yaml; a name it does not list is an error at the value.
#include <cstdint>
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

struct ProjectSettings;

struct LayerSet {
    uint32_t bits = 0;
    constexpr LayerSet() = default;
    constexpr LayerSet(uint32_t b) : bits(b) {}  // NOLINT(google-explicit-constructor): a mask is its bits
    constexpr operator uint32_t() const { return bits; }  // NOLINT(google-explicit-constructor)
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }

    // The project whose layer names scene values may use, while a scene loads (one at a time,
    // main thread). Without one, only numbers are understood.
    class NamesScope {
    public:
        explicit NamesScope(const ProjectSettings* project);
        ~NamesScope();
        NamesScope(const NamesScope&) = delete;
        NamesScope& operator=(const NamesScope&) = delete;

    private:
        const ProjectSettings* _previous;
    };
    static const ProjectSettings* Names();
};

template <>
struct FieldTraits<LayerSet> {
    static const char* Name() { return "layer mask"; }
    static std::string Check(const Value& v, RefResolver& r);
    static void Apply(LayerSet& m, const Value& v, RefResolver& r);
    static Value ToValue(const LayerSet& m);
};

}  // namespace engine
