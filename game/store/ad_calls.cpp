/*
 * Asks for ad placements at scene creation and at timed intervals. The presence of an object named
 * "ADManager" is the only record of whether a scene is the first, and its template comes through a
 * cache shared by the whole run.
 */
#include "game/store/ad_calls.h"

#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/flow/flow_support.h"

bool AddADManager::shownOnce = false;

AssetsManager& AssetsManager::instance() {
    static AssetsManager m;
    return m;
}

void AssetsManager::clear() {
    cache_.clear();
    loads_ = 0;
}

static const bool kReset = eng::registerStaticReset([] {
    AssetsManager::instance().clear();
    AddADManager::shownOnce = false;
});

eng::TemplateRef AssetsManager::GetAsset(const std::string& path) {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    ++loads_;
    eng::TemplateRef t = eng::SceneManager::of(eng::world()).templ(path);
    if (!t) eng::log::warning("assets: no built-in template \"" + path + "\"");
    // A missing template is therefore looked up and warned about once, until clear() empties the
    // cache.
    cache_[path] = t;  // a miss is remembered too
    return t;
}

void AddADManager::onCreate() {
    std::string placement = "ReturnHomePage";
    if (!eng::world().find("ADManager")) {
        eng::TemplateRef t = AssetsManager::instance().GetAsset("ADManager");
        // Without the template a bare object takes its place, so later scenes still find the name
        // and ask for the right placement.
        eng::GameObject* copy = t ? eng::spawn(t) : eng::world().createObject("ADManager");
        copy->setName("ADManager");
        eng::world().keepAcrossLoads(copy);
        placement = "HomePage";
    }
    flow::showAdPlacement(placement, 0);
    invoke("MarkShown", 1.5f);
}

void AddADManager::MarkShown() { shownOnce = true; }

void Add30AD::onFrame() {
    addAD += eng::time().deltaTime;
    if (addAD > showTime) {
        flow::showAdPlacement("Show30s", 1);
        // Starts again from zero; time beyond showTime is dropped, not carried over.
        addAD = 0;
    }
}

ENG_COMPONENT(AddADManager) { t.method("MarkShown", &AddADManager::MarkShown); }
ENG_COMPONENT(Add30AD) {
    t.field("addAD", &Add30AD::addAD);
    t.field("showTime", &Add30AD::showTime);
}
