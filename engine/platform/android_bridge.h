// Inside the platform module: the Android side of the services of platform.h, thin calls into the
// app's Java PlatformBridge (engine/platform/android.cpp). Defined only in the Android build.
#pragma once

#include <string>

#include "engine/platform/platform.h"

namespace eng::platform::android {

/// The link in the browser or the store app (the caller has checked it with linkProblem()).
bool openLink(const std::string& url);
/// The system's share sheet with the text.
void share(const std::string& text);
/// Whether the package manager has a launch entry for the app; `error` gets the text of a query
/// that failed (and the answer is then false).
bool hasLaunchEntry(const std::string& packageId, std::string& error);
Reachability reachability();
/// "Chinese" for a device set to Chinese, otherwise "English".
std::string systemLanguage();

}  // namespace eng::platform::android
