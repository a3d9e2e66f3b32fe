// Small helpers of the combat code: setting a registered field by name (the dead body's death
// animation lives on another folder's component), and spawning effects that go away.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {
class GameObject;
class Component;
}  // namespace eng

namespace combat {

/// Writes `value` into the first component of `obj` that has a registered field `field`.
/// Returns false when none has it (or the value does not fit).
bool setFieldByName(eng::GameObject& obj, const std::string& field, const eng::Json& value);
bool setFieldByName(eng::GameObject& obj, const std::string& field, int value);
bool setFieldByName(eng::GameObject& obj, const std::string& field, const std::string& value);

/// Spawns a copy of a template at a pose and removes it after `lifetime` scaled seconds
/// (0 keeps it). Null when the template is unset.
eng::GameObject* spawnFor(const eng::TemplateRef& templ, eng::Vec3 position, eng::Quat rotation, float lifetime);

}  // namespace combat
