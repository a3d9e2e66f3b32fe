/*
 * Converts a stored argument to the kind a method asks for. The conversions test kind() first, so
 * std::get is only reached for the alternative actually held; a kind with no conversion gives a
 * zero, false or empty result instead of an error.
 */
#include "engine/core/value.h"

#include <cstdlib>

namespace eng {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
        case ArgKind::Vec2: return "vector2";
        case ArgKind::Vec3: return "vector3";
    }
    // Reached only for a number outside the enum.
    return "?";
}

// A float loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Text is read up to the
// first character that does not fit, so "12abc" gives 12 and "abc" gives 0.
int Value::asInt() const {
    switch (kind()) {
        case ArgKind::Int: return std::get<int>(v_);
        case ArgKind::Float: return int(std::get<float>(v_));
        case ArgKind::Bool: return std::get<bool>(v_) ? 1 : 0;
        case ArgKind::String: return std::atoi(std::get<std::string>(v_).c_str());
        default: return 0;
    }
}

float Value::asFloat() const {
    switch (kind()) {
        case ArgKind::Int: return float(std::get<int>(v_));
        case ArgKind::Float: return std::get<float>(v_);
        case ArgKind::Bool: return std::get<bool>(v_) ? 1.0f : 0.0f;
        case ArgKind::String: return float(std::atof(std::get<std::string>(v_).c_str()));
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (kind()) {
        case ArgKind::Bool: return std::get<bool>(v_);
        case ArgKind::Int: return std::get<int>(v_) != 0;
        case ArgKind::Float: return std::get<float>(v_) != 0;
        case ArgKind::String: {
            const auto& s = std::get<std::string>(v_);
            // Just these three spellings count as true, so the text "2" is false although the int
            // 2 is true.
            return s == "true" || s == "True" || s == "1";
        }
        default: return false;
    }
}

std::string Value::asString() const {
    switch (kind()) {
        case ArgKind::String: return std::get<std::string>(v_);
        case ArgKind::Int: return std::to_string(std::get<int>(v_));
        case ArgKind::Float: return formatNumber(std::get<float>(v_));
        // Capitalised; asBool reads "True" back as true.
        case ArgKind::Bool: return std::get<bool>(v_) ? "True" : "False";
        default: return "";
    }
}

ObjectRef Value::asObject() const { return kind() == ArgKind::Object ? std::get<ObjectRef>(v_) : ObjectRef{}; }
// A Vec3 loses its z here; asVec3 fills a missing z with 0.
Vec2 Value::asVec2() const {
    if (kind() == ArgKind::Vec2) return std::get<Vec2>(v_);
    if (kind() == ArgKind::Vec3) return {std::get<Vec3>(v_).x, std::get<Vec3>(v_).y};
    return {};
}
Vec3 Value::asVec3() const {
    if (kind() == ArgKind::Vec3) return std::get<Vec3>(v_);
    if (kind() == ArgKind::Vec2) return {std::get<Vec2>(v_).x, std::get<Vec2>(v_).y, 0};
    return {};
}

}  // namespace eng
