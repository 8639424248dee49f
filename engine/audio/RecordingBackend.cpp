/*
 * Passes each overridden call to SilentBackend and appends a record of it, so tests can check what
 * was asked for and in what order. State and effect ids come from the base class; the record list
 * is separate and only grows until clear(). setCueEffects and isMusicPlaying are not overridden
 * and leave no record.
 */
#include "engine/audio/RecordingBackend.h"

#include <ostream>

namespace engine {

// Fields at their defaults are left out: a looping a.ogg gives "{playMusic a.ogg loop}", and a
// volume of 0 gives just "{setMusicVolume}".
std::string AudioRecord::toString() const {
    std::string s = "{" + op;
    if (!path.empty()) s += " " + path;
    if (loop) s += " loop";
    if (value != 0) s += " " + std::to_string(value);
    return s + "}";
}

std::ostream& operator<<(std::ostream& out, const AudioRecord& r) {
    return out << r.toString();
}

void RecordingBackend::add(std::string op, std::string path, bool loop, float value) {
    records_.push_back({std::move(op), std::move(path), loop, value});
}

void RecordingBackend::preloadMusic(const std::string& asset, const std::string& file) {
    SilentBackend::preloadMusic(asset, file);
    add("preloadMusic", asset);
}

void RecordingBackend::playMusic(const std::string& asset, const std::string& file, bool loop) {
    SilentBackend::playMusic(asset, file, loop);
    add("playMusic", asset, loop);
}

void RecordingBackend::stopMusic() {
    SilentBackend::stopMusic();
    add("stopMusic");
}

void RecordingBackend::pauseMusic() {
    SilentBackend::pauseMusic();
    add("pauseMusic");
}

void RecordingBackend::resumeMusic() {
    SilentBackend::resumeMusic();
    add("resumeMusic");
}

void RecordingBackend::setMusicVolume(float volume) {
    SilentBackend::setMusicVolume(volume);
    // The volume as the backend receives it, which AudioEngine has already clamped. A backend set
    // while the engine's volume is not 1 gets such a record at once, from carryVolumes.
    add("setMusicVolume", {}, false, volume);
}

void RecordingBackend::preloadEffect(const std::string& asset, const std::string& file) {
    SilentBackend::preloadEffect(asset, file);
    add("preloadEffect", asset);
}

int RecordingBackend::playEffect(const std::string& asset, const std::string& file, bool loop) {
    // Recorded whatever id the base returns, and the id itself is not kept. Paths that AudioEngine
    // cannot resolve never get this far.
    add("playEffect", asset, loop);
    return SilentBackend::playEffect(asset, file, loop);
}

void RecordingBackend::stopEffect(int id) {
    SilentBackend::stopEffect(id);
    // The id shares the float field with volumes; a float holds whole numbers exactly up to
    // 16777216.
    add("stopEffect", {}, false, static_cast<float>(id));
}

void RecordingBackend::unloadEffect(const std::string& asset) {
    SilentBackend::unloadEffect(asset);
    add("unloadEffect", asset);
}

void RecordingBackend::stopAllEffects() {
    SilentBackend::stopAllEffects();
    add("stopAllEffects");
}

void RecordingBackend::pauseAllEffects() {
    SilentBackend::pauseAllEffects();
    add("pauseAllEffects");
}

void RecordingBackend::resumeAllEffects() {
    SilentBackend::resumeAllEffects();
    add("resumeAllEffects");
}

void RecordingBackend::setEffectsVolume(float volume) {
    SilentBackend::setEffectsVolume(volume);
    add("setEffectsVolume", {}, false, volume);
}

void RecordingBackend::end() {
    SilentBackend::end();
    // Earlier records stay, so a test can still read them after the end.
    add("end");
}

int RecordingBackend::count(const std::string& op) const {
    int n = 0;
    for (const auto& r : records_) n += r.op == op;
    return n;
}

// An empty path matches the records of calls that carry none, such as "stopMusic".
int RecordingBackend::count(const std::string& op, const std::string& path) const {
    int n = 0;
    for (const auto& r : records_) n += r.op == op && r.path == path;
    return n;
}

std::vector<std::string> RecordingBackend::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.op == "playEffect") out.push_back(r.path);
    return out;
}

}  // namespace engine
