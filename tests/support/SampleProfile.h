#pragma once

#include "support/ProfileBuilder.h"

namespace pitvault::test {

inline const xname::HashBytes kSkyline{0x5E, 0x37, 0x48, 0xBE};
inline const xname::HashBytes kRx7{0x00, 0xDC, 0x00, 0x00};

// My Cars 1 SKYLINE, 2 empty, 3 RX7, 5 SKYLINE; Career 1 and 2 RX7; every other byte the builder's.
inline files::Bytes sampleProfile() {
    return ProfileBuilder()
        .myCarsSlot(0, "01MC", kSkyline)
        .myCarsSlot(1, "", {})
        .myCarsSlot(2, "03MC", kRx7)
        .myCarsSlot(4, "05MC", kSkyline)
        .careerSlot(0, "01CR", kRx7)
        .careerSlot(1, "02CR", kRx7)
        .build();
}

}  // namespace pitvault::test
