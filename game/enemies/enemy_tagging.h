// EnemyTagging: on the camera the player aims with. When the crosshair rests on an enemy, a small
// label on the mission canvas names what he is looking at: the role the scene gives the enemy's
// root ("Terrorist", "High Priority", ...), in English or its fixed Chinese name, or "威胁"
// (threat) for a marked vehicle. Looking at nothing (the sky) keeps the label as it was; looking
// at anything else hides it.
//
// Scenes name enemy roots by role; several of one role are told apart by a copy number in the
// form "Terrorist (2)", which the label leaves out.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Camera;
namespace ui {
class Text;
}
}  // namespace eng

class EnemyTagging : public eng::Component {
public:
    eng::Ref<eng::Camera> myCamera;
    eng::ObjectRef enemyTaggerGO;              ///< the label, shown or hidden
    eng::Ref<eng::ui::Text> enemyTaggedName;   ///< its text

    /// The label of an enemy root's name: the role without a copy number.
    static std::string role(const std::string& rootName);
    /// The Chinese label of a role; null for a role outside the table.
    static const char* chineseLabel(const std::string& role);

    void onEnable() override;
    void onFrame() override;

private:
    void show(const std::string& english, const char* chinese);
};
