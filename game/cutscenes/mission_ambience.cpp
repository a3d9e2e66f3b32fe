/*
 * Sets the sky, ambient light and fog of the scene, and switches scenery on. The light, sky and
 * thunder components write to the same RenderSettings, so the last writer wins. ThunderingEffects
 * runs on two timed calls: one strikes and books the next strike, the other ends the flash.
 * ReusableAsset keeps its objects in a file-wide list, which a system walks after each scene load
 * to show or hide them.
 */
#include "game/cutscenes/mission_ambience.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"

using namespace eng;

void LightAndSkybox::onCreate() {
    RenderSettings& rs = SceneManager::of(world()).settings();
    rs.ambient = ambientcol;
    rs.sky = skyboxMat;
    // The alpha only tells whether a fog colour was given; the colour stored is opaque.
    if (fogcol.a > 0) rs.fogColor = {fogcol.r, fogcol.g, fogcol.b, 1};
    if (fogStart > 0) rs.fogStart = fogStart;
    if (fogEnd > 0) rs.fogEnd = fogEnd;
}

void SkyboxChanger::onEnable() {
    RenderSettings& rs = SceneManager::of(world()).settings();
    rs.sky = mySkybox;
    rs.ambient = ambientColor;
}

void EnvironmentLooks::onEnable() {
    // Later enablings keep the first draw, so a second look never joins it.
    if (done_) return;
    done_ = true;
    if (environmentLooksAll.empty()) return;
    if (GameObject* o = environmentLooksAll[std::size_t(eng::random().range(0, int(environmentLooksAll.size())))].get())
        o->setActive(true);
}

void AwakeTheEnvironment::onCreate() {
    if (GameObject* o = env.get()) o->setActive(true);
}

void ThunderingEffects::onEnable() {
    // ThunderCall books its own successor, so one start is enough and later enablings must not add
    // another.
    if (done_) return;
    done_ = true;
    invoke("ThunderCall", 7);
}

void ThunderingEffects::ThunderCall() {
    const TemplateRef& t = weather_.range(0, 2) == 0 ? thunderPrefabSmall : thunderPrefabBig;
    if (t && !thunderPos.empty()) {
        const int n = int(thunderPos.size());
        // Place and rotation are drawn separately and may come from the same object. Without a
        // place there is no strike; without a turning object the strike is left unrotated.
        GameObject* at = thunderPos[std::size_t(weather_.range(0, n))].get();
        GameObject* turn = thunderPos[std::size_t(weather_.range(0, n))].get();
        if (at) {
            eng::spawn(t, at->transform().position(), turn ? turn->transform().rotation() : Quat::identity());
            ++strikes;
            RenderSettings& rs = SceneManager::of(world()).settings();
            // A strike during a flash keeps the weather saved by the earlier one. Saving again
            // would record the brightened colours, and EndFlash would then bring those back for
            // good.
            if (!flashing_) {
                skyBefore_ = rs.sky;
                ambientBefore_ = rs.ambient;
            }
            flashing_ = true;
            // Blended from the saved sky, not the current one, so overlapping flashes do not add
            // up: a red of 0.62 becomes 0.62 + 0.65 * 0.28 = 0.802 each time.
            rs.sky = lerp(skyBefore_, Color{0.9f, 0.93f, 1, 1}, 0.65f);
            rs.ambient = lerp(ambientBefore_, Color{0.95f, 0.97f, 1, 1}, 0.45f);
            invoke("EndFlash", flashSeconds);
        }
    }
    // Booked even when nothing could strike, so one missing place does not end the thunder.
    invoke("ThunderCall", repeatAfter);
}

void ThunderingEffects::EndFlash() {
    // After overlapping strikes a second call can come when the weather is already back; restoring
    // again would undo a change made since.
    if (!flashing_) return;
    flashing_ = false;
    RenderSettings& rs = SceneManager::of(world()).settings();
    rs.sky = skyBefore_;
    rs.ambient = ambientBefore_;
}

int ReusableAsset::showsIn(PerformThis action, const std::string& scene) {
    if (action == ReusableInLevel1) return scene == "Level1";
    if (action == ReusableInLevel2) return scene == "MEP_Scene_02_Autumn";
    return -1;
}

namespace {
// Entries are handles: one whose object is gone gives null and is passed over by both loops.
std::vector<Ref<ReusableAsset>> g_kept;
const bool keptReset = registerStaticReset([] { g_kept.clear(); });

// A kept object that is hidden gets no frames of its own, so the scene load decides for it.
class ReusableAssetSystem : public System {
public:
    void sceneLoaded(World&) override { ReusableAsset::decideAll(); }
};
const bool systemRegistered = registerSystem<ReusableAssetSystem>();
}  // namespace

void ReusableAsset::decideAll() {
    for (Ref<ReusableAsset>& r : g_kept)
        if (ReusableAsset* a = r.get()) {
            const int show = showsIn(a->action, scenes::currentName());
            if (show >= 0) a->object().setActive(show == 1);
        }
}

void ReusableAsset::onCreate() {
    // The same action and the same object name mark a second copy. It returns before the
    // push_back, so a copy on its way out never enters the list.
    for (Ref<ReusableAsset>& r : g_kept)
        if (ReusableAsset* a = r.get(); a && a != this && a->action == action && a->object().name() == object().name()) {
            eng::destroy(&object());  // the one already kept stays
            return;
        }
    g_kept.push_back(Ref<ReusableAsset>(this));
    world().keepAcrossLoads(&object());
    // Decided here as well, so a new object need not wait for the next scene load.
    const int show = showsIn(action, scenes::currentName());
    if (show >= 0) object().setActive(show == 1);
}

ENG_COMPONENT(LightAndSkybox) {
    t.field("ambientcol", &LightAndSkybox::ambientcol);
    t.field("skyboxMat", &LightAndSkybox::skyboxMat);
    t.field("fogcol", &LightAndSkybox::fogcol);
    t.field("fogStart", &LightAndSkybox::fogStart);
    t.field("fogEnd", &LightAndSkybox::fogEnd);
}

ENG_COMPONENT(SkyboxChanger) {
    t.field("mySkybox", &SkyboxChanger::mySkybox);
    t.field("ambientColor", &SkyboxChanger::ambientColor);
}

ENG_COMPONENT(EnvironmentLooks) { t.field("environmentLooksAll", &EnvironmentLooks::environmentLooksAll); }

ENG_COMPONENT(AwakeTheEnvironment) { t.field("env", &AwakeTheEnvironment::env); }

ENG_COMPONENT(ThunderingEffects) {
    t.field("thunderPrefabSmall", &ThunderingEffects::thunderPrefabSmall);
    t.field("thunderPrefabBig", &ThunderingEffects::thunderPrefabBig);
    t.field("thunderPos", &ThunderingEffects::thunderPos);
    t.field("repeatAfter", &ThunderingEffects::repeatAfter);
    t.field("flashSeconds", &ThunderingEffects::flashSeconds);
    t.method("ThunderCall", &ThunderingEffects::ThunderCall);
    t.method("EndFlash", &ThunderingEffects::EndFlash);
}

ENG_COMPONENT(ReusableAsset) { t.field("action", &ReusableAsset::action); }
