// The clip library: clips by name, loaded on first use from <content root>/clips/<name>.json
// (the content root is the scene manager's) or registered from code. A file that cannot be read
// or is broken is reported once, in one line naming the file and the field, and the clip is then
// missing (an animation that asks for it plays nothing); nothing else is affected.
//
// The library is process-wide and emptied with every new World (a static reset), so each test
// starts clean.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"

namespace eng::anim {

/// Makes a clip available by its name (replacing one of the same name).
void registerClip(AnimationClip clip);
/// The clip of that name, loading it when needed; nullptr when it does not exist or is broken.
std::shared_ptr<const AnimationClip> findClip(const std::string& name);
/// Reads one clip file. On a problem returns nullptr with the error line.
std::shared_ptr<const AnimationClip> loadClipFile(const std::string& path, const std::string& fileLabel,
                                                  std::string& error);
/// Checks every clip file under <contentRoot>/clips; one line per problem (for the content check).
std::vector<std::string> checkClips(const std::string& contentRoot);
/// Forgets every clip (loaded or registered).
void clearClips();

}  // namespace eng::anim
