// NavSystem: the walkable mesh of the running scene and the crowd of agents on it. The mesh is
// built when a scene has loaded (from its static colliders, see nav_surface.h) and kept per set
// of geometry, so loading the same scene again reuses it; the game also keeps built meshes in its
// data folder between runs (nav_cache.h), so a scene's mesh is built once per content version.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"

namespace eng {

/// How the walkable mesh is built; the defaults suit people walking an outdoor map.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45;       ///< degrees
    float cellSize = 0.25f;    ///< the smallest; grown on large maps to keep the grid near 1000 cells across
    float cellHeight = 0.2f;
};

class NavSystem : public System {
public:
    NavSystem();
    ~NavSystem() override;

    void sceneLoaded(World& world) override;
    void sceneUnloaded(World& world) override;
    void advance(World& world, float dt) override;
    int order() const override { return 50; }

    /// Builds the walkable mesh from the current world's colliders; false when there is no
    /// walkable ground (agents then steer in straight lines).
    bool rebuild(World& world);
    bool hasMesh() const;
    /// The corners of the path between two points on the mesh (both snapped onto it).
    bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    /// The nearest point of the mesh within `range`.
    bool nearestPoint(Vec3 p, Vec3& out, float range = 2) const;
    NavBuildSettings& settings() { return settings_; }
    /// How many builds ran, how many meshes came from a cache (this run's or the cache
    /// folder's), and how many of those from the folder (for tests).
    int builds() const { return builds_; }
    int cacheHits() const { return cacheHits_; }
    int storedHits() const { return storedHits_; }

    // Called by the agents.
    void addAgent(NavAgent& a);
    void removeAgent(NavAgent& a);
    void warpAgent(NavAgent& a);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    NavBuildSettings settings_;
    std::vector<NavAgent*> agents_;
    std::vector<NavAgent*> walking_;  // advance()'s copy of agents_
    int builds_ = 0, cacheHits_ = 0, storedHits_ = 0;

    void steerStraight(NavAgent& a, float dt);
    static void turnTowards(NavAgent& a, Vec3 velocity, float dt);
};

namespace nav {
/// Rebuilds the current world's walkable mesh (for tests and code that builds a world by hand).
bool rebuild();
bool hasMesh();
bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
}  // namespace nav

}  // namespace eng
