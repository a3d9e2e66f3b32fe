// Value: the one argument a method called by name may take (buttons, sliders, scheduled calls,
// messages sent to an object, scenario steps).
#pragma once

#include <string>
#include <variant>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

enum class ArgKind { None, Int, Float, String, Bool, Object, Vec2, Vec3 };

const char* argKindName(ArgKind k);

class Value {
public:
    using Storage = std::variant<std::monostate, int, float, std::string, bool, ObjectRef, Vec2, Vec3>;
    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(float(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(ObjectRef v) : v_(v) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}

    ArgKind kind() const { return ArgKind(v_.index()); }
    bool isNone() const { return v_.index() == 0; }

    // Conversions used when a method takes a different kind than given: numbers convert to each
    // other, a bool is 0 or 1, text parses as a number where it can.
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
    ObjectRef asObject() const;
    Vec2 asVec2() const;
    Vec3 asVec3() const;

    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

}  // namespace eng
