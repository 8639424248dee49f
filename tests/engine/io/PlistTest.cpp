#include "IoTestSupport.h"
#include "engine/io/PlistReader.h"

using engine::Value;
using iotest::logCount;

namespace {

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
    EXPECT_FALSE(v["off"].asBool(true));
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
    engine::Log::clear();
    Value v = engine::parsePlistString(GetParam(), "plane/gamelevel/7.xml");
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(logCount("damaged property list: plane/gamelevel/7.xml"), 1);
    EXPECT_EQ(engine::Log::lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPlistTest,
                         ::testing::Values("", "not xml at all",
                                           "<plist><dict><key>a</key><integer>1</integer></dict>",
                                           "<plist version=\"1.0\"></plist>",
                                           "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
                                           "<plist><dict><key>a</key><real>fast</real></dict></plist>",
                                           "<plist><dict><key>a</key></dict></plist>",
                                           "<plist><dict><string>no key</string></dict></plist>",
                                           "<plist><dict><key>a</key><date>2020-01-01</date></dict></plist>",
                                           "<plist><array><integer></integer></array></plist>"));

TEST(PlistReader, RefusesHostileNesting) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    engine::Log::clear();
    EXPECT_TRUE(engine::parsePlistString(plist(deep), "deep.plist").isNull());
    EXPECT_EQ(logCount("damaged property list: deep.plist (nested too deeply"), 1);
}

TEST(PlistWriter, RoundTripsEveryType) {
    Value root = Value::dict();
    root.set("life", Value(5));
    root.set("big", Value(int64_t{1} << 40));
    root.set("ratio", Value(0.1));
    root.set("sound", Value(true));
    root.set("off", Value(false));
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
    Value v = engine::readPlistDictionary("arr.plist");
    EXPECT_TRUE(v.isDict());
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(logCount("arr.plist (root is not a dictionary)"), 1);
    EXPECT_TRUE(engine::readPlistDictionary("none.plist").isDict());
}

}  // namespace
