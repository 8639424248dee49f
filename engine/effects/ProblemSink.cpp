/*
 * Sends one problem to the given sink, or to the log when sink is null.
 */
#include "engine/effects/ProblemSink.h"

#include "engine/base/Log.h"

namespace engine {

void ProblemSink::report(ProblemSink* sink, const std::string& where, const std::string& what) {
    if (sink)
        sink->problemFound(where, what);
    else
        log("effect file %s: %s", where.c_str(), what.c_str());
}

}  // namespace engine
