#pragma once
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/rect_packer.h"
#include "engine/render/texture.h"

namespace eng {

// Loose images copied at load time into shared page textures, one set of pages per group (the game
// uses the asset folder), so sprites of different small files drawn one after another share a draw
// call. Each image is framed by copies of its edge texels so filtering never reaches a neighbour.
class TexturePages {
  public:
    static constexpr int kPageSize = 2048;  // every phone GPU takes this size
    static constexpr int kMaxSide = 1024;   // larger images (and 1024 x 1024 ones) keep their own texture
    static constexpr int kPadding = 2;

    // Moves the texture's pixels into a page of the group; the texture keeps its size, path and
    // params. False (and nothing changes) when it is too large or not a plain loaded image.
    bool pack(Texture* texture, const std::string& group);
    // Forgets the pages; textures already packed keep theirs alive.
    void clear();
    size_t pageCount() const { return pages_.size(); }
    Texture* pageAt(size_t i) const { return pages_[i].texture.get(); }

  private:
    struct Page {
        RefPtr<Texture> texture;  // as tall as its images need so far, in steps of kHeightStep
        std::string group;
        RectPacker space;  // the whole kPageSize square
        std::vector<WeakPtr<Texture>> views;
    };
    static constexpr int kHeightStep = 256;
    Page* pageWithRoom(const std::string& group, int w, int h, int& x, int& y);
    // Makes the page's pixels reach down to row `bottom`, moving its images' views along.
    static bool grow(Page& page, int bottom);
    std::vector<Page> pages_;
};

}  // namespace eng
