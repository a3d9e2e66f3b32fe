// Inside the platform module: the two sets of implementations behind platform.h.
#pragma once

#include <memory>

#include "engine/platform/platform.h"

namespace eng::platform::detail {

struct Backends {
    std::unique_ptr<AdLayer> ads;
    std::unique_ptr<RewardedVideo> video;
    std::unique_ptr<Purchases> purchases;
    std::function<void()> reset;  ///< back to a fresh run (no video loaded, nothing pending)
};

Backends& scripted();
Backends& desktop();
Backends& android();  ///< the Android build's (android.cpp)

}  // namespace eng::platform::detail
