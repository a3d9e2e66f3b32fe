// One heavy frame of a sniper mission, built the same way as the other engine's benchmark in
// shared/peer (run both with bench/run_peer.sh, which prints the ratios):
//   - a 400 x 400 ground box and 40 box buildings, sized, placed and turned by the same seeded
//     generator (a PCG32 with the same float mapping), so both engines build the same world;
//   - 30 soldiers on the walkable mesh (a capsule body and a head trigger each), patrolling
//     random points within 30 units of their post at 1.5 units/s and re-pathing on arrival or
//     after 2 s stuck; each cancels and schedules again a 0.75 s call every physics frame;
//   - 500 closest-hit rays per physics frame from a sniper's perch, the even ones to the
//     soldiers' heads in turn, the odd ones to random points 0-3 units above the ground.
// Variants: full (all of it), nav (soldiers without rays or calls), idle (nothing), rays (rays
// against the buildings alone). 60 physics frames per second, one step per frame.
//
// Prints one RESULT line (median and mean microseconds per frame over the measured frames, the
// rays' own share) and one CHECK line (hit shares, re-paths, peak memory, allocations per
// measured frame) for the script.
//
//   bench_peer_model --variant=full [--frames=3000] [--warmup=60] [--seed=1] [--nav-cache=DIR]
//
// With --nav-cache the walkable mesh is kept in DIR as the game keeps it in its data folder: the
// first run builds and stores it, later runs read it (as the other side reads its baked mesh).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <new>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"

using namespace eng;
using Clk = std::chrono::steady_clock;

// Every allocation of the program is counted, so the summary can say how many the measured
// frames made (a frame that allocates is slower and less steady).
static std::uint64_t g_allocations = 0;
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// ---- the other engine's generator: PCG32, floats by "equidistant points" ------------------------

struct Pcg {
    std::uint64_t state = 0, inc = 0;
    explicit Pcg(std::uint64_t seed) {
        inc = (1442695040888963407ull << 1u) | 1u;
        next();
        state += seed;
        next();
    }
    std::uint32_t next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + inc;
        const auto xs = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rot = std::uint32_t(old >> 59u);
        return (xs >> rot) | (xs << ((32 - rot) & 31));
    }
    float randf() {
        const std::uint32_t e = next();
        if (e == 0) return 0;
        return std::ldexp(float(next() | 0x80000001u), -32 - __builtin_clz(e));
    }
    float range(float lo, float hi) { return randf() * (hi - lo) + lo; }
};

// ---- the world ---------------------------------------------------------------------------------

constexpr float kMapHalf = 200;
constexpr int kBuildings = 40;
constexpr std::uint64_t kWorldSeed = 20240601;
constexpr int kSoldierLayer = 8, kHeadLayer = 9;
const Vec3 kEye{-195, 40, -195};

struct Building {
    Vec3 pos, ext;  // centre and half sizes
    float yaw;      // radians about up
};

std::vector<Building> buildingSpecs() {
    Pcg rng(kWorldSeed);
    std::vector<Building> out;
    for (int i = 0; i < kBuildings; ++i) {
        Building b;
        b.ext.x = rng.range(3, 10);
        b.ext.y = rng.range(4, 15);
        b.ext.z = rng.range(3, 10);
        b.pos.x = rng.range(-180, 180);
        b.pos.y = b.ext.y;
        b.pos.z = rng.range(-180, 180);
        b.yaw = rng.range(-eng::kPi, eng::kPi);
        out.push_back(b);
    }
    return out;
}

// On the ground and at least `margin` from every building's footprint.
bool isFree(const std::vector<Building>& specs, float x, float z, float margin) {
    if (std::fabs(x) > kMapHalf - margin || std::fabs(z) > kMapHalf - margin) return false;
    for (const Building& s : specs) {
        const float dx = x - s.pos.x, dz = z - s.pos.z;
        const float c = std::cos(s.yaw), sn = std::sin(s.yaw);
        // The inverse of the turn about up: x' = c x - s z, z' = s x + c z.
        const float lx = c * dx - sn * dz, lz = sn * dx + c * dz;
        if (std::fabs(lx) < s.ext.x + margin && std::fabs(lz) < s.ext.z + margin) return false;
    }
    return true;
}

// The turn about up by `yaw` radians whose matrix maps +X to (cos, 0, -sin).
Quat yawRotation(float yaw) { return Quat::angleAxis(yaw / eng::kPi * 180.0f, Vec3::up()); }

struct Stats {
    long rayHits = 0, headHits = 0, headRays = 0, rays = 0;
    int repaths = 0, pathFailures = 0, stuckRepaths = 0, timerFired = 0;
    double walked = 0;
};
Stats stats;

// ---- the soldier -------------------------------------------------------------------------------

class PeerSoldier : public Component {
public:
    const std::vector<Building>* specs = nullptr;
    std::unique_ptr<Pcg> rng;
    Vec3 post{};
    bool timers = false;
    NavAgent* agent = nullptr;
    float stuckTime = 0;
    Vec3 last{};

    void onAlert() { ++stats.timerFired; }

    Vec3 pickTarget() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const float a = rng->range(-eng::kPi, eng::kPi);
            const float r = rng->range(5, 30);
            const float x = post.x + std::cos(a) * r, z = post.z + std::sin(a) * r;
            if (isFree(*specs, x, z, 1)) return {x, 0, z};
        }
        return post;
    }

    void repath() {
        ++stats.repaths;
        if (!agent->setDestination(pickTarget())) ++stats.pathFailures;
    }

    void onStart() override { last = transform().position(); }

    void onPhysicsStep() override {
        const float dt = object().world().clock().deltaTime;
        if (!agent->hasPath()) repath();
        Vec3 pos = transform().position();
        Vec3 moved = pos - last;
        moved.y = 0;
        const float d = moved.length();
        stats.walked += d;
        last = pos;
        if (agent->hasPath() && d < 0.2f * agent->speed * dt) {
            stuckTime += dt;
            if (stuckTime > 2) {
                stuckTime = 0;
                ++stats.stuckRepaths;
                repath();
            }
        } else {
            stuckTime = 0;
        }
        // A call due in 0.75 s, cancelled and scheduled again every frame: it never comes due.
        if (timers) {
            cancelInvoke("OnAlert");
            invoke("OnAlert", 0.75f);
        }
    }
};

// ---- the perch ---------------------------------------------------------------------------------

class PeerPerch : public Component {
public:
    int rays = 0;
    std::unique_ptr<Pcg> rng;
    std::vector<Transform*> heads;
    std::vector<Vec3> headPos;
    double lastRayUs = 0;

    void onPhysicsStep() override {
        const auto t0 = Clk::now();
        headPos.clear();
        for (Transform* h : heads) headPos.push_back(h->position());
        const std::size_t ns = headPos.size();
        for (int i = 0; i < rays; ++i) {
            Vec3 to;
            const bool headRay = ns > 0 && (i & 1) == 0;
            if (headRay) {
                to = headPos[std::size_t(i >> 1) % ns];
            } else {
                to.x = rng->range(-kMapHalf, kMapHalf);
                to.y = rng->range(0, 3);
                to.z = rng->range(-kMapHalf, kMapHalf);
            }
            physics::RayHit hit;
            const Vec3 d = to - kEye;
            ++stats.rays;
            stats.headRays += headRay;
            if (physics::raycast(kEye, d, hit, d.length(), ~0)) {
                ++stats.rayHits;
                stats.headHits += hit.object->layer() == kHeadLayer;
            }
        }
        lastRayUs = std::chrono::duration<double, std::micro>(Clk::now() - t0).count();
    }
};

std::string arg(int argc, char** argv, const char* key, const char* fallback) {
    const std::string prefix = std::string("--") + key + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
    return fallback;
}

struct Summary {
    double mean = 0, median = 0, p95 = 0, max = 0;
};
Summary summarize(std::vector<double> v) {
    Summary s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / double(n);
    s.median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    s.p95 = v[std::size_t(double(n) * 0.95)];
    s.max = v.back();
    return s;
}

}  // namespace

ENG_COMPONENT(PeerSoldier) { t.method("OnAlert", &PeerSoldier::onAlert); }
ENG_COMPONENT(PeerPerch) {}

int main(int argc, char** argv) {
    log::setEchoToStderr(false);
    const std::string variant = arg(argc, argv, "variant", "full");
    const int frames = std::stoi(arg(argc, argv, "frames", "3000"));
    const int warmup = std::stoi(arg(argc, argv, "warmup", "60"));
    const std::uint64_t seed = std::stoull(arg(argc, argv, "seed", "1"));
    nav::cache::setFolder(arg(argc, argv, "nav-cache", ""));
    int soldiers = 30, rays = 500;
    bool timers = true;
    if (variant == "nav") rays = 0, timers = false;
    else if (variant == "idle") soldiers = 0, rays = 0, timers = false;
    else if (variant == "rays") soldiers = 0, timers = false;
    else if (variant != "full") {
        std::fprintf(stderr, "unknown variant \"%s\" (full, nav, idle, rays)\n", variant.c_str());
        return 2;
    }

    const auto setup0 = Clk::now();
    auto world = std::make_unique<World>();
    World& w = *world;
    w.clock().fixedDeltaTime = 1.0f / 60.0f;
    const std::vector<Building> specs = buildingSpecs();
    // The turn must be the other engine's, or the footprints and the boxes disagree.
    if (const Vec3 x = yawRotation(0.5f) * Vec3(1, 0, 0); std::fabs(x.x - std::cos(0.5f)) > 1e-5f || std::fabs(x.z + std::sin(0.5f)) > 1e-5f) {
        std::fprintf(stderr, "yaw convention mismatch\n");
        return 1;
    }

    Pcg rng(seed);
    GameObject* perchObj = w.createObject("Perch");
    auto* perch = perchObj->add<PeerPerch>();
    perch->rays = rays;

    GameObject* ground = w.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->add<BoxCollider>()->size = {2 * kMapHalf, 1, 2 * kMapHalf};
    ground->add<NavWalkable>();
    for (int i = 0; i < kBuildings; ++i) {
        const Building& s = specs[std::size_t(i)];
        GameObject* b = w.createObject("Building" + std::to_string(i));
        b->transform().setPosition(s.pos);
        b->transform().setRotation(yawRotation(s.yaw));
        b->add<BoxCollider>()->size = s.ext * 2.0f;
    }
    NavSystem* nav = w.system<NavSystem>();
    nav->settings().agentRadius = 0.5f;
    nav->settings().agentHeight = 1.8f;
    nav->settings().cellSize = 0.3f;
    nav->settings().cellHeight = 0.2f;
    nav->settings().maxClimb = 0.4f;
    nav->settings().maxSlope = 45;
    if (soldiers > 0 && !nav->rebuild(w)) {
        std::fprintf(stderr, "no walkable mesh\n");
        return 1;
    }

    std::vector<PeerSoldier*> all;
    for (int i = 0; i < soldiers; ++i) {
        Vec3 post;
        do {
            post = {rng.range(-kMapHalf, kMapHalf), 0, 0};
            post.z = rng.range(-kMapHalf, kMapHalf);
        } while (!isFree(specs, post.x, post.z, 1.5f));
        nav->nearestPoint(post, post);
        const float yaw = rng.range(-eng::kPi, eng::kPi);
        char name[32];
        std::snprintf(name, sizeof name, "Soldier%02d", i);
        GameObject* root = w.createObject(name);
        root->setLayer(kSoldierLayer);
        root->transform().setPosition({post.x, post.y, post.z});
        root->transform().setRotation(yawRotation(yaw));
        auto* body = root->add<CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.5f;
        body->center = {0, 0.75f, 0};
        GameObject* head = w.createObject("Head", root);
        head->setLayer(kHeadLayer);
        head->transform().setLocalPosition({0, 1.65f, 0});
        auto* hs = head->add<SphereCollider>();
        hs->radius = 0.15f;
        hs->isTrigger = true;
        auto* agent = root->add<NavAgent>();
        agent->speed = 1.5f;
        agent->angularSpeed = 6 / eng::kPi * 180;
        agent->acceleration = 60;
        agent->stoppingDistance = 0.3f;
        agent->radius = 0.3f;
        agent->height = 1.8f;
        auto* s = root->add<PeerSoldier>();
        s->specs = &specs;
        s->rng = std::make_unique<Pcg>(seed * 1000 + std::uint64_t(i));
        s->post = post;
        s->timers = timers;
        s->agent = agent;
        all.push_back(s);
        perch->heads.push_back(&head->transform());
    }
    perch->rng = std::make_unique<Pcg>(0);
    *perch->rng = rng;  // the rays go on drawing from the setup's generator
    const double setupUs = std::chrono::duration<double, std::micro>(Clk::now() - setup0).count();

    std::vector<double> frameUs, rayUs;
    frameUs.reserve(std::size_t(frames));
    rayUs.reserve(std::size_t(frames));
    // Like the other side, the counts cover the warm-up frames too.
    std::uint64_t allocationsBefore = 0;
    for (int f = 0; f < warmup + frames; ++f) {
        if (f == warmup) allocationsBefore = g_allocations;
        const auto t0 = Clk::now();
        w.frame(1.0 / 60.0);
        const double us = std::chrono::duration<double, std::micro>(Clk::now() - t0).count();
        if (f >= warmup) {
            frameUs.push_back(us);
            rayUs.push_back(perch->lastRayUs);
        }
    }
    const Stats& run = stats;
    const double allocationsPerFrame = frames > 0 ? double(g_allocations - allocationsBefore) / frames : 0.0;

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const Summary fs = summarize(frameUs), rs = summarize(rayUs);
    std::printf("RESULT variant=%s soldiers=%d rays=%d timers=%s frames=%zu frame_mean_us=%.1f frame_median_us=%.1f "
                "frame_p95_us=%.1f frame_max_us=%.1f rays_mean_us=%.1f rays_median_us=%.1f setup_us=%.0f\n",
                variant.c_str(), soldiers, rays, timers ? "call" : "off", frameUs.size(), fs.mean, fs.median, fs.p95, fs.max,
                rs.mean, rs.median, setupUs);
    std::printf("CHECK ray_hits=%ld head_hits=%ld rays=%ld head_rays=%ld hit_share=%.4f head_hit_share=%.4f repaths=%d "
                "path_failures=%d stuck_repaths=%d timer_fired=%d mean_walked=%.1f peak_rss_kib=%ld allocations_per_frame=%.2f\n",
                run.rayHits, run.headHits, run.rays, run.headRays, run.rays ? double(run.rayHits) / double(run.rays) : 0.0,
                run.headRays ? double(run.headHits) / double(run.headRays) : 0.0, run.repaths, run.pathFailures,
                run.stuckRepaths, run.timerFired, soldiers ? run.walked / soldiers : 0.0, ru.ru_maxrss, allocationsPerFrame);
    world.reset();
    return 0;
}
