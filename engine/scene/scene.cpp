/*
 * Scenes and layers copy the director's visible size into their content size once, when their init
 * runs.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace eng {

Scene* Scene::create() {
    return createWith<Scene>();
}

bool Scene::init() {
    setContentSize(Director::get().visibleSize());
    return true;
}

Layer* Layer::create() {
    return createWith<Layer>();
}

bool Layer::init() {
    setContentSize(Director::get().visibleSize());
    return true;
}

}  // namespace eng
