/*
 * Checks reading property lists into Value trees, converting between kinds, and writing trees
 * back. Most tests parse a string, often wrapped by plist(), then look at both the returned Value
 * and the buffered log. Structural damage gives a null Value and one log line, while an unclean
 * number costs only its own element a note. As the log is shared by the process, a test that
 * counts its lines clears it first or gets that from the asset fixture.
 */
#include <climits>
#include <cstdint>

#include "IoTestSupport.h"
#include "engine/io/PlistReader.h"

using engine::Value;
using iotest::logCount;

namespace {

// Wraps a body in the header and root element of a complete document, so that a test spells out
// just the part it is about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PlistReader, ReadsEveryTypeNested) {
    Value v = engine::parsePlistString(plist(R"(
        <dict>
          <key>name</key><string>Sky &amp; raid</string>
          <key>count</key><integer>-42</integer>
          <key>speed</key><real>2.5</real>
          <key>on</key><true/>
          <key>off</key><false/>
          <key>blank</key><string> </string>
          <key>empty</key><string/>
          <key>list</key>
          <array>
            <integer>1</integer><string>2.5x</string>
            <dict><key>deep</key><array><real>1e3</real></array></dict>
          </array>
        </dict>)"));
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v["name"].asString(), "Sky & raid");
    EXPECT_TRUE(v["count"].isInteger());
    EXPECT_EQ(v["count"].asInt(), -42);
    EXPECT_TRUE(v["speed"].isReal());
    EXPECT_DOUBLE_EQ(v["speed"].asDouble(), 2.5);
    EXPECT_TRUE(v["on"].isBool());
    EXPECT_TRUE(v["on"].asBool());
    // The default is true, so false can come only from the element itself.
    EXPECT_FALSE(v["off"].asBool(true));
    // Whitespace between elements is ignored, but inside a string it is content and must survive.
    EXPECT_EQ(v["blank"].asString(), " ");
    EXPECT_TRUE(v["empty"].isString());
    EXPECT_EQ(v["empty"].asString(), "");
    const Value& list = v["list"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    // Scalars read as text convert like atoi/atof.
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_FLOAT_EQ(list[1].asFloat(), 2.5f);
    EXPECT_DOUBLE_EQ(list[2]["deep"][0].asDouble(), 1000.0);
    // An absent key and an index past the end both give a null Value, so lookups can be chained
    // without checking each level first.
    EXPECT_TRUE(v["absent"].isNull());
    EXPECT_TRUE(list[7].isNull());
}

TEST(PlistReader, KeepsKeysInFileOrder) {
    Value v = engine::parsePlistString(
        plist("<dict><key>z</key><integer>1</integer><key>a</key><integer>2</integer>"
              "<key>m</key><integer>3</integer><key>a</key><integer>4</integer></dict>"));
    std::vector<std::string> keys;
    for (const auto& [k, item] : v.dictItems()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(v["a"].asInt(), 4);  // a repeated key keeps its first place, last value
}

// Text converts as far as it starts like a number: leading blanks are skipped, "-5abc" stops at
// the letter, "3.75" gives 3 as an integer, and text without digits gives 0.
TEST(PlistReader, NumbersAsTextConvertLikeTheCLibrary) {
    struct Case {
        const char* text;
        int i;
        double d;
    } cases[] = {{"12", 12, 12},    {"  7", 7, 7}, {"3.75", 3, 3.75},
                 {"-5abc", -5, -5}, {"abc", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.asInt(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(v.asDouble(), c.d) << c.text;
    }
    EXPECT_EQ(Value(3).asString(), "3");
    EXPECT_EQ(Value(0.5).asString(), "0.5");
}

class DamagedPlistTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPlistTest, GivesNullAndOneLineNamingTheFile) {
    // The parameters run one after another in the same process, and the test expects exactly one
    // line in the whole log.
    engine::Log::clear();
    Value v = engine::parsePlistString(GetParam(), "plane/gamelevel/7.xml");
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(logCount("damaged property list: plane/gamelevel/7.xml"), 1);
    EXPECT_EQ(engine::Log::lines().size(), 1u);
}

// Among the causes of damage are an unclosed plist element, a root without a value, a key without
// a value, a value without a key, and an element kind the reader doesn't accept.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPlistTest,
    ::testing::Values("", "not xml at all", "<plist><dict><key>a</key><integer>1</integer></dict>",
                      "<plist version=\"1.0\"></plist>", "<plist><dict><key>a</key></dict></plist>",
                      "<plist><dict><string>no key</string></dict></plist>",
                      "<plist><dict><key>a</key><date>2020-01-01</date></dict></plist>"));

// A number element whose text is not a clean number used to fail the whole document (a level
// lost every entry). It reads like strtoll/strtod now, with one line naming the file and key.
TEST(PlistReader, UncleanNumbersReadLikeTheCLibraryWithOneLineEach) {
    struct Case {
        const char* element;
        Value expected;
        const char* line;
    } cases[] = {
        {"<integer>abc</integer>", Value(0), "key 'k.list[1]': integer 'abc' read as 0"},
        {"<integer>12x</integer>", Value(12), "key 'k.list[1]': integer '12x' read as 12"},
        {"<integer></integer>", Value(0), "key 'k.list[1]': integer '' read as 0"},
        {"<integer>99999999999999999999</integer>", Value(int64_t(INT64_MAX)), "read as 9223372036854775807"},
        {"<real>12px</real>", Value(12.0), "key 'k.list[1]': real '12px' read as 12"},
        {"<real>fast</real>", Value(0.0), "key 'k.list[1]': real 'fast' read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        engine::Log::clear();
        // The bad element sits between 1 and 3, which shows that its neighbours survive. In the
        // log its place reads 'k.list[1]': keys are joined by dots and positions count from zero.
        Value v = engine::parsePlistString(plist(std::string("<dict><key>k</key><dict><key>list</key><array>"
                                                             "<integer>1</integer>") +
                                                 c.element + "<integer>3</integer></array></dict></dict>"),
                                           "plane/gamelevel/8.xml");
        const Value& list = v["k"]["list"];
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].asInt(), 1);
        EXPECT_EQ(list[1], c.expected);
        EXPECT_EQ(list[2].asInt(), 3);
        EXPECT_EQ(engine::Log::lines().size(), 1u);
        EXPECT_EQ(logCount(std::string("property list plane/gamelevel/8.xml: ") + "key 'k.list[1]'"), 1);
        EXPECT_EQ(logCount(c.line), 1);
    }
    // A file full of them logs a bounded number of lines.
    std::string many = "<array>";
    for (int i = 0; i < 1000; ++i) many += "<integer>x</integer>";
    engine::Log::clear();
    EXPECT_EQ(engine::parsePlistString(plist(many + "</array>"), "many.xml").size(), 1000u);
    // The first values get a line each and the rest share one closing line, hence the + 1. Of 1000
    // values 980 are summed up, so 20 were named singly.
    EXPECT_EQ(engine::Log::lines().size(), engine::kMaxLoggedNotes + 1);
    EXPECT_EQ(logCount("property list many.xml: 980 more values that are not clean numbers"), 1);
}

// Inserting each key used to scan the whole dictionary; large ones are indexed by key.
TEST(PlistReader, LargeDictionaryFindsEveryKeyAfterInsertsAndErases) {
    Value d = Value::dict();
    for (int i = 0; i < 1000; ++i) d.set("k" + std::to_string(i), Value(i));
    d.set("k500", Value(-1));  // replaced in place
    ASSERT_EQ(d.size(), 1000u);
    EXPECT_EQ(d["k500"].asInt(), -1);
    // Erasing moves the later entries forward by one, so k11 takes position 10. Looking up k999
    // afterwards fails if a key index still holds the old positions.
    EXPECT_TRUE(d.erase("k10"));
    EXPECT_FALSE(d.contains("k10"));
    EXPECT_EQ(d["k999"].asInt(), 999);
    EXPECT_EQ(d.dictItems()[10].first, "k11");  // file order kept
    // A copy has to own its entries and its index: adding to it must not show in d.
    Value copy = d;
    copy.set("new", Value(7));
    EXPECT_EQ(copy["new"].asInt(), 7);
    EXPECT_FALSE(d.contains("new"));
    for (int i = 0; i < 1000; i += 97) {
        if (i == 10) continue;
        EXPECT_EQ(copy["k" + std::to_string(i)].asInt(), i == 500 ? -1 : i);
    }
}

TEST(PlistReader, RefusesHostileNesting) {
    std::string deep;
    // The tags are balanced, so the document is well formed and only its depth can be the reason
    // for refusal. Reading such input by recursion without a limit could exhaust the stack.
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    engine::Log::clear();
    EXPECT_TRUE(engine::parsePlistString(plist(deep), "deep.plist").isNull());
    EXPECT_EQ(logCount("damaged property list: deep.plist (nested too deeply"), 1);
}

TEST(PlistWriter, RoundTripsEveryType) {
    Value root = Value::dict();
    root.set("life", Value(5));
    // Needs more than 32 bits, so it shows that integers are written and read at 64-bit width.
    root.set("big", Value(int64_t{1} << 40));
    // 0.1 has no exact binary form; the writer must print enough digits for the same double to
    // come back, since the trees are compared for equality.
    root.set("ratio", Value(0.1));
    root.set("sound", Value(true));
    root.set("off", Value(false));
    // Holds markup characters that need escaping and trailing blanks that a trimming reader would
    // lose.
    root.set("text", Value("<a & \"b\">  "));
    Value arr = Value::array();
    arr.push_back(Value(1));
    arr.push_back(Value::dict());
    root.set("arr", arr);
    Value back = engine::parsePlistString(engine::writePlist(root));
    EXPECT_EQ(back, root);
    EXPECT_NE(engine::writePlist(root).find("<!DOCTYPE plist"), std::string::npos);
}

using PlistFileTest = iotest::AssetRootTest;

TEST_F(PlistFileTest, ReadsAssetsAndLogsMissingOrDamagedOnce) {
    writeAsset("plane/gamelevel/1.xml", plist("<dict><key>Instancesn001</key><array><string>3</string>"
                                              "</array></dict>"));
    writeAsset("plane/gamelevel/2.xml", "<plist><dict>");
    Value ok = engine::readPlistFile("plane/gamelevel/1.xml");
    EXPECT_EQ(ok["Instancesn001"][0].asInt(), 3);
    // A good read logs nothing, so the final count of three belongs wholly to the failures below:
    // one damaged, one missing and one refused path.
    EXPECT_EQ(engine::Log::lines().size(), 0u);

    EXPECT_TRUE(engine::readPlistFile("plane/gamelevel/2.xml").isNull());
    EXPECT_EQ(logCount("damaged property list: plane/gamelevel/2.xml"), 1);
    EXPECT_TRUE(engine::readPlistFile("plane/gamelevel/3.xml").isNull());
    EXPECT_EQ(logCount("missing asset: plane/gamelevel/3.xml"), 1);
    EXPECT_TRUE(engine::readPlistFile("../x.xml").isNull());
    EXPECT_EQ(logCount("refused asset path: ../x.xml"), 1);
    EXPECT_EQ(engine::Log::lines().size(), 3u);
}

TEST_F(PlistFileTest, DictionaryReaderGivesAnEmptyDictionaryOnFailure) {
    writeAsset("arr.plist", plist("<array/>"));
    // The array parses well but has the wrong root kind. Callers get an empty dictionary plus a
    // log line instead of null, and a missing file gives them a dictionary too.
    Value v = engine::readPlistDictionary("arr.plist");
    EXPECT_TRUE(v.isDict());
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(logCount("arr.plist (root is not a dictionary)"), 1);
    EXPECT_TRUE(engine::readPlistDictionary("none.plist").isDict());
}

}  // namespace
