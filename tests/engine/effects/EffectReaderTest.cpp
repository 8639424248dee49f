/*
 * Feeds JSON effect descriptions to the reader and checks the node tree, the lookup by name and
 * the log lines that result. Text goes in either as a file written to the fixture's asset folder
 * or directly as a string with a label for messages. The reader finds a loader for a node's class
 * in a registry; the loader creates the node and applies its properties, and an owner, if given,
 * is told about named nodes. Exact log counts depend on an empty log, so loops over failing cases
 * clear it per case. Changes to the shared registry last until the fixture's teardown resets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "engine/effects/EffectReader.h"
#include "engine/effects/LayerLoader.h"
#include "engine/effects/NodeProperties.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

// A game-style root class: an empty layer of its own type.
class MainMenuScene : public Layer {
  public:
    ENGINE_STATIC_CREATE(MainMenuScene)
};
using MainMenuSceneLoad = LayerLoaderOf<MainMenuScene>;

// Reads "value" of its class into the node's tag, and counts the nodes it made.
class TaggingLoader : public NodeLoader {
  public:
    // The offset marks which loader instance handled a node. The loader is autoreleased, so a test
    // that keeps the raw pointer may use it only until the pool is drained.
    static TaggingLoader* loader(int offset) {
        auto* l = createAutoreleased<TaggingLoader>();
        l->offset = offset;
        return l;
    }
    Node* createNode(Node*) override {
        // Counted per instance, so a test can prove that a replaced loader is no longer asked.
        ++made;
        return Node::create();
    }
    void onLoadProperties(Node* node, const NodeProperties& props) override {
        // A missing "value" counts as 0 and leaves the bare offset as the tag. With offset 100 and
        // value 7 the tag is 107.
        node->setTag(props.getInt("value", 0) + offset);
    }
    int offset = 0;
    int made = 0;
};

// An owner that records what the reader reports. Both lists grow in the same call, so an index
// means the same node in each. The node pointers are not retained and hold only while the loaded
// tree lives.
class NameCollector : public Ref, public MemberAssigner {
  public:
    bool init() { return true; }
    void assignMember(const std::string& name, Node* node) override {
        names.push_back(name);
        nodes.push_back(node);
    }
    std::vector<std::string> names;
    std::vector<Node*> nodes;
};

using EffectReaderTest = EffectsTest;

TEST_F(EffectReaderTest, UnknownClassSkipsItsSubtreeAndLogsOnceTheRestLoads) {
    writeAsset("particle/mixed.ccbi", R"({
        "class": "Node", "name": "root",
        "children": [
            {"class": "Node", "name": "first"},
            {"class": "Sparkler", "name": "odd", "children": [{"class": "Node", "name": "lost"}]},
            {"class": "ParticleSystem", "name": "last"}
        ]})");
    EffectReader reader;
    Node* root = reader.readEffectFile("particle/mixed.ccbi");
    ASSERT_NE(root, nullptr);
    // Three children are listed and two arrive. The unknown one takes its own child with it
    // instead of handing it up to the root, and its neighbours keep their order.
    ASSERT_EQ(root->getChildrenCount(), 2);
    EXPECT_EQ(root->getChildren()[0]->getName(), "first");
    EXPECT_EQ(root->getChildren()[1]->getName(), "last");
    EXPECT_NE(dynamic_cast<ParticleSystem*>(root->getChildren()[1]), nullptr);
    EXPECT_EQ(reader.getNodeByName("lost"), nullptr);
    // One line in total and one match for each of the two texts below mean that the same line
    // names both the class and the file.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(logLinesWith("unknown node class \"Sparkler\""), 1);
    EXPECT_EQ(logLinesWith("particle/mixed.ccbi"), 1);
}

TEST_F(EffectReaderTest, BrokenFilesLogOneLineAndGiveNull) {
    // The messages fall into three groups: text that does not parse or has no object at its root,
    // an object whose "class" is absent or not a string, and a class that no loader is registered
    // for. In the last case the valid child does not take the root's place.
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    } cases[] = {
        {"not JSON", R"({"class": "Node", "children": [)", "damaged"},
        {"empty", "", "damaged"},
        {"root is a list", R"([{"class": "Node"}])", "damaged"},
        {"root is a string", R"("Node")", "damaged"},
        {"root without class", R"({"name": "x", "children": []})", "without a \"class\""},
        {"class not a string", R"({"class": 5})", "without a \"class\""},
        {"unknown root class", R"({"class": "MainMenuScene", "children": [{"class": "Node"}]})",
         "unknown node class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is rewritten for each case, so a result kept from an earlier read would
        // show up here as the wrong message.
        writeAsset("particle/broken.ccbi", c.text);
        Log::clear();
        EffectReader reader;
        EXPECT_EQ(reader.readEffectFile("particle/broken.ccbi"), nullptr);
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(logLinesWith(c.logged), 1);
    }
}

TEST_F(EffectReaderTest, MissingAndRefusedPathsLogOneLineAndGiveNull) {
    // A path inside the asset root with no file behind it is reported as missing. One that climbs
    // out with "..", is absolute or is empty is refused by its form.
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"particle/nowhere.ccbi", "missing asset: particle/nowhere.ccbi"},
        {"../outside.ccbi", "refused asset path: ../outside.ccbi"},
        {"/etc/passwd", "refused asset path: /etc/passwd"},
        {"", "refused asset path"},
    };
    EffectReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Log::clear();
        EXPECT_EQ(reader.readEffectFile(c.path), nullptr);
        // Just one line: a refused path must not be reported a second time as missing.
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(logLinesWith(c.logged), 1);
    }
}

TEST_F(EffectReaderTest, CommonPropertiesAndNestedChildrenAreApplied) {
    // Put in the cache under the path the file names, so the sprites find a texture although no
    // picture exists on disk. The unequal sides, 8 and 6, would expose swapped width and height.
    Texture* spark = addPicture("particle/spark.png", 8, 6);
    writeAsset("particle/tree.ccbi", R"({
        "class": "Node", "name": "root",
        "children": [
            {"class": "Node", "name": "late", "zOrder": 5},
            {"class": "Node", "name": "group", "x": 12.5, "y": -4, "scaleX": 2, "scaleY": 0.5,
             "rotation": 30, "visible": false, "opacity": 128, "zOrder": 3,
             "children": [
                {"class": "Sprite", "name": "glow", "texture": "particle/spark.png", "additive": true,
                 "children": [{"class": "Sprite", "name": "plain", "texture": "particle/spark.png"}]}
             ]},
            {"class": "Node", "name": "under", "zOrder": -1, "opacity": 999}
        ]})");
    EffectReader reader;
    Node* root = reader.readEffectFile("particle/tree.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Log::lines().empty());

    // Children sit sorted by z-order.
    ASSERT_EQ(root->getChildrenCount(), 3);
    // The file lists late, group, under with z-orders 5, 3 and -1; sorted they come out as -1, 3,
    // 5, the reverse of the file.
    EXPECT_EQ(root->getChildren()[0]->getName(), "under");
    EXPECT_EQ(root->getChildren()[1]->getName(), "group");
    EXPECT_EQ(root->getChildren()[2]->getName(), "late");
    EXPECT_EQ(root->getChildren()[0]->getOpacity(), 255);  // clamped

    Node* group = root->getChildByName("group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getPosition(), Vec2(12.5f, -4));
    EXPECT_FLOAT_EQ(group->getScaleX(), 2);
    EXPECT_FLOAT_EQ(group->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(group->getRotation(), 30);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->getOpacity(), 128);
    EXPECT_EQ(group->getZOrder(), 3);

    // The reader's lookup finds nodes at any depth of the loaded tree; glow is a grandchild of the
    // root.
    auto* glow = dynamic_cast<Sprite*>(reader.getNodeByName("glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getParent(), group);
    EXPECT_EQ(glow->getTexture(), spark);
    EXPECT_EQ(glow->getContentSize(), Size(8, 6));
    EXPECT_EQ(glow->getBlend(), Blend::additive());
    auto* plain = dynamic_cast<Sprite*>(reader.getNodeByName("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getParent(), glow);
    // The parent is additive, but the blend is not inherited: without its own "additive" key a
    // sprite stays normal.
    EXPECT_EQ(plain->getBlend(), Blend::normal());

    // Absent keys keep the node defaults.
    Node* late = root->getChildByName("late");
    EXPECT_EQ(late->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(late->getScaleX(), 1);
    EXPECT_TRUE(late->isVisible());
}

TEST_F(EffectReaderTest, WrongTypedKeyLogsAndKeepsTheDefaultOthersApply) {
    EffectReader reader;
    Node* n = reader.readEffectString(
        R"({"class": "Node", "name": "n", "x": "left", "y": 7, "visible": 1, "children": {"class": "Node"}})",
        "inline.ccbi");
    ASSERT_NE(n, nullptr);
    // The two coordinates are read independently: the text in "x" leaves 0 there while "y" still
    // becomes 7.
    EXPECT_EQ(n->getPosition(), Vec2(0, 7));
    // True is also the default, so this check alone cannot tell whether the number 1 was refused
    // or converted. The log line below settles it.
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getChildrenCount(), 0);
    // One line for each of the three bad keys. A bad key costs only itself, and the node is still
    // returned.
    EXPECT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(logLinesWith("inline.ccbi, node \"n\": \"x\" is not a number"), 1);
    EXPECT_EQ(logLinesWith("\"visible\" is not true or false"), 1);
    EXPECT_EQ(logLinesWith("\"children\" is not a list"), 1);
}

TEST_F(EffectReaderTest, RegisteredRootClassLoadsAsTheGamesLayer) {
    writeAsset("particle/wsparticle_hitred.ccbi", R"({
        "class": "MainMenuScene", "name": "root",
        "children": [{"class": "ParticleSystem", "name": "sparks", "x": 10, "y": 20,
                      "totalParticles": 40, "emissionRate": 80, "duration": 0.5, "life": 0.7,
                      "lifeVar": 0.1, "angle": 270, "speed": 50, "gravityY": -30,
                      "startSize": 12, "endSize": -1, "startColor": [1, 0.5, 0, 1],
                      "endColor": [0, 0, 1], "additive": false, "positionType": "relative"}]})");
    LoaderRegistry* lib = LoaderRegistry::shared();
    // Must come before the read, since the class is not among the built-in ones and the root would
    // otherwise be unknown and give null.
    lib->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
    EffectReader reader(lib);
    // The scene is handed to the reader here, yet the root still has to be added to it by hand
    // further down.
    Node* root = reader.readEffectFile("particle/wsparticle_hitred.ccbi", scene);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(root), nullptr);
    EXPECT_TRUE(Log::lines().empty());

    ASSERT_EQ(root->getChildrenCount(), 1);
    auto* ps = dynamic_cast<ParticleSystem*>(root->getChildren()[0]);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getPosition(), Vec2(10, 20));
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.totalParticles, 40);
    EXPECT_FLOAT_EQ(c.emissionRate, 80);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.life, 0.7f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.1f);
    EXPECT_FLOAT_EQ(c.angle, 270);
    EXPECT_FLOAT_EQ(c.speed, 50);
    EXPECT_FLOAT_EQ(c.gravityY, -30);
    EXPECT_FLOAT_EQ(c.startSize, 12);
    // The -1 in the file is the marker for "same as start" and must arrive unchanged, not be
    // clamped to zero as a negative size.
    EXPECT_FLOAT_EQ(c.endSize, ParticleConfig::kSameAsStart);
    // Colour lists are in the order red, green, blue, alpha, so the second entry of the start
    // colour is its green.
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.b, 1);
    EXPECT_FLOAT_EQ(c.endColor.a, 1);  // three components: opaque
    EXPECT_EQ(c.positionType, ParticlePositionType::Relative);
    EXPECT_EQ(ps->getBlend(), Blend::normal());

    // The effect runs once it joins the scene.
    scene->addChild(root);
    // At sixty frames a second this is the full 0.5 s duration, and 80 births a second make 40,
    // exactly the total. The shortest life is 0.7 - 0.1 = 0.6 s, so no particle has died yet and
    // the count is exact.
    frames(30);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 40);
}

TEST_F(EffectReaderTest, NewDefaultLibraryKnowsTheBuiltInClasses) {
    // The checks are lambdas without captures, so they convert to plain function pointers. A null
    // node fails all four, because dynamic_cast of null gives null. "Node" accepts any node, as
    // the other classes derive from it.
    struct Case {
        const char* cls;
        bool (*is)(Node*);
    } cases[] = {
        {"Node", [](Node* n) { return n != nullptr; }},
        {"Layer", [](Node* n) { return dynamic_cast<Layer*>(n) != nullptr; }},
        {"Sprite", [](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }},
        {"ParticleSystem", [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }},
    };
    EffectReader reader(LoaderRegistry::withBuiltInLoaders());
    for (const Case& c : cases) {
        // Builds the smallest valid text, such as {"class": "Layer"}. Name, properties and
        // children are all left out, and that must not log anything.
        Node* n = reader.readEffectString(std::string(R"({"class": ")") + c.cls + "\"}", "inline");
        EXPECT_TRUE(c.is(n)) << c.cls;
    }
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(LoaderRegistry::createEmpty()->size(), 0u);
}

TEST_F(EffectReaderTest, RegisteringAgainReplacesUnregisteringForgets) {
    LoaderRegistry* lib = LoaderRegistry::withBuiltInLoaders();
    TaggingLoader* first = TaggingLoader::loader(100);
    TaggingLoader* second = TaggingLoader::loader(200);
    const std::string text = R"({"class": "Thing", "value": 7})";
    // Created before "Thing" is registered. The reader looks classes up when it reads, so the
    // later changes to the registry reach it without a new reader.
    EffectReader reader(lib);

    lib->registerLoader("Thing", first);
    Node* a = reader.readEffectString(text, "inline");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTag(), 107);

    lib->registerLoader("Thing", second);
    Node* b = reader.readEffectString(text, "inline");
    ASSERT_NE(b, nullptr);
    // The same text now gives 7 + 200, so the second registration took the first one's place.
    EXPECT_EQ(b->getTag(), 207);
    // Still 1 after two reads: the replaced loader was not asked the second time.
    EXPECT_EQ(first->made, 1);
    EXPECT_EQ(second->made, 1);

    lib->unregisterLoader("Thing");
    EXPECT_EQ(reader.readEffectString(text, "inline"), nullptr);
    EXPECT_EQ(logLinesWith("unknown node class \"Thing\""), 1);

    // Empties the log so that the count below covers the null registration alone. The refusal is
    // logged as a failed assertion and the program carries on.
    Log::clear();
    lib->registerLoader("Thing", nullptr);  // refused, nothing registered
    EXPECT_EQ(lib->getLoader("Thing"), nullptr);
    EXPECT_EQ(logLinesWith("assertion failed"), 1);
}

TEST_F(EffectReaderTest, SharedLibraryIsFreshAfterPurge) {
    LoaderRegistry::shared()->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
    EXPECT_NE(LoaderRegistry::shared()->getLoader("MainMenuScene"), nullptr);
    LoaderRegistry::resetShared();
    // Fetched again after the reset, because a pointer to the earlier registry may no longer be
    // valid. The new one has the built-in loaders but not the class added above.
    LoaderRegistry* lib = LoaderRegistry::shared();
    EXPECT_EQ(lib->getLoader("MainMenuScene"), nullptr);
    EXPECT_NE(lib->getLoader("ParticleSystem"), nullptr);
}

TEST_F(EffectReaderTest, OwnerReceivesNamedNodesInFileOrder) {
    // The RefPtr keeps the collector alive for the whole test; createAutoreleased() alone would
    // leave it to the pool.
    RefPtr<NameCollector> owner(createAutoreleased<NameCollector>());
    EffectReader reader;
    Node* root = reader.readEffectString(
        R"({"class": "Node", "name": "root", "children": [
              {"class": "Node", "name": "a", "children": [{"class": "Node", "name": "a1"}]},
              {"class": "Node"},
              {"class": "Node", "name": "b"}]})",
        "inline", owner.get());
    ASSERT_NE(root, nullptr);
    // A parent is reported before its children, and a whole branch before the next sibling, so a1
    // comes ahead of b. The node without a name is not reported.
    EXPECT_EQ(owner->names, (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(owner->nodes.front(), root);
    EXPECT_EQ(owner->nodes[2], reader.getNodeByName("a1"));
}

TEST_F(EffectReaderTest, ExcessiveNestingIsCutWithOneLine) {
    std::string text;
    const int depth = 200;
    // Opens 200 nodes, puts one more inside and closes them all again: valid JSON with 201 nodes
    // in a single chain, so depth is the one thing wrong with it.
    for (int i = 0; i < depth; ++i) text += R"({"class": "Node", "children": [)";
    text += R"({"class": "Node"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    EffectReader reader;
    Node* root = reader.readEffectString(text, "deep");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logLinesWith("nested deeper"), 1);
    int levels = 0;
    // Counts steps from parent to first child. The root is level 0, so 64 steps mean 65 nodes were
    // kept; the rest of the chain is dropped without losing the root.
    for (Node* n = root; n->getChildrenCount() > 0; n = n->getChildren()[0]) ++levels;
    EXPECT_EQ(levels, 64);
}

// An effect file asking for 2e9 particles aborted on the emitter's first reservation.
TEST_F(EffectReaderTest, HugeParticleCountIsCappedWithOneLine) {
    // The fixture file is looked up in the source tree. Without the variable the current directory
    // is used, so the test must then be started from the source root or the assertion below stops
    // it.
    const char* src = std::getenv("SKYRAID_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/tests/engine/effects/fixtures/huge-count.ccbi");
    ASSERT_TRUE(in);
    // Copied into the private asset folder because the reader resolves paths against the asset
    // root. The stream buffer iterators keep whitespace and line ends as they are.
    writeAsset("particle/huge-count.ccbi",
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EffectReader reader;
    Node* root = reader.readEffectFile("particle/huge-count.ccbi", scene);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    auto* ps = dynamic_cast<ParticleSystem*>(reader.getNodeByName("flood"));
    ASSERT_NE(ps, nullptr);
    // The count is lowered to the cap instead of the node being rejected, so the emitter never
    // gets to reserve room for the number in the file.
    EXPECT_EQ(ps->getConfig().totalParticles, ParticleConfig::kMaxParticles);
    EXPECT_EQ(logLinesWith("effect file particle/huge-count.ccbi"), 1);
    EXPECT_EQ(logLinesWith("\"totalParticles\" 2000000000 is more than 10000, 10000 used"), 1);
    // The correction affects one value of one node; another node of the same file loads as usual.
    EXPECT_NE(reader.getNodeByName("kept"), nullptr);
    frames(10);  // a flood of emission stays within the cap
    EXPECT_LE(ps->getParticleCount(), ParticleConfig::kMaxParticles);
    EXPECT_GT(ps->getParticleCount(), 0);
}

}  // namespace
}  // namespace engine::testing
