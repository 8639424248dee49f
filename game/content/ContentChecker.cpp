/*
 * Goes through a folder of game content and adds one line of text for each thing it finds wrong,
 * in the form "file: what". ContentChecker::run points the shared asset root at that folder and
 * lets one Check object make its passes in a fixed order. Each pass reads its own kind of data and
 * hands the pictures, sounds and fonts it finds named there to common checks, which remember the
 * paths they have seen so that a path is tested once a run. A file that cannot be read ends only
 * its own part of the work, and the other passes still run.
 */
#include "game/content/ContentChecker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "engine/audio/SoundFileCheck.h"
#include "engine/effects/EffectReader.h"
#include "engine/effects/LoaderRegistry.h"
#include "engine/effects/ProblemSink.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/PlistReader.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/text/BitmapFontConfig.h"
#include "engine/text/FontFileCheck.h"
#include "engine/ui/LayoutDesc.h"
#include "game/content/ContentTables.h"
#include "game/content/ContentText.h"
#include "game/content/EnemyTables.h"
#include "game/content/ExplosionSheet.h"
#include "game/content/LevelFileParser.h"
#include "game/content/MainMenuScene.h"
#include "game/content/PlaneTable.h"
#include "game/content/QuotaCounter.h"
#include "game/profile/SoundEffects.h"
#include "game/profile/StrTools.h"

namespace {

using engine::Value;

void addOnce(std::vector<std::string>& list, const std::string& path) {
    // Keeps the order of first appearance and drops empty paths and repeats.
    if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool isPicturePath(const std::string& path) {
    const auto dot = path.rfind('.');
    // The extension is compared as written, so only lower case counts as a picture. A path without
    // a dot gets an empty extension and is no picture.
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Restores the engine's asset root when the check is over.
class AssetRootScope {
  public:
    // The old root is copied in the initialiser, before the body replaces it. The root belongs to
    // the shared FileUtils, so during a check everything that reads assets through it sees the
    // checked folder.
    explicit AssetRootScope(const std::string& root) : saved_(engine::FileUtils::shared().assetRoot()) {
        engine::FileUtils::shared().setAssetRoot(root);
    }
    ~AssetRootScope() { engine::FileUtils::shared().setAssetRoot(saved_); }
    // A copy would restore the root a second time, possibly in the middle of another check.
    AssetRootScope(const AssetRootScope&) = delete;
    AssetRootScope& operator=(const AssetRootScope&) = delete;

  private:
    std::string saved_;
};

class Check {
  public:
    // Keeps a reference to the caller's list, so that list must outlive the object. One object
    // serves one run, because the paths it has seen are not forgotten.
    explicit Check(std::vector<std::string>& problems) : problems_(problems) {}

    void levels();
    void bullets();
    void texts();
    void layouts();
    void effects();
    void tables();
    void explosionSheet();
    void fonts();
    void asset(const std::string& path, const std::string& namedBy);

  private:
    void problem(const std::string& file, const std::string& what) {
        problems_.push_back(file + ": " + what);
    }
    // Reads and parses a property list; null (and a problem) when that fails.
    std::optional<Value> plist(const std::string& path);
    std::optional<std::string> text(const std::string& path);
    void levelFile(const std::string& name);
    void levelEntries(const std::string& path, const std::vector<std::string>& values);
    // True the first time a path is checked and it is safe and present (else reports why).
    bool firstPresent(const std::string& path, const std::string& namedBy);
    void picture(const std::string& path, const std::string& namedBy);
    void sound(const std::string& path, const std::string& namedBy);
    void font(const std::string& path, const std::string& namedBy);
    void widget(const std::string& file, const engine::ui::WidgetDesc& w);

    std::vector<std::string>& problems_;
    std::set<std::string> checkedAssets_;
    std::unique_ptr<engine::SoundFileCheck> sounds_;  // opened at the first sound
};

std::optional<std::string> Check::text(const std::string& path) {
    auto t = engine::FileUtils::shared().readText(path);
    // The problem is recorded here, so callers need only stop when they get nothing back.
    if (!t) problem(path, "missing");
    return t;
}

std::optional<Value> Check::plist(const std::string& path) {
    const auto t = text(path);
    if (!t) return std::nullopt;
    engine::PlistParseResult parsed = engine::parsePlist(*t);
    if (!parsed.ok()) {
        problem(path, "not a property list (" + parsed.error + ")");
        return std::nullopt;
    }
    // Notes do not fail the file: they are reported and the value is still used. A parse error or
    // a root that is not a dictionary gives nothing back.
    for (const std::string& note : parsed.notes) problem(path, note);
    if (!parsed.value.isDict()) {
        problem(path, "the root is not a dictionary");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

void Check::levels() {
    std::vector<std::string> names;
    StrTools::splitText(ContentTables::kLevelNames, ",", names);
    for (const std::string& name : names) levelFile(name);
}

void Check::levelFile(const std::string& name) {
    const std::string path = ContentTables::levelFilePath(name);
    const auto root = plist(path);
    if (!root) return;
    const Value* data = root->find(LevelTimeline::kDataKey);
    if (data == nullptr || !data->isArray()) {
        problem(path, std::string("no \"") + LevelTimeline::kDataKey + "\" array, the level spawns nothing");
        return;
    }
    // From here on the level is one flat row of texts; the grouping into entries comes from
    // positions alone.
    const std::vector<std::string> values = LevelFileParser::scalarTexts(*data);
    levelEntries(path, values);

    // A battle timeline must reach its quota, or its boss never comes.
    const bool battle = name.front() != 'c';
    if (!battle) return;
    engine::RefPtr<LevelTimeline> level = LevelTimeline::create(name);
    LevelFileParser::appendEntries(values, *level);
    const int quota = ContentTables::enemyQuotaBase(ContentText::toInt(name));
    // The level is played through on paper with the quota for its number; an empty bossTick means
    // that the count never got there.
    const QuotaCounter::Result r = QuotaCounter::play(*level, quota);
    if (!r.bossTick)
        problem(path, "spawns " + std::to_string(r.spawned) + " planes toward its quota of " +
                          std::to_string(quota) + ", the boss never comes");
}

void Check::levelEntries(const std::string& path, const std::vector<std::string>& values) {
    constexpr std::size_t kGroup = LevelFileParser::kLevelGroup;
    // With groups of six, 20 values make three entries and leave 2 over.
    if (values.size() % kGroup != 0)
        problem(path, std::to_string(values.size()) + " values: the last " +
                          std::to_string(values.size() % kGroup) +
                          " do not make a complete entry and are ignored");
    // Position decides the test: tick, roster index and move type must be whole numbers, while the
    // other three may have a fraction.
    static constexpr bool kWhole[kGroup] = {true, false, false, false, true, true};
    static constexpr const char* kField[kGroup] = {"tick",    "posX",         "value 3",
                                                   "value 4", "roster index", "move type"};
    // The bound leaves out an incomplete last group. Entries are numbered from 1 in the messages,
    // so the values from index 12 on are entry 3.
    for (std::size_t i = 0; i + kGroup <= values.size(); i += kGroup) {
        const std::string entry = "entry " + std::to_string(i / kGroup + 1);
        for (std::size_t p = 0; p < kGroup; ++p) {
            const std::string& v = values[i + p];
            const bool ok = kWhole[p] ? ContentText::isInt(v) : ContentText::isNumber(v);
            // A bad value does not end the check of its entry. The number it reads as goes on to
            // the range tests below, so one wrong text can bring two lines.
            if (!ok)
                problem(path, entry + ": " + kField[p] + " \"" + v + "\" is not a" +
                                  (kWhole[p] ? " whole number" : " number") + ", it reads as " +
                                  (kWhole[p] ? std::to_string(ContentText::toInt(v))
                                             : numberText(ContentText::toFloat(v))));
        }
        const int tick = ContentText::toInt(values[i]);
        const int roster = ContentText::toInt(values[i + 4]);
        if (tick < QuotaCounter::kFirstTick)
            problem(path, entry + ": tick " + std::to_string(tick) + " never comes (ticks count from " +
                              std::to_string(QuotaCounter::kFirstTick) + ")");
        if (!QuotaCounter::rosterIndexValid(roster))
            problem(path, entry + " (tick " + std::to_string(tick) + "): roster index " +
                              std::to_string(roster) + " is outside 1.." +
                              std::to_string(LevelRecord::kRosterSize));
        const float position = ContentText::toFloat(values[i + 1]);
        if (!SpawnEntry::positionValid(position))
            problem(path, entry + " (tick " + std::to_string(tick) + "): position " + numberText(position) +
                              " is beyond " + numberText(SpawnEntry::kMaxPosition) +
                              " design units, the entry is left out");
    }
}

void Check::bullets() {
    const std::string path = ContentTables::kBulletListFile;
    const auto root = plist(path);
    if (!root) return;
    std::vector<std::string> names, extras;
    StrTools::splitText(ContentTables::kBulletNames, ",", names);
    StrTools::splitText(ContentTables::kExtraBulletNames, ",", extras);
    // Taken before the extra names are appended: from here on a position below required marks a
    // name that must be present, and a later one a name that may be missing.
    const std::size_t required = names.size();
    names.insert(names.end(), extras.begin(), extras.end());
    constexpr std::size_t kGroup = LevelFileParser::kBulletGroup;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string who = "bullet \"" + name + "\"";
        const Value* v = root->find(name);
        if (v == nullptr && i >= required) continue;  // an extra name may be left out
        if (v == nullptr || !v->isArray()) {
            problem(path, v == nullptr ? "no " + who : who + " is not an array");
            continue;
        }
        const std::vector<std::string> values = LevelFileParser::scalarTexts(*v);
        // Besides reporting the short list, this protects the arithmetic below, where zero
        // complete groups minus one would wrap around to a huge index.
        if (values.size() < kGroup) {
            problem(path, who + " holds " + std::to_string(values.size()) +
                              " values, fewer than one group of " + std::to_string(kGroup));
            continue;
        }
        if (values.size() % kGroup != 0)
            problem(path, who + ": the last " + std::to_string(values.size() % kGroup) +
                              " values do not make a complete group and are ignored");
        // Start of the last complete group, the only one whose values are tested one by one. With
        // groups of eight, 19 values hold two groups, so last is 8, values 8 to 15 are tested and
        // the final 3 are ignored.
        const std::size_t last = (values.size() / kGroup - 1) * kGroup;
        // The first and fourth values, key and picture, are text and pass this test whatever they
        // hold; both are looked at separately below.
        static constexpr int kNumber[kGroup] = {0, 2, 1, 0, 2, 1, 1, 1};  // 0 text, 1 whole, 2 number
        for (std::size_t p = 0; p < kGroup; ++p) {
            const std::string& t = values[last + p];
            const bool ok =
                kNumber[p] == 0 || (kNumber[p] == 1 ? ContentText::isInt(t) : ContentText::isNumber(t));
            if (!ok)
                problem(path, who + ": value " + std::to_string(p + 1) + " \"" + t +
                                  "\" is not a number, it reads as 0");
        }
        const BulletRecord b = LevelFileParser::readBullet(values);
        if (b.key != name) problem(path, who + ": its key is \"" + b.key + "\"");
        picture(b.picture, path + " " + who);
    }
    // The opposite direction: keys in the file that neither name list contains. By now names holds
    // the extras too, so those are not reported.
    for (const auto& [key, value] : root->dictItems())
        if (std::find(names.begin(), names.end(), key) == names.end())
            problem(path, "\"" + key + "\" is not a bullet name the game loads");
}

void Check::texts() {
    const std::string path = ContentChecker::kTextFile;
    const auto root = plist(path);
    if (!root) return;
    // Each value must be a text, and each required key must exist. Further keys are allowed and
    // not reported.
    for (const auto& [key, value] : root->dictItems())
        if (!value.isString()) problem(path, "\"" + key + "\" is not a text");
    for (const std::string& key : ContentChecker::requiredTextKeys())
        if (!root->contains(key)) problem(path, "no text for key \"" + key + "\"");
}

void Check::layouts() {
    for (const std::string& path : ContentChecker::layoutFiles()) {
        const auto t = text(path);
        if (!t) continue;
        const engine::ui::LayoutParseResult parsed = engine::ui::parseLayout(*t);
        // Problems are reported even when the parser could still build a layout, and its widgets
        // are then checked as well.
        for (const std::string& p : parsed.problems) problem(path, p);
        if (!parsed.layout) {
            // Added only when the parser gave no reason of its own, so an unusable layout leaves
            // at least one line.
            if (parsed.problems.empty()) problem(path, "not a usable layout");
            continue;
        }
        widget(path, parsed.layout->root);
    }
}

void Check::widget(const std::string& file, const engine::ui::WidgetDesc& w) {
    const std::string who = file + " widget \"" + w.name + "\"";
    // An empty name means that the widget has no such picture, so it is passed over.
    for (const std::string* pic : {&w.image, &w.normal, &w.pressed, &w.disabled, &w.atlas})
        if (!pic->empty()) picture(*pic, who);
    using engine::ui::WidgetType;
    // The layout gives the bare font name: "Arial" is looked for as fonts/Arial.ttf.
    if (w.type == WidgetType::Button || w.type == WidgetType::Label) asset("fonts/" + w.font + ".ttf", who);
    // Descends through the whole widget tree, naming each widget with its file so that a line can
    // be traced back.
    for (const auto& child : w.children) widget(file, child);
}

// The game's own effect reader and loaders read each file; what they find wrong and the
// pictures the nodes name come here instead of the log.
class EffectProblems : public engine::ProblemSink {
  public:
    // Both functions are stored and called while files are read. The ones Check passes in capture
    // its this pointer, so the sink must not outlive the Check object.
    EffectProblems(std::function<void(const std::string&, const std::string&)> problem,
                   std::function<void(const std::string&, const std::string&)> picture)
        : problem_(std::move(problem)), picture_(std::move(picture)) {}
    void problemFound(const std::string& where, const std::string& what) override { problem_(where, what); }
    void assetNamed(const std::string& path, const std::string& where) override { picture_(path, where); }

  private:
    std::function<void(const std::string&, const std::string&)> problem_, picture_;
};

void Check::effects() {
    // The loaders every screen reads with: the built-in ones and the game's "MainMenuScene".
    engine::RefPtr<engine::LoaderRegistry> loaders = engine::LoaderRegistry::withBuiltInLoaders();
    // Registered before the first file is read, so that nodes of this class find their loader.
    loaders->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
    EffectProblems sink([this](const std::string& where, const std::string& what) { problem(where, what); },
                        [this](const std::string& path, const std::string& where) { picture(path, where); });
    for (const std::string& path : ContentChecker::effectFiles()) {
        // A new reader for each file, while the loaders and the sink are shared. The result of the
        // read is not used, because what matters arrives through the sink.
        engine::EffectReader reader(loaders.get());
        reader.setProblemSink(&sink);
        reader.readEffectFile(path);
    }
}

void Check::tables() {
    for (const std::string& p : ContentChecker::tablePictures()) picture(p, "the content tables");
    for (const std::string& s : ContentChecker::tableSounds()) sound(s, "the sound effect table");
}

// The battle's explosion: its sheet, its picture and every frame the animation shows.
void Check::explosionSheet() {
    const std::string path = kExplosionSheet;
    std::vector<std::string> names;
    std::string why;
    // On failure why holds the reason and the frame names are of no use, so the search for single
    // frames is skipped.
    if (!engine::SpriteFrameCache::checkSheet(path, names, why)) {
        problem(path, why);
        return;
    }
    // Frames are numbered from 1 up to and including kExplosionFrames, and each missing one gets
    // its own line.
    for (int i = 1; i <= kExplosionFrames; ++i) {
        const std::string name = explosionFrameName(i);
        if (std::find(names.begin(), names.end(), name) == names.end())
            problem(path, std::string("no frame ") + name);
    }
}

// The bitmap font the battle's score is drawn with, and the TrueType faces labels fall back to.
void Check::fonts() {
    for (const std::string& path : ContentChecker::bitmapFonts()) {
        const auto t = text(path);
        if (!t) continue;
        std::string why;
        auto font = engine::BitmapFontConfig::parse(*t, &why);
        if (!font) {
            problem(path, "not a usable bitmap font (" + why + ")");
            continue;
        }
        // parse receives only the text, so the path is filled in here, before pagePath is asked
        // for the page pictures.
        font->path = path;
        std::string lacking;
        // The characters of the word, the colon and the ten digits. All missing ones are gathered
        // first, so a font gets one line instead of up to sixteen.
        for (const char c : std::string("Score:0123456789"))
            if (!font->glyph(uint32_t(c))) lacking += c;
        if (!lacking.empty()) problem(path, "no glyphs for \"" + lacking + "\" (the battle's score)");
        for (int page = 0; page < int(font->pages.size()); ++page) picture(font->pagePath(page), path);
    }
    // With an error_code the directory calls do not throw for a folder that cannot be opened; the
    // loop just ends without looking at a font.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(engine::FileUtils::shared().assetRoot() + "/fonts", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".ttf")
            font("fonts/" + it->path().filename().string(), "the fonts folder");
}

void Check::asset(const std::string& path, const std::string& namedBy) {
    // The extension picks the check, and whatever is neither a picture nor a .ttf file is treated
    // as a sound. The length test comes before compare because size − 4 would wrap around for a
    // shorter path.
    if (isPicturePath(path))
        picture(path, namedBy);
    else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ttf") == 0)
        font(path, namedBy);
    else
        sound(path, namedBy);
}

void Check::font(const std::string& path, const std::string& namedBy) {
    if (!firstPresent(path, namedBy)) return;
    std::string why;
    if (!engine::fontFileDraws(engine::FileUtils::shared().fullPathFor(path), why))
        problem(path, "not a usable font (" + why + ")");
}

bool Check::firstPresent(const std::string& path, const std::string& namedBy) {
    // The path is recorded before it is tested, so a missing file named in ten places gives one
    // line, which mentions the first of them. Paths are compared as text, so two spellings of one
    // file are checked separately.
    if (!checkedAssets_.insert(path).second) return false;
    // Comes before the look at the disk, so a path that leads out of the asset folder is refused
    // without being searched for.
    if (!engine::FileUtils::isSafeAssetPath(path)) {
        problem(path, "refused: not a path inside the asset folder (named by " + namedBy + ")");
        return false;
    }
    if (!engine::FileUtils::shared().exists(path)) {
        problem(path, "missing (named by " + namedBy + ")");
        return false;
    }
    return true;
}

void Check::picture(const std::string& path, const std::string& namedBy) {
    if (!firstPresent(path, namedBy)) return;
    auto& files = engine::FileUtils::shared();
    std::string error;
    // Decodes the picture only to learn whether that works; the decoded image is dropped.
    if (!engine::decodeImageFile(files.fullPathFor(path), &error))
        problem(path, "not a readable picture (" + error + ")");
}

void Check::sound(const std::string& path, const std::string& namedBy) {
    if (!firstPresent(path, namedBy)) return;
    auto& files = engine::FileUtils::shared();
    const auto bytes = files.readBytes(path);
    if (!bytes || bytes->empty()) {
        problem(path, "empty file");
        return;
    }
    // A file decodes the same way each time: decoded once a process for its bytes.
    static std::map<std::pair<std::string, std::size_t>, std::string> decoded;  // -> why it failed
    const std::string full = files.fullPathFor(path);
    // The key joins the full path with a hash of the contents, so a changed file, or one of the
    // same name under another asset root, is decoded anew.
    const auto key = std::make_pair(full, std::hash<std::string_view>{}(std::string_view(
                                              reinterpret_cast<const char*>(bytes->data()), bytes->size())));
    auto known = decoded.find(key);
    if (known == decoded.end()) {
        if (!sounds_) sounds_ = std::make_unique<engine::SoundFileCheck>();
        std::string why;
        // Success clears any text left by the decoder, and a failure without a reason gets one.
        // Without the second step an unexplained failure would be stored as an empty text and
        // count as playable.
        if (sounds_->decodes(full, why))
            why.clear();
        else if (why.empty())
            why = "undecodable";
        known = decoded.emplace(key, why).first;
    }
    // Stands outside the decoding branch, so a sound known to be bad from an earlier run is
    // reported in this one too.
    if (!known->second.empty()) problem(path, "not a playable sound (" + known->second + ")");
}

}  // namespace

const std::vector<std::string>& ContentChecker::layoutFiles() {
    static const std::vector<std::string> files = {"Game_Menu_1.json", "Game_Plane.json", "Game_Item.json",
                                                   "Game_Over.json"};
    return files;
}

const std::vector<std::string>& ContentChecker::effectFiles() {
    static const std::vector<std::string> files = {
        "particle/wsparticle_bombtrail.ccbi", "particle/wsparticle_hit_boss_01.ccbi",
        "particle/wsparticle_hitred.ccbi",    "particle/wsparticle_item_boom_02.ccbi",
        "particle/wsparticle_magnet01.ccbi",  "particle/wsparticle_super01.ccbi",
        "particle/wsparticle_super02.ccbi",   "particle/wsparticle_tailinga.ccbi",
        "particle/wsparticle_warning.ccbi",
    };
    return files;
}

const std::vector<std::string>& ContentChecker::requiredTextKeys() {
    // The hangar's plane descriptions and the shop's unit names and descriptions.
    static const std::vector<std::string> keys = {"1",   "2",   "3",  "4",  "pp1", "pp2",
                                                  "pp3", "pp4", "p1", "p2", "p3",  "p4"};
    return keys;
}

std::vector<std::string> ContentChecker::tablePictures() {
    std::vector<std::string> out;
    // Planes, support units and levels are numbered from 1. The plane and support rows are used
    // without a null test, so the tables must have a row for each number up to their counts.
    for (int plane = 1; plane <= kPlaneCount; ++plane) {
        addOnce(out, planeRow(plane)->picture);
        addOnce(out, planeRow(plane)->supportPicture);
    }
    for (int unit = 1; unit <= kSupportUnitCount; ++unit) addOnce(out, supportUnitRow(unit)->picture);
    for (const EnemyKindRow& row : enemyKindRows()) {
        addOnce(out, row.picture);
        // "NO" in the table marks a kind without a pickup picture; taken as a path, it would be
        // reported as a missing file.
        if (!StrTools::sameText(row.pickupPicture, "NO")) addOnce(out, row.pickupPicture);
    }
    addOnce(out, interludeCommon().picture);
    for (const InterludeRow& row : interludeRows()) addOnce(out, row.pickupPicture);
    for (int level = 1; level <= kLevelCount; ++level) {
        addOnce(out, ContentTables::bossRecord(level).picture);
        addOnce(out, ContentTables::groundPicturePath(level));
    }
    return out;
}

std::vector<std::string> ContentChecker::tableSounds() {
    // Starts as a copy of the effect list, so adding the music leaves the table itself unchanged.
    std::vector<std::string> out = SoundEffects::allFiles();
    for (const std::string& music : musicFiles()) addOnce(out, music);
    return out;
}

const std::vector<std::string>& ContentChecker::musicFiles() {
    static const std::vector<std::string> files = {"Music/menubg.ogg", "Music/fightbg.ogg",
                                                   "Music/gameclear.ogg", "Music/explodeEffect.mp3"};
    return files;
}

const std::vector<std::string>& ContentChecker::bitmapFonts() {
    static const std::vector<std::string> files = {"arial-14.fnt"};
    return files;
}

int ContentChecker::run(const std::string& assetRoot, std::vector<std::string>& problems,
                        const std::vector<std::string>& extraAssets) {
    // The caller's list may already hold lines, so the result depends only on whether this run has
    // added to it.
    const std::size_t before = problems.size();
    // Must stand before the passes, which find their files through the root it sets. It is
    // destroyed after check, and so puts the old root back on leaving the function.
    AssetRootScope scope(assetRoot);
    Check check(problems);
    check.levels();
    check.bullets();
    check.texts();
    check.layouts();
    check.effects();
    check.tables();
    check.explosionSheet();
    check.fonts();
    // These come last, so a path that the content has already named is skipped here and its line
    // keeps the more exact source.
    for (const std::string& path : extraAssets) check.asset(path, "the game");
    // The result is 1 or 0, not the number of problems; for that, compare the list's size before
    // and after.
    return problems.size() > before ? 1 : 0;
}
