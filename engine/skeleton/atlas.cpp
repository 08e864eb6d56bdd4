/*
 * Reads a text atlas into named regions, each tied to the page image it lies on. load finds the
 * file and its folder, then parse goes through the text line by line: a blank line ends a page,
 * the next line names an image, a line without a colon opens a region, and key lines fill the open
 * region. The first error gives up the whole atlas and returns null, so a caller never gets a
 * partly read one.
 */
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

// Also strips the carriage return that getline leaves on files with Windows line ends. Text of
// nothing but white space becomes empty, which parse takes as a page break.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// "a, b, c" into exactly n integers.
bool readInts(const std::string& value, size_t n, int* out) {
    std::vector<std::string> parts;
    std::stringstream ss(value);
    std::string item;
    while (std::getline(ss, item, ',')) parts.push_back(trim(item));
    if (parts.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const std::string& p = parts[i];
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), out[i]);
        // The whole item must be used up, so "12px" and "1.5" fail, as does a number too large for
        // int. Items before the bad one are already in out, so callers must drop it on failure.
        if (ec != std::errc() || end != p.data() + p.size()) return false;
    }
    return true;
}

struct Parser {
    const std::string& source;
    int lineNo = 0;

    // Returns false so that callers can log, count and leave in one statement. The line number is
    // that of the line being read, which for a region found incomplete is the line that closed it.
    bool fail(const char* what) const {
        log("Malformed atlas %s, line %d: %s", source.c_str(), lineNo, what);
        AssetErrors::addMalformed();
        return false;
    }

    bool regionKey(AtlasRegion& r, bool& hasSize, bool& hasOrig, const std::string& key,
                   const std::string& value) {
        // Sized for the longest values, bounds and offsets.
        int v[4];
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                r.rotated = true;
            } else if (value == "false" || value == "0") {
                r.rotated = false;
            } else {
                return fail("rotate must be true, false, 0 or 90");
            }
        } else if (key == "xy") {
            if (!readInts(value, 2, v)) return fail("xy needs two integers");
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!readInts(value, 2, v)) return fail("size needs two integers");
            r.width = v[0];
            r.height = v[1];
            hasSize = true;
        } else if (key == "bounds") {
            // One key for what xy and size give separately: "2, 4, 64, 32" puts a 64 x 32 region
            // at (2, 4). Either form satisfies the size check in parse.
            if (!readInts(value, 4, v)) return fail("bounds needs four integers");
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
            hasSize = true;
        } else if (key == "orig") {
            if (!readInts(value, 2, v)) return fail("orig needs two integers");
            r.origWidth = v[0];
            r.origHeight = v[1];
            hasOrig = true;
        } else if (key == "offset") {
            if (!readInts(value, 2, v)) return fail("offset needs two integers");
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "offsets") {
            // Joins offset and orig, with the offset first.
            if (!readInts(value, 4, v)) return fail("offsets needs four integers");
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.origWidth = v[2];
            r.origHeight = v[3];
            hasOrig = true;
        } else if (key == "index") {
            if (!readInts(value, 1, v)) return fail("index needs an integer");
            r.index = v[0];
        }
        // split, pad and anything newer only matter to nine-patch drawing: ignored.
        return true;
    }
};

}  // namespace

std::shared_ptr<Atlas> Atlas::load(const std::string& atlasFile) {
    FileUtils& fu = FileUtils::shared();
    if (!fu.exists(atlasFile)) {
        log("Missing atlas %s", atlasFile.c_str());
        AssetErrors::add();
        return nullptr;
    }
    std::string text = fu.readFile(atlasFile);
    size_t slash = atlasFile.find_last_of('/');
    // The slash stays on the folder because parse joins it directly to the image name:
    // "ui/hero.atlas" gives "ui/". A file without a folder gives an empty prefix.
    std::string folder = slash == std::string::npos ? std::string() : atlasFile.substr(0, slash + 1);
    return parse(text, folder, atlasFile);
}

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& folder,
                                    const std::string& sourceName) {
    auto atlas = std::make_shared<Atlas>();
    Parser p{sourceName};
    RefPtr<Texture> page;
    bool inPage = false;
    AtlasRegion* region = nullptr;
    bool hasSize = false, hasOrig = false;

    // Runs wherever a region can end: at a blank line, at the next region's name and after the
    // last line. Checks wait until then because keys may come in any order. Clearing region makes
    // a second call harmless.
    auto finishRegion = [&]() -> bool {
        if (!region) return true;
        if (!hasSize) return p.fail(("region " + region->name + " has no size").c_str());
        if (region->width < 0 || region->height < 0) return p.fail("negative region size");
        // Without an original size the region counts as untrimmed, so 64 x 32 pixels packed means
        // 64 x 32 original. A zero size passes the checks above.
        if (!hasOrig) {
            region->origWidth = region->width;
            region->origHeight = region->height;
        }
        region = nullptr;
        return true;
    };

    std::stringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        ++p.lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            if (!finishRegion()) return nullptr;
            // Further blank lines change nothing; the next line with text is read as a page image.
            inPage = false;
            continue;
        }
        if (!inPage) {
            // A page image line.
            page.reset(TextureCache::shared().add(folder + line));
            if (!page) {
                log("Atlas %s: page image %s cannot be loaded", sourceName.c_str(), line.c_str());
                return nullptr;  // the texture cache counted it
            }
            inPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (!finishRegion()) return nullptr;
            // Names are shared by all pages, so the same name on two pages is an error, even with
            // different index values.
            if (atlas->regions_.count(line)) {
                p.fail(("region " + line + " appears twice").c_str());
                return nullptr;
            }
            AtlasRegion& r = atlas->regions_[line];
            r.name = line;
            r.page = page;
            region = &r;
            // Reset for each region, or a size given for the previous one would hide that this one
            // has none.
            hasSize = hasOrig = false;
            continue;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        if (!region) continue;  // page header (size, format, filter, repeat, pma): the image says enough
        if (!p.regionKey(*region, hasSize, hasOrig, key, value)) return nullptr;
    }
    if (!finishRegion()) return nullptr;
    // Catches empty text and files with page lines alone. A page without regions is accepted as
    // long as another page has some.
    if (atlas->regions_.empty()) {
        p.fail("no regions");
        return nullptr;
    }
    return atlas;
}

// The pointer leads into the atlas's own table, so it must not be used after the atlas is gone.
const AtlasRegion* Atlas::find(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace eng
