#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneShaders.h"
#include "engine/render/ShadowTexture.h"

namespace engine {

namespace {

// The shaders light in a gamma-2 space: squared in, square root out.
Vec3 Linear(const Color& c) {
    return Vec3(c.r * c.r, c.g * c.g, c.b * c.b);
}

const Material& PlainWhite() {
    static const Material m = [] {
        Material w;
        w.name = "<plain>";
        return w;
    }();
    return m;
}

uint64_t BatchKey(const MeshData* mesh, const Material* material) {
    // Pointers are at least 8-byte aligned; mix them so distinct pairs rarely collide, and
    // check the pair itself on every hit.
    uint64_t a = reinterpret_cast<uintptr_t>(mesh), b = reinterpret_cast<uintptr_t>(material);
    return a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
}

// A spot's whole cone, in degrees, as the shadow map's projection takes it.
float ConeAngle(const Light& l) {
    return math::Clamp(l.spotAngle, 1.0f, 170.0f);
}

// Blended over what lies behind it: no depth of its own, drawn after everything else.
bool SeeThrough(const Material& m) {
    return m.color.a < 1.0f;
}

// The view of a camera-like pose: GL looks down -z, the game's forward is +z.
Mat4 ViewOf(const Transform& t) {
    Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

}  // namespace

SceneRenderer::SceneRenderer(const char* header, const RenderSettings& settings)
    : _settings(settings), _header(header) {
    _depth.Build("depth", header, SceneShaders::DEPTH_VERTEX, SceneShaders::DEPTH_FRAGMENT);
    _depthViewProj = _depth.Uniform("uViewProj");
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_shadowInstanceBuffer);
    const Mat4 identity(1.0f);
    glGenBuffers(1, &_identityInstance);
    glBindBuffer(GL_ARRAY_BUFFER, _identityInstance);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Mat4), glm::value_ptr(identity), GL_STATIC_DRAW);
    _spotVolumeGpu = std::make_unique<GpuMesh>(_spotVolume.mesh());
    _depthClamp = epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_depth_clamp");

    _shadowTexture = CreateShadowTexture();
    ResizeShadowMap(_settings.shadowMapSize);
    _shadowFbo = CreateShadowFramebuffer(_shadowTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    _chosen.reserve(64);
    _plan.reserve(256);
    _fresh.reserve(64);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_shadowInstanceBuffer);
    glDeleteBuffers(1, &_identityInstance);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
}

int SceneRenderer::FeaturesOf(const Material& m, int lights, bool first) const {
    if (m.unlit) return 0;
    int features = LIT;
    // Light 0 of the frame is the shadowed one when there is one.
    if (_shadowLight && first) features |= SHADOW;
    if (m.smoothness > 0.0f && lights > 0) features |= GLOSSY;
    return features;
}

int SceneRenderer::VariantIndex(int features, int lights, int spots) {
    if (!(features & LIT)) lights = 0;
    return features | (lights << 3) | ((lights > 0 ? spots : 0) << 6);
}

bool SceneRenderer::FirstPlanned(Variant& v, RenderPass pass, bool window) {
    static_assert(static_cast<int>(RenderPass::Blended) < 4, "a lit pass, and one into the window");
    const auto bit = static_cast<uint8_t>(1 << (static_cast<int>(pass) + (window ? 4 : 0)));
    if (v.passes & bit) return false;
    v.passes |= bit;
    return true;
}

std::string SceneRenderer::VertexHeader(int features) const {
    // The vertex stage is told only what it reads: programs whose vertex sources are the same
    // text share the driver's compiled vertex code through its cache.
    std::string header = _header;
    if (features & SHADOW) header += "#define SHADOW 1\n";
    return header;
}

std::string SceneRenderer::FragmentHeader(int features, int lights, int spots) const {
    std::string header = _header;
    header += "#define LIGHTS " + std::to_string(lights) + "\n";
    header += "#define SPOTS " + std::to_string(spots) + "\n";
    if (features & LIT) header += "#define LIT 1\n";
    if (features & SHADOW) header += "#define SHADOW 1\n";
    if (features & GLOSSY) header += "#define GLOSSY 1\n";
    if (_settings.fogEnd > _settings.fogStart) {
        header += "#define FOG 1\n";
        const Color& fog = _settings.fogColor;
        if (fog.r <= 0.0f && fog.g <= 0.0f && fog.b <= 0.0f) header += "#define BLACK_FOG 1\n";
    }
    return header;
}

void SceneRenderer::SetShaderWarmer(std::unique_ptr<ShaderWarmer> warmer, bool intoWindow) {
    _warmer = std::move(warmer);
    if (!_warmer) return;
    // The depth program is the same every frame: built while the scene loads, it is ready for
    // the first one.
    std::vector<ShaderWarmer::Job> jobs;
    for (RenderPass pass : {RenderPass::Depths, RenderPass::SpotCone, RenderPass::ShadowMap})
        jobs.push_back(ShaderWarmer::Job{"depth", _header, _header, SceneShaders::DEPTH_VERTEX,
                                         SceneShaders::DEPTH_FRAGMENT, pass, intoWindow});
    _warmer->Submit(std::move(jobs));
}

SceneRenderer::Variant& SceneRenderer::Use(int features) {
    const int index = VariantIndex(features, _lights.count, _lights.spots);
    Variant& v = _variants[index];
    if (!v.program) {
        const int lights = VariantLights(index), spots = VariantSpots(index);
        v.lights = lights;
        v.program = std::make_unique<ShaderProgram>();
        v.program->Build("lit", VertexHeader(features).c_str(),
                         FragmentHeader(features, lights, spots).c_str(), SceneShaders::LIT_VERTEX,
                         SceneShaders::LIT_FRAGMENT);
        const ShaderProgram& p = *v.program;
        v.viewProj = p.Uniform("uViewProj"), v.tiling = p.Uniform("uTiling"),
        v.worldUV = p.Uniform("uWorldUV");
        v.color = p.Uniform("uColor"), v.emission = p.Uniform("uEmission"),
        v.smoothness = p.Uniform("uSmoothness");
        v.texture = p.Uniform("uTexture"), v.cameraPos = p.Uniform("uCameraPos"),
        v.ambient = p.Uniform("uAmbient");
        v.fogColor = p.Uniform("uFogColor"), v.fog = p.Uniform("uFog");
        v.lightPos = p.Uniform("uLightPos"), v.lightDir = p.Uniform("uLightDir"),
        v.lightColor = p.Uniform("uLightColor");
        v.lightCone = p.Uniform("uLightCone"), v.shadowMatrix = p.Uniform("uShadowMatrix"),
        v.shadowMap = p.Uniform("uShadowMap");
    }
    if (_current != &v) {
        v.program->Use();
        _current = &v;
    }
    if (v.frameSet != _frameStamp) {
        v.frameSet = _frameStamp;
        SetFrameUniforms(v);
    }
    return v;
}

void SceneRenderer::SetFrameUniforms(Variant& v) {
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glUniform1i(v.texture, 0);
    glUniform1i(v.shadowMap, 1);
    glUniform3fv(v.cameraPos, 1, glm::value_ptr(_eye));
    Vec3 ambient = Linear(_settings.ambient), fog = Linear(_settings.fogColor);
    glUniform3fv(v.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(v.fogColor, 1, glm::value_ptr(fog));
    glUniform2f(v.fog, _settings.fogStart, 1.0f / std::max(_settings.fogEnd - _settings.fogStart, 1e-3f));
    glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, glm::value_ptr(_shadowMatrix));
}

GpuMesh& SceneRenderer::MeshFor(const MeshData& mesh) {
    auto& slot = _meshes[&mesh];
    if (!slot) slot = std::make_unique<GpuMesh>(mesh);
    return *slot;
}

const MeshRenderer::Placement& SceneRenderer::Place(MeshRenderer& r, const MeshData& mesh) {
    MeshRenderer::Placement& p = r.placement();
    const uint64_t pose = r.transform().version();
    if (p.pose != pose || p.layout != _roomGraph.generation() || p.mesh != &mesh) {
        // The world box around the mesh's box: a floor slab is as thin in the world as in its
        // mesh, so the lights above the ceiling are not counted as reaching it.
        mesh.WorldBox(r.transform().localToWorld(), p.centre, p.extent);
        p.radius = glm::length(p.extent);
        p.rooms = _roomGraph.RoomsOverlapping(p.centre - p.extent, p.centre + p.extent);
        p.pose = pose;
        p.layout = _roomGraph.generation();
        p.mesh = &mesh;
    }
    return p;
}

void SceneRenderer::Gather(const Frustum& frustum, int layerMask, bool shadowCasters, bool cells,
                           RoomCull rooms, const RoomVisibility& seen, std::vector<Batch>& batches,
                           std::unordered_map<uint64_t, size_t>& index) {
    if (!seen.active()) rooms = RoomCull::None;
    for (Batch& b : batches) b.instances.clear();
    _gatherStamp = 0;
    const Material& fallback = MaterialLibrary::Get().Fallback();
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        if (shadowCasters && !r->castShadows) continue;
        if (!((static_cast<uint32_t>(layerMask) >> r->gameObject().layer()) & 1u)) continue;
        const MeshData* mesh = r->meshData();
        if (!mesh) continue;
        const MeshRenderer::Placement& at = Place(*r, *mesh);
        // What lies only in rooms out of sight is passed over before anything else is asked.
        if (rooms != RoomCull::None && !(at.rooms & seen.visible())) continue;
        if (rooms == RoomCull::Frustums ? !seen.Shows(at.rooms, at.centre, at.radius)
                                        : !frustum.Intersects(at.centre, at.radius))
            continue;
        const Material* material = r->materialData();
        if (!material) material = r->material.empty() ? &PlainWhite() : &fallback;
        if (shadowCasters && SeeThrough(*material)) continue;
        const uint64_t inRooms = rooms == RoomCull::Frustums ? at.rooms : ~uint64_t(0);
        const Vec3 lo = at.centre - at.extent, hi = at.centre + at.extent;

        // Indoors a batch is what shares its rooms, so a lamp lights only the batches of the
        // rooms it is in or shines into; elsewhere it is an 8 m cell of the floor plan.
        int64_t cell = 0;
        if (cells)
            cell = rooms == RoomCull::Frustums ? static_cast<int64_t>(inRooms)
                                               : (int64_t(std::floor(at.centre.x / CELL)) << 32) ^
                                                     (int64_t(std::floor(at.centre.z / CELL)) & 0xffffffff);
        // The shadow map needs only depths: one draw per mesh, whatever the material.
        if (shadowCasters) material = nullptr;
        uint64_t key = BatchKey(mesh, material) ^ (uint64_t(cell) * 0xD6E8FEB86659FD93ull);
        auto it = index.find(key);
        while (it != index.end() &&
               (batches[it->second].mesh != mesh || batches[it->second].material != material ||
                batches[it->second].cell != cell)) {
            key = key * 31 + 1;  // a collision: probe on
            it = index.find(key);
        }
        if (it == index.end()) {
            it = index.emplace(key, batches.size()).first;
            Batch& b = batches.emplace_back();
            b.mesh = mesh;
            b.material = material;
            b.cell = cell;
            b.rooms = inRooms;
        }
        Batch& b = batches[it->second];
        if (shadowCasters) _gatherStamp = (_gatherStamp ^ r->transform().version() ^ key) * 0x100000001B3ull;
        b.lo = b.instances.empty() ? lo : glm::min(b.lo, lo);
        b.hi = b.instances.empty() ? hi : glm::max(b.hi, hi);
        b.instances.push_back(r->transform().localToWorld());
    }
}

size_t SceneRenderer::Upload(std::vector<Batch>& batches, unsigned buffer, size_t& capacity,
                             const std::vector<uint32_t>* order) {
    _staging.clear();
    const size_t n = order ? order->size() : batches.size();
    for (size_t i = 0; i < n; ++i) {
        Batch& b = batches[order ? (*order)[i] : i];
        b.first = _staging.size();
        _staging.insert(_staging.end(), b.instances.begin(), b.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (_staging.size() > capacity) {
        capacity = std::max<size_t>(_staging.size() * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Mat4)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!_staging.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size() * sizeof(Mat4)),
                        _staging.data());
    return _staging.size();
}

void SceneRenderer::OrderByMesh() {
    _byMesh.resize(_batches.size());
    for (uint32_t i = 0; i < _byMesh.size(); ++i) _byMesh[i] = i;
    std::sort(_byMesh.begin(), _byMesh.end(), [&](uint32_t x, uint32_t y) {
        const Batch &a = _batches[x], &b = _batches[y];
        if (SeeThrough(*a.material) != SeeThrough(*b.material)) return SeeThrough(*b.material);
        if (a.mesh != b.mesh) return std::less<const MeshData*>()(a.mesh, b.mesh);
        // One mesh's batches of one material side by side: the lit passes draw those with the
        // same lights as one slice.
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        return x < y;
    });
}

void SceneRenderer::DrawDepths() {
    // Each run of one mesh's opaque batches is one slice of the buffer: one draw. A batch with
    // no instances this frame has an empty slice where its run goes on.
    for (size_t i = 0; i < _byMesh.size();) {
        const Batch& b = _batches[_byMesh[i]];
        if (SeeThrough(*b.material)) break;
        size_t count = 0, j = i;
        for (; j < _byMesh.size(); ++j) {
            const Batch& next = _batches[_byMesh[j]];
            if (next.mesh != b.mesh || SeeThrough(*next.material)) break;
            count += next.instances.size();
        }
        if (count > 0) {
            GpuMesh& mesh = MeshFor(*b.mesh);
            mesh.Draw(_instanceBuffer, b.first, static_cast<int>(count));
            ++_stats.drawCalls;
        }
        i = j;
    }
}

void SceneRenderer::ChooseLights(const Vec3& eye, float farPlane) {
    _chosen.clear();
    _shadowLight = nullptr;
    for (const Light* l : Light::allLights()) {
        if (l->intensity <= 0.0f) continue;
        float score;
        uint64_t rooms = ~uint64_t(0);
        if (l->type == LightType::Directional) {
            score = 1e9f + l->intensity;
        } else {
            const Vec3 at = l->transform().position();
            float beyond = std::max(0.0f, glm::length(at - eye) - l->range);
            if (beyond > farPlane) continue;
            // In a room out of sight and not shining into one: nothing it lights shows.
            rooms = _roomGraph.LightReach(at, l->range);
            if (!(rooms & _visibility.visible())) continue;
            score = l->intensity * l->range / (1.0f + beyond * beyond);
        }
        _chosen.push_back(ChosenLight{l, score, rooms});
    }
    const size_t keep = std::min<size_t>(_chosen.size(), MAX_FRAME_LIGHTS);
    std::partial_sort(_chosen.begin(), _chosen.begin() + keep, _chosen.end(),
                      [](const ChosenLight& a, const ChosenLight& b) { return a.score > b.score; });
    _chosen.resize(keep);
    size_t shadowAt = 0;
    for (size_t i = 0; i < _chosen.size(); ++i) {
        const Light* l = _chosen[i].light;
        if (l->type == LightType::Spot && l->shadows &&
            (!_shadowLight || l->intensity > _shadowLight->intensity)) {
            _shadowLight = l;
            shadowAt = i;
        }
    }
    // The shaders take the shadowed light as light 0.
    if (_shadowLight) std::swap(_chosen[0], _chosen[shadowAt]);
}

int SceneRenderer::ShadowMapSizeFor(const Light& light, float fieldOfView, int height) const {
    // A flashlight's cone seen from about where it is: its share of the view's height.
    const float cone = std::tan(ConeAngle(light) * 0.5f * math::DEG2RAD);
    const float view = std::tan(math::Clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * math::DEG2RAD);
    const float texels = float(height) * cone / view;
    const int size = (static_cast<int>(std::ceil(texels / 64.0f)) * 64);
    return std::clamp(size, std::min(128, _settings.shadowMapSize), _settings.shadowMapSize);
}

void SceneRenderer::ResizeShadowMap(int size) {
    _shadowSize = size;
    _shadowValid = false;
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    SizeShadowTexture(size);
}

void SceneRenderer::RenderShadowMap(const Light& light, int size) {
    const float farPlane = std::max(light.range, 0.2f);
    Mat4 proj = glm::perspective(ConeAngle(light) * math::DEG2RAD, 1.0f, 0.05f, farPlane);
    Mat4 viewProj = proj * ViewOf(light.transform());
    // A caster the light does not see through the openings casts nothing: the light's own view
    // of the rooms picks them, as the camera's picks what it draws.
    const Frustum lightView(viewProj);
    bool fromLight = false;
    if (_visibility.active()) {
        _lightVisibility.Compute(_roomGraph, viewProj, lightView, light.transform().position());
        fromLight = _lightVisibility.room() == _visibility.room();
    }
    if (fromLight) {
        Gather(lightView, -1, true, false, RoomCull::Frustums, _lightVisibility, _shadowBatches,
               _shadowIndex);
    } else {
        Gather(lightView, -1, true, false, RoomCull::Rooms, _visibility, _shadowBatches, _shadowIndex);
    }
    for (const Batch& b : _shadowBatches) _stats.shadowCasters += static_cast<int>(b.instances.size());
    _stats.shadowMapSize = size;
    // The map follows the view's size (the player's scale governor changes it seldom): a view
    // drawn at half size needs a quarter of the texels.
    if (size != _shadowSize) ResizeShadowMap(size);
    // It is drawn again only when the light or something it sees has moved or changed: a
    // player standing still (hiding, reading, dialling a padlock) costs no shadow pass.
    if (_shadowValid && _gatherStamp == _shadowStamp && viewProj == _shadowViewProj) return;
    _shadowStamp = _gatherStamp;
    _shadowViewProj = viewProj;
    _shadowValid = true;
    Upload(_shadowBatches, _shadowInstanceBuffer, _shadowInstanceCapacity);

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    // A closed mesh casts with the faces turned away from the light: half the triangles, and a
    // lit face never meets its own depth. An open one (a plane) casts with both sides.
    SetPassState(RenderPass::ShadowMap);
    bool culling = true;
    _depth.Use();
    glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    for (const Batch& b : _shadowBatches) {
        if (b.instances.empty()) continue;
        if (b.mesh->closed != culling) {
            culling = b.mesh->closed;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        GpuMesh& mesh = MeshFor(*b.mesh);
        mesh.Draw(_shadowInstanceBuffer, b.first, static_cast<int>(b.instances.size()));
        ++_stats.drawCalls;
    }
    // Hand the map to the drawing threads now, so that they draw it while the view is gathered
    // and its depths laid: a software rasteriser would otherwise hold up the first draw that
    // samples it until it had drawn it.
    glFlush();
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    _shadowMatrix = bias * viewProj;
}

void SceneRenderer::PackLights() {
    LightUniforms& f = _frameLights;
    f.count = static_cast<int>(_chosen.size());
    f.spots = 0;
    for (size_t i = 0; i < _chosen.size(); ++i) {
        const Light& l = *_chosen[i].light;
        const Transform& t = l.transform();
        const Vec3 forward = t.forward();
        f.color[i] = Vec4(Linear(l.color) * l.intensity, 0.0f);
        if (l.type == LightType::Directional) {
            // A point so far off against its direction that its rays are as good as parallel, and
            // no fall-off and no cone: the shaders then light every light the same way, three
            // products a pixel cheaper than testing for a direction.
            f.pos[i] = Vec4(_eye - forward * DIRECTIONAL_DISTANCE, 1.0f);
            f.dir[i] = Vec4(forward, 0.0f);
            f.cone[i] = Vec4(-2.0f, 1.0f, 0, 0);
            f.reach[i] = Vec4(0, 0, 0, -1);
            f.rooms[i] = ~uint64_t(0);
            continue;
        }
        const float range = std::max(l.range, 0.01f);
        // A lamp lights its own room and, through an opening it reaches, the room behind; not
        // the rooms on the far side of its walls. The shadowed spot's map already stops it there.
        const bool shadowed = &l == _shadowLight;
        f.rooms[i] = _visibility.active() && !shadowed ? _chosen[i].rooms : ~uint64_t(0);
        f.pos[i] = Vec4(t.position(), 1.0f);
        f.dir[i] = Vec4(forward, 1.0f / (range * range));
        f.reach[i] = Vec4(t.position(), range);
        if (l.type == LightType::Point) {
            f.cone[i] = Vec4(-2.0f, 1.0f, 0, 0);
        } else {
            float outer = math::Clamp(l.spotAngle, 0.1f, 179.0f) * 0.5f;
            float inner = std::min(math::Clamp(l.innerSpotAngle, 0.0f, 179.0f) * 0.5f, outer - 0.05f);
            float cosOuter = std::cos(outer * math::DEG2RAD), cosInner = std::cos(inner * math::DEG2RAD);
            f.cone[i] = Vec4(cosOuter, 1.0f / std::max(cosInner - cosOuter, 1e-4f),
                             std::sin(outer * math::DEG2RAD), 0);
            f.spots |= 1 << i;
        }
    }
    _stats.lights = f.count;
    _stats.shadowed = _shadowLight != nullptr;
}

bool SceneRenderer::Reaches(int i, const Batch& b) const {
    const LightUniforms& f = _frameLights;
    if (i >= f.count || !(b.rooms & f.rooms[i])) return false;
    const Vec4& r = f.reach[i];
    if (r.w >= 0) {
        const Vec3 c(r), nearest = glm::clamp(c, b.lo, b.hi);
        if (glm::dot(nearest - c, nearest - c) > r.w * r.w) return false;
        // A large batch (a floor under two rooms) reached by a lamp only where the camera
        // does not look needs no light from it.
        if (!_view.IntersectsBox(glm::max(b.lo, c - r.w), glm::min(b.hi, c + r.w))) return false;
    }
    if (f.spots & (1 << i)) {
        // A spot reaches only what is in front of it and within its cone: test the batch's
        // bounding sphere against the cone's side.
        const Vec3 v = (b.lo + b.hi) * 0.5f - Vec3(r);
        const float radius = glm::length(b.hi - b.lo) * 0.5f, along = glm::dot(v, Vec3(f.dir[i]));
        if (along < -radius) return false;
        const float across = std::sqrt(std::max(glm::dot(v, v) - along * along, 0.0f));
        if (f.cone[i].x * across - along * f.cone[i].z > radius) return false;
    }
    return true;
}

void SceneRenderer::Plan(uint32_t index, RenderPass pass, bool withoutFirst) {
    // The frame's lights come in order of importance, the shadowed one first.
    const Batch& b = _batches[index];
    const LightUniforms& f = _frameLights;
    PlannedDraw& d = _plan.emplace_back();
    d.batch = index;
    d.pass = pass;
    if (b.material->unlit) return;
    for (int i = withoutFirst ? 1 : 0; i < f.count && d.count < SceneShaders::MAX_LIGHTS; ++i) {
        if (!Reaches(i, b)) continue;
        if (f.spots & (1 << i)) d.spots |= uint8_t(1 << d.count);
        d.light[d.count++] = static_cast<uint8_t>(i);
    }
}

void SceneRenderer::Apply(const PlannedDraw& d) {
    const LightUniforms& f = _frameLights;
    LightUniforms& out = _lights;
    out.count = d.count;
    out.spots = d.spots;
    for (int k = 0; k < d.count; ++k) {
        const int i = d.light[k];
        out.pos[k] = f.pos[i], out.dir[k] = f.dir[i], out.color[k] = f.color[i], out.cone[k] = f.cone[i];
        out.reach[k] = Vec4(float(i));  // which frame light it is
    }
}

void SceneRenderer::WarmUpNew() {
    if (!_warmer || (_windowTarget && !_warmer->drawsLikeTheWindow())) return;
    _fresh.clear();
    for (const PlannedDraw& d : _plan) {
        const int features = FeaturesOf(*_batches[d.batch].material, d.count, d.count > 0 && d.light[0] == 0);
        const int index = VariantIndex(features, d.count, d.spots);
        if (FirstPlanned(_variants[index], d.pass, _windowTarget))
            _fresh.push_back(FreshProgram{features, index, d.pass});
    }
    const auto job = [&](const FreshProgram& f, bool window) {
        return ShaderWarmer::Job{"lit",
                                 VertexHeader(f.features),
                                 FragmentHeader(f.features, VariantLights(f.index), VariantSpots(f.index)),
                                 SceneShaders::LIT_VERTEX,
                                 SceneShaders::LIT_FRAGMENT,
                                 f.pass,
                                 window};
    };
    // This thread compiles the first half as it draws; the warmer the second, from the end, so
    // that they meet in the middle whichever is faster.
    std::vector<ShaderWarmer::Job> jobs;
    if (_fresh.size() >= 2)
        for (size_t i = _fresh.size(); i-- > _fresh.size() - _fresh.size() / 2;)
            jobs.push_back(job(_fresh[i], _windowTarget));
    // Drawn into the window, the same programs are drawn into a render target as soon as the
    // scale governor takes the view below full size, each built again for it: the warmer builds
    // those next, rather than both threads at once in the middle of play.
    if (_windowTarget)
        for (const FreshProgram& f : _fresh)
            if (FirstPlanned(_variants[f.index], f.pass, false)) jobs.push_back(job(f, false));
    if (jobs.empty()) return;
    _stats.warmUps += static_cast<int>(jobs.size());
    _warmer->Submit(std::move(jobs));
}

bool SceneRenderer::MarkFirstLight(const Mat4& viewProj, const Vec3& eye, float farPlane,
                                   unsigned framebuffer, int width, int height) {
    Mat4 model;
    if (_chosen.empty() || !SpotVolume::ModelFor(*_chosen[0].light, model)) return false;
    if (framebuffer != _stencilChecked) {
        // Asked once per target: a frame's target is the same as the last frame's.
        const GLenum attachment = framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
        GLint type = GL_NONE, stencilBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                                  GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
        _stencilChecked = framebuffer;
        _hasStencil = stencilBits > 0;
    }
    if (!_hasStencil) return false;
    // Pixels whose surface lies in front of the cone's far side: everything the light can touch,
    // and a little more. Seen from its apex (a flashlight) the cone is only its cap; where the
    // far plane would cut the cap off, depth clamping keeps it.
    const Light& light = *_chosen[0].light;
    const bool beyondFar = glm::length(light.transform().position() - eye) + light.range * 1.1f >= farPlane;
    if (beyondFar && !_depthClamp) return false;
    // The batches' draws with the light stay inside the cone's box on the screen, with a pixel of
    // margin on each side: the rasteriser does not even visit the blocks outside it.
    const Vec4 r = _spotVolume.ScreenRect(viewProj, model);
    auto low = [](float ndc, int size) {
        return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * float(size))) - 1, 0, size);
    };
    auto high = [](float ndc, int size) {
        return std::clamp(static_cast<int>(std::ceil((ndc * 0.5f + 0.5f) * float(size))) + 1, 0, size);
    };
    PixelRect& px = _firstLightRect;
    px.x = low(r.x, width);
    px.y = low(r.y, height);
    px.width = std::max(high(r.z, width) - px.x, 0);  // 0 when the cone is behind the camera
    px.height = std::max(high(r.w, height) - px.y, 0);
    if (beyondFar) glEnable(GL_DEPTH_CLAMP);
    SetPassState(RenderPass::SpotCone);
    const Mat4 mvp = viewProj * model;
    glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(mvp));
    _spotVolumeGpu->Draw(_identityInstance, 0, 1);
    ++_stats.drawCalls;
    if (beyondFar) glDisable(GL_DEPTH_CLAMP);
    return true;
}

void SceneRenderer::DrawBatches(bool transparent, bool flushAfterCone) {
    // With the split, the costliest light (the flashlight, with its shadow) is drawn only where
    // it can fall: the batches it reaches are drawn with it where the stencil marks its cone,
    // then without it elsewhere. Each way is a pass of its own, in one stencil state: a software
    // rasteriser pays at every draw that changes its depth and stencil tests.
    const bool split = _split && !transparent;
    const bool cone = split && _firstLightRect.width > 0 && _firstLightRect.height > 0;
    // Planned first and drawn after: the plan shows which programs the pass is about to need.
    using Pass = RenderPass;
    enum Way { SKIPPED, ONCE, SPLIT };
    auto way = [&](const Batch& b) {
        if (b.instances.empty() || SeeThrough(*b.material) != transparent) return SKIPPED;
        return split && !b.material->unlit && Reaches(0, b) ? SPLIT : ONCE;
    };
    _plan.clear();
    // Opaque batches in the instance buffer's order, so that neighbours can share a draw; the
    // see-through ones in the order they were gathered.
    const auto batches = static_cast<uint32_t>(_batches.size());
    const auto batch = [&](uint32_t i) { return transparent ? i : _byMesh[i]; };
    if (cone)
        for (uint32_t i = 0; i < batches; ++i)
            if (way(_batches[batch(i)]) == SPLIT) Plan(batch(i), Pass::Cone, false);
    if (split)
        for (uint32_t i = 0; i < batches; ++i)
            if (way(_batches[batch(i)]) == SPLIT) Plan(batch(i), Pass::Outside, true);
    const Pass rest = transparent ? Pass::Blended : Pass::Plain;
    for (uint32_t i = 0; i < batches; ++i)
        if (way(_batches[batch(i)]) == ONCE) Plan(batch(i), rest, false);
    WarmUpNew();

    size_t k = 0;
    if (split) {
        if (cone) {
            const PixelRect& r = _firstLightRect;
            SetPassState(Pass::Cone);
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.width, r.height);
            k = DrawPlanned(k, Pass::Cone);
            glDisable(GL_SCISSOR_TEST);
        }
        // A software rasteriser starts on triangles only once they are flushed to its drawing
        // threads: they shade the cone while the main thread bins the rest.
        if (flushAfterCone) glFlush();
        SetPassState(Pass::Outside);
        k = DrawPlanned(k, Pass::Outside);
    }
    // The rest is drawn with the stencil test off rather than always passing: such a test still
    // reads the stencil at every pixel, and the driver compiles each shader again for each state
    // of the tests, so these draws share the ones compiled for frames without the flashlight.
    SetPassState(rest);
    DrawPlanned(k, rest);
}

bool SceneRenderer::SameDraw(const PlannedDraw& a, const PlannedDraw& b) const {
    const Batch &x = _batches[a.batch], &y = _batches[b.batch];
    return x.mesh == y.mesh && x.material == y.material && a.count == b.count && a.spots == b.spots &&
           std::equal(a.light, a.light + a.count, b.light);
}

size_t SceneRenderer::DrawPlanned(size_t k, RenderPass pass) {
    const size_t n = _plan.size();
    while (k < n && _plan[k].pass == pass) {
        const Batch& b = _batches[_plan[k].batch];
        // The batches after it of the same mesh and material, drawn with the same lights and
        // lying next in the buffer, join its draw: batches of rooms the same lamps reach.
        size_t count = b.instances.size(), j = k + 1;
        for (; j < n && _plan[j].pass == pass && SameDraw(_plan[k], _plan[j]) &&
               _batches[_plan[j].batch].first == b.first + count;
             ++j)
            count += _batches[_plan[j].batch].instances.size();
        Apply(_plan[k]);
        DrawBatch(b, count);
        k = j;
    }
    return k;
}

void SceneRenderer::DrawBatch(const Batch& b, size_t count) {
    const Material& m = *b.material;
    ImagePtr texture = m.hasTexture() ? MaterialLibrary::Get().Texture(m) : nullptr;
    const Variant& v = Use(FeaturesOf(m, _lights.count, HasFrameLight0()));
    if (v.lights > 0) {
        glUniform4fv(v.lightPos, v.lights, glm::value_ptr(_lights.pos[0]));
        glUniform4fv(v.lightDir, v.lights, glm::value_ptr(_lights.dir[0]));
        glUniform4fv(v.lightColor, v.lights, glm::value_ptr(_lights.color[0]));
        glUniform4fv(v.lightCone, v.lights, glm::value_ptr(_lights.cone[0]));
    }
    Vec4 color(Linear(m.color), m.color.a);
    Vec3 emission = Linear(m.emission);
    glUniform4fv(v.color, 1, glm::value_ptr(color));
    glUniform3fv(v.emission, 1, glm::value_ptr(emission));
    glUniform1f(v.smoothness, m.smoothness);
    glUniform2f(v.tiling, m.tiling.x, m.tiling.y);
    glUniform1i(v.worldUV, m.worldUV ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(texture ? *texture : _white));
    GpuMesh& mesh = MeshFor(*b.mesh);
    mesh.Draw(_instanceBuffer, b.first, static_cast<int>(count));
    ++_stats.drawCalls;
    _stats.instances += static_cast<int>(count);
    _stats.triangles += static_cast<long>(mesh.triangles()) * static_cast<long>(count);
}

void SceneRenderer::Render(const Camera& camera, unsigned framebuffer, int width, int height, long frame) {
    _stats = RenderStats{};
    _textures.Collect(frame);
    uint64_t generation = MaterialLibrary::Get().generation();
    if (generation != _materialGeneration) {
        // Material pointers of the old library are gone.
        _materialGeneration = generation;
        _batches.clear();
        _batchIndex.clear();
        _preparedBatches = 0;
        _shadowBatches.clear();
        _shadowIndex.clear();
        _shadowValid = false;
    }

    const Vec3 eye = camera.transform().position();
    const Mat4 viewProj = camera.projectionMatrix(float(width) / float(height)) * camera.viewMatrix();
    float reach = camera.farClipPlane;
    if (_settings.fogEnd > _settings.fogStart) reach = std::min(reach, _settings.fogEnd);
    // Nothing shows beyond the fog's end: cull there, not at the far plane.
    Frustum view(viewProj);
    if (reach < camera.farClipPlane) {
        Vec3 f = camera.transform().forward();
        view.planes[5] = Vec4(-f, glm::dot(f, eye) + reach);
    }
    _view = view;
    _roomGraph.Refresh();
    _visibility.Compute(_roomGraph, viewProj, view, eye);
    if (_visibility.active()) _stats.rooms = _visibility.count();

    ChooseLights(eye, reach);
    if (_shadowLight)
        RenderShadowMap(*_shadowLight, ShadowMapSizeFor(*_shadowLight, camera.fieldOfView, height));
    Gather(view, camera.cullingMask, false, true, RoomCull::Frustums, _visibility, _batches, _batchIndex);
    OrderByMesh();
    Upload(_batches, _instanceBuffer, _instanceCapacity, &_byMesh);
    if (_batches.size() != _preparedBatches) {
        // New materials in view: make their textures together, not one after the other.
        _preparedBatches = _batches.size();
        _toPrepare.clear();
        for (const Batch& b : _batches) _toPrepare.push_back(b.material);
        MaterialLibrary::Get().Prepare(_toPrepare);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // The driver builds a program again for buffers of another format: the warmer draws into
    // ones like the window's or like the render targets'.
    _windowTarget = framebuffer == 0;
    const Color& clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Depth first: on a software rasteriser shading is the cost, and a house seen through its
    // doorways is many layers deep. The lit pass then shades each pixel once.
    SetPassState(RenderPass::Depths);
    _depth.Use();
    glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    DrawDepths();
    _split = MarkFirstLight(viewProj, eye, camera.farClipPlane, framebuffer, width, height);

    ++_frameStamp;
    _current = nullptr;
    _viewProj = viewProj;
    _eye = eye;
    PackLights();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    // Each flush costs the rasteriser another pass over the frame's tiles: only a long lit pass,
    // which would keep its threads waiting while it is binned, is handed over in two parts.
    int opaque = 0;
    for (const Batch& b : _batches) opaque += !b.instances.empty() && !SeeThrough(*b.material);
    DrawBatches(false, opaque >= LONG_LIT_PASS);
    DrawBatches(true);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glBindVertexArray(0);
}

}  // namespace engine
