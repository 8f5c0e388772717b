/*
 * Turns the bundle definitions in bundles.json into scrambled bundle files, a patch manifest and a
 * content index. Pack drives the run: it sets up the content cipher, lets BuildBundle fill one
 * writer per definition, then encodes, stores and measures the result before listing it.
 * BuildBundle picks a generator by each asset's kind, and the small encoders above it supply the
 * bytes. The cipher is reached through static calls, so its tables must be built before the first
 * bundle is encoded. Bad input is thrown as an exception that stops the whole run.
 */
#include "content/packer/Packer.h"

#include "content/packer/ItemIcons.h"

#include <openssl/evp.h>

#include <fstream>
#include <set>
#include <sstream>

#include "boot/content/BundleName.h"
#include "boot/content/ContentCipher.h"
#include "content/packer/Png.h"
#include "core/ui/theme/ThemeArt.h"

namespace packer {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Throws if the file cannot be opened; an empty file gives empty bytes, not an error.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw PackError("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes beside the target and then renames, so the final name is not seen half written. The
// temporary file sits in the same folder, which keeps the rename within one file system.
void WriteFileAtomically(const fs::path& path, const Bytes& bytes) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block ends the stream's life before the rename, so the buffer is flushed and
        // the file closed by the time it takes its final name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw PackError("cannot write " + tmp.string());
        }
    }
    fs::rename(tmp, path);
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteFileAtomically(path, Bytes(text.begin(), text.end()));
}

// Parse errors are thrown again with the path in front, because the parser's own message does not
// say which file it was reading.
nlohmann::json ReadJson(const fs::path& path) {
    Bytes b = ReadFile(path);
    try {
        return nlohmann::json::parse(b.begin(), b.end());
    } catch (const nlohmann::json::exception& ex) {
        throw PackError(path.string() + ": " + ex.what());
    }
}

// Two lower-case digits per byte, high half first: 0xA3 becomes "a3". MD5 gives 16 bytes, so the
// text is 32 characters long.
std::string Md5Hex(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr) != 1) {
        throw PackError("MD5 failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

// Same notation as the cipher pairs file: spaced two-digit hex bytes.
Bytes FromHex(const std::string& hex) {
    return game::ContentCipher::ParsePairsText(hex);
}

// "skill_{SkillID}" with the row's values put in.
std::string Substitute(const std::string& pattern, const nlohmann::json& row) {
    // For the pattern "skill_{SkillID}" and a row whose SkillID is 12, the plain characters are
    // copied and the field is replaced, giving "skill_12". A field missing from the row is an
    // error, so no asset gets a half-filled name.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            out.push_back(pattern[i]);
            continue;
        }
        auto close = pattern.find('}', i);
        if (close == std::string::npos) {
            throw PackError("unclosed field in name pattern \"" + pattern + "\"");
        }
        std::string field = pattern.substr(i + 1, close - i - 1);
        if (!row.contains(field)) {
            throw PackError("row has no field " + field + " for \"" + pattern + "\"");
        }
        const auto& v = row[field];
        // Dumping a JSON string would put quotes into the name, so strings are taken raw; a number
        // such as 12 dumps as plain 12.
        out += v.is_string() ? v.get<std::string>() : v.dump();
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return out;
}

// The match is exact and case-sensitive, and an unknown word throws, so a misspelt kind in
// bundles.json stops the run.
engine::AssetKind KindOf(const std::string& name) {
    static const std::pair<const char*, engine::AssetKind> kKinds[] = {
        {"table", engine::AssetKind::Table},   {"text", engine::AssetKind::Text},
        {"sprite", engine::AssetKind::Sprite}, {"audio", engine::AssetKind::Audio},
        {"scene", engine::AssetKind::Scene},   {"template", engine::AssetKind::Template},
    };
    for (const auto& [n, k] : kKinds) {
        if (name == n) {
            return k;
        }
    }
    throw PackError("unknown asset kind \"" + name + "\"");
}

// The rows live in the caller's holder and the result is a reference to it, so holder must outlive
// every use of the rows. Returning a reference to a local value here would leave the callers'
// loops reading freed memory.
const nlohmann::json& RowsOf(const nlohmann::json& def, const fs::path& sourceDir, nlohmann::json& holder) {
    holder = ReadJson(sourceDir / def.at("table").get<std::string>());
    if (!holder.is_array()) {
        throw PackError(def.at("table").get<std::string>() + " is not a list of rows");
    }
    return holder;
}

// Low byte first: 0x1234 written as 2 bytes gives 34 12. The value has 32 bits, so bytes may be at
// most 4.
void PutLittle(Bytes& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
    }
}

// A string as the packet codec writes it: the count of UTF-16 units, then the units.
void PutString(Bytes& out, const std::string& utf8, const std::string& where) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the lead byte give the sequence length. A continuation byte (10xxxxxx)
        // in lead position matches no case and yields 0, which is refused below, as is a sequence
        // running past the end of the text.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            throw PackError(where + ": not UTF-8 text");
        }
        // The shifted mask drops the length bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. For
        // C3 A9 the lead leaves 3, and adding the six bits 0x29 gives 0xE9.
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if (cp >= 0x10000) {
            // Code points above 0xFFFF need a surrogate pair. U+1F600 becomes 0xF600 after the
            // subtraction; its upper ten bits give D83D and its lower ten DE00.
            cp -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    // The count is of UTF-16 units, so a surrogate pair counts as two. The limit keeps it positive
    // when the two bytes are read as a signed 16-bit number.
    if (units.size() > 0x7FFF) {
        throw PackError(where + ": text too long");
    }
    PutLittle(out, static_cast<std::uint32_t>(units.size()), 2);
    for (std::uint16_t unit : units) {
        PutLittle(out, unit, 2);
    }
}

// A list of rows in the network library's list encoding: marker 1, the row count, then each row's
// columns in order ("int32", "int16" or "string").
Bytes EncodeList(const nlohmann::json& rows, const nlohmann::json& columns, const std::string& name) {
    // The braces make one byte of value 1; round brackets would make one byte of value 0.
    Bytes out{1};
    PutLittle(out, static_cast<std::uint32_t>(rows.size()), 4);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const auto& column : columns) {
            const std::string key = column.at(0).get<std::string>();
            const std::string kind = column.at(1).get<std::string>();
            const std::string where = name + " row " + std::to_string(r) + " " + key;
            // A row that lacks the column makes at() throw; Pack catches that and adds the
            // bundle's key.
            const nlohmann::json& value = rows[r].at(key);
            if (kind == "string") {
                PutString(out, value.get<std::string>(), where);
                continue;
            }
            // Read as 64 bits so that a value too large for its column is still visible to the
            // range check, instead of being cut down first.
            const std::int64_t v = value.get<std::int64_t>();
            const bool wide = kind == "int32";
            // An unknown column kind fails here too, since it is neither wide nor "int16". For
            // int16 a value of 40000 is refused, the largest allowed being 32767.
            if (!(wide || kind == "int16") || v < (wide ? INT32_MIN : INT16_MIN) ||
                v > (wide ? INT32_MAX : INT16_MAX)) {
                throw PackError(where + ": not a " + kind);
            }
            // The cast keeps the two's complement bits, so -2 in an int16 column is stored as FE
            // FF.
            PutLittle(out, static_cast<std::uint32_t>(v), wide ? 4 : 2);
        }
    }
    return out;
}

}  // namespace

// The size argument counts only for names DrawItemIcon does not know; a known family is drawn at
// 48 pixels whatever the caller asks for.
std::vector<std::uint8_t> MakeIconPng(const std::string& name, int size) {
    // Items of a known family get their shape; everything else a framed square in the name's colour.
    constexpr int kItemIconSize = 48;
    if (auto drawn = DrawItemIcon(name, kItemIconSize)) {
        return EncodePng(kItemIconSize, kItemIconSize, *drawn);
    }
    // The colour comes from a hash over the name's bytes, with unsigned wraparound, so a name gets
    // the same colour on each run and the packed bytes stay repeatable.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    // Seven bits of the hash per channel give 64 to 191, which keeps the fill apart from the dark
    // frame (40) and the light diagonals (230).
    const std::uint8_t r = static_cast<std::uint8_t>(64 + (h & 0x7F));
    const std::uint8_t g = static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F));
    const std::uint8_t b = static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F));
    Bytes rgba;
    rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            bool mark = x == y || x + y == size - 1;
            // Zero means neither frame nor diagonal, and the name's colour shows. The frame is
            // tested first, so the corners, which lie on both, come out dark.
            std::uint8_t shade = frame ? 40 : mark ? 230 : 0;
            rgba.insert(rgba.end(), {shade ? shade : r, shade ? shade : g, shade ? shade : b, 255});
        }
    }
    return EncodePng(size, size, rgba);
}

void AddThemeArt(engine::BundleWriter& writer) {
    nlohmann::json slices = nlohmann::json::object();
    for (const game::theme_art::Picture& p : game::theme_art::DrawAll()) {
        writer.Add(engine::AssetKind::Sprite, p.name, EncodePng(p.width, p.height, p.rgba));
        const auto& b = p.border;
        // Only pictures with a border get a slices entry; one without is still packed as a sprite
        // but is absent from the table.
        if (b.horizontal() > 0.f || b.vertical() > 0.f) {
            slices[p.name] = {{"left", b.left}, {"right", b.right}, {"top", b.top}, {"bottom", b.bottom}};
        }
    }
    // Added after the loop, once the slices are complete, and written as an empty object if no
    // picture has a border.
    writer.AddText(engine::AssetKind::Table, game::theme_art::kSlicesTable, slices.dump());
}

// Assets go into the writer in the order the definition lists them. Missing required keys surface
// as JSON exceptions, which Pack turns into a PackError naming the bundle.
engine::BundleWriter BuildBundle(const nlohmann::json& definition, const fs::path& sourceDir) {
    engine::BundleWriter writer;
    // Shared by all "icons" entries of this bundle, so an icon named by several rows or by two
    // tables is drawn and added once.
    std::set<std::string> icons;
    for (const auto& a : definition.at("assets")) {
        std::string kind = a.at("kind").get<std::string>();
        if (kind == "theme-art") {
            AddThemeArt(writer);
        } else if (kind == "icons") {
            nlohmann::json holder;
            std::string field = a.at("field").get<std::string>();
            for (const auto& row : RowsOf(a, sourceDir, holder)) {
                // A row without the field, or with a null or a number there, simply has no icon
                // and is passed over.
                if (!row.contains(field) || !row[field].is_string()) {
                    continue;
                }
                std::string name = row[field].get<std::string>();
                // One-character icon names mean "use the base item's icon".
                if (name.size() > 1 && icons.insert(name).second) {
                    writer.Add(engine::AssetKind::Sprite, name, MakeIconPng(name));
                }
            }
        } else if (kind == "list") {
            nlohmann::json holder;
            const std::string name = a.at("name").get<std::string>();
            // Stored under the Text kind although the bytes are a binary list; a reader has to
            // decode them with the same column order, because the encoding carries no names or
            // types.
            writer.Add(engine::AssetKind::Text, name,
                       EncodeList(RowsOf(a, sourceDir, holder), a.at("columns"), name));
        } else if (kind == "rows") {
            nlohmann::json holder;
            for (const auto& row : RowsOf(a, sourceDir, holder)) {
                writer.AddText(engine::AssetKind::Table, Substitute(a.at("name").get<std::string>(), row),
                               row.dump());
            }
        } else if (kind == "row-templates") {
            nlohmann::json holder;
            std::set<std::string> seen;
            for (const auto& row : RowsOf(a, sourceDir, holder)) {
                std::string name = Substitute(a.at("name").get<std::string>(), row);
                // The first row to produce a name wins and later ones are dropped, so rows sharing
                // a name yield one template with the first row's fields.
                if (seen.insert(name).second) {
                    nlohmann::json body = {{"template", a.at("template")}, {"fields", row}};
                    writer.AddText(engine::AssetKind::Template, name, body.dump());
                }
            }
        } else {
            engine::AssetKind k = KindOf(kind);
            std::string name = a.at("name").get<std::string>();
            Bytes data;
            // If several sources are given, file is used before json, and json before hex.
            if (a.contains("file")) {
                data = ReadFile(sourceDir / a["file"].get<std::string>());
            } else if (a.contains("json")) {
                std::string text = a["json"].dump();
                data.assign(text.begin(), text.end());
            } else if (a.contains("hex")) {
                data = FromHex(a["hex"].get<std::string>());
            } else {
                throw PackError("asset \"" + name + "\" has no file, json or hex");
            }
            // Tables, scenes and templates are checked now, so a broken source file fails the
            // packing. Text, sprite and audio bytes pass through unchecked.
            if (k == engine::AssetKind::Table || k == engine::AssetKind::Scene ||
                k == engine::AssetKind::Template) {
                if (!nlohmann::json::accept(data.begin(), data.end())) {
                    throw PackError("asset \"" + name + "\" is not JSON");
                }
            }
            writer.Add(k, name, std::move(data));
        }
    }
    return writer;
}

PackResult Pack(const fs::path& sourceDir, const fs::path& outDir) {
    std::string pairsText;
    {
        Bytes b = ReadFile(sourceDir / "cipher_pairs.txt");
        pairsText.assign(b.begin(), b.end());
    }
    Bytes pairs = game::ContentCipher::ParsePairsText(pairsText);
    // These tables must be in place before Encode runs in the loop below. The same parsed pairs
    // are written out at the end, so a client can build matching tables.
    game::ContentCipher::Reset();
    game::ContentCipher::BuildTables(pairs);

    nlohmann::json defs = ReadJson(sourceDir / "bundles.json");
    fs::path packedDir = outDir / "packed";
    fs::create_directories(packedDir);

    PackResult result;
    result.manifest.CurrentVersion = defs.value("CurrentVersion", 1);
    nlohmann::json index = nlohmann::json::array();
    std::set<std::string> written;
    for (const auto& def : defs.at("bundles")) {
        PackedBundle packed;
        packed.key = def.at("key").get<std::string>();
        packed.fileName = game::BundleFileName(packed.key);
        // The stored names are compared, not the keys, because two spellings can map to one file.
        // Without this the second bundle would overwrite the first while the manifest listed both.
        // The set also decides later which files are stale.
        if (!written.insert(packed.fileName).second) {
            throw PackError("bundle key \"" + packed.key + "\" is listed twice (keys ignore case)");
        }
        engine::BundleWriter writer;
        try {
            writer = BuildBundle(def, sourceDir);
        } catch (const std::exception& ex) {
            throw PackError("bundle \"" + packed.key + "\": " + ex.what());
        }
        Bytes stored = writer.Finish();
        // Encodes in place. The size and hash are taken after this step, so they describe the
        // bytes on disk and not the readable bundle.
        game::ContentCipher::Encode(stored);
        WriteFileAtomically(packedDir / packed.fileName, stored);
        packed.size = stored.size();
        packed.hash = Md5Hex(stored);
        if (stored.size() > 0x7FFFFFFF) {
            throw PackError("bundle \"" + packed.key + "\" is larger than the manifest can describe");
        }

        game::VersionDatas entry;
        entry.FileName = packed.fileName;
        entry.Hash = packed.hash;
        entry.FileSize = static_cast<std::int64_t>(stored.size());
        result.manifest.VersionDatas.push_back(entry);

        // Read before packed is moved into the result below; the index entry needs its fields
        // intact.
        packed.assets = writer.Names();
        index.push_back({{"key", packed.key},
                         {"file", packed.fileName},
                         {"size", packed.size},
                         {"assets", packed.assets}});
        result.bundles.push_back(std::move(packed));
    }

    // A bundle dropped from the list must not linger in the served folder.
    for (const auto& f : fs::directory_iterator(packedDir)) {
        std::string name = f.path().filename().string();
        // Only files ending in ".v" are candidates, so anything else in the folder is left alone.
        if (f.path().extension() == ".v" && !written.count(name)) {
            fs::remove(f.path());
        }
    }

    // Written after the bundles, so the new manifest does not name a file that has yet to be
    // stored.
    game::WriteManifestFile(outDir / "version.json", result.manifest);
    WriteFileAtomically(outDir / "cipher_pairs.bin", pairs);
    WriteText(outDir / "content_index.json", index.dump(1));
    return result;
}

}  // namespace packer
