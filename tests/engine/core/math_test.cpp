// Vector angles the aim depends on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"

using namespace eng;

// The angle between two directions, from the tiny (a head at long range subtends a few
// hundredths of a degree) to the opposite; zero-length vectors read 0.
TEST(AngleBetween, TellsSmallAnglesApartAndCoversTheWholeRange) {
    struct Case {
        float degrees;
        float tolerance;
    } cases[] = {{0, 1e-6f}, {0.005f, 1e-4f}, {0.02f, 1e-4f}, {0.05f, 1e-4f}, {1, 1e-4f}, {90, 1e-3f}, {179.9f, 1e-2f}};
    for (const Case& c : cases) {
        const float r = c.degrees * kDeg2Rad;
        const Vec3 a{0, 0, 250}, b{250 * std::sin(r), 0, 250 * std::cos(r)};
        EXPECT_NEAR(angleBetween(a, b), c.degrees, c.tolerance) << c.degrees;
        EXPECT_NEAR(angleBetween(b, a), c.degrees, c.tolerance) << c.degrees;
    }
    EXPECT_EQ(angleBetween(Vec3{}, Vec3{1, 0, 0}), 0);
}
