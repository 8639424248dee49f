#pragma once
// The key-to-text table of "strings.xml". Each screen that shows texts loads its own copy.
#include <set>
#include <string>

#include "engine/base/LoggedOnce.h"
#include "engine/io/Value.h"

class TextDictionary {
  public:
    // Loads the dictionary; a missing or damaged file leaves it empty (the reader logs it).
    void load(const std::string& path = "strings.xml");
    // The text for key; "" when the key is absent (logged once per key).
    std::string getTextForKey(const std::string& key) const;
    std::size_t size() const { return dict_.size(); }

  private:
    engine::Value dict_;
    mutable engine::LoggedOnce<std::string> reported_;  // absent keys already logged
};
