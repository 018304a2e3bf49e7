#pragma once

#include <array>
#include <cstddef>

namespace pitvault::core {

// The two garages of a profile, in the order of the window's tabs.
enum class Garage { MyCars, Career, Count };

inline constexpr std::size_t kGarageCount = static_cast<std::size_t>(Garage::Count);
inline constexpr std::array<Garage, kGarageCount> kGarages{Garage::MyCars, Garage::Career};

// Where a garage's entry sits in a table indexed by the garage.
constexpr std::size_t garageIndex(Garage garage) {
    return static_cast<std::size_t>(garage);
}

}  // namespace pitvault::core
