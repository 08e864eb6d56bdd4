/*
 * Compares a generated folder with the catalogue and lists what is absent or unusable. Sheets are
 * opened and their frame names gathered across pages, particle files are searched for their
 * texture's name, and other entries need just a non-empty file. The result mixes paths with notes
 * such as "path: frame", and an empty list means everything asked for was found.
 */
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "tools/assetgen/generator.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

bool nonEmptyFile(const fs::path& p) {
    // With the error_code overload a path that does not exist gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0;
}

// Frame names with a non-empty rectangle, and the page file the sheet names; false when unreadable.
bool readSheet(const fs::path& plist, std::set<std::string>* frames, std::string* texture) {
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return false;
    pugi::xml_node top = doc.child("plist").child("dict");
    for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
        // A plist dict is a flat run of key, value, key, value, so the value is the key's next
        // sibling. The parser's default mode drops whitespace between tags, which would otherwise
        // be found here.
        pugi::xml_node val = k.next_sibling();
        std::string key = k.text().get();
        if (key == "frames") {
            for (pugi::xml_node fk = val.child("key"); fk; fk = fk.next_sibling("key")) {
                pugi::xml_node fd = fk.next_sibling("dict");
                for (pugi::xml_node a = fd.child("key"); a; a = a.next_sibling("key")) {
                    if (std::string(a.text().get()) != "frame") continue;
                    int x, y, w, h;
                    // All four numbers must parse, as in "{{2,2},{64,48}}". A frame with zero
                    // width or height is left out and so ends up reported as missing.
                    if (std::sscanf(a.next_sibling().text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) ==
                            4 &&
                        w > 0 && h > 0)
                        frames->insert(fk.text().get());
                }
            }
        } else if (key == "metadata") {
            for (pugi::xml_node mk = val.child("key"); mk; mk = mk.next_sibling("key"))
                if (std::string(mk.text().get()) == "textureFileName")
                    *texture = mk.next_sibling().text().get();
        }
    }
    return true;
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened gives an empty string, which the callers' comparisons then
    // treat as missing content.
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

std::vector<std::string> findMissing(const Catalogue& cat, const std::string& dirName) {
    fs::path dir(dirName);
    std::vector<std::string> missing;
    for (const SheetEntry& s : cat.sheets) {
        // The plain sheet, or else the numbered series X0, X1, ... as the loader reads them.
        std::vector<fs::path> parts;
        if (nonEmptyFile(dir / s.path)) {
            parts.push_back(dir / s.path);
        } else {
            // Drops ".plist", so a sheet path has to end in it; "game/tank.plist" leads to
            // game/tank0.plist and so on.
            std::string base = s.path.substr(0, s.path.size() - 6);
            // Counting stops at the first gap: with X0, X1 and X3 present, X3 is not read and its
            // frames count as missing.
            for (int i = 0; nonEmptyFile(dir / (base + std::to_string(i) + ".plist")); ++i)
                parts.push_back(dir / (base + std::to_string(i) + ".plist"));
        }
        if (parts.empty()) {
            // One entry stands for the whole sheet here; its frames are not listed one by one.
            missing.push_back(s.path);
            continue;
        }
        std::set<std::string> frames;
        for (const fs::path& p : parts) {
            std::string tex;
            std::set<std::string> here;
            if (!readSheet(p, &here, &tex)) {
                missing.push_back(s.path + " (unreadable)");
                // This page's frames are not gathered, so besides this entry they are reported
                // below too, unless another page holds them.
                continue;
            }
            if (tex.empty() || !nonEmptyFile(p.parent_path() / tex)) {
                // "?" stands in when the sheet names no texture at all.
                missing.push_back((fs::relative(p, dir).parent_path() / (tex.empty() ? "?" : tex)).string());
                continue;
            }
            frames.insert(here.begin(), here.end());
        }
        for (const Picture& f : s.frames)
            if (!frames.count(f.name)) missing.push_back(s.path + ": " + f.name);
    }
    for (const ImageEntry& i : cat.images)
        if (!nonEmptyFile(dir / i.picture.name)) missing.push_back(i.picture.name);
    for (const ParticleEntry& p : cat.particles) {
        if (!nonEmptyFile(dir / p.path)) {
            missing.push_back(p.path);
            continue;
        }
        std::string xml = readAll(dir / p.path);
        // A plain text match, so key and string must stand side by side with no space between,
        // just as particlePlistXml writes them. A file laid out differently is reported as lacking
        // its texture.
        if (xml.find("<key>textureFileName</key><string>" + p.texture.name + "</string>") ==
                std::string::npos ||
            !nonEmptyFile((dir / p.path).parent_path() / p.texture.name))
            missing.push_back((fs::path(p.path).parent_path() / p.texture.name).string());
    }
    for (const FileEntry& f : cat.files)
        if (!nonEmptyFile(dir / f.path)) missing.push_back(f.path);
    std::string density = readAll(dir / "density");
    // The newline is part of the match, as generate writes it; a density other than 1 or 2 is
    // reported even when the file exists.
    if (density != "1\n" && density != "2\n") missing.push_back("density");
    return missing;
}

}  // namespace assetgen
