// The asset catalogue: meshes, textures and sounds by name, made by the game's own recipes (no
// asset files are shipped or downloaded). A module registers a recipe for an exact name
// ("crosshair") or for a family by prefix ("terrain:"), and the catalogue builds each asset once
// on first use. A name nobody makes logs one error and is remembered as missing.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

/// A triangle mesh on the CPU: positions with per-vertex normals, colours and texture coordinates.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle
    Vec3 boundsMin{}, boundsMax{};
    /// A box of solid inside the mesh (a building's block): what it hides behind it, for the
    /// renderer to leave out. Its faces lie on or within the mesh's own surface.
    struct OccluderBox {
        Vec3 centre;
        Vec3 axes[3];  // half the box's edges, from the centre
    };
    std::vector<OccluderBox> occluders;
    void computeBounds();
};

/// An RGBA8 image, rows from the top.
struct TextureData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// What a sound is for: the player switches music and sound effects on and off apart.
enum class SoundGroup { Effects, Music };

/// Mono 16-bit PCM.
struct SoundData {
    int sampleRate = 44100;
    SoundGroup group = SoundGroup::Effects;
    std::vector<std::int16_t> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

/// A named, shared, immutable asset; tests false when the name is empty or was not made.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string name, std::shared_ptr<const T> data) : name_(std::move(name)), data_(std::move(data)) {}
    const T* get() const { return data_.get(); }
    const T* operator->() const { return data_.get(); }
    const T& operator*() const { return *data_; }
    explicit operator bool() const { return bool(data_); }
    const std::string& name() const { return name_; }
    bool operator==(const AssetRef& o) const { return data_ == o.data_; }

private:
    std::string name_;
    std::shared_ptr<const T> data_;
};

using MeshRef = AssetRef<MeshData>;
using TextureRef = AssetRef<TextureData>;
using SoundRef = AssetRef<SoundData>;

namespace assets {
using MeshRecipe = std::function<std::shared_ptr<MeshData>(const std::string& name)>;
using TextureRecipe = std::function<std::shared_ptr<TextureData>(const std::string& name)>;
using SoundRecipe = std::function<std::shared_ptr<SoundData>(const std::string& name)>;

/// A key ending in ':' registers a family ("terrain:" serves "terrain:valley").
bool registerMesh(const std::string& key, MeshRecipe recipe);
bool registerTexture(const std::string& key, TextureRecipe recipe);
bool registerSound(const std::string& key, SoundRecipe recipe);

MeshRef mesh(const std::string& name);
TextureRef texture(const std::string& name);
SoundRef sound(const std::string& name);
/// Whether a recipe serves the name (without building it); used by the content check.
bool hasMesh(const std::string& name);
bool hasTexture(const std::string& name);
bool hasSound(const std::string& name);
/// Drops every built asset (recipes stay).
void clearCache();
}  // namespace assets

template <>
struct FieldCodec<MeshRef> {
    static void read(MeshRef& v, const Json& j, LoadContext& ctx);
    static void remap(MeshRef&, const Remapper&) {}
    static const char* kind() { return "mesh"; }
};
template <>
struct FieldCodec<TextureRef> {
    static void read(TextureRef& v, const Json& j, LoadContext& ctx);
    static void remap(TextureRef&, const Remapper&) {}
    static const char* kind() { return "texture"; }
};
template <>
struct FieldCodec<SoundRef> {
    static void read(SoundRef& v, const Json& j, LoadContext& ctx);
    static void remap(SoundRef&, const Remapper&) {}
    static const char* kind() { return "sound"; }
};

}  // namespace eng
