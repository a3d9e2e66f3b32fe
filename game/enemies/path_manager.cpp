/*
 * Collects the waypoints that still exist and reads their positions afresh on each call.
 */
#include "game/enemies/path_manager.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

using namespace eng;

ENG_COMPONENT(PathManager) { t.field("waypoints", &PathManager::waypoints); }

std::vector<ObjectRef> PathManager::points() const {
    std::vector<ObjectRef> out;
    for (const ObjectRef& w : waypoints)
        if (w) out.push_back(w);
    // Tests the authored list, not the result: a list whose entries are all gone gives an empty
    // path, not the children.
    if (waypoints.empty())
        for (const ObjectRef& c : object().children())
            if (c) out.push_back(c);
    return out;
}

std::vector<Vec3> PathManager::positions() const {
    std::vector<Vec3> out;
    for (const ObjectRef& w : points()) out.push_back(w->transform().position());
    return out;
}
