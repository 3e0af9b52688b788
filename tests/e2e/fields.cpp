/*
 * Turns ball layouts given in pixels into the comma-separated number lists that fixedfield.cpp
 * hands out.
 */
#include "fields.h"

#include "harness.h"

std::string field(const std::vector<std::vector<int>> &balls)
{
    std::string out;
    // The ball {600, 440, 15} becomes "410,570,0,".
    for (const auto &b : balls)
        out += std::to_string(b[1] - 30) + "," + std::to_string(b[0] - 30) + "," + std::to_string(b[2] - 15) + ",";
    return out;
}

std::string one_catch_then_the_edge()
{
    std::vector<std::vector<int>> balls{{600, 440, 15}, {320, 150, 15}};
    for (int k = 0; k < 8; k++)
        balls.push_back({40 + 35 * k, 440, 15});
    return field(balls);
}

std::string nine_in_a_column()
{
    std::vector<std::vector<int>> balls{{600, 440, 15}};
    // Both columns lie 14 from 320; y climbs from 220 to 92.
    for (int i = 0; i < 9; i++)
        balls.push_back({i % 2 ? 334 : 306, 220 - 16 * i, 15});
    return field(balls);
}

std::string field_library()
{
    return library_beside_tests("CATCHLINE_FIELD_LIB", "libfixedfield.so");
}
