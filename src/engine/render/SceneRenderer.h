#pragma once
// Draws the 3D scene as one camera sees it: works out which rooms it sees (RoomVisibility),
// gathers the enabled renderers into batches of the same mesh and material (culled to those
// rooms, or to the view in a scene without rooms), picks the lights that matter, renders the one
// shadow map when what it sees has changed and draws every batch with instancing. Steady-state
// frames allocate nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RoomGraph.h"
#include "engine/render/RoomVisibility.h"
#include "engine/render/SceneShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderWarmer.h"
#include "engine/render/SpotVolume.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
class Light;
struct Material;
struct MeshData;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    long triangles = 0;  // of the lit pass
    int lights = 0;
    bool shadowed = false;
    int shadowMapSize = 0;  // the side of the shadow map this frame, when shadowed
    int shadowCasters = 0;  // instances the map holds
    int rooms = -1;         // visible rooms; -1 in a scene without rooms
    int warmUps = 0;        // programs handed to the shader warmer
};

class SceneRenderer {
public:
    SceneRenderer(const char* shaderHeader, const RenderSettings& settings);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears with the camera's colour and draws into `framebuffer` (already sized width×height).
    void Render(const Camera& camera, unsigned framebuffer, int width, int height, long frame);
    const RenderStats& stats() const { return _stats; }
    const RenderSettings& settings() const { return _settings; }
    // Programs new to a frame are then built partly on the warmer's thread (null: none), and
    // the depth passes' at once, for frames drawn into the window when `intoWindow`.
    void SetShaderWarmer(std::unique_ptr<ShaderWarmer> warmer, bool intoWindow);
    ShaderWarmer* shaderWarmer() const { return _warmer.get(); }

private:
    // Instances of one mesh and material in one cell of the floor plan: each batch is lit
    // only by the lights that reach its bounds.
    struct Batch {
        const MeshData* mesh = nullptr;
        const Material* material = nullptr;  // none in the shadow map's batches
        int64_t cell = 0;
        uint64_t rooms = ~uint64_t(0);  // the rooms its renderers overlap, when the scene has rooms
        std::vector<Mat4> instances;
        Vec3 lo{0}, hi{0};  // world bounds of the instances
        size_t first = 0;   // slice of the instance buffer
    };
    static constexpr float CELL = 8.0f;  // metres
    static constexpr int MAX_FRAME_LIGHTS = 16;
    static constexpr int LONG_LIT_PASS = 24;  // opaque batches: a lit pass flushed in two parts
    // How far off a directional light is put: its rays over 100 m of the view part by 0.06°.
    static constexpr float DIRECTIONAL_DISTANCE = 1e5f;
    struct ChosenLight {
        const Light* light;
        float score;
        uint64_t rooms;  // its own room and those behind the openings it reaches (RoomGraph::LightReach)
    };

    // How the rooms of `seen` cull a gathering: not at all, by the visible rooms' own frustums,
    // or only by which rooms are visible.
    enum class RoomCull { None, Frustums, Rooms };
    void Gather(const Frustum& frustum, int layerMask, bool shadowCasters, bool cells, RoomCull rooms,
                const RoomVisibility& seen, std::vector<Batch>& batches,
                std::unordered_map<uint64_t, size_t>& index);
    // The renderer's world box and rooms, worked out again only when its pose, its mesh or the
    // room layout has changed since.
    const MeshRenderer::Placement& Place(MeshRenderer& r, const MeshData& mesh);
    // Lays the batches' instances out in the buffer; in `order` when given (indices into them),
    // else as they come.
    size_t Upload(std::vector<Batch>& batches, unsigned buffer, size_t& capacity,
                  const std::vector<uint32_t>* order = nullptr);
    // The view's batches by mesh, the see-through ones last: the opaque instances of one mesh
    // then lie together in the buffer, and the depth pre-pass draws each mesh once.
    void OrderByMesh();
    void DrawDepths();
    void ChooseLights(const Vec3& eye, float farPlane);
    // The casters are what the light itself sees of the rooms, when it stands in the camera's
    // room; else (a hand through a wall) what the camera sees.
    void RenderShadowMap(const Light& light, int size);
    // The shadow map's side for a spot seen on a view `height` pixels high: about a texel a
    // pixel where its cone covers the view, from 128 to the project's shadowMapSize.
    int ShadowMapSizeFor(const Light& light, float fieldOfView, int height) const;
    void ResizeShadowMap(int size);
    void PackLights();
    // Whether frame light i reaches the batch where the camera can see it.
    bool Reaches(int i, const Batch& b) const;
    // One draw of a batch in the lit pass: which of the frame's lights it takes (at most four,
    // the shadowed one first) and the pass it is drawn in.
    struct PlannedDraw {
        uint32_t batch = 0;
        RenderPass pass = RenderPass::Plain;
        uint8_t count = 0;
        uint8_t spots = 0;  // bit k: its light k is a spot
        uint8_t light[SceneShaders::MAX_LIGHTS] = {};
    };
    // Plans the draw of batch `index` with the frame's lights that reach it; without the
    // frame's light 0 when `withoutFirst`, and with none for an unlit material.
    void Plan(uint32_t index, RenderPass pass, bool withoutFirst);
    // A planned draw's lights, into _lights.
    void Apply(const PlannedDraw& d);
    // The programs this pass draws with in a state they have not been drawn in before: when
    // there are several, the later half goes to the warmer.
    void WarmUpNew();
    // Whether _lights include the frame's light 0 (the shadowed one, the flashlight).
    bool HasFrameLight0() const { return _lights.count > 0 && _lights.reach[0].x == 0.0f; }
    // Marks in the stencil the pixels that frame light 0 can reach, when it is a spot; false
    // when there is no such light or the target has no stencil.
    bool MarkFirstLight(const Mat4& viewProj, const Vec3& eye, float farPlane, unsigned framebuffer,
                        int width, int height);
    // The view's opaque or see-through batches. `flushAfterCone`: the draws inside the split
    // light's cone go to the drawing threads before the rest is drawn.
    void DrawBatches(bool transparent, bool flushAfterCone = false);
    // Draws `count` instances from batch b's slice on: its own, and those of the batches after
    // it that share its draw.
    void DrawBatch(const Batch& b, size_t count);
    // Whether two planned draws differ only in their instances.
    bool SameDraw(const PlannedDraw& a, const PlannedDraw& b) const;
    // Draws the plan from `k` on while it is in `pass`; returns where that ends.
    size_t DrawPlanned(size_t k, RenderPass pass);
    GpuMesh& MeshFor(const MeshData& mesh);

    // One lit program per feature set (see SceneShaders), built on first use.
    // Indexed by features | light count << 3 | spot mask << 6.
    enum Feature { LIT = 1, SHADOW = 2, GLOSSY = 4, VARIANTS = 8 * 8 * (1 << SceneShaders::MAX_LIGHTS) };
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        int viewProj, tiling, worldUV, color, emission, smoothness, texture, cameraPos, ambient, fogColor,
            fog, lightPos, lightDir, lightColor, lightCone, shadowMatrix, shadowMap;
        int lights = 0;
        long frameSet = -1;  // frame uniforms are set once per frame per program
        uint8_t passes = 0;  // bit p: planned in pass p already; bit 4 + p: into the window
    };
    // A material's features drawn with `lights` lights, `first` whether light 0 is the frame's.
    int FeaturesOf(const Material& m, int lights, bool first) const;
    static int VariantIndex(int features, int lights, int spots);
    static int VariantLights(int index) { return (index >> 3) & 7; }
    static int VariantSpots(int index) { return index >> 6; }
    // Marks `pass` (into the window or a render target) planned for the variant; false when it
    // was already.
    static bool FirstPlanned(Variant& v, RenderPass pass, bool window);
    std::string VertexHeader(int features) const;
    std::string FragmentHeader(int features, int lights, int spots) const;
    Variant& Use(int features);
    void SetFrameUniforms(Variant& v);

    RenderSettings _settings;
    std::string _header;
    Variant _variants[VARIANTS];
    const Variant* _current = nullptr;
    ShaderProgram _depth;
    int _depthViewProj = -1;
    long _frameStamp = 0;
    Mat4 _viewProj{1};
    Frustum _view{Mat4(1)};  // of the camera, to its far plane or the fog's end
    Vec3 _eye{0};
    struct LightUniforms {
        Vec4 pos[MAX_FRAME_LIGHTS], dir[MAX_FRAME_LIGHTS], color[MAX_FRAME_LIGHTS], cone[MAX_FRAME_LIGHTS];
        Vec4 reach[MAX_FRAME_LIGHTS];      // centre and range, for choosing lights per batch
        uint64_t rooms[MAX_FRAME_LIGHTS];  // the rooms it may light
        int count = 0;
        int spots = 0;  // bit i: light i is a spot
    } _frameLights, _lights;
    std::vector<PlannedDraw> _plan;  // the pass being drawn
    struct FreshProgram {
        int features, index;  // into _variants
        RenderPass pass;
    };
    std::vector<FreshProgram> _fresh;  // programs the pass draws with in a state new to them
    std::unique_ptr<ShaderWarmer> _warmer;
    bool _windowTarget = false;  // this frame draws into the window's own buffers

    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> _meshes;
    TextureCache _textures{true};
    std::vector<Batch> _batches, _shadowBatches;
    std::unordered_map<uint64_t, size_t> _batchIndex, _shadowIndex;
    uint64_t _materialGeneration = 0;
    unsigned _instanceBuffer = 0, _shadowInstanceBuffer = 0;
    size_t _instanceCapacity = 0, _shadowInstanceCapacity = 0;
    std::vector<Mat4> _staging;
    std::vector<uint32_t> _byMesh;  // the view's batches as laid out in the instance buffer
    size_t _preparedBatches = 0;
    std::vector<const Material*> _toPrepare;

    std::vector<ChosenLight> _chosen;
    const Light* _shadowLight = nullptr;
    Mat4 _shadowMatrix{1};
    uint64_t _gatherStamp =
        0;  // of what the last gathering of casters found: renderers, poses, meshes, materials
    uint64_t _shadowStamp = 0;  // of what the shadow map holds
    Mat4 _shadowViewProj{0};
    bool _shadowValid = false;
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int _shadowSize = 0;  // the map's side now
    Image _white = TextureCache::MaterialWhite();
    SpotVolume _spotVolume;
    std::unique_ptr<GpuMesh> _spotVolumeGpu;
    unsigned _identityInstance = 0;
    bool _split = false;  // this frame shades frame light 0 only where the stencil says
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    } _firstLightRect;               // where on the screen the stencil can say so
    bool _depthClamp = false;        // desktop GL has it; GLES 3.0 only with an extension
    unsigned _stencilChecked = ~0u;  // the framebuffer last asked whether it has a stencil
    bool _hasStencil = false;

    RoomGraph _roomGraph;
    RoomVisibility _visibility;
    RoomVisibility _lightVisibility;  // of the shadowed light
    RenderStats _stats;
};

}  // namespace engine
