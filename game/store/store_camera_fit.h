// StoreCameraFit: keeps the store camera's horizontal field of view whatever the screen's shape,
// so the item stand fills the same share of the width on a 4:3 tablet as on a 20:9 phone and
// stays between the category column and the details panel.
#pragma once

#include "engine/core/component.h"

class StoreCameraFit : public eng::Component {
public:
    float horizontalFieldOfView = 63;  // degrees
    void onStart() override { fit(); }
    void onFrame() override { fit(); }
    /// The vertical field of view that gives `horizontal` degrees across a screen of `aspect`.
    static float verticalFor(float horizontal, float aspect);

private:
    void fit();
};
