#pragma once

namespace pitvault::files {

// Whose path rules a path text follows: separators, roots and how the status line fits it. Every function that
// cuts or fits a path takes it as an argument, so that both sets of rules hold on any machine.
enum class PathPlatform { Posix, Windows };

// The rules of the system the program runs on.
PathPlatform hostPlatform();

}  // namespace pitvault::files
