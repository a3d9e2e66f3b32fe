"""The height of a generated terrain ("terrain:<name>") at world x, z, as game/art makes it, so a
generator can stand scenery on the ground. Keep it in step with game::art::terrainHeight."""

import math

M32 = 0xffffffff


def _hash_name(s):
    h = 2166136261
    for c in s.encode("utf-8"):
        h = ((h ^ c) * 16777619) & M32
    return h


def _hash01(x, z, seed):
    h = (seed ^ ((x * 374761393) & M32) ^ ((z * 668265263) & M32)) & M32
    h = ((h ^ (h >> 13)) * 1274126177) & M32
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff)


def _noise(x, z, cell, seed):
    fx, fz = x / cell, z / cell
    ix, iz = math.floor(fx), math.floor(fz)
    tx, tz = fx - ix, fz - iz
    tx = tx * tx * (3 - 2 * tx)
    tz = tz * tz * (3 - 2 * tz)
    a, b = _hash01(ix, iz, seed), _hash01(ix + 1, iz, seed)
    c, d = _hash01(ix, iz + 1, seed), _hash01(ix + 1, iz + 1, seed)
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz


def _smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def height(name, x, z):
    seed = _hash_name(name)
    dunes = (_noise(x, z, 140, seed) * 22 + _noise(x, z, 60, seed ^ 0xa5a5) * 8 +
             _noise(x, z, 22, seed ^ 0x3c3c) * 1.5)
    ridge = math.sin((x * 0.8 + z * 0.6) / 45.0 + float(seed % 628) / 100.0) * 2.5
    r = math.sqrt(x * x + z * z)
    flat = 105.0 if name == "level1" else 60.0  # Level1's town ground reaches 101 m out
    basin = _smooth((r - flat) / 140)
    if name.startswith("valley"):
        side = _smooth((abs(x) - 45) / 70)
        return (dunes + ridge - 10) * side + side * 34
    return (dunes + ridge - 10) * basin
