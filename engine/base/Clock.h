#pragma once
// Wall clock in whole seconds. The game seeds its random generator from it; a host may fix
// it (--seed) so runs are reproducible.
#include <optional>

namespace engine {

class Clock {
  public:
    static long currentTimeSeconds();
    static void fix(long seconds);
    static void unfix();
    static bool isFixed();
};

}  // namespace engine
