/*
 * Converts between XML property lists and Value trees. parsePlist loads the text with pugixml,
 * unwraps the plist element and lets Parser descend through it; structural errors stop the parse,
 * while odd numbers are read as well as possible and noted. The reading functions build on each
 * other, from parsePlistString to readPlistFile to readPlistDictionary, and each logs its own kind
 * of failure. A null Value from them means the failure has already been logged. writePlist goes
 * the other way, through the recursive writeNode.
 */
#include "engine/io/PlistReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Deeper documents are refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 200;

std::string trimmed(const char* s) {
    std::string t(s);
    const char* ws = " \t\r\n";
    std::size_t b = t.find_first_not_of(ws);
    // Text of nothing but whitespace has no first character to cut from. Otherwise both ends are
    // inclusive: in "  12 " b is 2 and e is 3, so two characters are taken.
    if (b == std::string::npos) return {};
    std::size_t e = t.find_last_not_of(ws);
    return t.substr(b, e - b + 1);
}

// State of one parse. The parse methods return false once error is set, and callers pass that
// straight up; notes gather without stopping anything. path must be pushed and popped around each
// child so that notes name the right place.
struct Parser {
    std::string error;
    std::vector<std::string> notes;
    std::vector<std::string> path;  // keys and [indices] down to the value being read

    bool fail(const std::string& why, const pugi::xml_node& node) {
        // Keeps the first error, the one nearest the cause.
        if (error.empty()) error = why + " at offset " + std::to_string(node.offset_debug());
        return false;
    }

    std::string keyPath() const {
        std::string p;
        for (const std::string& part : path) {
            // Indices attach without a dot: the parts "frames", "[2]" and "x" give frames[2].x.
            if (!p.empty() && part.front() != '[') p += '.';
            p += part;
        }
        return p.empty() ? "(root)" : p;
    }

    void note(const char* kind, const std::string& text, const std::string& readAs) {
        notes.push_back("key '" + FileUtils::printableText(keyPath()) + "': " + kind + " '" +
                        FileUtils::printableText(text) + "' read as " + readAs);
    }

    bool parseInteger(const pugi::xml_node& node, Value& out) {
        std::string t = trimmed(node.child_value());
        int64_t v = 0;
        const char* b = t.data();
        const char* e = t.data() + t.size();
        // from_chars does not accept a leading plus sign, so it is stepped over.
        if (b != e && *b == '+') ++b;
        auto res = std::from_chars(b, e, v);
        // The whole text must be one number in range. "12abc" is read as 12, "abc" and empty text
        // as 0, and 99999999999999999999 as 9223372036854775807, each with a note.
        if (t.empty() || res.ec != std::errc() || res.ptr != e) {
            v = std::strtoll(t.c_str(), nullptr, 10);  // leading number, saturated; else 0
            note("integer", t, std::to_string(v));
        }
        out = Value(v);
        return true;
    }

    bool parseReal(const pugi::xml_node& node, Value& out) {
        std::string t = trimmed(node.child_value());
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(t.c_str(), &end);
        out = Value(v);
        // strtod stops at the first character that does not fit, so "1.5x" becomes 1.5 with a
        // note; empty text becomes 0 with a note.
        if (t.empty() || end != t.c_str() + t.size()) note("real", t, out.asString());
        return true;
    }

    // Takes the children in pairs, a key element and the next element as its value, passing over
    // anything that is not an element. A key without a value or a value without a key fails the
    // whole document.
    bool parseDict(const pugi::xml_node& node, Value& out, int depth) {
        out = Value::dict();
        for (pugi::xml_node k = node.first_child(); k; k = k.next_sibling()) {
            if (k.type() != pugi::node_element) continue;
            if (std::strcmp(k.name(), "key") != 0)
                return fail(std::string("expected <key>, found <") + k.name() + ">", k);
            pugi::xml_node v = k.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            if (!v) return fail(std::string("key '") + k.child_value() + "' has no value", k);
            Value child;
            path.emplace_back(k.child_value());
            const bool ok = parseValue(v, child, depth + 1);
            // Popped before the result is tested, so path is restored on failure as well.
            path.pop_back();
            if (!ok) return false;
            out.set(k.child_value(), std::move(child));
            // Continues from the value, so the loop's step moves on to the next key.
            k = v;
        }
        return true;
    }

    bool parseArray(const pugi::xml_node& node, Value& out, int depth) {
        out = Value::array();
        std::size_t index = 0;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            Value child;
            // Only elements are counted, so the index in a note matches the item's position in the
            // array.
            path.push_back("[" + std::to_string(index++) + "]");
            const bool ok = parseValue(c, child, depth + 1);
            path.pop_back();
            if (!ok) return false;
            out.push_back(std::move(child));
        }
        return true;
    }

    bool parseValue(const pugi::xml_node& node, Value& out, int depth) {
        // Nested dictionaries and arrays come back through this function, so one test covers them
        // all. The root has depth 0; depth 200 is still read and 201 is refused.
        if (depth > kMaxDepth) return fail("nested too deeply", node);
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return parseDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return parseArray(node, out, depth);
        if (std::strcmp(name, "string") == 0) {
            out = Value(std::string(node.child_value()));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) return parseInteger(node, out);
        if (std::strcmp(name, "real") == 0) return parseReal(node, out);
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            // Only "true" and "false" get here, so the first letter decides.
            out = Value(name[0] == 't');
            return true;
        }
        return fail(std::string("unsupported element <") + name + ">", node);
    }
};

}  // namespace

PlistParseResult parsePlist(const std::string& text) {
    PlistParseResult result;
    pugi::xml_document doc;
    // The extra flag keeps whitespace that is an element's only content, so a string of blanks is
    // not read as empty. Whitespace between elements is still dropped.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        result.error =
            std::string("XML error: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        result.error = "no root element";
        return result;
    }
    // The wrapper is optional: a bare dict or other value element as root is read directly. Inside
    // a wrapper only the first element counts.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node inner = root.first_child();
        while (inner && inner.type() != pugi::node_element) inner = inner.next_sibling();
        if (!inner) {
            result.error = "empty <plist>";
            return result;
        }
        root = inner;
    }
    Parser p;
    Value v;
    // On failure the partly built value and its notes are dropped, and the result carries only the
    // error.
    if (!p.parseValue(root, v, 0)) {
        result.error = p.error;
        return result;
    }
    result.value = std::move(v);
    result.notes = std::move(p.notes);
    return result;
}

void logPlistNotes(const PlistParseResult& result, const std::string& nameForLog) {
    // Caps the lines one file can add to the log; the rest are given as a single count.
    const std::size_t shown = std::min(result.notes.size(), kMaxLoggedNotes);
    for (std::size_t i = 0; i < shown; ++i)
        log("property list %s: %s", nameForLog.c_str(), result.notes[i].c_str());
    if (result.notes.size() > shown)
        log("property list %s: %zu more values that are not clean numbers", nameForLog.c_str(),
            result.notes.size() - shown);
}

Value parsePlistString(const std::string& text, const std::string& nameForLog) {
    PlistParseResult r = parsePlist(text);
    if (!r.ok()) {
        log("damaged property list: %s (%s)", nameForLog.c_str(), r.error.c_str());
        return {};
    }
    logPlistNotes(r, nameForLog);
    return std::move(r.value);
}

Value readPlistFile(const std::string& assetPath) {
    // Tested first so that a refused path logs only its refusal and not a missing asset as well.
    if (!FileUtils::isSafeAssetPath(assetPath)) {
        FileUtils::shared().fullPathFor(assetPath);  // writes the refusal line
        return {};
    }
    std::optional<std::string> text = FileUtils::shared().readText(assetPath);
    if (!text) {
        log("missing asset: %s", assetPath.c_str());
        return {};
    }
    return parsePlistString(*text, assetPath);
}

Value readPlistDictionary(const std::string& assetPath) {
    Value v = readPlistFile(assetPath);
    if (v.isDict()) return v;
    // A successful parse never yields null, so null means the cause is already in the log; only a
    // root of another kind still needs a line.
    if (!v.isNull()) log("damaged property list: %s (root is not a dictionary)", assetPath.c_str());
    return Value::dict();
}

namespace {

// Appends v to parent as one element, or nothing for null. A null array item is therefore left out
// and later items move down one index.
void writeNode(pugi::xml_node parent, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            break;
        case Value::Type::Bool:
            parent.append_child(v.asBool() ? "true" : "false");
            break;
        case Value::Type::Integer:
            // Written from the 64-bit value, so integers beyond the range of int keep their
            // digits.
            parent.append_child("integer").text().set(std::to_string(v.asInt64()).c_str());
            break;
        case Value::Type::Real:
            parent.append_child("real").text().set(v.asString().c_str());
            break;
        case Value::Type::String:
            parent.append_child("string").text().set(v.stringRef().c_str());
            break;
        case Value::Type::Array: {
            pugi::xml_node a = parent.append_child("array");
            for (const Value& item : v.arrayItems()) writeNode(a, item);
            break;
        }
        case Value::Type::Dict: {
            pugi::xml_node d = parent.append_child("dict");
            for (const auto& [key, item] : v.dictItems()) {
                // The key has to go with its null value; a key standing alone would make parseDict
                // fail or take the next key as its value.
                if (item.isNull()) continue;
                d.append_child("key").text().set(key.c_str());
                writeNode(d, item);
            }
            break;
        }
    }
}

}  // namespace

std::string writePlist(const Value& root) {
    pugi::xml_document doc;
    // Nodes are saved in the order they are appended, so the declaration and the doctype must come
    // before the root element.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // A null root leaves the plist element empty, which parsePlist reports as an error.
    writeNode(plist, root);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
