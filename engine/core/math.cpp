/*
 * Holds the longer rotation, angle, colour and scalar helpers. Rotations are built from an axis
 * and angle, from Euler degrees or from a right/up/forward basis, and eulerAngles takes them apart
 * again in the same z, x, y order. Comparing and blending rotations relies on q and -q being the
 * same rotation, so the sign of a dot product is dropped or flipped to take the short way round.
 * The angle helpers build on repeat, which wraps negative input upwards. No state is kept between
 * calls, so they can run in any order.
 */
#include "engine/core/math.h"

#include <charconv>
#include <cstdio>

namespace eng {

float angleBetween(Vec3 a, Vec3 b) {
    // A zero vector has no direction, so the angle counts as 0. The test is on the product: two
    // vectors of about 3e-8 length each also end here.
    if (a.sqrLength() * b.sqrLength() < 1e-30f) return 0;
    // From the sine and the cosine together: the arc cosine alone cannot tell angles under about
    // 0.03 degrees apart in floats (their cosines all round to 1), which a rifle's aim needs.
    return std::atan2(cross(a, b).length(), dot(a, b)) * kRad2Deg;
}

Color Color::clamped() const { return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)}; }

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The axis may have any non-zero length. A quaternion stores half the angle: 90 degrees about up
// gives sin and cos of 45 degrees, (0, 0.707, 0, 0.707).
Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

// The right-hand rotation acts first: (a * b) * v equals a * (b * v), so swapping the factors
// changes the result.
Quat Quat::operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Valid for unit quaternions only; another length would distort the vector as well as turn it.
Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

// Each branch divides by four times one quaternion component, chosen so that it is not near zero.
// The trace alone is not enough: a half turn about y has trace -1 and w = 0, so the m11 branch
// runs with s = 4 and gives y = 1.
static Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns r, u, f of the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-10f) return identity();
    Vec3 r = cross(up, f);
    if (r.sqrLength() < 1e-10f) {
        // Looking straight along up: any right vector will do; pick one that keeps yaw stable.
        r = cross(Vec3::forward(), f);
        // Reached when the caller's up and the view direction both lie along the world forward
        // axis, which makes both cross products vanish.
        if (r.sqrLength() < 1e-10f) r = Vec3::right();
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u is already unit length. It is the requested up,
    // tilted to be square to f.
    Vec3 u = cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product vanishes and 1 + d reaches 0, so the formula below
    // has nothing to normalise. Any perpendicular axis gives a valid half turn; the second choice
    // covers a direction along right.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = cross(a, b);
    // (cross, 1 + dot) is the half-angle quaternion before scaling. At 90 degrees it is a unit
    // axis with w = 1, which normalises to 0.707 each. A zero input vector gives (0, 0, 0, 1), no
    // rotation.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in floats, which must
    // become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With pitch at about ±90 degrees, yaw and roll turn about the same line and cannot be
        // told apart. Roll is set to 0 and yaw takes the whole turn.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // Angles below about 0.16 degrees read as exactly 0, and rotateTowards then returns its
    // target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
    t = clamp01(t);
    Quat b = bIn;
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(th) approaches 0 for nearly equal rotations, so the division below would lose precision;
    // a straight blend is as good there.
    if (d > 0.9995f) return lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat lerp(const Quat& a, const Quat& bIn, float t) {
    t = clamp01(t);
    Quat b = bIn;
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    float angle = angleBetween(from, to);
    if (angle <= 0.0f) return to;
    // The step becomes a fraction of the whole turn: 30 degrees out of 90 gives t = 1/3.
    return slerp(from, to, std::min(1.0f, maxDeg / angle));
}

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor rounds down, so -30 with length 360 gives 330. The clamp catches rounding just outside
    // the range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Rises to length and falls back over a period of twice that: t = 4 with length 3 gives 2.
float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340, folded to
    // -20. Exactly 180 stays positive.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float l = d.length();
    // The zero test matters when maxDistance is negative, where the division below would otherwise
    // be by zero.
    if (l <= maxDistance || l == 0) return target;
    return current + d / l * maxDistance;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target to go the short way. The result is not wrapped: 350
    // towards 20 with a step of 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1 - t);
}

double roundHalfEven(double value, int digits) {
    double p = std::pow(10.0, digits);
    double v = value * p;
    // Guard against representation noise such as 2.4999999 for 2.5.
    double r = std::nearbyint(v);  // the default rounding mode is round-half-to-even
    double fl = std::floor(v);
    double frac = v - fl;
    // fmod returns -1 for odd negatives, so comparing with 0 works for both signs: -2.5 has floor
    // -3 and rounds to -2.
    if (std::fabs(frac - 0.5) < 1e-9) r = (std::fmod(fl, 2.0) == 0) ? fl : fl + 1;
    return r / p;
}

std::string formatNumber(double v) {
    char buf[64];
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Narrowing to float first gives the shortest text for a float: 0.1f held in a double prints
    // as "0.1", not its longer double digits. to_chars writes no terminator, so the string ends at
    // res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, res.ptr);
}

}  // namespace eng
