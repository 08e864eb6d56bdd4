/*
 * Runs the game world tick by tick and draws it on request. Each tick advances actions, timers and
 * updates, then the fade, and only then swaps in the requested scene, so a switch asked for in a
 * callback waits in pending_ until those loops are done. A fade draws the outgoing scene into a
 * texture, which drawFrame lays over the new scene with falling opacity. Frame pixels count down
 * from the top and design points up from the bottom; the scale and viewport from updateVisible
 * link the two.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace eng {

Director& Director::get() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return *instance;
}

void Director::setFrameSize(int widthPx, int heightPx) {
    // A zero size would make scale_ zero, and pixelToPoint divides by it.
    if (widthPx <= 0 || heightPx <= 0) return;
    frameW_ = widthPx;
    frameH_ = heightPx;
    updateVisible();
}

// The layout is made for one shape: a frame of another shape shows it whole, centred, with bars.
void Director::updateVisible() {
    visible_ = {std::round(designHeight_ * designAspect_), designHeight_};
    // A 1024 x 768 frame with the default 1365 x 768 design takes the smaller ratio, 1024 / 1365 =
    // 0.75, so the viewport is 1024 x 576 with bars of 96 pixels above and below.
    scale_ = std::min(float(frameW_) / visible_.width, float(frameH_) / visible_.height);
    int w = std::min(frameW_, int(std::lround(visible_.width * scale_)));
    int h = std::min(frameH_, int(std::lround(visible_.height * scale_)));
    viewport_ = {(frameW_ - w) / 2, (frameH_ - h) / 2, w, h};
}

Vec2 Director::pixelToPoint(Vec2 px) const {
    return {(px.x - float(viewport_.x)) / scale_, designHeight_ - (px.y - float(viewport_.y)) / scale_};
}

Vec2 Director::pointToPixel(Vec2 pt) const {
    return {float(viewport_.x) + pt.x * scale_, float(viewport_.y) + (designHeight_ - pt.y) * scale_};
}

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_.reset(scene);
    input_.setRoot(scene);
    if (scene) scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    // A null scene cancels a waiting request: applyPendingScene then finds nothing to do.
    pending_.reset(scene);
    pendingFade_ = 0;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    pending_.reset(scene);
    pendingFade_ = seconds;
}

void Director::tick() {
    ++ticks_;
    if (!paused_) {
        actions_.update(kTick);
        scheduler_.runTimers(kTick);
        scheduler_.runUpdates(kTick);
    }
    if (fadeLeft_ > 0) {
        fadeLeft_ -= kTick;
        // A 0.2 second fade takes 12 ticks; the tolerance keeps a rounding remainder from costing
        // a 13th.
        if (fadeLeft_ <= 1e-4f) {
            fadeLeft_ = 0;
            fadeSnapshot_.reset();
            input_.setBlocked(false);
        }
    }
    applyPendingScene();
    AutoreleasePool::drain();
    notifyTickEnd();
}

void Director::addTickEndListener(TickEndListener* listener) {
    if (listener && std::find(tickEnd_.begin(), tickEnd_.end(), listener) == tickEnd_.end())
        tickEnd_.push_back(listener);
}

void Director::removeTickEndListener(TickEndListener* listener) {
    tickEnd_.erase(std::remove(tickEnd_.begin(), tickEnd_.end(), listener), tickEnd_.end());
}

void Director::notifyTickEnd() {
    // A listener may add or remove listeners while being told.
    std::vector<TickEndListener*> told = tickEnd_;
    // A listener removed earlier in this round is skipped, as it may be gone already; one added
    // now is first told next time.
    for (TickEndListener* l : told)
        if (std::find(tickEnd_.begin(), tickEnd_.end(), l) != tickEnd_.end()) l->tickEnded();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Emptying pending_ first keeps a request made while scenes exit or enter for the next tick.
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    if (pendingFade_ > 0) {
        // Must come before exitTree, while the old scene is still whole.
        snapshotOutgoing();
        fadeTotal_ = fadeLeft_ = pendingFade_;
        input_.setBlocked(true);
    }
    RefPtr<Scene> old = running_;
    if (old) {
        old->exitTree();
        old->cleanup();
    }
    running_ = next;
    input_.setRoot(next.get());
    next->onEnter();
}

void Director::snapshotOutgoing() {
    if (!renderer_ || !running_) return;
    int w = viewport_.w, h = viewport_.h;
    RefPtr<Texture> snap(Texture::createTarget(w, h));
    if (!snap) return;
    renderer_->pushTarget(snap.get(), pointsToPixels(), designHeight_);
    running_->visit(*renderer_, Affine::identity());
    renderer_->popTarget();
    fadeSnapshot_ = snap;
}

void Director::drawFrame() {
    if (!renderer_) return;
    renderer_->beginFrame(pointsToPixels(), designHeight_);
    renderer_->setViewport(viewport_.x, viewport_.y, viewport_.w, viewport_.h);
    if (running_) running_->visit(*renderer_, Affine::identity());
    if (fadeSnapshot_ && fadeTotal_ > 0) {
        auto a = static_cast<uint8_t>(255.0f * std::min(1.0f, fadeLeft_ / fadeTotal_));
        Color4B c{255, 255, 255, a};
        float w = visible_.width, h = visible_.height;
        // The snapshot's top row is at v = 0, so the bottom corners take v = 1.
        Vertex q[4] = {{{0, 0}, {0, 1}, c}, {{w, 0}, {1, 1}, c}, {{0, h}, {0, 0}, c}, {{w, h}, {1, 0}, c}};
        renderer_->drawQuad(fadeSnapshot_.get(), q, Blend::Alpha);
    }
    renderer_->flush();
}

void Director::reset() {
    pending_.reset();
    if (running_) {
        running_->exitTree();
        running_->cleanup();
    }
    running_.reset();
    input_.setRoot(nullptr);
    // Cleared after the scene's exit, so whatever that exit schedules goes too.
    input_.clear();
    actions_.clear();
    scheduler_.clear();
    fadeSnapshot_.reset();
    fadeLeft_ = fadeTotal_ = 0;
    input_.setBlocked(false);
    paused_ = false;
    animating_ = true;
    AutoreleasePool::drain();
    // What the scenes' exits changed is handled as a tick's would be.
    notifyTickEnd();
}

}  // namespace eng
