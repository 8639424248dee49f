#pragma once
// XML property lists (the Apple plist XML form): dict, array, string, integer, real, true and
// false, nested freely. Readers never throw: a damaged document gives a null Value and, for the
// logging entry points, one log line naming the file.
// An <integer> or <real> whose text is not a clean number is not damage: it reads the way C's
// text-to-number conversion does (the leading number, else 0) and leaves a note naming its key,
// which the logging entry points write as one line each.
#include <string>
#include <vector>

#include "engine/io/Value.h"

namespace engine {

struct PlistParseResult {
    Value value;                     // null when the document is damaged
    std::string error;               // empty on success
    std::vector<std::string> notes;  // numbers read from unclean text: "key 'K': integer 'abc' read as 0"
    bool ok() const { return error.empty(); }
};

// Parses without logging; the caller decides what to say.
PlistParseResult parsePlist(const std::string& text);

// Logs the result's notes as "property list NAME: NOTE", at most kMaxLoggedNotes of them and
// then one line with the count of the rest.
constexpr std::size_t kMaxLoggedNotes = 20;
void logPlistNotes(const PlistParseResult& result, const std::string& nameForLog);

// Parses text; on damage logs "damaged property list: NAME (reason)" and returns null.
Value parsePlistString(const std::string& text, const std::string& nameForLog = "<text>");

// Reads an asset (relative to the asset root). A missing file logs "missing asset: PATH", a
// damaged one "damaged property list: PATH (reason)"; both return null.
Value readPlistFile(const std::string& assetPath);

// The root's dictionary of an asset plist, or an empty dictionary when it is missing, damaged
// or its root is not a dictionary (logged once per call).
Value readPlistDictionary(const std::string& assetPath);

// Serialises a tree as an XML property list (null entries are left out).
std::string writePlist(const Value& root);

}  // namespace engine
