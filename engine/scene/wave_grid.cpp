/*
 * Draws a node's subtree as a picture on a bendable sheet of triangles, and animates that sheet as
 * a wave. WaveGrid turns the grid on in start, writes new vertex depths in update and turns the
 * grid off in stop; GridNode holds the depths and reads them when it is visited. With a grid on, a
 * visit renders the subtree into target_, then draws that picture through the projected vertices.
 * The triangle indices are built once when the grid starts, so an update touches depths alone.
 */
#include "engine/scene/wave_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

constexpr int kMaxCells = 200;  // per axis; far above any grid the game draws
// Eye distance for a 60 degree vertical field of view over the screen height.
constexpr float kEyeFactor = 0.8660254f;  // 0.5 / tan(30 degrees)

}  // namespace

GridNode* GridNode::create() {
    return createWith<GridNode>();
}

Size GridNode::screen() const {
    return Director::get().visibleSize();
}

void GridNode::startGrid(int columns, int rows) {
    // A refused size returns before anything is written, so a grid that is already on stays as it
    // was.
    if (columns <= 0 || rows <= 0 || columns > kMaxCells || rows > kMaxCells) {
        log("GridNode: a %d x %d grid is not drawable", columns, rows);
        return;
    }
    // Set before the index loop because vertexIndex takes its row stride, columns_ + 1, from here.
    // A 15 x 10 grid gets 16 * 11 = 176 depths, all flat, and 15 * 10 * 6 = 900 indices.
    columns_ = columns;
    rows_ = rows;
    depth_.assign(size_t(columns + 1) * size_t(rows + 1), 0.0f);
    indices_.clear();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            int bl = int(vertexIndex(i, j)), br = bl + 1;
            int tl = int(vertexIndex(i, j + 1)), tr = tl + 1;
            for (int k : {bl, br, tl, tl, br, tr}) indices_.push_back(k);
        }
}

void GridNode::stopGrid() {
    columns_ = rows_ = 0;
    depth_.clear();
    mesh_.clear();
    indices_.clear();
    target_.reset();
}

Vec2 GridNode::vertexFlatPosition(int i, int j) const {
    if (!hasGrid()) return {};
    Size s = screen();
    return {s.width * float(i) / float(columns_), s.height * float(j) / float(rows_)};
}

float GridNode::vertexDepth(int i, int j) const {
    if (!hasGrid() || i < 0 || j < 0 || i > columns_ || j > rows_) return 0;
    return depth_[vertexIndex(i, j)];
}

void GridNode::setVertexDepth(int i, int j, float depth) {
    if (!hasGrid() || i < 0 || j < 0 || i > columns_ || j > rows_) return;
    depth_[vertexIndex(i, j)] = depth;
}

Vec2 GridNode::projectedVertex(int i, int j) const {
    Size s = screen();
    Vec2 flat = vertexFlatPosition(i, j);
    Vec2 centre{s.width * 0.5f, s.height * 0.5f};
    float eye = s.height * kEyeFactor;
    // Nothing may reach the eye; a vertex that close would blow up.
    float z = std::min(vertexDepth(i, j), eye * 0.9f);
    // Similar triangles: a vertex raised towards the eye spreads from the centre, one with
    // negative depth shrinks towards it. On a screen 640 points high the eye is about 554 away, so
    // depth 40 scales by 554 / 514, about 1.08. The cap above limits the scale to 10.
    return centre + (flat - centre) * (eye / (eye - z));
}

void GridNode::visit(Renderer& r, const Affine& parentWorld) {
    if (!hasGrid()) {
        Node::visit(r, parentWorld);
        return;
    }
    if (!isVisible()) return;
    Director& d = Director::get();
    int w = d.viewport().w, h = d.viewport().h;
    // The picture is kept between frames and made again only when the viewport's pixel size
    // changes. If it cannot be made, the subtree is drawn flat for this frame.
    if (!target_ || target_->pixelWidth() != w || target_->pixelHeight() != h) {
        target_.reset(Texture::createTarget(w, h));
        if (!target_) {
            Node::visit(r, parentWorld);
            return;
        }
    }
    Size s = screen();
    r.pushTarget(target_.get(), d.pointsToPixels(), s.height);
    // Cleared to transparent so that whatever lies behind the node still shows where the subtree
    // draws nothing.
    r.clear({0, 0, 0, 0});
    Node::visit(r, parentWorld);
    r.popTarget();

    // Refilled on every visit, so depths set since the last frame show without a dirty flag.
    mesh_.resize(depth_.size());
    Color4B white{255, 255, 255, 255};
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) {
            Vec2 flat = vertexFlatPosition(i, j);
            // The picture's rows run down from the top of the screen.
            mesh_[vertexIndex(i, j)] = {
                projectedVertex(i, j), {flat.x / s.width, 1.0f - flat.y / s.height}, white};
        }
    r.drawTriangles(target_.get(), mesh_.data(), int(mesh_.size()), indices_.data(), int(indices_.size()),
                    Blend::Alpha);
}

WaveGrid* WaveGrid::create(float duration, int columns, int rows, int waves, float amplitude) {
    return createWith<WaveGrid>(duration, columns, rows, waves, amplitude);
}

bool WaveGrid::init(float duration, int columns, int rows, int waves, float amplitude) {
    // The same limits as startGrid, tested here so that a bad size fails at creation and not when
    // the action starts.
    if (columns <= 0 || rows <= 0 || columns > kMaxCells || rows > kMaxCells) {
        log("WaveGrid: a %d x %d grid is not drawable", columns, rows);
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    waves_ = waves;
    amplitude_ = amplitude;
    return initDuration(duration);
}

void WaveGrid::start(Node* target) {
    IntervalAction::start(target);
    grid_ = dynamic_cast<GridNode*>(target);
    if (!grid_) {
        log("WaveGrid: runs only on a GridNode; nothing to wave");
        return;
    }
    grid_->startGrid(columns_, rows_);
}

void WaveGrid::update(float t) {
    if (!grid_ || !target_ || !grid_->hasGrid()) return;
    // One full turn per wave: with 5 waves, t = 0.1 gives half a turn. A whole number of waves
    // ends on the same shape it began with.
    float phase = t * kPi * 2.0f * float(waves_);
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) {
            Vec2 p = grid_->vertexFlatPosition(i, j);
            // The crest runs diagonally across the screen.
            grid_->setVertexDepth(i, j, eng::detSin(phase + (p.x + p.y) * 0.01f) * amplitude_);
        }
}

void WaveGrid::stop() {
    if (grid_ && target_) grid_->stopGrid();
    grid_ = nullptr;
    IntervalAction::stop();
}

WaveGrid* WaveGrid::clone() const {
    return create(duration(), columns_, rows_, waves_, amplitude_);
}

}  // namespace eng
