/*
 * Keeps sprite frames by name for the whole process and fills them from sheet files. addSheet
 * resolves the name, answers from the sets of read and failed paths when it can, and otherwise
 * calls readSheet, which parses the sheet, loads its page through TextureCache and adds the
 * frames. Everything lives in the one CacheState behind state(), so the SpriteFrameCache object
 * itself holds no data.
 */
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

struct CacheState {
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames;
    std::unordered_set<std::string> sheetsRead;    // resolved paths
    std::unordered_set<std::string> sheetsFailed;  // resolved paths, logged and counted once
    // The AssetErrors epoch that sheetsFailed belongs to; addSheet empties the set when the two
    // differ.
    int failedEpoch = 0;
    int clears = 0;
};

// Never destroyed, like the texture cache, so no frame releases its texture after SDL is gone.
CacheState& state() {
    static auto* s = new CacheState();
    return *s;
}

// The page name beside the sheet, kept as an asset name so FileUtils resolves it once.
std::string pageName(const std::string& sheetName, const std::string& textureFile) {
    if (!textureFile.empty() && textureFile.front() == '/') return textureFile;
    size_t slash = sheetName.find_last_of('/');
    if (slash == std::string::npos) return textureFile;
    return sheetName.substr(0, slash + 1) + textureFile;
}

// Repeats the parser's bounds test against the real image, whose size may differ from the one the
// sheet states.
bool fitsTexture(const SheetFrameInfo& f, const Texture& t) {
    float w = f.rotated ? f.frame.size.height : f.frame.size.width;
    float h = f.rotated ? f.frame.size.width : f.frame.size.height;
    return f.frame.origin.x + w <= static_cast<float>(t.pixelWidth()) &&
           f.frame.origin.y + h <= static_cast<float>(t.pixelHeight());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSheet(const std::string& name) {
    std::string path = FileUtils::shared().resolve(name);
    CacheState& s = state();
    // Both sets hold resolved paths, so different spellings that resolve alike count as one sheet.
    if (s.sheetsRead.count(path)) return true;
    // Remembered for one error count: a reset of the count reports them again.
    if (s.failedEpoch != AssetErrors::epoch()) {
        s.sheetsFailed.clear();
        s.failedEpoch = AssetErrors::epoch();
    }
    if (s.sheetsFailed.count(path)) return false;
    if (!readSheet(name, path)) {
        s.sheetsFailed.insert(path);
        return false;
    }
    s.sheetsRead.insert(path);
    return true;
}

// Works in two passes: every frame is checked before the first is added, so a sheet that fails
// leaves the cache's frames unchanged.
bool SpriteFrameCache::readSheet(const std::string& name, const std::string& path) {
    FileUtils& files = FileUtils::shared();

    if (!files.exists(name)) {
        log("Sprite sheet %s is missing", path.c_str());
        AssetErrors::add();
        return false;
    }
    std::string why;
    std::optional<SheetInfo> sheet = parseSheet(files.readFile(name), &why);
    if (!sheet) {
        log("Sprite sheet %s is malformed: %s", path.c_str(), why.c_str());
        AssetErrors::addMalformed();
        return false;
    }
    std::string page = pageName(name, sheet->textureFile);
    if (!files.exists(page)) {
        log("Sprite sheet %s: page image %s is missing", path.c_str(), files.resolve(page).c_str());
        AssetErrors::add();
        return false;
    }
    Texture* texture = TextureCache::shared().add(page);  // logs and counts an undecodable image
    // No log line here, because the texture cache has already reported the failure.
    if (!texture) return false;
    for (const SheetFrameInfo& f : sheet->frames) {
        if (!fitsTexture(f, *texture)) {
            log("Sprite sheet %s: frame %s lies outside its %dx%d page", path.c_str(), f.name.c_str(),
                texture->pixelWidth(), texture->pixelHeight());
            AssetErrors::addMalformed();
            return false;
        }
    }

    for (const SheetFrameInfo& f : sheet->frames) {
        // A name already in the cache, from this sheet or another, now gives the new frame.
        addFrame(f.name, SpriteFrame::create(texture, f.frame, f.rotated, f.offset, f.sourceSize));
    }
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& name) const {
    return state().sheetsRead.count(FileUtils::shared().resolve(name)) != 0;
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    if (!frame) return;
    // Assigning to the RefPtr replaces an earlier frame of that name.
    state().frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    auto& frames = state().frames;
    auto it = frames.find(name);
    // Gives a plain pointer; the cache's own reference stays in the map.
    return it == frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeFrame(const std::string& name) {
    CacheState& s = state();
    s.frames.erase(name);
    // The cache does not record which sheet a frame came from, so all read marks go. The failed
    // marks stay, and the other frames remain available.
    s.sheetsRead.clear();
}

void SpriteFrameCache::clear() {
    CacheState& s = state();
    s.frames.clear();
    s.sheetsRead.clear();
    s.sheetsFailed.clear();
    // Counts up even when the cache was already empty.
    ++s.clears;
}

int SpriteFrameCache::clears() const {
    return state().clears;
}

size_t SpriteFrameCache::size() const {
    return state().frames.size();
}

}  // namespace eng
