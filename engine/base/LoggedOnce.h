#pragma once
// The problems already logged, by key, so that each is logged once however often it recurs
// (a missing text key looked up every frame, a picture without a glyph).
#include <set>

namespace engine {

template <typename Key>
class LoggedOnce {
  public:
    // True the first time key is offered: the caller logs it then.
    bool firstTime(const Key& key) { return seen_.insert(key).second; }
    // Forgets every key: each may be logged once more.
    void clear() { seen_.clear(); }

  private:
    std::set<Key> seen_;
};

}  // namespace engine
