/*
 * Turns mesh data into one interleaved vertex array with indices, cut into chunks that each carry
 * a bounding sphere. Equal vertices are merged first, then damaged triangles are dropped, and the
 * rest are sorted by place so that a chunk covers a compact region. A second, optional step
 * rewrites a finished layout for flat shading: it lets triangles share vertices across different
 * faces, as long as each triangle's last vertex carries its own normal and colour. That step keeps
 * every triangle at its place in the index list, so the chunks made earlier remain valid.
 */
#include "engine/render/mesh_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace eng::render {

namespace {
/// A key of N floats compared and hashed by their bytes (FNV-1a): equal keys are equal bytes.
template <int N>
struct FloatKey {
    float v[N];
    // Comparing bytes keeps equality in step with the hash: 0.0 and -0.0 are different keys and
    // stay separate vertices, while a NaN matches its own bit pattern.
    bool operator==(const FloatKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    struct Hash {
        std::size_t operator()(const FloatKey& k) const {
            const auto* p = reinterpret_cast<const unsigned char*>(k.v);
            std::uint64_t h = 1469598103934665603ull;
            for (std::size_t i = 0; i < sizeof k.v; ++i) h = (h ^ p[i]) * 1099511628211ull;
            return std::size_t(h);
        }
    };
};
using VertexKey = FloatKey<MeshLayout::kFloatsPerVertex>;
using VertexKeyHash = VertexKey::Hash;

// Reads the indices from the layout, so the range must already be stored there. An empty range
// keeps the chunk's default bounds.
MeshChunk boundChunk(const MeshLayout& out, std::uint32_t first, std::uint32_t count) {
    MeshChunk c;
    c.firstIndex = first;
    c.indexCount = count;
    if (count == 0) return c;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (std::uint32_t i = first; i < first + count; ++i) {
        const float* p = &out.vertices[std::size_t(out.indices[i]) * MeshLayout::kFloatsPerVertex];
        lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
        hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
    }
    c.centre = (lo + hi) * 0.5f;
    // Half the box's diagonal, so the sphere reaches every corner: a flat box of 6 by 8 gives 5.
    // It encloses all the vertices but need not be the smallest such sphere.
    c.radius = ((hi - lo) * 0.5f).length();
    return c;
}
}  // namespace

MeshLayout layoutMesh(const MeshData& d, int chunkTriangles) {
    MeshLayout out;
    const std::size_t n = d.positions.size();

    // Merge vertices whose every attribute is the same.
    std::vector<std::uint32_t> remap(n);
    std::unordered_map<VertexKey, std::uint32_t, VertexKeyHash> seen;
    seen.reserve(n);
    out.vertices.reserve(n * MeshLayout::kFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = d.positions[i];
        Vec3 nr = i < d.normals.size() ? d.normals[i] : Vec3::up();
        Color c = i < d.colors.size() ? d.colors[i] : Color::white();
        Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
        // The key holds the floats in the order the vertex array stores them, so a new key can be
        // copied there as it is.
        VertexKey k{{p.x, p.y, p.z, nr.x, nr.y, nr.z, c.r, c.g, c.b, c.a, uv.x, uv.y}};
        // The map's size before the insertion is the next free vertex number. It matches the array
        // because a vertex is appended just when its key is new.
        auto [it, added] = seen.emplace(k, std::uint32_t(seen.size()));
        if (added) out.vertices.insert(out.vertices.end(), std::begin(k.v), std::end(k.v));
        remap[i] = it->second;
    }

    // Triangles whose indices are all in range.
    std::vector<std::uint32_t> tris;
    tris.reserve(d.indices.size());
    for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        std::uint32_t a = d.indices[t], b = d.indices[t + 1], c = d.indices[t + 2];
        // Checked against the original vertex count before remap is read, since remap has exactly
        // that many entries.
        if (a >= n || b >= n || c >= n) continue;
        tris.insert(tris.end(), {remap[a], remap[b], remap[c]});
    }
    const std::size_t triCount = tris.size() / 3;

    // Below twice the chunk size splitting is not worth it: with chunks of 100, a mesh of 199
    // triangles stays whole. A mesh with no valid triangles also ends here, with one chunk of zero
    // indices.
    if (chunkTriangles <= 0 || triCount < std::size_t(chunkTriangles) * 2) {
        // The indices must move into the layout first, because the bounds are computed from there.
        out.indices = std::move(tris);
        out.chunks.push_back(boundChunk(out, 0, std::uint32_t(out.indices.size())));
        return out;
    }

    // A grid over the two widest axes of the bounds; each triangle goes to the cell of its centre.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i < out.vertices.size(); i += MeshLayout::kFloatsPerVertex) {
        const float* p = &out.vertices[i];
        lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
        hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
    }
    float ext[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    int axes[3] = {0, 1, 2};
    // Sorts the axes by extent, widest first, so a terrain is cut across its ground plane and not
    // by height.
    std::sort(axes, axes + 3, [&](int a, int b) { return ext[a] > ext[b]; });
    const int u = axes[0], v = axes[1];
    const float lov[3] = {lo.x, lo.y, lo.z};
    // Cells per side of a square grid: 1000 triangles in chunks of 100 give the root of 10,
    // rounded up to 4, so 16 cells. The chunk size is a target and not a limit, as triangles may
    // crowd into one cell.
    const int side = std::max(1, int(std::ceil(std::sqrt(double(triCount) / chunkTriangles))));
    auto cellOf = [&](std::size_t t) {
        float cu = 0, cv = 0;
        for (int k = 0; k < 3; ++k) {
            const float* p = &out.vertices[std::size_t(tris[t * 3 + k]) * MeshLayout::kFloatsPerVertex];
            cu += p[u];
            cv += p[v];
        }
        auto bucket = [&](float c, int axis) {
            // The argument is the sum of three corners, hence the division. A flat axis puts
            // everything in bucket 0, and the clamp catches a centre lying on the upper bound.
            float f = ext[axis] > 0 ? (c / 3 - lov[axis]) / ext[axis] : 0;
            return std::clamp(int(f * side), 0, side - 1);
        };
        return bucket(cu, u) * side + bucket(cv, v);
    };
    std::vector<std::vector<std::uint32_t>> cells(std::size_t(side) * side);
    for (std::size_t t = 0; t < triCount; ++t) {
        auto& cell = cells[std::size_t(cellOf(t))];
        cell.insert(cell.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
    }
    out.indices.reserve(tris.size());
    // Cells are written one after another, so each chunk is one unbroken index range. Empty cells
    // get no chunk.
    for (const auto& cell : cells) {
        if (cell.empty()) continue;
        std::uint32_t first = std::uint32_t(out.indices.size());
        out.indices.insert(out.indices.end(), cell.begin(), cell.end());
        out.chunks.push_back(boundChunk(out, first, std::uint32_t(cell.size())));
    }
    return out;
}

// Returns false with the layout untouched when some triangle has corners that differ in normal or
// colour, since the whole check runs before anything is rewritten.
bool shareCorners(MeshLayout& l) {
    constexpr int kF = MeshLayout::kFloatsPerVertex;
    const auto vertexAt = [&](std::uint32_t i) { return &l.vertices[std::size_t(i) * kF]; };
    for (std::size_t t = 0; t + 2 < l.indices.size(); t += 3)
        for (int k = 1; k < 3; ++k)
            if (std::memcmp(vertexAt(l.indices[t]) + 3, vertexAt(l.indices[t + std::size_t(k)]) + 3, 7 * sizeof(float)) != 0)
                return false;  // normal and colour (floats 3 to 9) must be the face's at every corner

    // Position and uv: what the corners that are not the triangle's own take from a vertex.
    using Corner = FloatKey<5>;
    using CornerHash = Corner::Hash;
    const auto cornerOf = [&](std::uint32_t i) {
        const float* p = vertexAt(i);
        return Corner{{p[0], p[1], p[2], p[10], p[11]}};
    };
    std::unordered_map<Corner, std::uint32_t, CornerHash> at;
    std::vector<float> vertices;
    vertices.reserve(l.indices.size() / 3 * kF * 5 / 4);
    // Copies a whole old vertex into the new array. An existing entry for that corner is not
    // replaced, so later triangles keep sharing the first vertex placed there.
    const auto add = [&](std::uint32_t from) {
        const float* p = vertexAt(from);
        vertices.insert(vertices.end(), p, p + kF);
        const auto index = std::uint32_t(vertices.size() / kF - 1);
        at.emplace(cornerOf(from), index);
        return index;
    };
    for (std::size_t t = 0; t + 2 < l.indices.size(); t += 3) {
        const std::uint32_t c[3] = {l.indices[t], l.indices[t + 1], l.indices[t + 2]};
        // The triangle's own vertex at a corner nobody stands on yet, so it serves the
        // neighbours too; its corners turned round (the winding kept) to put it last.
        int own = 2;
        // If all three corners are taken, the third stays the choice and gets an extra vertex at
        // the same spot, as the triangle still needs its own normal and colour.
        for (int k = 0; k < 3; ++k)
            if (!at.count(cornerOf(c[k]))) {
                own = k;
                break;
            }
        // Triangles ABC and ACD with different normals show the gain: the first adds A, B and C
        // and is stored as B, C, A; the second adds just D and is stored as A, C, D. Four vertices
        // serve instead of six.
        const std::uint32_t first = c[(own + 1) % 3], second = c[(own + 2) % 3];
        const std::uint32_t ownIndex = add(c[own]);
        // The vertex found may carry another face's normal and colour, which is fine for a corner
        // that is not last.
        auto shared = [&](std::uint32_t i) {
            auto it = at.find(cornerOf(i));
            return it != at.end() ? it->second : add(i);
        };
        const std::uint32_t a = shared(first), b = shared(second);
        l.indices[t] = a;
        l.indices[t + 1] = b;
        l.indices[t + 2] = ownIndex;
    }
    // The old vertices are replaced only after the loop, because each lookup and copy still reads
    // them through the old indices.
    l.vertices = std::move(vertices);
    return true;
}

}  // namespace eng::render
