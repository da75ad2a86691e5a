/*
 * Turns the text of a map file into a checked TiledMap, or into one error that says where the
 * first fault lies. Load() reads the file and passes it to Parse(), which builds the JSON document
 * and hands it to ReadMap(). From there each reader checks one level, fills its output and returns
 * a Fault, which callers pass straight up. The order matters: map size and tilesets are read
 * before layers, since layer sizes and gids are checked against them.
 */
#include "engine/TiledMap.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace eg {

namespace {

using nlohmann::json;

// Tiled keeps flip and rotation flags in the four top bits of a gid, so real gids stay below.
constexpr std::uint32_t kFlagBits = 0xF0000000u;
// The largest value with all four flag bits clear, 268435455.
constexpr std::int64_t kMaxGid = 0x0FFFFFFF;
// Large enough for any map a person edits, small enough that width × height cannot overflow.
constexpr std::int64_t kMaxSide = 4096;

// A fault found while reading; nullopt means the step succeeded.
using Fault = std::optional<std::string>;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::null:
      return "null";
    case json::value_t::number_float:
      return "a fractional number";
    default:
      return "a number";
  }
}

// "where: text", or just the text for faults of the map itself.
std::string At(std::string_view where, std::string_view text) {
  // ReadMap() passes an empty `where` for the top-level fields.
  return where.empty() ? std::string(text) : std::string(where) + ": " + std::string(text);
}

std::string FieldFault(std::string_view where, std::string_view key, std::string_view what) {
  return At(where, "field " + Quoted(key) + " " + std::string(what));
}

// Reads a required integer field within [min, max].
Fault ReadInt(const json& object, std::string_view where, const std::string& key, std::int64_t min,
              std::int64_t max, std::int64_t& out) {
  const auto it = object.find(key);
  if (it == object.end()) return FieldFault(where, key, "is missing");
  if (!it->is_number_integer()) {
    return FieldFault(where, key, "must be an integer, not " + Describe(*it));
  }
  // Unsigned values above the signed range must not wrap into it.
  const bool tooLarge =
      it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
  // The order of the tests matters: 18446744073709551615 would read as -1 when taken as signed, so
  // the message and the limits rely on `tooLarge` being tried first. `max` must not be negative
  // for that test to mean anything.
  if (tooLarge || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max) {
    return FieldFault(
        where, key,
        "is " + it->dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max));
  }
  // Written only once every check has passed; on a fault the caller's value is unchanged.
  out = it->get<std::int64_t>();
  return std::nullopt;
}

// Reads a string field; a missing optional field leaves `out` as it was.
Fault ReadString(const json& object, std::string_view where, const std::string& key, bool required,
                 std::string& out) {
  const auto it = object.find(key);
  if (it == object.end()) {
    // The explicit Fault gives the two branches a common type; a string and nullopt have none.
    return required ? Fault(FieldFault(where, key, "is missing")) : std::nullopt;
  }
  if (!it->is_string()) return FieldFault(where, key, "must be a string, not " + Describe(*it));
  out = it->get<std::string>();
  return std::nullopt;
}

Fault ReadBool(const json& object, std::string_view where, const std::string& key, bool& out) {
  const auto it = object.find(key);
  if (it == object.end()) return FieldFault(where, key, "is missing");
  if (!it->is_boolean()) return FieldFault(where, key, "must be a boolean, not " + Describe(*it));
  out = it->get<bool>();
  return std::nullopt;
}

Fault ReadArray(const json& object, std::string_view where, const std::string& key,
                const json*& out) {
  const auto it = object.find(key);
  if (it == object.end()) return FieldFault(where, key, "is missing");
  if (!it->is_array()) return FieldFault(where, key, "must be an array, not " + Describe(*it));
  // Points into the parsed document instead of copying the array, so it is valid only while that
  // document lives unchanged.
  out = &*it;
  return std::nullopt;
}

Fault ReadTileTypes(const json& tiles, std::string_view where, TiledTileset& tileset) {
  // With no tiles the id range would be 0 to -1, which nothing fits, so the whole list is refused
  // with one clearer message.
  if (!tiles.empty() && tileset.tileCount == 0) return At(where, "has tile entries but no tiles");
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const json& tile = tiles[i];
    const std::string tileWhere = std::string(where) + ", tile entry " + std::to_string(i + 1);
    if (!tile.is_object()) return tileWhere + " must be an object, not " + Describe(tile);
    std::int64_t id = 0;
    // Ids here are local to the tileset, counted from 0: a tileset of 4 tiles accepts 0 to 3,
    // whatever its first gid.
    if (auto fault = ReadInt(tile, tileWhere, "id", 0, std::int64_t{tileset.tileCount} - 1, id)) {
      return fault;
    }
    std::string type;
    // Tiled 1.9 wrote a tile's type as "class"; older and newer versions write "type".
    if (auto fault = ReadString(tile, tileWhere, "class", false, type)) return fault;
    // Read after "class" into the same string, so "type" wins when a tile has both.
    if (auto fault = ReadString(tile, tileWhere, "type", false, type)) return fault;
    // Untyped tiles get no entry, and TileType() answers them with an empty view. If an id is
    // listed twice, the later typed entry replaces the earlier one.
    if (!type.empty()) tileset.tileTypes[static_cast<std::uint32_t>(id)] = type;
  }
  return std::nullopt;
}

Fault ReadTileset(const json& entry, std::size_t index, TiledTileset& tileset) {
  // Until the name has been read, messages can only give the position, counted from 1; after that
  // they use the name.
  std::string where = "tileset " + std::to_string(index + 1);
  if (!entry.is_object()) return where + " must be an object, not " + Describe(entry);
  // The mere presence of "source" decides, whatever its value, and dump() can print a value of any
  // type. This comes before the other fields so that an external tileset gets this advice rather
  // than a complaint about a missing field.
  if (const auto source = entry.find("source"); source != entry.end()) {
    return where + " is an external file (" + source->dump() +
           "); embed it in the map (Tiled: Embed Tileset)";
  }
  if (auto fault = ReadString(entry, where, "name", true, tileset.name)) return fault;
  where = "tileset " + Quoted(tileset.name);
  std::int64_t firstGid = 0;
  std::int64_t tileCount = 0;
  if (auto fault = ReadInt(entry, where, "firstgid", 1, kMaxGid, firstGid)) return fault;
  if (auto fault = ReadInt(entry, where, "tilecount", 0, kMaxGid, tileCount)) return fault;
  // Both numbers passed their own limits, but their sum may not: first gid 268435455 with 2 tiles
  // ends at 268435456, which sets a flag bit. The 64-bit sum cannot overflow, and afterwards both
  // values fit 32 bits.
  if (firstGid + tileCount - 1 > kMaxGid) {
    return At(where, "gids " + std::to_string(firstGid) + " to " +
                         std::to_string(firstGid + tileCount - 1) + " reach the flag bits");
  }
  tileset.firstGid = static_cast<std::uint32_t>(firstGid);
  tileset.tileCount = static_cast<std::uint32_t>(tileCount);
  if (auto fault = ReadString(entry, where, "image", false, tileset.image)) return fault;
  if (const auto tiles = entry.find("tiles"); tiles != entry.end()) {
    if (!tiles->is_array()) {
      return FieldFault(where, "tiles", "must be an array, not " + Describe(*tiles));
    }
    if (auto fault = ReadTileTypes(*tiles, where, tileset)) return fault;
  }
  return std::nullopt;
}

Fault ReadTilesets(const json& entries, std::vector<TiledTileset>& tilesets) {
  if (entries.empty()) return std::string("the map has no tileset");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TiledTileset tileset;
    if (auto fault = ReadTileset(entries[i], i, tileset)) return fault;
    for (const TiledTileset& other : tilesets) {
      // Each range ends just before firstGid + tileCount. A tileset at 1 with 4 tiles covers 1 to
      // 4, so one starting at 5 is apart (1 + 4 <= 5) and one starting at 4 is not.
      const bool apart = tileset.firstGid + tileset.tileCount <= other.firstGid ||
                         other.firstGid + other.tileCount <= tileset.firstGid;
      // A tileset without tiles owns no gid, so it cannot clash even if its first gid lies inside
      // another's range.
      if (!apart && tileset.tileCount > 0 && other.tileCount > 0) {
        return "tilesets " + Quoted(other.name) + " and " + Quoted(tileset.name) + " share gids";
      }
    }
    tilesets.push_back(std::move(tileset));
  }
  return std::nullopt;
}

bool GidKnown(const std::vector<TiledTileset>& tilesets, std::uint32_t gid) {
  return std::any_of(tilesets.begin(), tilesets.end(), [gid](const TiledTileset& tileset) {
    // The first test keeps the unsigned subtraction from wrapping below zero.
    return gid >= tileset.firstGid && gid - tileset.firstGid < tileset.tileCount;
  });
}

// Gives the position as the editor counts it, y from the top row: with width 24, index 25 is x 1,
// y 1. The width must not be 0; ReadMap() has made sure of that before any cell is read.
std::string CellName(std::size_t index, int width) {
  const auto w = static_cast<std::size_t>(width);
  return "cell " + std::to_string(index) + " (x " + std::to_string(index % w) + ", y " +
         std::to_string(index / w) + ")";
}

std::string Hex(std::uint64_t value) {
  // Room to spare: "0x", at most 16 digits and the terminator take 19 characters.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

Fault ReadCells(const json& data, std::string_view where, const TiledMap& map,
                std::vector<std::uint32_t>& gids) {
  gids.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    const json& cell = data[i];
    // Named only on a fault: a good map has thousands of cells.
    const auto fault = [&](const std::string& text) {
      return std::string(where) + " " + CellName(i, map.width) + ": " + text;
    };
    // The parser stores whole numbers from 0 up as unsigned, so this turns away negatives,
    // fractions and non-numbers before the value is read. The limit is the full 32 bits, not
    // kMaxGid, so that gids with flags get through to their own message below.
    if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xFFFFFFFFu) {
      // A whole number out of range is shown as written; anything else is named by its kind.
      return fault("gid must be an integer from 0 to 4294967295, not " +
                   (cell.is_number_integer() ? cell.dump() : Describe(cell)));
    }
    const auto gid = cell.get<std::uint32_t>();
    // Tested before the tileset lookup, which would call 0x80000001 an unknown gid and hide the
    // real reason, a flag set on gid 1.
    if ((gid & kFlagBits) != 0) {
      return fault("gid " + Hex(gid) + " has flip or rotation flags; tiles are drawn upright only");
    }
    // 0 marks an empty cell and is in no tileset, since first gids start at 1.
    if (gid != 0 && !GidKnown(map.tilesets, gid)) {
      return fault("gid " + std::to_string(gid) + " is in no tileset");
    }
    gids.push_back(gid);
  }
  return std::nullopt;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
  return list;
}

Fault ReadLayer(const json& entry, std::size_t index, const TiledMapRules& rules,
                const TiledMap& map, TiledLayer& layer) {
  std::string where = "layer " + std::to_string(index + 1);
  if (!entry.is_object()) return where + " must be an object, not " + Describe(entry);
  if (auto fault = ReadString(entry, where, "name", true, layer.name)) return fault;
  where = "layer " + Quoted(layer.name);
  std::string type;
  if (auto fault = ReadString(entry, where, "type", true, type)) return fault;
  // The type is tested before the name, so an object layer is reported as the wrong kind even when
  // its name is not expected either.
  if (type != "tilelayer") {
    return where + " is of type " + Quoted(type) + "; only tile layers are allowed";
  }
  if (std::find(rules.layerNames.begin(), rules.layerNames.end(), layer.name) ==
      rules.layerNames.end()) {
    return "unexpected " + where + " (the layers are " + NameList(rules.layerNames) + ")";
  }
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (auto fault = ReadInt(entry, where, "width", 1, kMaxSide, width)) return fault;
  if (auto fault = ReadInt(entry, where, "height", 1, kMaxSide, height)) return fault;
  // Cells are numbered with the map's width, so a layer of another size would put tiles in the
  // wrong places.
  if (width != map.width || height != map.height) {
    return where + " is " + std::to_string(width) + " x " + std::to_string(height) +
           " tiles, expected " + std::to_string(map.width) + " x " + std::to_string(map.height);
  }
  // The field is optional, and a layer without it counts as plain CSV data. Any other encoding, or
  // any compression, is refused: "base64" with "zlib" is reported as "base64+zlib".
  std::string encoding = "csv";
  std::string compression;
  if (auto fault = ReadString(entry, where, "encoding", false, encoding)) return fault;
  if (auto fault = ReadString(entry, where, "compression", false, compression)) return fault;
  if (encoding != "csv" || !compression.empty()) {
    return where + " is stored as " +
           Quoted(encoding + (compression.empty() ? "" : "+") + compression) +
           "; save the map with tile layer format CSV";
  }
  const json* data = nullptr;
  if (auto fault = ReadArray(entry, where, "data", data)) return fault;
  // The cast comes first so that the product is formed in size_t.
  const std::size_t expected = static_cast<std::size_t>(map.width) * map.height;
  if (data->size() != expected) {
    return where + " has " + std::to_string(data->size()) + " cells, expected " +
           std::to_string(expected);
  }
  return ReadCells(*data, where, map, layer.gids);
}

Fault ReadMap(const json& doc, const TiledMapRules& rules, TiledMap& map) {
  if (!doc.is_object()) return "the map must be a JSON object, not " + Describe(doc);
  std::string type;
  std::string orientation;
  bool infinite = false;
  if (auto fault = ReadString(doc, "", "type", true, type)) return fault;
  if (type != "map") return "field \"type\" is " + Quoted(type) + ", expected \"map\"";
  if (auto fault = ReadString(doc, "", "orientation", true, orientation)) return fault;
  if (orientation != "orthogonal") {
    return "the map is " + orientation + "; only orthogonal maps are allowed";
  }
  if (auto fault = ReadBool(doc, "", "infinite", infinite)) return fault;
  if (infinite) return std::string("the map is infinite; only fixed-size maps are allowed");

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t tileWidth = 0;
  std::int64_t tileHeight = 0;
  if (auto fault = ReadInt(doc, "", "width", 1, kMaxSide, width)) return fault;
  if (auto fault = ReadInt(doc, "", "height", 1, kMaxSide, height)) return fault;
  // The rules fix the size exactly; ReadInt()'s broader limits only keep the later casts to int
  // and the cell count in range.
  if (width != rules.width || height != rules.height) {
    return "the map is " + std::to_string(width) + " x " + std::to_string(height) +
           " tiles, expected " + std::to_string(rules.width) + " x " + std::to_string(rules.height);
  }
  if (auto fault = ReadInt(doc, "", "tilewidth", 1, kMaxSide, tileWidth)) return fault;
  if (auto fault = ReadInt(doc, "", "tileheight", 1, kMaxSide, tileHeight)) return fault;
  map.width = static_cast<int>(width);
  map.height = static_cast<int>(height);
  map.tileWidth = static_cast<int>(tileWidth);
  map.tileHeight = static_cast<int>(tileHeight);

  const json* tilesets = nullptr;
  if (auto fault = ReadArray(doc, "", "tilesets", tilesets)) return fault;
  // The tilesets must be complete before any layer is read, because ReadCells() looks up each gid
  // in them. The order of the fields in the file does not matter.
  if (auto fault = ReadTilesets(*tilesets, map.tilesets)) return fault;

  const json* layers = nullptr;
  if (auto fault = ReadArray(doc, "", "layers", layers)) return fault;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    TiledLayer layer;
    if (auto fault = ReadLayer((*layers)[i], i, rules, map, layer)) return fault;
    // insert() reports false for a name already in the set.
    if (!seen.insert(layer.name).second) return "layer " + Quoted(layer.name) + " appears twice";
    map.layers.push_back(std::move(layer));
  }
  // Unknown and repeated names have been refused above, so once this loop passes, the map has
  // exactly the layers the rules ask for.
  for (const std::string& name : rules.layerNames) {
    if (seen.count(name) == 0) return "missing layer " + Quoted(name);
  }
  return std::nullopt;
}

}  // namespace

const TiledLayer* TiledMap::FindLayer(std::string_view name) const {
  const auto it = std::find_if(layers.begin(), layers.end(),
                               [name](const TiledLayer& layer) { return layer.name == name; });
  // The pointer leads into `layers` and is lost when that vector changes or the map goes away.
  return it == layers.end() ? nullptr : &*it;
}

std::string_view TiledMap::TileType(std::uint32_t gid) const {
  for (const TiledTileset& tileset : tilesets) {
    // Gids of a loaded map's tilesets do not overlap, so the first match is the only one. Gid 7 in
    // a tileset that starts at 5 is its local tile 2.
    if (gid < tileset.firstGid || gid - tileset.firstGid >= tileset.tileCount) continue;
    const auto type = tileset.tileTypes.find(gid - tileset.firstGid);
    // The view refers to the string stored in the map, so it must not outlive the map or that
    // entry.
    return type == tileset.tileTypes.end() ? std::string_view() : std::string_view(type->second);
  }
  return {};
}

Result<TiledMap> TiledMap::Load(const std::filesystem::path& path, const TiledMapRules& rules) {
  // Binary mode passes the bytes on unchanged, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path.string() + ": cannot be opened (missing or not readable)"};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{path.string() + ": read failed"};
  return Parse(text, path.string(), rules);
}

Result<TiledMap> TiledMap::Parse(std::string_view text, std::string_view sourceName,
                                 const TiledMapRules& rules) {
  const std::string prefix = std::string(sourceName) + ": ";
  json doc;
  try {
    // Malformed text makes parse() throw; the catch turns that into an Error like the other
    // faults.
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and why.
    std::string what = e.what();
    // rfind() from position 0 tests only whether the text starts with the tag; the erase then
    // takes the closing bracket and the space too.
    if (const auto end = what.find("] ");
        what.rfind("[json.", 0) == 0 && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    return Error{prefix + "not valid JSON: " + what};
  }
  TiledMap map;
  // A fault drops the partly filled map, so callers get a whole map or an error.
  if (auto fault = ReadMap(doc, rules, map)) return Error{prefix + *fault};
  return map;
}

}  // namespace eg
