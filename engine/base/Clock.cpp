/*
 * Reads the system time unless fix() has stored a value, which is then returned unchanged, without
 * advancing, until unfix() clears it for the whole process.
 */
#include "engine/base/Clock.h"

#include <ctime>

namespace engine {
namespace {
std::optional<long>& fixedValue() {
    static std::optional<long> v;
    return v;
}
}  // namespace

long Clock::currentTimeSeconds() {
    if (fixedValue()) return *fixedValue();
    return static_cast<long>(std::time(nullptr));
}
void Clock::fix(long seconds) {
    fixedValue() = seconds;
}
void Clock::unfix() {
    fixedValue().reset();
}
bool Clock::isFixed() {
    return fixedValue().has_value();
}

}  // namespace engine
