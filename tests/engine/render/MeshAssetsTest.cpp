/*
 * Checks the path a mesh or material takes into a scene: the built-in shapes, the OBJ text reader,
 * and the scene loader that looks both up by name. The first two tests work in memory. The last
 * one builds a throwaway content folder, points the content root at it and loads one-object scenes
 * from there. The content root and the material library are shared by the whole process, so the
 * fixture puts both back after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/TextResources.h"
#include "engine/core/Value.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMeshFile.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(MeshPrimitivesTest, EveryPrimitiveIsClosedAroundItsCentreAndWindsOutward) {
    for (const char* name : {"box", "sphere", "cylinder", "capsule"}) {
        auto mesh = MeshPrimitives::Find(name);
        ASSERT_TRUE(mesh) << name;
        int inward = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            Vec3 a = mesh->vertices[mesh->indices[i]].position,
                 b = mesh->vertices[mesh->indices[i + 1]].position,
                 c = mesh->vertices[mesh->indices[i + 2]].position;
            // The cross product points out of the face that b - a and c - a turn around. As each
            // shape is centred on the origin, a triangle's midpoint also serves as the outward
            // direction, so a dot product of zero or less means it winds inward.
            Vec3 n = glm::cross(b - a, c - a);
            // A triangle with almost no area has no dependable normal, so its sign would be noise.
            if (glm::length(n) < 1e-7f) continue;  // the poles' slivers
            if (glm::dot(n, (a + b + c) / 3.0f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
        // Shadows are drawn from the back faces of closed meshes only.
        EXPECT_TRUE(mesh->closed) << name;
    }
    EXPECT_FALSE(MeshPrimitives::Find("plane")->closed);
    EXPECT_FALSE(MeshPrimitives::Find("quad")->closed);
    EXPECT_EQ(MeshPrimitives::Find("box")->boundsMax, Vec3(0.5f));
    EXPECT_EQ(MeshPrimitives::Find("capsule")->boundsMax.y, 1.0f);
    EXPECT_EQ(MeshPrimitives::Find("plane")->boundsMax, Vec3(5, 0, 5));
    EXPECT_EQ(MeshPrimitives::Find("quad")->vertices[0].normal, Vec3(0, 0, -1));
}

TEST(ObjMeshFileTest, ReadsPolygonsWithOrWithoutNormalsAndNamesBadLines) {
    // The last corner, -1/-1, counts back from the newest entry, so it means vertex 4 and texture
    // coordinate 4. The four-cornered face must come out as two triangles, hence 6 indices below.
    auto mesh = ObjMeshFile::Parse(
        "# a square in the xy plane, counter-clockwise seen from +z\n"
        "o square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "f 1/1 2/2 3/3 -1/-1\n",
        "square.obj");
    ASSERT_EQ(mesh->indices.size(), 6u);
    // Right-handed +z becomes the game's -z.
    EXPECT_EQ(mesh->vertices[0].normal, Vec3(0, 0, -1));
    // Texture coordinates pass through as written: turned upside down, this corner would read (1,
    // 0).
    EXPECT_EQ(mesh->vertices[2].uv, Vec2(1, 1));
    EXPECT_FALSE(mesh->closed);
    // A tetrahedron is closed; with one face gone it is not.
    const std::string tetra = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\n";
    // Face 2 3 4 gives edges 2-3, 3-4 and 2-4 their second triangle. Without it each of them
    // borders only one, which leaves the mesh open.
    EXPECT_TRUE(ObjMeshFile::Parse(tetra + "f 2 3 4\n", "tetra.obj")->closed);
    EXPECT_FALSE(ObjMeshFile::Parse(tetra, "open.obj")->closed);

    struct Bad {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 9\n", "bad.obj:3:7", "no vertex 9"},
        {"v 0 0\n", "bad.obj:1:1", "v needs 3 numbers"},
        {"v 0 0 x\n", "bad.obj:1:7", "not a number"},
        {"v 0 0 0\nbanana 1\n", "bad.obj:2:1", "unknown OBJ line"},
        {"v 0 0 0\n", "bad.obj:1:1", "no faces"},
    };
    for (const Bad& c : cases) {
        try {
            ObjMeshFile::Parse(c.text, "bad.obj");
            ADD_FAILURE() << c.text;
        } catch (const DataError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

// A content folder with a mesh file and materials, one of them naming a texture that is not there.
class RenderAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("zv_render_assets_" + std::to_string(::getpid()));
        fs::create_directories(root / "meshes");
        std::ofstream(root / "meshes" / "wedge.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
        std::ofstream(root / "meshes" / "broken.obj") << "v 0 0 0\nf 1 2 3\n";
        std::ofstream(root / "materials.yaml") << "oak: {texture: {recipe: wood}}\n";
        TextResources::SetContentRoot(root);
        // Reload comes after the new root is set and materials.yaml is written, so that the
        // library picks up "oak" from this folder.
        MaterialLibrary::Get().Reload();
    }
    void TearDown() override {
        // The root goes back first, so that Reload reads the real materials again; the folder is
        // removed last.
        TextResources::SetContentRoot(fs::path(ZV_SOURCE_DIR) / "content");
        MaterialLibrary::Get().Reload();
        fs::remove_all(root);
    }
    std::string LoadError(const std::string& components) {
        fs::path scene = root / "room.yaml";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(scene) << "objects:\n  - name: Thing\n    components:\n      - MeshRenderer: "
                             << components << "\n";
        try {
            SceneLoader().Load(scene.string(), "room");
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root;
    Engine engine;
};

TEST_F(RenderAssetsTest, MissingMeshesMaterialsAndTexturesAreSceneErrorsWithTheirPlace) {
    EXPECT_EQ(LoadError("{mesh: wedge, material: oak}"), "");
    EXPECT_TRUE(MeshLibrary::Get().Find("wedge"));
    // The same mesh answers to its bare name and to its path below the content root.
    EXPECT_TRUE(MeshLibrary::Get().Find("meshes/wedge.obj"));

    struct Case {
        const char* components;
        const char* what;
    } cases[] = {
        {"{mesh: cone}", "no mesh \"cone\""},
        {"{mesh: broken}", "broken.obj:2:5: no vertex 2"},
        {"{mesh: box, material: teak}", "no material \"teak\""},
        {"{mesh: box, material: oak, castShadows: maybe}", "expected a boolean"},
    };
    for (const Case& c : cases) {
        std::string err = LoadError(c.components);
        EXPECT_NE(err.find("room.yaml:4:"), std::string::npos) << c.components << " -> " << err;
        EXPECT_NE(err.find(c.what), std::string::npos) << c.components << " -> " << err;
    }
    // A texture file that is missing breaks materials.yaml; every scene naming a material says where.
    std::ofstream(root / "materials.yaml") << "oak: {texture: {recipe: wood}}\n"
                                              "poster:\n"
                                              "  texture: textures/poster.png\n";
    MaterialLibrary::Get().Reload();
    std::string err = LoadError("{material: oak}");
    EXPECT_NE(err.find("materials.yaml:3:12"), std::string::npos) << err;
    EXPECT_NE(err.find("no texture file"), std::string::npos) << err;
}

}  // namespace
