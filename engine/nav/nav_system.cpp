#include "engine/nav/nav_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_ground.h"
#include "engine/physics/physics.h"

namespace eng {

static bool registeredNav = registerSystem<NavSystem>();

namespace {

constexpr int kMaxAgents = 128;
// Steering: turns taken early, the corridor shortened by sight and by the mesh. With others
// within an agent's query range also separation and obstacle avoidance, whose velocity sampling
// is most of the crowd's cost and has nothing to do for an agent alone.
constexpr unsigned char kAloneFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kCrowdedFlags = kAloneFlags | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
constexpr unsigned short kWalkFlag = 1;
const float kSearchExtents[3] = {2, 4, 2};

struct Geometry {
    std::vector<float> verts;          // 9 floats per triangle
    std::vector<unsigned char> areas;  // one per triangle
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    bool anyWalkable = false;

    void add(const std::vector<Vec3>& tris, bool walkable) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            Vec3 a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Ground is walked from above, whichever way its mesh was wound.
            if (walkable && cross(b - a, c - a).y < 0) std::swap(b, c);
            for (Vec3 p : {a, b, c}) {
                verts.insert(verts.end(), {p.x, p.y, p.z});
                const float v[3] = {p.x, p.y, p.z};
                for (int k = 0; k < 3; ++k) {
                    bmin[k] = std::min(bmin[k], v[k]);
                    bmax[k] = std::max(bmax[k], v[k]);
                }
            }
            areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
            anyWalkable = anyWalkable || walkable;
        }
    }

    /// The key of the mesh built from this geometry with these settings (see nav_cache.h).
    template <class Config>
    std::uint64_t key(const NavBuildSettings& s, const Config& cfg) const {
        std::uint64_t h = nav::cache::kSeed;
        h = nav::cache::mix(h, verts.data(), verts.size() * sizeof(float));
        h = nav::cache::mix(h, areas.data(), areas.size());
        h = nav::cache::mix(h, &s, sizeof s);
        h = nav::cache::mix(h, &cfg, sizeof cfg);
        return h;
    }
};

bool hasAncestorWith(const GameObject& o, bool (*test)(const GameObject&)) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (test(*p)) return true;
    return false;
}

/// The Recast settings for this geometry: every number the build depends on besides the geometry.
rcConfig buildConfig(const Geometry& g, const NavBuildSettings& s) {
    rcConfig cfg{};
    const float extent = std::max(g.bmax[0] - g.bmin[0], g.bmax[2] - g.bmin[2]);
    cfg.cs = std::max(s.cellSize, extent / 1000.0f);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, g.bmin);
    rcVcopy(cfg.bmax, g.bmax);
    cfg.bmax[1] += s.agentHeight;  // room to stand on the highest ground
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

/// Recast's solo-mesh pipeline. Returns the Detour tile data, or empty (with a logged reason).
std::vector<unsigned char> buildMesh(const Geometry& g, const NavBuildSettings& s, const rcConfig& cfg) {
    rcContext ctx(false);
    const int nt = int(g.areas.size());
    std::vector<unsigned char> areas = g.areas;
    // Steep ground is not walkable.
    for (int i = 0; i < nt; ++i) {
        if (areas[i] != RC_WALKABLE_AREA) continue;
        const float* v = &g.verts[std::size_t(i) * 9];
        float e0[3], e1[3], n[3];
        rcVsub(e0, v + 3, v);
        rcVsub(e1, v + 6, v);
        rcVcross(n, e0, e1);
        const float len = std::sqrt(rcVdot(n, n));
        if (!(len > 0) || n[1] / len <= std::cos(cfg.walkableSlopeAngle * kDeg2Rad)) areas[i] = RC_NULL_AREA;
    }

    struct Owned {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Owned() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } o;
    auto fail = [](const char* what) {
        log::error(std::string("walkable mesh: ") + what);
        return std::vector<unsigned char>{};
    };
    o.hf = rcAllocHeightfield();
    if (!o.hf || !rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("no memory for the height field");
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), areas.data(), nt, *o.hf, cfg.walkableClimb))
        return fail("could not rasterize the ground");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
    o.chf = rcAllocCompactHeightfield();
    if (!o.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf))
        return fail("could not compact the height field");
    // Each stage's input goes as soon as the next stage is made: on a large map the height field
    // alone is tens of megabytes, and the peak of the build is what a phone must have free.
    rcFreeHeightField(o.hf);
    o.hf = nullptr;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("could not erode the walkable area");
    if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *o.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("could not build regions");
    o.cset = rcAllocContourSet();
    if (!o.cset || !rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset))
        return fail("could not build contours");
    o.pmesh = rcAllocPolyMesh();
    if (!o.pmesh || !rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh))
        return fail("could not build polygons (too many vertices?)");
    rcFreeContourSet(o.cset);
    o.cset = nullptr;
    o.dmesh = rcAllocPolyMeshDetail();
    if (!o.dmesh || !rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh))
        return fail("could not build the detail mesh");
    if (o.pmesh->npolys == 0) return fail("no walkable ground left after the obstacles");
    for (int i = 0; i < o.pmesh->npolys; ++i)
        if (o.pmesh->areas[i] == RC_WALKABLE_AREA) o.pmesh->flags[i] = kWalkFlag;

    dtNavMeshCreateParams p{};
    p.verts = o.pmesh->verts;
    p.vertCount = o.pmesh->nverts;
    p.polys = o.pmesh->polys;
    p.polyAreas = o.pmesh->areas;
    p.polyFlags = o.pmesh->flags;
    p.polyCount = o.pmesh->npolys;
    p.nvp = o.pmesh->nvp;
    p.detailMeshes = o.dmesh->meshes;
    p.detailVerts = o.dmesh->verts;
    p.detailVertsCount = o.dmesh->nverts;
    p.detailTris = o.dmesh->tris;
    p.detailTriCount = o.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, o.pmesh->bmin);
    rcVcopy(p.bmax, o.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("could not pack the mesh");
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

void copy3(float* d, Vec3 v) {
    d[0] = v.x;
    d[1] = v.y;
    d[2] = v.z;
}
Vec3 vec3(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

struct NavSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::unordered_map<std::uint64_t, std::vector<unsigned char>> cache;
    nav::GroundHeights ground;  // the walkable ground itself, under the mesh
    float heightStep = 0.2f;    // the voxel height of the mesh in use

    Impl() {
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }
    ~Impl() { clear(); }

    void clear() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }

    bool load(const std::vector<unsigned char>& bytes, float maxRadius) {
        clear();
        auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
            dtFree(data);
            clear();
            return false;
        }
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        if (!query || dtStatusFailed(query->init(mesh, 2048)) || !crowd || !crowd->init(kMaxAgents, maxRadius, mesh)) {
            clear();
            return false;
        }
        return true;
    }

    bool nearest(Vec3 p, dtPolyRef& ref, float* out, const float* ext = kSearchExtents) const {
        if (!query) return false;
        float pos[3];
        copy3(pos, p);
        ref = 0;
        return dtStatusSucceed(query->findNearestPoly(pos, ext, &filter, &ref, out)) && ref != 0;
    }

    /// A point of the mesh put down onto the ground under it. The mesh lies up to a height step
    /// above the ground (its voxels' tops) and, between its detail samples, up to another step
    /// off it either way.
    Vec3 onGround(Vec3 p) const {
        float y;
        if (ground.height(p.x, p.z, p.y - 2 * heightStep - 0.05f, p.y + heightStep + 0.05f, y)) p.y = y;
        return p;
    }
};

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {}
NavSystem::~NavSystem() {
    for (NavAgent* a : agents_) a->slot_.index = -1;
}

bool NavSystem::hasMesh() const { return impl_->mesh != nullptr; }

void NavSystem::sceneLoaded(World& world) { rebuild(world); }

void NavSystem::sceneUnloaded(World&) {
    for (NavAgent* a : agents_) a->slot_.index = -1;
    impl_->clear();
    impl_->ground.clear();
}

bool NavSystem::rebuild(World& world) {
    physics::syncTransforms();
    Geometry g;
    std::vector<Vec3> tris;
    for (Collider* c : world.findComponents<Collider>()) {
        if (!c->isActiveAndEnabled() || !c->inWorld() || c->isTrigger || c->attachedRigidbody()) continue;
        const GameObject& o = c->object();
        if (hasAncestorWith(o, [](const GameObject& x) { return x.get<NavIgnore>() || x.get<NavAgent>(); })) continue;
        const bool walkable = c->kind() == Collider::Kind::Terrain ||
                              hasAncestorWith(o, [](const GameObject& x) { return x.get<NavWalkable>() != nullptr; });
        tris.clear();
        c->appendWorldTriangles(tris);
        g.add(tris, walkable);
    }

    // Agents leave the old crowd; they join the new one below.
    for (NavAgent* a : agents_) a->slot_.index = -1;
    impl_->clear();
    impl_->ground.clear();
    if (!g.anyWalkable) return false;
    // Every surface counts: the mesh also runs over low obstacles it can step onto.
    impl_->ground.build(g.verts, std::vector<unsigned char>(g.areas.size(), 1));
    impl_->heightStep = settings_.cellHeight;

    float maxRadius = settings_.agentRadius;
    for (NavAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius);
    const rcConfig cfg = buildConfig(g, settings_);
    const std::uint64_t key = g.key(settings_, cfg);
    // This run's meshes first, then the cache folder's, and only then a build.
    auto it = impl_->cache.find(key);
    if (it != impl_->cache.end()) {
        ++cacheHits_;
    } else {
        std::vector<unsigned char> bytes;
        if (nav::cache::read(key, bytes) && impl_->load(bytes, maxRadius)) {
            ++cacheHits_;
            ++storedHits_;
            impl_->cache.emplace(key, std::move(bytes));
            for (NavAgent* a : agents_) {
                a->targetDirty_ = true;
                warpAgent(*a);
            }
            return true;
        }
        ++builds_;
        bytes = buildMesh(g, settings_, cfg);
        if (bytes.empty()) return false;
        nav::cache::write(key, bytes);
        it = impl_->cache.emplace(key, std::move(bytes)).first;
    }
    if (!impl_->load(it->second, maxRadius)) {
        log::error("walkable mesh: Detour refused the built mesh");
        return false;
    }
    for (NavAgent* a : agents_) {
        a->targetDirty_ = true;
        warpAgent(*a);
    }
    return true;
}

bool NavSystem::nearestPoint(Vec3 p, Vec3& out, float range) const {
    dtPolyRef ref;
    float pt[3];
    const float ext[3] = {range, range * 2, range};
    if (!impl_->nearest(p, ref, pt, ext)) return false;
    out = impl_->onGround(vec3(pt));
    return true;
}

bool NavSystem::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtPolyRef a, b;
    float pa[3], pb[3];
    if (!impl_->nearest(from, a, pa) || !impl_->nearest(to, b, pb)) return false;
    dtPolyRef polys[256];
    int n = 0;
    if (dtStatusFailed(impl_->query->findPath(a, b, pa, pb, &impl_->filter, polys, &n, 256)) || n == 0) return false;
    float straight[256 * 3];
    int ns = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(pa, pb, polys, n, straight, nullptr, nullptr, &ns, 256))) return false;
    for (int i = 0; i < ns; ++i) corners.push_back(impl_->onGround(vec3(&straight[i * 3])));
    // A partial path (the goal is cut off) does not end at the goal.
    return ns > 0 && distance(vec3(&straight[(ns - 1) * 3]), vec3(pb)) < 0.1f;
}

// ---- agents -------------------------------------------------------------------------------------

void NavSystem::addAgent(NavAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    warpAgent(a);
}

void NavSystem::removeAgent(NavAgent& a) {
    if (a.slot_.index >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.slot_.index);
    a.slot_.index = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavSystem::warpAgent(NavAgent& a) {
    dtCrowd* crowd = impl_->crowd;
    if (a.slot_.index >= 0 && crowd) crowd->removeAgent(a.slot_.index);
    a.slot_.index = -1;
    a.lastWritten_ = a.transform().position();
    if (!crowd) return;
    dtPolyRef ref;
    float pt[3];
    if (!impl_->nearest(a.transform().position(), ref, pt)) return;  // off the mesh: straight lines
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.updateFlags = kAloneFlags;  // until the crowd has looked for neighbours
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2;
    a.slot_.index = crowd->addAgent(pt, &p);
    a.targetDirty_ = true;
}

void NavSystem::turnTowards(NavAgent& a, Vec3 v, float dt) {
    v.y = 0;
    if (v.sqrLength() < 1e-4f) return;
    const Quat want = Quat::lookRotation(v.normalized(), Vec3::up());
    a.transform().setRotation(rotateTowards(a.transform().rotation(), want, a.angularSpeed * dt));
}

void NavSystem::steerStraight(NavAgent& a, float dt) {
    Vec3 pos = a.transform().position();
    if (!a.hasDestination_) {
        a.velocity_ = {};
        return;
    }
    Vec3 to = a.destination_ - pos;
    to.y = 0;
    a.remaining_ = to.length();
    if (a.remaining_ <= std::max(a.stoppingDistance, 0.01f)) a.arrived_ = true;
    if (a.isStopped || a.arrived_) {
        a.velocity_ = {};
        return;
    }
    const float step = std::min(a.speed * dt, a.remaining_);
    a.velocity_ = to.normalized() * a.speed;
    pos += to.normalized() * step;
    a.transform().setPosition(pos);
    a.lastWritten_ = pos;
    turnTowards(a, a.velocity_, dt);
}

void NavSystem::advance(World& world, float dt) {
    if (!(dt > 0)) return;
    dtCrowd* crowd = impl_->crowd;
    // A copy to walk (into a kept buffer: no allocation per frame), as agents may come and go.
    std::vector<NavAgent*>& agents = walking_;
    agents = agents_;
    for (NavAgent* a : agents) {
        if (a->slot_.index >= 0 && crowd) {
            // The game moved the object itself: the agent starts again from there.
            if (distance(a->transform().position(), a->lastWritten_) > 1e-3f) warpAgent(*a);
        }
        if (a->slot_.index < 0 || !crowd) {
            steerStraight(*a, dt);
            continue;
        }
        const int i = a->slot_.index;
        if (a->targetDirty_) {
            a->targetDirty_ = false;
            dtPolyRef ref;
            float pt[3];
            if (!a->hasDestination_) crowd->resetMoveTarget(i);
            else if (impl_->nearest(a->destination_, ref, pt)) crowd->requestMoveTarget(i, ref, pt);
            else crowd->resetMoveTarget(i);  // nowhere on the mesh near the destination
        }
        const dtCrowdAgent* ag = crowd->getAgent(i);
        const float want = (a->isStopped || a->arrived_ || !a->hasDestination_) ? 0.0f : a->speed;
        // Neighbours as the crowd found them last frame.
        const unsigned char flags = ag->nneis > 0 ? kCrowdedFlags : kAloneFlags;
        const dtCrowdAgentParams& now = ag->params;
        if (now.maxSpeed != want || now.maxAcceleration != a->acceleration || now.radius != a->radius ||
            now.updateFlags != flags) {
            dtCrowdAgentParams p = now;
            p.maxSpeed = want;
            p.maxAcceleration = a->acceleration;
            p.radius = a->radius;
            p.updateFlags = flags;
            crowd->updateAgentParameters(i, &p);
        }
    }
    if (crowd) crowd->update(dt, nullptr);

    for (NavAgent* a : agents) {
        if (a->slot_.index < 0 || !crowd) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->slot_.index);
        if (!ag || !ag->active) continue;
        if (a->arrived_) {
            // Halted where it arrived; the crowd slot was put back there on arrival.
            a->velocity_ = {};
            continue;
        }
        // A stopped agent slows to a halt at its acceleration and keeps its path.
        a->velocity_ = vec3(ag->vel);
        const Vec3 feet = impl_->onGround(vec3(ag->npos));
        a->transform().setPosition(feet);
        a->lastWritten_ = feet;
        if (!a->isStopped) turnTowards(*a, a->velocity_, dt);

        // Path length left: through the corners Detour keeps ahead, then on to the target.
        if (a->hasDestination_) {
            float left = 0;
            Vec3 at = vec3(ag->npos);
            for (int k = 0; k < ag->ncorners; ++k) {
                const Vec3 c = vec3(&ag->cornerVerts[k * 3]);
                left += distance(at, c);
                at = c;
            }
            const bool endInSight = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            if (!endInSight) left += distance(at, ag->targetState == DT_CROWDAGENT_TARGET_VALID ? vec3(ag->targetPos) : a->destination_);
            a->remaining_ = left;
            if (left <= std::max(a->stoppingDistance, 0.05f)) {
                // Within the stopping distance: halt at once, and keep the crowd slot here.
                a->arrived_ = true;
                a->velocity_ = {};
                warpAgent(*a);
            }
        }
    }
}

// ---- free functions -----------------------------------------------------------------------------

namespace nav {
bool rebuild() {
    World* w = World::current();
    NavSystem* ns = w ? w->system<NavSystem>() : nullptr;
    return ns && ns->rebuild(*w);
}
bool hasMesh() {
    World* w = World::current();
    NavSystem* ns = w ? w->system<NavSystem>() : nullptr;
    return ns && ns->hasMesh();
}
bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    World* w = World::current();
    NavSystem* ns = w ? w->system<NavSystem>() : nullptr;
    return ns && ns->findPath(from, to, corners);
}
}  // namespace nav

}  // namespace eng
