// The saved keys combat reads and writes, spelled once.
#pragma once

namespace combat::keys {
inline constexpr const char* SoundOn = "SoundOn";                  // "True" / "False"
inline constexpr const char* TotalBullets = "TotalBullets";        // int, the bullet stock
inline constexpr const char* LoadLevelNow = "LoadLevelNow";        // int, mission number
inline constexpr const char* GunEquipped = "GunEquipped";          // int 0..4
inline constexpr const char* ArmourEquipped = "ArmourEquipped";    // int
inline constexpr const char* PlayerSensitivity = "PlayerSensitivity";  // float
}  // namespace combat::keys
