#pragma once
// Floats with the record text that the game writes for them and the double that goes into a JSON
// number for them, each written down once from a reference formatter. Every build of the game must
// reproduce them digit for digit and bit for bit, whatever its standard library, since stored
// records depend on them.

#include <cstdint>

namespace engine::testing {

struct FloatTextRow {
    std::uint32_t FloatBits;
    const char* RecordText;    // FormatFloatG7
    std::uint64_t JsonDouble;  // ShortestDouble, as bits
};

inline constexpr FloatTextRow FloatTextRows[] = {
    {0x00000000u, "0", 0x0000000000000000ull},              // shortest: 0
    {0x00000001u, "1.401298E-45", 0x3696d601ad376ab9ull},   // shortest: 1e-45
    {0x00000002u, "2.802597E-45", 0x36b1208141e9900bull},   // shortest: 3e-45
    {0x00000005u, "7.006492E-45", 0x36c3fb4177907d62ull},   // shortest: 7e-45
    {0x000116c2u, "9.999946E-41", 0x37a16c262777579cull},   // shortest: 1e-40
    {0x003671f7u, "5E-39", 0x37fb38fb9daa78e4ull},          // shortest: 5e-39
    {0x006ce3eeu, "9.999999E-39", 0x380b38fb9daa78e4ull},   // shortest: 1e-38
    {0x007fffffu, "1.175494E-38", 0x380fffffbb1dd6a1ull},   // shortest: 1.1754942e-38
    {0x00800000u, "1.175494E-38", 0x381000000b3aeeabull},   // shortest: 1.1754944e-38
    {0x2edbe6ffu, "1E-10", 0x3ddb7cdfd9d7bdbbull},          // shortest: 1e-10
    {0x3727c5acu, "1E-05", 0x3ee4f8b588e368f1ull},          // shortest: 1e-05
    {0x37d1b717u, "2.5E-05", 0x3efa36e2eb1c432dull},        // shortest: 2.5e-05
    {0x38d1b716u, "9.999999E-05", 0x3f1a36e2bf21436aull},   // shortest: 9.999999e-05
    {0x38d1b717u, "0.0001", 0x3f1a36e2eb1c432dull},         // shortest: 1e-04
    {0x3901742du, "0.0001234568", 0x3f202e85aa468b90ull},   // shortest: 0.00012345678
    {0x391d4952u, "0.00015", 0x3f23a92a30553261ull},        // shortest: 0.00015
    {0x3ac49ba6u, "0.0015", 0x3f589374bc6a7efaull},         // shortest: 0.0015
    {0x3c888889u, "0.01666667", 0x3f91111127f920f1ull},     // shortest: 0.016666668
    {0x3ca3d70au, "0.02", 0x3f947ae147ae147bull},           // shortest: 0.02
    {0x3d3851ecu, "0.045", 0x3fa70a3d70a3d70aull},          // shortest: 0.045
    {0x3dcccccdu, "0.1", 0x3fb999999999999aull},            // shortest: 0.1
    {0x3e000000u, "0.125", 0x3fc0000000000000ull},          // shortest: 0.125
    {0x3e4ccccdu, "0.2", 0x3fc999999999999aull},            // shortest: 0.2
    {0x3e800000u, "0.25", 0x3fd0000000000000ull},           // shortest: 0.25
    {0x3e99999au, "0.3", 0x3fd3333333333333ull},            // shortest: 0.3
    {0x3eaaaaabu, "0.3333333", 0x3fd555555c7dda4bull},      // shortest: 0.33333334
    {0x3f000000u, "0.5", 0x3fe0000000000000ull},            // shortest: 0.5
    {0x3f2aaaabu, "0.6666667", 0x3fe55555673aa1bcull},      // shortest: 0.6666667
    {0x3f3504f3u, "0.7071068", 0x3fe6a09e607dc426ull},      // shortest: 0.70710677
    {0x3f7ffffeu, "0.9999999", 0x3fefffffca501acbull},      // shortest: 0.9999999
    {0x3f7fffffu, "0.9999999", 0x3fefffffdfc9a9adull},      // shortest: 0.99999994
    {0x3f800000u, "1", 0x3ff0000000000000ull},              // shortest: 1
    {0x3f800001u, "1", 0x3ff000001ad7f29bull},              // shortest: 1.0000001
    {0x3fc00000u, "1.5", 0x3ff8000000000000ull},            // shortest: 1.5
    {0x40200000u, "2.5", 0x4004000000000000ull},            // shortest: 2.5
    {0x40490fdbu, "3.141593", 0x400921fb5a7ed197ull},       // shortest: 3.1415927
    {0x411ccccdu, "9.8", 0x402399999999999aull},            // shortest: 9.8
    {0x42340000u, "45", 0x4046800000000000ull},             // shortest: 45
    {0x42c80000u, "100", 0x4059000000000000ull},            // shortest: 100
    {0x42f6e979u, "123.456", 0x405edd2f1a9fbe77ull},        // shortest: 123.456
    {0x44800000u, "1024", 0x4090000000000000ull},           // shortest: 1024
    {0x449a522bu, "1234.568", 0x40934a45532617c2ull},       // shortest: 1234.5677
    {0x477fe000u, "65504", 0x40effc0000000000ull},          // shortest: 65504
    {0x47f12065u, "123456.8", 0x40fe240ca3d70a3dull},       // shortest: 123456.79
    {0x4996b438u, "1234567", 0x4132d68700000000ull},        // shortest: 1234567
    {0x4b01b320u, "8500000", 0x4160366400000000ull},        // shortest: 8500000
    {0x4b18967fu, "9999999", 0x416312cfe0000000ull},        // shortest: 9999999
    {0x4b189680u, "1E+07", 0x416312d000000000ull},          // shortest: 1e+07
    {0x4b3c614eu, "1.234568E+07", 0x41678c29c0000000ull},   // shortest: 12345678
    {0x4b800000u, "1.677722E+07", 0x4170000000000000ull},   // shortest: 16777216
    {0x4f800000u, "4.294967E+09", 0x41f0000000000000ull},   // shortest: 4294967296
    {0x60ad78ecu, "1E+20", 0x4415af1d78b58c40ull},          // shortest: 1e+20
    {0x66fef4f9u, "6.02E+23", 0x44dfde9f10a8d361ull},       // shortest: 6.02e+23
    {0x7149f2cau, "1E+30", 0x46293e5939a08ceaull},          // shortest: 1e+30
    {0x7f7fffffu, "3.402823E+38", 0x47efffffe54daff8ull},   // shortest: 3.4028235e+38
    {0x80000000u, "0", 0x8000000000000000ull},              // shortest: -0
    {0x80000001u, "-1.401298E-45", 0xb696d601ad376ab9ull},  // shortest: -1e-45
    {0xbdcccccdu, "-0.1", 0xbfb999999999999aull},           // shortest: -0.1
    {0xbf800000u, "-1", 0xbff0000000000000ull},             // shortest: -1
    {0xc11cf5c3u, "-9.81", 0xc0239eb851eb851full},          // shortest: -9.81
    {0xff7fffffu, "-3.402823E+38", 0xc7efffffe54daff8ull},  // shortest: -3.4028235e+38
};

struct ParseRow {
    const char* Text;
    bool Accepted;
    std::uint32_t FloatBits;  // when accepted
};

// Texts at the edges of what ParseFloatG7 reads: rounding into and out of the float range,
// subnormals, forms a C reader would take but a record never holds.
inline constexpr ParseRow ParseRows[] = {
    {"1e-40", true, 0x000116c2u},
    {"1e-45", true, 0x00000001u},
    {"8e-46", true, 0x00000001u},
    {"7e-46", false, 0u},
    {"1e-46", false, 0u},
    {"1e-50", false, 0u},
    {"0.0000000000000000000000000000000000000000000000001", false, 0u},
    {"0e999", true, 0x00000000u},
    {"-0", true, 0x80000000u},
    {"3.4028235e38", true, 0x7f7fffffu},
    {"3.4028236e38", false, 0u},
    {"1e39", false, 0u},
    {"1.17549435e-38", true, 0x00800000u},
    {"1e-38", true, 0x006ce3eeu},
    {"1.", true, 0x3f800000u},
    {"-.5", true, 0xbf000000u},
    {"00012", true, 0x41400000u},
    {"1E5", true, 0x47c35000u},
    {"1e+05", true, 0x47c35000u},
    {"123456789012345678901234567890", true, 0x6fc77488u},
    {".", false, 0u},
    {"1e", false, 0u},
    {"1e+", false, 0u},
    {"0x10", false, 0u},
    {"0X1p3", false, 0u},
    {"1.5\t", false, 0u},
    {"\n1.5", false, 0u},
    {"infinity", false, 0u},
    {"-nan", false, 0u},
    {"1e5.5", false, 0u},
    {"1..5", false, 0u},
};

}  // namespace engine::testing
