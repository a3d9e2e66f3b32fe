/*
 * Drives two self-writing menu texts: one averages frames over short stretches of real time, the
 * other fills in the compiled-in version once on creation.
 */
#include "game/flow/menu_texts.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "game/flow/flow_support.h"
#include "game/flow/menu_controller.h"

#ifndef SNIPER_VERSION
#error "SNIPER_VERSION comes from the project version (game/flow/CMakeLists.txt)"
#endif

void FrameRateText::onFrame() {
    auto* text = get<eng::ui::Text>();
    if (!text) return;
    if (text->enabled() != MenuController::OnFPS) text->setEnabled(MenuController::OnFPS);
    const double now = eng::time().realTime;
    if (since_ < 0) since_ = now;
    ++frames_;
    if (now - since_ < 0.5) return;
    // Adding 0.5 before the cut to int rounds to nearest: 31 frames in 0.51 s give 60.78, so 61 is
    // shown.
    const int fps = int(double(frames_) / (now - since_) + 0.5);
    text->setText("FPS: " + std::to_string(fps));
    frames_ = 0;
    since_ = now;
}

const char* VersionText::buildVersion() { return SNIPER_VERSION; }

void VersionText::onCreate() { flow::setText(&object(), buildVersion()); }

ENG_COMPONENT(FrameRateText) {}
ENG_COMPONENT(VersionText) {}
