#pragma once
// The heaviest battle frame: plane 4 at its top level with support unit 4 at its top level,
// level 10 with its boss on the field, and a screen full of enemy bullets, neither side able
// to die. The desktop benchmark and the page's benchmark build the same scene with it; each
// steps the frames its own way and calls beforeFrame() ahead of every one.
#include <cstddef>
#include <string>

class BattleScreen;

namespace bench {

class HeaviestScene {
  public:
    static constexpr int kPlane = 4, kPlaneTopLevel = 20;
    static constexpr int kUnit = 4, kUnitTopLevel = 7;
    // Frames from the battle's start to the boss's entry, and of its warning and descent.
    static constexpr int kIntroFrames = 300, kBossFrames = 600;

    enum class Stage { Intro, BossComing, Ready, Failed };

    // Enemy bullets kept on the field once the boss stands.
    explicit HeaviestScene(std::size_t bullets) : bullets_(bullets) {}

    // The profile of the scene's plane and unit, in one write; the game reads it when it starts.
    static void writeProfile();
    // Opens level 10's battle the way the shop's start does; the game must be running.
    void open();
    // Moves the scene on by one frame: the intro, then the boss sent in and its descent with
    // everything its guns and the plane's fire; once it stands, the bullets are topped up.
    // Every frame keeps both sides alive.
    void beforeFrame();

    Stage stage() const { return stage_; }
    const std::string& failure() const { return failure_; }
    BattleScreen* battle() const;
    // One line: what is on the field.
    std::string summary() const;

  private:
    void fail(const char* why);
    void keepEveryoneAlive(BattleScreen* battle);
    void fillWithBullets(BattleScreen* battle);

    std::size_t bullets_;
    Stage stage_ = Stage::Failed;
    int framesInStage_ = 0;
    std::string failure_ = "the scene was not opened";
};

}  // namespace bench
