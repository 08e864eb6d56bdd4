#pragma once
#include <vector>

#include "engine/action/interval_action.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// A node whose subtree can be drawn through a grid laid over the whole screen. While a grid is on, the
// subtree is drawn into an off-screen picture which is then drawn as the grid's cells; each vertex may
// move towards the viewer (depth, points), seen through a perspective camera so depth shows as
// movement away from the screen's centre. Without a grid it draws like any node.
class GridNode : public Node {
  public:
    static GridNode* create();
    // Its grid action must stop while this object is whole.
    ~GridNode() override { stopAllActions(); }

    void startGrid(int columns, int rows);
    void stopGrid();
    bool hasGrid() const { return columns_ > 0; }
    int gridColumns() const { return columns_; }
    int gridRows() const { return rows_; }

    // Vertex (i, j) with 0 <= i <= columns, 0 <= j <= rows; (0, 0) is the screen's bottom-left corner.
    Vec2 vertexFlatPosition(int i, int j) const;
    float vertexDepth(int i, int j) const;
    void setVertexDepth(int i, int j, float depth);
    // Where the vertex appears on the screen through the camera.
    Vec2 projectedVertex(int i, int j) const;

    void visit(Renderer& r, const Affine& parentWorld) override;

  private:
    size_t vertexIndex(int i, int j) const { return size_t(j) * size_t(columns_ + 1) + size_t(i); }
    Size screen() const;

    int columns_ = 0, rows_ = 0;
    std::vector<float> depth_;
    RefPtr<Texture> target_;
    std::vector<Vertex> mesh_;
    std::vector<int> indices_;
};

// Runs a travelling wave over a grid node for a duration: `waves` crests pass in that time, vertices
// moving up to `amplitude` points in depth. When it ends or stops, the grid goes and the node draws flat.
class WaveGrid : public IntervalAction {
  public:
    static WaveGrid* create(float duration, int columns, int rows, int waves, float amplitude);
    bool init(float duration, int columns, int rows, int waves, float amplitude);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    WaveGrid* clone() const override;

  private:
    GridNode* grid_ = nullptr;
    int columns_ = 15, rows_ = 10, waves_ = 5;
    float amplitude_ = 40;
};

}  // namespace eng
