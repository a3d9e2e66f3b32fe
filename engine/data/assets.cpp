/*
 * Builds assets by name on demand and hands out shared references to them. There is one Catalogue
 * for each asset kind, holding its recipes and what it has built, and the free functions forward
 * to these three. A request goes through get, which looks in memory, then finds a recipe, then
 * lets make try the files on disk before running it. Recipes must be registered before a name is
 * first asked for, because a miss is remembered too. The field codecs at the end turn names in
 * JSON into such references.
 */
#include "engine/data/assets.h"

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/data/asset_cache.h"
#include "engine/log/log.h"

namespace eng {

void MeshData::computeBounds() {
    // An empty mesh gets default corners, since positions[0] below needs at least one vertex.
    if (positions.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vec3& p : positions) {
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
    }
}

namespace assets {
namespace {
// Recipes, built assets and the lock for one kind of asset. A null entry in cache marks a name
// that could not be made.
template <class T>
struct Catalogue {
    std::map<std::string, std::function<std::shared_ptr<T>(const std::string&)>> recipes;
    std::map<std::string, std::shared_ptr<const T>> cache;
    std::mutex lock;

    const std::function<std::shared_ptr<T>(const std::string&)>* recipeFor(const std::string& name) {
        // An exact name wins over a family. Otherwise the part up to and including the first colon
        // is looked up, so "terrain:valley:2" is served by "terrain:".
        auto it = recipes.find(name);
        if (it != recipes.end()) return &it->second;
        auto colon = name.find(':');
        if (colon != std::string::npos) {
            it = recipes.find(name.substr(0, colon + 1));
            if (it != recipes.end()) return &it->second;
        }
        return nullptr;
    }

    /// From the generated-art cache when it holds the asset; else by the recipe, kept in the
    /// cache when it took long enough to make.
    static std::shared_ptr<const T> make(const std::function<std::shared_ptr<T>(const std::string&)>& recipe,
                                         const std::string& name) {
        // Before "::" the compiler looks for namespaces and types, not data members, so this is
        // the cache namespace and not the map above.
        if (cache::enabled()) {
            auto stored = std::make_shared<T>();
            if (cache::read(name, *stored)) return stored;
        }
        const auto t0 = std::chrono::steady_clock::now();
        std::shared_ptr<T> made = recipe(name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The time covers the recipe alone, not the failed look on disk. A null result is not
        // written.
        if (made && ms >= cache::kWorthKeepingMs) cache::write(name, *made);
        return made;
    }

    AssetRef<T> get(const std::string& name, const char* kind) {
        if (name.empty()) return {};
        // Held while the recipe runs, so two threads asking for one name build it once. The mutex
        // is not recursive, so a recipe must not ask for an asset of its own kind.
        std::lock_guard<std::mutex> g(lock);
        auto c = cache.find(name);
        if (c != cache.end()) return {name, c->second};
        std::shared_ptr<const T> made;
        if (auto* r = recipeFor(name)) made = make(*r, name);
        if (!made) log::error(std::string("no ") + kind + " named \"" + name + "\"");
        // Stored even when null, so later requests return at the lookup above without logging
        // again. The returned reference still carries the name but tests false.
        cache[name] = made;
        return {name, made};
    }
};
Catalogue<MeshData>& meshes() {
    // Created on first use, so modules can register recipes while their own statics are being
    // initialised.
    static Catalogue<MeshData> c;
    return c;
}
Catalogue<TextureData>& textures() {
    static Catalogue<TextureData> c;
    return c;
}
Catalogue<SoundData>& sounds() {
    static Catalogue<SoundData> c;
    return c;
}
}  // namespace

bool registerMesh(const std::string& key, MeshRecipe r) {
    // Registering a key again replaces its recipe, but assets already built stay until clearCache.
    // The returned true lets a registration initialise a static variable.
    meshes().recipes[key] = std::move(r);
    return true;
}
bool registerTexture(const std::string& key, TextureRecipe r) {
    textures().recipes[key] = std::move(r);
    return true;
}
bool registerSound(const std::string& key, SoundRecipe r) {
    sounds().recipes[key] = std::move(r);
    return true;
}
MeshRef mesh(const std::string& name) { return meshes().get(name, "mesh"); }
TextureRef texture(const std::string& name) { return textures().get(name, "texture"); }
SoundRef sound(const std::string& name) { return sounds().get(name, "sound"); }
bool hasMesh(const std::string& name) { return meshes().recipeFor(name) != nullptr; }
bool hasTexture(const std::string& name) { return textures().recipeFor(name) != nullptr; }
bool hasSound(const std::string& name) { return sounds().recipeFor(name) != nullptr; }
void clearCache() {
    // References already handed out share ownership, so their assets live on. Names remembered as
    // missing are forgotten too and will be tried again.
    meshes().cache.clear();
    textures().cache.clear();
    sounds().cache.clear();
}
}  // namespace assets

// Null and the empty string clear the reference, while a wrong type or an unknown name reports an
// error and leaves v as it was.
template <class T, class Has, class Get>
static void readAsset(AssetRef<T>& v, const Json& j, LoadContext& ctx, const char* kind, Has has, Get get) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) {
        ctx.error(std::string("expected a ") + kind + " name, got " + jsonv::describe(j));
        return;
    }
    std::string name = j.get<std::string>();
    if (name.empty()) {
        v = {};
        return;
    }
    // Asking has first reports an unknown name through ctx and keeps get from remembering it as
    // missing.
    if (!has(name)) {
        ctx.error(std::string("no ") + kind + " named \"" + name + "\"");
        return;
    }
    v = get(name);
}

void FieldCodec<MeshRef>::read(MeshRef& v, const Json& j, LoadContext& ctx) {
    readAsset(v, j, ctx, "mesh", assets::hasMesh, assets::mesh);
}
void FieldCodec<TextureRef>::read(TextureRef& v, const Json& j, LoadContext& ctx) {
    readAsset(v, j, ctx, "texture", assets::hasTexture, assets::texture);
}
void FieldCodec<SoundRef>::read(SoundRef& v, const Json& j, LoadContext& ctx) {
    readAsset(v, j, ctx, "sound", assets::hasSound, assets::sound);
}

}  // namespace eng
