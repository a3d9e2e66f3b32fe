// What rays walk instead of the broadphase's own trees: two flat four-way trees of the
// colliders' bounds, one of those that stay where they are and one of those that moved lately.
//
// Why not the broadphase's trees: they are binary trees of nodes scattered over the heap, kept
// for pair finding, whose walk is a branch per child and a pointer per step; a ray through a
// few hundred bounds took about 17 node visits and most of its time in mispredicted branches.
// A four-way tree tests a node's four children at once, lies in one array and is about half as
// deep. Splits are at the median along the widest spread of the centres, which keeps the tree
// balanced whatever the scene.
//
// Keeping it current: the broadphase below tells of every proxy made, removed or given new
// bounds, and the next ray builds again what changed. A proxy that moves joins the moving tree,
// which is small and rebuilt whenever one of its members moves; the still tree is rebuilt only
// when a proxy comes or goes, or a still one starts moving. A proxy that has not moved for a
// while goes back to the still tree at the next full build.
#pragma once

#include <btBulletCollisionCommon.h>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng::physics::detail {

/// A segment as the trees test it: from its start, the inverse of its extent per axis.
struct RaySegment {
    float from[3];
    float inverse[3];
#if defined(__SSE2__)
    __m128 from4[3], inverse4[3];  // each number in all four lanes, for four boxes at once
#endif
    void prepare() {
#if defined(__SSE2__)
        for (int k = 0; k < 3; ++k) {
            from4[k] = _mm_set1_ps(from[k]);
            inverse4[k] = _mm_set1_ps(inverse[k]);
        }
#endif
    }
};

class RayTree {
public:
    struct Item {
        float min[3], max[3];
        const btBroadphaseProxy* proxy;
    };

    /// Builds the tree over `items` (reordered in place; they are kept).
    void build(std::vector<Item> items);
    /// Builds it again over the same proxies at their bounds now (no allocation).
    void rebuildAtCurrentBounds();
    bool empty() const { return items_.empty(); }
    const std::vector<Item>& items() const { return items_; }

    /// Calls visit(proxy) for every item whose bounds the segment crosses before `reach` (a
    /// fraction of the segment, which visit may lower: items entered beyond it are skipped),
    /// nearer items first.
    template <class Visit>
    void cast(const RaySegment& s, const float& reach, Visit&& visit) const {
        if (!nodes_.empty()) castFrom(0, s, reach, visit);
    }

private:
    struct alignas(16) Node {
        float minX[4], minY[4], minZ[4], maxX[4], maxY[4], maxZ[4];
        std::int32_t child[4];  // >= 0: a node; < 0: ~(item index)
        std::int32_t count;
    };
    int buildNode(int begin, int end);
    template <class Visit>
    void castFrom(std::int32_t root, const RaySegment& s, const float& reach, Visit& visit) const;
    /// Which of the node's four boxes the segment enters before `reach` (a bit each), and
    /// where (as fractions of the segment, in `out`).
    static int enter(const Node& n, const RaySegment& s, float reach, float out[4]) {
#if defined(__SSE2__)
        // Slabs per axis: the entry is the latest near plane, the exit the earliest far plane.
        __m128 t0 = _mm_setzero_ps(), t1 = _mm_set1_ps(reach);
        const float* mins[3] = {n.minX, n.minY, n.minZ};
        const float* maxs[3] = {n.maxX, n.maxY, n.maxZ};
        for (int k = 0; k < 3; ++k) {
            const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(mins[k]), s.from4[k]), s.inverse4[k]);
            const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(maxs[k]), s.from4[k]), s.inverse4[k]);
            t0 = _mm_max_ps(t0, _mm_min_ps(a, b));
            t1 = _mm_min_ps(t1, _mm_max_ps(a, b));
        }
        _mm_storeu_ps(out, t0);
        return _mm_movemask_ps(_mm_cmple_ps(t0, t1));
#else
        int mask = 0;
        for (int c = 0; c < 4; ++c) {
            float t0 = 0, t1 = reach;
            const float lo[3] = {n.minX[c], n.minY[c], n.minZ[c]}, hi[3] = {n.maxX[c], n.maxY[c], n.maxZ[c]};
            for (int k = 0; k < 3; ++k) {
                const float a = (lo[k] - s.from[k]) * s.inverse[k], b = (hi[k] - s.from[k]) * s.inverse[k];
                t0 = std::max(t0, std::min(a, b));
                t1 = std::min(t1, std::max(a, b));
            }
            out[c] = t0;
            mask |= int(t0 <= t1) << c;
        }
        return mask;
#endif
    }

    std::vector<Item> items_;
    std::vector<Node> nodes_;
};

/// The broadphase, telling the ray trees of every change to its proxies.
class TrackedBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    /// Brings the two trees up to date with the proxies (cheap when nothing changed).
    void refreshRayTrees();
    const RayTree& stillTree() const { return still_; }
    const RayTree& movingTree() const { return moving_; }
    int fullBuilds() const { return fullBuilds_; }

private:
    void fullBuild();
    static RayTree::Item itemOf(const btBroadphaseProxy* p);

    bool membershipChanged_ = true;
    bool movingChanged_ = false;
    bool stillMoved_ = false;
    std::uint64_t refreshes_ = 0;
    // Proxies that moved, with the refresh count when they last did; and whether each is in
    // the moving tree.
    struct Motion {
        std::uint64_t lastMoved = 0;
        bool inMovingTree = false;
    };
    std::unordered_map<const btBroadphaseProxy*, Motion> motion_;
    RayTree still_, moving_;
    int fullBuilds_ = 0;
};

// ---- the walk, inline for the ray tests it calls --------------------------------------------------

template <class Visit>
void RayTree::castFrom(std::int32_t root, const RaySegment& s, const float& reach, Visit& visit) const {
    struct Pending {
        std::int32_t ref;  // as Node::child (on the stack always a node)
        float t;
    };
    // A balanced tree pushes at most three more per level than it pops, and has few levels;
    // past this depth the walk goes on by recursion.
    constexpr int kStack = 128;
    Pending stack[kStack];
    int n = 0;
    stack[n++] = {root, 0.0f};
    while (n > 0) {
        const Pending p = stack[--n];
        if (p.t > reach) continue;
        const Node& node = nodes_[std::size_t(p.ref)];
        float t[4];
        int entered = enter(node, s, reach, t);  // unused slots are never entered
        if (!entered) continue;
        // The children entered, nearest first.
        Pending hits[4];
        int h = 0;
        while (entered) {
            const int k = __builtin_ctz(unsigned(entered));
            entered &= entered - 1;
            int j = h++;
            while (j > 0 && hits[j - 1].t > t[k]) {
                hits[j] = hits[j - 1];
                --j;
            }
            hits[j] = {node.child[k], t[k]};
        }
        // Items at once, nearest first (each may shorten the reach); nodes onto the stack,
        // nearest on top.
        int nodesHit = 0;
        for (int k = 0; k < h; ++k) {
            if (hits[k].ref < 0) {
                if (hits[k].t <= reach) visit(items_[std::size_t(~hits[k].ref)].proxy);
            } else {
                hits[nodesHit++] = hits[k];
            }
        }
        if (n + nodesHit > kStack) {
            for (int k = 0; k < nodesHit; ++k)
                if (hits[k].t <= reach) castFrom(hits[k].ref, s, reach, visit);
            continue;
        }
        for (int k = nodesHit - 1; k >= 0; --k) stack[n++] = hits[k];
    }
}

}  // namespace eng::physics::detail
