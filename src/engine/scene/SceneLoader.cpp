/*
 * Turns a scene's YAML into a live Scene in two passes. Prepare parses the file and its includes,
 * expands prefab uses into a tree of ObjDesc, and checks fields and references against that tree
 * without creating an object; Check stops there. Load then builds objects and components from the
 * tree and applies the fields last, when a reference can find its target. The descriptions borrow
 * Values from Prepared's storage, so Prepared must outlive their use.
 */
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <set>

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/LayerSet.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// `at` is the whole {TypeName: fields} entry, where the error for a missing required field is
// placed, since that field has no place of its own.
struct CompDesc {
    const TypeInfo* type = nullptr;
    const Value* fields = nullptr;  // a map, or null for no fields
    const Value* at = nullptr;
};

struct ObjDesc {
    std::string name;
    const Value* at = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<CompDesc> components;
    std::vector<ObjDesc> children;
};

// Tells whether an error text already opens with the file name of this value's mark. CheckFields
// asks, so that an error which carries its own place is not given a second one.
bool StartsWithPlace(const std::string& err, const Value& v) {
    const Mark& m = v.mark();
    return m.file && err.rfind(*m.file + ":", 0) == 0;
}

// Finds objects by path in the described tree while checking references.
class DescResolver final : public RefResolver {
public:
    explicit DescResolver(const std::vector<ObjDesc>& roots) : _roots(roots) {}

    // The object at `path`; null when there is none, and `twin` names the first part of the path
    // that two siblings share (a reference through it could mean either).
    const ObjDesc* FindDesc(const std::string& path, std::string* twin = nullptr) const {
        // Walks one level per path part. For "hall/door", start 0 and slash 4 give "hall" among
        // the roots, then start 5 gives "door" among its children. An empty part, as in "hall/",
        // finds nothing, since Describe refuses empty names.
        const std::vector<ObjDesc>* level = &_roots;
        const ObjDesc* found = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            found = nullptr;
            // The scan goes on after a match, because a second sibling of the same name makes the
            // path ambiguous; stopping early would silently pick the first.
            for (const ObjDesc& d : *level) {
                if (d.name != part) continue;
                if (found) {
                    if (twin) *twin = path.substr(0, slash == std::string::npos ? std::string::npos : slash);
                    return nullptr;
                }
                found = &d;
            }
            if (!found) return nullptr;
            if (slash == std::string::npos) return found;
            level = &found->children;
            start = slash + 1;
        }
        return found;
    }

    // Returns an empty text for a good reference. FindDesc gives null both for a missing object
    // and for twins, so twins are tested first to get the right message. A component of a derived
    // type satisfies a reference to its base.
    std::string CheckRef(const std::string& relative, const TypeInfo* type) override {
        const std::string path = Absolute(relative);
        std::string twin;
        const ObjDesc* d = FindDesc(path, &twin);
        if (!twin.empty())
            return "two objects are at \"" + twin + "\": a reference cannot tell which is meant";
        if (!d) {
            if (path != relative)
                return "no object \"" + path + "\" (\"" + relative + "\" from its owner) in the scene";
            return "no object \"" + path + "\" in the scene";
        }
        if (!type) return "";
        for (const CompDesc& c : d->components)
            if (c.type->IsA(*type)) return "";
        return "object \"" + path + "\" has no " + type->name + " component";
    }
    SceneObject* ResolveObject(const std::string&) override { return nullptr; }
    const TypeInfo* FindType(const std::string& name) override { return TypeRegistry::Get().Find(name); }

private:
    const std::vector<ObjDesc>& _roots;
};

// Resolves references against the built scene. CheckRef accepts them unseen because DescResolver
// has tested them in Prepare, before Load creates the first object.
class SceneResolver final : public RefResolver {
public:
    explicit SceneResolver(Scene& scene) : _scene(scene) {}
    std::string CheckRef(const std::string&, const TypeInfo*) override { return ""; }
    SceneObject* ResolveObject(const std::string& path) override { return _scene.Find(Absolute(path)); }
    const TypeInfo* FindType(const std::string& name) override { return TypeRegistry::Get().Find(name); }

private:
    Scene& _scene;
};

}  // namespace

struct SceneLoader::Prepared {
    // A deque, because growing at the end leaves earlier elements where they are: `prefabs`,
    // ObjDesc and CompDesc hold pointers into it while Describe keeps adding. A vector would move
    // them.
    std::deque<Value> storage;  // parsed files and merged prefab uses; ObjDescs point in here
    std::map<std::string, const Value*> prefabs;
    std::set<std::string> files;
    std::vector<ObjDesc> roots;
    const ProjectSettings* project = nullptr;
    size_t includeDepth = 0;
    size_t objectCount = 0;
    // The prefabs whose uses enclose the object being described: one used inside itself would
    // expand for ever.
    std::vector<std::string> prefabChain;

    void ParseFile(const std::string& file, bool isInclude, const Value* includedAt);
    Value Resolve(const Value& raw, std::vector<std::string>& stack);
    void Describe(const Value& raw, ObjDesc& out);
    void CheckFields(const std::vector<ObjDesc>& list, RefResolver& r, const std::string& parent);
};

// Stores one file and gathers its prefabs, following includes depth first. Objects are described
// later, by Prepare, once the prefabs are known, so the order of keys in the file does not matter.
void SceneLoader::Prepared::ParseFile(const std::string& file, bool isInclude, const Value* includedAt) {
    std::string canonical = fs::weakly_canonical(fs::path(file)).string();
    if (files.count(canonical)) return;  // each library once, even when included twice
    // Entered before parsing, so that a cycle ends: when a includes b and b includes a, the second
    // visit to a returns at once.
    files.insert(canonical);
    if (!fs::exists(file)) {
        if (includedAt) throw DataError(*includedAt, "included file \"" + file + "\" not found");
        Mark m;
        m.file = std::make_shared<const std::string>(file);
        throw DataError(m, "scene file not found");
    }
    if (includedAt && !fs::is_regular_file(file))
        throw DataError(*includedAt, "included \"" + file + "\" is not a regular file");
    if (includedAt && includeDepth >= limits::INCLUDE_DEPTH)
        throw DataError(*includedAt,
                        "includes nested more than " + std::to_string(limits::INCLUDE_DEPTH) + " deep");
    // Stored before the includes are followed, which makes the scene file the first element;
    // Prepare relies on that.
    const Value& root = storage.emplace_back(ParseYamlFile(file));
    if (root.isNull()) return;
    if (!root.isMap()) throw DataError(root, "a scene file is a map with include, prefabs and objects");
    fs::path dir = fs::path(file).parent_path();
    for (const auto& [key, v] : root.entries()) {
        if (key == "include") {
            if (!v.isList()) throw DataError(v, "include must be a list of files");
            for (const Value& inc : v.list()) {
                if (!inc.isString()) throw DataError(inc, "an include is a file path");
                ++includeDepth;
                // A relative path counts from the folder of the file that includes it.
                ParseFile((dir / inc.asString()).string(), true, &inc);
                --includeDepth;
            }
        } else if (key == "prefabs") {
            if (!v.isMap()) throw DataError(v, "prefabs must map names to templates");
            for (const auto& [name, tpl] : v.entries()) {
                if (!tpl.isMap()) throw DataError(tpl, "prefab \"" + name + "\" must be a map");
                if (prefabs.count(name)) throw DataError(tpl, "prefab \"" + name + "\" is defined twice");
                prefabs[name] = &tpl;
            }
        } else if (key == "objects") {
            if (isInclude) throw DataError(v, "an included file holds prefabs only");
            if (!v.isList()) throw DataError(v, "objects must be a list");
        } else {
            throw DataError(v, "unknown key \"" + key + "\" (expected include, prefabs or objects)");
        }
    }
}

namespace {

// The type name of a component written as {TypeName: fields}, or null for another shape. The
// pointer borrows from `entry`.
const std::string* SingleKey(const Value& entry) {
    if (!entry.isMap() || entry.size() != 1) return nullptr;
    return &entry.entries()[0].first;
}

// A field in `over` replaces the base's value whole: {a: 1, b: [1, 2]} with {b: [3]} gives {a: 1,
// b: [3]}. When either side is not a map, `over` is taken as it is, so an override without fields
// drops the base's fields.
Value MergeMap(const Value& base, const Value& over) {
    if (!base.isMap() || !over.isMap()) return over;
    Value out = base;
    for (const auto& [k, v] : over.entries()) out.Set(k, v);
    out.SetMark(over.mark());
    return out;
}

Value MergeObject(const Value& base, const Value& over);

// Matches components by type name and merges an override into the first base component of that
// type not yet overridden. With two Lights in the base, two Light overrides go to the first and
// the second in turn. An entry of the wrong shape is appended and left for Describe to report.
Value MergeComponents(const Value& base, const Value& over) {
    if (!base.isList() || !over.isList()) return over;
    Value out = base;
    out.SetMark(over.mark());
    std::vector<bool> used(out.size(), false);
    for (const Value& e : over.list()) {
        const std::string* type = SingleKey(e);
        bool merged = false;
        if (type) {
            for (size_t i = 0; i < out.size(); ++i) {
                const std::string* bt = SingleKey(out[i]);
                if (bt && *bt == *type && !used[i]) {
                    Value m = Value::Map(e.mark());
                    m.Set(*type, MergeMap(out[i].entries()[0].second, e.entries()[0].second));
                    out.list()[i] = std::move(m);
                    used[i] = true;
                    merged = true;
                    break;
                }
            }
        }
        if (!merged) out.Push(e);
    }
    return out;
}

// Children are matched by name, so a use can change one child of a template and inherit the
// others. A child of `over` with its own `prefab` key is appended even when its name matches.
Value MergeChildren(const Value& base, const Value& over) {
    if (!base.isList() || !over.isList()) return over;
    Value out = base;
    out.SetMark(over.mark());
    for (const Value& c : over.list()) {
        const Value* name = c.Get("name");
        bool merged = false;
        if (name && name->isString() && !c.Has("prefab")) {
            for (Value& b : out.list()) {
                const Value* bn = b.Get("name");
                if (bn && bn->isString() && bn->asString() == name->asString()) {
                    b = MergeObject(b, c);
                    merged = true;
                    break;
                }
            }
        }
        if (!merged) out.Push(c);
    }
    return out;
}

Value MergeObject(const Value& base, const Value& over) {
    Value out = base;
    out.SetMark(over.mark());
    for (const auto& [k, v] : over.entries()) {
        // The use's own `prefab` has been followed by now. One left in the base stays, so an
        // inherited child that is itself a prefab use is still expanded when Describe reaches it.
        if (k == "prefab") continue;
        const Value* b = base.Get(k);
        if (k == "components" && b)
            out.Set(k, MergeComponents(*b, v));
        else if (k == "children" && b)
            out.Set(k, MergeChildren(*b, v));
        else
            out.Set(k, v);
    }
    return out;
}

}  // namespace

// Expands a prefab use: the template is resolved first, as it may build on another prefab, then
// `raw` is laid over it. With lamp built on base, a use of lamp gives base, overridden by lamp,
// overridden by the use. `stack` holds the prefabs being expanded, so meeting a name again means a
// cycle.
Value SceneLoader::Prepared::Resolve(const Value& raw, std::vector<std::string>& stack) {
    const Value* p = raw.Get("prefab");
    if (!p) return raw;
    if (!p->isString()) throw DataError(*p, "prefab must be a prefab name");
    const std::string& name = p->asString();
    auto it = prefabs.find(name);
    if (it == prefabs.end()) throw DataError(*p, "unknown prefab \"" + name + "\"");
    for (const std::string& s : stack)
        if (s == name) throw DataError(*p, "prefab \"" + name + "\" contains itself");
    stack.push_back(name);
    Value base = Resolve(*it->second, stack);
    stack.pop_back();
    // Set before the merge, so a name in `raw` still wins; a use of prefab "lamp" is called "lamp"
    // when neither it nor the resolved template has a name.
    if (!base.Has("name")) base.Set("name", Value::String(name, p->mark()));
    return MergeObject(base, raw);
}

// Fills `out` from one object and, recursively, its children. Shapes, names and ranges are checked
// here; the values of component fields wait for CheckFields, since a reference may name an object
// described later.
void SceneLoader::Prepared::Describe(const Value& raw, ObjDesc& out) {
    if (!raw.isMap()) throw DataError(raw, "an object must be a map");
    // Counted while the tree grows, because prefabs multiply: one object with 10 children, each a
    // prefab of 10 children, is already 1 + 10 + 100 = 111.
    if (++objectCount > limits::SCENE_OBJECTS)
        throw DataError(
            raw, "the scene expands to more than " + std::to_string(limits::SCENE_OBJECTS) + " objects");
    const Value* prefab = raw.Get("prefab");
    const bool usesPrefab = prefab && prefab->isString();
    if (usesPrefab && prefabChain.size() >= limits::PREFAB_DEPTH)
        throw DataError(*prefab,
                        "prefabs nested more than " + std::to_string(limits::PREFAB_DEPTH) + " deep");
    // Resolve pushes and pops the prefabs of this use on the chain; a failure ends the load.
    const Value& v = storage.emplace_back(Resolve(raw, prefabChain));
    // Pushed again while the children are described, so a `room` template whose child uses `room`
    // meets its own name in Resolve and fails. A child added at the use itself counts as inside
    // too.
    if (usesPrefab) prefabChain.push_back(prefab->asString());
    out.at = &v;
    const Value* name = v.Get("name");
    if (!name || !name->isString() || name->asString().empty()) throw DataError(v, "an object needs a name");
    out.name = name->asString();
    // FindDesc splits paths at '/', so a reference could not reach such a name.
    if (out.name.find('/') != std::string::npos) throw DataError(*name, "an object name cannot hold '/'");
    for (const auto& [key, f] : v.entries()) {
        if (key == "name" || key == "prefab") continue;
        if (key == "position" || key == "scale") {
            std::string err = detail::CheckNumbers<3>(f);
            if (!err.empty()) throw DataError(f, key + ": " + err);
            // Local positions add up along the hierarchy, but a house is a few hundred metres:
            // any one far beyond is a typo, and physics and drawing lose all precision out there.
            for (const Value& e : f.list())
                if (std::fabs(e.asNumber()) > limits::WORLD_EXTENT)
                    throw DataError(e, key + ": " + e.ToString() + " lies outside the world (" +
                                           std::to_string(static_cast<long>(limits::WORLD_EXTENT)) +
                                           " m each way)");
            (key == "position" ? out.position : out.scale) =
                Vec3(f[0].asNumber(), f[1].asNumber(), f[2].asNumber());
        } else if (key == "rotation") {
            // Four numbers are a quaternion in x, y, z, w order, three are Euler angles. Quat
            // takes w first, so [0, 0, 0, 1] becomes Quat(1, 0, 0, 0), no rotation.
            std::string err =
                f.isList() && f.size() == 4 ? detail::CheckQuaternion(f) : detail::CheckNumbers<3>(f);
            if (!err.empty()) throw DataError(f, "rotation: " + err);
            if (f.size() == 4)
                out.rotation = glm::normalize(Quat(float(f[3].asNumber()), float(f[0].asNumber()),
                                                   float(f[1].asNumber()), float(f[2].asNumber())));
            else
                out.rotation = math::Euler(Vec3(f[0].asNumber(), f[1].asNumber(), f[2].asNumber()));
        } else if (key == "tag") {
            if (!f.isString()) throw DataError(f, "tag: expected a text, found " + std::string(f.kindName()));
            out.tag = f.asString();
        } else if (key == "layer") {
            if (f.isInt()) {
                if (f.asInt() < 0 || f.asInt() > 31) throw DataError(f, "layer must be 0..31");
                out.layer = static_cast<int>(f.asInt());
            } else if (f.isString()) {
                int index = project ? project->LayerIndex(f.asString()) : -1;
                if (index < 0) throw DataError(f, "unknown layer \"" + f.asString() + "\"");
                out.layer = index;
            } else {
                throw DataError(f, "layer must be a number or a layer name");
            }
        } else if (key == "active") {
            if (!f.isBool())
                throw DataError(f, "active: expected a boolean, found " + std::string(f.kindName()));
            out.active = f.asBool();
        } else if (key == "components") {
            if (!f.isList()) throw DataError(f, "components must be a list");
            for (const Value& e : f.list()) {
                const std::string* typeName = SingleKey(e);
                if (!typeName) throw DataError(e, "a component is written as {TypeName: {field: value}}");
                const Value& fields = e.entries()[0].second;
                if (*typeName == "Transform")
                    throw DataError(e, "the transform is set with position, rotation and scale");
                const TypeInfo* type = TypeRegistry::Get().Find(*typeName);
                if (!type) throw DataError(e, "unknown component type \"" + *typeName + "\"");
                if (!type->factory)
                    throw DataError(e, "component type \"" + *typeName + "\" cannot be created on its own");
                if (!fields.isNull() && !fields.isMap())
                    throw DataError(fields, *typeName + ": fields must be a map");
                for (const auto& [fname, fv] : fields.entries()) {
                    const FieldInfo* field = type->FindField(fname);
                    if (!field) throw DataError(fv, *typeName + " has no field \"" + fname + "\"");
                    if (field->state)
                        throw DataError(
                            fv, *typeName + "." + fname + " is run-time state: a scene cannot set it");
                }
                out.components.push_back(CompDesc{type, fields.isMap() ? &fields : nullptr, &e});
            }
        } else if (key == "children") {
            if (!f.isList()) throw DataError(f, "children must be a list");
            // The call is done with its reference before the next emplace_back can move the
            // earlier children.
            for (const Value& c : f.list()) Describe(c, out.children.emplace_back());
        } else {
            throw DataError(f, "unknown key \"" + key + "\" in object \"" + out.name + "\"");
        }
    }
    if (usesPrefab) prefabChain.pop_back();
}

// Checks required fields, then the values given, down the tree. It runs on the finished tree, so a
// reference may point forwards. Describe has already matched the field names, so FindField does
// not return null here.
void SceneLoader::Prepared::CheckFields(const std::vector<ObjDesc>& list, RefResolver& r,
                                        const std::string& parent) {
    for (const ObjDesc& d : list) {
        const std::string path = parent.empty() ? d.name : parent + "/" + d.name;
        // Relative references start from this object. The children set the base to their own paths
        // below, by which time this object's components are done.
        r.SetBase(path);
        for (const CompDesc& c : d.components) {
            // Goes up the base types too, so a required field declared by a base is demanded of a
            // derived component.
            for (const TypeInfo* t = c.type; t; t = t->base)
                for (const FieldInfo& f : t->fields)
                    if (f.contract.required && !(c.fields && c.fields->Has(f.name)))
                        throw DataError(*c.at,
                                        c.type->name + "." + f.name + " is required (" + f.typeName + ")");
            if (!c.fields) continue;
            for (const auto& [fname, fv] : c.fields->entries()) {
                const FieldInfo* f = c.type->FindField(fname);
                // The type's own check comes first, so the contract is asked only about a value
                // that passed it.
                std::string err = f->check(fv, r);
                if (err.empty()) err = f->contract.Check(fv);
                if (!err.empty()) {
                    if (StartsWithPlace(err, fv)) throw DataError::Placed(err);
                    throw DataError(fv, c.type->name + "." + fname + ": " + err);
                }
            }
        }
        CheckFields(d.children, r, path);
    }
}

// The order matters: the files give the prefabs, the prefabs let objects be described, and the
// finished tree lets references be checked. The names scope serves the last step, where
// FieldTraits<LayerSet>::Check looks up layer names.
std::unique_ptr<SceneLoader::Prepared> SceneLoader::Prepare(const std::string& file) {
    LayerSet::NamesScope layerNames(_project);
    auto p = std::make_unique<Prepared>();
    p->project = _project;
    p->ParseFile(file, false, nullptr);
    const Value& root = p->storage.front();
    if (const Value* objects = root.Get("objects"))
        for (const Value& o : objects->list()) p->Describe(o, p->roots.emplace_back());
    DescResolver resolver(p->roots);
    p->CheckFields(p->roots, resolver, "");
    return p;
}

void SceneLoader::Check(const std::string& file) {
    Prepare(file);
}

namespace {

// A component whose fields are still to be applied. `desc` points into the ObjDesc tree, which no
// longer grows once building starts.
struct Pending {
    Component* component;
    const CompDesc* desc;
};

// Creates the object, its components, then its children. Field values are only queued: applied
// here, a reference to an object further down the file would find nothing yet.
void Build(Scene& scene, const ObjDesc& d, SceneObject* parent, std::vector<Pending>& pending) {
    SceneObject& o = scene.CreateObject(d.name, parent);
    o.SetTag(d.tag);
    o.SetLayer(d.layer);
    o.SetActive(d.active);
    o.transform().SetLocalPosition(d.position);
    o.transform().SetLocalRotation(d.rotation);
    o.transform().SetLocalScale(d.scale);
    for (const CompDesc& c : d.components) pending.push_back(Pending{&o.AddComponent(c.type->factory()), &c});
    for (const ObjDesc& child : d.children) Build(scene, child, &o, pending);
}

}  // namespace

std::unique_ptr<Scene> SceneLoader::Load(const std::string& file, const std::string& sceneName,
                                         int buildIndex) {
    // Prepare's own names scope ends when it returns, so Load holds another for the apply calls
    // below, which look layer names up again. `p` must stay alive through them, as the queued
    // entries point into it.
    LayerSet::NamesScope layerNames(_project);
    std::unique_ptr<Prepared> p = Prepare(file);
    auto scene = std::make_unique<Scene>(sceneName, buildIndex);
    scene->SetFile(file);
    std::vector<Pending> pending;
    for (const ObjDesc& d : p->roots) Build(*scene, d, nullptr, pending);
    SceneResolver resolver(*scene);
    for (const Pending& e : pending) {
        if (!e.desc->fields) continue;
        resolver.SetBase(e.component->gameObject().path());
        for (const auto& [fname, fv] : e.desc->fields->entries()) {
            // An apply may throw an error without a place, such as the std::invalid_argument of
            // FieldTraits<LayerSet>; it is given the value's place here. A DataError passes
            // unchanged, so its handler has to come before the general one.
            try {
                e.desc->type->FindField(fname)->apply(*e.component, fv, resolver);
            } catch (const DataError&) {
                throw;
            } catch (const std::exception& ex) {
                throw DataError(fv, e.desc->type->name + "." + fname + ": " + ex.what());
            }
        }
    }
    return scene;
}

// The loader is made afresh on each call, but `project` is captured as a pointer: the settings
// must outlive the builder.
SceneBuilder SceneLoader::Builder(const ProjectSettings* project) {
    return [project](const BuildEntry& entry, int buildIndex) {
        SceneLoader loader(project);
        return loader.Load(entry.file, entry.name, buildIndex);
    };
}

}  // namespace engine
