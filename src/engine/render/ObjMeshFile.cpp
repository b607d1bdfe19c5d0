/*
 * Turns OBJ text into an indexed triangle mesh in one pass over its lines. Each line is cut into
 * words with their columns, and the first word decides whether it adds to the position, normal or
 * texture coordinate lists or builds a face from them. A face's indices are looked up in the lists
 * as they stand at that line, so data must come before the faces that use it. Corners with the
 * same position, texture coordinate and normal share one vertex across the whole file, while a
 * corner without a normal gets one computed from its face.
 */
#include "engine/render/ObjMeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/Value.h"

namespace engine {

namespace {

// Where parsing has got to, for error messages. The line is counted up before it is looked at, so
// the first one is 1.
struct Reader {
    std::shared_ptr<const std::string> file;
    int line = 0;
    [[noreturn]] void Fail(int column, const std::string& message) const {
        throw DataError(Mark{file, line, column}, message);
    }
};

// A finite number: "nan" and "inf" parse, but no mesh can be drawn or hit with them.
bool ParseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Parsing stops at the first character that is no part of a number, so the end check is what
    // refuses "1.5x".
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Index into a list of `count` entries: 1-based, or negative from the end.
int Resolve(const Reader& r, int column, int index, size_t count, const char* what) {
    // With 8 entries, 1 gives 0 and -1 gives 7, while 9 and -9 land outside the list and fail.
    int i = index > 0 ? index - 1 : static_cast<int>(count) + index;
    if (index == 0 || i < 0 || i >= static_cast<int>(count))
        r.Fail(column, std::string("no ") + what + " " + std::to_string(index));
    return i;
}

}  // namespace

std::shared_ptr<MeshData> ObjMeshFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The mark has line and column 0, as there is no text to point into.
    if (!in) throw DataError(Mark{std::make_shared<const std::string>(path), 0, 0}, "cannot read mesh file");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

std::shared_ptr<MeshData> ObjMeshFile::Parse(const std::string& text, const std::string& path) {
    Reader r{std::make_shared<const std::string>(path)};
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    auto mesh = std::make_shared<MeshData>();
    mesh->name = path;
    // The vertex already made for a position, texture coordinate and normal, with -1 for a missing
    // texture coordinate. Corners without a normal are never entered.
    std::map<std::tuple<int, int, int>, uint32_t> corners;

    std::istringstream lines(text);
    std::string lineText;
    // The words are views into lineText, so they hold only until the next line is read.
    std::vector<std::pair<std::string_view, int>> words;  // word and its column
    while (std::getline(lines, lineText)) {
        ++r.line;
        // The file is read as binary, so Windows line ends leave a carriage return that would
        // otherwise stick to the last word.
        if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
        words.clear();
        for (size_t i = 0; i < lineText.size();) {
            // A # starts a comment only where a word would begin; inside a word it is an ordinary
            // character.
            if (lineText[i] == '#') break;
            if (lineText[i] == ' ' || lineText[i] == '\t') {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < lineText.size() && lineText[j] != ' ' && lineText[j] != '\t') ++j;
            words.emplace_back(std::string_view(lineText).substr(i, j - i), static_cast<int>(i) + 1);
            i = j;
        }
        if (words.empty()) continue;
        std::string_view key = words[0].first;
        // Words beyond the needed count are ignored, so a v line with a fourth number still loads.
        auto numbers = [&](size_t need, float* out) {
            if (words.size() < need + 1)
                r.Fail(words[0].second, std::string(key) + " needs " + std::to_string(need) + " numbers");
            for (size_t i = 0; i < need; ++i)
                if (!ParseFloat(words[i + 1].first, out[i]))
                    r.Fail(words[i + 1].second, "not a number: " + std::string(words[i + 1].first));
        };
        if (key == "v") {
            float p[3];
            numbers(3, p);
            positions.emplace_back(p[0], p[1], -p[2]);
        } else if (key == "vn") {
            float n[3];
            numbers(3, n);
            normals.emplace_back(n[0], n[1], -n[2]);
        } else if (key == "vt") {
            float t[2];
            numbers(2, t);
            uvs.emplace_back(t[0], t[1]);
        } else if (key == "f") {
            if (words.size() < 4) r.Fail(words[0].second, "a face needs at least three corners");
            std::vector<uint32_t> face;
            bool missingNormal = false;
            for (size_t w = 1; w < words.size(); ++w) {
                std::string_view corner = words[w].first;
                int column = words[w].second;
                int idx[3] = {0, 0, 0};
                size_t part = 0, start = 0;
                // Runs one step past the end so that the last field is closed like the others:
                // "7//3" gives 7, an empty field and 3, leaving idx as 7, 0, 3.
                for (size_t i = 0; i <= corner.size(); ++i) {
                    if (i == corner.size() || corner[i] == '/') {
                        std::string_view field = corner.substr(start, i - start);
                        // Must come before the field is stored, since idx has room for three.
                        if (part > 2) r.Fail(column, "a corner is v, v/t, v//n or v/t/n");
                        if (!field.empty() && !ParseInt(field, idx[part]))
                            r.Fail(column, "not an index: " + std::string(field));
                        if (part == 0 && field.empty()) r.Fail(column, "a corner needs a vertex index");
                        ++part;
                        start = i + 1;
                    }
                }
                int p = Resolve(r, column, idx[0], positions.size(), "vertex");
                // Indices start at 1, so a 0 here stands for a part left out.
                int t = idx[1] ? Resolve(r, column, idx[1], uvs.size(), "texture coordinate") : -1;
                int n = idx[2] ? Resolve(r, column, idx[2], normals.size(), "normal") : -1;
                if (n < 0) missingNormal = true;
                auto key3 = std::make_tuple(p, t, n);
                auto it = corners.find(key3);
                // A corner without a normal gets a vertex of its own, because its normal will come
                // from this face; sharing it would bend the shading of a neighbour.
                if (it == corners.end() || n < 0) {
                    uint32_t index = static_cast<uint32_t>(mesh->vertices.size());
                    mesh->vertices.push_back(
                        MeshVertex{positions[p], n >= 0 ? normals[n] : Vec3(0), t >= 0 ? uvs[t] : Vec2(0)});
                    if (n >= 0) corners.emplace(key3, index);
                    face.push_back(index);
                } else {
                    face.push_back(it->second);
                }
            }
            if (missingNormal) {
                // Flat normal from the file's counter-clockwise winding (mirrored, so negated).
                Vec3 a = mesh->vertices[face[0]].position, b = mesh->vertices[face[1]].position,
                     c = mesh->vertices[face[2]].position;
                // Corners (0,0,0), (1,0,0), (0,1,0) have the cross product (0,0,1), which becomes
                // (0,0,-1): the file's outward +z after mirroring.
                Vec3 n = -glm::cross(b - a, c - a);
                float len = glm::length(n);
                // Three corners in a line, or two in one place, span no area; up is used instead
                // of dividing by zero.
                n = len > 0 ? n / len : Vec3(0, 1, 0);
                // Corners that brought a nonzero normal keep it.
                for (uint32_t i : face)
                    if (mesh->vertices[i].normal == Vec3(0)) mesh->vertices[i].normal = n;
            }
            // Cuts the polygon into a fan round its first corner: 0 1 2 3 becomes 0 1 2 and 0 2 3.
            // This suits convex polygons.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {face[0], face[i], face[i + 1]});
        } else if (key == "o" || key == "g" || key == "s" || key == "usemtl" || key == "mtllib" ||
                   key == "l" || key == "p") {
            // Lines and points are passed over as well, since only triangles are built.
            continue;
        } else {
            r.Fail(words[0].second, "unknown OBJ line \"" + std::string(key) + "\"");
        }
    }
    if (mesh->indices.empty()) throw DataError(Mark{r.file, r.line, 1}, "mesh file has no faces");
    mesh->Finish();
    return mesh;
}

}  // namespace engine
