#pragma once

namespace pitvault::core {

// The two garages of a profile, in the order of the window's tabs.
enum class Garage { MyCars, Career };

}  // namespace pitvault::core
