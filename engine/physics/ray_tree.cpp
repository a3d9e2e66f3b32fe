/*
 * Keeps two four-way bounding box trees over Bullet's broadphase proxies, one for those at rest
 * and one for those that moved lately. TrackedBroadphase notes changes in its proxy overrides, and
 * refreshRayTrees then rebuilds both trees, just the moving one, or neither, so steady motion does
 * not keep rebuilding the still tree. The trees hold bare proxy pointers and copied bounds, so a
 * refresh must come after changes to the broadphase and before the trees are read.
 */
#include "engine/physics/ray_tree.h"

#include <algorithm>

namespace eng::physics::detail {

namespace {
// An unused child slot: a point so far out that every segment misses it.
constexpr float kFar = 1e30f;
// A proxy that has not moved over this many rebuilds goes back to the still tree.
constexpr std::uint64_t kStillAfter = 120;
}  // namespace

// ---- the tree -------------------------------------------------------------------------------------

void RayTree::build(std::vector<Item> items) {
    items_ = std::move(items);
    nodes_.clear();
    if (items_.empty()) return;
    // A first guess, not a bound: 32 items make 1 + 4 + 16 = 21 nodes against the 17 reserved
    // here.
    nodes_.reserve(items_.size() / 2 + 1);
    buildNode(0, int(items_.size()));
}

void RayTree::rebuildAtCurrentBounds() {
    for (Item& it : items_) {
        const btBroadphaseProxy* p = it.proxy;
        for (int k = 0; k < 3; ++k) it.min[k] = p->m_aabbMin[k], it.max[k] = p->m_aabbMax[k];
    }
    nodes_.clear();
    if (!items_.empty()) buildNode(0, int(items_.size()));
}

// Fills one node from items_[begin, end) and returns its index. A child of one item is stored as
// ~index, so item 0 is -1 and item 3 is -4; a larger group becomes a node. The recursion reorders
// items only inside its own group, so item indices already stored stay right.
int RayTree::buildNode(int begin, int end) {
    // The median along the widest spread of the centres.
    auto split = [this](int b, int e) {
        float lo[3] = {kFar, kFar, kFar}, hi[3] = {-kFar, -kFar, -kFar};
        for (int i = b; i < e; ++i) {
            const Item& it = items_[std::size_t(i)];
            for (int k = 0; k < 3; ++k) {
                const float c = it.min[k] + it.max[k];
                lo[k] = std::min(lo[k], c);
                hi[k] = std::max(hi[k], c);
            }
        }
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
        const int mid = b + (e - b) / 2;
        std::nth_element(items_.begin() + b, items_.begin() + mid, items_.begin() + e, [axis](const Item& x, const Item& y) {
            return x.min[axis] + x.max[axis] < y.min[axis] + y.max[axis];
        });
        return mid;
    };

    const int index = int(nodes_.size());
    // The slot is taken before the children are built, which puts the root at 0. No child node can
    // then have index 0, which leaves it free for unused slots.
    nodes_.emplace_back();
    int cuts[5];
    int groups;
    if (end - begin <= 4) {
        groups = end - begin;
        for (int g = 0; g <= groups; ++g) cuts[g] = begin + g;
    } else {
        // Five or more: every quarter holds at least one.
        const int mid = split(begin, end);
        // Five items are cut at 0, 1, 2, 3 and 5. Cutting by count keeps the groups even and ends
        // the recursion even when all centres coincide.
        cuts[0] = begin;
        cuts[1] = split(begin, mid);
        cuts[2] = mid;
        cuts[3] = split(mid, end);
        cuts[4] = end;
        groups = 4;
    }
    Node n;
    for (int g = 0; g < 4; ++g) {
        n.minX[g] = n.minY[g] = n.minZ[g] = n.maxX[g] = n.maxY[g] = n.maxZ[g] = kFar;
        n.child[g] = 0;
    }
    for (int g = 0; g < groups; ++g) {
        float lo[3] = {kFar, kFar, kFar}, hi[3] = {-kFar, -kFar, -kFar};
        for (int i = cuts[g]; i < cuts[g + 1]; ++i) {
            const Item& it = items_[std::size_t(i)];
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], it.min[k]);
                hi[k] = std::max(hi[k], it.max[k]);
            }
        }
        n.minX[g] = lo[0], n.minY[g] = lo[1], n.minZ[g] = lo[2];
        n.maxX[g] = hi[0], n.maxY[g] = hi[1], n.maxZ[g] = hi[2];
        n.child[g] = cuts[g + 1] - cuts[g] == 1 ? ~cuts[g] : buildNode(cuts[g], cuts[g + 1]);
    }
    n.count = groups;
    nodes_[std::size_t(index)] = n;  // by index: the recursion may have moved the array
    return index;
}

// ---- keeping the trees current --------------------------------------------------------------------

btBroadphaseProxy* TrackedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    membershipChanged_ = true;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask,
                                         dispatcher);
}

void TrackedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    membershipChanged_ = true;
    // The address may come back for a new proxy, which must not inherit this one's motion.
    motion_.erase(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void TrackedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    // These are references into the proxy, so the comparison has to come before the base call
    // overwrites them. Equal bounds leave the trees as they are.
    const btVector3 &oldMin = proxy->m_aabbMin, &oldMax = proxy->m_aabbMax;
    if (oldMin.x() != aabbMin.x() || oldMin.y() != aabbMin.y() || oldMin.z() != aabbMin.z() ||
        oldMax.x() != aabbMax.x() || oldMax.y() != aabbMax.y() || oldMax.z() != aabbMax.z()) {
        Motion& m = motion_[proxy];
        m.lastMoved = refreshes_;
        if (m.inMovingTree) movingChanged_ = true;
        else stillMoved_ = true;
    }
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

RayTree::Item TrackedBroadphase::itemOf(const btBroadphaseProxy* p) {
    return {{p->m_aabbMin.x(), p->m_aabbMin.y(), p->m_aabbMin.z()},
            {p->m_aabbMax.x(), p->m_aabbMax.y(), p->m_aabbMax.z()},
            p};
}

void TrackedBroadphase::refreshRayTrees() {
    if (!membershipChanged_ && !stillMoved_ && !movingChanged_) return;
    ++refreshes_;
    // The first move of a still proxy needs the full build, which shifts it into the moving tree;
    // after that its moves cost a rebuild of that tree alone.
    if (membershipChanged_ || stillMoved_) {
        fullBuild();
    } else {
        moving_.rebuildAtCurrentBounds();
    }
    membershipChanged_ = stillMoved_ = movingChanged_ = false;
}

void TrackedBroadphase::fullBuild() {
    ++fullBuilds_;
    struct Collect : btDbvt::ICollide {
        std::vector<const btBroadphaseProxy*> proxies;
        void Process(const btDbvtNode* leaf) override { proxies.push_back(static_cast<const btBroadphaseProxy*>(leaf->data)); }
    } all;
    for (const btDbvt& set : m_sets)
        if (set.m_root) btDbvt::enumLeaves(set.m_root, all);
    std::vector<RayTree::Item> still, moving;
    still.reserve(all.proxies.size());
    for (const btBroadphaseProxy* p : all.proxies) {
        auto m = motion_.find(p);
        // A proxy that last moved just before refresh 10 has lastMoved 9 and counts as moving up
        // to refresh 129. The test runs in full builds only, so it may stay in the moving tree for
        // longer.
        const bool lately = m != motion_.end() && m->second.lastMoved + kStillAfter >= refreshes_;
        // Dropping the entry of a proxy at rest lets its next move count as one in the still tree,
        // which brings on a full build.
        if (m != motion_.end()) {
            if (lately) m->second.inMovingTree = true;
            else motion_.erase(m);
        }
        (lately ? moving : still).push_back(itemOf(p));
    }
    still_.build(std::move(still));
    moving_.build(std::move(moving));
}

}  // namespace eng::physics::detail
