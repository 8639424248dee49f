/*
 * Writes generated files below one root folder and keeps a map of what was written. Text and
 * copied files go through writeBytes, which creates the parent folders, writes and then records
 * the name. Pictures are recorded with their size by a separate call. A mutex guards the map but
 * not the writing itself, so two threads must not write the same name at once.
 */
#include "Common.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

std::filesystem::path Output::pathFor(const std::string& rel) {
    std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    return p;
}

void Output::writeBytes(const std::string& rel, const std::vector<uint8_t>& data) {
    std::ofstream f(pathFor(rel), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // Thrown before the name is recorded, so a failed write leaves no entry.
    if (!f) throw std::runtime_error("cannot write " + rel);
    recordFile(rel);
}

void Output::writeText(const std::string& rel, const std::string& text) {
    writeBytes(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

// Reads the whole source into memory before the target is opened.
void Output::copyFile(const std::string& rel, const std::filesystem::path& src) {
    std::ifstream in(src, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + src.string());
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeBytes(rel, data);
}

void Output::recordPicture(const std::string& rel, int w, int h) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Overwrites an existing entry, so the size is kept even if the name was first recorded as a
    // plain file.
    written_[rel] = Entry{w, h};
}

void Output::recordFile(const std::string& rel) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Leaves an existing entry alone; an assignment here would reset a recorded picture size to 0
    // x 0.
    written_.try_emplace(rel);
}

// Returns a copy made under the lock, which the caller can walk while other threads go on
// recording.
std::map<std::string, Output::Entry> Output::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

}  // namespace assetgen
