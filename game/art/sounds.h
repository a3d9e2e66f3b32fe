// The game's sounds and music, synthesized on first use by recipes registered with the asset
// catalogue under these names (assets::sound("rifle_shot")).
#pragma once

#include <string>
#include <vector>

namespace game::art {

struct SoundInfo {
    const char* name;
    float seconds;  ///< the length the recipe makes
    bool loops;     ///< made to loop seamlessly (engine, rotor, siren, music)
};

/// Every sound the game's recipes make.
const std::vector<SoundInfo>& soundCatalogue();

}  // namespace game::art
