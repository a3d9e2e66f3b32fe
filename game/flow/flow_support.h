// Small pieces every flow component shares: the one pending scene load of a component, the
// common load progress display, the frame-rate policy, ad placement requests, the click sound and
// the canvas texts and images the components write.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "engine/data/scenes.h"

namespace flow {

/// A component's one asynchronous load: while one is pending, further requests do nothing, so
/// repeated taps on a load button start one load. It goes away with its component's scene.
class PendingLoad {
public:
    /// Starts loading `scene` unless a load is already pending; true when it started one.
    bool start(const std::string& scene);
    bool pending() const { return bool(op_); }
    float progress() const { return op_ ? op_->progress() : 0.0f; }
    const std::shared_ptr<eng::AsyncLoad>& op() const { return op_; }

private:
    std::shared_ptr<eng::AsyncLoad> op_;
};

/// The whole-number part of progress x 100, truncated, followed by "%".
std::string progressText(float progress);
/// Writes a load's progress to a percentage text and a filled image (each may be empty).
void showProgress(float progress, eng::ObjectRef percentageText, eng::ObjectRef fillImage);

/// Sets the target frame rate; vertical sync goes off too unless `rateOnly`.
void setFrameRate(int fps, bool rateOnly = false);
void setTimeScale(float scale);

/// Asks the ad layer to show a placement ("OpenPause", "OpenWin", "OpenLose" ...), unless the
/// player bought the ads away ("AdsFree" = "True"): then nothing is asked and nothing counted.
void showAdPlacement(const std::string& placement, int bannerFlag);
/// How many placement requests were made in this run, by name (tests read it).
int adPlacementCount(const std::string& placement);

/// Plays `clip` once at volume scale 2 on the component's own audio source, only when "SoundOn"
/// is "True".
void clickSound(eng::Component& owner, const eng::SoundRef& clip);

/// Pauses or resumes the global audio listener.
void setListenerPaused(bool paused);

// ---- canvas widgets on scene objects (each call skips a missing object or widget) ----------------
void setText(eng::ObjectRef obj, const std::string& text);
std::string text(eng::ObjectRef obj);
void setTextEnabled(eng::ObjectRef obj, bool enabled);
/// The fill amount of the Image on an object (0 when it has none).
float fill(eng::ObjectRef obj);
void setFill(eng::ObjectRef obj, float amount);
void setImageColor(eng::ObjectRef obj, float r, float g, float b, float a);
/// Enables or disables the AudioSource on an object.
void setAudioEnabled(eng::ObjectRef obj, bool enabled);
/// Shows or hides an object (skipped when it is gone).
void setActive(eng::ObjectRef obj, bool active);
bool isActiveSelf(eng::ObjectRef obj);

}  // namespace flow
