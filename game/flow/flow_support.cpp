/*
 * Gives the game's screens small helpers over the engine: scene loading, clock settings, ad
 * requests, and access to text, images, sound and active state. The object helpers accept an empty
 * reference or a missing component and then do nothing or return an empty value, so screens can
 * leave optional fields unset. Ad requests share one table of counts, which is cleared by the
 * registered static reset.
 */
#include "game/flow/flow_support.h"

#include <cmath>
#include <map>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "game/flow/pref_keys.h"

namespace flow {

// The first call wins: once a load is held, later calls return false and their scene name is
// ignored, so a double tap cannot start a second load.
bool PendingLoad::start(const std::string& scene) {
    if (op_) return false;
    op_ = eng::scenes::loadAsync(scene);
    return true;
}

std::string progressText(float progress) {
    // Truncated, not rounded: 0.999 shows "99%". The product is taken in float, as the progress
    // itself is a float, so 0.9 shows "90%".
    int percent = int(std::floor(progress * 100.0f));
    return std::to_string(percent) + "%";
}

void showProgress(float progress, eng::ObjectRef percentageText, eng::ObjectRef fillImage) {
    setText(percentageText, progressText(progress));
    setFill(fillImage, progress);
}

// Changing the rate also switches vsync off, unless rateOnly asks for vsync to be left as it is.
void setFrameRate(int fps, bool rateOnly) {
    eng::Clock& c = eng::time();
    c.targetFrameRate = fps;
    if (!rateOnly) c.vsync = false;
}

void setTimeScale(float scale) { eng::time().timeScale = scale; }

// The map lives inside the function so that it is built on first use, whatever order the static
// initialisers of different source files run in.
static std::map<std::string, int>& placements() {
    static std::map<std::string, int> m;
    return m;
}
static const bool placementsReset = eng::registerStaticReset([] { placements().clear(); });
// Every placement the game asks for, named to the platform layer, which refuses any other.
static const bool placementsNamed = eng::platform::addPlacements({"HomePage", "ReturnHomePage", "Show30s", "OpenPause",
                                                                  "OpenWin", "OpenLose", "WatchADGetCoin",
                                                                  "WatchADGetRetrive"});

// The count rises only for requests passed on to the platform; those skipped for a player without
// ads are not counted.
void showAdPlacement(const std::string& placement, int bannerFlag) {
    // A player who paid to remove the ads gets no interstitial or banner any more (rewarded videos
    // are asked for by the player and go their own way).
    if (prefkeys::read(prefkeys::AdsFree) == prefkeys::True) {
        eng::log::info("ad placement \"" + placement + "\" skipped: ads removed");
        return;
    }
    ++placements()[placement];
    eng::log::info("ad placement \"" + placement + "\" requested (" + std::to_string(bannerFlag) + ")");
    eng::platform::ads().showPlacement(placement, bannerFlag);
}

// Looks up with find because indexing would add a zero entry for a name that was merely asked
// about.
int adPlacementCount(const std::string& placement) {
    auto it = placements().find(placement);
    return it == placements().end() ? 0 : it->second;
}

// The sound comes from the audio source on the owner's own object; without one, or with the sound
// switch off, the click is silent.
void clickSound(eng::Component& owner, const eng::SoundRef& clip) {
    if (!prefkeys::isTrue(prefkeys::SoundOn)) return;
    if (auto* src = owner.get<eng::AudioSource>()) src->playOneShot(clip, 2);
}

void setListenerPaused(bool paused) {
    eng::audio::setListenerPaused(paused);
}

void setText(eng::ObjectRef obj, const std::string& t) {
    if (obj)
        if (auto* tx = obj->get<eng::ui::Text>()) tx->setText(t);
}

// An empty result can mean a missing object, a missing text component or a text that is really
// empty.
std::string text(eng::ObjectRef obj) {
    if (obj)
        if (auto* tx = obj->get<eng::ui::Text>()) return tx->getText();
    return {};
}

void setTextEnabled(eng::ObjectRef obj, bool enabled) {
    if (obj)
        if (auto* tx = obj->get<eng::ui::Text>()) tx->setEnabled(enabled);
}

// Returns 0 when there is no image, which a caller cannot tell from an image with an empty fill.
float fill(eng::ObjectRef obj) {
    if (obj)
        if (auto* im = obj->get<eng::ui::Image>()) return im->getFillAmount();
    return 0;
}

void setFill(eng::ObjectRef obj, float amount) {
    if (obj)
        if (auto* im = obj->get<eng::ui::Image>()) im->setFillAmount(amount);
}

void setImageColor(eng::ObjectRef obj, float r, float g, float b, float a) {
    if (obj)
        if (auto* im = obj->get<eng::ui::Image>()) im->color = eng::Color{r, g, b, a};
}

void setAudioEnabled(eng::ObjectRef obj, bool enabled) {
    if (obj)
        if (auto* src = obj->get<eng::AudioSource>()) src->setEnabled(enabled);
}

void setActive(eng::ObjectRef obj, bool active) {
    if (obj) obj->setActive(active);
}

// An empty reference counts as inactive, so callers can toggle on the result without checking
// first.
bool isActiveSelf(eng::ObjectRef obj) { return obj && obj->activeSelf(); }

}  // namespace flow
