/*
 * Feeds Tiled map JSON to the reader and checks what comes back: either the map's fields, or an
 * error that starts with the file name and tells the fault. The tests build on GoodMap, which fits
 * kRules exactly, so one edit to it should bring out one message. The rejections are a table of
 * BadCase values run through a single parameterized body, which makes the text, parses it and
 * searches the error. A separate fixture goes through real files, since only Load touches the disk
 * and can meet a file that will not open.
 */
#include "engine/TiledMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

namespace eg {
namespace {

using nlohmann::json;

// Width, height and the layer names that must all be there, with no others. GoodMap has to agree
// with this: 3 x 2 means six cells in each layer, and a change to one without the other turns
// every edited case into a size or layer error.
const TiledMapRules kRules{3, 2, {"Ground", "Walls"}};

// A 3 x 2 map as Tiled writes it: two tile layers, one embedded tileset of two typed tiles.
json GoodMap() {
  // Cells run row by row from the top, so index 4 is x 1, y 1 (4 = 1 * 3 + 1). The tileset starts
  // at gid 1 and holds two tiles, which makes 1 and 2 the valid gids, and 0 marks an empty cell.
  // Parsing anew on each call gives every caller its own copy to edit.
  return json::parse(R"({
    "compressionlevel": -1, "height": 2, "infinite": false, "nextlayerid": 3,
    "nextobjectid": 1, "orientation": "orthogonal", "renderorder": "right-down",
    "tiledversion": "1.8.2", "tileheight": 16, "tilewidth": 16, "type": "map",
    "version": "1.8", "width": 3,
    "layers": [
      {"data": [1, 0, 1, 0, 0, 1], "height": 2, "id": 1, "name": "Ground", "opacity": 1,
       "type": "tilelayer", "visible": true, "width": 3, "x": 0, "y": 0},
      {"data": [0, 2, 0, 0, 0, 0], "height": 2, "id": 2, "name": "Walls", "opacity": 1,
       "type": "tilelayer", "visible": true, "width": 3, "x": 0, "y": 0}
    ],
    "tilesets": [
      {"columns": 2, "firstgid": 1, "image": "tiles.png", "imageheight": 16,
       "imagewidth": 32, "margin": 0, "name": "set", "spacing": 0, "tilecount": 2,
       "tileheight": 16, "tilewidth": 16,
       "tiles": [{"id": 0, "type": "grass"}, {"id": 1, "type": "wall"}]}
    ]
  })");
}

TEST(TiledMapTest, ReadsAGoodMap) {
  const Result<TiledMap> result = TiledMap::Parse(GoodMap().dump(), "good.tmj", kRules);
  // Stops the test here on failure, with the reader's message, because a failed result has no map
  // to look at below.
  ASSERT_TRUE(result.ok()) << result.error();
  const TiledMap& map = result.value();
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.height, 2);
  EXPECT_EQ(map.tileWidth, 16);
  ASSERT_EQ(map.layers.size(), 2u);
  EXPECT_EQ(map.layers[0].name, "Ground");
  // Fatal on null, since the next line dereferences the same lookup.
  ASSERT_NE(map.FindLayer("Walls"), nullptr);
  EXPECT_EQ(map.FindLayer("Walls")->gids, (std::vector<std::uint32_t>{0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(map.FindLayer("Roof"), nullptr);
  ASSERT_EQ(map.tilesets.size(), 1u);
  EXPECT_EQ(map.tilesets[0].image, "tiles.png");
  EXPECT_EQ(map.TileType(1), "grass");
  EXPECT_EQ(map.TileType(2), "wall");
  // Gid 0 lies before the first tileset. The lookup answers with an empty type instead of failing,
  // as it also does for a tile without a type.
  EXPECT_EQ(map.TileType(0), "");
}

TEST(TiledMapTest, ReadsTileTypesWrittenAsClassAndSecondTilesets) {
  json doc = GoodMap();
  // Only tile 0 moves from "type" to "class"; tile 1 keeps the old spelling, so both occur within
  // one tileset.
  doc["tilesets"][0]["tiles"][0].erase("type");
  doc["tilesets"][0]["tiles"][0]["class"] = "grass";
  // Starts right after the first set's gids 1 and 2 and covers 3 to 6. It has no "tiles" list and
  // no image, and the map must still be accepted.
  doc["tilesets"].push_back({{"firstgid", 3}, {"name", "more"}, {"tilecount", 4}});
  // Gid 6 is the last one of the new set (3 + 4 - 1), so this also checks the upper end of its
  // range.
  doc["layers"][1]["data"][0] = 6;
  const Result<TiledMap> result = TiledMap::Parse(doc.dump(), "good.tmj", kRules);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.value().TileType(1), "grass");
  EXPECT_EQ(result.value().TileType(6), "");  // known but untyped
}

// One row of the rejection table. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct BadCase {
  const char* name;
  // A function rather than a string, so the document is built and edited inside the running test
  // and not while the tests are being registered.
  std::function<std::string()> text;  // the file contents
  const char* fault;                  // expected after "bad.tmj: "
};

// Each case breaks one thing of the good map.
BadCase Edit(const char* name, std::function<void(json&)> edit, const char* fault) {
  return {name,
          [edit] {
            // Runs when the test asks for the text, long after Edit has returned. That is why the
            // edit is captured by value: a reference to the parameter would dangle by then.
            json doc = GoodMap();
            edit(doc);
            return doc.dump();
          },
          fault};
}

class TiledMapRejects : public ::testing::TestWithParam<BadCase> {};

// Runs once for each row of the table below. The text goes straight to the parser; the file name
// passed along serves as the prefix of the message.
TEST_P(TiledMapRejects, NamingTheFileAndTheFault) {
  const BadCase& bad = GetParam();
  const Result<TiledMap> result = TiledMap::Parse(bad.text(), "bad.tmj", kRules);
  ASSERT_FALSE(result.ok());
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. The fault itself may stand anywhere in the message, which lets a row give just the
  // telling part.
  EXPECT_EQ(result.error().rfind("bad.tmj: ", 0), 0u) << result.error();
  EXPECT_NE(result.error().find(bad.fault), std::string::npos)
      << "message: " << result.error() << "\nexpected: " << bad.fault;
}

// Rows go from broken text through map fields, layers and gids to tilesets. Some numbers sit on an
// edge: the huge width is 2^64 - 1, which would turn into -1 if squeezed into a signed 64-bit
// integer; 4294967296 is one more than 32 bits hold; 0x80000002 is the valid gid 2 with its top
// bit set. With firstgid 0x0FFFFFFF and two tiles, the last gid is 0x10000000, the lowest flag
// bit.
INSTANTIATE_TEST_SUITE_P(
    Faults, TiledMapRejects,
    ::testing::Values(
        BadCase{"Truncated",
                [] {
                  const std::string t = GoodMap().dump();
                  // Half of the text leaves the outer object unclosed, so the parser must report
                  // an error.
                  return t.substr(0, t.size() / 2);
                },
                "not valid JSON: parse error"},
        BadCase{"Empty", [] { return std::string(); }, "not valid JSON"},
        BadCase{"NumberOverflow", [] { return std::string("{\"width\": 1e999}"); },
                "not valid JSON"},
        BadCase{"NotAnObject", [] { return std::string("[1, 2]"); },
                "the map must be a JSON object, not an array"},
        Edit(
            "NotAMap", [](json& d) { d["type"] = "tileset"; }, "expected \"map\""),
        Edit(
            "Isometric", [](json& d) { d["orientation"] = "isometric"; }, "only orthogonal maps"),
        Edit(
            "Infinite", [](json& d) { d["infinite"] = true; }, "the map is infinite"),
        Edit(
            "InfiniteNotBool", [](json& d) { d["infinite"] = 0; },
            "field \"infinite\" must be a boolean, not a number"),
        Edit(
            "WidthMissing", [](json& d) { d.erase("width"); }, "field \"width\" is missing"),
        Edit(
            "WidthString", [](json& d) { d["width"] = "3"; },
            "field \"width\" must be an integer, not a string"),
        Edit(
            "WidthFraction", [](json& d) { d["width"] = 3.5; },
            "must be an integer, not a fractional number"),
        Edit(
            "WidthHuge", [](json& d) { d["width"] = 18446744073709551615u; },
            "field \"width\" is 18446744073709551615, outside 1 to 4096"),
        Edit(
            "WidthNegative", [](json& d) { d["width"] = -3; }, "is -3, outside 1 to 4096"),
        Edit(
            "UnexpectedSize", [](json& d) { d["height"] = 3; },
            "the map is 3 x 3 tiles, expected 3 x 2"),
        Edit(
            "TileWidthZero", [](json& d) { d["tilewidth"] = 0; }, "field \"tilewidth\" is 0"),
        Edit(
            "LayersNotArray", [](json& d) { d["layers"] = json::object(); },
            "field \"layers\" must be an array, not an object"),
        Edit(
            "LayerNotObject", [](json& d) { d["layers"][1] = 7; },
            "layer 2 must be an object, not a number"),
        Edit(
            "LayerNameMissing", [](json& d) { d["layers"][0].erase("name"); },
            "layer 1: field \"name\" is missing"),
        Edit(
            "LayerShort", [](json& d) { d["layers"][1]["data"].erase(5); },
            "layer \"Walls\" has 5 cells, expected 6"),
        Edit(
            "LayerLong", [](json& d) { d["layers"][0]["data"].push_back(0); },
            "layer \"Ground\" has 7 cells, expected 6"),
        Edit(
            "LayerDataNotArray", [](json& d) { d["layers"][0]["data"] = "AQAAAA=="; },
            "layer \"Ground\": field \"data\" must be an array, not a string"),
        Edit(
            "LayerOtherSize", [](json& d) { d["layers"][1]["width"] = 2; },
            "layer \"Walls\" is 2 x 2 tiles, expected 3 x 2"),
        Edit(
            "LayerBase64", [](json& d) { d["layers"][0]["encoding"] = "base64"; },
            "layer \"Ground\" is stored as \"base64\"; save the map with tile layer format CSV"),
        Edit(
            "LayerCompressed", [](json& d) { d["layers"][0]["compression"] = "zlib"; },
            "is stored as \"csv+zlib\""),
        Edit(
            "UnknownGid", [](json& d) { d["layers"][0]["data"][4] = 3; },
            "layer \"Ground\" cell 4 (x 1, y 1): gid 3 is in no tileset"),
        Edit(
            "FlippedGid", [](json& d) { d["layers"][1]["data"][1] = 0x80000002u; },
            "layer \"Walls\" cell 1 (x 1, y 0): gid 0x80000002 has flip or rotation flags"),
        Edit(
            "NegativeGid", [](json& d) { d["layers"][0]["data"][0] = -1; },
            "gid must be an integer from 0 to 4294967295, not -1"),
        Edit(
            "GidTooLarge", [](json& d) { d["layers"][0]["data"][0] = 4294967296u; },
            "not 4294967296"),
        Edit(
            "GidString", [](json& d) { d["layers"][0]["data"][2] = "1"; },
            "cell 2 (x 2, y 0): gid must be an integer from 0 to 4294967295, not a string"),
        Edit(
            "MissingLayer", [](json& d) { d["layers"].erase(1); }, "missing layer \"Walls\""),
        Edit(
            "ExtraLayer",
            [](json& d) {
              // A copy of "Walls" under a new name. Both required layers stay in place and the
              // copy has the right size, so the extra name is the only thing wrong.
              json roof = d["layers"][1];
              roof["name"] = "Roof";
              d["layers"].push_back(roof);
            },
            "unexpected layer \"Roof\" (the layers are \"Ground\", \"Walls\")"),
        Edit(
            "DuplicateLayer", [](json& d) { d["layers"][1]["name"] = "Ground"; },
            "layer \"Ground\" appears twice"),
        Edit(
            "ObjectLayer",
            [](json& d) {
              // Keeps the name "Walls" so that the layer is not reported as missing. The entry has
              // no data or size, so the expected message also shows that the type is judged before
              // those fields.
              d["layers"][1] = {
                  {"name", "Walls"}, {"type", "objectgroup"}, {"objects", json::array()}};
            },
            "layer \"Walls\" is of type \"objectgroup\"; only tile layers are allowed"),
        Edit(
            "NoTileset", [](json& d) { d["tilesets"] = json::array(); }, "the map has no tileset"),
        Edit(
            "ExternalTileset",
            [](json& d) {
              // An external entry carries neither name nor tile count here, so the message has to
              // identify it by position, counted from 1.
              d["tilesets"][0] = {{"firstgid", 1}, {"source", "set.tsj"}};
            },
            "tileset 1 is an external file (\"set.tsj\"); embed it in the map"),
        Edit(
            "TilesetFirstGidZero", [](json& d) { d["tilesets"][0]["firstgid"] = 0; },
            "tileset \"set\": field \"firstgid\" is 0"),
        Edit(
            "TilesetIntoFlagBits", [](json& d) { d["tilesets"][0]["firstgid"] = 0x0FFFFFFF; },
            "reach the flag bits"),
        Edit(
            "TileIdOutside", [](json& d) { d["tilesets"][0]["tiles"][1]["id"] = 2; },
            "tileset \"set\", tile entry 2: field \"id\" is 2, outside 0 to 1"),
        Edit(
            "TileTypeNotString", [](json& d) { d["tilesets"][0]["tiles"][0]["type"] = 5; },
            "field \"type\" must be a string, not a number"),
        Edit(
            "OverlappingTilesets",
            [](json& d) {
              // The first set holds gids 1 and 2, this one 2 to 4, so they share gid 2.
              d["tilesets"].push_back({{"firstgid", 2}, {"name", "other"}, {"tilecount", 3}});
            },
            "tilesets \"set\" and \"other\" share gids")),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

class TiledMapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Inside this build folder, so builds side by side never share it.
    folder_ = std::filesystem::path(EG_BINARY_DIR) / "TiledMapFileTest";
    // Does not fail when the folder is left over from a run that was cut short.
    std::filesystem::create_directories(folder_);
  }
  // Runs after a failed ASSERT as well, so the files do not stay behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(TiledMapFileTest, LoadsAFileAndNamesItInErrors) {
  const std::filesystem::path good = folder_ / "good.tmj";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it. The indent of 1 spreads the JSON over many lines, unlike the
  // compact text used elsewhere.
  std::ofstream(good) << GoodMap().dump(1);
  const Result<TiledMap> loaded = TiledMap::Load(good, kRules);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded.value().layers.size(), 2u);

  const std::filesystem::path bad = folder_ / "bad.tmj";
  // The first 40 characters end inside the outer object, so the file opens but does not parse.
  std::ofstream(bad) << GoodMap().dump().substr(0, 40);
  const Result<TiledMap> broken = TiledMap::Load(bad, kRules);
  ASSERT_FALSE(broken.ok());
  // Load puts the whole path before the message, not just the file name.
  EXPECT_EQ(broken.error().rfind(bad.string() + ": not valid JSON", 0), 0u) << broken.error();

  const Result<TiledMap> missing = TiledMap::Load(folder_ / "none.tmj", kRules);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            (folder_ / "none.tmj").string() + ": cannot be opened (missing or not readable)");
}

}  // namespace
}  // namespace eg
