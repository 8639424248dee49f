#pragma once
// Where the effect reader and its loaders send what they find wrong in a file, and the asset
// paths the file names, when somebody other than the log wants them: the content checker
// drives the game's own reader with one, so the check and the game cannot disagree.
// `where` names the place: "FILE" or "FILE, node NAME".
#include <string>

namespace engine {

class ProblemSink {
  public:
    virtual void problemFound(const std::string& where, const std::string& what) = 0;
    virtual void assetNamed(const std::string& path, const std::string& where) = 0;

    // To sink when there is one; otherwise the log line "effect file WHERE: WHAT".
    static void report(ProblemSink* sink, const std::string& where, const std::string& what);

  protected:
    ~ProblemSink() = default;
};

}  // namespace engine
