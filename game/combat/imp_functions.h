// ImpFunctions: ties the zoom slider, the zoom, health and armour texts and the vehicle stop to
// the rifle. Slider value v picks the scope step: floor(v) for 1..10, 11 for guns 1-4, 12 for
// gun 4 only; the first move off 0 enters the scope and a move back to 0 leaves it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Slider;
class Text;
class Image;
}  // namespace eng::ui
class Gun;
class GunHanddle;

class ImpFunctions : public eng::Component {
public:
    std::vector<eng::ObjectRef> Waypathrs;
    eng::Ref<Gun> gunScript;
    eng::ObjectRef gunActive;
    eng::Ref<eng::ui::Slider> zoomSlider;
    int prevSliderValue = 0, nextSliderValue = 0;
    eng::Ref<GunHanddle> gunHanddle;
    bool isZoomIn = true;
    bool isZoomOut = false;
    bool justAlock = false;
    eng::Ref<eng::ui::Text> ZoomLevel, healthText;
    eng::Ref<eng::ui::Image> healthBar;
    int zoomDivisor = 4;
    eng::ObjectRef leftGlow, RightGlow, leftArrow, RightArrow;
    eng::Ref<eng::ui::Text> armourHealthText;

    void sliderMoved();
    /// The scope button: enters the scope at the last step used (1x the first time) by moving
    /// the slider there, or leaves it by moving the slider to 0, so button and slider agree.
    void ScopeButton();
    void FirstFireDone();
    void StopTheVehicles();
    static double Round(double value, int digits);
    /// The component type of the vehicles' waypoint mover (a test puts its own in).
    static const char* moverType;

    /// The scope step a slider value selects for a gun, or -1 to leave the step as it is.
    static int zoomStepFor(float sliderValue, int gun);
    /// "2.5x": the slider value over the divisor, rounded to one decimal.
    static std::string zoomText(float sliderValue, int divisor);
    /// "64%": the health bar's fill, truncated.
    static std::string healthPercent(float fill);
    /// The number of hits the armour takes, by "ArmourEquipped"; empty for no armour.
    static std::string armourText(int armour);

    void onStart() override;
    void onFrame() override;

private:
    void showArrows(bool on);
    void toggleZoom();
    bool zoomed() const;
    float lastScopeValue_ = 0;  // the slider's value when the scope was last left by the button
};
