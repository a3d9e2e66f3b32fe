// The rifle round the bullet camera follows: a brass case with a copper point, nose along +z,
// sized up a little from a real round so it reads on a phone screen from a metre behind.
#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"

namespace {
using eng::Color;
using eng::Quat;
using eng::Vec3;
namespace mesh = eng::mesh;

eng::MeshData makeBullet() {
    mesh::MeshBuilder b;
    const Color brass{0.85f, 0.66f, 0.28f, 1}, copper{0.78f, 0.42f, 0.22f, 1};
    const Quat alongZ = Quat::euler(90, 0, 0);
    b.add(mesh::cylinder(0.018f, 0.09f, 10, brass), {0, 0, -0.02f}, alongZ);
    b.add(mesh::cone(0.018f, 0.05f, 10, copper), {0, 0, 0.045f}, alongZ);
    return b.build();
}

[[maybe_unused]] const bool registered = [] {
    eng::assets::registerMesh("bullet", [](const std::string&) { return std::make_shared<eng::MeshData>(makeBullet()); });
    return true;
}();
}  // namespace
