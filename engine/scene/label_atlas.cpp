/*
 * Draws text from an image cut into a grid of equal cells, where a byte's distance from the first
 * character picks its cell. Setting the text sizes the label and rebuilds four vertices per
 * drawable character in the label's own points; draw then moves them into the world and colours
 * them each time.
 */
#include "engine/scene/label_atlas.h"

#include <cmath>

#include "engine/base/log.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& imageFile, float cellWidth,
                               float cellHeight, char firstChar) {
    Texture* t = TextureCache::shared().add(imageFile);
    return createWith<LabelAtlas>(text, t, cellWidth, cellHeight, firstChar);
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture* texture, float cellWidth,
                                          float cellHeight, char firstChar) {
    return createWith<LabelAtlas>(text, texture, cellWidth, cellHeight, firstChar);
}

bool LabelAtlas::init(const std::string& text, Texture* texture, float cellWidth, float cellHeight,
                      char firstChar) {
    // Written as a negated test so that NaN is refused too.
    if (!(cellWidth > 0) || !(cellHeight > 0)) {
        log("LabelAtlas: cells must have a positive size, got %g x %g", cellWidth, cellHeight);
        return false;
    }
    texture_ = texture;
    cellW_ = cellWidth;
    cellH_ = cellHeight;
    first_ = firstChar;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    // Equal text is skipped only when glyphs exist, so init's first call still sets the size even
    // for an empty text.
    if (text == text_ && !glyphs_.empty()) return;
    text_ = text;
    setContentSize({cellW_ * float(text_.size()), cellH_});
    rebuild();
}

void LabelAtlas::rebuild() {
    glyphs_.clear();
    if (!texture_) return;
    Size tex = texture_->contentSize();
    if (tex.width <= 0 || tex.height <= 0) return;
    // A sliver of a cell at the image's edge is not a cell.
    int perRow = static_cast<int>(std::floor(tex.width / cellW_ + 1e-3f));
    int rows = static_cast<int>(std::floor(tex.height / cellH_ + 1e-3f));
    if (perRow <= 0 || rows <= 0) return;
    glyphs_.reserve(text_.size() * 4);
    for (size_t i = 0; i < text_.size(); ++i) {
        int index = int(static_cast<unsigned char>(text_[i])) - int(static_cast<unsigned char>(first_));
        // A character outside the grid draws nothing but keeps its cell's width, since x0 comes
        // from i.
        if (index < 0 || index >= perRow * rows) continue;
        // With 20 x 20 cells in a 100 x 40 image and '0' first, '7' has index 7: column 2, row 1,
        // so u runs from 0.4 to 0.6 and v from 0.5 to 1.
        float u0 = float(index % perRow) * cellW_ / tex.width;
        float v0 = float(index / perRow) * cellH_ / tex.height;
        float u1 = u0 + cellW_ / tex.width;
        float v1 = v0 + cellH_ / tex.height;
        float x0 = float(i) * cellW_, x1 = x0 + cellW_;
        Color4B white{};
        glyphs_.push_back({{x0, 0}, {u0, v1}, white});
        glyphs_.push_back({{x1, 0}, {u1, v1}, white});
        glyphs_.push_back({{x0, cellH_}, {u0, v0}, white});
        glyphs_.push_back({{x1, cellH_}, {u1, v0}, white});
    }
}

void LabelAtlas::draw(Renderer& r, const Affine& world) {
    if (!texture_ || glyphs_.empty()) return;
    Color3B c = color();
    // Colour and opacity are read here, so changing them needs no rebuild.
    Color4B col{c.r, c.g, c.b, opacity()};
    for (size_t g = 0; g + 3 < glyphs_.size(); g += 4) {
        Vertex q[4];
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = glyphs_[g + size_t(k)];
            q[k] = {world.apply(v.pos), v.uv, col};
        }
        r.drawQuad(texture_.get(), q, Blend::Alpha);
    }
}

}  // namespace eng
