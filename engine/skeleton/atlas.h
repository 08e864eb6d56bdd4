#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

// One picture of a text atlas. Sizes and positions in texels of its page; xy is the top-left of the packed
// picture. A rotated picture is stored turned 90 degrees counter-clockwise and so occupies
// height x width texels. offset is where the packed picture sits inside the original, from its
// bottom-left corner (y up); orig is the size before whitespace was stripped.
struct AtlasRegion {
    std::string name;
    RefPtr<Texture> page;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int origWidth = 0, origHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotated = false;
    int index = -1;
};

// The text atlas format: blocks separated by blank lines, each a page image line, its "key: value" header
// lines, then regions (a name line followed by "key: value" lines).
class Atlas {
  public:
    // Reads the atlas asset and loads its page images (relative to the atlas's folder) through the texture
    // cache. Null, a log line and a counted asset error when the file or a page is missing or malformed.
    static std::shared_ptr<Atlas> load(const std::string& atlasFile);
    // Parses atlas text; page images are looked up relative to `folder` (empty or ending in '/').
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& folder,
                                        const std::string& sourceName);

    const AtlasRegion* find(const std::string& name) const;
    size_t size() const { return regions_.size(); }

  private:
    std::map<std::string, AtlasRegion> regions_;
};

}  // namespace eng
