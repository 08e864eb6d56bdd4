#pragma once

// The creation pattern of every enemy kind: constructed, set up, handed out without an owner.
template <class T>
T* CreateEnemy() {
    T* e = new T();
    if (!e->init()) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}
