/*
 * Turns saved mission numbers into visible scene content and starts the loads between the flow's
 * scenes. SniperOpsManager stores the chosen operation under LevelLoadNow and loads
 * "MiddleEastScene", where LoadLevelManager reads the same key in onCreate and activates the
 * matching group; Tarnwick_LevelLoader does likewise with the separate key LoadLevelNow. All three
 * go through activateGroup, which counts from 1. The choice has to be written before the load
 * starts, since the new scene reads it while its objects are created. The remaining components are
 * independent: a growing bar, direct level buttons and a texture setter.
 */
#include "game/flow/loaders.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

namespace flow {
void activateGroup(const std::vector<eng::ObjectRef>& groups, int number, const char* who) {
    // The range is tested before the subtraction: 0 would otherwise become a huge index once cast
    // to an unsigned type. Number 3 picks index 2.
    if (number < 1 || number > int(groups.size())) {
        eng::log::warning(std::string(who) + ": no group for number " + std::to_string(number));
        return;
    }
    // The other groups keep their state; a caller that wants just one visible hides them first.
    setActive(groups[std::size_t(number - 1)], true);
}
}  // namespace flow

static bool backKeyReleased() {
    return eng::input::getKeyUp("Escape");
}

// ---- SniperOpsManager ---------------------------------------------------------------------------

void SniperOpsManager::onStart() {
    flow::setTimeScale(1);
    int L = prefkeys::read(LevelLoadNow);
    // Fixed numbers are tested before the list size, so with five buttons operation 5 records 1,
    // not 2. With ten buttons, 7 and everything from 10 up record 2, while 6 leaves the stored
    // value as it was.
    if (L == 5)
        prefkeys::write(AllLevelsClear, 1);
    else if (L == 7)
        prefkeys::write(AllLevelsClear, 2);
    else if (L >= int(AllLevelButtons.size()))
        prefkeys::write(AllLevelsClear, 2);
    // Any write above makes the key present, so a stored operation 5 or 7 is not set back to 1
    // here.
    if (!prefkeys::has(AllLevelsClear)) {
        prefkeys::write(AllLevelsClear, 0);
        prefkeys::write(LevelLoadNow, 1);
        save();
    }
    if (isTrue(MusicOn)) flow::setActive(BGmusicGO, true);
    for (auto& b : AllLevelButtons) flow::setActive(b, false);
    // Read again instead of using L, which is out of date when the defaults above were just
    // written.
    flow::activateGroup(AllLevelButtons, prefkeys::read(LevelLoadNow), "SniperOpsManager");
}

void SniperOpsManager::onFrame() {
    if (backKeyReleased() && !load_.pending()) load_.start("Store");
    if (load_.pending()) flow::setFill(LoadingBar, load_.progress());
}

// Shows the loading overlay only; the load itself begins in OPLoad.
void SniperOpsManager::OpsSelected() {
    flow::setActive(halfLineRightOps, true);
    flow::setActive(halfLineLeftOps, true);
    flow::setActive(blackImageLoading, true);
    flow::setActive(loadingText, true);
}

void SniperOpsManager::OPLoad(int n) {
    if ((n == 1 || n == 2) && loadingClickMusic && isTrue(MusicOn)) flow::setActive(loadingClickMusic, true);
    prefkeys::write(LevelLoadNow, n);
    if (n == 1) prefkeys::write(FirstTimeInstall, False);
    save();
    load_.start("MiddleEastScene");
}

void SniperOpsManager::backToStore() { load_.start("Store"); }
void SniperOpsManager::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(SniperOpsManager) {
    t.field("halfLineRightOps", &SniperOpsManager::halfLineRightOps);
    t.field("halfLineLeftOps", &SniperOpsManager::halfLineLeftOps);
    t.field("blackImageLoading", &SniperOpsManager::blackImageLoading);
    t.field("loadingText", &SniperOpsManager::loadingText);
    t.field("BGmusicGO", &SniperOpsManager::BGmusicGO);
    t.field("loadingClickMusic", &SniperOpsManager::loadingClickMusic);
    t.field("AllLevelButtons", &SniperOpsManager::AllLevelButtons);
    t.field("LoadingBar", &SniperOpsManager::LoadingBar);
    t.method("OpsSelected", &SniperOpsManager::OpsSelected);
    t.method("OP1Load", &SniperOpsManager::OP1Load);
    t.method("OP2Load", &SniperOpsManager::OP2Load);
    t.method("OP3Load", &SniperOpsManager::OP3Load);
    t.method("OP4Load", &SniperOpsManager::OP4Load);
    t.method("OP5Load", &SniperOpsManager::OP5Load);
    t.method("OP6Load", &SniperOpsManager::OP6Load);
    t.method("OP7Load", &SniperOpsManager::OP7Load);
    t.method("OP8Load", &SniperOpsManager::OP8Load);
    t.method("OP9Load", &SniperOpsManager::OP9Load);
    t.method("OP10Load", &SniperOpsManager::OP10Load);
    t.method("backToStore", &SniperOpsManager::backToStore);
    t.method("LoadLevel", &SniperOpsManager::LoadLevel);
}

// ---- LoadLevelManager ---------------------------------------------------------------------------

bool LoadLevelManager::loadedLevelAgain = false;
static const bool loadLevelManagerReset = eng::registerStaticReset([] { LoadLevelManager::loadedLevelAgain = false; });

void LoadLevelManager::onCreate() { flow::activateGroup(Levels, prefkeys::read(LevelLoadNow), "LoadLevelManager"); }
// Arms NextLevelClick for this visit; the click disarms it, and the reloaded scene's manager arms
// it again.
void LoadLevelManager::onStart() { loadedLevelAgain = true; }

void LoadLevelManager::NextLevelClick() {
    if (!loadedLevelAgain) return;
    // LevelLoadNow is not changed here, so the reloaded scene shows the same operation.
    load_.start("MiddleEastScene");
    loadedLevelAgain = false;
}

void LoadLevelManager::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(LoadLevelManager) {
    t.field("Levels", &LoadLevelManager::Levels);
    t.method("NextLevelClick", &LoadLevelManager::NextLevelClick);
    t.method("LoadLevel", &LoadLevelManager::LoadLevel);
}

// ---- Tarnwick_LevelLoader -----------------------------------------------------------------------

int Tarnwick_LevelLoader::LoadLevelNum = 1;
static const bool levelLoaderReset = eng::registerStaticReset([] { Tarnwick_LevelLoader::LoadLevelNum = 1; });

void Tarnwick_LevelLoader::onCreate() { flow::activateGroup(Levels, prefkeys::read(LoadLevelNow), "Tarnwick_LevelLoader"); }

ENG_COMPONENT(Tarnwick_LevelLoader) { t.field("Levels", &Tarnwick_LevelLoader::Levels); }

// ---- LoadingBarCode -----------------------------------------------------------------------------

void LoadingBarCode::onFrame() {
    eng::Vec3 s = transform().localScale();
    // Moves by a share of the remaining gap, so the bar slows down as it nears 1: at width 0.2 and
    // a frame of 0.02 s the share is 0.002 and the width becomes 0.2016. No load progress is
    // involved.
    s.x = eng::lerp(s.x, 1.0f, eng::time().deltaTime * 0.1f);
    s.y = 1;
    s.z = 0;
    transform().setLocalScale(s);
}

ENG_COMPONENT(LoadingBarCode) {}

// ---- LoadLevelsTemporarily ----------------------------------------------------------------------

void LoadLevelsTemporarily::loadlevel1() { eng::scenes::load("Level1"); }
void LoadLevelsTemporarily::loadlevel2() { eng::scenes::load("Level2"); }
void LoadLevelsTemporarily::loadlevel3() { eng::scenes::load("Level3"); }
void LoadLevelsTemporarily::loadlevel4() { eng::scenes::load("Level4"); }
void LoadLevelsTemporarily::loadlevel5() { eng::scenes::load("Level5"); }

// These buttons write no level number to the saved state and start their loads without a
// PendingLoad.
ENG_COMPONENT(LoadLevelsTemporarily) {
    t.method("loadlevel1", &LoadLevelsTemporarily::loadlevel1);
    t.method("loadlevel2", &LoadLevelsTemporarily::loadlevel2);
    t.method("loadlevel3", &LoadLevelsTemporarily::loadlevel3);
    t.method("loadlevel4", &LoadLevelsTemporarily::loadlevel4);
    t.method("loadlevel5", &LoadLevelsTemporarily::loadlevel5);
}

// ---- LoadFromResouces ---------------------------------------------------------------------------

void LoadFromResouces::onCreate() {
    // An empty or unknown name leaves the mesh with the texture it had.
    if (nameOfTexture.empty() || !eng::assets::hasTexture(nameOfTexture)) return;
    eng::TextureRef tex = eng::assets::texture(nameOfTexture);
    if (!tex) return;
    if (auto* r = get<eng::MeshRenderer>()) r->texture = tex;
}

ENG_COMPONENT(LoadFromResouces) { t.field("nameOfTexture", &LoadFromResouces::nameOfTexture); }
