/*
 * Loads a key-to-text table and answers lookups from it, reporting each failing key once so that
 * repeated lookups don't flood the log.
 */
#include "game/content/TextDictionary.h"

#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"

void TextDictionary::load(const std::string& path) {
    dict_ = engine::readPlistDictionary(path);
}

std::string TextDictionary::getTextForKey(const std::string& key) const {
    const engine::Value* v = dict_.find(key);
    // A key holding a non-string value is treated like an absent one.
    if (!v || !v->isString()) {
        if (reported_.firstTime(key)) engine::log("text dictionary has no text for key '%s'", key.c_str());
        return {};
    }
    return v->asString();
}
