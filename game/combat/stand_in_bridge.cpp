// A bridge for missions whose scene still holds placeholder objects from before combat existed:
// when a scene loads, a "Player" without the look controller becomes the "Player" rig template,
// the "ImpFunctions" object gets its component, and a bare soldier placeholder (a root tagged
// "EnemyRoot" with no components of its own and no hit receivers) becomes the stand-in soldier.
// Each replacement is logged. Once the mission rig and the missions place the real templates,
// nothing here matches any more and this does nothing.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/combat/fps_controller.h"
#include "game/combat/hit_receivers.h"
#include "game/combat/imp_functions.h"

using namespace eng;

namespace {

GameObject* replaceWith(World& w, GameObject* old, const char* templ) {
    TemplateRef t = SceneManager::of(w).templ(templ);
    if (!t) return nullptr;
    GameObject* fresh = w.spawn(*t.get(), old->transform().position(), old->transform().rotation(), old->parent());
    if (!fresh) return nullptr;
    const std::string name = old->name();
    old->setName(name + " (placeholder)");
    old->setActive(false);
    w.destroy(old);
    fresh->setName(name);
    log::info("combat: placeholder \"" + name + "\" replaced by the " + templ + " template");
    return fresh;
}

class StandInBridge : public System {
public:
    void sceneLoaded(World& w) override {
        // Loading a template reports a load of its own; that one is not a scene.
        if (busy_) return;
        busy_ = true;
        upgrade(w);
        busy_ = false;
    }

private:
    bool busy_ = false;
    void upgrade(World& w) {
        if (GameObject* player = w.find("Player"))
            if (player->compareTag("Player") && !player->get<FPSController>() && player->components().empty())
                replaceWith(w, player, "Player");
        if (GameObject* imp = w.find("ImpFunctions"))
            if (!imp->get<ImpFunctions>() && imp->components().empty()) imp->add<ImpFunctions>();
        for (GameObject* e : w.findAllWithTag("EnemyRoot"))
            if (e->components().empty() && !e->getInChildren<BulletHitReceiver>(true)) replaceWith(w, e, "SoldierStandIn");
    }
};

const bool registered = registerSystem<StandInBridge>();

}  // namespace
