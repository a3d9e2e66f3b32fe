// Markers that say what the walkable mesh is made of. Static colliders (box, mesh, terrain and
// the rest; not triggers, not parts of a Rigidbody) become:
//   - ground, when they are terrain or their object or an ancestor has a NavWalkable;
//   - left out, when their object or an ancestor has a NavIgnore or a NavAgent (an agent's own
//     colliders must not cut a hole where it stands);
//   - obstacles otherwise: they cut holes in the ground and are never walked on.
#pragma once

#include "engine/core/component.h"

namespace eng {

class NavWalkable : public Component {};
class NavIgnore : public Component {};

}  // namespace eng
