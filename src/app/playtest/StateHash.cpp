/*
 * Folds the persistent scene and then the active one into a single 64-bit number. Each object adds
 * its own state, its components and then its children to one running hash, so the order of objects
 * counts as well as their values.
 */
#include "app/playtest/StateHash.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace playtest {
namespace {

class Fnv {
public:
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) _h = (_h ^ p[i]) * 1099511628211ull;
    }
    void Add(const std::string& s) {
        // The closing zero byte marks where a string ends; without it "ab", "c" would hash like
        // "a", "bc".
        Add(s.data(), s.size());
        Add("\0", 1);
    }
    void Add(long long v) { Add(&v, sizeof v); }
    // Rounding to four decimals absorbs tiny differences: 1.00001 and 1.00004 both become 10000.
    void Add(float v) { Add(static_cast<long long>(std::llround(static_cast<double>(v) * 1e4))); }
    uint64_t value() const { return _h; }

private:
    uint64_t _h = 1469598103934665603ull;
};

void AddObject(Fnv& h, engine::SceneObject& o) {
    h.Add(o.name());
    h.Add(static_cast<long long>(o.activeSelf()));
    h.Add(o.tag());
    h.Add(static_cast<long long>(o.layer()));
    const engine::Vec3 p = o.transform().position();
    const engine::Quat q = o.transform().rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Add(v);
    for (const auto& c : o.components()) {
        h.Add(c->type().name);
        h.Add(static_cast<long long>(c->enabled()));
        for (const engine::FieldInfo* f : c->type().AllFields()) {
            h.Add(f->name);
            h.Add(f->get(*c).ToString());
        }
    }
    for (engine::Transform* child : o.transform().children()) AddObject(h, child->gameObject());
}

}  // namespace

uint64_t StateHash(engine::Engine& engine) {
    Fnv h;
    for (engine::Scene* s : {&engine.persistentScene(), &engine.activeScene()}) {
        h.Add(s->name());
        for (engine::SceneObject* root : s->roots()) AddObject(h, *root);
    }
    return h.value();
}

std::string HexHash(uint64_t hash) {
    // Room for 16 digits and the terminator; 255 gives 00000000000000ff.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace playtest
