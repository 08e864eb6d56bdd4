#pragma once
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// Text drawn from an image of equal cells laid out in rows, the first cell holding `firstChar` and the
// rest following in character order. Cell sizes are in points. The content size is
// (characters x cell width) by cell height; characters outside the image leave an empty cell.
class LabelAtlas : public Node {
  public:
    // The image goes through the texture cache; a missing one gives a label that lays out but draws
    // nothing (the cache logs and counts it).
    static LabelAtlas* create(const std::string& text, const std::string& imageFile, float cellWidth,
                              float cellHeight, char firstChar);
    static LabelAtlas* createWithTexture(const std::string& text, Texture* texture, float cellWidth,
                                         float cellHeight, char firstChar);
    bool init(const std::string& text, Texture* texture, float cellWidth, float cellHeight, char firstChar);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    Texture* texture() const { return texture_.get(); }
    Size cellSize() const { return {cellW_, cellH_}; }

    void draw(Renderer& r, const Affine& world) override;

  private:
    // A label is made only with its text and cells; the node's bare init() is not for it.
    using Node::init;
    void rebuild();

    RefPtr<Texture> texture_;
    std::string text_;
    float cellW_ = 0, cellH_ = 0;
    char first_ = '0';
    // Per drawn glyph: corners bottom-left, bottom-right, top-left, top-right in node space, with uvs.
    std::vector<Vertex> glyphs_;
};

}  // namespace eng
