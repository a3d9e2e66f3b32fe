/*
 * Casts a ray along the camera's view each frame and turns the root of whatever it strikes into a
 * label. The root's name is first reduced to a role, which then serves as the English text, as the
 * key to the Chinese table and as the test for marked vehicles. A ray that strikes nothing returns
 * before the label is touched.
 */
#include "game/enemies/enemy_tagging.h"

#include <cctype>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/combat/shot_rays.h"
#include "game/localization/language_rule.h"

using namespace eng;

std::string EnemyTagging::role(const std::string& name) {
    // "Terrorist (12)" -> "Terrorist"
    if (name.size() < 4 || name.back() != ')') return name;
    std::size_t open = name.rfind(" (");
    // Rejects empty brackets: "A ()" has its bracket at 1 and size 4, and 4 > 3 returns it whole,
    // while "A (1)" passes.
    if (open == std::string::npos || open + 3 > name.size() - 1) return name;
    // Only digits count as a copy number, so "Guard (old)" keeps its suffix. The cast is needed
    // because isdigit is undefined for negative char values.
    for (std::size_t i = open + 2; i + 1 < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
    return name.substr(0, open);
}

const char* EnemyTagging::chineseLabel(const std::string& role) {
    static const struct {
        const char* role;
        const char* chinese;
    } table[] = {
        {"High Priority", "优先级"},      {"Low Priority", "低优先级"}, {"Terrorist", "恐怖分子"},
        {"Terrorist Leader", "恐怖分子头目"}, {"Commander", "指挥官"},   {"Agent X", "代理人X"},
        {"Agent S", "代理人S"},           {"Secret Agent", "密探"},     {"Threat", "威胁"},
        {"Oil Tanker", "威胁"},
    };
    for (const auto& row : table)
        if (role == row.role) return row.chinese;
    return nullptr;
}

void EnemyTagging::onEnable() {
    if (!myCamera) myCamera = get<Camera>();
}

void EnemyTagging::show(const std::string& english, const char* chinese) {
    if (ui::Text* t = enemyTaggedName.get()) {
        switch (localization::current()) {
        case localization::Choice::English:
            t->setText(english);
            // Removes the Chinese font that an earlier label may have set.
            t->font.clear();
            break;
        case localization::Choice::Chinese:
            if (chinese) {  // a role outside the table keeps the last text
                t->setText(chinese);
                t->font = localization::kChineseFont;
            }
            break;
        case localization::Choice::Other: break;
        }
    }
    if (GameObject* label = enemyTaggerGO.get()) label->setActive(true);
}

void EnemyTagging::onFrame() {
    Camera* cam = myCamera.get();
    if (!cam) return;
    const Transform& view = cam->transform();
    combat::ShotHit hit;
    if (!combat::raycast(view.position(), view.forward(), hit, combat::kNoLimit)) return;
    GameObject* root = hit.object ? &hit.object->root() : nullptr;
    if (!root) return;
    const std::string name = role(root->name());
    if (root->compareTag("EnemyRoot")) {
        show(name, chineseLabel(name));
    } else if ((root->compareTag("Metal") && name == "Threat") ||
               (hit.object->compareTag("Metal") && name == "Oil Tanker")) {
        show(name, "威胁");
    } else if (GameObject* label = enemyTaggerGO.get()) {
        label->setActive(false);
    }
}

ENG_COMPONENT(EnemyTagging) {
    t.field("myCamera", &EnemyTagging::myCamera);
    t.field("enemyTaggerGO", &EnemyTagging::enemyTaggerGO);
    t.field("enemyTaggedName", &EnemyTagging::enemyTaggedName);
}
